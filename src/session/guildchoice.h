// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/guildsession.h"

#include <QString>
#include <QStringList>

namespace kelvorn::session {

// A guild of the roster service: where it is and what it is called.
struct GuildChoice {
    QString server;
    QString realm; // "Albion", "Hibernia" or "Midgard"
    int guildNumber = 0;
    QString guildName;
};

// The realms in the order the guild chooser offers them.
QStringList RealmNames();

// "Albion", "Hibernia" or "Midgard" for a realm written as its name or its
// first three letters, in any letter case; empty for anything else.
QString RealmFromText(const QString& text);

// Makes the guild the current guild, as picking it in the guild chooser does:
// GuildURL from the roster service's base address, the server and the guild
// number; the guild name set (windows follow GuildState::guildNameChanged,
// which fires only for a new name); the guild database opened, so its folder
// exists; "Info"/"Server" and "Info"/"Realm" written into the guild's
// settings file; the guild name and roster address written into the program
// settings file at once. Failed when the settings could not be written.
RunReport ChooseGuild(GuildSession& session, const GuildChoice& choice);

// What choosing by names found, and the choice itself when it succeeded.
struct GuildChoiceReport : RunReport {
    GuildChoice choice;
};

// Chooses a guild by names, without a window (command line, unattended use):
// fetches the server list and finds the server, fetches the realm's guild
// list and finds the guild (names compared with letter case ignored), then
// ChooseGuild. Download failures show no message box; every failure ends in
// one German line in the report's messages, and no settings are written: an
// unknown server, realm or guild (naming up to ten guilds of the list that
// come closest), two guilds of that name, a failed download. Nobody is told
// through the session's notice meanwhile; the caller tells the report.
GuildChoiceReport ChooseGuildByName(GuildSession& session, const QString& server,
                                    const QString& realm, const QString& guildName);

// At most `count` of `names` closest to `wanted` by edit distance, letter
// case ignored; the closest first, ties in the order of `names`.
QStringList ClosestNames(const QStringList& names, const QString& wanted, int count = 10);

} // namespace kelvorn::session
