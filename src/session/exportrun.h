// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/exportpages.h"
#include "session/guildsession.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kelvorn::session {

// What an export command did.
struct ExportReport {
    bool failed = false;
    QString error;       // German, empty unless failed (told through the session's notice)
    QStringList written; // paths of the pages written, in order
};

// How far an export is, as the export dialog's Wait takes it: 0.001 busy
// without a bar, then the fraction done. May be empty.
using ExportProgress = std::function<void(double)>;

// The words that export and are kept as the last export: "1" to "9",
// "CREATE_SET", "CREATE_FULL_SET" and the data words "CREATE_DATA",
// "CREATE_DATA_CSV" and "CREATE_DATA_JSON".
bool IsExportCommand(const QString& word);

// The word kept as the last export for an export word: either data link
// keeps "CREATE_DATA", so the macro writes both files; others themselves.
QString RepeatedExportCommand(const QString& word);

// Settings/Export of the program settings file ("1" when missing), and
// storing it (the German line naming the file when it could not be written).
QString LastExportCommand(const core::GuildState& state);
core::SettingsWrite StoreLastExportCommand(const core::GuildState& state, const QString& command);

// Stores export option 1 to 18 as "1" or "0" in the guild settings file;
// another number stores nothing and fails without a line to tell.
core::SettingsWrite StoreExportOption(const core::GuildState& state, int option, bool on);

// Each command below reads the export options once, at its start, and every
// page it writes follows that reading; the forms with `options` take a
// reading the caller made for its whole run.
//
// The page commands below write their new pages first and then remove the
// pages of the export folder that are no longer part of it (the compact page
// stays while option 16 is ticked, for the caller rewrites it next); a failed
// export removes nothing, so every page is either old or new.

// "1" to "9": progress 1, the single page sorted by `column` written, the
// old pages removed.
ExportReport ExportSinglePage(GuildSession& session, int column,
                              const ExportProgress& progress = {});
ExportReport ExportSinglePage(GuildSession& session, int column,
                              const exporter::ExportOptions& options,
                              const ExportProgress& progress = {});
// "CREATE_SET": progress 0.001, then for n = 1 to 9 progress n/9 and, for a
// ticked column, its page with header links; then the old pages removed.
ExportReport ExportSet(GuildSession& session, const ExportProgress& progress = {});
ExportReport ExportSet(GuildSession& session, const exporter::ExportOptions& options,
                       const ExportProgress& progress = {});
// "CREATE_FULL_SET": as a set, twice: the ungrouped pages (options 12 and 14
// off) at n/18, then the grouped, indented twins (both on) at (n+9)/18,
// whatever the stored options say; the stored options stay as they are.
ExportReport ExportFullSet(GuildSession& session, const ExportProgress& progress = {});
ExportReport ExportFullSet(GuildSession& session, const exporter::ExportOptions& options,
                           const ExportProgress& progress = {});
// "CREATE_COMPACT": the compact page written anew (deleted when there is no
// character to list).
ExportReport ExportCompactPage(GuildSession& session);
ExportReport ExportCompactPage(GuildSession& session, const exporter::ExportOptions& options);

// "CREATE_DATA" (both), "CREATE_DATA_CSV" or "CREATE_DATA_JSON": the member
// list as data into the export folder (page base name + ".csv" / ".json"),
// progress 0.001 then 1. The pages are left alone; no guild, no files.
ExportReport ExportMemberData(GuildSession& session, bool csv, bool json,
                              const ExportProgress& progress = {});
ExportReport ExportMemberData(GuildSession& session, bool csv, bool json,
                              const exporter::ExportOptions& options,
                              const ExportProgress& progress = {});

// Any of the words above; a word that is none of them does nothing.
// The caller stores the last export command; this only exports. With
// `compactPage` the compact page follows a command that did not fail, as
// "CREATE_COMPACT" writes it, from the characters the command read.
ExportReport RunExportCommand(GuildSession& session, const QString& command,
                              const ExportProgress& progress = {});
ExportReport RunExportCommand(GuildSession& session, const QString& command,
                              const exporter::ExportOptions& options,
                              const ExportProgress& progress = {}, bool compactPage = false);

// The set's ungrouped page of the first ticked column, which "SHOW_SET" and
// "PRINT_SET" use; the single page while no column is ticked. The column
// part is in lower case, as the set's pages are written, so the page is
// found on a file system that tells letter case apart.
QString FirstSetPagePath(const core::GuildState& state, const exporter::ExportOptions& options);

} // namespace kelvorn::session
