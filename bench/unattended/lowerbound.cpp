// SPDX-License-Identifier: GPL-3.0-or-later
// The least an unattended run has to do, for comparison with `kelvorn auto`:
// download the roster once, read it in one streaming XML pass, write its
// characters in one SQLite transaction, and write pages of given byte sizes,
// each to a temporary file that is synced and renamed over the page.
//
//   bench_lowerbound URL DATABASE FOLDER import|update SIZE...
//
// "import" inserts every character into an empty table (made when missing),
// "update" writes every character's values into its stored row. The page
// contents are the characters' rows, repeated up to each size.
#include <QByteArray>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Every failure ends the process with status 1 after one line on standard error, so no caller
// cleans up; an open socket, database handle or page file is left to the operating system.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_lowerbound: %s\n", what);
    std::exit(1);
}

// HTTP/1.0 GET of http://127.0.0.1:PORT/PATH; the body.
QByteArray download(const std::string& url) {
    const std::string prefix = "http://127.0.0.1:";
    if (url.compare(0, prefix.size(), prefix) != 0)
        fail("only http://127.0.0.1:PORT/... addresses");
    const size_t slash = url.find('/', prefix.size());
    const int port = std::atoi(url.substr(prefix.size(), slash - prefix.size()).c_str());
    const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket() is caught here together with a failed connect(), before the request is
    // built.
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        fail("no connection");
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    // A single write call carries the whole request; a partial write counts as failure.
    if (write(fd, request.data(), request.size()) != ssize_t(request.size()))
        fail("request not sent");
    QByteArray answer;
    char buffer[65536];
    // HTTP/1.0 lets the server close the connection after the body, so reading goes on until end
    // of file. A read error (-1) also ends the loop and keeps what arrived so far.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(fd);
    const qsizetype body = answer.indexOf("\r\n\r\n");
    // The status code sits at bytes 9 to 11 of the status line: "HTTP/1.1 200 OK" gives "200". A
    // header without the blank line that ends it is refused as well.
    if (!answer.startsWith("HTTP/1.") || answer.mid(9, 3) != "200" || body < 0)
        fail("no roster");
    // Adding 4 skips the "\r\n\r\n" itself, so the result starts at the first byte of the body.
    return answer.mid(body + 4);
}

// Text fields are kept as UTF-8 bytes, so they bind straight to SQLite and concatenate into page
// rows without another conversion.
struct Character {
    QByteArray name, lastOn, characterClass, race;
    qint64 rank = 0, level = 0, realmPoints = 0;
};

// Each <character> element opens a new record from its name and laston attributes. Any later start
// element fills the newest record by its element name. Elements before the first character are
// skipped.
std::vector<Character> readRoster(const QByteArray& xml) {
    std::vector<Character> characters;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("character")) {
            characters.emplace_back();
            characters.back().name = reader.attributes().value(QLatin1String("name")).toUtf8();
            characters.back().lastOn = reader.attributes().value(QLatin1String("laston")).toUtf8();
        } else if (!characters.empty()) {
            Character& c = characters.back();
            const QStringView name = reader.name();
            // readElementText reads up to the matching end element, so the loop resumes after it.
            // Element names not matched below are read and dropped. toLongLong yields 0 for text
            // that is not a number.
            const QString text = reader.readElementText();
            if (name == QLatin1String("class"))
                c.characterClass = text.toUtf8();
            else if (name == QLatin1String("race"))
                c.race = text.toUtf8();
            else if (name == QLatin1String("guildrank"))
                c.rank = text.toLongLong();
            else if (name == QLatin1String("level"))
                c.level = text.toLongLong();
            else if (name == QLatin1String("totalrp"))
                c.realmPoints = text.toLongLong();
        }
    }
    // A roster with no characters counts as unreadable too, so an empty download never reaches the
    // database.
    if (reader.hasError() || characters.empty())
        fail("roster unreadable");
    return characters;
}

// SQLITE_DONE and SQLITE_ROW are accepted next to SQLITE_OK, so the same check serves open, exec
// and step.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(sqlite3_errmsg(db));
}

void store(const char* path, const std::vector<Character>& characters, bool import) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path, &db), db);
    // Write-ahead logging is the journal mode the timed writes run under.
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db,
                       "CREATE TABLE IF NOT EXISTS tblMembers (Name text, LastName text, "
                       "Race text, Class text, Level long, Rank long, RP long, MainChar text, "
                       "LastOn text)",
                       nullptr, nullptr, nullptr),
          db);
    // The index an update finds its rows by; made once, with the table.
    check(sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS byName ON tblMembers (Name)", nullptr,
                       nullptr, nullptr),
          db);
    // BEGIN here and COMMIT after the loop make every row one transaction.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* stmt = nullptr;
    // Both statements bind the same seven values in the same order, with Name last, so one binding
    // loop serves both. In the update, Name is the WHERE key. A name with no stored row changes
    // nothing and raises no error.
    check(sqlite3_prepare_v2(db,
                             import ? "INSERT INTO tblMembers (Race, Class, Level, Rank, RP, "
                                      "LastOn, Name) VALUES (?, ?, ?, ?, ?, ?, ?)"
                                    : "UPDATE tblMembers SET Race=?, Class=?, Level=?, Rank=?, "
                                      "RP=?, LastOn=? WHERE Name=?",
                             -1, &stmt, nullptr),
          db);
    for (const Character& c : characters) {
        // SQLITE_STATIC has the statement point at the characters' own buffers. The vector is
        // const here and outlives sqlite3_finalize, so those bytes stay in place for every step.
        sqlite3_bind_text(stmt, 1, c.race.constData(), int(c.race.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, c.characterClass.constData(), int(c.characterClass.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, c.level);
        sqlite3_bind_int64(stmt, 4, c.rank);
        sqlite3_bind_int64(stmt, 5, c.realmPoints);
        sqlite3_bind_text(stmt, 6, c.lastOn.constData(), int(c.lastOn.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 7, c.name.constData(), int(c.name.size()), SQLITE_STATIC);
        check(sqlite3_step(stmt), db);
        // Reset lets the same prepared statement run again for the next character; the next pass
        // rebinds all seven values.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The page is rows repeated and cut at exactly size bytes. For 300-byte rows and size 700, the
// writes are 300, 300 and 100. A size of 0 or less gives an empty file.
void writePage(const std::string& path, const QByteArray& rows, long size) {
    const std::string temporary = path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        fail("page not opened");
    for (long left = size; left > 0;) {
        const long piece = left < rows.size() ? left : long(rows.size());
        if (write(fd, rows.constData(), size_t(piece)) != piece)
            fail("page not written");
        left -= piece;
    }
    // fsync before rename puts the content on disk before the name points at it, and rename swaps
    // the page in one step. Because of short-circuit evaluation, a failed fsync skips close, and
    // the process then exits.
    if (fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
        fail("page not replaced");
}

} // namespace

// Six arguments are the least: URL, database, folder, mode and at least one page size.
int main(int argc, char** argv) {
    if (argc < 6)
        fail("usage: URL DATABASE FOLDER import|update SIZE...");
    const std::vector<Character> characters = readRoster(download(argv[1]));
    // Any mode word other than "import" runs the update.
    store(argv[2], characters, std::strcmp(argv[4], "import") == 0);
    // The rows are built once and shared by every page.
    QByteArray rows;
    for (const Character& c : characters)
        rows += "<TR><TD>" + c.name + "</TD>\r\n<TD>" + c.race + "</TD>\r\n<TD>" +
                c.characterClass + "</TD>\r\n<TD>" + QByteArray::number(c.level) + "</TD>\r\n<TD>" +
                QByteArray::number(c.realmPoints) + "</TD>\r\n<TD>" + c.lastOn + "</TD>\r\n</TR>";
    // Size arguments map to page numbers from 1: argv[5] writes page1.htm. A non-numeric size
    // reads as 0 and leaves an empty page.
    for (int page = 5; page < argc; ++page)
        writePage(std::string(argv[3]) + "/page" + std::to_string(page - 4) + ".htm", rows,
                  std::atol(argv[page]));
    return 0;
}
