// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// Delivery of request bodies to a webhook, one after the other, waiting for
// each (events run meanwhile). No redirect is followed: a body goes only to
// the address given.
namespace kelvorn::notify {

struct DeliveryLimits {
    int tries = 3;                 // per message, the first included
    int totalMilliseconds = 30000; // for all messages of one delivery
    int pauseMilliseconds = 1000;  // before a retry after an error; doubles each time
};

// The defaults, with KELVORN_WEBHOOK_TRIES and KELVORN_WEBHOOK_TIMEOUT
// (seconds) from the environment when they hold positive whole numbers.
DeliveryLimits DeliveryLimitsFromEnvironment();

struct DeliveryResult {
    int delivered = 0; // messages delivered, from the first on
    // Why the next one was not, in German and without the address; empty when
    // every message was delivered.
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// POSTs each body as application/json. A 2xx answer delivers it; 429 waits
// as its Retry-After says (when that fits in the time left) and tries again;
// a 5xx answer or no answer tries again after a pause; any other answer, the
// tries or the time used up end the delivery.
DeliveryResult DeliverMessages(const QUrl& address, const QList<QByteArray>& bodies,
                               const DeliveryLimits& limits);

} // namespace kelvorn::notify
