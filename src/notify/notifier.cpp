// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/notifier.h"

#include "notify/digestformat.h"
#include "notify/pendingdigest.h"
#include "notify/webhookaddress.h"
#include "notify/webhooksettings.h"

#include <QCoreApplication>

namespace kelvorn::notify {
namespace {

// Only the masked form of the address enters the line, never its path or query.
QString failureLine(const QUrl& address, const QString& problem) {
    return QCoreApplication::translate(
               "Notifier", "Die Benachrichtigung an %1 ist fehlgeschlagen (%2); sie wird mit dem "
                           "nächsten Lauf gesendet.")
        .arg(MaskedAddress(address), problem);
}

} // namespace

NoticeResult AnnounceRun(const core::GuildState& state, core::GuildStore& store, qint64 run,
                         const QList<WatchHit>& watchHits, const DeliveryLimits& limits) {
    NoticeResult result;
    const StoredAddress stored = ReadWebhookAddress(state);
    // With no address file at all, the run is not announced and any kept digest stays as it is.
    if (!stored.isSet() && stored.error.isEmpty())
        return result;
    const WebhookSettings settings = ReadWebhookSettings(state);
    QList<DigestEvent> events = ReadPendingDigest(state);
    // Run 0 without watch hits adds nothing, so only the kept digest is sent; kept events come
    // first, so older runs are told before this one.
    const QList<DigestEvent> current = run > 0 || !watchHits.isEmpty()
                                           ? RunDigest(store, run, settings.levels, watchHits)
                                           : QList<DigestEvent>();
    events << current;
    if (events.isEmpty())
        return result;
    if (!stored.isSet()) {
        // An address that cannot be used now may be mended before the next run.
        StorePendingDigest(state, events);
        // The error comes from ReadWebhookAddress and names the file, not the address.
        result.line = stored.error;
        return result;
    }

    QList<QByteArray> bodies;
    QList<ChatMessage> messages;
    // Each chat message becomes its own body, in order, so the number of delivered bodies is the
    // number of delivered messages.
    if (settings.shape == BodyShape::Chat) {
        messages = ChatMessages(state.guildName(), events);
        for (const ChatMessage& message : messages)
            bodies << ChatBody(message.text);
    } else {
        bodies << DataBody(state, events);
    }
    const DeliveryResult delivery = DeliverMessages(stored.address, bodies, limits);
    if (delivery.ok()) {
        StorePendingDigest(state, {});
        result.sent = true;
        return result;
    }
    // What was delivered is not sent twice.
    QList<DigestEvent> undelivered;
    // Example: messages 0 and 1 tell events 0–4 and 5–9; with one delivered, the rest starts at
    // message 1's first index, so events 5 onward are kept. Messages that hold only a heading are
    // skipped, and if no undelivered message tells an event, nothing is kept.
    if (settings.shape == BodyShape::Chat) {
        // Messages tell the events in order; the first one not delivered starts the rest.
        for (int m = delivery.delivered; m < messages.size() && undelivered.isEmpty(); ++m)
            if (!messages[m].events.isEmpty())
                undelivered = events.mid(messages[m].events.first());
    } else {
        // The data shape is a single request with every event, so a failure keeps them all.
        undelivered = events;
    }
    // This replaces the kept file, whose older events are already part of `events`.
    StorePendingDigest(state, undelivered);
    result.line = failureLine(stored.address, delivery.problem);
    return result;
}

NoticeResult SendTestNotice(const core::GuildState& state, const DeliveryLimits& limits) {
    NoticeResult result;
    const StoredAddress stored = ReadWebhookAddress(state);
    // Unlike AnnounceRun, a missing address is reported here as well.
    if (!stored.isSet()) {
        result.line = stored.error.isEmpty()
                          ? QCoreApplication::translate("Notifier",
                                                        "Es ist keine Webhook-Adresse eingetragen.")
                          : stored.error;
        return result;
    }
    // The test leaves the kept digest alone.
    const DeliveryResult delivery = DeliverMessages(
        stored.address, {TestBody(state, ReadWebhookSettings(state).shape)}, limits);
    result.sent = delivery.ok();
    result.line =
        delivery.ok()
            ? QCoreApplication::translate("Notifier", "Die Testnachricht an %1 wurde angenommen.")
                  .arg(MaskedAddress(stored.address))
            : QCoreApplication::translate("Notifier",
                                          "Die Testnachricht an %1 ist fehlgeschlagen (%2).")
                  .arg(MaskedAddress(stored.address), delivery.problem);
    return result;
}

QString ClearWebhook(const core::GuildState& state) {
    const QString error = ClearWebhookAddress(state);
    // The kept digest is removed only once the address file is gone, so no events are dropped
    // while an address remains.
    if (error.isEmpty())
        StorePendingDigest(state, {});
    return error;
}

QString WebhookAddressText(const core::GuildState& state) {
    const StoredAddress stored = ReadWebhookAddress(state);
    if (stored.isSet())
        return MaskedAddress(stored.address);
    // An existing but unusable file shows as "(nicht benutzbar)" rather than its error text.
    return stored.error.isEmpty() ? QCoreApplication::translate("Notifier", "(keine)")
                                  : QCoreApplication::translate("Notifier", "(nicht benutzbar)");
}

} // namespace kelvorn::notify
