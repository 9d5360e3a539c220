// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/guildroster.h"

#include "session/guildsession.h"

#include <QCoreApplication>

namespace kelvorn::session {

GuildRosterFetch FetchGuildRoster(GuildSession& session) {
    GuildRosterFetch fetch;
    roster::Downloader& downloader = session.downloader();
    const QMetaObject::Connection recording =
        QObject::connect(&downloader, &roster::Downloader::TransferError, &downloader,
                         [&fetch](const QString& description, int code, const QString&) {
                             fetch.messages
                                 << roster::DownloadEventRouter::errorMessage(description, code);
                         });
    if (session.state().guildURL().isEmpty())
        downloader.ReportFailure(
            QCoreApplication::translate(
                "GuildRoster",
                "Für die Gilde ist keine Roster-Adresse gespeichert; bitte die Gilde "
                "neu auswählen."),
            0, QString());
    else
        fetch.text = session.rosterRequests().GetRosterText(roster::GuildRoster);
    QObject::disconnect(recording);
    // Cancelled by the user: no error event came, yet the run must say why it failed.
    if (fetch.text.isEmpty() && downloader.lastOutcome() == roster::Downloader::Outcome::Cancelled)
        fetch.messages << QCoreApplication::translate("GuildRoster",
                                                      "Der Download wurde abgebrochen.");
    return fetch;
}

} // namespace kelvorn::session
