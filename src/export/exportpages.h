// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"
#include "core/language.h"
#include "export/statistics.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kelvorn::exporter {

// The export options of a guild: section "Export" of the guild settings
// file, keys "1" to "16", "1" on and "0" off; a missing key counts as on.
// Keys "17" and "18" count as off when missing. Index 0 is unused.
// Key "Language" ("de" or "en") is the language of the pages and the CSV
// headers; missing or any other value reads as German.
struct ExportOptions {
    std::array<bool, 19> on{};
    core::Language language = core::Language::German;
    bool operator[](int n) const { return n > 0 && n < int(on.size()) && on[size_t(n)]; }
};
ExportOptions ReadExportOptions(const core::GuildState& state);
// A stored option value as a number: the whole part of its leading number,
// 0 when it has none.
int OptionNumber(const QString& value);
// Stores the language of the pages; false with `failure` filled (the message
// shown unless silent) when the settings file could not be written.
bool StorePageLanguage(const core::GuildState& state, core::Language language,
                       QString* failure = nullptr);

// How writing pages went. A page or folder that could not be written gives
// one German message and stops the export; the caller tells a person.
struct PageWriteResult {
    bool ok = true;
    QString error;       // German, empty when ok
    QStringList written; // paths of the pages written
};

// Called after each exported row and page, so the caller can let events run.
using YieldFunction = std::function<void()>;

class ExportMembers;

// One member table page sorted by `column` (1 to 9); `links` for a page of a
// set, `fullSet` for the pages of a full set. No rows: no page.
PageWriteResult ExportList(core::GuildState& state, core::GuildStore* store,
                           const ExportOptions& options, int column, bool links, bool fullSet,
                           StatisticsCache& statistics, const YieldFunction& yield = {});
// The same from characters already read, so the pages of a set read and
// sort them once.
PageWriteResult ExportList(core::GuildState& state, ExportMembers& members,
                           const ExportOptions& options, int column, bool links, bool fullSet,
                           StatisticsCache& statistics, const YieldFunction& yield = {});

// The compact page of main characters with their alts.
PageWriteResult ExportGrouped(core::GuildState& state, core::GuildStore* store,
                              const ExportOptions& options, const YieldFunction& yield = {});
PageWriteResult ExportGrouped(core::GuildState& state, ExportMembers& members,
                              const ExportOptions& options, const YieldFunction& yield = {});

// Removes every "*.htm" of the export folder; nothing when there is none.
void RemoveOldPages(const core::GuildState& state);
// Removes every "*.htm" of the export folder but the pages in `keep` (paths),
// once the new pages are written, so none goes missing on the way.
void RemovePagesOtherThan(const core::GuildState& state, const QStringList& keep);

// The page base path (GetFilePath kind 3) and the compact page's path.
QString SinglePagePath(const core::GuildState& state);
QString CompactPagePath(const core::GuildState& state);

// The file of a page of a set ("<base>_<column>.htm") or of a grouped page
// of a full set ("<base>_grouped_<column>.htm"), in the export folder.
QString SetPagePath(const core::GuildState& state, int column, bool grouped);

// The export folder, ending with "/".
QString ExportFolder(const core::GuildState& state);

} // namespace kelvorn::exporter
