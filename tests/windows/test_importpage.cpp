// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/importpage.h"

#include <gtest/gtest.h>

using namespace kelvorn::windows;

namespace {

TEST(ImportPage, StartPageOffersTheThreeCommands) {
    EXPECT_EQ(ImportStartPage(),
              QString::fromUtf8(
                  "<FONT Size=\"3\">Ich kann Chars aus der XML Liste übernehmen!<BR><BR>"
                  "<A href=\"IMPORT_ACTIVE\">Aktive Chars importieren</A><BR><BR><BR>"
                  "Wenn Sie möchten, übernehm ich alle Chars, also auch die inaktiven.<BR>"
                  "<A href=\"IMPORT_ALL\">Alle Chars importieren (auch inaktive)</A><BR><BR><BR>"
                  "Oder lieber doch nichts importieren?<BR>"
                  "<A href=\"CLOSE_WINDOW\">Fenster schließen</A><BR></FONT>"));
}

TEST(ImportPage, ResultLineAndLinks) {
    const QString start = ImportStartPage();
    const QString body = start.left(start.lastIndexOf("</FONT>"));
    struct Case {
        QStringList imported;
        const char* tail;
    } const cases[] = {
        {{}, "<BR><B>Es wurden keine neue Chars übernommen.</B><br><br></FONT>"},
        // No singular form: the number, then a colon.
        {{"Arvid"},
         "<BR><B>Es wurden 1 neue Chars übernommen:</B><br><br>"
         "<a href=\"Arvid\">Arvid</a><br></FONT>"},
        // The target is the name up to its first blank; values are escaped.
        {{"Finn Eichel", "<i>Kursiv", "Ann \"A\" O''Neil"},
         "<BR><B>Es wurden 3 neue Chars übernommen:</B><br><br>"
         "<a href=\"Finn\">Finn Eichel</a><br>"
         "<a href=\"&lt;i&gt;Kursiv\">&lt;i&gt;Kursiv</a><br>"
         "<a href=\"Ann\">Ann &quot;A&quot; O''Neil</a><br></FONT>"},
        // A name that could be taken for a command links encoded, so the click
        // shows that character instead of acting.
        {{"IMPORT_ALL Wolf", "FN:Close", "Jean-Luc Picard"},
         "<BR><B>Es wurden 3 neue Chars übernommen:</B><br><br>"
         "<a href=\"%NAME%IMPORT_ALL\">IMPORT_ALL Wolf</a><br>"
         "<a href=\"%NAME%FN%3AClose\">FN:Close</a><br>"
         "<a href=\"Jean-Luc\">Jean-Luc Picard</a><br></FONT>"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ImportResultPage(start, k.imported), body + QString::fromUtf8(k.tail))
            << k.imported.join(',').toStdString();
    // A second result replaces nothing but what follows the last "</FONT>".
    EXPECT_EQ(ImportResultPage("<FONT>a</FONT>b</FONT>", {}),
              QString::fromUtf8("<FONT>a</FONT>b<BR><B>Es wurden keine neue Chars "
                                "übernommen.</B><br><br></FONT>"));
}

} // namespace
