// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/members.h"

#include "core/commandwords.h"
#include "core/language.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QLocale>

namespace kelvorn::core {
namespace {

// The rank number of a link target: a number when it reads as one; any
// other text names no rank.
std::optional<qint64> rankId(const QString& id) {
    // The text is trimmed before reading. Example: " 3 " gives 3, while "3a" or an empty text
    // gives nothing.
    bool ok = false;
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

// A name with no member gives found false with every field empty. Missing optional fields become
// empty strings, and a missing rank becomes an invalid QVariant.
MemberRow ReadMemberRow(GuildStore& store, const QString& name) {
    MemberRow m;
    const std::optional<Member> member = store.findMember(name);
    if (!member)
        return m;
    m.found = true;
    m.name = member->name.value_or(QString());
    m.lastName = member->lastName.value_or(QString());
    m.race = member->race.value_or(QString());
    m.characterClass = member->characterClass.value_or(QString());
    m.level = member->level ? QString::number(*member->level) : QString();
    // Grouped as the officer reads numbers: the panel follows the program's
    // language (the pages have a language of their own).
    if (member->realmPoints)
        m.realmPoints = currentLanguage() == Language::English
                            ? QLocale(QLocale::English).toString(qlonglong(*member->realmPoints))
                            : FormatNumber(*member->realmPoints);
    m.rank = member->rank ? QVariant(*member->rank) : QVariant();
    m.mainChar = member->mainChar.value_or(QString());
    m.lastOn = member->lastOn.value_or(QString());
    return m;
}

// An empty box, or one still showing the hint text, counts as nothing typed and is never refused.
// Runs of blanks are collapsed before the name is checked.
QString AddBoxRefusal(const QString& typedText) {
    if (typedText.isEmpty() || typedText == AddHint())
        return {};
    const QString text = CollapseBlankRuns(typedText);
    // The name is the first word: a leading blank would leave no name.
    if (text.startsWith(QLatin1Char(' ')))
        return NameRefusal(text);
    return NameRefusal(FirstWord(text));
}

QString AddCharacterByHand(GuildStore& store, const QString& typedText,
                           const HistoryContext& history) {
    // The refusal check is repeated, so a text the box refuses is never added. The typed name is
    // returned whether or not anything was written; the result is empty only when no usable name
    // was typed.
    if (typedText.isEmpty() || typedText == AddHint() || !AddBoxRefusal(typedText).isEmpty())
        return {};
    const QString name = FirstWord(CollapseBlankRuns(typedText));
    if (name.isEmpty())
        return {};
    // An existing member is left unchanged, and nothing is written.
    if (store.findMember(name))
        return name;
    StoreTransaction transaction(store);
    if (!transaction.isActive())
        return name;
    // With history off, no former entry is looked up, so the name is always added as a new member.
    const qint64 former = history.enabled ? store.newestFormerId(name) : 0;
    // A former entry with this name is restored instead of adding a new row. The transaction is
    // committed only when the restore reports Restored.
    if (former > 0) {
        if (store.restoreFormer(former, kByHand, history).result == RestoreResult::Restored)
            transaction.commit();
        return name;
    }
    // With history on, the new member and its Joined event must both be written for the commit to
    // happen.
    if (store.addMember(name) &&
        (!history.enabled ||
         store.recordEvent({name, history.momentOrNow(), HistoryKind::Joined, QString(), kByHand},
                           history.run)))
        transaction.commit();
    return name;
}

// Returns the text after the first dash, or the whole link when it has no dash. Example: "x-Aria
// Foo" gives "Aria Foo".
QString InfoLinkRest(const QString& href) {
    const int dash = href.indexOf(QLatin1Char('-'));
    return dash < 0 ? href : href.mid(dash + 1);
}

// Joins the alts with tabs, trimming blanks before each tab, and drops the final tab. A main with
// no alts gives an empty text.
QString AltNames(GuildStore& store, const QString& mainName, bool withLastName) {
    QString list;
    for (const Member& alt : store.altsOf(mainName, false)) {
        list += alt.name.value_or(QString());
        if (withLastName)
            list += QStringLiteral(" ") + alt.lastName.value_or(QString());
        list = TrimBlanks(list) + QLatin1Char('\t');
    }
    list.chop(1);
    return list;
}

DeletionPlan PlanDeletion(GuildStore& store, const QString& href) {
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
    const QString alts = plan.name.isEmpty() ? QString() : AltNames(store, plan.name, false);
    if (!alts.isEmpty())
        plan.alts = alts.split(QLatin1Char('\t'));

    // Names go in by one pass over the markers, so a name holding "%2" stays.
    plan.question =
        QCoreApplication::translate("Members", "Soll %1 wirklich gelöscht werden?").arg(plan.rest);
    // With one alt, that alt becomes the new main. With several, the first becomes the main of the
    // rest, and the last ", " among the others becomes " und ". Example: alts A, B, C and D give
    // "B, C und D".
    if (plan.alts.size() == 1) {
        plan.question +=
            QCoreApplication::translate(
                "Members", "\r\n\r\n(Statt %1 verwend ich dann einfach mal %2 als Mainchar.)")
                .arg(plan.rest, plan.alts.first());
    } else if (plan.alts.size() > 1) {
        QString others = plan.alts.mid(1).join(QStringLiteral(", "));
        const int last = others.lastIndexOf(QStringLiteral(", "));
        if (last >= 0)
            others.replace(last, 2, QCoreApplication::translate("Members", " und "));
        plan.question +=
            QCoreApplication::translate("Members", "\r\n\r\n(Statt %1 verwend ich dann einfach mal "
                                                   "%2 als Mainchar für %3.")
                .arg(plan.rest, plan.alts.first(), others);
    }
    return plan;
}

// The character is moved to the former table first. The first alt then becomes the main of the
// other alts, and its own MainChar is set to a single blank, the value that marks a main
// (StoreMainCharChoice stores the same blank). It stops at the first failed step without undoing
// the earlier ones; the caller's transaction is what discards them.
bool ExecuteDeletion(GuildStore& store, const DeletionPlan& plan, LeftHow how,
                     const HistoryContext& history) {
    if (!store.moveToFormer(plan.name, how, history))
        return false;
    if (plan.alts.isEmpty())
        return true;
    const QString newMain = plan.alts.first();
    for (const QString& alt : plan.alts.mid(1))
        if (!store.setMainChar(alt, newMain))
            return false;
    return store.setMainChar(newMain, QStringLiteral(" "));
}

// Commits only when the transaction is active and every deletion step succeeded.
bool DeleteCharacterByHand(GuildStore& store, const DeletionPlan& plan,
                           const HistoryContext& history) {
    StoreTransaction transaction(store);
    return transaction.isActive() && ExecuteDeletion(store, plan, LeftHow::Hand, history) &&
           transaction.commit();
}

// Restores with a default HistoryContext. A restore that succeeds but fails to commit is reported
// as Failed.
Restoration RestoreFormerByHand(GuildStore& store, qint64 formerId) {
    StoreTransaction transaction(store);
    if (!transaction.isActive())
        return {RestoreResult::Failed, QString()};
    Restoration restoration = store.restoreFormer(formerId, kByHand, HistoryContext());
    if (restoration.result == RestoreResult::Restored && !transaction.commit())
        restoration.result = RestoreResult::Failed;
    return restoration;
}

// Translated on each call, so the text follows the translator installed at that moment.
QString AddHint() {
    return QCoreApplication::translate("Members", kAddHintSource);
}

// The name is put in by plain replacement of %NAME%, so any markers inside the name are left as
// they are.
QString MainCharQuestion(const QString& charName) {
    QString question =
        QCoreApplication::translate("Members", "Wer ist denn der Hauptchar von %NAME%?");
    question.replace(QStringLiteral("%NAME%"), charName);
    return question;
}

// The no-main link stores a single blank, and the alts are then not moved. Any other choice also
// moves the character's alts to the chosen main. All of it happens in one transaction.
bool StoreMainCharChoice(GuildStore& store, const QString& charName, const QString& href) {
    QString choice = LinkedCharacterName(href);
    if (href == commands::NoMainChar)
        choice = QStringLiteral(" ");
    const QString character = LinkedCharacterName(charName);
    StoreTransaction transaction(store);
    return transaction.isActive() && store.setMainChar(character, choice) &&
           (TrimBlanks(choice).isEmpty() || store.moveAlts(character, choice)) &&
           transaction.commit();
}

QString RankTitle(GuildStore& store, const QString& id) {
    const std::optional<qint64> number = rankId(id);
    return number ? store.rankTitle(*number) : QString();
}

// An id that is no number has nothing to store and counts as success.
bool StoreRankTitle(GuildStore& store, const QString& id, const QString& text) {
    const std::optional<qint64> number = rankId(id);
    return !number || store.setRankTitle(*number, text);
}

} // namespace kelvorn::core
