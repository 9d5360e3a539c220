// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "notify/digest.h"

#include <QList>
#include <QString>

// The digest kept after a failed delivery, sent before the next run's: the
// events in the data shape, in "webhook-pending.json" of the guild folder.
// It holds no address.
namespace kelvorn::notify {

QString PendingDigestPath(const core::GuildState& state);

// The kept events, oldest first; none when there is no file or it cannot be read.
QList<DigestEvent> ReadPendingDigest(const core::GuildState& state);

// Keeps the events (written whole, or not at all); an empty list removes the
// file. False when the file could not be written or removed.
bool StorePendingDigest(const core::GuildState& state, const QList<DigestEvent>& events);

} // namespace kelvorn::notify
