// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"
#include "export/exportpages.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The member list as data for spreadsheets, bots and web sites: the columns
// ticked in the export dialog, in their order, and the characters the pages
// would list (inactive ones only with option 10), sorted by name.
namespace kelvorn::exporter {

enum class DataFormat { Csv, Json };

// The export folder's data file: the page base name + ".csv" or ".json".
QString MemberDataPath(const core::GuildState& state, DataFormat format);

// The guild object of the JSON data: its name and the facts of section "Info".
QJsonObject GuildFactsJson(const core::GuildState& state);

// RFC 4180: a header row of column names in the page language (German
// unless the guild's pages are English), fields quoted where needed, CR LF
// after every record; UTF-8 with a byte-order mark.
QByteArray MemberListCsv(core::GuildStore& store, const ExportOptions& options);

// UTF-8 JSON: {"guild": the facts of section "Info", "exportedAt": ISO 8601,
// "characters": [...]} with the English keys listed in the README.
QByteArray MemberListJson(const core::GuildState& state, core::GuildStore& store,
                          const ExportOptions& options, const QDateTime& exportedAt);

// Writes one data file whole or not at all. No guild or no database: nothing
// is written and the result is ok. A failed write gives a failed result with
// one German message; the caller tells a person.
PageWriteResult WriteMemberData(const core::GuildState& state, core::GuildStore* store,
                                const ExportOptions& options, DataFormat format,
                                const QString& path,
                                const QDateTime& exportedAt = QDateTime::currentDateTime());

// The stored German last-login text in the roster's words ("2 Wochen" ->
// "2_Weeks"), as the roster gave it before it was stored.
QString RosterLastOnText(const QString& stored);

} // namespace kelvorn::exporter
