// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/sampleherald/heraldserver.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace kelvorn::roster::sample {
namespace {

// The trickled body is cut into this many pieces of the rounded-up tenth of its size: a 95-byte
// body gives nine pieces of 10 bytes and a last one of 5, while a body shorter than ten bytes
// leaves the later pieces empty.
constexpr int kSlowPieces = 10;
// A request head that grows past this without its closing blank line aborts the connection, so
// buffered bytes stop growing.
constexpr qsizetype kMaxRequestHead = 64 * 1024;

// Any status not listed here, 500 included, gets "Internal Server Error".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    default:
        return "Internal Server Error";
    }
}

// A negative length leaves the Content-Length out.
QByteArray head(int status, qsizetype length) {
    // Every answer is declared as UTF-8 XML, even the empty and notxml bodies.
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                      "\r\nContent-Type: application/xml; charset=utf-8\r\n";
    if (length >= 0)
        text += "Content-Length: " + QByteArray::number(length) + "\r\n";
    // Each connection carries one request and then closes; without a Content-Length the client can
    // only find the end of the body at the close.
    return text + "Connection: close\r\n\r\n";
}

// A path component that stays one component: no separators, not "." or "..".
bool safeComponent(const QString& part) {
    // The patterns in documentPath already keep "/" out of the server name, so here the dot names,
    // backslashes and NUL characters are what get turned away.
    return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..") &&
           !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\')) &&
           !part.contains(QChar(0));
}

} // namespace

HeraldServer::HeraldServer(const QString& dataFolder, const QString& basePath,
                           const QString& defaultFault, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_data(dataFolder), m_basePath(basePath),
      m_defaultFault(defaultFault) {
    // Trailing slashes are dropped so that "/api/" and "/api" both match "/api/herald/..." in
    // answer; a base of "/" becomes empty, which means the root.
    while (m_basePath.endsWith(QLatin1Char('/')))
        m_basePath.chop(1);
    connect(m_server, &QTcpServer::newConnection, this, &HeraldServer::onNewConnection);
}

bool HeraldServer::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HeraldServer::port() const {
    return m_server->serverPort();
}

QString HeraldServer::errorString() const {
    return m_server->errorString();
}

// main checks --fault against this list; a mode given by query or path prefix is not checked, and
// an unknown one matches no branch in answer, so the document is served as normal.
bool HeraldServer::knownFault(const QString& mode) {
    static const QStringList modes = {QStringLiteral("notfound"),     QStringLiteral("forbidden"),
                                      QStringLiteral("unauthorized"), QStringLiteral("servererror"),
                                      QStringLiteral("close"),        QStringLiteral("stall"),
                                      QStringLiteral("slow"),         QStringLiteral("unsized"),
                                      QStringLiteral("truncate"),
                                      QStringLiteral("empty"),        QStringLiteral("notxml")};
    return modes.contains(mode);
}

// One newConnection signal can stand for several waiting connections, so the queue is drained.
void HeraldServer::onNewConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Each socket frees itself after it disconnects; a stalled socket lives until the client
        // goes away.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// The head is kept in the socket's "head" property between calls, because it can arrive in several
// pieces.
void HeraldServer::onReadyRead(QTcpSocket* socket) {
    // The whole request head first; requests carry no body.
    QByteArray buffered = socket->property("head").toByteArray() + socket->readAll();
    // readAll runs before this check, so bytes sent after the answer are read and dropped.
    if (socket->property("answered").toBool())
        return;
    const qsizetype end = buffered.indexOf("\r\n\r\n");
    if (end < 0) {
        // For example, 70000 bytes without "\r\n\r\n" abort the socket.
        if (buffered.size() > kMaxRequestHead)
            socket->abort();
        else
            socket->setProperty("head", buffered);
        return;
    }
    // Marked before answering, so a stalled or trickling socket ignores any later input.
    socket->setProperty("answered", true);
    // The request line is split on single spaces: "GET /herald/servers.xml HTTP/1.1" gives three
    // parts, and a doubled space gives another count and 400. HEAD is accepted and answered the
    // same way as GET.
    const QList<QByteArray> requestLine = buffered.left(buffered.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || (requestLine[0] != "GET" && requestLine[0] != "HEAD")) {
        send(socket, 400, QByteArray());
        return;
    }
    answer(socket, requestLine[1]);
}

void HeraldServer::answer(QTcpSocket* socket, const QByteArray& target) {
    const QUrl url(QString::fromLatin1(target));
    const QUrlQuery query(url);
    // Percent escapes are decoded before the base and the patterns are matched.
    QString path = url.path(QUrl::FullyDecoded);

    if (!m_basePath.isEmpty()) {
        // With base "/api", "/api/herald/servers.xml" goes on as "/herald/servers.xml", while
        // "/apix/..." and "/api" alone answer 404.
        if (!path.startsWith(m_basePath + QLatin1Char('/'))) {
            send(socket, 404, QByteArray());
            return;
        }
        path = path.mid(m_basePath.size());
    }

    // The fault: query, path prefix, else the server's default
    QString fault = m_defaultFault;
    // "/fault/slow/herald/servers.xml" gives fault "slow" and path "/herald/servers.xml"; the mode
    // is lower-case letters only.
    static const QRegularExpression faultPrefix(QStringLiteral("^/fault/([a-z]+)(/.*)$"));
    const QRegularExpressionMatch prefix = faultPrefix.match(path);
    if (prefix.hasMatch()) {
        fault = prefix.captured(1);
        path = prefix.captured(2);
    }
    // Read after the prefix, so the query wins; an empty "fault=" clears any fault and the
    // document is served as normal.
    if (query.hasQueryItem(QStringLiteral("fault")))
        fault = query.queryItemValue(QStringLiteral("fault"));

    // Nothing is written and the socket stays open.
    if (fault == QLatin1String("stall"))
        return;
    if (fault == QLatin1String("close")) {
        socket->abort();
        return;
    }
    if (fault == QLatin1String("notfound") || fault == QLatin1String("forbidden") ||
        fault == QLatin1String("unauthorized") || fault == QLatin1String("servererror")) {
        const int status = fault == QLatin1String("notfound")       ? 404
                           : fault == QLatin1String("forbidden")    ? 403
                           : fault == QLatin1String("unauthorized") ? 401
                                                                    : 500;
        send(socket, status, QByteArray("<error/>"));
        return;
    }
    if (fault == QLatin1String("empty")) {
        send(socket, 200, QByteArray());
        return;
    }
    if (fault == QLatin1String("notxml")) {
        send(socket, 200, QByteArray("Wartungsarbeiten - bitte später wieder versuchen.\n"));
        return;
    }

    // An empty name means the path matched no address, the realm was wrong or the version was not
    // a number.
    const QString file = versionedPath(
        documentPath(path, query.queryItemValue(QStringLiteral("realm"))),
        query.queryItemValue(QStringLiteral("version")));
    QFile document(file);
    if (file.isEmpty() || !document.open(QIODevice::ReadOnly)) {
        // This body differs from the "<error/>" that the notfound fault sends.
        send(socket, 404, QByteArray("<error>not found</error>"));
        return;
    }
    const QByteArray body = document.readAll();

    if (fault == QLatin1String("slow") || fault == QLatin1String("unsized")) {
        trickle(socket, body, fault == QLatin1String("slow"));
    } else if (fault == QLatin1String("truncate")) {
        // For a 1001-byte body the head announces 1001 bytes, 500 are sent, then the connection
        // closes.
        socket->write(head(200, body.size()) + body.left(body.size() / 2));
        socket->disconnectFromHost();
    } else {
        send(socket, 200, body);
    }
}

QString HeraldServer::documentPath(const QString& path, const QString& realm) const {
    if (path == QLatin1String("/herald/servers.xml"))
        return m_data.filePath(QStringLiteral("servers.xml"));

    static const QRegularExpression guildList(
        QStringLiteral("^/herald/servers/([^/]+)/guild_list\\.php$"));
    static const QRegularExpression roster(
        QStringLiteral("^/herald/servers/([^/]+)/guilds/([0-9]+)\\.xml$"));

    QRegularExpressionMatch match = guildList.match(path);
    if (match.hasMatch()) {
        const QString server = match.captured(1);
        // The realm must be one of the three lower-case names: "?realm=ALB" or no realm gives 404.
        if (!safeComponent(server) ||
            (realm != QLatin1String("alb") && realm != QLatin1String("hib") &&
             realm != QLatin1String("mid")))
            return QString();
        // "/herald/servers/Alpha/guild_list.php?realm=hib" maps to
        // "servers/Alpha/guild_list_hib.xml".
        return m_data.filePath(QStringLiteral("servers/%1/guild_list_%2.xml").arg(server, realm));
    }
    match = roster.match(path);
    // The guild number needs no check: the pattern admits only digits.
    if (match.hasMatch() && safeComponent(match.captured(1)))
        return m_data.filePath(
            QStringLiteral("servers/%1/guilds/%2.xml").arg(match.captured(1), match.captured(2)));
    return QString();
}

QString HeraldServer::versionedPath(const QString& file, const QString& version) const {
    // All three addresses map to ".xml" names, so any of them can be served in versions.
    if (file.isEmpty() || !file.endsWith(QLatin1String(".xml")))
        return file;
    // Numbers only: the version becomes part of a file name.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}$"));
    QString chosen = version;
    if (chosen.isEmpty()) {
        // For "guilds/7.xml" the version file is "guilds/7.version"; without that file the plain
        // document is served.
        QFile versionFile(file.chopped(4) + QStringLiteral(".version"));
        if (!versionFile.open(QIODevice::ReadOnly))
            return file;
        // Trimmed so that a version file ending in a newline still works.
        chosen = QString::fromLatin1(versionFile.readAll()).trimmed();
    }
    // "3" gives "guilds/7.v3.xml"; "abc" or a seven-digit number gives the empty name and so 404,
    // as does a version whose file is missing.
    if (!number.match(chosen).hasMatch())
        return QString();
    return file.chopped(4) + QStringLiteral(".v") + chosen + QStringLiteral(".xml");
}

void HeraldServer::send(QTcpSocket* socket, int status, const QByteArray& body) {
    socket->write(head(status, body.size()) + body);
    // disconnectFromHost waits until the written bytes have gone out before it closes.
    socket->disconnectFromHost();
}

void HeraldServer::trickle(QTcpSocket* socket, const QByteArray& body, bool announceLength) {
    socket->write(head(200, announceLength ? body.size() : -1));
    const qsizetype piece = (body.size() + kSlowPieces - 1) / kSlowPieces;
    // The socket can be deleted before the timers fire, so each timer looks at the guarded pointer
    // before writing.
    QPointer<QTcpSocket> guarded(socket);
    for (int i = 0; i < kSlowPieces; ++i) {
        const QByteArray part = body.mid(i * piece, piece);
        const bool last = i == kSlowPieces - 1;
        // All timers are set now, at one to ten pauses away: 100, 200, … 1000 ms by default.
        QTimer::singleShot((i + 1) * m_slowPause, socket, [guarded, part, last] {
            if (!guarded)
                return;
            guarded->write(part);
            // The last piece closes the connection, which is the only end of body an unsized
            // answer has.
            if (last)
                guarded->disconnectFromHost();
        });
    }
}

} // namespace kelvorn::roster::sample
