// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "notify/digest.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The digest as request bodies, in the guild's shape.
namespace kelvorn::notify {

// Chat services take at most this many characters in one message.
constexpr int kChatMessageLimit = 2000;

// One chat message of the digest and the events its lines tell.
struct ChatMessage {
    QString text;
    QList<int> events; // indexes into the digest
};

// The digest as German text, one line per event under a heading line per run
// ("Silberne Eule, Abgleich vom 13.12.2026 06:00:"), joined into messages of
// at most `limit` characters, split only between lines (a single line longer than the limit is cut
// at the limit), in order. A run's heading is repeated at the top of a message that continues it.
QList<ChatMessage> ChatMessages(const QString& guild, const QList<DigestEvent>& events,
                                int limit = kChatMessageLimit);

// {"content": text} as UTF-8 JSON.
QByteArray ChatBody(const QString& text);

// {"guild": the facts as the JSON export writes them, "sentAt": ISO 8601,
//  "events": [...]} as UTF-8 JSON.
QByteArray DataBody(const core::GuildState& state, const QList<DigestEvent>& events,
                    const QDateTime& sentAt = QDateTime::currentDateTime());

// The body of "Test senden" in the guild's shape.
QByteArray TestBody(const core::GuildState& state, BodyShape shape,
                    const QDateTime& sentAt = QDateTime::currentDateTime());

} // namespace kelvorn::notify
