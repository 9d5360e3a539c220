// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloadresult.h"

#include <QCoreApplication>

namespace kelvorn::roster {

QString DownloadErrorMessage(const QString& description, int code) {
    // The code fills %1 and the description fills %2, so code 404 with the description "Nicht
    // gefunden" ends in "404: Nicht gefunden".
    return QCoreApplication::translate("Download", "Fehler beim Downloaden!\r\n\r\n%1: %2")
        .arg(QString::number(code), description);
}

QString DownloadResult::message() const {
    // Completed, cancelled and None results give a null string.
    return failed() ? DownloadErrorMessage(description, code) : QString();
}

// The status set here is always Failed, never TimedOut, and the body stays empty.
DownloadResult DownloadResult::failure(const QString& description, int code, const QString& url) {
    DownloadResult result;
    result.status = DownloadStatus::Failed;
    result.description = description;
    result.code = code;
    result.url = url;
    return result;
}

} // namespace kelvorn::roster
