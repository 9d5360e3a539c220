// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/orderedjson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kelvorn::exporter {
namespace {

// A single value as QJsonDocument writes it: numbers, escapes and all.
QByteArray written(const QJsonValue& value) {
    // The value is wrapped in a one-element array, written compact and stripped of its brackets,
    // so the text a"b comes out as "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

void OrderedJsonWriter::startElement(const QString& key) {
    // The outermost value has no enclosing level, so it gets no line break, indent or key.
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    m_text += level.empty ? "\n" : ",\n";
    level.empty = false;
    m_text += QByteArray(qsizetype(4 * m_levels.size()), ' ');
    if (!level.inArray)
        m_text += written(QJsonValue(key)) + ": ";
}

void OrderedJsonWriter::close(char bracket) {
    // An empty container closes on its own line, as "{}" or "[]". Each end must match an earlier
    // begin, since back() needs an open level.
    const bool empty = m_levels.back().empty;
    m_levels.pop_back();
    if (!empty)
        m_text += '\n' + QByteArray(qsizetype(4 * m_levels.size()), ' ');
    m_text += bracket;
    if (m_levels.empty())
        m_text += '\n';
}

void OrderedJsonWriter::beginObject(const QString& key) {
    startElement(key);
    m_text += '{';
    // A new level starts empty, so its first element gets no comma.
    m_levels.push_back({false, true});
}

void OrderedJsonWriter::endObject() {
    close('}');
}

void OrderedJsonWriter::beginArray(const QString& key) {
    startElement(key);
    m_text += '[';
    m_levels.push_back({true, true});
}

void OrderedJsonWriter::endArray() {
    close(']');
}

void OrderedJsonWriter::value(const QString& key, const QJsonValue& value) {
    startElement(key);
    m_text += written(value);
}

} // namespace kelvorn::exporter
