// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/pendingdigest.h"

#include "core/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kelvorn::notify {

QString PendingDigestPath(const core::GuildState& state) {
    return core::GuildPaths(state).pendingNotices();
}

QList<DigestEvent> ReadPendingDigest(const core::GuildState& state) {
    QList<DigestEvent> events;
    QFile file(PendingDigestPath(state));
    // No guild chosen, no file, or a file that cannot be opened all give no events.
    if (state.guildName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return events;
    // Unparsable content gives an empty object and so no events; objects that EventFromJson
    // rejects, such as an unknown type, are dropped one by one.
    const QJsonArray list =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("events")).toArray();
    for (const QJsonValue& value : list) {
        DigestEvent event;
        if (EventFromJson(value.toObject(), event))
            events << event;
    }
    return events;
}

bool StorePendingDigest(const core::GuildState& state, const QList<DigestEvent>& events) {
    if (state.guildName().isEmpty())
        return false;
    const QString path = PendingDigestPath(state);
    // An empty list removes the file, and a file that is already absent counts as success.
    if (events.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    QJsonArray list;
    for (const DigestEvent& event : events)
        list.append(EventJson(event));
    QJsonObject root;
    root.insert(QStringLiteral("events"), list);
    core::MakeFolder(core::GuildPaths(state).guildFolder());
    // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier digest
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(root).toJson();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace kelvorn::notify
