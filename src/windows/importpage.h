// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kelvorn::windows {

// The import dialog's start page: the offer and its three command links.
QString ImportStartPage();

// The page after an import: `currentPage` up to its last "</FONT>", the
// result line ("keine ... ." or the number and a colon) and a link per
// imported character, its target the name up to the first blank (encoded
// as every name link is when it could be taken for a command). Names are
// escaped. A failed import (the download failed or was cancelled, or a
// write failed) says so in place of the result line; characters taken over
// before a later step failed are still listed.
QString ImportResultPage(const QString& currentPage, const QStringList& imported,
                         bool failed = false);

} // namespace kelvorn::windows
