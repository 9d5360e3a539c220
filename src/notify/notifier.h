// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"
#include "notify/digest.h"
#include "notify/webhookdelivery.h"

#include <QString>

// The guild's notices after a run: the digest of what the run recorded, with
// any digest kept from a failed delivery before it, to the guild's webhook.
namespace kelvorn::notify {

struct NoticeResult {
    bool sent = false; // a digest went out whole
    // One German line when the delivery failed or the address cannot be
    // used; it names the address only as scheme and host. Empty otherwise.
    QString line;
};

// After a committed run (`run` its number in the history; 0 for none): with no
// address set nothing happens. Otherwise the kept digest and the run's digest
// are delivered in the guild's shape; nothing is sent when both are empty. A
// failed delivery keeps what was not delivered for the next run and gives its
// line; the run's data and outcome are never touched.
NoticeResult AnnounceRun(const core::GuildState& state, core::GuildStore& store, qint64 run,
                         const QList<WatchHit>& watchHits, const DeliveryLimits& limits);

// "Test senden": a test message in the guild's shape to the stored address.
// The line says what happened (German), also on success.
NoticeResult SendTestNotice(const core::GuildState& state, const DeliveryLimits& limits);

// Removes the stored address and the kept digest; a German message when the
// address file cannot be removed.
QString ClearWebhook(const core::GuildState& state);

// How the address is shown: "https://chat.example/…", or "(keine)".
QString WebhookAddressText(const core::GuildState& state);

} // namespace kelvorn::notify
