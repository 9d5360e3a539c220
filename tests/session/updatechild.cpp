// SPDX-License-Identifier: GPL-3.0-or-later
// Runs an update run of a guild over a roster file and, at its first
// question, says "ASKED" and waits to be killed; the killed-process test
// starts it. Arguments: home folder, guild name, roster file, and optionally
// how many questions to answer Yes before that.
#include "core/messages.h"
#include "roster/rosterindex.h"
#include "roster/rostertext.h"
#include "session/updaterun.h"
#include "support/dialogreporting.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

class WaitForeverDialogs final : public kelvorn::core::UserDialogs {
public:
    int yesBeforeWaiting = 0;
    kelvorn::core::MessageAnswer ask(const QString&, kelvorn::core::MessageButtons,
                                     kelvorn::core::MessageIcon) override {
        if (yesBeforeWaiting-- > 0)
            return kelvorn::core::MessageAnswer::Yes;
        std::fputs("ASKED\n", stdout);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;
    WaitForeverDialogs dialogs;
    dialogs.yesBeforeWaiting = args.size() == 5 ? args[4].toInt() : 0;
    kelvorn::core::setUserDialogs(&dialogs);
    kelvorn::session::GuildSession session(args[1]);
    kelvorn::testing::ReportThroughDialogs(session);
    session.state().setGuildName(args[2]);
    QFile file(args[3]);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const kelvorn::roster::RosterIndex roster(kelvorn::roster::decodeRosterBytes(file.readAll()));
    kelvorn::session::UpdateCharacters(session, roster);
    return 0;
}
