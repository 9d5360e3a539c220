// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfixture.h"
#include "support/storeover.h"

using namespace kelvorn;
using namespace kelvorn::exporter;
using kelvorn::exporter::test::ExportFixture;
using kelvorn::exporter::test::Member;

namespace {

class CompactPageTest : public ExportFixture {
protected:
    // Runs ExportGrouped, expects success and reads the compact page back from Windows-1252 with
    // CRLFs removed, so each expectation is one unbroken string.
    QString page(const ExportOptions& options) {
        const PageWriteResult result =
            ExportGrouped(state, kelvorn::testing::storeOver(connection), options);
        EXPECT_TRUE(result.ok);
        return read(CompactPagePath(state)).remove("\r\n");
    }
};

TEST_F(CompactPageTest, MainsWithTheirAlts) {
    add(Member{"Anna", "Sonnfeld", {}, "Heiler", 1, {}, {}, {}, "kürzlich"});
    // A main character stored as a single blank still lets Bert head his own row.
    add(Member{"Bert", {}, {}, "Heiler", 1, {}, {}, " ", "kürzlich"});
    // Alts added out of order are listed sorted, A1 to E5. Bert's row then has five alt cells,
    // while the other rows fill three.
    for (const char* alt : {"E5", "A1", "D4", "C3", "B2"})
        add(Member{alt, "Zweit", {}, "Heiler", 1, {}, {}, "Bert", "inaktiv"});
    // Cora is inactive and by default left out, with her alt Dan, so Emil is row 3.
    add(Member{"Cora", {}, {}, "Heiler", 1, {}, {}, {}, "inaktiv"});
    add(Member{"Dan", {}, {}, "Heiler", 1, {}, {}, "Cora", "kürzlich"});
    // A last name stored as a single blank means none: the name alone shows.
    add(Member{"Emil", " ", {}, "Heiler", 1, {}, {}, {}, "2 Wochen"});
    add(Member{"Fritz", " ", {}, "Heiler", 1, {}, {}, "Emil", "kürzlich"});

    QString text = page(ExportOptions{});
    EXPECT_TRUE(text.contains(
        "<TABLE cellSpacing=\"0\"  cellPadding=\"2\" border=\"0\"><TR><TH></TH><TH><b>Hauptchar"
        "</b></TH><TH><b>Nebenchars</b></TH><TH></TH><TH></TH>"
        "<TR class=\"odd\"><TD>1</TD><TD><B>Anna Sonnfeld</B></TD><TD></TD><TD></TD><TD></TD>"
        "</TR>"
        "<TR class=\"even\"><TD>2</TD><TD><B>Bert</B></TD><TD>A1 Zweit</TD><TD>B2 Zweit</TD>"
        "<TD>C3 Zweit</TD><TD>D4 Zweit</TD><TD>E5 Zweit</TD></TR>"
        "<TR class=\"odd\"><TD>3</TD><TD><B>Emil</B></TD><TD>Fritz</TD><TD></TD><TD></TD></TR>"
        "</TABLE><BR><BR>Erstellt mit <a href=\"die_alten_recken_compact.htm\">"))
        << text.toStdString();

    // With inactiveCharacters on, Cora takes row 3 with an "inactive_odd" class, and the odd/even
    // alternation runs on to row 4.
    ExportOptions withInactive;
    withInactive.inactiveCharacters = true;
    text = page(withInactive);
    EXPECT_TRUE(text.contains("<TR class=\"inactive_odd\"><TD>3</TD><TD><B>Cora</B></TD><TD>Dan"
                              "</TD><TD></TD><TD></TD></TR><TR class=\"even\"><TD>4</TD>"))
        << text.toStdString();
}

TEST_F(CompactPageTest, HeadHasNoStatisticsNorDataTime) {
    add("Ada", "Heiler", "kürzlich");
    setInfo("TimeStamp", "2003-03-01 09:07:00");
    ExportOptions options;
    // Even with every option on, the compact head carries neither the data time nor the statistics
    // table.
    for (int n = 1; n <= 18; ++n)
        options.set(n, true);
    const QString text = page(options);
    EXPECT_TRUE(text.startsWith("<HTML><HEAD><META http-equiv=\"Content-Type\""));
    EXPECT_TRUE(text.contains(" generiert.<BR></TD><TD align=\"right\" valign=\"top\"><table "
                              "background=\"\""));
    EXPECT_FALSE(text.contains("Stand vom"));
    EXPECT_FALSE(text.contains("class=\"stats\" cellspacing"));
    // The raw file ends with </HTML></BODY> in that order and a final CRLF.
    EXPECT_TRUE(read(CompactPagePath(state)).endsWith("</HTML></BODY>\r\n"));
}

TEST_F(CompactPageTest, NoCharactersNoPage) {
    const PageWriteResult result =
        ExportGrouped(state, kelvorn::testing::storeOver(connection), ExportOptions{});
    EXPECT_TRUE(result.ok);
    // No characters still counts as success, but nothing is written and no file exists.
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_FALSE(QFile::exists(CompactPagePath(state)));
    // Characters but no main character to list: an empty table.
    add("Alt", "Heiler", "kürzlich", "Niemand");
    // The header row is followed directly by the table's end.
    EXPECT_TRUE(page(ExportOptions{}).contains("<TH></TH></TABLE>"));
}

} // namespace
