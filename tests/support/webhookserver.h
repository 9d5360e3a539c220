// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>

class QTcpServer;

namespace kelvorn::test {

// A webhook receiver for the tests: HTTP/1.1 on 127.0.0.1 (a free port), on a
// thread of its own so that it answers while the test waits for a child
// process. It records every request and answers from a queue: 204 when the
// queue is empty, or the status given (with Retry-After), or nothing at all.
class WebhookServer final {
public:
    struct Request {
        QByteArray method, path, contentType, body;
    };
    struct Answer {
        int status = 204;
        QByteArray retryAfter; // sent as Retry-After when not empty
        bool silent = false;   // reads the request and never answers
    };

    WebhookServer();
    ~WebhookServer();
    WebhookServer(const WebhookServer&) = delete;
    WebhookServer& operator=(const WebhookServer&) = delete;

    quint16 port() const { return m_port; }
    // The hook's address; its path carries the token the tests look for.
    QString url() const;
    static QByteArray token() { return QByteArrayLiteral("t0k3n-SECRET-4711"); }

    void queueAnswers(const QList<Answer>& answers);
    QList<Request> requests() const;
    void clearRequests();

private:
    friend class WebhookConnection;
    Answer takeAnswer(const Request& request);

    QThread m_thread;
    QTcpServer* m_server = nullptr; // lives on m_thread
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<Request> m_requests;
    QList<Answer> m_answers;
};

} // namespace kelvorn::test
