// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/digestformat.h"

#include "core/guildrecords.h"
#include "export/memberdata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelvorn::notify {
namespace {

// An invalid rank shows as "?", and a title follows in brackets: rank 3 titled "Veteran" reads "3
// (Veteran)", an untitled 3 reads just "3".
QString rankText(const QVariant& rank, const QString& title) {
    const QString number = rank.isValid() ? rank.toString() : QStringLiteral("?");
    return title.isEmpty() ? number : number + QStringLiteral(" (") + title + QLatin1Char(')');
}

QString eventLine(const DigestEvent& event) {
    switch (event.kind) {
    case DigestKind::Joined:
        return QStringLiteral("Neu in der Gilde: ") + event.name;
    case DigestKind::Left:
        return QStringLiteral("Hat die Gilde verlassen: ") + event.name +
               (event.mainCharacter.isEmpty()
                    ? QString()
                    : QStringLiteral(" (Nebenchar von ") + event.mainCharacter + QLatin1Char(')'));
    case DigestKind::Returned:
        return QStringLiteral("Wieder in der Gilde: ") + event.name;
    case DigestKind::LevelUp:
        return QStringLiteral("Aufstieg: %1 von Level %2 auf %3")
            .arg(event.name)
            .arg(event.oldLevel)
            .arg(event.newLevel);
    case DigestKind::RankChanged:
        return QStringLiteral("Rangwechsel: %1 von %2 auf %3")
            .arg(event.name, rankText(event.oldRank, event.oldRankTitle),
                 rankText(event.newRank, event.newRankTitle));
    case DigestKind::WatchHit: {
        QString who = event.name;
        // The player is added only when it is set and differs from the character's name, ignoring
        // case, so a hit on the main character itself names it once.
        if (!event.player.isEmpty() && event.player.compare(event.name, Qt::CaseInsensitive) != 0)
            who += QStringLiteral(" (Spieler ") + event.player + QLatin1Char(')');
        return QStringLiteral("Achtung: ") + who + QStringLiteral(" ist wieder in der Gilde") +
               (event.reason.isEmpty()
                    ? QString()
                    : QStringLiteral(" (gesperrt: ") + event.reason + QLatin1Char(')'));
    }
    }
    // Reached only for a kind value outside the enumeration, which gives an empty line.
    return {};
}

QString heading(const QString& guild, const QString& moment) {
    return guild + QStringLiteral(", Abgleich vom ") + core::HistoryMomentText(moment) +
           QLatin1Char(':');
}

// A message's text never holds a line end inside a line: names and reasons
// are told on one line each.
QString oneLine(const QString& text) {
    QString line = text;
    // Each CR and each LF becomes one space, so a CRLF pair leaves two spaces.
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The first `limit` characters, or one fewer where the cut would split a
// surrogate pair.
int cutAt(const QString& text, int limit) {
    if (text.size() <= limit)
        return int(text.size());
    // Example: with limit 5 and a high surrogate at index 4, the cut is at 4, so the pair moves
    // whole into the next piece.
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

} // namespace

QList<ChatMessage> ChatMessages(const QString& guild, const QList<DigestEvent>& events, int limit) {
    QList<ChatMessage> messages;
    ChatMessage current;
    // Only a message with text is kept; the reset also clears its event list, so indexes never
    // carry over into the next message.
    const auto flush = [&] {
        if (!current.text.isEmpty())
            messages << current;
        current = ChatMessage();
    };
    const auto add = [&](QString line, int eventIndex, const QString& runHeading) {
        // Example with limit 100: a 60-character message and a 40-character line need 60 + 1 + 40
        // = 101, so the message is sent and the line starts a new one.
        if (!current.text.isEmpty() && current.text.size() + 1 + line.size() > limit) {
            flush();
            // A run continued in a new message names its run again.
            if (eventIndex >= 0 && runHeading.size() + 1 + line.size() <= limit)
                current.text = runHeading;
        }
        // Only a line longer than the limit, meeting an empty message, is cut. Each full piece
        // goes out as its own message, and the remainder, now within the limit, stays as the start
        // of the next one.
        while (current.text.isEmpty() && line.size() > limit) {
            const int cut = cutAt(line, limit);
            current.text = line.left(cut);
            current.events << eventIndex;
            flush();
            line = line.mid(cut);
        }
        // Nothing is left when the cut pieces used up the whole line, or when the line was empty
        // to begin with.
        if (line.isEmpty())
            return;
        current.text += (current.text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        if (eventIndex >= 0)
            current.events << eventIndex;
    };
    QString runHeading;
    for (int i = 0; i < events.size(); ++i) {
        const QString line = oneLine(eventLine(events[i]));
        // Events of one run share its moment, so a changed moment starts a new heading; grouping
        // goes by neighbours only, so a moment that comes back later gets its heading again.
        if (i == 0 || events[i].moment != events[i - 1].moment) {
            runHeading = oneLine(heading(guild, events[i].moment));
            // A heading goes with its first line into the next message.
            if (!current.text.isEmpty() &&
                current.text.size() + 2 + runHeading.size() + line.size() > limit)
                flush();
            // The check above counts two newlines, one before the heading and one before its first
            // line; the heading is added with index -1 because it tells no event.
            add(runHeading, -1, QString());
        }
        add(line, i, runHeading);
    }
    flush();
    return messages;
}

QByteArray ChatBody(const QString& text) {
    QJsonObject body;
    body.insert(QStringLiteral("content"), text);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray DataBody(const core::GuildState& state, const QList<DigestEvent>& events,
                    const QDateTime& sentAt) {
    QJsonArray list;
    for (const DigestEvent& event : events)
        list.append(EventJson(event));
    QJsonObject body;
    body.insert(QStringLiteral("guild"), exporter::GuildFactsJson(state));
    // Converting to a fixed offset makes the ISO text carry the offset from UTC instead of a bare
    // local time.
    body.insert(QStringLiteral("sentAt"),
                sentAt.toOffsetFromUtc(sentAt.offsetFromUtc()).toString(Qt::ISODate));
    body.insert(QStringLiteral("events"), list);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QByteArray TestBody(const core::GuildState& state, BodyShape shape, const QDateTime& sentAt) {
    if (shape == BodyShape::Chat)
        return ChatBody(QStringLiteral("Testnachricht von DAoC Kelvorn für die Gilde %1.")
                            .arg(state.guildName()));
    // The data-shape test is the data body with no events, read back to add "test": true, so it
    // carries the same guild facts and sentAt as a real delivery.
    QJsonDocument document = QJsonDocument::fromJson(DataBody(state, {}, sentAt));
    QJsonObject body = document.object();
    body.insert(QStringLiteral("test"), true);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace kelvorn::notify
