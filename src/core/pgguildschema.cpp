// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pgguildschema.h"

#include <QStringList>

namespace kelvorn::core {
namespace {

// Key of the catalog's creation lock (two 32-bit halves: "KELV", 0).
constexpr qint64 kCatalogLock = qint64(0x4B454C56) << 32;

// Every row of the member and rank tables carries its version and who
// changed it last, and when: a change that leaves the row as it was counts
// for nothing. The officer is the session's setting kelvorn.officer.
const char* const kRowVersionFunction =
    "CREATE OR REPLACE FUNCTION public.kelvorn_row_version() RETURNS trigger "
    "LANGUAGE plpgsql AS $body$ BEGIN "
    "IF TG_OP = 'INSERT' THEN "
    "NEW.ChangedBy := current_setting('kelvorn.officer', true); NEW.ChangedAt := now(); "
    "ELSIF NEW::text IS DISTINCT FROM OLD::text THEN "
    "NEW.RowVersion := OLD.RowVersion + 1; "
    "NEW.ChangedBy := current_setting('kelvorn.officer', true); NEW.ChangedAt := now(); "
    "END IF; RETURN NEW; END $body$";

// The guild tables. Identifiers are left unquoted, so PostgreSQL folds them
// to lower case and the statements can name them as the SQLite store does.
// Text columns are unbounded like SQLite's; "text(50)" limited nothing there.
// RowVersion, ChangedBy and ChangedAt let an edit on a stale view be refused
// with the name of whoever changed the row.
const char* const kTables[] = {
    "CREATE TABLE tblMembers (ID bigserial PRIMARY KEY, "
    "Name text COLLATE public.kelvorn_text, LastName text COLLATE public.kelvorn_text, "
    "Race text COLLATE public.kelvorn_text, Class text COLLATE public.kelvorn_text, "
    "Level bigint, Rank bigint, RP bigint, MainChar text COLLATE public.kelvorn_text, "
    "LastOn text COLLATE public.kelvorn_text, RosterLastOn text, "
    "RowVersion bigint NOT NULL DEFAULT 1, ChangedBy text, ChangedAt timestamptz)",
    "CREATE INDEX idxMembersName ON tblMembers (Name)",
    "CREATE INDEX idxMembersMainChar ON tblMembers (MainChar)",
    "CREATE TABLE tblRanks (Pos bigserial PRIMARY KEY, ID bigint, "
    "Name text COLLATE public.kelvorn_text, RowVersion bigint NOT NULL DEFAULT 1, "
    "ChangedBy text, ChangedAt timestamptz)",
    "CREATE TRIGGER trgMembersVersion BEFORE INSERT OR UPDATE ON tblMembers "
    "FOR EACH ROW EXECUTE FUNCTION public.kelvorn_row_version()",
    "CREATE TRIGGER trgRanksVersion BEFORE INSERT OR UPDATE ON tblRanks "
    "FOR EACH ROW EXECUTE FUNCTION public.kelvorn_row_version()",
    "CREATE TABLE tblRuns (ID bigserial PRIMARY KEY, Moment text, Officer text, "
    "Characters bigint, ActiveChars bigint, ActivePlayers bigint, Joined bigint, "
    "LeftGuild bigint, LevelUps bigint, RPGained bigint)",
    "CREATE TABLE tblHistory (ID bigserial PRIMARY KEY, Name text COLLATE public.kelvorn_text, "
    "Moment text, Kind text, OldValue text, NewValue text, Run bigint, Officer text)",
    "CREATE INDEX idxHistoryName ON tblHistory (Name)",
    "CREATE INDEX idxHistoryRun ON tblHistory (Run)",
    "CREATE TABLE tblFormer (ID bigserial PRIMARY KEY, Name text COLLATE public.kelvorn_text, "
    "LastName text COLLATE public.kelvorn_text, Race text COLLATE public.kelvorn_text, "
    "Class text COLLATE public.kelvorn_text, Level bigint, Rank bigint, RP bigint, "
    "MainChar text COLLATE public.kelvorn_text, LastOn text COLLATE public.kelvorn_text, "
    "RosterLastOn text, LeftAt text, LeftHow text)",
    "CREATE INDEX idxFormerName ON tblFormer (Name)",
    "CREATE TABLE tblWatch (ID bigserial PRIMARY KEY, Name text COLLATE public.kelvorn_text, "
    "Reason text, Moment text)",
    "CREATE INDEX idxWatchName ON tblWatch (Name)",
};

} // namespace

QString pgGuildSchema(qint64 guildId) {
    return QStringLiteral("guild_%1").arg(guildId);
}

const QStringList& pgGuildTables() {
    static const QStringList tables = {QStringLiteral("tblMembers"), QStringLiteral("tblRanks"),
                                       QStringLiteral("tblRuns"), QStringLiteral("tblHistory"),
                                       QStringLiteral("tblFormer"), QStringLiteral("tblWatch")};
    return tables;
}

bool pgEnsureCatalog(PgConnection& connection) {
    // Quick path: both exist (the usual case; needs no write right).
    {
        PgQuery exists(connection,
                       QStringLiteral("SELECT to_regclass('public.kelvorn_guilds') IS NOT NULL "
                                      "AND EXISTS (SELECT 1 FROM pg_collation c JOIN "
                                      "pg_namespace n ON n.oid = c.collnamespace WHERE "
                                      "n.nspname = 'public' AND c.collname = 'kelvorn_text') "
                                      "AND to_regproc('public.kelvorn_row_version') IS NOT NULL"));
        if (exists.next() && exists.value(0).toBool())
            return true;
    }
    // PostgreSQL 15 refuses LIKE on a nondeterministic collation: the
    // statements that need LIKE name a deterministic one for it.
    bool ok = connection.execute(QStringLiteral("BEGIN")) &&
              connection.execute(QStringLiteral("SELECT pg_advisory_xact_lock($1)"),
                                 {kCatalogLock}) &&
              connection.execute(QStringLiteral(
                  "CREATE COLLATION IF NOT EXISTS public.kelvorn_text (provider = icu, "
                  "locale = 'de-DE-u-ks-level2', deterministic = false)")) &&
              connection.execute(QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS public.kelvorn_guilds (ID bigserial PRIMARY KEY, "
                  "Name text COLLATE public.kelvorn_text NOT NULL UNIQUE, "
                  "CreatedAt timestamptz NOT NULL DEFAULT now(), CreatedBy text)")) &&
              connection.execute(QString::fromLatin1(kRowVersionFunction)) &&
              connection.execute(QStringLiteral("COMMIT"));
    if (!ok)
        connection.rollback();
    return ok;
}

qint64 pgFindGuild(PgConnection& connection, const QString& guildName) {
    PgQuery query(connection,
                  QStringLiteral("SELECT ID FROM public.kelvorn_guilds WHERE Name = $1"),
                  {guildName});
    if (!query.isValid())
        return -1;
    return query.next() ? query.value(0).toLongLong() : 0;
}

qint64 pgCreateGuild(PgConnection& connection, const QString& guildName, const QString& officer) {
    PgQuery insert(connection,
                   QStringLiteral("INSERT INTO public.kelvorn_guilds (Name, CreatedBy) "
                                  "VALUES ($1, $2) RETURNING ID"),
                   {guildName, officer});
    if (!insert.next())
        return 0;
    const qint64 id = insert.value(0).toLongLong();
    // The schema's name is made from the number alone, never from the guild's name.
    if (!connection.execute(QStringLiteral("CREATE SCHEMA ") + pgGuildSchema(id)) ||
        !pgUseGuild(connection, id))
        return 0;
    for (const char* sql : kTables)
        if (!connection.execute(QString::fromLatin1(sql)))
            return 0;
    for (int n = 0; n <= 9; ++n)
        if (!connection.execute(QStringLiteral("INSERT INTO tblRanks (ID) VALUES ($1)"), {n}))
            return 0;
    return id;
}

bool pgUseGuild(PgConnection& connection, qint64 guildId) {
    return connection.execute(QStringLiteral("SELECT set_config('search_path', $1, false)"),
                              {pgGuildSchema(guildId) + QStringLiteral(", public")});
}

} // namespace kelvorn::core
