// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/importpage.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;

// The markers %1, %2 and %3 receive ImportActive, ImportAll and CloseWindow in that order.
QString ImportStartPage() {
    // The command words go in by one pass over the markers.
    return QCoreApplication::translate("ImportPage",
                                       "<FONT Size=\"3\">"
                                       "Ich kann Chars aus der XML Liste übernehmen!<BR><BR>"
                                       "<A href=\"%1\">Aktive Chars importieren</A><BR><BR><BR>"
                                       "Wenn Sie möchten, übernehm ich alle Chars, also auch "
                                       "die inaktiven.<BR>"
                                       "<A href=\"%2\">Alle Chars importieren (auch "
                                       "inaktive)</A><BR><BR><BR>"
                                       "Oder lieber doch nichts importieren?<BR>"
                                       "<A href=\"%3\">Fenster schließen</A><BR>"
                                       "</FONT>")
        .arg(commands::ImportActive, commands::ImportAll, commands::CloseWindow);
}

QString ImportResultPage(const QString& currentPage, const QStringList& imported, bool failed) {
    // Cutting at the last "</FONT>" puts the result inside the page's font; the tag is added again
    // at the end. A page without one is kept whole and still gets the tag.
    const qsizetype fontEnd = currentPage.lastIndexOf(QLatin1String("</FONT>"));
    QString page = fontEnd < 0 ? currentPage : currentPage.left(fontEnd);
    const qsizetype count = imported.size();
    // If the import failed and nothing was imported, a single failure line closes the page, with
    // no count or list.
    if (failed && count == 0)
        return page + QCoreApplication::translate(
                          "ImportPage", "<BR><B>Der Import ist fehlgeschlagen; es wurde nichts "
                                        "übernommen.</B><br><br></FONT>");
    // If the import failed after some characters were taken over, the failure line comes before
    // the count and the list.
    if (failed)
        page += QCoreApplication::translate("ImportPage",
                                            "<BR><B>Der Import ist nicht ganz gelungen.</B>");
    // Three names give "Es wurden 3 neue Chars übernommen:". Each link target comes from the
    // name's first word, so "Aldo Smith" links through "Aldo" while the link text shows the full
    // name.
    page += count == 0
                ? QCoreApplication::translate(
                      "ImportPage", "<BR><B>Es wurden keine neue Chars übernommen.</B><br><br>")
                : QCoreApplication::translate(
                      "ImportPage", "<BR><B>Es wurden %1 neue Chars übernommen:</B><br><br>")
                      .arg(count);
    // The target is the stored name, linked like every name, so a roster
    // name such as "IMPORT_ALL" or "FN:Close" is never taken for a command.
    for (const QString& name : imported)
        page += QStringLiteral("<a href=\"") + EscapePageText(NameLinkTarget(FirstWord(name))) +
                QStringLiteral("\">") + EscapePageText(name) + QStringLiteral("</a><br>");
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
