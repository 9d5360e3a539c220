// SPDX-License-Identifier: GPL-3.0-or-later
#include "../core/fulldisk.h"
#include "app/unattended.h"
#include "core/guildstate.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "heraldfixture.h"
#include "programrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

namespace {

using test::ProgramRun;

// The program as a scheduled job starts it, with the time-out when given.
ProgramRun runWithoutDisplay(const QStringList& arguments, const QString& timeOut = QString()) {
    // The environment comes from test::ScheduledJobEnvironment; KELVORN_TIMEOUT is added only for
    // a non-empty timeOut, so the empty default leaves that environment as it is.
    QProcessEnvironment environment = test::ScheduledJobEnvironment();
    if (!timeOut.isEmpty())
        environment.insert("KELVORN_TIMEOUT", timeOut);
    return test::RunProgram(KELVORN_BINARY, arguments, environment);
}

// Every file below the guild folder but the run log, with a hash of its bytes.
QStringList guildFiles(const QString& guildFolder) {
    QStringList files;
    // QDir::Files without QDir::Hidden, with Subdirectories: the walk covers regular, non-hidden
    // files in the guild folder and every folder below it.
    QDirIterator it(guildFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Every run appends to auto.log, failed runs included, so a list that held it would differ
        // after any run and hide whether anything else changed.
        if (path.endsWith("/auto.log"))
            continue;
        QFile file(path);
        // A file that cannot be opened is left out of the list instead of failing the test.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Each entry is the path, a blank and the hex SHA-256 of the bytes, so two equal lists
        // mean the same paths holding the same contents.
        files << path + " " +
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    // The iterator's order is not fixed, so sorting makes two snapshots of unchanged files compare
    // equal.
    files.sort();
    return files;
}

QString readText(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty string, so a log not yet written reads as "".
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sample roster service is shared by all tests of the suite; each test gets its own temporary
// home folder.
class UnattendedRun : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the service lives until TearDownTestSuite
    // deletes it.
    static void SetUpTestSuite() { s_herald = new roster::test::SampleHerald; }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }
    static roster::test::SampleHerald* s_herald;

    // The temporary folder and everything the program wrote into it are removed when the fixture
    // is destroyed after each test.
    QTemporaryDir home;
    QString guildFolder() const { return home.filePath("Gilden/Silberne Eule"); }
    // The roster's path below the service's base address; it is appended to the faulty base
    // addresses to build addresses that fail in a chosen way.
    QString rosterPath() const { return "/herald/servers/Aldmoor/guilds/1003.xml"; }
    // Writes the roster address into the Settings section of the program settings file. An ASSERT
    // failing in this helper ends only the helper, not the calling test.
    void storeRosterAddress(const QString& url) {
        core::GuildState state(home.path());
        ASSERT_TRUE(core::SetIniValue(state, "Settings", "URL", url,
                                      core::programSettingsPath(state)));
    }
    // Chooses service, server, realm and guild and starts "auto"; the extra arguments in `more`
    // come after "auto".
    ProgramRun firstRun(const QStringList& more = {}) {
        return runWithoutDisplay(QStringList{"--home", home.path(), "--herald",
                                             s_herald->baseURL(), "--server", "Aldmoor",
                                             "--realm", "alb", "--guild", "Silberne Eule",
                                             "auto"} +
                                 more);
    }
};

roster::test::SampleHerald* UnattendedRun::s_herald = nullptr;

TEST_F(UnattendedRun, SucceedsWithASummaryALogLineAndThePages) {
    const ProgramRun run = firstRun();
    ASSERT_EQ(run.status, 0) << run.errorLines().join('\n').toStdString();
    EXPECT_TRUE(run.errorLines().isEmpty()) << run.errorLines().join('\n').toStdString();
    // The page sorted by name and the compact page: every option is on.
    const QString exportFolder = QDir::cleanPath(guildFolder() + "/Export");
    // cleanPath gives the export folder in the same form as the program's summary, without doubled
    // or trailing slashes, so the exact string comparison can hold.
    const QString summary =
        QString::fromUtf8("Silberne Eule: 7 Chars in der Liste, 7 neu "
                          "übernommen, 0 entfernt, 2 Seiten geschrieben nach ") +
        exportFolder;
    // Standard output is exactly the summary and one newline, nothing else.
    EXPECT_EQ(run.output, summary + "\n");
    EXPECT_FALSE(QDir(exportFolder).entryList({"*.htm"}, QDir::Files).isEmpty());
    // The log ends with a newline; SkipEmptyParts drops the empty piece after it, so one written
    // line gives a list of one.
    const QStringList log = readText(guildFolder() + "/auto.log").split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(log.size(), 1);
    // The first 20 characters are the time stamp and a blank: 10 for the day, 1 blank, 8 for the
    // time, 1 blank, e.g. "YYYY-MM-DD HH:MM:SS ".
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d $")
                    .match(log[0].left(20))
                    .hasMatch())
        << log[0].toStdString();
    // Behind the time stamp the log line is the same summary as standard output.
    EXPECT_EQ(log[0].mid(20), summary);

    // Again: nothing new, the log grows by one line.
    const ProgramRun again = runWithoutDisplay({"--home", home.path(), "auto"});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.output.contains("0 neu übernommen"));
    // One newline-ended line for each of the two runs.
    EXPECT_EQ(readText(guildFolder() + "/auto.log").count('\n'), 2);
}

// The member data is written after the macro, from what it imported.
TEST_F(UnattendedRun, WritesTheMemberDataAfterTheMacro) {
    // Both option forms are used: the value as the next argument and attached with "=".
    const ProgramRun run = firstRun({"--export-json", home.filePath("g.json"),
                                     "--export-csv=" + home.filePath("g.csv")});
    ASSERT_EQ(run.status, 0) << run.errorLines().join('\n').toStdString();
    EXPECT_TRUE(run.output.contains("7 neu übernommen"));
    const QJsonObject data =
        QJsonDocument::fromJson(readText(home.filePath("g.json")).toUtf8()).object();
    // Seven entries, as many as the run reports newly taken over.
    EXPECT_EQ(data["characters"].toArray().size(), 7);
    // Header row plus one row for each character.
    EXPECT_EQ(readText(home.filePath("g.csv")).count("\r\n"), 8);
}

// A failed download: status 1, one German line, nothing changed but the log.
TEST_F(UnattendedRun, FailedDownloadsChangeNothing) {
    // The first run creates the guild's files; all failing cases are compared against this one
    // snapshot.
    ASSERT_EQ(firstRun().status, 0);
    const QStringList before = guildFiles(guildFolder());
    ASSERT_FALSE(before.isEmpty());
    // Each case: a label for the trace, the roster address to store and an optional time-out for
    // the run.
    const struct {
        const char* what;
        QString url;
        QString timeOut;
    } cases[] = {
        {"404", s_herald->faultyBaseURL("notfound") + rosterPath(), {}},
        {"refused connection",
         QString("http://127.0.0.1:%1").arg(roster::test::closedPort()) + rosterPath(),
         {}},
        {"stalled server", s_herald->faultyBaseURL("stall") + rosterPath(), "1"},
        {"no XML", s_herald->faultyBaseURL("notxml") + rosterPath(), {}},
    };
    // Each case stores its failing address and runs again in the same home folder, so the cases
    // follow each other over the same guild files.
    for (const auto& c : cases) {
        // Labels any failure inside this iteration with the case's name.
        SCOPED_TRACE(c.what);
        storeRosterAddress(c.url);
        // Read before the run, so the log can be checked to have grown only at its end.
        const QString logBefore = readText(guildFolder() + "/auto.log");
        // Only the stalled case passes a time-out, so that run ends instead of waiting on a server
        // that never answers.
        const ProgramRun run = runWithoutDisplay({"--home", home.path(), "auto"}, c.timeOut);
        // Status 1 is a failed run; a usage error gives 2.
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.errorLines().size(), 1) << run.errorLines().join('\n').toStdString();
        EXPECT_TRUE(run.errorLines()[0].contains("Fehler beim Downloaden!"))
            << run.errorLines()[0].toStdString();
        // No partial import, page or data file: every file but the log is byte for byte as before.
        EXPECT_EQ(guildFiles(guildFolder()), before);
        const QString log = readText(guildFolder() + "/auto.log");
        EXPECT_TRUE(log.startsWith(logBefore)); // never truncated
        // The one error line also ends up in the newly appended part of the log.
        EXPECT_TRUE(log.mid(logBefore.size()).contains(run.errorLines()[0]));
    }
}

// The run log is part of the run: when it cannot be written (a full disk),
// the run fails, and the log keeps every earlier line whole.
TEST(UnattendedRunLog, LogOnAFullDiskFailsTheRun) {
    // Not the fixture: FinishUnattendedRun is called in this process, because the size limit of
    // FullDisk applies to the running process only.
    QTemporaryDir home;
    core::GuildState state(home.path());
    state.setGuildName("Die Recken");
    const QString log = home.filePath("Gilden/Die Recken/auto.log");
    ASSERT_TRUE(QDir().mkpath(home.filePath("Gilden/Die Recken")));
    // 901 bytes are written before the 1000-byte limit, so at most 99 more bytes would fit.
    const QByteArray earlier = QByteArray(900, 'x') + '\n';
    {
        // The block closes the file and flushes its bytes before any limit is set.
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // The second call below returns ExitOk with this default-constructed report, so the failure
    // under the limit comes from writing the log alone.
    const session::MacroReport succeeded;
    {
        // The block keeps the limit to this one call; the destructor restores the size limit and
        // the SIGXFSZ handler before the file is read back.
        const test::FullDisk disk(1000);
        EXPECT_EQ(app::FinishUnattendedRun(state, succeeded, {}), app::ExitFailed);
    }
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Exactly the earlier bytes: no piece of the new line is left behind.
    EXPECT_EQ(file.readAll(), earlier);
    file.close();
    // With the limit gone the same call succeeds.
    EXPECT_EQ(app::FinishUnattendedRun(state, succeeded, {}), app::ExitOk);
}

TEST_F(UnattendedRun, UnknownOptionIsAUsageError) {
    // The unknown option comes before "auto", so no run starts.
    const ProgramRun run = runWithoutDisplay({"--home", home.path(), "--frobnicate", "auto"});
    // Status 2 marks a usage error, unlike the 1 of a failed run.
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.errorLines().size(), 1);
    EXPECT_TRUE(
        run.errorLines()[0].startsWith(QString::fromUtf8("Unbekannte Option „--frobnicate“.")))
        << run.errorLines()[0].toStdString();
    // The home folder stays empty: the arguments are rejected before anything is written.
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST_F(UnattendedRun, HelpExplainsAutoTheStatusesTheLogAndCron) {
    // --help needs no home folder.
    const ProgramRun run = runWithoutDisplay({"--help"});
    EXPECT_EQ(run.status, 0);
    // Each piece is checked on its own, and a failure names the missing piece.
    for (const char* piece : {"auto", "Rückgabewert", "auto.log", "crontab", "KELVORN_TIMEOUT"})
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(piece))) << piece;
}

} // namespace
