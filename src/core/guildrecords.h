// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The values the guild store reads and writes: members, rank titles, history
// events, former members and runs. Plain values, free of any database type.
namespace kelvorn::core {

// One row of tblMembers. A missing value (NULL) is an empty optional.
struct Member {
    qint64 key = 0; // the store's own row number: the storage order, stable while the row lives
    std::optional<QString> name, lastName, race, characterClass;
    std::optional<qint64> level, rank, realmPoints;
    std::optional<QString> mainChar;
    // The last login as stored for the pages (German, "2 Wochen") and in the
    // roster's own word ("2_Weeks"; empty until the next update wrote it).
    std::optional<QString> lastOn;
    QString rosterLastOn;

    // Activity level 1 (recently) to 5 (inactive) of the last login; 0 when none is stored.
    int activity() const;
    // A main character: its MainChar is missing, empty or only blanks.
    bool isMain() const;
};

// A member as the window's member list shows and finds it: a stored name and
// four values, a missing one empty.
struct MemberListEntry {
    QString name, lastName, mainChar, lastOn, characterClass;
};

// One row of tblRanks: a rank number and its title (either may be missing).
struct RankTitleRow {
    std::optional<qint64> id;
    std::optional<QString> title;
};

// What the update run writes into the row of a character the roster lists.
// A null value leaves its column as it is.
struct MemberUpdate {
    QString lastName;        // the last name, or a single blank when none is given
    QVariant race;           // text, only when given
    QVariant characterClass; // text, only when given
    QVariant level;          // whole numbers, only when given as one
    QVariant realmPoints;
    QVariant rank;
    QVariant lastOn;       // the German last-login text, only when given
    QVariant rosterLastOn; // the roster's own word for it, only when given
};

// The order of a member list: by one of the nine columns of tblMembers (1
// Name, 2 LastName, 3 Race, 4 Class, 5 Level, 6 Rank, 7 RP, 8 MainChar, 9
// LastOn), then by name ascending.
struct MemberOrder {
    int column = 1;
    bool descending = false;
};

enum class HistoryKind {
    Joined,   // taken over by the import or added by hand
    Left,     // removed by the update run (no longer in the roster)
    Deleted,  // deleted by hand
    Restored, // moved back from the former members
    Level,    // a change found by the update run, with old and new value
    Rank,
    RealmPoints,
    Class,
    Race,
    LastName,
};

// How a joined or restored event came about (its new value).
inline const QString kByImport = QStringLiteral("import");
inline const QString kByHand = QStringLiteral("hand");

struct HistoryEvent {
    QString name;
    QString moment; // ISO 8601 local time, "yyyy-MM-ddTHH:mm:ss"
    HistoryKind kind = HistoryKind::Joined;
    QString oldValue, newValue;
};

// How the operations below record what they change. Off only for measuring
// what recording costs: then nothing is recorded and a removed character is
// deleted instead of moved to the former members.
struct HistoryContext {
    bool enabled = true;
    qint64 run = 0; // the run the events belong to; 0 for changes by hand
    QString moment; // the moment written; empty: the time of each event
    QString momentOrNow() const;
};

// ISO 8601 local time of a moment, to the second.
QString HistoryMoment(const QDateTime& moment);
// "13.12.2026 03:05" of a stored moment (the stored text when unreadable).
QString HistoryMomentText(const QString& moment);

// What the last update or import run recorded.
struct RunSummary {
    bool exists = false; // false before the first run
    QString moment;
    int joined = 0, restored = 0, left = 0, levelUps = 0, rankChanges = 0;
};

enum class LeftHow { Roster, Hand };

struct FormerMember {
    qint64 id = 0;
    QString name, lastName, characterClass, level, leftAt;
    LeftHow how = LeftHow::Roster;
};

enum class RestoreResult { Restored, NotFound, AlreadyStored, Failed };

struct Restoration {
    RestoreResult result = RestoreResult::NotFound;
    QString name; // the restored character's name
};

// One row of tblMembers as the info panel shows it.
struct MemberRow {
    bool found = false;
    QString name, lastName, race, characterClass, level, realmPoints, mainChar, lastOn;
    QVariant rank; // invalid when NULL
};

// A deletion asked for by "DELETE-" followed by a name (and maybe a surname).
struct DeletionPlan {
    QString name;     // the rest up to its first blank: the row to delete
    QString rest;     // what the question names
    QStringList alts; // the character's alts; the first becomes the new main
    QString question; // Yes/No with a warning icon; Yes without asking while silent
};

} // namespace kelvorn::core
