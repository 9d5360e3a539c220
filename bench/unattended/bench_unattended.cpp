// SPDX-License-Identifier: GPL-3.0-or-later
// `kelvorn auto` beside the least a program must do for the same job
// (bench_lowerbound), run in turns against the same sample roster, at 2,000
// and 32,000 characters, for the import run (an empty guild takes over every
// character, then the update run) and the update run (one character is taken
// over again, so the update run goes over all of them). The export is a full
// set with statistics and the compact page: 19 pages.
//
//   bench_unattended [--rounds N] [--sizes 2000,32000] [--startup]
//                    [--startup-only] [--keep-startup-home DIR] [--program PATH]
//
// --program runs another build of kelvorn in place of this build's, to
// compare two builds in the same period.
//
// With --startup it also times the start to the first painted main window
// (`kelvorn --screenshot`, which paints the window into a picture and ends)
// with the guild of 32,000 characters against the sample guild of 12;
// --startup-only times only that. --keep-startup-home prepares the large
// guild's home folder in DIR and keeps it with its roster folder, to profile
// the start (or serve the roster to a profiled run) on its own.
//
// Prints, per case and round, the CPU time (user + system, of the process
// alone, so other work on the machine does not count) and the peak memory of
// both, and their ratios as min / median / max over the rounds, with the load
// average before and after.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The kelvorn that runs: this build's, or the one of --program.
QString g_program = QStringLiteral(KELVORN_PROGRAM);

const QString kServer = QStringLiteral("Brynholt");
const QString kRealm = QStringLiteral("hib");
const QString kGuildNumber = QStringLiteral("2101");

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "bench_unattended: %s\n", qPrintable(what));
    std::exit(1);
}

struct Cost {
    double cpuMs = 0;
    double peakMb = 0;
};

// Runs a program to its end with standard output and error discarded; its own
// CPU time and peak resident memory.
Cost run(const QStringList& arguments, const QByteArrayList& environment = {}) {
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QByteArrayList envBytes = environment;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!entry.startsWith("DISPLAY=") && !entry.startsWith("WAYLAND_DISPLAY=") &&
            !entry.startsWith("QT_QPA_PLATFORM="))
            envBytes << entry;
    }
    envBytes << "QT_QPA_PLATFORM=offscreen";
    std::vector<char*> envp;
    for (QByteArray& b : envBytes)
        envp.push_back(b.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        fail(QStringLiteral("cannot start ") + arguments.first());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed"));
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// The sample roster of 2,000 characters made `copies` times as long: each
// copy's names get a suffix of their own, so every name stays unique.
QByteArray longerRoster(const QByteArray& roster, int copies) {
    const qsizetype first = roster.indexOf("<character ");
    const qsizetype end = roster.lastIndexOf("</guild>");
    const QByteArray head = roster.left(first);
    const QByteArray body = roster.mid(first, end - first);
    QByteArray out = head;
    QSet<QByteArray> names;
    for (int copy = 0; copy < copies; ++copy) {
        qsizetype at = 0;
        while (true) {
            const qsizetype name = body.indexOf("name=\"", at);
            if (name < 0) {
                out += body.mid(at);
                break;
            }
            const qsizetype start = name + 6;
            const qsizetype close = body.indexOf('"', start);
            QByteArray value = body.mid(start, close - start);
            const qsizetype blank = value.indexOf(' ');
            QByteArray firstName = blank < 0 ? value : value.left(blank);
            const QByteArray rest = blank < 0 ? QByteArray() : value.mid(blank);
            for (int n = copy; names.contains((firstName + rest).toLower());) {
                firstName += char('a' + n % 26);
                n = n / 26 + 1;
            }
            names.insert((firstName + rest).toLower());
            out += body.mid(at, start - at) + firstName + rest;
            at = close;
        }
    }
    return out + "</guild>\n";
}

struct Herald {
    QProcess process;
    QString url;
};

void startHerald(Herald& herald, const QString& data) {
    herald.process.start(
        QStringLiteral(KELVORN_SAMPLE_HERALD),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data});
    while (herald.url.isEmpty() && herald.process.waitForReadyRead(10000)) {
        while (herald.process.canReadLine()) {
            const QString line = QString::fromUtf8(herald.process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("URL ")))
                herald.url = line.mid(4);
        }
    }
    if (herald.url.isEmpty())
        fail(QStringLiteral("the sample roster service did not start"));
}

void execute(const QString& database, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("cannot change ") + database);
    sqlite3_close(db);
}

QString findFile(const QString& folder, const QString& pattern) {
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

void removeDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

QString stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 / %2 / %3")
        .arg(values.front(), 0, 'f', 2)
        .arg(values[values.size() / 2], 0, 'f', 2)
        .arg(values.back(), 0, 'f', 2);
}

struct Case {
    int characters;
    bool import;
};

// A home folder whose guild was chosen and imported by a first run.
QString preparedHome(const QString& folder, const QString& heraldUrl, const QString& server,
                     const QString& realm, const QString& guild) {
    const QString home = folder + QStringLiteral("/home");
    QDir().mkpath(home);
    {
        QFile ini(home + QStringLiteral("/kelvorn.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            fail(QStringLiteral("no home folder"));
        ini.write("[Settings]\r\nImport=IMPORT_ALL\r\nExport=CREATE_FULL_SET\r\n");
    }
    run({g_program, QStringLiteral("--home"), home,
         QStringLiteral("--herald"), heraldUrl, QStringLiteral("--server"), server,
         QStringLiteral("--realm"), realm, QStringLiteral("--guild"), guild,
         QStringLiteral("auto")});
    return home;
}

void measure(const Case& c, const QString& heraldUrl, int rounds) {
    QTemporaryDir work;
    const QString home =
        preparedHome(work.path(), heraldUrl, kServer, kRealm, QStringLiteral("Wächter von Thal"));
    const QString kelvorn = g_program;
    const QString database = findFile(home + QStringLiteral("/Gilden"), QStringLiteral("*.sqlite"));
    const QString pageFolder = QFileInfo(findFile(home, QStringLiteral("*_compact.htm"))).path();
    QStringList sizes;
    for (const QFileInfo& page : QDir(pageFolder).entryInfoList({QStringLiteral("*.htm")}))
        sizes << QString::number(page.size());
    if (database.isEmpty() || sizes.size() != 19)
        fail(QStringLiteral("the first run wrote %1 pages").arg(sizes.size()));

    const QString lowerBound = QStringLiteral(KELVORN_LOWER_BOUND);
    const QString boundDatabase = work.path() + QStringLiteral("/bound.sqlite");
    const QString boundPages = work.path() + QStringLiteral("/bound");
    QDir().mkpath(boundPages);
    const QString guildUrl = heraldUrl + QStringLiteral("/herald/servers/") + kServer +
                             QStringLiteral("/guilds/") + kGuildNumber + QStringLiteral(".xml");
    const QStringList boundArguments =
        QStringList{lowerBound, guildUrl, boundDatabase, boundPages,
                    c.import ? QStringLiteral("import") : QStringLiteral("update")} +
        sizes;
    if (!c.import)
        run(QStringList{lowerBound, guildUrl, boundDatabase, boundPages, QStringLiteral("import")} +
            sizes);

    std::vector<double> cpuRatios, memoryRatios;
    std::printf("\n%s run, %d characters (load %s)\n", c.import ? "import" : "update", c.characters,
                qPrintable(loadAverage()));
    std::printf("  round   auto ms  bound ms   ratio   auto MB  bound MB   ratio\n");
    for (int round = 1; round <= rounds; ++round) {
        if (c.import) {
            removeDatabase(database);
            removeDatabase(boundDatabase);
        } else {
            execute(database,
                    "DELETE FROM tblMembers WHERE rowid = (SELECT max(rowid) FROM tblMembers)");
        }
        // The guild's stored roster address already names this service.
        const Cost automatic = run({kelvorn, QStringLiteral("--home"), home, QStringLiteral("auto")});
        const Cost bound = run(boundArguments);
        cpuRatios.push_back(automatic.cpuMs / bound.cpuMs);
        memoryRatios.push_back(automatic.peakMb / bound.peakMb);
        std::printf("  %5d  %8.0f  %8.0f  %6.2f  %8.1f  %8.1f  %6.2f\n", round, automatic.cpuMs,
                    bound.cpuMs, cpuRatios.back(), automatic.peakMb, bound.peakMb,
                    memoryRatios.back());
        std::fflush(stdout);
    }
    std::printf("  CPU ratio min/median/max: %s; memory ratio: %s (load %s)\n",
                qPrintable(stats(cpuRatios)), qPrintable(stats(memoryRatios)),
                qPrintable(loadAverage()));
}

// Start-up to the first painted main window, the large guild against the
// sample guild of 12 characters, in turns.
void measureStartup(const QString& heraldUrl, int characters, int rounds,
                    const QString& keptFolder) {
    QTemporaryDir largeFolder, smallFolder;
    const QString large = preparedHome(keptFolder.isEmpty() ? largeFolder.path() : keptFolder,
                                       heraldUrl, kServer, kRealm,
                                       QStringLiteral("Wächter von Thal"));
    const QString small =
        preparedHome(smallFolder.path(), heraldUrl, QStringLiteral("Aldmoor"),
                     QStringLiteral("alb"), QStringLiteral("Der Schwarze Kessel"));
    const auto start = [&](const QString& home) {
        return run({g_program, QStringLiteral("--home"), home,
                    QStringLiteral("--screenshot"), home + QStringLiteral("/window.png")});
    };
    start(large);
    start(small);
    std::vector<double> ratios;
    std::printf("\nstart-up to the painted main window, %d characters against 12 (load %s)\n",
                characters, qPrintable(loadAverage()));
    std::printf("  round  large ms  small ms   ratio  large MB\n");
    for (int round = 1; round <= rounds; ++round) {
        const Cost big = start(large);
        const Cost little = start(small);
        ratios.push_back(big.cpuMs / little.cpuMs);
        std::printf("  %5d  %8.0f  %8.0f  %6.2f  %8.1f\n", round, big.cpuMs, little.cpuMs,
                    ratios.back(), big.peakMb);
        std::fflush(stdout);
    }
    std::printf("  CPU ratio min/median/max: %s (goal <= 4; load %s)\n", qPrintable(stats(ratios)),
                qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 3;
    QList<int> sizes{2000, 32000};
    bool startup = false;
    bool startupOnly = false;
    QString keptFolder;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--startup"))
            startup = true;
        else if (args[i] == QLatin1String("--startup-only"))
            startup = startupOnly = true;
        else if (args[i] == QLatin1String("--keep-startup-home") && i + 1 < args.size())
            keptFolder = args[++i];
        else if (args[i] == QLatin1String("--program") && i + 1 < args.size())
            g_program = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
            sizes.clear();
            for (const QString& n : args[++i].split(QLatin1Char(',')))
                sizes << n.toInt();
        }
    }
    QTemporaryDir data;
    for (int characters : sizes) {
        if (characters % 2000 != 0 || characters <= 0)
            fail(QStringLiteral("sizes are multiples of 2000"));
        // A sample folder of its own whose roster is made long enough.
        // Kept beside the start-up home when asked, to serve it again by hand.
        const QString folder = (keptFolder.isEmpty() ? data.path() : keptFolder) +
                               QStringLiteral("/roster%1").arg(characters);
        copyTree(QStringLiteral(KELVORN_SAMPLES_DIR), folder);
        const QString rosterPath = folder + QStringLiteral("/servers/") + kServer +
                                   QStringLiteral("/guilds/") + kGuildNumber +
                                   QStringLiteral(".xml");
        QFile roster(rosterPath);
        if (!roster.open(QIODevice::ReadOnly))
            fail(QStringLiteral("sample roster missing"));
        const QByteArray longer = longerRoster(roster.readAll(), characters / 2000);
        roster.close();
        if (!roster.open(QIODevice::WriteOnly | QIODevice::Truncate) || roster.write(longer) < 0)
            fail(QStringLiteral("cannot write the roster"));
        roster.close();
        Herald herald;
        startHerald(herald, folder);
        for (bool import : {false, true}) {
            if (!startupOnly)
                measure({characters, import}, herald.url, rounds);
        }
        if (startup && characters == sizes.back())
            measureStartup(herald.url, characters, rounds, keptFolder);
        herald.process.kill();
        herald.process.waitForFinished();
    }
    return 0;
}
