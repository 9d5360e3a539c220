// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/downloadresult.h"

#include <QString>

namespace kelvorn::core {
class GuildState;
}

namespace kelvorn::roster {

class Downloader;

// Document kinds of the roster service.
enum RosterKind {
    GuildRoster = 0, // the roster of the current guild (GuildURL)
    GuildList = 1,   // the guilds of one realm on one server
    ServerList = 2,  // the game servers
};

// The server and realm chosen in the guild chooser (its cboServers and
// cboRealm texts); the guild list address is formed from them.
class ServerRealmChoice {
public:
    virtual QString serverText() const = 0;
    virtual QString realmText() const = 0;

protected:
    ~ServerRealmChoice() = default;
};

// Addresses below the roster service's base address ("" when none is set:
// the address is then only its path, which no download accepts).
QString ServerListURL(const QString& heraldURL);
// Empty unless both texts are given; the realm's first three letters in lower case.
QString GuildListURL(const QString& heraldURL, const QString& server, const QString& realm);
// The address the guild chooser stores as GuildURL.
QString GuildRosterURL(const QString& heraldURL, const QString& server, int guildNumber);

// A roster document as a request got it: how its download ended (Failed
// also for a document that cannot be read or is no XML) and its decoded
// text, empty after any failure.
struct RosterDocument {
    DownloadResult download;
    QString text;
    // The German message for a person, empty unless the request failed.
    QString failure() const { return download.message(); }
};

// The one entry to the roster service's documents: every request downloads
// its document into its local copy in the home folder (Servers.xml,
// Guilds.xml, Guild.xml), waits for it and reads it back.
class RosterRequests final {
public:
    RosterRequests(core::GuildState& state, Downloader& downloader);

    // The guild chooser while it exists (not owned); nullptr otherwise.
    void setServerRealmChoice(const ServerRealmChoice* choice) { m_choice = choice; }
    const ServerRealmChoice* serverRealmChoice() const { return m_choice; }

    // The address of a kind; empty when it cannot be formed.
    QString GetRosterURL(int kind) const;
    // Downloads the document of a kind into its local copy and waits for the
    // end of the transfer, letting pending events run every 50 ms. Completed
    // with the local copy written, else how it failed; status None when there
    // was no address to ask (nothing fetched, nothing to tell).
    DownloadResult FetchRosterDocument(int kind);
    // The freshly downloaded document of a kind, read back and decoded.
    RosterDocument GetRosterDocument(int kind);
    // Its text alone; empty after any failure.
    QString GetRosterText(int kind) { return GetRosterDocument(kind).text; }

    // "Servers.xml", "Guilds.xml", "Guild.xml"; empty for other kinds.
    static QString localCopyName(int kind);
    // The local copy's path in the home folder; empty for other kinds.
    QString localCopyPath(int kind) const;
    // Removes the three local copies (the main window does so at shut-down).
    void deleteLocalCopies() const;

private:
    core::GuildState& m_state;
    Downloader& m_downloader;
    const ServerRealmChoice* m_choice = nullptr;
};

} // namespace kelvorn::roster
