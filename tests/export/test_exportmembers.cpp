// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportmembers.h"
#include "exportfixture.h"

using namespace kelvorn;
using namespace kelvorn::exporter;
using kelvorn::exporter::test::ExportFixture;
using kelvorn::exporter::test::Member;

namespace {

// Checks ExportMembers against the guild store: sort order for every column and the cells it
// writes for one row.
class ExportMembersTest : public ExportFixture {
protected:
    // A row as text: every value with its kind, so 5 and "5" differ and a
    // missing value is no empty text.
    static QString rowText(const MemberRecord& record) {
        // E.g. a null column gives "null:" and a number column holding 50 gives "number:50",
        // joined with '|' across all nine columns.
        QStringList values;
        for (int column = 1; column <= 9; ++column)
            values << (record.isNull(column)                   ? QStringLiteral("null:")
                       : MemberRecord::isNumberColumn(column) ? QStringLiteral("number:")
                                                               : QStringLiteral("text:")) +
                          record.text(column);
        return values.join(QLatin1Char('|'));
    }
    // The rows in the order the guild store gives for a page sorted by `column`.
    QStringList storeOrder(int column) {
        QStringList rows;
        for (const MemberRecord& record :
             RecordsOf(database.GetStore()->members({column, column == 5 || column == 7})))
            rows << rowText(record);
        return rows;
    }
    QStringList membersOrder(ExportMembers& members, int column) {
        QStringList rows;
        // order() yields indices into records(); mapping them to row texts lets both orders be
        // compared as plain lists.
        for (size_t i : members.order(column))
            rows << rowText(members.records()[i]);
        return rows;
    }
};

TEST_F(ExportMembersTest, OrderOfEveryColumnIsTheStoresOrder) {
    // A null QVariant stores a missing value.
    const QVariant none;
    const Member members[] = {
        // Letter case, umlauts and a name stored twice: equal under the
        // comparison, so storage order and then the name decide.
        {"Bob", "Zorn", "Elf", "Heiler", 50, 3, 1000, none, "kürzlich"},
        {"bob", "zorn", "elf", "heiler", 50, 3, 1000, "Ärger", "Kürzlich"},
        {"Ärger", "Äpfel", "Troll", "Barde", 7, 9, 2, none, "3 Tage"},
        {"ärger", "apfel", none, none, none, none, none, " Bob ", none},
        {"Bob", "Adler", "Zwerg", "Skalde", 12, -1, 0, "bob", "inaktiv"},
        {"Zed \"q\"", "", "", "", 12, 0, 99999999999LL, "Nobody", "2 Wochen"},
        {"Amsel", "b", "c", "d", 12, 10, 12, none, "1 Woche"},
        {"Emil", "Ω", "ω", "é", none, 0, 12, "Ämil", "5 Tage"},
        {"émile", "e", "E", "É", 11, 10, 12, "Amsel", "2_Weeks"},
        {"Ämil", "Müller", "Mueller", "Muller", 13, 2, -5, none, "Recently"},
    };
    // Adding the list three times gives 30 records with exact duplicates, so the two orders must
    // also agree on how equal rows are arranged.
    for (int round = 0; round < 3; ++round)
        for (const Member& m : members)
            add(m);
    ExportMembers exportMembers(*database.GetStore());
    ASSERT_EQ(exportMembers.records().size(), 30u);
    // Every column from 1 to 9 is compared, including those holding nulls, negatives and an RP
    // beyond 32 bits.
    for (int column = 1; column <= 9; ++column)
        EXPECT_EQ(membersOrder(exportMembers, column), storeOrder(column))
            << "column " << column;
}

TEST_F(ExportMembersTest, RowCellsFollowTheTickedColumnsAndIndent) {
    add(Member{"Ada", "Zorn", "Elf", "Heiler", 50, 3, 1234567, {}, "kürzlich"});
    add(Member{"Bo", {}, {}, {}, {}, {}, {}, "Ada", "inaktiv"});
    ExportMembers members(*database.GetStore());
    // Each call writes into a fresh PageBytes. The expected texts start with "</TD>" and end with
    // "</TR>", so the call closes a cell opened before it and finishes the row.
    const auto rowCells = [&members](size_t index, const ExportOptions& options) {
        PageBytes page;
        members.appendRowCells(page, index, options);
        return page.take();
    };
    // Columns 1 and 7 give a name cell and an RP cell; Bo's missing RP gives an empty cell.
    ExportOptions options = optionsWith({1, 7});
    EXPECT_EQ(rowCells(1, options),
              QByteArray("</TD>\r\n<TD>Bo</TD>\r\n<TD></TD>\r\n</TR>"));
    // indentAlts puts three non-breaking spaces before an alt's name, while the main character Ada
    // is bolded and her RP grouped.
    options.indentAlts = true;
    EXPECT_EQ(rowCells(1, options),
              QByteArray("</TD>\r\n<TD>&nbsp;&nbsp;&nbsp;Bo</TD>\r\n<TD></TD>\r\n</TR>"));
    EXPECT_EQ(rowCells(0, options),
              QByteArray("</TD>\r\n<TD><B>Ada</B></TD>\r\n<TD>1.234.567</TD>\r\n</TR>"));
    // Column 9 alone writes the last-login text as stored.
    EXPECT_EQ(rowCells(1, optionsWith({9})), QByteArray("</TD>\r\n<TD>inaktiv</TD>\r\n</TR>"));
    // Only the row whose last login reads "inaktiv" counts as inactive here.
    EXPECT_FALSE(members.inactiveRow(0));
    EXPECT_TRUE(members.inactiveRow(1));
}

} // namespace
