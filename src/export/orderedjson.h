// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <vector>

namespace kelvorn::exporter {

// JSON text whose object keys stay in the order they are written (QJsonObject
// sorts them), indented by four blanks as QJsonDocument::Indented does.
// Values are written as QJsonDocument writes them. Inside an array, `key` is
// ignored.
class OrderedJsonWriter final {
public:
    void beginObject(const QString& key = QString());
    void endObject();
    void beginArray(const QString& key = QString());
    void endArray();
    void value(const QString& key, const QJsonValue& value);
    // The text so far, ending with a line break once the outermost value is closed.
    QByteArray text() const { return m_text; }

private:
    void startElement(const QString& key);
    void close(char bracket);

    QByteArray m_text;
    struct Level {
        bool inArray;
        bool empty;
    };
    std::vector<Level> m_levels;
};

} // namespace kelvorn::exporter
