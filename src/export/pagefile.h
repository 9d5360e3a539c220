// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/language.h"
#include "export/exportpages.h"

#include <QByteArray>
#include <QString>

// The parts every exported page shares: its head, its end, the page-wide
// rewrites and the writing of the file.
namespace kelvorn::exporter {

class PageBytes;

// A fixed page piece: its two apostrophes become double quotes.
QString Fixed(const char* piece);

// The page base name as it stands in a link: the ASCII signs that would
// change what the link does ("#", "?", ":", "%", "&", "<", blanks...) are
// percent-encoded, so such a guild name still names the file; every other
// character, "ä" included, stands as it is.
QString PageBaseHref(const core::GuildState& state);
// A file name of the export folder as it stands in a link.
QString FileHref(const QString& fileName);

// "<HTML><HEAD>" with the encoding, the title and the style sheet, then
// "</HEAD><BODY>". The fixed texts of these pieces are in the page language.
QString PageStart(const core::GuildState& state, core::Language language);

// The homepage address: "http://" in front unless it is an http or https one.
QString HomepageAddress(const core::GuildState& state);

// The head block's opening up to the generation time line.
QString HeadBlockStart(const core::GuildState& state, core::Language language);

// The head block's end with the emblem table when asked for.
QString HeadBlockEnd(const core::GuildState& state, bool emblem);

// "<BR><BR>", the credit line linking to the page itself, the closing
// notice and "</HTML></BODY>".
QString PageEnd(const QString& ownFileName, core::Language language);

// Makes the export folder; false with result filled (its German message)
// when it cannot be made.
bool MakeExportFolder(const core::GuildState& state, PageWriteResult& result);

// Makes sure the guild's style sheet exists, as every page copies it; false
// with result filled (its German message) when it could not be
// written.
bool MakeStyleSheet(const core::GuildState& state, PageWriteResult& result);

// Ends the page with CR LF and writes its bytes, whole or not at all, and
// only while the style sheet exists (so no page goes out without it); false
// with result filled (one German message) on failure. A page that already
// writes to its file (PageBytes::writeTo, with this path) is finished there.
bool WritePage(const core::GuildState& state, const QString& path, PageBytes& page,
               PageWriteResult& result);

} // namespace kelvorn::exporter
