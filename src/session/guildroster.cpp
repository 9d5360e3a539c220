// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/guildroster.h"

#include "session/guildsession.h"

#include <QCoreApplication>

namespace kelvorn::session {

GuildRosterFetch FetchGuildRoster(GuildSession& session) {
    GuildRosterFetch fetch;
    roster::RosterDocument document;
    // Without a roster address nothing is downloaded: the downloader only announces the failure,
    // and the failure carries 0 and an empty string beside its message.
    if (session.state().guildURL().isEmpty()) {
        session.downloader().announceFailure();
        document.download = roster::DownloadResult::failure(
            QCoreApplication::translate(
                "GuildRoster",
                "Für die Gilde ist keine Roster-Adresse gespeichert; bitte die Gilde "
                "neu auswählen."),
            0, QString());
    } else {
        document = session.rosterRequests().GetRosterDocument(roster::GuildRoster);
    }
    // The text stays empty on any failure, and GuildRosterFetch::failed tests exactly that.
    fetch.text = document.text;
    // Both failure paths arrive here, so either message is recorded and also told through the
    // session's notice.
    if (document.download.failed()) {
        fetch.messages << document.failure();
        session.tell(document.failure());
    }
    // Cancelled by the user, who knows of it: nobody is told, yet the run
    // must say why it failed.
    if (fetch.text.isEmpty() && document.download.status == roster::DownloadStatus::Cancelled)
        fetch.messages << QCoreApplication::translate("GuildRoster",
                                                      "Der Download wurde abgebrochen.");
    return fetch;
}

} // namespace kelvorn::session
