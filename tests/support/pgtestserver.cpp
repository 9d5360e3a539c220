// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pgtestserver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTcpServer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvorn::test {
namespace {

// Role name used for the initdb superuser, PGUSER, the pgpass entry and psql's -U.
const char* const kRole = "kelvorn";

// g_server holds the server only after a successful start. g_tried makes instance() try just once,
// so a failure is not retried, and g_failure keeps its message. start() reads g_durable, so
// setDurable() matters only before the first instance().
std::unique_ptr<PgTestServer> g_server;
QString g_failure;
bool g_tried = false;
bool g_durable = false;

// User and group to drop to in a child; used only when the tests run as root.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

// Runs a program and waits for it; its standard output goes to *output (or
// /dev/null), standard error to the test's own. As `account` when given.
int run(const QStringList& arguments, const Account* account, QByteArray* output = nullptr,
        const QByteArray& input = {}) {
    // The encoded arguments live in bytes while argv holds their data pointers, ending with the
    // null entry execv requires; argv[0] must be the program's full path.
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    // Both pipes are close-on-exec so their ends don't leak into the program; the copies dup2
    // makes on descriptors 0 and 1 lose that flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        if (account) {
            // The order is groups, then group, then user, because after the user id is dropped the
            // group can no longer change. A failed drop exits with 126 and a failed exec with 127.
            if (setgroups(0, nullptr) != 0 || setgid(account->gid) != 0 ||
                setuid(account->uid) != 0)
                _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent closes the ends the child uses, so closing in[1] gives the child end of input,
    // and the read loop ends when the child's output closes.
    close(in[0]);
    close(out[1]);
    if (!input.isEmpty() && write(in[1], input.constData(), size_t(input.size())) < 0)
        perror("write");
    close(in[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        if (output)
            output->append(buffer, int(n));
    close(out[0]);
    int status = 0;
    // waitpid is retried until it succeeds, for example after an interrupting signal.
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QString binaries() {
    for (const char* dir : {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin"})
        if (QFile::exists(QString::fromLatin1(dir) + QStringLiteral("/initdb")))
            return QString::fromLatin1(dir);
    return {};
}

// Listening on port 0 lets the system pick a free loopback port. probe closes on return, which
// frees the port; 0 means listening failed.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text) == text.size() && file.setPermissions(permissions);
}

// A child that waits for this test program to end (the pipe it reads closes
// with the program, whatever way it ends) and then stops the server and
// removes its folder, so a crashed test leaves no server behind.
void startWatchdog(const QString& pgCtl, const QString& data, const QString& root,
                   const Account* account) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const QByteArray command = QFile::encodeName(
        QStringLiteral("'%1' -D '%2' -m immediate -w stop; rm -rf '%3'").arg(pgCtl, data, root));
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[1]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // setsid puts the watchdog in its own session and process group, so signals sent to the
        // test's group don't reach it.
        setsid();
        char c;
        // Only EOF ends this loop, and EOF comes once every write end is closed: the child closed
        // its own above, and the parent's copy closes with the program.
        while (read(fds[0], &c, 1) > 0) {
        }
        if (account && (setgroups(0, nullptr) != 0 || setgid(account->gid) != 0 ||
                        setuid(account->uid) != 0))
            _exit(1);
        execl("/bin/sh", "sh", "-c", command.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[0]);
    // Kept open (and not inherited by later children) until the program ends.
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

} // namespace

// Starts the server on the first call only; later calls return the same server or nullptr. The
// atexit handler, registered only on success, destroys the server at normal exit and so stops it.
PgTestServer* PgTestServer::instance() {
    if (!g_tried) {
        g_tried = true;
        std::unique_ptr<PgTestServer> server(new PgTestServer);
        if (server->start(&g_failure)) {
            g_server = std::move(server);
            std::atexit([] { g_server.reset(); });
        }
    }
    return g_server.get();
}

void PgTestServer::setDurable(bool durable) {
    g_durable = durable;
}

QString PgTestServer::failure() {
    return g_failure;
}

QString PgTestServer::uri(const QString& database) const {
    return QStringLiteral("postgresql://127.0.0.1:%1/%2").arg(m_port).arg(database);
}

// A port that nothing listened on when probed, so a connection there fails.
QString PgTestServer::unreachableUri() {
    return QStringLiteral("postgresql://127.0.0.1:%1/guilds").arg(freePort());
}

bool PgTestServer::start(QString* error) {
    m_binaries = binaries();
    if (m_binaries.isEmpty()) {
        *error = QStringLiteral("PostgreSQL 15 is not installed (initdb not found)");
        return false;
    }
    Account account;
    // PostgreSQL refuses to run as root. Under root the server therefore runs as postgres, or as
    // nobody when that user is missing, and the name is kept for stop().
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        const passwd* pw = getpwnam("postgres");
        if (!pw)
            pw = getpwnam("nobody");
        if (!pw) {
            *error = QStringLiteral("no unprivileged user to run the server as");
            return false;
        }
        account = {pw->pw_uid, pw->pw_gid};
        m_runAs = QString::fromLocal8Bit(pw->pw_name);
    }
    const Account* as = asRoot ? &account : nullptr;

    // Under root a folder in /tmp, which the server's user can reach.
    const QString base = asRoot ? QStringLiteral("/tmp") : QDir::tempPath();
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/kelvorn-pg-XXXXXX"));
    if (!mkdtemp(pattern.data())) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    m_root = QFile::decodeName(pattern);
    const QString data = m_root + QStringLiteral("/data");
    const QString sockets = m_root + QStringLiteral("/sockets");
    // A random 64-bit number in base 36 becomes the role's password; it is written owner-only for
    // initdb and removed right after.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
    QDir().mkpath(sockets);
    if (!writeFile(m_root + QStringLiteral("/pwfile"), password.toUtf8() + '\n',
                   QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot write the password file");
        return false;
    }
    if (asRoot) {
        // Under root the folder, the socket folder and the password file are handed to the
        // server's user so initdb and the server can use them.
        for (const QString& path : {m_root, sockets, m_root + QStringLiteral("/pwfile")})
            if (chown(QFile::encodeName(path).constData(), account.uid, account.gid) != 0) {
                *error = QStringLiteral("cannot hand %1 to the server's user").arg(path);
                return false;
            }
    }

    const QString initdb = m_binaries + QStringLiteral("/initdb");
    // Socket connections are trusted, while TCP needs the password; --no-sync skips flushing the
    // new cluster to disk.
    if (run({initdb, QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kRole),
             QStringLiteral("--pwfile=") + m_root + QStringLiteral("/pwfile"),
             QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
             QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
             QStringLiteral("--no-sync")},
            as) != 0) {
        *error = QStringLiteral("initdb failed");
        return false;
    }
    QFile::remove(m_root + QStringLiteral("/pwfile"));

    // The client's password file: only where libpq looks for it.
    const QString clientFolder = m_root + QStringLiteral("/client");
    QDir().mkpath(clientFolder);
    const QString pgpass = clientFolder + QStringLiteral("/pgpass");

    const QString pgCtl = m_binaries + QStringLiteral("/pg_ctl");
    // A port that is free now may be taken before the server binds it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        // The server listens only on loopback at the chosen port, with its socket in the private
        // folder; unless durable is set, fsync and full-page writes are off.
        const QString options =
            QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c max_connections=40")
                .arg(m_port)
                .arg(sockets) +
            (g_durable ? QString() : QStringLiteral(" -c fsync=off -c full_page_writes=off"));
        if (run({pgCtl, QStringLiteral("-D"), data, QStringLiteral("-l"),
                 m_root + QStringLiteral("/server.log"), QStringLiteral("-o"), options,
                 QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"),
                 QStringLiteral("start")},
                as) == 0) {
            startWatchdog(pgCtl, data, m_root, as);
            // A pgpass line holds host, port, any database, role and password; libpq ignores the
            // file unless only its owner can read it.
            const QByteArray line = QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                                        .arg(m_port)
                                        .arg(QString::fromLatin1(kRole), password)
                                        .toUtf8();
            if (!writeFile(pgpass, line, QFile::ReadOwner | QFile::WriteOwner)) {
                *error = QStringLiteral("cannot write the client's .pgpass");
                stop();
                return false;
            }
            // libpq in this process and in its children reads these two settings from the
            // environment.
            qputenv("PGPASSFILE", QFile::encodeName(pgpass));
            qputenv("PGUSER", kRole);
            return true;
        }
    }
    QFile log(m_root + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    *error = QStringLiteral("the server did not start: ") + QString::fromUtf8(log.readAll());
    return false;
}

void PgTestServer::stop() {
    // An empty root means the server was never started or was already stopped, so a later stop()
    // or the destructor does nothing.
    if (m_root.isEmpty())
        return;
    Account account;
    const Account* as = nullptr;
    if (!m_runAs.isEmpty()) {
        if (const passwd* pw = getpwnam(QFile::encodeName(m_runAs).constData())) {
            account = {pw->pw_uid, pw->pw_gid};
            as = &account;
        }
    }
    run({m_binaries + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
         m_root + QStringLiteral("/data"), QStringLiteral("-m"), QStringLiteral("immediate"),
         QStringLiteral("-w"), QStringLiteral("stop")},
        as);
    QDir(m_root).removeRecursively();
    m_root.clear();
}

PgTestServer::~PgTestServer() {
    stop();
}

// psql connects through the socket folder, where authentication is trust, so it needs no password
// and runs as the current user. -X skips startup files, -q -A -t give bare rows, and
// ON_ERROR_STOP=1 makes a failing statement end with a nonzero status.
bool PgTestServer::psql(const QString& database, const QString& sql, QString* result) {
    QByteArray output;
    const int status =
        run({m_binaries + QStringLiteral("/psql"), QStringLiteral("-X"), QStringLiteral("-q"),
             QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
             m_root + QStringLiteral("/sockets"), QStringLiteral("-p"), QString::number(m_port),
             QStringLiteral("-U"), QString::fromLatin1(kRole), QStringLiteral("-d"), database},
            nullptr, &output, "SET client_min_messages = warning;\n" + sql.toUtf8());
    // The trimmed output is handed back even when psql failed.
    if (result)
        *result = QString::fromUtf8(output).trimmed();
    if (status != 0)
        fprintf(stderr, "psql failed on: %s\n", sql.toUtf8().constData());
    return status == 0;
}

bool PgTestServer::createDatabase(const QString& database) {
    const QString quoted = QLatin1Char('"') + database + QLatin1Char('"');
    // Both statements run in the postgres database, because a database cannot be dropped while
    // connected to; creation runs only if the drop succeeded.
    return psql(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(quoted)) &&
           psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1;").arg(quoted));
}

} // namespace kelvorn::test
