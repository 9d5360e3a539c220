// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kelvorn::roster {

// How a transfer ended.
enum class DownloadStatus { None, Completed, Failed, TimedOut, Cancelled };

// The end of one transfer as a value: its status, for a failure the German
// description with its code (404, 403, 401, 1 for an unknown host, another
// error status of the server, else 0; -255 and "TimeOut" for a time-out),
// and for a completed transfer the body as it arrived. The caller decides
// how a person hears of a failure (message()).
struct DownloadResult {
    DownloadStatus status = DownloadStatus::None;
    QString description;
    int code = 0;
    QString url;
    QByteArray body;

    bool completed() const { return status == DownloadStatus::Completed; }
    // Failed or timed out: a cancelled transfer is no failure to tell.
    bool failed() const {
        return status == DownloadStatus::Failed || status == DownloadStatus::TimedOut;
    }
    // "Fehler beim Downloaden!", two line breaks, the code, ": " and the
    // description; empty unless failed().
    QString message() const;

    static DownloadResult failure(const QString& description, int code, const QString& url);
};

// The German message of a failure with that description and code.
QString DownloadErrorMessage(const QString& description, int code);

} // namespace kelvorn::roster
