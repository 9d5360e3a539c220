// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/exportoptions.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::windows;

namespace {

// Every option from 1 to 18 is on, as for a new guild.
exporter::ExportOptions allOn() {
    exporter::ExportOptions options;
    for (int n = 1; n <= 18; ++n)
        options.set(n, true);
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

// The options page as the dialog builds it, piece by piece, for a guild
// whose options are all "1" except those given.
QString expectedOptionsPage(std::initializer_list<int> off) {
    // The labels of options 1 to 16 in number order; the page looks one up as labels[n - 1].
    const char* const labels[] = {"Name",
                                  "Nachname",
                                  "Volk",
                                  "Klasse",
                                  "Level",
                                  "Gildenrang",
                                  "Reichspunkte",
                                  "Hauptchar",
                                  "Zuletzt eingeloggt",
                                  "Auch inaktive Chars exportieren",
                                  "Gildenemblem anzeigen",
                                  "Nebenchars einrücken",
                                  "Statistik erstellen",
                                  "Nebenchars unter den Hauptchars anzeigen",
                                  "Zeit seit letztem Einloggen farblich darstellen",
                                  "Zusätzlich eine Datei erzeugen, in der alle Nebenchars eines "
                                  "Hauptchars angezeigt werden"};
    const auto isOn = [&off](int n) { return std::find(off.begin(), off.end(), n) == off.end(); };
    // A ticked box links to UNCHECK-n with image 1, and an unticked one to CHECK-n with image 0.
    // For example, option 3 off gives <A href="CHECK-3"><img src="0"></A>Volk<BR>.
    const auto box = [&](int n) {
        return QString("<A href=\"%1CHECK-%2\"><img src=\"%3\"></A>%4<BR>")
            .arg(QString(isOn(n) ? "UN" : ""))
            .arg(n)
            .arg(QString(isOn(n) ? "1" : "0"))
            .arg(QString::fromUtf8(labels[n - 1]));
    };
    QString page = "<FONT Size=\"3\">";
    // The sort links and their explanation appear only when at least one of the nine columns is
    // on. The column boxes come either way.
    bool anyColumn = false;
    for (int n = 1; n <= 9; ++n)
        anyColumn = anyColumn || isOn(n);
    if (anyColumn) {
        page += "Es können mehrere HTML Dateien erzeugt werden, so dass man durch einen Klick "
                "auf eine Spalte die Sortierung anpassen kann.<br>"
                "<A href=\"CREATE_SET\">Für jede Spalte eine HTML Datei erzeugen.</A><BR>"
                "<A href=\"CREATE_FULL_SET\">Für jede Spalte zwei HTML Dateien erzeugen.</A><BR>"
                "(In einer Datei stehen die Nebenchars unter ihrem Hauptchar, in der anderen "
                "nicht)<BR><BR>"
                "Um nur eine einzelne Datei zu erstellen, einfach auf die Spalte klicken, nach "
                "der sortiert werden soll.<BR>";
        // One sort link for each ticked column, with its number as the target.
        for (int n = 1; n <= 9; ++n)
            if (isOn(n))
                page += QString("<A href=\"%1\">%2</A><BR>")
                            .arg(n)
                            .arg(QString::fromUtf8(labels[n - 1]));
    }
    page += "<BR>Wählen Sie hier die Spalten aus, die exportiert werden sollen.<BR>";
    for (int n = 1; n <= 9; ++n)
        page += box(n);
    page += "<BR>Einstellungen<BR>";
    // The settings are listed with 14 before 13, as the page orders them, while their labels stay
    // indexed by number.
    for (int n : {10, 11, 12, 14, 13, 15, 16})
        page += box(n);
    // The style sheet links and the close link end every options page.
    page += "<BR>Um die exportierte Liste farblich an das Design einer Homepage anzupassen, "
            "kann das <a href=\"EDIT_CSS\">Style Sheet</a> bearbeitet werden.<BR>"
            "(das ursprüngliche Style Sheet <a href=\"RESTORE_CSS\">wiederherstellen</a>)<BR>"
            "<BR><BR><A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT>";
    return page;
}

// Each case starts from all options on and unticks its own list. The no-column case drops the sort
// links and their text.
TEST(ExportOptionsPage, ExactPageOfTheSixteenOptions) {
    const struct Case {
        const char* what;
        std::initializer_list<int> off;
    } cases[] = {
        {"new guild", {}},
        {"race unticked", {3}},
        {"no column", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"some columns and settings off", {2, 6, 8, 10, 12, 15}},
    };
    for (const Case& c : cases) {
        exporter::ExportOptions options = allOn();
        for (int n : c.off)
            options.set(n, false);
        EXPECT_EQ(ExportOptionsHTML(options), expectedOptionsPage(c.off)) << c.what;
        // Option 17 is not one of the sixteen: it changes nothing here.
        options.activePlayers = !options.activePlayers;
        EXPECT_EQ(ExportOptionsHTML(options), expectedOptionsPage(c.off)) << c.what;
    }
}

// The dialog's page is the plain options page with its close link cut off, the extras inserted,
// and the close link put back.
TEST(ExportOptionsPage, DialogAddsOptions17And18AndTheDataLinksBeforeTheCloseLink) {
    exporter::ExportOptions options = allOn();
    options.activePlayers = false;
    options.guildTrend = false;
    const QString base = ExportOptionsHTML(options);
    const QString closing = "<BR><BR><A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT>";
    ASSERT_TRUE(base.endsWith(closing));
    // Both extra boxes are off here, so they show CHECK links with image 0. The language line
    // shows German in bold as the current choice.
    const QString extras =
        "<BR><A href=\"CHECK-17\"><img src=\"0\"></A>Spieler mit einem aktiven Char gelten als "
        "aktiv<BR><A href=\"CHECK-18\"><img src=\"0\"></A>Entwicklung der Gilde<BR>"
        "Sprache der Seiten: <B>Deutsch</B> | <A href=\"PAGE_LANGUAGE-en\">English</A><BR>"
        "Die Spalten als Daten für Tabellenkalkulation, Bots und Webseiten:<BR>"
        "<A href=\"CREATE_DATA_CSV\">Als CSV-Datei speichern</A> | "
        "<A href=\"CREATE_DATA_JSON\">Als JSON-Datei speichern</A><BR>";
    EXPECT_EQ(ExportDialogOptionsHTML(options),
              base.left(base.size() - closing.size()) + extras + closing);

    // Ticking 17 turns its link into UNCHECK-17 with image 1.
    options.activePlayers = true;
    EXPECT_TRUE(ExportDialogOptionsHTML(options).contains(
        "<A href=\"UNCHECK-17\"><img src=\"1\"></A>Spieler mit einem aktiven Char"));
    // Without a column there is nothing to save as data.
    for (int n = 1; n <= 9; ++n)
        options.set(n, false);
    EXPECT_FALSE(ExportDialogOptionsHTML(options).contains("CREATE_DATA"));
    // Box 17 stays even when the data links are gone.
    EXPECT_TRUE(ExportDialogOptionsHTML(options).contains("UNCHECK-17"));

    // English pages chosen: English in bold, German the link back.
    options.language = kelvorn::core::Language::English;
    EXPECT_TRUE(ExportDialogOptionsHTML(options).contains(
        "Sprache der Seiten: <A href=\"PAGE_LANGUAGE-de\">Deutsch</A> | <B>English</B><BR>"));
}

// The complete link order of a new guild's dialog page: 2 set links, 9 sort links and 16 boxes in
// page order (14 before 13). Then come the 2 style sheet links, boxes 17 and 18, the language
// link, 2 data links and the close link, 35 in all.
TEST(ExportOptionsPage, NewGuildOffersBothSetsAndEveryColumn) {
    const QString page = ExportDialogOptionsHTML(allOn());
    EXPECT_TRUE(page.startsWith("<FONT Size=\"3\">Es können mehrere HTML Dateien erzeugt werden"));
    EXPECT_TRUE(page.endsWith("<BR><BR><A href=\"CLOSE_WINDOW\">Fenster schließen</A></FONT>"));
    QStringList expected{"CREATE_SET", "CREATE_FULL_SET"};
    for (int n = 1; n <= 9; ++n)
        expected << QString::number(n);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13, 15, 16})
        expected << "UNCHECK-" + QString::number(n);
    expected << "EDIT_CSS"
             << "RESTORE_CSS"
             << "UNCHECK-17"
             << "UNCHECK-18"
             << "PAGE_LANGUAGE-en"
             << "CREATE_DATA_CSV"
             << "CREATE_DATA_JSON"
             << "CLOSE_WINDOW";
    EXPECT_EQ(targets(page), expected);
    EXPECT_TRUE(page.contains("<A href=\"7\">Reichspunkte</A><BR>"));
    EXPECT_TRUE(page.contains("<A href=\"UNCHECK-9\"><img src=\"1\"></A>Zuletzt eingeloggt<BR>"));
    EXPECT_TRUE(page.contains("</A>Zeit seit letztem Einloggen farblich darstellen<BR>"
                              "<A href=\"UNCHECK-16\"><img src=\"1\"></A>Zusätzlich eine Datei"));
    EXPECT_TRUE(page.contains("<A href=\"CREATE_DATA_CSV\">Als CSV-Datei speichern</A> | "
                              "<A href=\"CREATE_DATA_JSON\">Als JSON-Datei speichern</A><BR>"));
    EXPECT_TRUE(page.contains("<A href=\"UNCHECK-17\"><img src=\"1\"></A>Spieler mit einem "
                              "aktiven Char gelten als aktiv<BR>"));
}

// With no column on, the page starts straight with the column boxes, so its first link is CHECK-1
// and each of the nine columns has a CHECK link. Settings 10 to 16 stay ticked, so their UNCHECK
// links never match the anchored pattern.
TEST(ExportOptionsPage, WithoutColumnsOnlyTheBoxesStay) {
    exporter::ExportOptions options = allOn();
    for (int n = 1; n <= 9; ++n)
        options.set(n, false);
    const QString page = ExportOptionsHTML(options);
    EXPECT_FALSE(page.contains("CREATE_SET"));
    EXPECT_FALSE(page.contains("Um nur eine einzelne Datei"));
    const QStringList links = targets(page);
    EXPECT_EQ(links.first(), "CHECK-1");
    EXPECT_EQ(links.filter(QRegularExpression("^CHECK-[1-9]$")).size(), 9);
    EXPECT_TRUE(page.contains("<A href=\"CHECK-3\"><img src=\"0\"></A>Volk<BR>"));
}

// The export message and the show, print and folder links go where the close link stood. The close
// link follows after a <BR>.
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
    // With true, the links name the set of files instead of the single file.
    EXPECT_EQ(targets(ExportResultHTML(normalised, true)),
              (QStringList{"SHOW_SET", "PRINT_SET", "OPEN_FOLDER", "CLOSE_WINDOW"}));
    // A failed export offers only the close link and escapes the error text, so <x> becomes
    // &lt;x&gt;.
    const QString failed = ExportFailedHTML(normalised, "Datei <x> voll");
    EXPECT_EQ(targets(failed), QStringList{"CLOSE_WINDOW"});
    EXPECT_TRUE(failed.contains("Datei &lt;x&gt; voll"));
}

// Only the file names are shown, without their folder. They are joined by a comma and escaped, so
// a&b becomes a&amp;b.
TEST(ExportResultPage, DataResultNamesTheFilesAndOffersTheFolder) {
    const QString normalised = "<FONT Size=\"3\">Optionen<BR><A href=\"CLOSE_WINDOW\">x</A>";
    const QString page =
        ExportDataResultHTML(normalised, {"/h/Export/a&b.csv", "/h/Export/a&b.json"});
    EXPECT_TRUE(page.startsWith("<FONT Size=\"3\">Optionen<BR><B>Die Daten wurden gespeichert. "
                                "</B><BR>a&amp;b.csv, a&amp;b.json<BR>"));
    EXPECT_EQ(targets(page), (QStringList{"OPEN_FOLDER", "CLOSE_WINDOW"}));
}

} // namespace
