// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/officerlists.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"

#include <QHash>

#include <algorithm>

namespace kelvorn::core {
namespace {

// Maps rank numbers to titles. Rows without an id, without a title or with an empty title are
// skipped, and the first row for a number wins over later ones.
QHash<qint64, QString> rankTitles(GuildStore& store) {
    QHash<qint64, QString> titles;
    for (const RankTitleRow& row : store.rankTitles())
        if (row.id && row.title && !row.title->isEmpty() && !titles.contains(*row.id))
            titles.insert(*row.id, *row.title);
    return titles;
}

QString rankText(const QHash<qint64, QString>& titles, const std::optional<qint64>& rank) {
    if (!rank)
        return {};
    // A number without a title shows as its digits, so rank 3 shows "3"; a missing rank gives
    // empty text.
    return titles.value(*rank, QString::number(*rank));
}

} // namespace

QList<IdlePlayer> CleanupList(GuildStore& store, int idleWeeks, const QDateTime& now) {
    const QHash<qint64, QString> titles = rankTitles(store);
    // The lookups below use case-folded names as keys, so names of any letter case meet their
    // history.
    const QHash<QString, QString> changes = store.eventMomentsByName(
        {HistoryKind::Level, HistoryKind::RealmPoints, HistoryKind::Joined, HistoryKind::Restored},
        true);
    // For example, idleWeeks 4 gives a cutoff 28 days before now. It is a history moment string,
    // compared as text with the stored moments.
    const QString cutoff = HistoryMoment(now.addDays(-7 * qint64(idleWeeks)));
    const QString firstRun = store.firstRunMoment();
    // Until the first run lies at or before the cutoff, nobody is listed as idle, only as
    // inactive.
    const bool historyReaches = !firstRun.isEmpty() && firstRun <= cutoff;

    // The players in storage order, each under its main character's name.
    QList<IdlePlayer> players;
    // Keys are case-folded, so an alt whose MainChar is "bob" joins the player of the main "Bob".
    QHash<QString, qsizetype> byMain; // case-folded main name -> index
    QHash<QString, QStringList> lastOns;
    for (const Member& m : store.membersInStorageOrder()) {
        if (!m.name)
            continue;
        const QString mainChar = TrimBlanks(m.mainChar.value_or(QString()));
        const bool isMain = mainChar.isEmpty();
        const QString mainName = isMain ? *m.name : mainChar;
        const QString key = mainName.toCaseFolded();
        auto found = byMain.constFind(key);
        if (found == byMain.cend()) {
            found = byMain.insert(key, players.size());
            IdlePlayer player;
            player.mainChar = mainName;
            players.append(player);
        }
        IdlePlayer& player = players[*found];
        if (isMain) {
            player.mainChar = *m.name;
            player.rankTitle = rankText(titles, m.rank);
        } else {
            player.alts << *m.name;
        }
        // Every character adds its last login, and a missing one adds empty text, for
        // FreshestLastOn to weigh per player.
        lastOns[key] << m.lastOn.value_or(QString());
        const QString change = changes.value(m.name->toCaseFolded());
        // As text, any stored moment is greater than the empty start value, so a character with no
        // recorded change leaves lastChange as it is.
        if (change > player.lastChange)
            player.lastChange = change;
    }

    QList<IdlePlayer> listed;
    for (IdlePlayer& player : players) {
        player.lastLogin = FreshestLastOn(lastOns.value(player.mainChar.toCaseFolded()));
        player.inactive = !IsActiveLastOn(player.lastLogin);
        const bool idle =
            historyReaches && (player.lastChange.isEmpty() || player.lastChange < cutoff);
        if (player.inactive || idle)
            listed.append(player);
    }
    // Empty lastChange sorts before every moment, and stable_sort keeps storage order among exact
    // ties.
    std::stable_sort(listed.begin(), listed.end(), [](const IdlePlayer& a, const IdlePlayer& b) {
        if (a.lastChange != b.lastChange)
            return a.lastChange < b.lastChange; // empty first
        return a.mainChar.compare(b.mainChar, Qt::CaseInsensitive) < 0;
    });
    return listed;
}

QList<PromotionCandidate> PromotionList(GuildStore& store, const QMap<int, int>& daysPerRank,
                                        const QDateTime& now) {
    QList<PromotionCandidate> candidates;
    // With no day counts set, the list is empty and the store is not read.
    if (daysPerRank.isEmpty())
        return candidates;
    const QHash<qint64, QString> titles = rankTitles(store);
    const QHash<QString, QString> rankChanges =
        store.eventMomentsByName({HistoryKind::Rank}, true);
    const QHash<QString, QString> firstSeen = store.eventMomentsByName(
        {HistoryKind::Joined, HistoryKind::Restored, HistoryKind::Level, HistoryKind::RealmPoints,
         HistoryKind::Rank, HistoryKind::Class, HistoryKind::Race, HistoryKind::LastName},
        false);
    const QString firstRun = store.firstRunMoment();

    for (const Member& m : store.membersInStorageOrder()) {
        // Characters without a name or rank, or whose rank has no day count, are never candidates.
        if (!m.name || !m.rank || !daysPerRank.contains(int(*m.rank)))
            continue;
        PromotionCandidate c;
        c.name = *m.name;
        c.rank = int(*m.rank);
        c.rankTitle = rankText(titles, m.rank);
        const QString key = c.name.toCaseFolded();
        // The wait is measured from the last rank change. Without one, it starts at the earliest
        // of the listed events (the false flag). Without any event, it starts at the first run
        // moment.
        c.since = rankChanges.value(key, firstSeen.value(key, firstRun));
        const QDateTime since = QDateTime::fromString(c.since, Qt::ISODate);
        // A moment that does not parse, such as an empty first-run moment, drops the character
        // instead of guessing a wait.
        if (!since.isValid())
            continue;
        c.days = since.daysTo(now);
        if (c.days < daysPerRank.value(c.rank))
            continue;
        // Gains are read only for characters that passed the day test, with one store call each.
        const Gains gains = store.gainsSince(c.name, c.since);
        c.levelsGained = gains.levels;
        c.realmPointsGained = gains.realmPoints;
        candidates.append(c);
    }
    // As ISO text, the oldest "since" sorts first, so the longest waiting come first.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PromotionCandidate& a, const PromotionCandidate& b) {
                         if (a.since != b.since)
                             return a.since < b.since;
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
    return candidates;
}

} // namespace kelvorn::core
