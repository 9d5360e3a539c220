// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/downloadresult.h"
#include "roster/speedmeter.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QTimer;

namespace kelvorn::roster {

// mvrDownload: fetches one URL at a time into a local file without blocking the
// window thread, reports progress with a smoothed rate and the remaining time,
// gives up after a time-out without news from the transfer, and places the file
// whole (a temporary file, then a rename) at the target path. How a transfer
// ended comes back as a DownloadResult; the signals only carry progress, for
// the wait overlay.
class Downloader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Downloader)
public:
    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;

    // Starts fetching `url` into `fileName` and returns at once; ignored while
    // a transfer runs. Missing folders of the target are created at the end.
    void DownloadFile(const QString& url, const QString& fileName);
    // Waits for a transfer that still runs, fetches `url` into `fileName`
    // and waits for its end, letting pending events run every 50 ms (the
    // overlay's progress goes on meanwhile), and returns how it ended. The
    // body goes with the result only: result() keeps none of it.
    DownloadResult Fetch(const QString& url, const QString& fileName);
    // Ends the running transfer (empty name) or the one of that request name;
    // its result is Cancelled. Raises no event.
    void CancelTransfer(const QString& requestName = QString());
    // The size of a resource, found by starting a read and stopping it as soon
    // as the total is known; waits while letting pending events run. A failed
    // read gives 0, with its result in `outcome` when given.
    qint64 GetFileSize(const QString& url, DownloadResult* outcome = nullptr);

    bool Downloading() const { return m_downloading; }
    // How the last transfer ended (status None while one runs or before the
    // first); the body of a DownloadFile transfer is kept only until the
    // next transfer starts, that of a Fetch not at all.
    const DownloadResult& result() const { return m_result; }
    // "File|" and the seconds since midnight at the start of the transfer.
    QString currentRequestName() const { return m_requestName; }

    // Ends the wait overlay as a failed transfer would, for a failure the host
    // found around a transfer (no service address, an unusable document).
    // Does not touch a running transfer.
    void announceFailure() { emit TransferFailed(); }

    int MeasureSpeed(int n) { return m_speed.MeasureSpeed(n); }
    // Empty for 0 and while the speed is 0; -1 stands for the remaining bytes.
    // Queries the speed meter once in every case.
    QString RemainingTimeText(qint64 n);

    // Seconds without news after which a transfer ends with "TimeOut" (30).
    void setTimeOutSeconds(int seconds) { m_timeOutMilliseconds = qint64(seconds) * 1000; }
    int timeOutSeconds() const { return int(m_timeOutMilliseconds / 1000); }
    // The same in milliseconds, so that tests need not wait whole seconds.
    void setTimeOutMilliseconds(int milliseconds) { m_timeOutMilliseconds = milliseconds; }
    // Interval of tmrTimeOut in milliseconds (1000).
    void setTimeOutInterval(int milliseconds);
    // Replaces the meter's clock (tests).
    void setSpeedMeter(const SpeedMeter& meter) { m_speed = meter; }

    // The lCode of a failure, by its meaning: 404, 403, 401, 1 (host not found), else 0.
    static int transferErrorCode(QNetworkReply::NetworkError error, int httpStatus);
    // A German description of a failure.
    static QString transferErrorText(QNetworkReply::NetworkError error, int httpStatus,
                                     const QString& url);

signals:
    // The end of a transfer for the overlay; the result tells the rest.
    void TransferFailed();
    void TransferComplete();
    void TransferProgress(qint64 bytes, qint64 bytesTotal, const QString& url,
                          const QString& remainingTime, int speed, const QString& status,
                          int statusCode);

private:
    QNetworkReply* startRead(const QString& url, bool newest);
    void onReadyRead(QNetworkReply* reply);
    void onProgress(QNetworkReply* reply, qint64 bytes, qint64 bytesTotal);
    void onFinished(QNetworkReply* reply);
    void onTimeOutTick();
    void failTransfer(DownloadStatus status, const QString& description, int code);
    bool placeFile();
    void dropReply();
    void touch();

    QNetworkAccessManager* m_network;
    QTimer* m_tmrTimeOut;
    QNetworkReply* m_reply = nullptr;
    QByteArray m_data;
    QString m_requestName;
    QString m_sizeQueryName;
    QString m_url;
    QString m_targetPath;
    qint64 m_sizeFound = 0;
    qint64 m_lastActivity = 0; // milliseconds since the epoch
    qint64 m_remainingBytes = 0;
    bool m_downloading = false;
    DownloadResult m_result;
    qint64 m_timeOutMilliseconds = 30000;
    SpeedMeter m_speed;
};

} // namespace kelvorn::roster
