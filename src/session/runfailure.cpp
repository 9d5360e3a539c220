// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/runfailure.h"

#include <QCoreApplication>

namespace kelvorn::session {

// The store may be null. The message then names no connection where the store's error text would
// go. The same text marks the report failed, is added to its messages and is told through the
// session.
void ReportDatabaseFailure(GuildSession& session, RunReport& report) {
    core::GuildStore* store = session.store();
    const QString message =
        QCoreApplication::translate(
            "RunFailure", "Die Datenbank der Gilde %1 konnte nicht geändert werden; sie bleibt, "
                          "wie sie vorher war.\r\n\r\n%2")
            .arg(session.state().guildName(),
                 store ? store->errorText()
                       : QCoreApplication::translate("RunFailure", "keine Verbindung"));
    report.failed = true;
    report.messages << message;
    session.tell(message);
}

} // namespace kelvorn::session
