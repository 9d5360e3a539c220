// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/digest.h"

#include "core/members.h"

#include <QDateTime>
#include <QJsonValue>

namespace kelvorn::notify {
using namespace core;

namespace {

// Maps each DigestKind to its JSON "type" and back. Both EventJson and EventFromJson search it, so
// a kind with no entry is written without a type and read back as unknown.
struct TypeKey {
    DigestKind kind;
    const char* key;
};
constexpr TypeKey kTypeKeys[] = {
    {DigestKind::Joined, "joined"},           {DigestKind::Left, "left"},
    {DigestKind::Returned, "returned"},       {DigestKind::LevelUp, "levelUp"},
    {DigestKind::RankChanged, "rankChanged"}, {DigestKind::WatchHit, "watchHit"},
};

// An empty text is written as JSON null.
QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// An invalid value is written as null, and any other value as an integer.
QJsonValue numberOrNull(const QVariant& value) {
    return value.isValid() ? QJsonValue(value.toLongLong()) : QJsonValue(QJsonValue::Null);
}

// Accepts an integer with surrounding blanks: " 3 " gives 3, while a title gives an invalid value.
QVariant numberOf(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(value) : QVariant();
}

// The stored local moment with its offset, as the JSON export writes times.
QString momentWithOffset(const QString& moment) {
    const QDateTime local = QDateTime::fromString(moment, Qt::ISODate);
    return local.isValid() ? local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate)
                           : moment;
}

// A parsed time goes back to the stored form through HistoryMoment; text that does not parse is
// kept as it is.
QString momentWithoutOffset(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? HistoryMoment(parsed) : text;
}

} // namespace

// Compares twelve fields, including those an event's kind leaves unused, so leftover values there
// make two events unequal.
bool DigestEvent::operator==(const DigestEvent& other) const {
    return kind == other.kind && name == other.name && moment == other.moment &&
           mainCharacter == other.mainCharacter && oldLevel == other.oldLevel &&
           newLevel == other.newLevel && oldRank == other.oldRank && newRank == other.newRank &&
           oldRankTitle == other.oldRankTitle && newRankTitle == other.newRankTitle &&
           player == other.player && reason == other.reason;
}

// Turns the run's recorded events, in the order runEvents gives them, into digest events. It drops
// kinds with no digest form and level changes that are not wanted. Watch hits follow, all stamped
// with the run's last recorded moment, or with the current time when the run recorded nothing.
QList<DigestEvent> RunDigest(GuildStore& store, qint64 run, LevelChoice levels,
                             const QList<WatchHit>& watchHits) {
    QList<DigestEvent> digest;
    QString runMoment;
    for (const HistoryEvent& recorded : store.runEvents(run)) {
        // Set before the kind is checked, so a skipped event still supplies the moment.
        runMoment = recorded.moment;
        DigestEvent event;
        event.name = recorded.name;
        event.moment = recorded.moment;
        switch (recorded.kind) {
        case HistoryKind::Joined:
            event.kind = DigestKind::Joined;
            break;
        case HistoryKind::Restored:
            event.kind = DigestKind::Returned;
            break;
        case HistoryKind::Left:
            event.kind = DigestKind::Left;
            event.mainCharacter = store.formerMainCharacter(recorded.name);
            break;
        case HistoryKind::Level: {
            event.kind = DigestKind::LevelUp;
            event.oldLevel = recorded.oldValue.toInt();
            event.newLevel = recorded.newValue.toInt();
            // Only rises count, and with Only50 only those ending at 50: 49 to 50 is kept, 48 to
            // 49 is dropped, and 50 to 49 is always dropped.
            const bool up = event.newLevel > event.oldLevel;
            if (!up || (levels == LevelChoice::Only50 && event.newLevel != 50))
                continue;
            break;
        }
        case HistoryKind::Rank:
            event.kind = DigestKind::RankChanged;
            // Non-numeric stored ranks give invalid numbers, which are written as null.
            event.oldRank = numberOf(recorded.oldValue);
            event.newRank = numberOf(recorded.newValue);
            event.oldRankTitle = RankTitle(store, recorded.oldValue);
            event.newRankTitle = RankTitle(store, recorded.newValue);
            break;
        default:
            continue;
        }
        digest << event;
    }
    if (runMoment.isEmpty())
        runMoment = HistoryMoment(QDateTime::currentDateTime());
    for (const WatchHit& hit : watchHits) {
        DigestEvent event;
        event.kind = DigestKind::WatchHit;
        event.name = hit.name;
        event.moment = runMoment;
        event.player = hit.player;
        event.reason = hit.reason;
        digest << event;
    }
    return digest;
}

// Joined and Returned events carry only type, name and at. Levels are written as plain numbers and
// never as null, while the other fields use null for empty.
QJsonObject EventJson(const DigestEvent& event) {
    QJsonObject object;
    for (const TypeKey& type : kTypeKeys)
        if (type.kind == event.kind)
            object.insert(QStringLiteral("type"), QString::fromLatin1(type.key));
    object.insert(QStringLiteral("name"), event.name);
    object.insert(QStringLiteral("at"), momentWithOffset(event.moment));
    switch (event.kind) {
    case DigestKind::Left:
        object.insert(QStringLiteral("mainCharacter"), textOrNull(event.mainCharacter));
        break;
    case DigestKind::LevelUp:
        object.insert(QStringLiteral("oldLevel"), event.oldLevel);
        object.insert(QStringLiteral("newLevel"), event.newLevel);
        break;
    case DigestKind::RankChanged:
        object.insert(QStringLiteral("oldRank"), numberOrNull(event.oldRank));
        object.insert(QStringLiteral("oldRankTitle"), textOrNull(event.oldRankTitle));
        object.insert(QStringLiteral("newRank"), numberOrNull(event.newRank));
        object.insert(QStringLiteral("newRankTitle"), textOrNull(event.newRankTitle));
        break;
    case DigestKind::WatchHit:
        object.insert(QStringLiteral("player"), textOrNull(event.player));
        object.insert(QStringLiteral("reason"), textOrNull(event.reason));
        break;
    default:
        break;
    }
    return object;
}

// Returns false on a missing or unknown type and leaves event unchanged. Otherwise every field is
// read whatever the type: a missing text gives an empty string, a missing level gives 0, and a
// missing rank gives an invalid number.
bool EventFromJson(const QJsonObject& object, DigestEvent& event) {
    const QString type = object.value(QStringLiteral("type")).toString();
    bool known = false;
    for (const TypeKey& key : kTypeKeys)
        if (type == QLatin1String(key.key)) {
            event.kind = key.kind;
            known = true;
        }
    if (!known)
        return false;
    const auto text = [&object](const char* key) {
        return object.value(QLatin1String(key)).toString();
    };
    const auto number = [&object](const char* key) {
        const QJsonValue value = object.value(QLatin1String(key));
        // Only JSON numbers count, truncated to an integer: 3.7 gives 3, while null or a string
        // gives an invalid value.
        return value.isDouble() ? QVariant(qint64(value.toDouble())) : QVariant();
    };
    event.name = text("name");
    // Parsed back to the stored form without an offset.
    event.moment = momentWithoutOffset(text("at"));
    event.mainCharacter = text("mainCharacter");
    event.oldLevel = object.value(QStringLiteral("oldLevel")).toInt();
    event.newLevel = object.value(QStringLiteral("newLevel")).toInt();
    event.oldRank = number("oldRank");
    event.newRank = number("newRank");
    event.oldRankTitle = text("oldRankTitle");
    event.newRankTitle = text("newRankTitle");
    event.player = text("player");
    event.reason = text("reason");
    return true;
}

} // namespace kelvorn::notify
