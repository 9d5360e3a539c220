// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildrecords.h"
#include "roster/characterupdate.h"

#include <QList>
#include <QVariant>

namespace kelvorn::session {

// The tracked columns of a stored row before the update run writes it.
struct StoredValues {
    QVariant lastName, race, characterClass, level, rank, realmPoints;
};

// The changes the update would make that the history keeps: last name, race,
// class, level, rank and realm points. A column filled for the first time (no
// value yet, or rank -1 of a new row) is no change.
QList<core::HistoryEvent> MemberChanges(const QString& name, const StoredValues& before,
                                        const roster::MemberUpdate& update, const QString& moment);

} // namespace kelvorn::session
