// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/pagefile.h"

#include "core/pagetext.h"
#include "core/settings.h"
#include "core/vocabulary.h"
#include "core/wholefile.h"
#include "export/pagebytes.h"
#include "export/pagelanguage.h"
#include "export/stylesheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#ifndef KELVORN_VERSION
// Builds that do not define a version show "0" in the closing notice.
#define KELVORN_VERSION "0"
#endif

namespace kelvorn::exporter {
namespace {

QString pageBaseName(const core::GuildState& state) {
    return core::GuildPaths(state).pageBaseName();
}

void fail(const QString& message, PageWriteResult& result) {
    // A later failure overwrites the message of an earlier one.
    result.ok = false;
    result.error = message;
}

} // namespace

QString Fixed(const char* piece) {
    // The piece is read as UTF-8, so fixed texts may hold letters such as "ö".
    return core::QuotesFromApostrophes(QString::fromUtf8(piece));
}

QString FileHref(const QString& fileName) {
    // Only ASCII signs that mean something in an address or in HTML are
    // encoded; letters such as "ä" stay as the guild name has them, and so
    // do the signs a path may hold ("(", "!", "'" and the like).
    QString href;
    for (const QChar c : fileName) {
        // Characters from U+0080 up are kept; each ASCII sign is percent-encoded on its own unless
        // it is a letter, a digit, "-", ".", "_", "~" or one of the listed exceptions, so "a
        // b#.htm" becomes "a%20b%23.htm".
        if (c.unicode() >= 0x80)
            href += c;
        else
            href += QString::fromLatin1(
                QUrl::toPercentEncoding(QString(c), QByteArrayLiteral("!$'()*+,;=@")));
    }
    return href;
}

QString PageBaseHref(const core::GuildState& state) {
    return FileHref(pageBaseName(state));
}

QString ExportFolder(const core::GuildState& state) {
    return core::GuildPaths(state).exportFolder();
}

QString SinglePagePath(const core::GuildState& state) {
    return core::GuildPaths(state).singlePage();
}

QString CompactPagePath(const core::GuildState& state) {
    const core::GuildPaths paths(state);
    // Folder and base name are joined as they stand; no separator is added here.
    return paths.exportFolder() + paths.pageBaseName() + QLatin1String("_compact.htm");
}

QString PageStart(const core::GuildState& state, core::Language language) {
    // The guild name is escaped, while the title prefix and the style sheet text go in as markup.
    return Fixed("<HTML><HEAD>") +
           Fixed("<META http-equiv=''Content-Type'' content=''text/html; charset=windows-1252''>") +
           Fixed("<TITLE>") + Fixed(TextsOf(language).membersOf) +
           core::EscapePageText(state.guildName()) +
           Fixed("</TITLE>") + core::QuotesFromApostrophes(ReadStyleSheet(state)) +
           Fixed("</HEAD><BODY>");
}

QString HomepageAddress(const core::GuildState& state) {
    const QString stored = core::GuildSettings(state).value(core::GuildKey::WebsiteURL);
    // Only web addresses are links; anything else becomes one, as an address
    // without "://" does.
    static const QRegularExpression web(QStringLiteral("^https?://"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (web.match(stored).hasMatch())
        return stored;
    return QStringLiteral("http://") + stored;
}

QString HeadBlockStart(const core::GuildState& state, core::Language language) {
    const PageTexts& texts = TextsOf(language);
    // The block is left open inside its first cell, so HeadBlockEnd must follow to close cell, row
    // and table. The time shown is the current moment, formatted by PageTimestampText in the page
    // language.
    return Fixed("<TABLE cellSpacing=''0'' cellPadding=''0'' width=''100%'' border=''0''>") +
           Fixed("<TR class=''stats''><TD>") + Fixed("<H2>") + Fixed(texts.membersOf) +
           Fixed("<a href=''") + core::EscapePageText(HomepageAddress(state)) + Fixed("''>") +
           core::EscapePageText(state.guildName()) + Fixed("</a></H2>") +
           Fixed(texts.generatedBefore) +
           core::EscapePageText(
               PageTimestampText(state, language, QDateTime::currentDateTime())) +
           Fixed(texts.generatedAfter);
}

QString HeadBlockEnd(const core::GuildState& state, bool emblem) {
    QString text = Fixed("</TD><TD align=''right'' valign=''top''>");
    // The shield address becomes the inner table's background and the emblem a 64 by 64 image over
    // it; both settings are escaped, and an empty one leaves its attribute empty.
    if (emblem) {
        const core::GuildSettings settings(state);
        const auto info = [&settings](core::GuildKey key) {
            return core::EscapePageText(settings.value(key));
        };
        text += Fixed("<table background=''") + info(core::GuildKey::ShieldURL) +
                Fixed("'' width=''80'' height=''100'' ><tr><td valign=''top'' "
                      "align=''center''><img src=''") +
                info(core::GuildKey::EmblemURL) + Fixed("''  width=''64'' height=''64'' border=''0''>") +
                Fixed("</td></tr></table>");
    }
    return text + Fixed("</TD></TR></TABLE><BR>");
}

QString PageEnd(const QString& ownFileName, core::Language language) {
    const PageTexts& texts = TextsOf(language);
    // The closing notice skips Fixed and escaping: it already holds markup such as "&ndash;", and
    // only its %1 is replaced by the version.
    return Fixed("<BR><BR>") + Fixed(texts.madeWith) + Fixed("<a href=''") +
           FileHref(ownFileName) + Fixed("''>DAoC Kelvorn</a><BR>") +
           QString::fromUtf8(texts.closingNotice).arg(QLatin1String(KELVORN_VERSION)) +
           Fixed("</HTML></BODY>");
}

bool MakeExportFolder(const core::GuildState& state, PageWriteResult& result) {
    const QString folder = ExportFolder(state);
    // Success is judged only by whether the folder exists afterwards, so a folder that was already
    // there counts too.
    core::MakeFolder(folder);
    if (QFileInfo(folder).isDir())
        return true;
    fail(QCoreApplication::translate(
                      "ExportError", "Der Ordner %1 für die exportierten Seiten konnte nicht "
                                     "angelegt werden. Der Export wurde abgebrochen.")
                      .arg(QDir::toNativeSeparators(folder)),
                  result);
    return false;
}

bool MakeStyleSheet(const core::GuildState& state, PageWriteResult& result) {
    QString failure;
    // The failure text EnsureStyleSheet fills becomes the result's message unchanged.
    if (EnsureStyleSheet(state, false, &failure))
        return true;
    fail(failure, result);
    return false;
}

bool WritePage(const core::GuildState& state, const QString& path, PageBytes& page,
               PageWriteResult& result) {
    // A page read its style sheet when it was made; one that could not be
    // written must not go out as a page without it.
    if (!MakeStyleSheet(state, result)) {
        // The unfinished temporary file is dropped, so the old page stays in place.
        page.dropFile();
        return false;
    }
    // The final CR LF goes in before writing, so it reaches the file on either route.
    page.appendEncoded(QByteArrayLiteral("\r\n"));
    QString reason;
    // A page that streams is finished in its own file, and path then serves only the message and
    // the written list; otherwise the held bytes are written whole.
    const bool written = page.writesToFile() ? page.finishFile(&reason)
                                             : core::WriteWholeFile(path, page.view(), &reason);
    if (written) {
        result.written.append(path);
        return true;
    }
    fail(QCoreApplication::translate("ExportError",
                                              "Die Seite %1 konnte nicht geschrieben werden (%2). "
                                              "Der Export wurde abgebrochen.")
                      .arg(QDir::toNativeSeparators(path), reason),
                  result);
    return false;
}

void RemovePagesOtherThan(const core::GuildState& state, const QStringList& keep) {
    // An empty guild name removes nothing.
    if (state.guildName().isEmpty())
        return;
    QDir folder(ExportFolder(state));
    if (!folder.exists())
        return;
    QSet<QString> kept;
    // Both sides are made absolute and cleaned, so differently spelled paths to the same file
    // still match.
    for (const QString& path : keep)
        kept.insert(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Only .htm files lying directly in the folder are matched, hidden ones included; subfolders
    // stay, and a failed removal is passed over.
    const QStringList pages =
        folder.entryList({QStringLiteral("*.htm")}, QDir::Files | QDir::Hidden);
    for (const QString& page : pages)
        if (!kept.contains(QDir::cleanPath(folder.absoluteFilePath(page))))
            folder.remove(page);
}

void RemoveOldPages(const core::GuildState& state) {
    if (state.guildName().isEmpty())
        return;
    QDir folder(ExportFolder(state));
    if (!folder.exists())
        return;
    const QStringList pages =
        folder.entryList({QStringLiteral("*.htm")}, QDir::Files | QDir::Hidden);
    // Every .htm page of the folder goes, whatever produced it.
    for (const QString& page : pages)
        folder.remove(page);
}

} // namespace kelvorn::exporter
