/*
 * Builds the member list page and stores a character typed by hand, both on tblMembers.
 */
#include "memberlist.h"

#include "pagetext.h"
#include "vocabulary.h"

namespace kelvorn::shell {

QString MemberListHTML(SqlConnection& connection) {
    QString page =
        QStringLiteral("<FONT Size=\"3\"><A href=\"%ADDNEW%\">(Char hinzufügen)</A><BR>");
    SqlQuery query(connection,
                   QStringLiteral("SELECT Name, LastName, MainChar, LastOn FROM tblMembers "
                                  "ORDER BY 1 ASC"));
    while (query.next()) {
        const QVariant name = query.value(0);
        // Rows without a name get no entry.
        if (!name.isValid())
            continue;
        const QString shownName = EscapePageText(name.toString());
        const QString entry = QStringLiteral("<A href=\"") + shownName + QStringLiteral("\">") +
                              LastOnImage(query.value(3).toString()) + shownName +
                              QStringLiteral(" ") + EscapePageText(query.value(1).toString()) +
                              QStringLiteral("</A><BR>");
        // A MainChar of blanks only means a main character; WrapTag's third argument skips the
        // bold tags for alts.
        const bool isMain = TrimBlanks(query.value(2).toString()).isEmpty();
        page += WrapTag(entry, QStringLiteral("<b>"), !isMain);
    }
    return page + QStringLiteral("</FONT>");
}

QString AddCharacterByHand(SqlConnection& connection, const QString& typedText) {
    // The box still showing its hint counts as nothing typed.
    if (typedText.isEmpty() || typedText == kAddHint)
        return {};
    const QString name = FirstWord(typedText);
    if (name.isEmpty())
        return {};
    // The lookup runs in its own block, so its query ends before the insert.
    bool alreadyStored = false;
    {
        SqlQuery stored(connection, QStringLiteral("SELECT [Name] FROM tblMembers WHERE [Name]=?"),
                        {name});
        alreadyStored = stored.next();
    }
    // A new name is inserted with rank -1 and a MainChar of one blank, so it shows as a main
    // character; a stored name is returned without adding a second row.
    if (!alreadyStored)
        connection.execute(QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) "
                                          "VALUES (?, -1, ?)"),
                           {name, QStringLiteral(" ")});
    return name;
}

} // namespace kelvorn::shell
