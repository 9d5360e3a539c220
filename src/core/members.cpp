#include "core/members.h"

#include "core/commandwords.h"
#include "core/guilddatabase.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/sqltransaction.h"
#include "core/vocabulary.h"

namespace kelvorn::core {
namespace {

// The rank number as bound value: a number when it reads as one, so that it
// matches the numeric ID column; any other text matches no row.
QVariant rankId(const QString& id) {
    bool ok = false;
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(id);
}

} // namespace

MemberRow ReadMemberRow(SqlConnection& connection, const QString& name) {
    MemberRow m;
    SqlQuery query(connection, QStringLiteral("Select * FROM tblMembers WHERE [Name]=? COLLATE GERMAN_NOCASE"), {name});
    if (!query.next())
        return m;
    m.found = true;
    m.name = query.text(QStringLiteral("Name"));
    m.lastName = query.text(QStringLiteral("LastName"));
    m.race = query.text(QStringLiteral("Race"));
    m.characterClass = query.text(QStringLiteral("Class"));
    m.level = query.text(QStringLiteral("Level"));
    const QVariant rp = query.value(QStringLiteral("RP"));
    m.realmPoints = rp.isValid() ? FormatNumber(rp.toLongLong()) : QString();
    m.rank = query.value(QStringLiteral("Rank"));
    m.mainChar = query.text(QStringLiteral("MainChar"));
    m.lastOn = query.text(QStringLiteral("LastOn"));
    return m;
}

QString AddBoxRefusal(const QString& typedText) {
    if (typedText.isEmpty() || typedText == kAddHint)
        return {};
    const QString text = CollapseBlankRuns(typedText);
    // The name is the first word: a leading blank would leave no name.
    if (text.startsWith(QLatin1Char(' ')))
        return NameRefusal(text);
    return NameRefusal(FirstWord(text));
}

QString AddCharacterByHand(SqlConnection& connection, const QString& typedText,
                           const HistoryContext& history) {
    if (typedText.isEmpty() || typedText == kAddHint || !AddBoxRefusal(typedText).isEmpty())
        return {};
    const QString name = FirstWord(CollapseBlankRuns(typedText));
    if (name.isEmpty())
        return {};
    bool alreadyStored = false;
    {
        SqlQuery stored(connection, QStringLiteral("SELECT [Name] FROM tblMembers WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                        {name});
        alreadyStored = stored.next();
    }
    if (alreadyStored)
        return name;
    SqlTransaction transaction(connection);
    if (!transaction.isActive())
        return name;
    const qint64 former = history.enabled ? NewestFormerId(connection, name) : 0;
    if (former > 0) {
        if (RestoreFormer(connection, former, kByHand, history).result == RestoreResult::Restored)
            transaction.commit();
        return name;
    }
    if (connection.execute(QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) "
                                          "VALUES (?, -1, ?)"),
                           {name, QStringLiteral(" ")}) &&
        (!history.enabled ||
         RecordEvent(connection,
                     {name, history.momentOrNow(), HistoryKind::Joined, QString(), kByHand},
                     history.run)))
        transaction.commit();
    return name;
}

QString InfoLinkRest(const QString& href) {
    const int dash = href.indexOf(QLatin1Char('-'));
    return dash < 0 ? href : href.mid(dash + 1);
}

QString AltNames(SqlConnection& connection, const QString& mainName, bool withLastName) {
    QString list;
    SqlQuery query(connection, QStringLiteral("Select * FROM tblMembers WHERE [MainChar]=? COLLATE GERMAN_NOCASE"),
                   {mainName});
    while (query.next()) {
        list += query.text(QStringLiteral("Name"));
        if (withLastName)
            list += QStringLiteral(" ") + query.text(QStringLiteral("LastName"));
        list = TrimBlanks(list) + QLatin1Char('\t');
    }
    list.chop(1);
    return list;
}

DeletionPlan PlanDeletion(SqlConnection& connection, const QString& href) {
    DeletionPlan plan;
    plan.rest = InfoLinkRest(href);
    // A name link made for an unusual name stands for exactly that name.
    if (IsEncodedNameTarget(plan.rest)) {
        plan.rest = NameFromLinkTarget(plan.rest);
        plan.name = plan.rest;
    } else {
        plan.name = FirstWord(plan.rest);
    }
    // An empty name is nobody's main character; main characters with an
    // empty MainChar must not be taken for its alts.
    const QString alts = plan.name.isEmpty() ? QString() : AltNames(connection, plan.name, false);
    if (!alts.isEmpty())
        plan.alts = alts.split(QLatin1Char('\t'));

    plan.question =
        QStringLiteral("Soll ") + plan.rest + QStringLiteral(" wirklich gelöscht werden?");
    if (plan.alts.size() == 1) {
        plan.question += QStringLiteral("\r\n\r\n(Statt ") + plan.rest +
                         QStringLiteral(" verwend ich dann einfach mal ") + plan.alts.first() +
                         QStringLiteral(" als Mainchar.)");
    } else if (plan.alts.size() > 1) {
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

bool ExecuteDeletion(SqlConnection& connection, const DeletionPlan& plan, LeftHow how,
                     const HistoryContext& history) {
    if (!MoveToFormer(connection, plan.name, how, history))
        return false;
    if (plan.alts.isEmpty())
        return true;
    const QString newMain = plan.alts.first();
    for (const QString& alt : plan.alts.mid(1))
        if (!connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                                {newMain, alt}))
            return false;
    return connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                              {QStringLiteral(" "), newMain});
}

bool DeleteCharacterByHand(SqlConnection& connection, const DeletionPlan& plan,
                           const HistoryContext& history) {
    SqlTransaction transaction(connection);
    return transaction.isActive() && ExecuteDeletion(connection, plan, LeftHow::Hand, history) &&
           transaction.commit();
}

QString MainCharQuestion(const QString& charName) {
    QString question = QStringLiteral("Wer ist denn der Hauptchar von %NAME%?");
    question.replace(QStringLiteral("%NAME%"), charName);
    return question;
}

void StoreMainCharChoice(SqlConnection& connection, const QString& charName, const QString& href) {
    QString choice = LinkedCharacterName(href);
    if (href == commands::NoMainChar)
        choice = QStringLiteral(" ");
    const QString character = LinkedCharacterName(charName);
    connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                       {choice, character});
    if (!TrimBlanks(choice).isEmpty())
        connection.execute(QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [MainChar]=? COLLATE GERMAN_NOCASE"),
                           {choice, character});
}

QString RankTitle(SqlConnection& connection, const QString& id) {
    return LookupValue(QStringLiteral("Name"), QStringLiteral("tblRanks"), &connection,
                       QStringLiteral("ID=?"), {rankId(id)}, QString())
        .toString();
}

void StoreRankTitle(SqlConnection& connection, const QString& id, const QString& text) {
    const QVariant title = text.isEmpty() ? QVariant() : QVariant(text);
    connection.execute(QStringLiteral("UPDATE tblRanks Set [Name]=? WHERE [ID]=?"),
                       {title, rankId(id)});
}

} // namespace kelvorn::core
