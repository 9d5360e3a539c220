// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/stylesheet.h"

#include "core/cp1252codec.h"
#include "core/pagetext.h"
#include "core/settings.h"
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelvorn::exporter {
namespace {

// Each entry becomes one line of the default sheet. The doubled apostrophes in the style tag are
// page-piece quotes, which DefaultStyleSheet turns into double quotes through
// QuotesFromApostrophes.
const char* const kDefaultLines[] = {
    "<!--",
    "Verwendete Klassen:",
    "",
    "table           - die Haupttabelle",
    "th              - Kopfzeile der Haupttabelle",
    ".thlink:link    - Hyperlink in der Kopfzeile der Tabelle",
    ".thlink:visited - besuchter Hyperlink in der Kopfzeile der Tabelle",
    ".thlink:active  - aktiver in der Kopfzeile der Tabelle",
    ".stats          - Statistik (Table)",
    ".stats_inactive - Statistik: Inaktive Mitglieder (der Wert in Klammern) (Font)",
    ".bar            - Balkendiagramm: Aktives Mitglied (TD)",
    ".bar_inactive   - Balkendiagramm: Inaktives Mitglied (TD)",
    ".bar_re         - Mehrfarbiges Balkendiagramm: kürzlich eingeloggtes Mitglied (TD)",
    ".bar_3d         - Mehrfarbiges Balkendiagramm: vor 3 Tagen eingeloggtes Mitglied (TD)",
    ".bar_7d         - Mehrfarbiges Balkendiagramm: vor 7 Tagen eingeloggtes Mitglied (TD)",
    ".bar_2w         - Mehrfarbiges Balkendiagramm: vor 2 Wochen eingeloggtes Mitglied (TD)",
    ".bar_in         - Mehrfarbiges Balkendiagramm: inaktives Mitglied (TD)",
    ".even           - Gerade Zeile (TR)",
    ".odd            - Ungerade Zeile (TR)",
    ".inactive_even  - Inaktives Mitglied: Gerade Zeile (TR)",
    ".inactive_odd   - Inaktives Mitglied: Ungerade Zeile (TR)",
    "-->",
    "",
    "<style type=''text/css''>",
    "body{font-size: 8pt; font-family: sans-serif;}",
    "table{font-size: 9pt;}",
    "th{font-weight: bold; color: #FFFFFF; background-color: #404040; text-align: left}",
    ".thlink:link{color: #F0FFFF}",
    ".thlink:visited{color: #E0F0FF}",
    ".thlink:active{color: #FFFFC0}",
    ".stats{font-size: 8pt;}",
    ".stats_inactive{color: #888888;}",
    ".bar_re{background-color: #00D000; color: #00D000; font-weight: 900}",
    ".bar_3d{background-color: #A0F030; color: #A0F030; font-weight: 900}",
    ".bar_7d{background-color: #F0F000; color: #F0F000; font-weight: 900}",
    ".bar_2w{background-color: #F0A048; color: #F0A048; font-weight: 900}",
    ".bar_in{background-color: #FF6060; color: #FF6060; font-weight: normal}",
    ".bar{background-color: #80A0FF; color: #80A0FF; font-weight: 900}",
    ".bar_inactive{background-color: #C0D0FF; color: #C0D0FF; font-weight: normal}",
    ".even{background-color: #E6E6E6;}",
    ".odd{background-color: #FFFFFF;}",
    ".inactive_even{background-color: #E6E6E6; color: #6A6A6A;}",
    ".inactive_odd{background-color: #FFFFFF; color: #6A6A6A;}",
    "</style>",
};

// Every default line ends with CR LF, and so does the written file as a whole.
const QString kLineEnd = QStringLiteral("\r\n");

bool writeDefault(const core::GuildState& state, const QString& path, QString* failure) {
    // The guild folder is created first, so a guild whose folder does not exist yet can still get
    // its sheet. The text gets one CR LF beyond the last line's own and is encoded by
    // encodeCp1252WithReferences before writing.
    core::MakeFolder(core::GuildPaths(state).guildFolder());
    QString reason;
    if (core::WriteWholeFile(path, core::encodeCp1252WithReferences(DefaultStyleSheet() + kLineEnd),
                             &reason))
        return true;
    // The source text is German. translate returns the program's language when a translation is
    // loaded. %1 is the path with the platform's separators, and %2 is the reason WriteWholeFile
    // reported.
    const QString message = QCoreApplication::translate(
                                "ExportError", "Das Style Sheet %1 konnte nicht geschrieben werden:"
                                               "\r\n\r\n%2")
                                .arg(QDir::toNativeSeparators(path), reason);
    // failure is optional. A caller passing null learns only the false result.
    if (failure)
        *failure = message;
    return false;
}

} // namespace

QString DefaultStyleSheet() {
    QString text;
    for (const char* line : kDefaultLines)
        text += QString::fromUtf8(line) + kLineEnd;
    return core::QuotesFromApostrophes(text);
}

QString StyleSheetPath(const core::GuildState& state) {
    // With no guild chosen the path is empty, and every function below treats an empty path as the
    // case with no guild.
    if (state.guildName().isEmpty())
        return QString();
    return core::GuildPaths(state).styleSheet();
}

bool EnsureStyleSheet(const core::GuildState& state, bool force, QString* failure) {
    const QString path = StyleSheetPath(state);
    // An empty path counts as success because there is nothing to write. Without force, an
    // existing file is left as it is, whether or not it was edited.
    if (path.isEmpty() || (!force && QFileInfo::exists(path)))
        return true;
    return writeDefault(state, path, failure);
}

QString ReadStyleSheet(const core::GuildState& state) {
    const QString path = StyleSheetPath(state);
    // EnsureStyleSheet without force writes the default only when the file is missing. If that
    // write fails, the read gives empty text.
    if (path.isEmpty() || !EnsureStyleSheet(state, false))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    // An editor on this desktop may well save the file as UTF-8; the
    // default is Windows-1252, which is rarely valid UTF-8.
    if (const auto utf8 = core::decodeStrictUtf8(bytes))
        return *utf8;
    return core::decodeCp1252(bytes);
}

QString StyleSheetForEditing(const core::GuildState& state, QString* failure) {
    // The path is returned only once the file is known to exist. With no guild chosen,
    // EnsureStyleSheet returns true but the path is empty, so the result is still empty.
    return EnsureStyleSheet(state, false, failure) ? StyleSheetPath(state) : QString();
}

QString RestoreStyleSheetQuestion() {
    // The same source text is looked up under the "StyleSheet" context, so the question follows
    // the loaded translation. kRestoreStyleSheetQuestion in the header stays German.
    return QCoreApplication::translate("StyleSheet", kRestoreStyleSheetQuestionSource);
}

bool RestoreStyleSheet(const core::GuildState& state, QString* failure) {
    // Unlike EnsureStyleSheet, an empty path gives false here, since nothing was restored. force
    // overwrites the guild's edits with the default.
    const QString path = StyleSheetPath(state);
    return !path.isEmpty() && EnsureStyleSheet(state, true, failure);
}

} // namespace kelvorn::exporter
