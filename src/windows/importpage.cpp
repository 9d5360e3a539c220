#include "windows/importpage.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"

namespace kelvorn::windows {
using namespace core;

QString ImportStartPage() {
    return QStringLiteral("<FONT Size=\"3\">"
                          "Ich kann Chars aus der XML Liste übernehmen!<BR><BR>"
                          "<A href=\"") +
           commands::ImportActive +
           QStringLiteral("\">Aktive Chars importieren</A><BR><BR><BR>"
                          "Wenn Sie möchten, übernehm ich alle Chars, also auch die "
                          "inaktiven.<BR>"
                          "<A href=\"") +
           commands::ImportAll +
           QStringLiteral("\">Alle Chars importieren (auch inaktive)</A><BR><BR><BR>"
                          "Oder lieber doch nichts importieren?<BR>"
                          "<A href=\"") +
           commands::CloseWindow +
           QStringLiteral("\">Fenster schließen</A><BR>"
                          "</FONT>");
}

QString ImportResultPage(const QString& currentPage, const QStringList& imported, bool failed) {
    const qsizetype fontEnd = currentPage.lastIndexOf(QLatin1String("</FONT>"));
    QString page = fontEnd < 0 ? currentPage : currentPage.left(fontEnd);
    const qsizetype count = imported.size();
    if (failed && count == 0)
        return page +
               QStringLiteral("<BR><B>Der Import ist fehlgeschlagen; es wurde nichts "
                              "übernommen.</B><br><br></FONT>");
    if (failed)
        page += QStringLiteral("<BR><B>Der Import ist nicht ganz gelungen.</B>");
    page += QStringLiteral("<BR><B>Es wurden ") +
            (count == 0 ? QStringLiteral("keine") : QString::number(count)) +
            QStringLiteral(" neue Chars übernommen") +
            (count > 0 ? QLatin1Char(':') : QLatin1Char('.')) + QStringLiteral("</B><br><br>");
    // The target is the stored name, linked like every name, so a roster
    // name such as "IMPORT_ALL" or "FN:Close" is never taken for a command.
    for (const QString& name : imported)
        page += QStringLiteral("<a href=\"") + EscapePageText(NameLinkTarget(FirstWord(name))) +
                QStringLiteral("\">") + EscapePageText(name) + QStringLiteral("</a><br>");
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
