// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/webhookdelivery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kelvorn::notify {
namespace {

// Returns the variable as a whole number only when it parses and is above zero; unset, "0", "-5"
// or "abc" give the fallback.
int positiveNumber(const char* variable, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 ? value : fallback;
}

// Lets events run for that long.
void pause(qint64 milliseconds) {
    // A zero or negative wait returns at once without entering an event loop.
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    // The wait is always below the time left, which is at most totalMilliseconds (an int), so the
    // cast keeps the value.
    QTimer::singleShot(int(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

// Seconds of a Retry-After header (a number, or an HTTP date); -1 when absent.
double retryAfterSeconds(const QNetworkReply& reply) {
    // The number form is tried first: "2.5" gives 2.5 and "-3" gives 0.
    const QByteArray header = reply.rawHeader("Retry-After").trimmed();
    if (header.isEmpty())
        return -1;
    bool ok = false;
    const double seconds = header.toDouble(&ok);
    if (ok && std::isfinite(seconds))
        return std::max(0.0, seconds);
    // Otherwise the header is read as a date with Qt's RFC 2822 format; a past date gives 0, and
    // one that does not parse gives -1, like a missing header.
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(header), Qt::RFC2822Date);
    return at.isValid() ? std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(at)) : -1;
}

QString answerProblem(int status) {
    return QCoreApplication::translate("WebhookDelivery", "Antwort %1").arg(status);
}

// Connection-level failures share one message, a failed TLS handshake has its own, and any other
// error shows its numeric enum value.
QString networkProblem(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QCoreApplication::translate("WebhookDelivery", "keine Verbindung");
    case QNetworkReply::SslHandshakeFailedError:
        return QCoreApplication::translate("WebhookDelivery", "sichere Verbindung gescheitert");
    default:
        return QCoreApplication::translate("WebhookDelivery", "Netzwerkfehler %1").arg(int(error));
    }
}

} // namespace

// Only tries and the total time come from the environment; the pause keeps its default.
DeliveryLimits DeliveryLimitsFromEnvironment() {
    DeliveryLimits limits;
    limits.tries = positiveNumber("KELVORN_WEBHOOK_TRIES", limits.tries);
    // The timeout is given in seconds, so the fallback is the default converted to seconds (30)
    // and the result is scaled back: KELVORN_WEBHOOK_TIMEOUT=5 gives 5000 ms.
    limits.totalMilliseconds =
        positiveNumber("KELVORN_WEBHOOK_TIMEOUT", limits.totalMilliseconds / 1000) * 1000;
    return limits;
}

DeliveryResult DeliverMessages(const QUrl& address, const QList<QByteArray>& bodies,
                               const DeliveryLimits& limits) {
    DeliveryResult result;
    QNetworkAccessManager manager;
    // With manual redirects, a 3xx answer comes back as its status and ends the delivery in the
    // refusal branch.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QElapsedTimer clock;
    clock.start();
    // One clock covers every body and every retry, so later messages get only what earlier ones
    // left; the value goes negative once the budget is spent.
    const auto left = [&] { return qint64(limits.totalMilliseconds) - clock.elapsed(); };
    // Rounds the seconds up: 30000 ms gives 30, 2500 ms gives 3.
    const QString outOfTime =
        QCoreApplication::translate("WebhookDelivery", "keine Antwort in %1 Sekunden")
            .arg((limits.totalMilliseconds + 999) / 1000);

    // A tries setting of 0 or below still makes one attempt.
    const int tries = std::max(1, limits.tries);
    for (const QByteArray& body : bodies) {
        bool delivered = false;
        for (int attempt = 1; attempt <= tries && !delivered; ++attempt) {
            // The budget is checked before every attempt; result.delivered keeps the count of
            // messages already sent.
            if (left() <= 0) {
                result.problem = outOfTime;
                return result;
            }
            QNetworkRequest request(address);
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Kelvorn"));
            QNetworkReply* reply = manager.post(request, body);
            QEventLoop loop;
            QTimer deadline;
            deadline.setSingleShot(true);
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // When the time left runs out, abort finishes the reply with OperationCanceledError,
            // which also quits the loop.
            QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
            deadline.start(int(left()));
            // A reply that finished before the connection was made has already emitted finished,
            // so waiting then would last until the deadline.
            if (!reply->isFinished())
                loop.exec();
            deadline.stop();
            // Status is 0 when no HTTP answer arrived (network error or abort).
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const double retryAfter = retryAfterSeconds(*reply);
            const QNetworkReply::NetworkError error = reply->error();
            // Everything needed is read before deleteLater, because the reply can be deleted by
            // any later event loop, including the one in pause().
            reply->deleteLater();

            if (status >= 200 && status < 300) {
                delivered = true;
                break;
            }
            // Backoff doubles per attempt: with the defaults, 1000 ms after the first failure and
            // 2000 ms after the second.
            qint64 wait = qint64(limits.pauseMilliseconds) << (attempt - 1);
            if (status == 429) {
                result.problem = answerProblem(status);
                if (retryAfter >= 0)
                    wait = qint64(std::ceil(retryAfter * 1000));
            } else if (status >= 500) {
                result.problem = answerProblem(status);
            } else if (status == 0) {
                // An abort by the deadline reports the time limit rather than a network error.
                result.problem = error == QNetworkReply::OperationCanceledError
                                     ? outOfTime
                                     : networkProblem(error);
            } else {
                // Redirects and refusals (wrong address, token revoked) do not
                // change by asking again.
                result.problem = answerProblem(status);
                return result;
            }
            // After the last try, the problem from this attempt is returned.
            if (attempt == tries)
                return result;
            // A wait that would not end before the budget stops here; a 429 keeps its answer as
            // the reason, and any other status reports the time limit.
            if (wait >= left()) {
                if (status != 429)
                    result.problem = outOfTime;
                return result;
            }
            pause(wait);
        }
        if (!delivered)
            return result;
        // Clears an error left by an earlier failed attempt, so ok() is true only when every body
        // was delivered.
        result.problem.clear();
        ++result.delivered;
    }
    return result;
}

} // namespace kelvorn::notify
