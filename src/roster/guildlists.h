// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvorn::roster {

class RosterRequests;

// One line of a realm's guild list.
struct GuildListEntry {
    int number = 0;
    QString name;
    bool operator==(const GuildListEntry& other) const {
        return number == other.number && name == other.name;
    }
};

// The server names of a server list text, in document order: the quoted value
// after every "<server name=" (letter case ignored), decoded as XML text.
// Empty values are left out.
QStringList ServerNamesIn(const QString& serverList);

// The guilds of a guild list text, in document order: each "guild_id=" with
// its quoted number and the first "name=" after it, before the next guild.
// A number that is no whole number, or a guild without a name, is skipped;
// two guilds of one name both stay, each with its own number.
QList<GuildListEntry> GuildsIn(const QString& guildList);

// The server list, freshly fetched; empty after a failed download, whose
// German message goes into `failure` when given (else it is left as it was).
QStringList GetServerList(RosterRequests& requests, QString* failure = nullptr);
// The guild list of the server and realm the requests are set to; empty after
// a failed download (its message into `failure` as above) or without a
// server and realm.
QList<GuildListEntry> GetGuildList(RosterRequests& requests, QString* failure = nullptr);

} // namespace kelvorn::roster
