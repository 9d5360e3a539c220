// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/rosterrequests.h"

#include "core/guildstate.h"
#include "roster/downloader.h"
#include "roster/rostertext.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

namespace kelvorn::roster {
namespace {

// Every trailing slash is removed before the path is appended, so a base of "h/" or "h//" gives
// "h/herald/servers.xml". An empty base gives the path alone.
QString below(const QString& heraldURL, const QString& path) {
    QString base = heraldURL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

} // namespace

QString ServerListURL(const QString& heraldURL) {
    return below(heraldURL, QStringLiteral("/herald/servers.xml"));
}

QString GuildListURL(const QString& heraldURL, const QString& server, const QString& realm) {
    if (server.isEmpty() || realm.isEmpty())
        return QString();
    QString url =
        below(heraldURL, QStringLiteral("/herald/servers/%SERVER%/guild_list.php?realm=%REALM%"));
    // The server text goes in without encoding. For the realm "Albion" the query ends in
    // realm=alb.
    url.replace(QStringLiteral("%SERVER%"), server, Qt::CaseInsensitive);
    url.replace(QStringLiteral("%REALM%"), realm.left(3).toLower(), Qt::CaseInsensitive);
    return url;
}

// There is no check for an empty server here, so an empty one gives ".../servers//guilds/7.xml"
// for guild number 7.
QString GuildRosterURL(const QString& heraldURL, const QString& server, int guildNumber) {
    QString url =
        below(heraldURL, QStringLiteral("/herald/servers/%SERVER%/guilds/%GUILDNUMBER%.xml"));
    url.replace(QStringLiteral("%SERVER%"), server);
    url.replace(QStringLiteral("%GUILDNUMBER%"), QString::number(guildNumber));
    return url;
}

// Both references are held, so the state and the downloader must outlive this object.
RosterRequests::RosterRequests(core::GuildState& state, Downloader& downloader)
    : m_state(state), m_downloader(downloader) {
}

QString RosterRequests::GetRosterURL(int kind) const {
    switch (kind) {
    case ServerList:
        return ServerListURL(m_state.heraldURL());
    case GuildList:
        // Without a chooser set, the guild list has no address, and fetching it yields status
        // None.
        return m_choice ? GuildListURL(m_state.heraldURL(), m_choice->serverText(),
                                       m_choice->realmText())
                        : QString();
    case GuildRoster:
        // The guild roster uses the stored address whole, independent of the service base address.
        return m_state.guildURL();
    default:
        return QString();
    }
}

QString RosterRequests::localCopyName(int kind) {
    switch (kind) {
    case ServerList:
        return QStringLiteral("Servers.xml");
    case GuildList:
        return QStringLiteral("Guilds.xml");
    case GuildRoster:
        return QStringLiteral("Guild.xml");
    default:
        return QString();
    }
}

QString RosterRequests::localCopyPath(int kind) const {
    const QString name = localCopyName(kind);
    return name.isEmpty() ? QString() : m_state.homeFolder() + QLatin1Char('/') + name;
}

void RosterRequests::deleteLocalCopies() const {
    for (int kind : {GuildRoster, GuildList, ServerList})
        QFile::remove(localCopyPath(kind));
}

DownloadResult RosterRequests::FetchRosterDocument(int kind) {
    const QString url = GetRosterURL(kind);
    // No address means no download and no announcement: the caller gets a default result with
    // status None.
    if (url.isEmpty())
        return DownloadResult();
    // The service addresses are paths below its base address; without one
    // there is nothing to ask.
    if (kind != GuildRoster && m_state.heraldURL().isEmpty()) {
        // The downloader is told of this failure in the same way as of a reply that is not XML,
        // although no transfer ran.
        m_downloader.announceFailure();
        return DownloadResult::failure(
            QCoreApplication::translate(
                "Roster", "Es ist keine Adresse des Roster-Dienstes eingestellt (Option "
                          "--herald, Umgebungsvariable KELVORN_HERALD oder Schlüssel "
                          "\"Herald\" im Abschnitt \"Settings\" von kelvorn.ini)."),
            0, url);
    }
    return m_downloader.Fetch(url, localCopyPath(kind));
}

RosterDocument RosterRequests::GetRosterDocument(int kind) {
    RosterDocument document;
    // Every status except Completed, including None, is returned with empty text.
    document.download = FetchRosterDocument(kind);
    if (!document.download.completed())
        return document;
    // The local copy holds these same bytes; the text is decoded from them
    // here, and the body is not kept beside it.
    const QString text = decodeRosterBytes(std::exchange(document.download.body, QByteArray()));
    // Only the first non-blank character counts: an empty or all-blank body fails, and any text
    // that opens with '<' passes.
    if (!looksLikeXml(text)) {
        m_downloader.announceFailure();
        // The completed result is replaced by a failure with code 0 that keeps its address, so the
        // text stays empty.
        document.download = DownloadResult::failure(
            QCoreApplication::translate("Roster",
                                        "Der Roster-Dienst hat kein XML-Dokument geliefert."),
            0, document.download.url);
        return document;
    }
    document.text = text;
    return document;
}

} // namespace kelvorn::roster
