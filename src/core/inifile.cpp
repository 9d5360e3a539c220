// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"

#include "core/cp1252codec.h"
#include "core/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kelvorn::core {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Our own files are Windows-1252, or UTF-8 with a byte-order mark. A file
// edited by hand may be UTF-8 without the mark; Windows-1252 letters beyond
// ASCII almost never form valid UTF-8, so valid UTF-8 is read as such.
QString decodeSettingsText(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.mid(3));
    if (std::optional<QString> text = decodeStrictUtf8(bytes))
        return *text;
    return decodeCp1252(bytes);
}

// The lines of the file; no lines when there is no file (or a folder stands
// in its place, which the write then reports). Nothing when the file exists
// but cannot be read: a write must never be based on that.
std::optional<QStringList> readLines(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() || info.isDir())
        return QStringList();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList lines = decodeSettingsText(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

IniWriteResult writeLines(const QString& file, const QStringList& lines) {
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
        return IniWriteResult::FolderMissing;
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    const QByteArray bytes = fitsCp1252(text) ? encodeCp1252(text) : kUtf8Bom + text.toUtf8();
    return WriteWholeFile(file, bytes) ? IniWriteResult::Written : IniWriteResult::Failed;
}

// The section name of a "[Section]" line, or nothing for other lines.
std::optional<QString> sectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

bool isKeyLine(const QString& line, const QString& key) {
    const int eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 && line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Values with blanks at either end, or that look quoted, are written in
// double quotes so that they read back exactly as written.
QString encodeValue(QString value) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (value != value.trimmed() || (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
                                     value.endsWith(QLatin1Char('"'))))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

QString decodeValue(const QString& raw) {
    const QString value = raw.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

struct SectionSpan {
    int header = -1; // index of the "[Section]" line, -1 when missing
    int end = 0;     // one past the section's last line
};

SectionSpan findSection(const QStringList& lines, const QString& section) {
    SectionSpan span;
    for (int i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (!name)
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(*name, section))
            span.header = i;
    }
    span.end = lines.size();
    return span;
}

} // namespace

std::optional<QString> readIniKey(const QString& file, const QString& section, const QString& key) {
    const QStringList lines = readLines(file).value_or(QStringList());
    const SectionSpan span = findSection(lines, section);
    if (span.header < 0)
        return std::nullopt;
    for (int i = span.header + 1; i < span.end; ++i)
        if (isKeyLine(lines[i], key))
            return decodeValue(lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1));
    return std::nullopt;
}

IniSection readIniSection(const QString& file, const QString& section) {
    IniSection read;
    const QStringList lines = readLines(file).value_or(QStringList());
    const SectionSpan span = findSection(lines, section);
    if (span.header >= 0)
        read.m_lines = lines.mid(span.header + 1, span.end - span.header - 1);
    return read;
}

std::optional<QString> IniSection::value(const QString& key) const {
    for (const QString& line : m_lines)
        if (isKeyLine(line, key))
            return decodeValue(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    return std::nullopt;
}

IniWriteResult writeIniKey(const QString& file, const QString& section, const QString& key,
                           const QString& value) {
    std::optional<QStringList> read = readLines(file);
    if (!read)
        return IniWriteResult::Unreadable;
    QStringList& lines = *read;
    const QString entry = key.trimmed() + QLatin1Char('=') + encodeValue(value);
    const SectionSpan span = findSection(lines, section);
    if (span.header < 0) {
        lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << entry;
        return writeLines(file, lines);
    }
    int insertAt = span.end;
    while (insertAt > span.header + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt; // keep a blank line between sections
    for (int i = span.header + 1; i < span.end; ++i) {
        if (isKeyLine(lines[i], key)) {
            if (decodeValue(lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1)) ==
                decodeValue(encodeValue(value)))
                return IniWriteResult::Unchanged;
            lines[i] = entry;
            return writeLines(file, lines);
        }
    }
    lines.insert(insertAt, entry);
    return writeLines(file, lines);
}

IniWriteResult deleteIniKey(const QString& file, const QString& section, const QString& key) {
    std::optional<QStringList> read = readLines(file);
    if (!read)
        return IniWriteResult::Unreadable;
    QStringList& lines = *read;
    const SectionSpan span = findSection(lines, section);
    for (int i = span.header + 1; span.header >= 0 && i < span.end; ++i) {
        if (isKeyLine(lines[i], key)) {
            lines.removeAt(i);
            return writeLines(file, lines);
        }
    }
    return QFileInfo(QFileInfo(file).absolutePath()).isDir() ? IniWriteResult::Unchanged
                                                             : IniWriteResult::FolderMissing;
}

IniWriteResult deleteIniSection(const QString& file, const QString& section) {
    std::optional<QStringList> read = readLines(file);
    if (!read)
        return IniWriteResult::Unreadable;
    QStringList& lines = *read;
    const SectionSpan span = findSection(lines, section);
    if (span.header < 0)
        return QFileInfo(QFileInfo(file).absolutePath()).isDir() ? IniWriteResult::Unchanged
                                                                 : IniWriteResult::FolderMissing;
    lines.erase(lines.begin() + span.header, lines.begin() + span.end);
    return writeLines(file, lines);
}

} // namespace kelvorn::core
