// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exportoptions.h"
#include "core/guildpaths.h"
#include "core/guildstate.h"
#include "core/settingkeys.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kelvorn::core {

// How a write into a settings file went: on failure the German line that
// names the file. Nothing is shown; the caller decides who hears of it.
struct SettingsWrite {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
};

// The program settings file (kelvorn.ini). Each read reads the file; keep the
// values that are needed more than once.
class ProgramSettings {
public:
    explicit ProgramSettings(const GuildState& state);
    static ProgramSettings ofHome(const QString& homeFolder);
    static ProgramSettings atFile(const QString& file);

    QString file() const { return m_file; }
    // The stored value (at most 255 characters), or the key's default.
    QString value(ProgramKey key) const;
    // Whether the key is stored at all.
    bool has(ProgramKey key) const;
    SettingsWrite store(ProgramKey key, const QString& value) const;
    // Writes the values one after the other; stops at the first failure.
    SettingsWrite store(const std::vector<std::pair<ProgramKey, QString>>& values) const;

private:
    explicit ProgramSettings(QString file) : m_file(std::move(file)) {}
    QString m_file;
};

// The settings file of one guild (GuildPaths::settingsFile).
class GuildSettings {
public:
    explicit GuildSettings(const GuildPaths& paths);
    // The guild chosen in `state` at the moment of the call.
    explicit GuildSettings(const GuildState& state);

    QString file() const { return m_file; }
    QString value(GuildKey key) const;
    // The stored value, or nothing when the key is missing.
    std::optional<QString> stored(GuildKey key) const;
    SettingsWrite store(GuildKey key, const QString& value) const;
    SettingsWrite store(const std::vector<std::pair<GuildKey, QString>>& values) const;

    // Every export option and the page language, read in one go.
    ExportOptions exportOptions() const;
    // Stores option 1 to 18 as "1" or "0".
    SettingsWrite storeExportOption(ExportOption option, bool on) const;

    // The stored promotion days of a rank; empty when missing.
    QString promotionDays(int rank) const;

private:
    QString m_file;
};

// The value of any key of a settings file, at most 255 characters; the
// default when missing (and also when a key stored as "xxx" is read with an
// empty default). An empty file means the guild settings file. For free keys
// and tests; the program's own keys go through the classes above.
QString GetIniValue(const GuildState& state, const QString& section, const QString& key,
                    const QString& defaultValue, const QString& file);

// The delete marker of SetIniValue.
inline const QString kDeleteMarker = QStringLiteral("*LÖSCHEN*");

// Writes or deletes ("*LÖSCHEN*" as key deletes the section, as value the key).
// Writing into a missing folder changes nothing and reports nothing; a write
// that changes nothing leaves the file untouched. A file that exists but
// cannot be read is left as it is; that, and any other failed write, keeps
// the old file and comes back with a German line naming the file.
SettingsWrite WriteIniValue(const QString& file, const QString& section, const QString& key,
                            const QString& value);
// The same with an empty file meaning the guild settings file; false with
// `failure` filled on failure.
bool SetIniValue(const GuildState& state, const QString& section, const QString& key,
                 const QString& value, const QString& file, QString* failure = nullptr);

// Creates every missing level of a folder path; reports nothing.
void MakeFolder(const QString& path);

// The system's folder for temporary files, ending with "/".
QString GetTempFolder();

} // namespace kelvorn::core
