#include "core/officerlists.h"

#include "core/history.h"
#include "core/pagetext.h"
#include "core/runsnapshot.h"
#include "core/vocabulary.h"

#include <QHash>

#include <algorithm>

namespace kelvorn::core {
namespace {

QHash<int, QString> rankTitles(SqlConnection& connection) {
    QHash<int, QString> titles;
    SqlQuery query(connection, QStringLiteral("SELECT [ID], [Name] FROM tblRanks"));
    while (query.next())
        if (!query.value(1).toString().isEmpty())
            titles.insert(query.value(0).toInt(), query.value(1).toString());
    return titles;
}

QString rankText(const QHash<int, QString>& titles, const QVariant& rank) {
    if (!rank.isValid())
        return {};
    bool ok = false;
    const int number = rank.toInt(&ok);
    if (!ok)
        return rank.toString();
    return titles.value(number, QString::number(number));
}

// Case-folded name -> the newest moment of the events of those kinds.
QHash<QString, QString> newestEvents(SqlConnection& connection, const QString& kinds,
                                     bool newest = true) {
    QHash<QString, QString> moments;
    SqlQuery query(connection, QStringLiteral("SELECT [Name], ") +
                                   (newest ? QStringLiteral("MAX") : QStringLiteral("MIN")) +
                                   QStringLiteral("(Moment) FROM tblHistory WHERE Kind IN (") +
                                   kinds + QStringLiteral(") GROUP BY [Name]"));
    while (query.next())
        moments.insert(query.value(0).toString().toCaseFolded(), query.value(1).toString());
    return moments;
}

struct Member {
    QString name, mainChar, lastOn;
    QVariant rank;
};

} // namespace

QList<IdlePlayer> CleanupList(SqlConnection& connection, int idleWeeks, const QDateTime& now) {
    const QHash<int, QString> titles = rankTitles(connection);
    const QHash<QString, QString> changes =
        newestEvents(connection, QStringLiteral("'level', 'rp', 'joined', 'restored'"));
    const QString cutoff = HistoryMoment(now.addDays(-7 * qint64(idleWeeks)));
    const QString firstRun = FirstRunMoment(connection);
    const bool historyReaches = !firstRun.isEmpty() && firstRun <= cutoff;

    // The players in storage order, each under its main character's name.
    QList<Member> members;
    {
        SqlQuery query(connection, QStringLiteral("SELECT [Name], MainChar, LastOn, Rank FROM "
                                                  "tblMembers WHERE [Name] IS NOT NULL "
                                                  "ORDER BY rowid"));
        while (query.next())
            members.append({query.value(0).toString(), TrimBlanks(query.value(1).toString()),
                            query.value(2).toString(), query.value(3)});
    }
    QList<IdlePlayer> players;
    QHash<QString, qsizetype> byMain; // case-folded main name -> index
    QHash<QString, QStringList> lastOns;
    const auto playerOf = [&](const QString& mainName) -> IdlePlayer& {
        const QString key = mainName.toCaseFolded();
        auto found = byMain.constFind(key);
        if (found == byMain.cend()) {
            found = byMain.insert(key, players.size());
            IdlePlayer player;
            player.mainChar = mainName;
            players.append(player);
        }
        return players[*found];
    };
    for (const Member& m : members) {
        const bool isMain = m.mainChar.isEmpty();
        IdlePlayer& player = playerOf(isMain ? m.name : m.mainChar);
        if (isMain) {
            player.mainChar = m.name;
            player.rankTitle = rankText(titles, m.rank);
        } else {
            player.alts << m.name;
        }
        lastOns[player.mainChar.toCaseFolded()] << m.lastOn;
        const QString change = changes.value(m.name.toCaseFolded());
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
    std::stable_sort(listed.begin(), listed.end(), [](const IdlePlayer& a, const IdlePlayer& b) {
        if (a.lastChange != b.lastChange)
            return a.lastChange < b.lastChange; // empty first
        return a.mainChar.compare(b.mainChar, Qt::CaseInsensitive) < 0;
    });
    return listed;
}

QList<PromotionCandidate> PromotionList(SqlConnection& connection,
                                        const QMap<int, int>& daysPerRank, const QDateTime& now) {
    QList<PromotionCandidate> candidates;
    if (daysPerRank.isEmpty())
        return candidates;
    const QHash<int, QString> titles = rankTitles(connection);
    const QHash<QString, QString> rankChanges = newestEvents(connection, QStringLiteral("'rank'"));
    const QHash<QString, QString> firstSeen = newestEvents(
        connection, QStringLiteral("'joined', 'restored', 'level', 'rp', 'rank', 'class', "
                                   "'race', 'lastname'"),
        false);
    const QString firstRun = FirstRunMoment(connection);

    SqlQuery query(connection, QStringLiteral("SELECT [Name], Rank FROM tblMembers WHERE "
                                              "[Name] IS NOT NULL AND Rank IS NOT NULL"));
    while (query.next()) {
        bool ok = false;
        const int rank = query.value(1).toInt(&ok);
        if (!ok || !daysPerRank.contains(rank))
            continue;
        PromotionCandidate c;
        c.name = query.value(0).toString();
        c.rank = rank;
        c.rankTitle = rankText(titles, query.value(1));
        const QString key = c.name.toCaseFolded();
        c.since = rankChanges.value(key, firstSeen.value(key, firstRun));
        const QDateTime since = QDateTime::fromString(c.since, Qt::ISODate);
        if (!since.isValid())
            continue;
        c.days = since.daysTo(now);
        if (c.days < daysPerRank.value(rank))
            continue;
        candidates.append(c);
    }
    // The gains since each candidate's moment.
    for (PromotionCandidate& c : candidates) {
        SqlQuery gains(connection,
                       QStringLiteral("SELECT Kind, COALESCE(SUM(CAST(NewValue AS INTEGER)-"
                                      "CAST(OldValue AS INTEGER)), 0) FROM tblHistory WHERE "
                                      "[Name]=? AND Moment>=? AND Kind IN ('level', 'rp') "
                                      "GROUP BY Kind"),
                       {c.name, c.since});
        while (gains.next())
            (gains.value(0).toString() == QLatin1String("level") ? c.levelsGained
                                                                 : c.realmPointsGained) =
                gains.value(1).toLongLong();
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PromotionCandidate& a, const PromotionCandidate& b) {
                         if (a.since != b.since)
                             return a.since < b.since;
                         return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
                     });
    return candidates;
}

} // namespace kelvorn::core
