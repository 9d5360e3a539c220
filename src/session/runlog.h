#pragma once

#include "core/guildstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kelvorn::session {

// The run log "auto.log" in the guild folder: what the unattended runs did,
// for reading later. Each line is "yyyy-MM-dd hh:mm:ss " and one message,
// UTF-8, appended with one write of its own, so lines of two runs never mix
// and nothing before is ever truncated or rewritten.
QString RunLogPath(const core::GuildState& state);

// Appends the lines stamped with `moment`, each written and synced to disk;
// false when the log could not be written (a line cut short is taken back).
bool AppendRunLog(const core::GuildState& state, const QStringList& lines,
                  const QDateTime& moment = QDateTime::currentDateTime());

} // namespace kelvorn::session
