// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/exportpages.h"

#include <QString>
#include <QStringList>

namespace kelvorn::windows {

// The label of export option 1 to 17 on the options page; empty otherwise.
QString ExportOptionLabel(int option);

// The options page of the sixteen export options: the set links and the
// column links while a column is ticked, the sixteen check boxes (picture
// "1" ticked, "0" empty; the link turns the option over), the style sheet
// links and the close link.
QString ExportOptionsHTML(const exporter::ExportOptions& options);

// The page the export dialog shows: the page above with one more block just
// before its close link, the box of option 17 and, while a column is ticked,
// the links that save the member list as CSV or JSON.
QString ExportDialogOptionsHTML(const exporter::ExportOptions& options);

// The page after an export, from the label's normalised options page: the
// page up to its close link, the note that the list was exported, the links
// to show and print the page (the set's page with `set`) and to open the
// folder, and the close link again.
QString ExportResultHTML(const QString& normalisedPage, bool set);

// The page after the member list was saved as data: the note, the names of
// the files written and the link to open the folder.
QString ExportDataResultHTML(const QString& normalisedPage, const QStringList& files);

// The same page when the export failed: the German error instead of the
// note, and no links to a page that was not written.
QString ExportFailedHTML(const QString& normalisedPage, const QString& error);

} // namespace kelvorn::windows
