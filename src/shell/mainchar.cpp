/*
 * Supplies the chooser window's question, its list page and the storing of a click, on tblMembers,
 * where a MainChar of exactly one blank marks a main character.
 */
#include "mainchar.h"

#include "pagetext.h"

namespace kelvorn::shell {

QString MainCharQuestion(const QString& charName) {
    QString question = QStringLiteral("Wer ist denn der Hauptchar von %NAME%?");
    // Every "%NAME%" is replaced with the name exactly as given.
    question.replace(QStringLiteral("%NAME%"), charName);
    return question;
}

QString MainCharListHTML(SqlConnection& connection, const QString& charName) {
    QString page =
        QStringLiteral("<FONT Size=\"3\"><b><A href=\"%NONE%\">(kein Mainchar)</A><BR></b>");
    // Only rows whose MainChar is exactly one blank are listed; the character itself is left out
    // by its first word, so "Arn Smith" hides Arn.
    SqlQuery query(connection,
                   QStringLiteral("SELECT Name, LastName, MainChar FROM tblMembers "
                                  "WHERE MainChar=? AND [Name]<>? ORDER BY 1 ASC"),
                   {QStringLiteral(" "), FirstWord(charName)});
    while (query.next()) {
        const QVariant name = query.value(0);
        if (!name.isValid())
            continue;
        const QString shownName = EscapePageText(name.toString());
        page += QStringLiteral("<A href=\"") + shownName + QStringLiteral("\">") + shownName +
                QStringLiteral(" ") + EscapePageText(query.value(1).toString()) +
                QStringLiteral("</A><BR>");
    }
    return page + QStringLiteral("</FONT>");
}

void StoreMainCharChoice(SqlConnection& connection, const QString& charName, const QString& href) {
    QString choice = FirstWord(href);
    // The "%NONE%" link turns into a single blank, which makes the character a main character.
    choice.replace(kNoMainCharCommand, QStringLiteral(" "));
    const QString character = FirstWord(charName);
    connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=?"),
                       {choice, character});
    // Only a real choice moves the alts along: choosing Bo for Arn sets Arn and every row with
    // MainChar Arn to Bo; with a blank, the alts keep pointing at Arn.
    if (!TrimBlanks(choice).isEmpty())
        connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [MainChar]=?"),
                           {choice, character});
}

} // namespace kelvorn::shell
