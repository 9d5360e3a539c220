// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfixture.h"
#include "support/storeover.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace kelvorn;
using namespace kelvorn::exporter;
using kelvorn::exporter::test::ExportFixture;
using kelvorn::exporter::test::Member;

namespace {

// Runs ExportList against the fixture's store, then takes the written page apart into rows and
// names with regular expressions.
class MemberPagesTest : public ExportFixture {
protected:
    PageWriteResult exportList(const ExportOptions& options, int column, bool links = false,
                               bool fullSet = false) {
        // The fixture's statistics object is passed on every call, so counts made by one export
        // can carry into the next.
        return ExportList(state, kelvorn::testing::storeOver(connection), options, column, links,
                          fullSet, statistics);
    }
    // The page without its line ends, for comparing pieces.
    QString flat(const QString& path) const { return read(path).remove("\r\n"); }
    // The member rows of a page, each "<TR class=...>...</TR>".
    QStringList rows(const QString& path) const {
        QStringList found;
        // The lazy match stops each row at its own closing tag. Header rows have no class, so they
        // are never counted.
        static const QRegularExpression row("<TR class=\"(?:inactive_)?(?:odd|even)\">.*?</TR>");
        auto it = row.globalMatch(flat(path));
        while (it.hasNext())
            found << it.next().captured();
        return found;
    }
    // The bold or plain names in the Name column of the rows, in order.
    QStringList names(const QString& path) const {
        QStringList found;
        // Skips the row-number cell, an optional indent of three non-breaking spaces and an
        // optional bold tag. It captures the name up to the next tag.
        static const QRegularExpression name("<TR class=\"[a-z_]+\"><TD>\\d+</TD><TD>"
                                             "(?:&nbsp;&nbsp;&nbsp;)?(?:<B>)?([^<]*)");
        for (const QString& row : rows(path))
            found << name.match(row).captured(1);
        return found;
    }
    // exportFolder() ends in a slash, so the bare file name is just appended.
    QString file(const QString& name) const { return exportFolder() + name; }
};

TEST_F(MemberPagesTest, FileNames) {
    add("Ada", "Heiler", "kürzlich");
    struct Case {
        int column;
        bool links, fullSet, grouped;
        const char* file;
    } cases[] = {
        {5, false, false, false, "die_alten_recken.htm"},
        {5, false, true, true, "die_alten_recken.htm"}, // a full set needs links
        {1, true, false, false, "die_alten_recken_name.htm"},
        {2, true, false, true, "die_alten_recken_lastname.htm"}, // grouped set page
        {3, true, false, false, "die_alten_recken_race.htm"},
        {4, true, false, false, "die_alten_recken_class.htm"},
        {5, true, false, false, "die_alten_recken_level.htm"},
        {6, true, true, false, "die_alten_recken_rank.htm"},
        {7, true, true, false, "die_alten_recken_rp.htm"},
        {8, true, true, true, "die_alten_recken_grouped_mainchar.htm"},
        {5, true, true, true, "die_alten_recken_grouped_level.htm"},
        {9, true, true, true, "die_alten_recken_grouped_laston.htm"},
    };
    for (const Case& c : cases) {
        // Option 13 is left out, so no statistics are counted for these pages.
        ExportOptions options = optionsWithout({13});
        options.altsUnderMain = c.grouped;
        // Without links the single page is written whatever the column. "_grouped" appears in the
        // name only when a full set is written with grouping on.
        const PageWriteResult result = exportList(options, c.column, c.links, c.fullSet);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.written, QStringList{file(c.file)}) << c.file;
        EXPECT_TRUE(QFile::exists(file(c.file))) << c.file;
    }
    // The export folder sits inside the guild's folder, which is named after the guild as typed.
    EXPECT_EQ(exportFolder(), home.path() + "/Gilden/Die Alten Recken/Export/");
    EXPECT_EQ(SinglePagePath(state), file("die_alten_recken.htm"));
    EXPECT_EQ(CompactPagePath(state), file("die_alten_recken_compact.htm"));
    EXPECT_EQ(SetPagePath(state, 7, true), file("die_alten_recken_grouped_rp.htm"));
}

TEST_F(MemberPagesTest, SinglePageByLevelHasNoLinksOrArrow) {
    add(Member{"Cara", {}, {}, "Heiler", 40, {}, {}, {}, "kürzlich"});
    add(Member{"Bert", {}, {}, "Heiler", 50, {}, {}, {}, "kürzlich"});
    add(Member{"Anna", {}, {}, "Heiler", 40, {}, {}, {}, "kürzlich"});
    ASSERT_TRUE(exportList(optionsWith({1, 5}), 5).ok);
    const QString path = file("die_alten_recken.htm");
    // Sorting by level runs from high to low, and ties go by name: Bert at 50, then Anna before
    // Cara at 40. Mains are shown in bold.
    EXPECT_EQ(names(path), QStringList({"Bert", "Anna", "Cara"}));
    // The double space between the table attributes is part of the expected output.
    EXPECT_TRUE(flat(path).contains("<TABLE cellSpacing=\"0\"  cellPadding=\"2\" border=\"0\" "
                                    "width=\"100%\"><TR><TH></TH><TH><b>Name</b></TH><TH>"
                                    "<b>Level</b></TH></TR><TR class=\"odd\"><TD>1</TD><TD><B>"
                                    "Bert</B></TD><TD>50</TD></TR>"))
        << flat(path).toStdString();
    EXPECT_FALSE(flat(path).contains("&darr;"));
    EXPECT_FALSE(flat(path).contains("thlink\">"));
}

TEST_F(MemberPagesTest, SetHeadersLinkEveryColumnWithArrowOnTheSorted) {
    add("Ada", "Heiler", "kürzlich");
    const ExportOptions options = optionsWith({1, 4, 7});
    // Each of the three set pages is written with links on, one per sort column.
    for (int column : {1, 4, 7})
        ASSERT_TRUE(exportList(options, column, true).ok);
    const QString header =
        "<TR><TH></TH>"
        "<TH>%1<a href=\"die_alten_recken_name.htm\" class=\"thlink\"><b>Name</b></a></TH>"
        "<TH>%2<a href=\"die_alten_recken_class.htm\" class=\"thlink\"><b>Klasse</b></a></TH>"
        "<TH>%3<a href=\"die_alten_recken_rp.htm\" class=\"thlink\"><b>Reichs-<BR>punkte</b>"
        "</a></TH></TR>";
    const QString up = "<Font Size=\"+1\">&uarr;</Font>&nbsp;";
    const QString down = "<Font Size=\"+1\">&darr;</Font>&nbsp;";
    // Name and class sort upward, so they show the up arrow. Realm points sort downward, so their
    // page marks its header with the down arrow.
    EXPECT_TRUE(flat(file("die_alten_recken_name.htm")).contains(header.arg(up, "", "")));
    EXPECT_TRUE(flat(file("die_alten_recken_class.htm")).contains(header.arg("", up, "")));
    EXPECT_TRUE(flat(file("die_alten_recken_rp.htm")).contains(header.arg("", "", down)));
    // No question links outside a full set.
    EXPECT_FALSE(flat(file("die_alten_recken_rp.htm")).contains("Möchten Sie"));
}

TEST_F(MemberPagesTest, FullSetPagesLinkToTheirKindAndToTheirTwin) {
    add("Ada", "Heiler", "kürzlich");
    ExportOptions options = optionsWith({1, 5});
    // The same level page is written twice, once plain and once with alts under their mains. That
    // gives the two twins that link to each other.
    ASSERT_TRUE(exportList(options, 5, true, true).ok);
    options.altsUnderMain = true;
    ASSERT_TRUE(exportList(options, 5, true, true).ok);

    const QString plain = flat(file("die_alten_recken_level.htm"));
    const QString grouped = flat(file("die_alten_recken_grouped_level.htm"));
    EXPECT_TRUE(
        plain.contains("<font class=\"stats\"><a href=\"die_alten_recken_grouped_level.htm\">"
                       "Möchten Sie, dass Nebenchars unter ihren Hauptchars angezeigt "
                       "werden?</a></font><BR><BR>"));
    EXPECT_TRUE(grouped.contains("<font class=\"stats\"><a href=\"die_alten_recken_level.htm\">"
                                 "Möchten Sie, dass Nebenchars nicht unter ihren Hauptchars "
                                 "angezeigt werden?</a></font><BR><BR>"));
    EXPECT_TRUE(plain.contains("<a href=\"die_alten_recken_name.htm\" class=\"thlink\">"));
    EXPECT_TRUE(
        grouped.contains("<a href=\"die_alten_recken_grouped_name.htm\" class=\"thlink\">"));
    // On grouped pages the header links point to grouped pages too, the sorted column included.
    EXPECT_TRUE(
        grouped.contains("&darr;</Font>&nbsp;<a href=\"die_alten_recken_grouped_level.htm\""));
}

TEST_F(MemberPagesTest, InactiveCharactersAndGrouping) {
    add("Aktiv", "Heiler", "kürzlich");
    add("AltAktiv", "Heiler", "kürzlich", "Aktiv");
    // The alt names its main "aktiv" in lower case, and the grouped cases below still find the
    // main "Aktiv".
    add("AltInaktiv", "Heiler", "inaktiv", "aktiv"); // main named in other case
    add("Schlaefer", "Heiler", "INAKTIV");
    add("AltDesSchlaefers", "Heiler", "kürzlich", "Schlaefer");
    add("Waise", "Heiler", "kürzlich", "Verschwunden");
    add(Member{"Ohne", {}, {}, "Heiler", 1, {}, {}, {}, {}}); // no last login
    // An empty last login does not count as inactive, since Leer stays in every case. A missing
    // one, as with Ohne, counts as inactive.
    add("Leer", "Heiler", "");                                // empty last login
    struct Case {
        const char* what;
        bool inactive, grouped;
        QStringList names;
    } cases[] = {
        {"plain, active only",
         false,
         false,
         {"Aktiv", "AltAktiv", "AltDesSchlaefers", "Leer", "Waise"}},
        {"plain, all",
         true,
         false,
         {"Aktiv", "AltAktiv", "AltDesSchlaefers", "AltInaktiv", "Leer", "Ohne", "Schlaefer",
          "Waise"}},
        {"grouped, active mains only; alts whatever their login",
         false,
         true,
         {"Aktiv", "AltAktiv", "AltInaktiv", "Leer"}},
        {"grouped, all",
         true,
         true,
         {"Aktiv", "AltAktiv", "AltInaktiv", "Leer", "Ohne", "Schlaefer", "AltDesSchlaefers"}},
    };
    for (const Case& c : cases) {
        ExportOptions options = optionsWith({1});
        options.inactiveCharacters = c.inactive;
        options.altsUnderMain = c.grouped;
        ASSERT_TRUE(exportList(options, 1).ok);
        EXPECT_EQ(names(file("die_alten_recken.htm")), c.names) << c.what;
    }
}

TEST_F(MemberPagesTest, AllInactiveStillWritesTheHeaderRow) {
    add("Schlaefer", "Heiler", "inaktiv");
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    const QString page = flat(file("die_alten_recken.htm"));
    // With every character left out, the table still closes right after its header row.
    EXPECT_TRUE(page.contains("<TH><b>Name</b></TH></TR></TABLE><BR><BR>Erstellt mit"))
        << page.toStdString();
}

TEST_F(MemberPagesTest, RowClassesNumbersIndentAndBold) {
    add("Anna", "Heiler", "kürzlich");
    add("Anton", "Heiler", "inaktiv", "Anna");
    add("Bert", "Heiler", "2 Wochen", "Anna");
    add("Cleo", "Heiler", "Inaktiv");
    ExportOptions options = optionsWith({1, 10, 12, 14});
    ASSERT_TRUE(exportList(options, 1).ok);
    // Row numbers and the odd and even classes run on across mains and alts. Rows of inactive
    // characters get the inactive_ prefix, and "2 Wochen" is not inactive. Alts are indented, and
    // mains are bold.
    EXPECT_EQ(rows(file("die_alten_recken.htm")),
              QStringList({"<TR class=\"odd\"><TD>1</TD><TD><B>Anna</B></TD></TR>",
                           "<TR class=\"inactive_even\"><TD>2</TD><TD>&nbsp;&nbsp;&nbsp;Anton"
                           "</TD></TR>",
                           "<TR class=\"odd\"><TD>3</TD><TD>&nbsp;&nbsp;&nbsp;Bert</TD></TR>",
                           "<TR class=\"inactive_even\"><TD>4</TD><TD><B>Cleo</B></TD></TR>"}));
    // Without indenting the alt loses only its non-breaking spaces and stays not bold.
    options.indentAlts = false;
    ASSERT_TRUE(exportList(options, 1).ok);
    EXPECT_EQ(rows(file("die_alten_recken.htm"))[2],
              "<TR class=\"odd\"><TD>3</TD><TD>Bert</TD></TR>");
}

TEST_F(MemberPagesTest, CellsOfEveryColumn) {
    ASSERT_TRUE(
        connection->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"Gildenmeister", 0}));
    // Rank 0 has the title "Gildenmeister", which shows in place of the number. Bert's rank 3 and
    // Dora's rank 4 have no title here, so their numbers show.
    add(Member{"Anna", "Sonnfeld", "Kelte", "Heilerin", 50, 0, 1234567, {}, "2_Weeks"});
    add(Member{"Bert", {}, "Lurikeen", "Barde", 7, 3, 999, "Anna", "Recently"});
    add(Member{"Cleo", {}, {}, "Hexe", {}, {}, {}, " ", {}});
    add(Member{"Dora", {}, {}, "Hexe", 1, 4, 1000, {}, "3_Days"});
    ExportOptions options = optionsWith({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(exportList(options, 1).ok);
    const QStringList found = rows(file("die_alten_recken.htm"));
    ASSERT_EQ(found.size(), 4);
    // Realm points get dots as thousands separators. The Herald words "2_Weeks" and "Recently"
    // come out as German text.
    EXPECT_EQ(found[0], "<TR class=\"odd\"><TD>1</TD><TD><B>Anna</B></TD><TD>Sonnfeld</TD>"
                        "<TD>Kelte</TD><TD>Heilerin</TD><TD>50</TD><TD>Gildenmeister</TD>"
                        "<TD>1.234.567</TD><TD></TD><TD>2 Wochen</TD></TR>");
    EXPECT_EQ(found[1], "<TR class=\"even\"><TD>2</TD><TD>Bert</TD><TD></TD><TD>Lurikeen</TD>"
                        "<TD>Barde</TD><TD>7</TD><TD>3</TD><TD>999</TD><TD>Anna</TD>"
                        "<TD>kürzlich</TD></TR>");
    // Cleo's main is a single space. It is written as it is, yet Cleo is still shown in bold as a
    // main.
    EXPECT_EQ(found[2], "<TR class=\"odd\"><TD>3</TD><TD><B>Cleo</B></TD><TD></TD><TD></TD>"
                        "<TD>Hexe</TD><TD></TD><TD></TD><TD></TD><TD> </TD><TD></TD></TR>");
    EXPECT_TRUE(found[3].contains("<TD>4</TD><TD>1.000</TD>")) << found[3].toStdString();
}

TEST_F(MemberPagesTest, HomepageAddress) {
    add("Ada", "Heiler", "kürzlich");
    struct Case {
        const char* stored;
        const char* href;
    } cases[] = {
        {"", "http://"},
        {"www.recken.example", "http://www.recken.example"},
        {"http://www.recken.example/", "http://www.recken.example/"},
        {"HTTPS://recken.example", "HTTPS://recken.example"},
        {"javascript:alert(1)", "http://javascript:alert(1)"},
        {"ftp://recken.example", "http://ftp://recken.example"},
        {"http://x.example/?a=1&b=\"2\"", "http://x.example/?a=1&amp;b=&quot;2&quot;"},
    };
    for (const Case& c : cases) {
        setInfo("WebsiteURL", c.stored);
        ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
        EXPECT_TRUE(flat(file("die_alten_recken.htm"))
                        .contains(QString("<H2>Mitglieder der Gilde <a href=\"%1\">Die Alten Recken"
                                          "</a></H2>")
                                      .arg(c.href)))
            << c.stored;
    }
}

TEST_F(MemberPagesTest, HeadBlockWithTimeStampsAndEmblem) {
    add("Ada", "Heiler", "kürzlich");
    ASSERT_TRUE(exportList(optionsWith({1, 11}), 1).ok);
    QString page = flat(file("die_alten_recken.htm"));
    // With no shield or emblem stored, the background and the image source are empty. The box is
    // written all the same.
    EXPECT_TRUE(page.contains(" generiert.<BR><BR></TD><TD align=\"right\" valign=\"top\">"
                              "<table background=\"\" width=\"80\" height=\"100\" ><tr><td "
                              "valign=\"top\" align=\"center\"><img src=\"\"  width=\"64\" "
                              "height=\"64\" border=\"0\"></TD></tr></table></TD></TR></TABLE>"
                              "<BR>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("Stand vom"));

    // The stored timestamp comes out as a long German date with weekday and month name.
    setInfo("TimeStamp", "2003-03-01 09:07:00");
    setInfo("SShieldURL", "http://bilder.example/schild.png");
    setInfo("SEmblemURL", "http://bilder.example/wappen.png?a=1&b=2");
    ASSERT_TRUE(exportList(optionsWith({1, 11}), 1).ok);
    page = flat(file("die_alten_recken.htm"));
    EXPECT_TRUE(page.contains(" generiert.<BR>Die Daten der Chars basieren auf dem Stand vom "
                              "Samstag, 01. März 2003, 09:07 Uhr.<BR><BR></TD>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<table background=\"http://bilder.example/schild.png\""));
    // The emblem address has its ampersand escaped in the image source.
    EXPECT_TRUE(page.contains("<img src=\"http://bilder.example/wappen.png?a=1&amp;b=2\""));
}

TEST_F(MemberPagesTest, PageStartRewritesAndEnding) {
    add("Ada", "Heiler", "kürzlich");
    ASSERT_TRUE(exportList(optionsWith({1, 7}), 1).ok);
    const QString page = read(file("die_alten_recken.htm"));
    // The page is declared windows-1252, and the style block starts with an HTML comment opener.
    EXPECT_TRUE(
        page.startsWith("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=windows-1252\"><TITLE>Mitglieder der Gilde Die Alten "
                        "Recken</TITLE><!--\r\n"));
    EXPECT_TRUE(page.contains("</style>\r\n\r\n</HEAD><BODY>"));
    EXPECT_TRUE(page.contains("<b>Reichs-<BR>\r\npunkte</b>"));
    // Each closing cell tag and each BR is followed by a line break.
    EXPECT_EQ(page.count("</TD>"), page.count("</TD>\r\n"));
    EXPECT_EQ(page.count("<BR>"), page.count("<BR>\r\n"));
    // Doubled single quotes do not survive into the page. The style sheet test shows them turned
    // into double quotes.
    EXPECT_FALSE(page.contains("''"));
    EXPECT_TRUE(page.contains("<BR>\r\n<BR>\r\nErstellt mit <a href=\"die_alten_recken.htm\">"
                              "DAoC Kelvorn</a><BR>\r\nDAoC Kelvorn "));
    EXPECT_TRUE(page.contains("die Daten stammen aus dem Herald"));
    EXPECT_TRUE(page.endsWith("</HTML></BODY>\r\n"));
    // No lone line feed: every line ends with CR LF.
    EXPECT_EQ(page.count('\n'), page.count("\r\n"));
}

TEST_F(MemberPagesTest, StyleSheetTextIsRewrittenLikeThePage) {
    add("Ada", "Heiler", "kürzlich");
    // css.txt is read from the guild's folder, not from the Export folder.
    core::MakeFolder(core::GuildPaths(state).guildFolder());
    QFile css(core::GuildPaths(state).guildFolder() + "css.txt");
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("<style type=''text/css''>td{color: red}</style><br></td>");
    css.close();
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    // The style text is inserted after the title with '' turned into double quotes, tags in upper
    // case and line breaks after BR and closing cell tags.
    EXPECT_TRUE(read(file("die_alten_recken.htm"))
                    .contains("</TITLE><style type=\"text/css\">td{color: red}</style><BR>\r\n"
                              "</TD>\r\n</HEAD><BODY>"));

    // Opening for writing cuts the file to zero bytes. An empty file puts nothing between title
    // and head end.
    css.open(QIODevice::WriteOnly); // emptied by the user
    css.close();
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    EXPECT_TRUE(read(file("die_alten_recken.htm")).contains("</TITLE></HEAD><BODY>"));
}

TEST_F(MemberPagesTest, HostileValuesShowAsTyped) {
    state.setGuildName("Recken & <Co>");
    // The connection is fetched again after the guild name changes, since the store belongs to the
    // guild.
    connection = database.GetConnection();
    ASSERT_NE(connection, nullptr);
    add(Member{
        "<script>alert(\"x&y\")</script>", "O''Neil", {}, "Heiler", 1, {}, {}, {}, "kürzlich"});
    add("Łukasz", "Heiler", "kürzlich");
    ASSERT_TRUE(exportList(optionsWith({1, 2}), 1, true).ok);
    // The file name keeps the guild's characters as they are, lowered and with underscores.
    const QString path = exportFolder() + "recken_&_<co>_name.htm";
    ASSERT_TRUE(QFile::exists(path));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains("<TITLE>Mitglieder der Gilde Recken &amp; &lt;Co&gt;</TITLE>"));
    EXPECT_TRUE(bytes.contains("<B>&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt;</B>"));
    // Doubled apostrophes in member data are written unchanged, unlike those in the style sheet.
    EXPECT_TRUE(bytes.contains("<TD>O''Neil</TD>"));
    // Ł is not in windows-1252, so it is written as a numeric character reference.
    EXPECT_TRUE(bytes.contains("<B>&#321;ukasz</B>"));
    EXPECT_FALSE(bytes.contains("<script>"));
    // Links name the files percent-encoded.
    EXPECT_TRUE(bytes.contains("<a href=\"recken_%26_%3Cco%3E_name.htm\" class=\"thlink\">"));
}

TEST_F(MemberPagesTest, LinksNameThePagesAsTheGuildNameHasThem) {
    struct Case {
        const char* guild;
        const char* base; // the page base name in a link
    } cases[] = {
        {"Die Wächter", "die_wächter"},       {"Ritter (Alt)!", "ritter_(alt)!"},
        {"O'Brians Söhne", "o'brians_söhne"}, {"Nr. #1?", "nr._%231%3F"},
        {"50% Gold", "50%25_gold"},           {"a:b", "a%3Ab"},
    };
    for (const Case& c : cases) {
        state.setGuildName(QString::fromUtf8(c.guild));
        connection = database.GetConnection();
        ASSERT_NE(connection, nullptr);
        add("Ada", "Heiler", "kürzlich");
        ExportOptions options = optionsWith({1, 5});
        ASSERT_TRUE(exportList(options, 5, true, true).ok) << c.guild;
        const QString base = QString::fromUtf8(c.base);
        // SetPagePath with false names the plain level page of the set, which was just written.
        const QString page = flat(SetPagePath(state, 5, false));
        EXPECT_TRUE(page.contains("<a href=\"" + base + "_name.htm\" class=\"thlink\">"))
            << c.guild << page.toStdString();
        EXPECT_TRUE(page.contains("<a href=\"" + base + "_grouped_level.htm\">Möchten Sie"))
            << c.guild;
        EXPECT_TRUE(page.contains("Erstellt mit <a href=\"" + base + "_level.htm\">")) << c.guild;
    }
}

TEST_F(MemberPagesTest, StatisticsFreshOnTheFirstColumnReusedOnTheOthers) {
    add("Ada", "Heiler", "kürzlich");
    const ExportOptions options = optionsWith({1, 4, 13});
    // The first column of a set counts the statistics. The other columns reuse the counts, so
    // Bert's class Jäger is missing from the class page.
    ASSERT_TRUE(exportList(options, 1, true).ok);
    add("Bert", "Jäger", "kürzlich");
    ASSERT_TRUE(exportList(options, 4, true).ok);
    EXPECT_FALSE(flat(file("die_alten_recken_class.htm")).contains("Jäger:"));
    // Writing the name column again counts afresh and picks up Jäger.
    ASSERT_TRUE(exportList(options, 1, true).ok);
    EXPECT_TRUE(flat(file("die_alten_recken_name.htm")).contains("Jäger:"));
    // A single page always counts afresh.
    add("Cleo", "Skalde", "kürzlich");
    ASSERT_TRUE(exportList(options, 4).ok);
    // The class count uses the plural, "Skalden". The statistics table comes right after the
    // generated line.
    EXPECT_TRUE(flat(file("die_alten_recken.htm")).contains("<TR><TD>Skalden:</TD>"));
    EXPECT_TRUE(flat(file("die_alten_recken.htm"))
                    .contains("generiert.<BR><BR><TABLE class=\"stats\" cellspacing=\"1\">"));
}

TEST_F(MemberPagesTest, NothingWrittenWithoutGuildOrCharacters) {
    // With no characters added, the export reports success but writes no page.
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    EXPECT_FALSE(QFile::exists(file("die_alten_recken.htm")));
    add("Ada", "Heiler", "kürzlich");
    const PageWriteResult none =
        ExportList(state, nullptr, optionsWith({1}), 1, false, false, statistics);
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.written.isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(MemberPagesTest, UnwritablePageStopsWithOneMessage) {
    add("Ada", "Heiler", "kürzlich");
    // A folder where the page belongs cannot be replaced, whatever the rights.
    ASSERT_TRUE(QDir().mkpath(file("die_alten_recken.htm")));
    const PageWriteResult result = exportList(optionsWith({1}), 1);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_TRUE(result.error.startsWith("Die Seite "));
    EXPECT_TRUE(result.error.contains("konnte nicht geschrieben werden"));
    // The caller tells a person; the export shows no box.
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(MemberPagesTest, ReadOnlyExportFolder) {
    add("Ada", "Heiler", "kürzlich");
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    const QString before = read(file("die_alten_recken.htm"));
    // The owner keeps read and search rights but loses write.
    QFile::setPermissions(exportFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(exportFolder()).isWritable();
    // Privileged users can still write, so the check runs only when the folder really is
    // read-only.
    if (!writable) {
        add("Bert", "Heiler", "kürzlich");
        const PageWriteResult result = exportList(optionsWith({1}), 1);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains("konnte nicht geschrieben werden"));
        EXPECT_TRUE(dialogs.texts.isEmpty());
        // A failed write leaves the page from before untouched.
        EXPECT_EQ(read(file("die_alten_recken.htm")), before); // the old page stays whole
    }
    // Write rights are given back before any skip, so the fixture can clear the folder afterwards.
    QFile::setPermissions(exportFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (writable)
        GTEST_SKIP() << "the user running the tests may write into read-only folders";
}

TEST_F(MemberPagesTest, ExportFolderThatCannotBeMadeStops) {
    add("Ada", "Heiler", "kürzlich");
    // A plain file named Export blocks the export folder from being made.
    QFile blocker(core::GuildPaths(state).guildFolder() + "Export");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const PageWriteResult result = exportList(optionsWith({1}), 1);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("konnte nicht angelegt werden"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(MemberPagesTest, RemoveOldPagesRemovesOnlyPages) {
    // With no export folder yet, the call does nothing and does not fail.
    RemoveOldPages(state); // no folder: nothing happens
    add("Ada", "Heiler", "kürzlich");
    // Both a set page and the single page are written, so there are two pages to remove.
    ASSERT_TRUE(exportList(optionsWith({1}), 1, true).ok);
    ASSERT_TRUE(exportList(optionsWith({1}), 1).ok);
    QFile other(exportFolder() + "notizen.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    RemoveOldPages(state);
    // Only the pages go. Other files in the folder, and css.txt in the guild folder, stay.
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files), QStringList{"notizen.txt"});
    EXPECT_TRUE(QFile::exists(core::GuildPaths(state).guildFolder() + "css.txt"));
}

TEST_F(MemberPagesTest, OptionsFromTheGuildSettings) {
    // With nothing stored, options 1 to 16 are on and 17 is off. Index 0 is never on.
    ExportOptions options = ReadExportOptions(state);
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE(options[n]) << n;
    EXPECT_FALSE(options[17]);
    // SetIniValue writes into the guild's "Export" section, which ReadExportOptions reads.
    core::SetIniValue(state, "Export", "3", "0", QString());
    core::SetIniValue(state, "Export", "10", "2", QString());
    core::SetIniValue(state, "Export", "17", "1", QString());
    options = ReadExportOptions(state);
    EXPECT_FALSE(options[3]);
    EXPECT_FALSE(options[10]); // only exactly "1" counts
    EXPECT_TRUE(options[17]);
    EXPECT_FALSE(options[0]);
}

TEST_F(MemberPagesTest, OptionValuesAreReadAsTheirWholeNumber) {
    // Option 3 stands for the columns and settings that count when not 0;
    // options 10 and 12 count only when exactly 1.
    struct Case {
        const char* stored;
        bool column, exactlyOne;
    } cases[] = {
        {"1", true, true},     {"0", false, false},   {"", false, false}, {" 1", true, true},
        {"1.5", true, true},   {"1 ", true, true},    {"2", true, false}, {"-1", true, false},
        {"0.9", false, false}, {"abc", false, false}, {"01", true, true}, {"+1", true, true},
    };
    for (const Case& c : cases) {
        for (const char* key : {"3", "10", "12"})
            core::SetIniValue(state, "Export", key, c.stored, QString());
        const ExportOptions options = ReadExportOptions(state);
        EXPECT_EQ(options[3], c.column) << c.stored;
        EXPECT_EQ(options[10], c.exactlyOne) << c.stored;
        EXPECT_EQ(options[12], c.exactlyOne) << c.stored;
    }
}

} // namespace
