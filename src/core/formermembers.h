// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildrecords.h"
#include "core/history.h"
#include "core/sqlite.h"

#include <QList>
#include <QString>

// Former members (table tblFormer): a character removed by the update run or
// deleted by hand is moved there with the moment it left and how, and can be
// moved back. The operations write in the caller's transaction, except the
// ones named "ByHand", which take their own.
namespace kelvorn::core {

// Moves every row of that name from tblMembers to tblFormer and records the
// event (left for the roster, deleted by hand). With history off the rows are
// only deleted. False when a statement failed.
bool MoveToFormer(SqlConnection& connection, const QString& name, LeftHow how,
                  const HistoryContext& history);
// The same for one row of tblMembers (by its rowid), named `name` in the event.
bool MoveRowToFormer(SqlConnection& connection, qint64 rowId, const QString& name, LeftHow how,
                     const HistoryContext& history);

// Every former member, by name, the most recent departure first among equal names.
QList<FormerMember> FormerMembers(SqlConnection& connection);
int FormerMemberCount(SqlConnection& connection);

// The most recent former row of that name (any letter case); 0 when none.
qint64 NewestFormerId(SqlConnection& connection, const QString& name);

// The main character the most recent former row of that name had when it
// left; empty for a main character or when there is no such row.
QString FormerMainCharacter(SqlConnection& connection, const QString& name);

// Moves the former row back into tblMembers and records the event (its new
// value says how: kByImport or kByHand). Its main character is kept when that
// character is still stored (or its main character, when it has become an
// alt meanwhile); otherwise it becomes its own main character. A name that is
// stored again is not restored.
Restoration RestoreFormer(SqlConnection& connection, qint64 formerId, const QString& how,
                          const HistoryContext& history);

} // namespace kelvorn::core
