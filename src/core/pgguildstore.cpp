// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pgguildstore.h"

#include "core/guildstore.h"
#include "core/history.h"
#include "core/language.h"
#include "core/pagetext.h"
#include "core/pgguildschema.h"
#include "core/sqlite.h"
#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>

namespace kelvorn::core {
namespace {

// Prefix of the connection's application name; the rest is the officer, so
// a waiting officer can be told who holds the guild.
const QString kApplicationPrefix = QStringLiteral("Kelvorn: ");

// High half of the guild write lock's key ("KGLD"); the guild's number is the low half.
constexpr qint64 kGuildLockClass = 0x4B474C44;

// The nine columns of tblMembers as pages number them (1 to 9).
const std::array<const char*, 9> kColumnNames = {"Name", "LastName", "Race",     "Class", "Level",
                                                 "Rank", "RP",       "MainChar", "LastOn"};

// readMembers reads these columns by position: ID at 0, the member fields at 1 to 10, RowVersion
// at 11.
const QString kMemberSelect =
    QStringLiteral("SELECT ID, Name, LastName, Race, Class, Level, Rank, RP, MainChar, LastOn, "
                   "RosterLastOn, RowVersion FROM tblMembers");

// The same list, in the same order, serves as target and source of the INSERT ... SELECT between
// tblMembers and tblFormer, which both have these columns.
const QString kMemberColumns =
    QStringLiteral("Name, LastName, Race, Class, Level, Rank, RP, MainChar, LastOn, RosterLastOn");

// A NULL (an invalid QVariant) becomes an absent value, while an empty string stays present and
// empty.
std::optional<QString> textOf(const QVariant& value) {
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> numberOf(const QVariant& value) {
    return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

// A null QString is stored as SQL NULL; an empty but non-null one is stored as empty text.
QVariant nullable(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

// formerMembers reads the stored word back by comparing with kByHand, so any other stored word
// counts as the roster.
QString howKey(LeftHow how) {
    return how == LeftHow::Roster ? QStringLiteral("roster") : kByHand;
}

// SQLite puts missing values first in ascending order and last in descending.
QString ascending(const QString& column) {
    return column + QStringLiteral(" ASC NULLS FIRST");
}

// Whole seconds are written without a fraction, others with one decimal in the language's format:
// 5000 gives "5", 2500 gives "2,5" in German and "2.5" in English.
QString secondsText(int milliseconds) {
    const QLocale locale = currentLanguage() == Language::English
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::German, QLocale::Germany);
    return milliseconds % 1000 == 0 ? QString::number(milliseconds / 1000)
                                    : locale.toString(milliseconds / 1000.0, 'f', 1);
}

// PostgreSQL lists an advisory lock taken with one bigint key in pg_locks with its high half in
// classid, its low half in objid and objsubid 1, which is how the guild's key is matched here.
// Empty when no granted holder is found or its application name lacks the prefix.
QString holderOf(PgConnection& connection, qint64 guildId) {
    PgQuery query(connection,
                  QStringLiteral("SELECT a.application_name FROM pg_locks l JOIN "
                                 "pg_stat_activity a ON a.pid = l.pid WHERE l.locktype = "
                                 "'advisory' AND l.granted AND l.objsubid = 1 AND "
                                 "l.classid::bigint = $1 AND l.objid::bigint = $2"),
                  {kGuildLockClass, guildId});
    if (!query.next())
        return {};
    const QString name = query.value(0).toString();
    return name.startsWith(kApplicationPrefix) ? name.mid(kApplicationPrefix.size()) : QString();
}

} // namespace

// Must run inside an open transaction: both the time-out (set_config with true) and the xact lock
// end with it. The key combines kGuildLockClass in the high half with the guild's number, e.g.
// guild 7 gives a low half of 7.
QString pgLockGuildWrites(PgConnection& connection, qint64 guildId, const QString& guildName,
                          int timeoutMs) {
    // lock_timeout 0 would wait for ever.
    const int wait = timeoutMs > 0 ? timeoutMs : 1;
    if (connection.execute(QStringLiteral("SELECT set_config('lock_timeout', $1, true)"),
                           {QStringLiteral("%1ms").arg(wait)}) &&
        connection.execute(QStringLiteral("SELECT pg_advisory_xact_lock($1)"),
                           {(kGuildLockClass << 32) | guildId}))
        return {};
    // 55P03: lock_not_available, the time-out ran out.
    if (connection.sqlState() != QStringLiteral("55P03"))
        return connection.errorText();
    // After a time-out the transaction is aborted and PostgreSQL refuses further statements in it,
    // so it is rolled back before holderOf can query.
    connection.rollback();
    const QString holder = holderOf(connection, guildId);
    // The message reports the caller's time-out, not the adjusted wait.
    return QCoreApplication::translate(
               "PgGuildStore", "Die Gilde %1 wird gerade von %2 geändert (ein Lauf oder eine "
                               "Bearbeitung). Nach %3 Sekunden Warten wurde abgebrochen; es wurde "
                               "nichts geändert.")
        .arg(guildName,
             holder.isEmpty()
                 ? QCoreApplication::translate("PgGuildStore", "einem anderen Offizier")
                 : holder,
             secondsText(timeoutMs));
}

// Without a valid moment the sentence leaves out date and time; an empty officer becomes the
// generic "another officer".
QString pgStaleEditMessage(const QString& what, const QString& officer, const QDateTime& moment,
                           bool removed) {
    const QString who = officer.isEmpty()
                            ? QCoreApplication::translate("PgGuildStore", "einem anderen Offizier")
                            : officer;
    const QString saved = QCoreApplication::translate(
        "PgGuildStore", "Ihre Änderung wurde nicht gespeichert; die Ansicht wird neu geladen.");
    // Whole sentences: the verb and the moment sit elsewhere in English.
    if (!moment.isValid())
        return (removed ? QCoreApplication::translate("PgGuildStore",
                                                      "%1 wurde inzwischen von %2 entfernt. %3")
                        : QCoreApplication::translate("PgGuildStore",
                                                      "%1 wurde inzwischen von %2 geändert. %3"))
            .arg(what, who, saved);
    // The moment arrives from epoch seconds, so it is shown in the machine's local time.
    const QDateTime local = moment.toLocalTime();
    return (removed
                ? QCoreApplication::translate(
                      "PgGuildStore", "%1 wurde inzwischen von %2 am %3 um %4 Uhr entfernt. %5")
                : QCoreApplication::translate(
                      "PgGuildStore", "%1 wurde inzwischen von %2 am %3 um %4 Uhr geändert. %5"))
        .arg(what, who,
             // The date's order is the language's: a format to translate.
             local.toString(QCoreApplication::translate("PgGuildStore", "dd.MM.yyyy")),
             local.toString(QStringLiteral("HH:mm")), saved);
}

// The steps run in a fixed order: catalog, session settings, lookup, optional creation, search
// path. error must point to a string whenever a failure can occur, since failed writes through it.
std::unique_ptr<PgGuildStore> PgGuildStore::open(PgConnection& connection,
                                                 const QString& guildName, const QString& officer,
                                                 bool create, QString* error) {
    const auto failed = [&](const QString& message) {
        *error = message;
        return std::unique_ptr<PgGuildStore>();
    };
    if (!pgEnsureCatalog(connection))
        return failed(connection.errorText());
    // Named first: the rows written below carry the officer.
    if (!connection.execute(QStringLiteral("SELECT set_config('kelvorn.officer', $1, false), "
                                           "set_config('application_name', $2, false)"),
                            {officer, (kApplicationPrefix + officer).left(63)}))
        return failed(connection.errorText());
    // Zero means no such guild, negative a failed lookup.
    qint64 id = pgFindGuild(connection, guildName);
    if (id < 0)
        return failed(connection.errorText());
    if (id == 0 && !create)
        return failed(QCoreApplication::translate(
                          "PgGuildStore", "Die Gilde %1 gibt es auf dem Datenbankserver %2 nicht.")
                          .arg(guildName, connection.serverLabel()));
    // The guild is created in its own transaction and committed before use, so a later failed
    // write cannot undo its creation.
    if (id == 0) {
        const bool ok = connection.execute(QStringLiteral("BEGIN")) &&
                        (id = pgCreateGuild(connection, guildName, officer)) > 0 &&
                        connection.execute(QStringLiteral("COMMIT"));
        // The error text is saved before rollback and the second lookup, which could replace it;
        // if the re-lookup finds nothing, the original failure is reported.
        if (!ok) {
            // Another officer created it at the same moment: use that one.
            const bool raced = connection.sqlState() == QStringLiteral("23505");
            const QString message = connection.errorText();
            connection.rollback();
            id = raced ? pgFindGuild(connection, guildName) : 0;
            if (id <= 0)
                return failed(message);
        }
    }
    // Set with session scope, so the search path also holds for every later transaction on this
    // connection, including after commits and rollbacks.
    if (!pgUseGuild(connection, id))
        return failed(connection.errorText());
    return std::unique_ptr<PgGuildStore>(new PgGuildStore(connection, id, guildName, officer));
}

PgGuildStore::PgGuildStore(PgConnection& connection, qint64 guildId, const QString& guildName,
                           const QString& officer)
    : m_connection(connection), m_guildId(guildId), m_guildName(guildName), m_officer(officer) {}

// The store's own message (a refusal or a stale view) takes precedence over the connection's last
// failure.
QString PgGuildStore::errorText() const {
    return m_error.isEmpty() ? m_connection.errorText() : m_error;
}

// Always returns false, so callers can return fail(...) directly; stale marks the failure as
// caused by a view that no longer matches the stored rows.
bool PgGuildStore::fail(const QString& message, bool stale) {
    m_error = message;
    m_stale = stale;
    return false;
}

// Per-transaction state is reset first, so nothing from an earlier transaction leaks in. The guild
// write lock is taken right after BEGIN and held until commit or rollback, which serialises writes
// of all officers to this guild.
bool PgGuildStore::begin() {
    m_error.clear();
    m_stale = false;
    m_flushFailed = false;
    m_pendingUpdates.clear();
    m_pendingEvents.clear();
    if (!m_connection.execute(QStringLiteral("BEGIN")))
        return false;
    const QString refusal =
        pgLockGuildWrites(m_connection, m_guildId, m_guildName, SqlConnection::busyTimeout());
    if (!refusal.isEmpty()) {
        m_connection.rollback();
        return fail(refusal);
    }
    m_inTransaction = true;
    return true;
}

// Queued updates and events go out before COMMIT; m_flushFailed also catches a flush that failed
// earlier inside db() or updateMember, whose result nobody checked. Any failure rolls back the
// whole transaction.
bool PgGuildStore::commit() {
    const bool sent = flushPending() && !m_flushFailed;
    m_inTransaction = false;
    if (sent && m_connection.execute(QStringLiteral("COMMIT")))
        return true;
    m_connection.rollback();
    return false;
}

// Queued writes are dropped unsent; the server discards what was already sent.
void PgGuildStore::rollback() {
    m_inTransaction = false;
    m_pendingUpdates.clear();
    m_pendingEvents.clear();
    m_connection.rollback();
}

// Every statement goes through here, so queued updates and events reach the server first and the
// next read sees this transaction's own changes. A failed flush is remembered in m_flushFailed and
// makes commit() fail.
PgConnection& PgGuildStore::db() {
    if (!m_pendingUpdates.empty() || !m_pendingEvents.empty())
        flushPending();
    return m_connection;
}

namespace {

// A PostgreSQL array literal of values (a bound parameter, never SQL text):
// each element quoted, backslashes and quotes escaped, NULL for a missing one.
QString arrayLiteral(const QVariantList& values) {
    // Example: the values Ann, an invalid QVariant and a"b give {"Ann",NULL,"a\"b"}. Quoting each
    // element keeps a name that reads NULL as text rather than a missing value.
    QString text = QStringLiteral("{");
    for (int i = 0; i < values.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        const QVariant& v = values[i];
        if (!v.isValid() || v.isNull()) {
            text += QStringLiteral("NULL");
            continue;
        }
        QString element = v.toString();
        // Backslashes are doubled before quotes are escaped; the other order would double the
        // backslash just added for a quote.
        element.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        element.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        text += QLatin1Char('"') + element + QLatin1Char('"');
    }
    return text + QLatin1Char('}');
}

} // namespace

// Sends all queued member updates as one UPDATE and all queued history rows as one INSERT: each
// column becomes an array parameter and unnest zips the arrays back into rows. The event insert is
// skipped after a failed update, and both queues are emptied either way.
bool PgGuildStore::flushPending() {
    bool ok = true;
    if (!m_pendingUpdates.empty()) {
        std::array<QVariantList, 9> columns;
        for (const auto& [key, u] : m_pendingUpdates) {
            // The order must match the unnest alias list, where RP comes before Rank.
            const QVariant values[9] = {key,       u.lastName,    u.race,
                                        u.characterClass, u.level, u.realmPoints,
                                        u.rank,    u.lastOn,      u.rosterLastOn};
            for (size_t c = 0; c < columns.size(); ++c)
                columns[c] << values[c];
        }
        // Cleared before sending, so a failed statement is not sent again by the next db() call.
        m_pendingUpdates.clear();
        QVariantList parameters;
        for (const QVariantList& column : columns)
            parameters << arrayLiteral(column);
        // LastName is taken as given, NULL included, while the other fields keep the stored value
        // when the update carries none; a blank or NULL MainChar becomes a single space and any
        // other is kept.
        PgQuery update(
            m_connection,
            QStringLiteral(
                "UPDATE tblMembers m SET LastName = u.LastName, Race = COALESCE(u.Race, m.Race), "
                "Class = COALESCE(u.Class, m.Class), Level = COALESCE(u.Level, m.Level), "
                "RP = COALESCE(u.RP, m.RP), Rank = COALESCE(u.Rank, m.Rank), "
                "LastOn = COALESCE(u.LastOn, m.LastOn), "
                "MainChar = CASE WHEN btrim(COALESCE(m.MainChar, ''), ' ') = '' THEN ' ' "
                "ELSE m.MainChar END, RosterLastOn = COALESCE(u.RosterLastOn, m.RosterLastOn) "
                "FROM unnest($1::bigint[], $2::text[], $3::text[], $4::text[], $5::bigint[], "
                "$6::bigint[], $7::bigint[], $8::text[], $9::text[]) "
                "AS u(ID, LastName, Race, Class, Level, RP, Rank, LastOn, RosterLastOn) "
                "WHERE m.ID = u.ID RETURNING m.ID, m.RowVersion"),
            parameters);
        ok = update.isValid();
        // This officer's own changes leave its view current.
        while (update.next()) {
            // RETURNING gives the RowVersion after the trigger ran, so a later checkMembers does
            // not take this officer's own change for someone else's. A row whose text did not
            // change keeps its version.
            const auto seen = m_seenMembers.find(update.value(0).toLongLong());
            if (seen != m_seenMembers.end())
                seen->second.version = update.value(1).toLongLong();
        }
    }
    if (ok && !m_pendingEvents.empty()) {
        std::array<QVariantList, 6> columns;
        for (const auto& [event, run] : m_pendingEvents) {
            columns[0] << event.name;
            columns[1] << event.moment;
            columns[2] << HistoryKindWord(event.kind);
            columns[3] << nullable(event.oldValue);
            columns[4] << nullable(event.newValue);
            // A run number of 0 or below is stored as NULL.
            columns[5] << (run > 0 ? QVariant(run) : QVariant());
        }
        m_pendingEvents.clear();
        QVariantList parameters;
        for (const QVariantList& column : columns)
            parameters << arrayLiteral(column);
        // The officer is a single scalar ($7) applied to every inserted row.
        parameters << m_officer;
        // WITH ORDINALITY and ORDER BY e.Ord insert the rows in the order they were queued, so
        // their IDs ascend in recording order, which the readers order by.
        ok = m_connection.execute(
            QStringLiteral("INSERT INTO tblHistory (Name, Moment, Kind, OldValue, NewValue, Run, "
                           "Officer) SELECT e.Name, e.Moment, e.Kind, e.OldValue, e.NewValue, "
                           "e.Run, $7 FROM unnest($1::text[], $2::text[], $3::text[], "
                           "$4::text[], $5::text[], $6::bigint[]) WITH ORDINALITY "
                           "AS e(Name, Moment, Kind, OldValue, NewValue, Run, Ord) ORDER BY e.Ord"),
            parameters);
    }
    m_pendingUpdates.clear();
    m_pendingEvents.clear();
    // A failed flush stays recorded until the next begin(), so commit() refuses even if later
    // statements succeed.
    if (!ok)
        m_flushFailed = true;
    return ok;
}

// Inside an open transaction the change joins it and commit or rollback is left to its owner;
// otherwise the change gets a transaction of its own, rolled back when the change returns false.
// The change runs with m_inTransaction set, so updates and events it makes are queued.
bool PgGuildStore::write(const std::function<bool()>& change) {
    if (m_inTransaction) {
        m_error.clear();
        m_stale = false;
        return change();
    }
    if (!begin())
        return false;
    if (!change()) {
        rollback();
        return false;
    }
    return commit();
}

// Returns 0 both for a failed query and for a count of zero.
int PgGuildStore::countOf(const QString& sql, const QVariantList& values) {
    PgQuery query(db(), sql, values);
    return query.next() ? int(query.value(0).toLongLong()) : 0;
}

// where must start with a space or be empty, and orderBy must not be empty. Every row read becomes
// the view's baseline in m_seenMembers: its version and name.
std::vector<Member> PgGuildStore::readMembers(const QString& where, const QString& orderBy,
                                              const QVariantList& values) {
    std::vector<Member> members;
    PgQuery query(db(), kMemberSelect + where + QStringLiteral(" ORDER BY ") + orderBy,
                  values);
    members.reserve(size_t(query.rowCount()));
    while (query.next()) {
        Member m;
        m.key = query.value(0).toLongLong();
        m.name = textOf(query.value(1));
        m.lastName = textOf(query.value(2));
        m.race = textOf(query.value(3));
        m.characterClass = textOf(query.value(4));
        m.level = numberOf(query.value(5));
        m.rank = numberOf(query.value(6));
        m.realmPoints = numberOf(query.value(7));
        m.mainChar = textOf(query.value(8));
        m.lastOn = textOf(query.value(9));
        // Unlike the other fields, a NULL here becomes empty text rather than an absent value.
        m.rosterLastOn = query.value(10).toString();
        m_seenMembers[m.key] = {query.value(11).toLongLong(), m.name.value_or(QString())};
        members.push_back(std::move(m));
    }
    return members;
}

std::vector<Member> PgGuildStore::members(const MemberOrder& order) {
    // A column outside 1 to 9 sorts by Name. Example: column 5 descending gives "Level DESC NULLS
    // LAST, Name ASC NULLS FIRST, ID"; ID last makes the order complete.
    const int column = (order.column >= 1 && order.column <= 9) ? order.column : 1;
    const QString name = QLatin1String(kColumnNames[size_t(column - 1)]);
    QString orderBy = order.descending ? name + QStringLiteral(" DESC NULLS LAST")
                                       : ascending(name);
    if (column != 1 || order.descending)
        orderBy += QStringLiteral(", ") + ascending(QStringLiteral("Name"));
    return readMembers(QString(), orderBy + QStringLiteral(", ID"), {});
}

// Rows without a name are remembered with an empty name but are not listed.
std::vector<MemberListEntry> PgGuildStore::memberListEntries() {
    // The order of members({}); the rows' versions become current as there.
    PgQuery query(db(), QStringLiteral("SELECT ID, RowVersion, Name, LastName, MainChar, LastOn, "
                                       "Class FROM tblMembers ORDER BY ") +
                            ascending(QStringLiteral("Name")) + QStringLiteral(", ID"));
    std::vector<MemberListEntry> entries;
    entries.reserve(size_t(query.rowCount()));
    while (query.next()) {
        const QVariant name = query.value(2);
        m_seenMembers[query.value(0).toLongLong()] = {query.value(1).toLongLong(),
                                                      name.toString()};
        if (name.isValid())
            entries.push_back({name.toString(), query.value(3).toString(),
                               query.value(4).toString(), query.value(5).toString(),
                               query.value(6).toString()});
    }
    return entries;
}

std::vector<Member> PgGuildStore::membersInStorageOrder() {
    return readMembers(QString(), QStringLiteral("ID"), {});
}

int PgGuildStore::memberCount() {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tblMembers"));
}

bool PgGuildStore::containsKey(qint64 key) {
    PgQuery query(db(), QStringLiteral("SELECT 1 FROM tblMembers WHERE ID = $1"), {key});
    return query.next();
}

// The comparison uses the column's collation, so the name matches in any letter case; of several
// matches the first stored one (lowest ID) is returned.
std::optional<Member> PgGuildStore::findMember(const QString& name) {
    std::vector<Member> found =
        readMembers(QStringLiteral(" WHERE Name = $1"), QStringLiteral("ID LIMIT 1"), {name});
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Member> PgGuildStore::altsOf(const QString& mainName, bool byName) {
    return readMembers(QStringLiteral(" WHERE MainChar = $1"),
                       byName ? ascending(QStringLiteral("Name")) + QStringLiteral(", ID")
                              : QStringLiteral("ID"),
                       {mainName});
}

// A main character is a row whose MainChar is the single space; the excluded name is also compared
// by the collation.
std::vector<Member> PgGuildStore::mainCharsExcept(const QString& name) {
    return readMembers(QStringLiteral(" WHERE MainChar = $1 AND Name <> $2"),
                       ascending(QStringLiteral("Name")) + QStringLiteral(", ID"),
                       {QStringLiteral(" "), name});
}

// Counts rows whose MainChar is a space or empty and whose LastOn does not contain "tiv" in any
// letter case; a NULL LastOn makes the NOT expression NULL, so such a row is not counted.
int PgGuildStore::activeMainCount() {
    // LIKE needs a deterministic collation; ILIKE under ICU's root collation
    // ignores letter case as SQLite's LIKE does here.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tblMembers WHERE (MainChar = $1 OR "
                                  "MainChar = $2) AND NOT (LastOn COLLATE \"und-x-icu\" ILIKE $3)"),
                   {QStringLiteral(" "), QStringLiteral(""), QStringLiteral("%tiv%")});
}

// Takes the newest history row of that name; a Moment that is not ISO text gives an invalid time,
// which pgStaleEditMessage shows without date.
PgGuildStore::LastChange PgGuildStore::lastChangeOfName(const QString& name) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Officer, Moment FROM tblHistory WHERE Name = $1 "
                                 "ORDER BY ID DESC LIMIT 1"),
                  {name});
    if (!query.next())
        return {};
    return {query.value(0).toString(),
            QDateTime::fromString(query.value(1).toString(), Qt::ISODate)};
}

// FOR UPDATE locks the matching rows until the transaction ends, so none can change between this
// check and the write that follows. condition takes its value as $1. A row this store never read
// is not stale; one read at another version is.
bool PgGuildStore::checkMembers(const QString& condition, const QVariant& value,
                                const QString& goneName) {
    PgQuery query(db(),
                  QStringLiteral("SELECT ID, RowVersion, ChangedBy, "
                                 "extract(epoch FROM ChangedAt)::bigint, Name "
                                 "FROM tblMembers WHERE ") +
                      condition + QStringLiteral(" ORDER BY ID FOR UPDATE"),
                  {value});
    if (!query.isValid())
        return false;
    bool any = false;
    while (query.next()) {
        any = true;
        const auto seen = m_seenMembers.find(query.value(0).toLongLong());
        if (seen == m_seenMembers.end() || seen->second.version == query.value(1).toLongLong())
            continue;
        // A NULL ChangedAt gives an invalid QVariant and so a message without date.
        const QVariant at = query.value(3);
        return fail(pgStaleEditMessage(QCoreApplication::translate("PgGuildStore", "Der Char „%1“")
                                           .arg(query.value(4).toString()),
                                       query.value(2).toString(),
                                       at.isValid() ? QDateTime::fromSecsSinceEpoch(at.toLongLong())
                                                    : QDateTime(),
                                       false),
                    true);
    }
    // Rows were found and none was stale, or no vanished name is to be checked.
    if (any || goneName.isEmpty())
        return true;
    // Gone: only stale when this store had shown a row of that name.
    for (const auto& [key, seen] : m_seenMembers)
        if (seen.name.compare(goneName, Qt::CaseInsensitive) == 0) {
            const LastChange change = lastChangeOfName(goneName);
            return fail(
                pgStaleEditMessage(
                    QCoreApplication::translate("PgGuildStore", "Der Char „%1“").arg(goneName),
                    change.officer, change.moment, true),
                true);
        }
    return true;
}

// Refreshes the baseline after this officer's own write, so its next edit of these rows is not
// refused as stale.
void PgGuildStore::rememberMembers(const QString& condition, const QVariantList& values) {
    PgQuery query(db(),
                  QStringLiteral("SELECT ID, RowVersion, Name FROM tblMembers WHERE ") + condition,
                  values);
    while (query.next())
        m_seenMembers[query.value(0).toLongLong()] = {query.value(1).toLongLong(),
                                                       query.value(2).toString()};
}

// The new row is a main character (MainChar a single space) with Rank -1. If no row was inserted,
// a row of that name, in any letter case, exists already and is reported as a stale view together
// with whoever added it.
bool PgGuildStore::addMember(const QString& name) {
    return write([&] {
        // Two officers adding the same name: the second finds it stored.
        if (!db().execute(
                QStringLiteral("INSERT INTO tblMembers (Name, Rank, MainChar) SELECT $1, -1, $2 "
                               "WHERE NOT EXISTS (SELECT 1 FROM tblMembers WHERE Name = $1)"),
                {name, QStringLiteral(" ")}))
            return false;
        if (db().changedRows() == 0) {
            PgQuery who(db(),
                        QStringLiteral("SELECT ChangedBy, extract(epoch FROM ChangedAt)::bigint "
                                       "FROM tblMembers WHERE Name = $1 ORDER BY ID LIMIT 1"),
                        {name});
            who.next();
            return fail(QCoreApplication::translate(
                            "PgGuildStore", "Der Char „%1“ wurde inzwischen von %2 hinzugefügt. "
                                            "Die Ansicht wird neu geladen.")
                            .arg(name, who.value(0).toString().isEmpty()
                                           ? QCoreApplication::translate("PgGuildStore",
                                                                         "einem anderen Offizier")
                                           : who.value(0).toString()),
                        true);
        }
        rememberMembers(QStringLiteral("Name = $1"), {name});
        return true;
    });
}

// Inside a transaction the update is queued and sent later in one batch. A second update of a key
// already queued flushes the queue first: an UPDATE ... FROM with the same row twice in the join
// applies only one of them.
bool PgGuildStore::updateMember(qint64 key, const MemberUpdate& update) {
    if (m_inTransaction) {
        // A second update of the same row goes after the first.
        for (const auto& pending : m_pendingUpdates)
            if (pending.first == key) {
                flushPending();
                break;
            }
        m_pendingUpdates.emplace_back(key, update);
        // Reports only earlier flush failures; the queued update itself is checked when it is
        // sent.
        return !m_flushFailed;
    }
    // The single update uses the same rules as the batched one in flushPending: LastName as given,
    // other fields kept when absent, a blank MainChar set to a single space.
    return write([&] {
        PgQuery query(
            db(),
            QStringLiteral(
                "UPDATE tblMembers SET LastName = $1, Race = COALESCE($2, Race), "
                "Class = COALESCE($3, Class), Level = COALESCE($4::bigint, Level), "
                "RP = COALESCE($5::bigint, RP), Rank = COALESCE($6::bigint, Rank), "
                "LastOn = COALESCE($7, LastOn), "
                "MainChar = CASE WHEN btrim(COALESCE(MainChar, ''), ' ') = '' THEN ' ' "
                "ELSE MainChar END, RosterLastOn = COALESCE($8, RosterLastOn) "
                "WHERE ID = $9 RETURNING RowVersion"),
            {update.lastName, update.race, update.characterClass, update.level,
             update.realmPoints, update.rank, update.lastOn, update.rosterLastOn, key});
        if (!query.isValid())
            return false;
        // This officer's own change leaves its view current.
        const auto seen = m_seenMembers.find(key);
        if (query.next() && seen != m_seenMembers.end())
            seen->second.version = query.value(0).toLongLong();
        return true;
    });
}

// The name doubles as the vanished name, so a row that this view showed and another officer
// removed is reported as removed.
bool PgGuildStore::setMainChar(const QString& name, const QString& mainChar) {
    return write([&] {
        if (!checkMembers(QStringLiteral("Name = $1"), name, name) ||
            !db().execute(QStringLiteral("UPDATE tblMembers SET MainChar = $1 "
                                                 "WHERE Name = $2"),
                                  {mainChar, name}))
            return false;
        rememberMembers(QStringLiteral("Name = $1"), {name});
        return true;
    });
}

// No vanished name is passed: having no alts left is not reported. The moved alts are remembered
// under the new main character.
bool PgGuildStore::moveAlts(const QString& oldMain, const QString& newMain) {
    return write([&] {
        if (!checkMembers(QStringLiteral("MainChar = $1"), oldMain, QString()) ||
            !db().execute(QStringLiteral("UPDATE tblMembers SET MainChar = $1 "
                                                 "WHERE MainChar = $2"),
                                  {newMain, oldMain}))
            return false;
        rememberMembers(QStringLiteral("MainChar = $1"), {newMain});
        return true;
    });
}

namespace {

// Moves the rows the condition ("%1" for its value's placeholder) selects;
// `name` is the character the event names.
bool moveWhere(PgConnection& connection, const QString& condition, const QVariant& value,
               const QString& name, LeftHow how, const HistoryContext& history,
               const QString& officer) {
    // The same moment goes into LeftAt and the history row. In the copy, $1 and $2 are taken by
    // moment and how, so the condition's value becomes $3: "Name = %1" turns into "Name = $3".
    // ORDER BY ID keeps the former rows' IDs in member order.
    if (history.enabled) {
        const QString moment = history.momentOrNow();
        if (!connection.execute(QStringLiteral("INSERT INTO tblFormer (") + kMemberColumns +
                                    QStringLiteral(", LeftAt, LeftHow) SELECT ") +
                                    kMemberColumns +
                                    QStringLiteral(", $1, $2 FROM tblMembers WHERE ") +
                                    condition.arg(QStringLiteral("$3")) +
                                    QStringLiteral(" ORDER BY ID"),
                                {moment, howKey(how), value}))
            return false;
        // No row of that name: nothing left, so nothing to record.
        if (connection.changedRows() > 0 &&
            !connection.execute(
                QStringLiteral("INSERT INTO tblHistory (Name, Moment, Kind, Run, Officer) "
                               "VALUES ($1, $2, $3, $4, $5)"),
                {name, moment,
                 HistoryKindWord(how == LeftHow::Roster ? HistoryKind::Left : HistoryKind::Deleted),
                 history.run > 0 ? QVariant(history.run) : QVariant(), officer}))
            return false;
    }
    // In the delete the value is the only parameter, so the condition becomes "Name = $1" or "ID =
    // $1".
    return connection.execute(
        QStringLiteral("DELETE FROM tblMembers WHERE ") + condition.arg(QStringLiteral("$1")),
        {value});
}

} // namespace

// A history run of 0 marks a change by hand, which is checked against the view first; any other
// run skips the check.
bool PgGuildStore::moveToFormer(const QString& name, LeftHow how, const HistoryContext& history) {
    return write([&] {
        const bool byHand = history.run == 0;
        return (!byHand || checkMembers(QStringLiteral("Name = $1"), name, name)) &&
               moveWhere(db(), QStringLiteral("Name = %1"), name, name, how, history,
                         m_officer);
    });
}

// With no vanished name, a row that disappeared is not reported; the rest matches moveToFormer.
bool PgGuildStore::moveRowToFormer(qint64 key, const QString& name, LeftHow how,
                                   const HistoryContext& history) {
    return write([&] {
        const bool byHand = history.run == 0;
        return (!byHand || checkMembers(QStringLiteral("ID = $1"), key, QString())) &&
               moveWhere(db(), QStringLiteral("ID = %1"), key, name, how, history,
                         m_officer);
    });
}

// Rank rows are keyed by Pos, their primary key, since several rows may carry the same ID; the ID
// is kept as text in place of a name.
std::vector<RankTitleRow> PgGuildStore::rankTitles() {
    std::vector<RankTitleRow> rows;
    PgQuery query(db(),
                  QStringLiteral("SELECT Pos, ID, Name, RowVersion FROM tblRanks ORDER BY Pos"));
    while (query.next()) {
        rows.push_back({numberOf(query.value(1)), textOf(query.value(2))});
        m_seenRanks[query.value(0).toLongLong()] = {query.value(3).toLongLong(),
                                                     query.value(1).toString()};
    }
    return rows;
}

// Returns the title of the first row with that ID in Pos order, or empty text when none; every
// matching row's version is remembered.
QString PgGuildStore::rankTitle(qint64 id) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Pos, RowVersion FROM tblRanks WHERE ID = $1 "
                                 "ORDER BY Pos"),
                  {id});
    QString title;
    bool first = true;
    while (query.next()) {
        if (first)
            title = query.value(0).toString();
        first = false;
        m_seenRanks[query.value(1).toLongLong()] = {query.value(2).toLongLong(),
                                                     QString::number(id)};
    }
    return title;
}

// Checks all rows with that rank ID against the versions seen, under FOR UPDATE, then updates them
// all; an empty title is stored as NULL. The returned versions become the new baseline.
bool PgGuildStore::setRankTitle(qint64 id, const QString& title) {
    return write([&] {
        {
            PgQuery rows(db(),
                         QStringLiteral("SELECT Pos, RowVersion, ChangedBy, "
                                        "extract(epoch FROM ChangedAt)::bigint FROM tblRanks "
                                        "WHERE ID = $1 FOR UPDATE"),
                         {id});
            if (!rows.isValid())
                return false;
            while (rows.next()) {
                const auto seen = m_seenRanks.find(rows.value(0).toLongLong());
                if (seen == m_seenRanks.end() || seen->second.version == rows.value(1).toLongLong())
                    continue;
                const QVariant at = rows.value(3);
                return fail(
                    pgStaleEditMessage(
                        QCoreApplication::translate("PgGuildStore", "Der Titel von Rang %1")
                            .arg(id),
                        rows.value(2).toString(),
                        at.isValid() ? QDateTime::fromSecsSinceEpoch(at.toLongLong()) : QDateTime(),
                        false),
                    true);
            }
        }
        PgQuery update(db(),
                       QStringLiteral("UPDATE tblRanks SET Name = $1 WHERE ID = $2 "
                                      "RETURNING Pos, RowVersion"),
                       {title.isEmpty() ? QVariant() : QVariant(title), id});
        if (!update.isValid())
            return false;
        while (update.next())
            m_seenRanks[update.value(0).toLongLong()] = {update.value(1).toLongLong(),
                                                          QString::number(id)};
        return true;
    });
}

// Returns 0 when the run could not be stored; a run number above 0 is the success.
qint64 PgGuildStore::startRun(const QString& moment) {
    qint64 run = 0;
    write([&] {
        PgQuery query(db(),
                      QStringLiteral("INSERT INTO tblRuns (Moment, Officer) VALUES ($1, $2) "
                                     "RETURNING ID"),
                      {moment, m_officer});
        if (query.next())
            run = query.value(0).toLongLong();
        return run > 0;
    });
    return run;
}

// Inside a transaction the event is queued and goes out with the next flush, in the order queued.
bool PgGuildStore::recordEvent(const HistoryEvent& event, qint64 run) {
    if (m_inTransaction) {
        m_pendingEvents.emplace_back(event, run);
        return !m_flushFailed;
    }
    return write([&] {
        return db().execute(
            QStringLiteral("INSERT INTO tblHistory (Name, Moment, Kind, OldValue, NewValue, Run, "
                           "Officer) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
            {event.name, event.moment, HistoryKindWord(event.kind), nullable(event.oldValue),
             nullable(event.newValue), run > 0 ? QVariant(run) : QVariant(), m_officer});
    });
}

namespace {

// Expects the columns Name, Moment, Kind, OldValue, NewValue in that order; a NULL value becomes
// empty text.
QList<HistoryEvent> readEvents(PgQuery& query) {
    QList<HistoryEvent> events;
    while (query.next())
        events.append({query.value(0).toString(), query.value(1).toString(),
                       HistoryKindOfWord(query.value(2).toString()), query.value(3).toString(),
                       query.value(4).toString()});
    return events;
}

} // namespace

// A negative limit binds NULL, and LIMIT NULL returns all rows; the newest come first.
QList<HistoryEvent> PgGuildStore::characterHistory(const QString& name, int limit) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Moment, Kind, OldValue, NewValue FROM tblHistory "
                                 "WHERE Name = $1 ORDER BY ID DESC LIMIT $2"),
                  {name, limit < 0 ? QVariant() : QVariant(limit)});
    return readEvents(query);
}

int PgGuildStore::characterHistoryCount(const QString& name) {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tblHistory WHERE Name = $1"), {name});
}

bool PgGuildStore::hasHistory() {
    PgQuery query(db(), QStringLiteral("SELECT 1 FROM tblHistory LIMIT 1"));
    return query.next();
}

// Moment is text, so the comparison and the order are by text, which is chronological for ISO
// moments of the same form.
QList<HistoryEvent> PgGuildStore::eventsSince(const QString& moment) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Moment, Kind, OldValue, NewValue FROM tblHistory "
                                 "WHERE Moment >= $1 ORDER BY Moment DESC NULLS LAST, ID DESC"),
                  {moment});
    return readEvents(query);
}

QList<HistoryEvent> PgGuildStore::runEvents(qint64 run) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Moment, Kind, OldValue, NewValue FROM tblHistory "
                                 "WHERE Run = $1 ORDER BY ID"),
                  {run});
    return readEvents(query);
}

// The newest run is the one with the highest ID; a run without events still counts as existing. A
// value that is not a number reads as 0.
RunSummary PgGuildStore::lastRunSummary() {
    RunSummary summary;
    qint64 run = 0;
    {
        PgQuery last(db(),
                     QStringLiteral("SELECT ID, Moment FROM tblRuns ORDER BY ID DESC LIMIT 1"));
        if (!last.next())
            return summary;
        run = last.value(0).toLongLong();
        summary.moment = last.value(1).toString();
    }
    summary.exists = true;
    PgQuery events(db(),
                   QStringLiteral("SELECT Kind, OldValue, NewValue FROM tblHistory WHERE Run = $1"),
                   {run});
    while (events.next())
        CountRunEvent(summary, events.value(0).toString(),
                      events.value(1).toString().toLongLong(),
                      events.value(2).toString().toLongLong());
    return summary;
}

// Each listed former member is remembered, so restoreFormer can tell a row removed by someone else
// from one it never showed.
QList<FormerMember> PgGuildStore::formerMembers() {
    QList<FormerMember> members;
    PgQuery query(db(),
                  QStringLiteral("SELECT ID, Name, LastName, Class, Level, LeftAt, LeftHow FROM "
                                 "tblFormer ORDER BY Name ASC NULLS FIRST, LeftAt DESC NULLS "
                                 "LAST, ID DESC"));
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        members.append({id, query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(),
                        query.value(5).toString(),
                        query.value(6).toString() == kByHand ? LeftHow::Hand : LeftHow::Roster});
        m_seenFormer[id] = query.value(1).toString();
    }
    return members;
}

int PgGuildStore::formerMemberCount() {
    return countOf(QStringLiteral("SELECT COUNT(*) FROM tblFormer"));
}

// Returns 0 when the name has no former row; for several, the latest LeftAt wins, then the highest
// ID.
qint64 PgGuildStore::newestFormerId(const QString& name) {
    PgQuery query(db(),
                  QStringLiteral("SELECT ID FROM tblFormer WHERE Name = $1 "
                                 "ORDER BY LeftAt DESC NULLS LAST, ID DESC LIMIT 1"),
                  {name});
    return query.next() ? query.value(0).toLongLong() : 0;
}

// Empty when no former row exists, when its main character is blank, or when it names the
// character itself in any letter case.
QString PgGuildStore::formerMainCharacter(const QString& name) {
    PgQuery query(db(),
                  QStringLiteral("SELECT MainChar FROM tblFormer WHERE Name = $1 "
                                 "ORDER BY LeftAt DESC NULLS LAST, ID DESC LIMIT 1"),
                  {name});
    const QString mainChar = query.next() ? TrimBlanks(query.value(0).toString()) : QString();
    return mainChar.compare(name, Qt::CaseInsensitive) == 0 ? QString() : mainChar;
}

// The former row is locked, then refused if a member of that name is stored. Example of the main
// character restored: Bob's former main was Ann; if Ann is now an alt of Cara, Bob gets Cara; if
// Ann is a main, Bob gets Ann; if Ann is not stored, Bob is his own main.
Restoration PgGuildStore::restoreFormer(qint64 formerId, const QString& how,
                                        const HistoryContext& history) {
    Restoration restoration;
    const bool byHand = history.run == 0;
    const bool written = write([&] {
        QString mainChar;
        {
            PgQuery former(db(),
                           QStringLiteral("SELECT Name, MainChar FROM tblFormer WHERE ID = $1 "
                                          "FOR UPDATE"),
                           {formerId});
            if (!former.isValid()) {
                restoration.result = RestoreResult::Failed;
                return false;
            }
            // A missing row is only reported as a stale view when this store had shown it and the
            // restore is by hand.
            if (!former.next()) {
                // Restored (or gone) meanwhile by someone else.
                const auto seen = m_seenFormer.find(formerId);
                if (byHand && seen != m_seenFormer.end()) {
                    restoration.result = RestoreResult::Failed;
                    restoration.name = seen->second;
                    const LastChange change = lastChangeOfName(seen->second);
                    return fail(pgStaleEditMessage(QCoreApplication::translate(
                                                       "PgGuildStore", "Der ehemalige Char „%1“")
                                                       .arg(seen->second),
                                                   change.officer, change.moment, true),
                                true);
                }
                return false;
            }
            restoration.name = former.value(0).toString();
            mainChar = former.value(1).toString();
        }
        if (countOf(QStringLiteral("SELECT COUNT(*) FROM tblMembers WHERE Name = $1"),
                    {restoration.name}) > 0) {
            // Returning false rolls the transaction back; the result tells the caller why.
            restoration.result = RestoreResult::AlreadyStored;
            return false;
        }
        // The main character it pointed to, or the one that character was
        // handed to meanwhile; its own main character when gone.
        QString restoredMain = QStringLiteral(" ");
        if (!TrimBlanks(mainChar).isEmpty()) {
            PgQuery query(db(),
                          QStringLiteral("SELECT Name, MainChar FROM tblMembers WHERE Name = $1 "
                                         "ORDER BY ID LIMIT 1"),
                          {mainChar});
            if (query.next()) {
                const QString itsMain = query.value(1).toString();
                restoredMain = TrimBlanks(itsMain).isEmpty() ? query.value(0).toString() : itsMain;
            }
        }
        const bool ok =
            db().execute(
                QStringLiteral("INSERT INTO tblMembers (") + kMemberColumns +
                    QStringLiteral(") SELECT Name, LastName, Race, Class, Level, Rank, RP, $1, "
                                   "LastOn, RosterLastOn FROM tblFormer WHERE ID = $2"),
                {restoredMain, formerId}) &&
            db().execute(QStringLiteral("DELETE FROM tblFormer WHERE ID = $1"),
                                 {formerId}) &&
            (!history.enabled ||
             db().execute(
                 QStringLiteral("INSERT INTO tblHistory (Name, Moment, Kind, NewValue, Run, "
                                "Officer) VALUES ($1, $2, $3, $4, $5, $6)"),
                 {restoration.name, history.momentOrNow(), HistoryKindWord(HistoryKind::Restored), how,
                  history.run > 0 ? QVariant(history.run) : QVariant(), m_officer}));
        restoration.result = ok ? RestoreResult::Restored : RestoreResult::Failed;
        if (ok) {
            // Gone by this officer's own hand: not a stale view.
            m_seenFormer.erase(formerId);
            rememberMembers(QStringLiteral("Name = $1"), {restoration.name});
        }
        return ok;
    });
    // The change succeeded but the commit failed, so nothing was restored.
    if (!written && restoration.result == RestoreResult::Restored)
        restoration.result = RestoreResult::Failed;
    return restoration;
}

// Run snapshots and the watch list ------------------------------------------

namespace {

// The history values as whole numbers; a value that is not one counts 0
// (a cast alone would abort the statement).
QString wholeNumber(const char* column) {
    // Up to 18 digits always fit a bigint: "12" gives 12, " -3 " gives -3, "abc" or a 19-digit
    // value gives 0.
    const QString c = QString::fromLatin1(column);
    return QStringLiteral("(CASE WHEN %1 ~ '^ *-?[0-9]{1,18} *$' THEN %1::bigint ELSE 0 END)")
        .arg(c);
}

// The counts a run's history rows give, for the row of tblRuns in the
// statement.
QString eventCounts() {
    // Gain is NewValue minus OldValue. Level-ups count only positive gains, while RP gains are
    // summed with their sign; joined and restored events both count as joins.
    const QString gain = wholeNumber("h.NewValue") + QStringLiteral("-") +
                         wholeNumber("h.OldValue");
    return QStringLiteral(
               "Joined=(SELECT COUNT(*) FROM tblHistory h WHERE h.Run=tblRuns.ID "
               "AND h.Kind IN ('joined', 'restored')), "
               "LeftGuild=(SELECT COUNT(*) FROM tblHistory h WHERE h.Run=tblRuns.ID "
               "AND h.Kind='left'), "
               "LevelUps=(SELECT COALESCE(SUM(GREATEST(%1, 0)), 0)::bigint FROM tblHistory h "
               "WHERE h.Run=tblRuns.ID AND h.Kind='level'), "
               "RPGained=(SELECT COALESCE(SUM(%1), 0)::bigint FROM tblHistory h "
               "WHERE h.Run=tblRuns.ID AND h.Kind='rp')")
        .arg(gain);
}

} // namespace

// A player is keyed by its main character's name, case-folded, or its own when MainChar is blank.
// Example: Ann (main, inactive), Bob (alt of Ann, active), Cid (alt of Dora, not stored, inactive)
// give 3 characters, 1 active character and players ann and dora, 1 active.
bool PgGuildStore::recordRunSnapshot(qint64 run) {
    if (run <= 0)
        return false;
    return write([&] {
        int characters = 0, activeChars = 0;
        // A player is a main character with its alts, active when any of
        // its characters is; an alt whose main is not stored counts under
        // that name.
        QHash<QString, bool> players;
        {
            PgQuery query(db(), QStringLiteral("SELECT Name, MainChar, LastOn FROM tblMembers "
                                               "WHERE Name IS NOT NULL"));
            if (!query.isValid())
                return false;
            while (query.next()) {
                ++characters;
                const bool active = IsActiveLastOn(query.value(2).toString());
                activeChars += active ? 1 : 0;
                const QString main = TrimBlanks(query.value(1).toString());
                const QString player =
                    (main.isEmpty() ? query.value(0).toString() : main).toCaseFolded();
                bool& playerActive = players[player];
                playerActive = playerActive || active;
            }
        }
        int activePlayers = 0;
        for (bool active : std::as_const(players))
            activePlayers += active ? 1 : 0;
        // Characters and players are counted here in C++, while the event counts come from the
        // history rows within the same UPDATE.
        return db().execute(QStringLiteral("UPDATE tblRuns SET Characters=$1, ActiveChars=$2, "
                                           "ActivePlayers=$3, ") +
                                eventCounts() + QStringLiteral(" WHERE ID=$4"),
                            {characters, activeChars, activePlayers, run});
    });
}

// Ordered by Moment, then ID for runs of the same moment; a NULL count stays an invalid QVariant.
QList<RunSnapshot> PgGuildStore::runSnapshots() {
    QList<RunSnapshot> runs;
    PgQuery query(db(), QStringLiteral("SELECT ID, Moment, Characters, ActiveChars, "
                                       "ActivePlayers, Joined, LeftGuild, LevelUps, RPGained "
                                       "FROM tblRuns ORDER BY Moment, ID"));
    // Whole numbers as qint64, as the SQLite store gives them.
    const auto count = [&](int column) {
        const QVariant v = query.value(column);
        return v.isValid() ? QVariant(v.toLongLong()) : QVariant();
    };
    while (query.next())
        runs.append({query.value(0).toLongLong(), query.value(1).toString(), count(2), count(3),
                     count(4), count(5), count(6), count(7), count(8)});
    return runs;
}

QString PgGuildStore::firstRunMoment() {
    PgQuery query(db(), QStringLiteral("SELECT MIN(Moment) FROM tblRuns"));
    return query.next() ? query.value(0).toString() : QString();
}

// Builds one placeholder per kind, e.g. two kinds give "Kind IN ($1, $2)"; an empty list returns
// at once, since IN () is not valid SQL. GROUP BY follows the collation, so a name in several
// letter cases forms one group.
QHash<QString, QString> PgGuildStore::eventMomentsByName(const QList<HistoryKind>& kinds,
                                                         bool newest) {
    QHash<QString, QString> moments;
    if (kinds.isEmpty())
        return moments;
    QStringList marks;
    QVariantList values;
    for (HistoryKind kind : kinds) {
        values << HistoryKindWord(kind);
        marks << QStringLiteral("$%1").arg(values.size());
    }
    PgQuery query(db(), QStringLiteral("SELECT MIN(Name), ") +
                            (newest ? QStringLiteral("MAX") : QStringLiteral("MIN")) +
                            QStringLiteral("(Moment) FROM tblHistory WHERE Kind IN (") +
                            marks.join(QStringLiteral(", ")) +
                            QStringLiteral(") AND Name IS NOT NULL GROUP BY Name"),
                  values);
    while (query.next())
        moments.insert(query.value(0).toString().toCaseFolded(), query.value(1).toString());
    return moments;
}

// Sums per kind since the moment; a kind without rows keeps its default in Gains. Example: level
// rows 10 to 11 and 11 to 13 give 3 levels.
Gains PgGuildStore::gainsSince(const QString& name, const QString& moment) {
    Gains gains;
    PgQuery query(db(),
                  QStringLiteral("SELECT Kind, COALESCE(SUM(%1-%2), 0)::bigint FROM tblHistory "
                                 "WHERE Name=$1 AND Moment>=$2 AND Kind IN ('level', 'rp') "
                                 "GROUP BY Kind")
                      .arg(wholeNumber("NewValue"), wholeNumber("OldValue")),
                  {name, moment});
    // The query filters on 'level' and 'rp', so any other kind here is 'rp'.
    while (query.next())
        (query.value(0).toString() == QLatin1String("level") ? gains.levels
                                                             : gains.realmPoints) =
            query.value(1).toLongLong();
    return gains;
}

// A blank name is refused before any transaction; an existing mark gets the new reason but keeps
// its moment.
bool PgGuildStore::markPlayer(const QString& name, const QString& reason,
                              const QString& moment) {
    if (name.trimmed().isEmpty())
        return false;
    return write([&] {
        // A mark of that name in any letter case (the collation) gets the reason.
        PgQuery updated(db(), QStringLiteral("UPDATE tblWatch SET Reason=$1 WHERE Name=$2 "
                                             "RETURNING ID"),
                        {reason, name});
        if (!updated.isValid())
            return false;
        if (updated.next())
            return true;
        return db().execute(
            QStringLiteral("INSERT INTO tblWatch (Name, Reason, Moment) VALUES ($1, $2, $3)"),
            {name, reason, moment});
    });
}

// Removes the mark in any letter case; no mark counts as success.
bool PgGuildStore::unmarkPlayer(const QString& name) {
    return write([&] {
        return db().execute(QStringLiteral("DELETE FROM tblWatch WHERE Name=$1"), {name});
    });
}

// Returns an empty entry when the name has no mark.
WatchEntry PgGuildStore::watchMark(const QString& name) {
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Reason, Moment FROM tblWatch WHERE Name=$1 "
                                 "ORDER BY ID LIMIT 1"),
                  {name});
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
}

QList<WatchEntry> PgGuildStore::watchList() {
    QList<WatchEntry> entries;
    PgQuery query(db(),
                  QStringLiteral("SELECT Name, Reason, Moment FROM tblWatch ORDER BY Name, ID"));
    while (query.next())
        entries.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return entries;
}

// Lists joined and restored characters of the run that carry a mark themselves or whose main
// character does. DISTINCT ON (h.ID) keeps one hit per history row when the joins match several
// rows.
QList<WatchHit> PgGuildStore::watchHitsOfRun(qint64 run) {
    QList<WatchHit> hits;
    if (run <= 0)
        return hits;
    // The character's own mark wins over its main character's.
    PgQuery query(db(),
                  QStringLiteral("SELECT DISTINCT ON (h.ID) h.Name, COALESCE(own.Name, main.Name), "
                                 "COALESCE(own.Reason, main.Reason) FROM tblHistory h "
                                 "LEFT JOIN tblMembers m ON m.Name=h.Name "
                                 "LEFT JOIN tblWatch own ON own.Name=h.Name "
                                 "LEFT JOIN tblWatch main ON main.Name=btrim(m.MainChar) "
                                 "WHERE h.Run=$1 AND h.Kind IN ('joined', 'restored') "
                                 "AND (own.ID IS NOT NULL OR main.ID IS NOT NULL) "
                                 "ORDER BY h.ID"),
                  {run});
    while (query.next())
        hits.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return hits;
}

} // namespace kelvorn::core
