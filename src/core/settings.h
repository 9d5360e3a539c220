// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::core {

// Kinds of GetFilePath.
enum FileKind {
    ProgramSettingsFile = 0,
    GuildSettingsFile = 1,
    StatisticsScratchFile = 2,
    ExportBasePath = 3,
    GuildFolder = 4,
};

// The delete marker of SetIniValue.
inline const QString kDeleteMarker = QStringLiteral("*LÖSCHEN*");

// A guild name made safe as one path component: "/", "\" and NUL become "_",
// and so does every dot of a name that is "." or "..".
QString safePathName(const QString& guildName);

// The location of a kind, from the guild name at the moment of the call;
// empty text for an unknown kind. Folders end with "/".
QString GetFilePath(const GuildState& state, int kind);

// The value of a key, at most 255 characters; the default when missing.
// An empty file means the guild settings file.
QString GetIniValue(const GuildState& state, const QString& section, const QString& key,
                    const QString& defaultValue, const QString& file);

// Writes or deletes ("*LÖSCHEN*" as key deletes the section, as value the key).
// Writing into a missing folder changes nothing and reports nothing; a write
// that changes nothing leaves the file untouched. A file that exists but
// cannot be read is left as it is; that, and any other failed write, keeps
// the old file, shows a message naming the file (unless silent), puts it into
// `failure` when given, and returns false.
bool SetIniValue(const GuildState& state, const QString& section, const QString& key,
                 const QString& value, const QString& file, QString* failure = nullptr);

// Creates every missing level of a folder path; reports nothing.
void MakeFolder(const QString& path);

// The system's folder for temporary files, ending with "/".
QString GetTempFolder();

} // namespace kelvorn::core
