#include "windows/exportoptions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::windows;

namespace {

exporter::ExportOptions allOn() {
    exporter::ExportOptions options;
    options.on.fill(true);
    return options;
}

// The link targets of a page, in order.
QStringList targets(const QString& page) {
    QStringList found;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""),
                                  QRegularExpression::CaseInsensitiveOption);
    for (auto it = href.globalMatch(page); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

TEST(ExportOptionsPage, NewGuildOffersBothSetsAndEveryColumn) {
    const QString page = ExportOptionsHTML(allOn());
    EXPECT_TRUE(page.startsWith("<FONT Size=\"3\">Es können mehrere HTML Dateien erzeugt werden"));
    EXPECT_TRUE(page.endsWith("<BR><BR><A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT>"));
    QStringList expected{"CREATE_SET", "CREATE_FULL_SET"};
    for (int n = 1; n <= 9; ++n)
        expected << QString::number(n);
    expected << "CREATE_DATA_CSV"
             << "CREATE_DATA_JSON";
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15, 16, 17})
        expected << "UNCHECK-" + QString::number(n);
    expected << "EDIT_CSS"
             << "RESTORE_CSS"
             << "CLOSE_WINDOW";
    EXPECT_EQ(targets(page), expected);
    EXPECT_TRUE(page.contains("<A href=\"7\">Reichspunkte</A><BR>"));
    EXPECT_TRUE(page.contains("<A href=\"UNCHECK-9\"><img src=\"1\"></A>Zuletzt eingeloggt<BR>"));
    EXPECT_TRUE(page.contains("</A>Zeit seit letztem Einloggen farblich darstellen<BR>"
                              "<A href=\"UNCHECK-16\"><img src=\"1\"></A>Zusätzlich eine Datei"));
    EXPECT_TRUE(page.contains("<A href=\"CREATE_DATA_CSV\">Als CSV-Datei speichern</A> | "
                              "<A href=\"CREATE_DATA_JSON\">Als JSON-Datei speichern</A><BR>"));
    EXPECT_TRUE(page.contains("<A href=\"UNCHECK-17\"><img src=\"1\"></A>Spieler mit einem "
                              "aktiven Char gelten als aktiv<BR><BR>"));
}

TEST(ExportOptionsPage, WithoutColumnsOnlyTheBoxesStay) {
    exporter::ExportOptions options = allOn();
    for (int n = 1; n <= 9; ++n)
        options.on[size_t(n)] = false;
    const QString page = ExportOptionsHTML(options);
    EXPECT_FALSE(page.contains("CREATE_SET"));
    EXPECT_FALSE(page.contains("Um nur eine einzelne Datei"));
    const QStringList links = targets(page);
    EXPECT_EQ(links.first(), "CHECK-1");
    EXPECT_EQ(links.filter(QRegularExpression("^CHECK-[1-9]$")).size(), 9);
    EXPECT_TRUE(page.contains("<A href=\"CHECK-3\"><img src=\"0\"></A>Volk<BR>"));
}

TEST(ExportResultPage, ReplacesTheCloseLinkWithTheResult) {
    const QString normalised =
        "<HTML><BODY><FONT Size=\"3\">Optionen<BR><BR>"
        "<A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT></BODY></HTML>";
    const QString tail = "<BR><A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT>";
    EXPECT_EQ(ExportResultHTML(normalised, false),
              "<HTML><BODY><FONT Size=\"3\">Optionen<BR><BR><B>Die Liste wurde exportiert. </B>"
              "<BR><A HREF=\"SHOW_SINGLE\">Liste anzeigen</a> | <A HREF=\"PRINT_SINGLE\">Liste "
              "drucken</a> | <A HREF=\"OPEN_FOLDER\">Ordner öffnen</a>" +
                  tail);
    EXPECT_EQ(targets(ExportResultHTML(normalised, true)),
              (QStringList{"SHOW_SET", "PRINT_SET", "OPEN_FOLDER", "CLOSE_WINDOW"}));
    const QString failed = ExportFailedHTML(normalised, "Datei <x> voll");
    EXPECT_EQ(targets(failed), QStringList{"CLOSE_WINDOW"});
    EXPECT_TRUE(failed.contains("Datei &lt;x&gt; voll"));
}

TEST(ExportResultPage, DataResultNamesTheFilesAndOffersTheFolder) {
    const QString normalised = "<FONT Size=\"3\">Optionen<BR><A href=\"CLOSE_WINDOW\">x</A>";
    const QString page =
        ExportDataResultHTML(normalised, {"/h/Export/a&b.csv", "/h/Export/a&b.json"});
    EXPECT_TRUE(page.startsWith("<FONT Size=\"3\">Optionen<BR><B>Die Daten wurden gespeichert. "
                                "</B><BR>a&amp;b.csv, a&amp;b.json<BR>"));
    EXPECT_EQ(targets(page), (QStringList{"OPEN_FOLDER", "CLOSE_WINDOW"}));
}

} // namespace
