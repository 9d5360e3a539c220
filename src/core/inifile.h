// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvorn::core {

// Profile (INI) files: "[Section]" lines open sections, "key=value" lines
// follow; section and key names match without regard to case. Files are
// Windows-1252 with CR LF; a file whose text needs more is UTF-8 with a BOM.
// Reading accepts both forms.

// The value of a key, or nothing when the file, section or key is missing.
std::optional<QString> readIniKey(const QString& file, const QString& section, const QString& key);

// One section as read once, for reading several of its keys.
class IniSection {
public:
    // The value of a key as readIniKey gives it.
    std::optional<QString> value(const QString& key) const;

private:
    friend IniSection readIniSection(const QString& file, const QString& section);
    QStringList m_lines; // the key lines of the section
};
IniSection readIniSection(const QString& file, const QString& section);

enum class IniWriteResult {
    Written,
    Unchanged,     // the file already holds what was asked; it is not touched
    FolderMissing, // nothing written
    Unreadable,    // the file exists but cannot be read; it is left as it is
    Failed,        // the write failed; the old file is kept
};

// Each writes the whole file atomically (keeping its permissions); a missing
// folder changes nothing, and a file that cannot be read is never replaced.
IniWriteResult writeIniKey(const QString& file, const QString& section, const QString& key,
                           const QString& value);
IniWriteResult deleteIniKey(const QString& file, const QString& section, const QString& key);
IniWriteResult deleteIniSection(const QString& file, const QString& section);

} // namespace kelvorn::core
