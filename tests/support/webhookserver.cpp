// SPDX-License-Identifier: GPL-3.0-or-later
#include "webhookserver.h"

#include "heraldfixture.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>

namespace kelvorn::test {

// One connection's request, read whole, then answered.
class WebhookConnection final : public QObject {
public:
    // Runs on the server's thread, where the socket was made. As the socket's child it is
    // destroyed with it, and the socket deletes itself once the client disconnects, so neither has
    // to be freed by hand.
    WebhookConnection(WebhookServer& owner, QTcpSocket* socket)
        : QObject(socket), m_owner(owner), m_socket(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &WebhookConnection::read);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    // Called on each readyRead, since a request may arrive in pieces. Bytes are kept until the
    // blank line after the headers arrives, and then until the whole body is there.
    void read() {
        m_buffer += m_socket->readAll();
        const int end = int(m_buffer.indexOf("\r\n\r\n"));
        if (end < 0)
            return;
        // Lines end in \r\n, so splitting on \n leaves a \r that trimmed() removes. Header names
        // are lowered, so Content-Length matches in any case.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        WebhookServer::Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "content-type")
                request.contentType = value;
        }
        // For example, headers ending at offset 100 with Content-Length 30 need 134 bytes: the
        // 100, the 4 of the blank line and the 30 of the body.
        if (m_buffer.size() < end + 4 + length)
            return;
        request.body = m_buffer.mid(end + 4, length);
        // Only one request per connection is read, because the reply says Connection: close.
        m_buffer.clear();
        const WebhookServer::Answer answer = m_owner.takeAnswer(request);
        // A silent answer leaves the socket open and unanswered, but the request has still been
        // recorded.
        if (answer.silent)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                           " Answer\r\nContent-Length: 0\r\nConnection: close\r\n";
        if (!answer.retryAfter.isEmpty())
            reply += "Retry-After: " + answer.retryAfter + "\r\n";
        m_socket->write(reply + "\r\n");
        m_socket->disconnectFromHost();
    }

    WebhookServer& m_owner;
    QTcpSocket* m_socket;
    QByteArray m_buffer;
};

// The server is moved to its thread before it listens, and listen() runs there through a blocking
// call. Port 0 asks for a free port, and m_port already holds it when the constructor returns.
WebhookServer::WebhookServer() {
    // Its thread and sockets need the test program's application.
    roster::test::ensureApplication();
    m_server = new QTcpServer;
    m_server->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                while (QTcpSocket* socket = m_server->nextPendingConnection())
                    new WebhookConnection(*this, socket);
            });
            m_server->listen(QHostAddress::LocalHost, 0);
            m_port = m_server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

// The server is deleted on its own thread, as its Qt objects require. The sockets it handed out
// are its children and go with it, and the thread is stopped only afterwards.
WebhookServer::~WebhookServer() {
    QTcpServer* server = m_server;
    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString WebhookServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1/api/webhooks/99/").arg(m_port) +
           QString::fromLatin1(token());
}

void WebhookServer::queueAnswers(const QList<Answer>& answers) {
    QMutexLocker lock(&m_mutex);
    m_answers << answers;
}

QList<WebhookServer::Request> WebhookServer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void WebhookServer::clearRequests() {
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

// Records the request before choosing the answer. An empty queue gives the default Answer: 204
// with no Retry-After.
WebhookServer::Answer WebhookServer::takeAnswer(const Request& request) {
    QMutexLocker lock(&m_mutex);
    m_requests << request;
    return m_answers.isEmpty() ? Answer() : m_answers.takeFirst();
}

} // namespace kelvorn::test
