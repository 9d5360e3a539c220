// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kelvorn::session {

class GuildSession;

// The current guild's roster as one run reads it.
struct GuildRosterFetch {
    QString text;         // empty when the download failed
    QStringList messages; // the German download error (told through the session's notice)
    bool failed() const { return text.isEmpty(); }
};

// Downloads the current guild's roster once (the runs work on that one text;
// each further download would give the same document). A failure is
// recorded as one German message and told through the session's notice; a
// guild without a roster address fails the same way. A download cancelled by
// the user fails with "Der Download wurde abgebrochen.", told to nobody.
GuildRosterFetch FetchGuildRoster(GuildSession& session);

} // namespace kelvorn::session
