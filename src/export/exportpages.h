// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"
#include "core/language.h"
#include "core/settings.h"
#include "export/statistics.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kelvorn::exporter {

using core::ExportOption;
using core::ExportOptions;
using core::OptionNumber;
// The export options as stored for the guild chosen in `state`; read once
// per page build or run and passed on.
ExportOptions ReadExportOptions(const core::GuildState& state);
// Stores the language of the pages; the German line naming the file on
// failure.
core::SettingsWrite StorePageLanguage(const core::GuildState& state, core::Language language);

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

// The single page's path (GuildPaths::singlePage) and the compact page's path.
QString SinglePagePath(const core::GuildState& state);
QString CompactPagePath(const core::GuildState& state);

// The file of a page of a set ("<base>_<column>.htm") or of a grouped page
// of a full set ("<base>_grouped_<column>.htm"), in the export folder.
QString SetPagePath(const core::GuildState& state, int column, bool grouped);

// The export folder, ending with "/".
QString ExportFolder(const core::GuildState& state);

} // namespace kelvorn::exporter
