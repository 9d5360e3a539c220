// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kelvorn::session {

// The run log "auto.log" in the guild folder: what the unattended runs did,
// for reading later. Each line is "yyyy-MM-dd hh:mm:ss " and one message,
// UTF-8, appended with one write of its own, so lines of two runs never mix
// and no line is ever truncated or rewritten. A log of kRunLogLimit bytes or
// more becomes "auto.log.1" (replacing the one before) before the next lines
// are appended, so the logs stay at about twice that size in all.
QString RunLogPath(const core::GuildState& state);

inline constexpr qint64 kRunLogLimit = 1024 * 1024;

// Moves the log at `path` to `path` + ".1" when it holds `limit` bytes or more.
void RotateRunLog(const QString& path, qint64 limit);

// Rotates the log, then appends the lines stamped with `moment`, each written
// and synced to disk; false when the log could not be written (a line cut
// short is taken back).
bool AppendRunLog(const core::GuildState& state, const QStringList& lines,
                  const QDateTime& moment = QDateTime::currentDateTime());

} // namespace kelvorn::session
