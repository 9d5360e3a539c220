/*
 * Builds the info panel's HTML for a character, and plans and carries out a character's deletion,
 * all against tblMembers and tblRanks on one SqlConnection. CharacterInfoPage reads the row with
 * readMember and renders it with factsPage, which looks up the rank title through rankText. It
 * then recurses once without relations for the main character or the alts, so pages nest at most
 * one level deep. The panel's links carry kDeletePrefix and kMainCharPrefix, which InfoLinkRest
 * strips. PlanDeletion turns a delete target into the name, its alts and a question, and
 * ExecuteDeletion applies that plan, so the plan must be built before the row is deleted.
 */
#include "characterinfo.h"

#include "guilddatabase.h"
#include "pagetext.h"
#include "vocabulary.h"

namespace kelvorn::shell {
namespace {

// A double quote, used to wrap the href values that are pasted together below.
const QString Q = QStringLiteral("\"");

// Captions are literal text; WrapTag with noWrap false puts them between <b> and </b>.
QString bold(const char* caption) {
    return WrapTag(QString::fromUtf8(caption), QStringLiteral("<b>"), false);
}

// The title of the rank with its number, or the bare number without a title.
QString rankText(SqlConnection& connection, const QVariant& rank) {
    // A missing rank is both shown and looked up as -1, so the number and the lookup key agree.
    const QString number = rank.isValid() ? rank.toString() : QStringLiteral("-1");
    const QVariant id = rank.isValid() ? rank : QVariant(-1);
    const QString title = LookupValue(QStringLiteral("Name"), QStringLiteral("tblRanks"),
                                      &connection, QStringLiteral("ID=?"), {id}, QString())
                              .toString();
    // With no stored title the bare number is returned, e.g. rank 3 without a tblRanks row gives
    // "3".
    if (title.isEmpty())
        return number;
    // A title equal to its number, e.g. title "3" for rank 3, is shown once instead of as "3 (3)".
    if (title == number)
        return EscapePageText(title);
    return EscapePageText(title) + QStringLiteral(" (") + number + QStringLiteral(")");
}

// One tblMembers row as text; found stays false when no row has the name, and every other field
// then stays empty.
struct Member {
    bool found = false;
    QString name, lastName, race, characterClass, level, realmPoints, mainChar, lastOn;
    QVariant rank;
};

Member readMember(SqlConnection& connection, const QString& name) {
    Member m;
    SqlQuery query(connection, QStringLiteral("Select * FROM tblMembers WHERE [Name]=?"), {name});
    // No row gives the default Member with found false, which callers use to skip the facts block.
    if (!query.next())
        return m;
    m.found = true;
    m.name = query.text(QStringLiteral("Name"));
    m.lastName = query.text(QStringLiteral("LastName"));
    m.race = query.text(QStringLiteral("Race"));
    m.characterClass = query.text(QStringLiteral("Class"));
    m.level = query.text(QStringLiteral("Level"));
    const QVariant rp = query.value(QStringLiteral("RP"));
    // RP is formatted with German grouping, e.g. 1234567 becomes "1.234.567"; an invalid value
    // leaves the text empty.
    m.realmPoints = rp.isValid() ? FormatNumber(rp.toLongLong()) : QString();
    // Left as a raw value; rankText decides how an invalid one is shown.
    m.rank = query.value(QStringLiteral("Rank"));
    m.mainChar = query.text(QStringLiteral("MainChar"));
    m.lastOn = query.text(QStringLiteral("LastOn"));
    return m;
}

QString factsPage(SqlConnection& connection, const QString& name, const Member& m) {
    // The escaped name is the target of the heading and, with a prefix in front, of the delete and
    // chooser links.
    const QString link = EscapePageText(name);
    QString page = QStringLiteral("<b><FONT Size=\"5\"><a href=\"") + link + QStringLiteral("\">") +
                   EscapePageText(m.name) + QStringLiteral(" ") + EscapePageText(m.lastName) +
                   QStringLiteral("</a></FONT></b>");
    page += QStringLiteral("<FONT Size=\"2\">");
    page += QStringLiteral("<TABLE cellSpacing=\"1\" cellPadding=\"1\" width=\"100%\" "
                           "border=\"0\"><TR><TD>");

    // Captions and the delete link
    page += bold("Klasse:") + QStringLiteral("<BR>") + bold("Volk:") + QStringLiteral("<BR>") +
            bold("Level:") + QStringLiteral("<BR>") + bold("Reichspunkte:") +
            QStringLiteral("<BR>") + bold("Gildenrang:") + QStringLiteral("<BR>") +
            bold("Zuletzt eingeloggt:");
    // The target is "DELETE-" plus the name; InfoLinkRest later cuts only at the first "-", so a
    // name such as Ann-Marie stays whole.
    page += QStringLiteral("<br><a href=") + Q + kDeletePrefix + link + Q +
            QStringLiteral("><img src=\"x.bmp\" border=\"0\"> Löschen</a>");
    page += QStringLiteral("</TD><TD>");

    // Values and the chooser link
    page += EscapePageText(m.characterClass) + QStringLiteral("<BR>") + EscapePageText(m.race) +
            QStringLiteral("<BR>") + EscapePageText(m.level) + QStringLiteral("<BR>") +
            m.realmPoints + QStringLiteral("<BR>") + rankText(connection, m.rank) +
            QStringLiteral("<BR>") + LastOnImage(m.lastOn) +
            EscapePageText(TranslateLastOn(m.lastOn));
    // The target is "MAINCHAR-" plus the name, which opens the chooser for this character.
    page += QStringLiteral("<br><a href=") + Q + kMainCharPrefix + link + Q +
            QStringLiteral(">Hauptchar wählen</a>");
    page += QStringLiteral("</TD></TR></TABLE><BR>");
    return page;
}

} // namespace

// Cuts at the first "-" only: "DELETE-Ann-Marie" gives "Ann-Marie", and "Arn" without a dash comes
// back unchanged.
QString InfoLinkRest(const QString& href) {
    const int dash = href.indexOf(QLatin1Char('-'));
    return dash < 0 ? href : href.mid(dash + 1);
}

QString CharacterInfoPage(SqlConnection& connection, const QString& name, bool withRelations) {
    // Every path ends with "</FONT>", which closes the size-2 FONT that factsPage opens; an empty
    // name gives the tag alone.
    if (name.isEmpty())
        return QStringLiteral("</FONT>");

    QString page;
    const Member member = readMember(connection, name);
    if (member.found) {
        page += factsPage(connection, name, member);
        // A MainChar of blanks only marks a main character; the recursion passes withRelations
        // false, so the main's page shows no further main or alts.
        if (withRelations && !TrimBlanks(member.mainChar).isEmpty())
            page += QStringLiteral("<b><FONT Size=\"5\">Hauptchar: </FONT></b>") +
                    CharacterInfoPage(connection, member.mainChar, false);
    }

    // Alts are looked up even when no row has the name itself.
    if (withRelations) {
        QStringList alts;
        {
            // The block ends this query before the recursive calls below run their own queries on
            // the same connection.
            SqlQuery query(connection,
                           QStringLiteral("Select * FROM tblMembers WHERE [MainChar]=? "
                                          "ORDER BY 1 ASC"),
                           {name});
            // Rows come ordered by the table's first column.
            while (query.next())
                alts << query.text(QStringLiteral("Name"));
        }
        if (!alts.isEmpty()) {
            page += QStringLiteral("<b><FONT Size=\"5\">Nebenchars</FONT></b>"
                                   "<FONT Size=\"1\"><BR><BR></FONT>");
            for (const QString& alt : alts)
                page += CharacterInfoPage(connection, alt, false);
        }
    }
    return page + QStringLiteral("</FONT>");
}

QString AltNames(SqlConnection& connection, const QString& mainName, bool withLastName) {
    QString list;
    SqlQuery query(connection, QStringLiteral("Select * FROM tblMembers WHERE [MainChar]=?"),
                   {mainName});
    while (query.next()) {
        list += query.text(QStringLiteral("Name"));
        if (withLastName)
            list += QStringLiteral(" ") + query.text(QStringLiteral("LastName"));
        // Each name, with its surname when asked, is followed by a tab, so rows Bo and Cy give
        // "Bo\tCy\t" before the chop.
        list = TrimBlanks(list) + QLatin1Char('\t');
    }
    // Drops the trailing tab; with no rows the text is empty and stays empty.
    list.chop(1);
    return list;
}

DeletionPlan PlanDeletion(SqlConnection& connection, const QString& href) {
    DeletionPlan plan;
    plan.rest = InfoLinkRest(href);
    plan.name = FirstWord(plan.rest);
    // An empty name is nobody's main character; main characters with an
    // empty MainChar must not be taken for its alts.
    const QString alts = plan.name.isEmpty() ? QString() : AltNames(connection, plan.name, false);
    // AltNames gives empty text for no alts, and splitting that would yield one empty entry, so
    // the list stays empty instead.
    if (!alts.isEmpty())
        plan.alts = alts.split(QLatin1Char('\t'));

    plan.question =
        QStringLiteral("Soll ") + plan.rest + QStringLiteral(" wirklich gelöscht werden?");
    // A single alt simply becomes the new main, and the question says so.
    if (plan.alts.size() == 1) {
        plan.question += QStringLiteral("\r\n\r\n(Statt ") + plan.rest +
                         QStringLiteral(" verwend ich dann einfach mal ") + plan.alts.first() +
                         QStringLiteral(" als Mainchar.)");
    } else if (plan.alts.size() > 1) {
        // These are the alts after the first, with the last ", " turned into " und ": Bo, Cy, Di
        // gives "Cy und Di", and Bo, Cy, Di, Ed gives "Cy, Di und Ed".
        QString others = plan.alts.mid(1).join(QStringLiteral(", "));
        const int last = others.lastIndexOf(QStringLiteral(", "));
        if (last >= 0)
            others.replace(last, 2, QStringLiteral(" und "));
        plan.question += QStringLiteral("\r\n\r\n(Statt ") + plan.rest +
                         QStringLiteral(" verwend ich dann einfach mal ") + plan.alts.first() +
                         QStringLiteral(" als Mainchar für ") + others + QStringLiteral(".");
    }
    return plan;
}

void ExecuteDeletion(SqlConnection& connection, const DeletionPlan& plan) {
    // The row goes first; then the other alts point to the first alt, e.g. deleting Arn with alts
    // Bo, Cy, Di sets Cy and Di to Bo.
    connection.execute(QStringLiteral("DELETE FROM tblMembers WHERE [Name]=?"), {plan.name});
    if (plan.alts.isEmpty())
        return;
    const QString newMain = plan.alts.first();
    for (const QString& alt : plan.alts.mid(1))
        connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=?"),
                           {newMain, alt});
    // The new main gets a single blank, the value that marks a main character; until this step it
    // still named the deleted character.
    connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=?"),
                       {QStringLiteral(" "), newMain});
}

} // namespace kelvorn::shell
