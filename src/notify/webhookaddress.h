// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>
#include <QUrl>

// The guild's webhook address. It carries the chat service's token, so it is
// a secret: it lives only in a file of its own in the home folder (mode
// 0600), never in a settings file, a page, an export, a log or standard
// output, and is shown only as its scheme and host.
namespace kelvorn::notify {

// The file that holds the address of the current guild:
// "<home>/<guild name>.webhook" (the guild name made safe as a file name).
QString WebhookAddressPath(const core::GuildState& state);

// Why an address cannot be used, in German; empty when it can: https with a
// host, or plain http only to 127.0.0.1 or localhost.
QString AddressRefusal(const QUrl& address);

// "https://chat.example/…": the scheme and host only, never path or query.
QString MaskedAddress(const QUrl& address);

struct StoredAddress {
    QUrl address;  // empty when none is set or it was refused
    QString error; // German; set when a file exists but cannot be used
    bool isSet() const { return !address.isEmpty(); }
};

// The stored address of the current guild. A file that others can read (group
// or world bits) is refused with a German message and not read at all.
StoredAddress ReadWebhookAddress(const core::GuildState& state);

// Stores the address (surrounding blanks and line ends dropped) in its file,
// created with mode 0600 and written whole (a temporary file, then a rename).
// Returns a German message when the address is refused or the write failed,
// else an empty text.
QString StoreWebhookAddress(const core::GuildState& state, const QString& text);

// Removes the file; a German message when it exists and cannot be removed,
// else an empty text.
QString ClearWebhookAddress(const core::GuildState& state);

} // namespace kelvorn::notify
