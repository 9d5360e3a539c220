// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace kelvorn::roster::sample {

// A small HTTP/1.1 server on 127.0.0.1 that serves a folder of made-up roster
// documents at the roster service's three addresses, with faults on request:
//
//   <base>/herald/servers.xml                          -> servers.xml
//   <base>/herald/servers/<SERVER>/guild_list.php?realm=<alb|hib|mid>
//                                                      -> servers/<SERVER>/guild_list_<realm>.xml
//   <base>/herald/servers/<SERVER>/guilds/<N>.xml      -> servers/<SERVER>/guilds/<N>.xml
//
// A document can come in numbered versions, for rosters that change between
// runs: "?version=<K>" serves <N>.v<K>.xml in place of <N>.xml; without the
// parameter a file <N>.version beside it names the version to serve (so a
// test can move a fixed address on by rewriting that file). A missing
// version answers 404.
//
// A fault is chosen by the query parameter "fault=<mode>", by the path prefix
// "/fault/<mode>" right after the base (so a whole base address can be faulty),
// or for every request by the server's default fault. Modes:
//   notfound, forbidden, unauthorized, servererror  the HTTP status 404, 403, 401, 500
//   close      closes the connection at once, without an answer
//   stall      reads the request and never answers
//   slow       sends the document in ten pieces, 100 ms apart (see setSlowPause)
//   unsized    as slow, but without a length: the closed connection ends the body
//   truncate   announces the whole length, sends half the body and closes
//   empty      200 with an empty body
//   notxml     200 with a body that is not XML
class HeraldServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeraldServer)
public:
    HeraldServer(const QString& dataFolder, const QString& basePath, const QString& defaultFault,
                 QObject* parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;

    static bool knownFault(const QString& mode);
    // The pause between the pieces of slow and unsized answers (100 ms).
    void setSlowPause(int milliseconds) { m_slowPause = milliseconds; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& target);
    QString documentPath(const QString& path, const QString& realm) const;
    QString versionedPath(const QString& file, const QString& version) const;
    void send(QTcpSocket* socket, int status, const QByteArray& body);
    void trickle(QTcpSocket* socket, const QByteArray& body, bool announceLength);

    QTcpServer* m_server;
    QDir m_data;
    QString m_basePath;
    QString m_defaultFault;
    int m_slowPause = 100;
};

} // namespace kelvorn::roster::sample
