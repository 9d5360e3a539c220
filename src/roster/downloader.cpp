// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloader.h"

#include "core/settings.h"
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTime>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace kelvorn::roster {
namespace {

// The service's stage "receiving data", passed on with every progress event.
constexpr int kStatusReceiving = 5;

// How often a waiting Fetch lets pending events run.
constexpr int kPollMilliseconds = 50;

QString newRequestName() {
    return QStringLiteral("File|") +
           QString::number(QTime::currentTime().msecsSinceStartOfDay() / 1000);
}

int httpStatusOf(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// False while the body is the server's error page rather than the document.
bool carriesTheDocument(const QNetworkReply* reply) {
    const int status = httpStatusOf(reply);
    return status == 0 || (status >= 200 && status < 300);
}

} // namespace

Downloader::Downloader(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_tmrTimeOut(new QTimer(this)) {
    m_tmrTimeOut->setInterval(1000);
    connect(m_tmrTimeOut, &QTimer::timeout, this, &Downloader::onTimeOutTick);
}

Downloader::~Downloader() {
    dropReply();
}

void Downloader::setTimeOutInterval(int milliseconds) {
    m_tmrTimeOut->setInterval(milliseconds);
}

void Downloader::touch() {
    m_lastActivity = QDateTime::currentMSecsSinceEpoch();
}

void Downloader::DownloadFile(const QString& url, const QString& fileName) {
    if (m_downloading)
        return;
    m_downloading = true;
    m_result = DownloadResult();
    m_result.url = url;
    m_targetPath = fileName;
    m_url = url;
    m_sizeQueryName.clear();

    touch();
    m_tmrTimeOut->start();

    m_requestName = newRequestName();
    m_remainingBytes = 0;
    m_speed.MeasureSpeed(-2);

    m_reply = startRead(url, false);
}

QNetworkReply* Downloader::startRead(const QString& url, bool newest) {
    dropReply();
    m_data.clear();
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         newest ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::PreferNetwork);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadyRead(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 bytes, qint64 total) { onProgress(reply, bytes, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    return reply;
}

void Downloader::dropReply() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

DownloadResult Downloader::Fetch(const QString& url, const QString& fileName) {
    // A transfer of someone else's still running: let it end, then start
    // ours, so that its end is never taken for this request's.
    const auto waitWhileDownloading = [this] {
        while (m_downloading) {
            QCoreApplication::processEvents();
            QThread::msleep(kPollMilliseconds);
        }
    };
    waitWhileDownloading();
    DownloadFile(url, fileName);
    waitWhileDownloading();
    // The body goes to the caller alone: a roster of a large guild is
    // megabytes, and the downloader has no further use for it.
    DownloadResult result = m_result;
    m_result.body = QByteArray();
    return result;
}

void Downloader::CancelTransfer(const QString& requestName) {
    m_downloading = false;
    // Only one read runs at a time, so a named cancel can only mean the current one.
    if (requestName.isEmpty() || requestName == m_requestName) {
        if (m_reply && m_result.status == DownloadStatus::None) {
            m_result.status = DownloadStatus::Cancelled;
            m_data.clear();
        }
        dropReply();
    }
}

void Downloader::onReadyRead(QNetworkReply* reply) {
    if (reply == m_reply)
        m_data += reply->readAll();
}

void Downloader::onProgress(QNetworkReply* reply, qint64 bytes, qint64 bytesTotal) {
    touch();
    if (reply != m_reply)
        return;
    // The bytes of a server's error page are no progress of the document; its
    // failure is reported at the end.
    if (!carriesTheDocument(reply))
        return;
    if (bytesTotal < 0)
        bytesTotal = 0; // still unknown

    // A size query ends with the first known total; until then its progress is
    // passed on like that of a download.
    if (!m_sizeQueryName.isEmpty() && bytesTotal > 0) {
        m_sizeFound = bytesTotal;
        CancelTransfer(m_sizeQueryName);
        return;
    }

    m_speed.MeasureSpeed(int(qMin<qint64>(bytes, INT_MAX)));
    m_remainingBytes = bytesTotal - bytes;
    const QString remainingTime = RemainingTimeText(m_remainingBytes);
    const int speed = m_speed.MeasureSpeed(-1);
    emit TransferProgress(bytes, bytesTotal, reply->url().toString(), remainingTime, speed,
                          QCoreApplication::translate("Download", "Daten werden empfangen"),
                          kStatusReceiving);
}

void Downloader::onFinished(QNetworkReply* reply) {
    m_downloading = false;
    m_remainingBytes = 0;
    if (reply != m_reply)
        return;
    m_data += reply->readAll();
    m_reply = nullptr;
    reply->deleteLater();

    // A size query that ended before its total was known: the data tell the
    // size. Its failure is reported like any other.
    if (!m_sizeQueryName.isEmpty() && reply->error() == QNetworkReply::NoError) {
        m_sizeFound = m_data.size();
        m_data.clear();
        return;
    }

    const int httpStatus = httpStatusOf(reply);
    if (reply->error() != QNetworkReply::NoError) {
        failTransfer(DownloadStatus::Failed, transferErrorText(reply->error(), httpStatus, m_url),
                     transferErrorCode(reply->error(), httpStatus));
        return;
    }
    // A connection that closes early may still look finished: hold the body
    // against the length the server announced.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != m_data.size()) {
        failTransfer(DownloadStatus::Failed,
                     QCoreApplication::translate(
                         "Download", "Die Übertragung brach vor dem Ende des Dokuments ab "
                                     "(%1 von %2 Bytes).")
                         .arg(m_data.size())
                         .arg(announced.toLongLong()),
                     0);
        return;
    }
    m_result.body = m_data;
    if (!placeFile()) {
        m_result.body.clear();
        failTransfer(DownloadStatus::Failed,
                     QCoreApplication::translate(
                         "Download", "Die Datei \"%1\" konnte nicht geschrieben werden.")
                         .arg(m_targetPath),
                     0);
        return;
    }
    m_result.status = DownloadStatus::Completed;
    emit TransferComplete();
}

bool Downloader::placeFile() {
    const QString folder = QFileInfo(m_targetPath).absolutePath();
    if (!QFileInfo::exists(folder))
        core::MakeFolder(folder);
    // Written beside the target and renamed, so an older copy stays whole
    // until the new one is complete.
    const bool placed = core::WriteWholeFile(m_targetPath, m_data);
    m_data.clear();
    return placed;
}

void Downloader::failTransfer(DownloadStatus status, const QString& description, int code) {
    m_data.clear();
    m_result = DownloadResult::failure(description, code, m_url);
    m_result.status = status;
    emit TransferFailed();
}

void Downloader::onTimeOutTick() {
    if (!m_downloading)
        return;
    if (QDateTime::currentMSecsSinceEpoch() - m_lastActivity <= m_timeOutMilliseconds)
        return;
    // Ended before the event is raised, so that whatever the host does on it
    // cannot let the next tick report the same time-out again.
    CancelTransfer(QString());
    failTransfer(DownloadStatus::TimedOut, QStringLiteral("TimeOut"), -255);
}

QString Downloader::RemainingTimeText(qint64 n) {
    if (n == -1)
        n = m_remainingBytes;
    // The meter is asked every time, nothing left or not: each progress event
    // makes the same three calls, so the warm-up ends after the same events.
    const int speed = m_speed.MeasureSpeed(-1);
    // A negative remainder means the total is still unknown: nothing to tell.
    if (n == 0 || speed == 0 || n < 0)
        return QString();
    return FormatDuration(n / speed);
}

qint64 Downloader::GetFileSize(const QString& url, DownloadResult* outcome) {
    m_requestName = newRequestName();
    m_sizeQueryName = m_requestName;
    m_url = url;
    m_sizeFound = 0;
    touch();
    m_tmrTimeOut->start();
    m_downloading = true;
    m_result = DownloadResult();
    m_result.url = url;

    m_reply = startRead(url, true);
    while (m_sizeFound == 0 && m_downloading)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    const qint64 size = m_sizeFound;
    m_sizeFound = 0;
    m_sizeQueryName.clear();
    // A query stopped once the total was known ended well, not cancelled.
    if (size > 0)
        m_result.status = DownloadStatus::Completed;
    if (outcome)
        *outcome = m_result;
    m_result = DownloadResult();
    return size;
}

int Downloader::transferErrorCode(QNetworkReply::NetworkError error, int httpStatus) {
    // Every answer of the server with an error status shows that status.
    if (httpStatus >= 400)
        return httpStatus;
    if (httpStatus == 404 || error == QNetworkReply::ContentNotFoundError)
        return 404;
    if (httpStatus == 403 || error == QNetworkReply::ContentAccessDenied)
        return 403;
    if (httpStatus == 401 || error == QNetworkReply::AuthenticationRequiredError)
        return 401;
    if (error == QNetworkReply::HostNotFoundError)
        return 1;
    return 0;
}

QString Downloader::transferErrorText(QNetworkReply::NetworkError error, int httpStatus,
                                      const QString& url) {
    switch (transferErrorCode(error, httpStatus)) {
    case 404:
        return QCoreApplication::translate("Download",
                                           "Das Dokument wurde auf dem Server nicht gefunden.");
    case 403:
        return QCoreApplication::translate("Download", "Der Server verweigert den Zugriff.");
    case 401:
        return QCoreApplication::translate("Download", "Der Server verlangt eine Anmeldung.");
    case 1:
        return QCoreApplication::translate("Download", "Der Name des Servers ist unbekannt.");
    default:
        break;
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("Download", "Der Server hat die Verbindung abgelehnt.");
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("Download",
                                           "Der Server hat die Verbindung vorzeitig geschlossen.");
    case QNetworkReply::TimeoutError:
        return QCoreApplication::translate("Download", "Der Server antwortet nicht.");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return QCoreApplication::translate("Download", "Die Adresse \"%1\" ist ungültig.").arg(url);
    default:
        break;
    }
    if (httpStatus >= 400)
        return QCoreApplication::translate("Download", "Der Server meldet den Fehler %1.")
            .arg(httpStatus);
    return QCoreApplication::translate("Download",
                                       "Die Übertragung ist fehlgeschlagen (Fehler %1).")
        .arg(int(error));
}

} // namespace kelvorn::roster
