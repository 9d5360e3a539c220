// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include "core/inifile.h"

#include <QCoreApplication>
#include <QDir>

namespace kelvorn::core {
namespace {

// The profile functions read into a buffer of 256 characters.
constexpr int kMaxValueLength = 255;

// Nothing when the key is missing, which lets has() and stored() tell a missing key from an empty
// one. A stored value is cut to 255 characters, the same limit exportOptions() and GetIniValue
// apply.
std::optional<QString> readStored(const QString& file, const SettingKey& key) {
    std::optional<QString> value = readIniKey(file, key.section, key.key);
    if (value)
        value->truncate(kMaxValueLength);
    return value;
}

// The default replaces only a missing key; a key stored with an empty value reads as empty.
QString readValue(const QString& file, const SettingKey& key) {
    return readStored(file, key).value_or(key.defaultValue);
}

// Each pair is a separate write of the file. On a failure its error comes back at once: the values
// before it stay written and the ones after it are never tried.
template <typename Key>
SettingsWrite storeAll(const QString& file, const std::vector<std::pair<Key, QString>>& values) {
    for (const auto& [key, value] : values) {
        const SettingKey& where = settingKey(key);
        SettingsWrite written = WriteIniValue(file, where.section, where.key, value);
        if (!written)
            return written;
    }
    return {};
}

} // namespace

ProgramSettings::ProgramSettings(const GuildState& state)
    : m_file(programSettingsPath(state)) {}

ProgramSettings ProgramSettings::ofHome(const QString& homeFolder) {
    return ProgramSettings(programSettingsPath(homeFolder));
}

ProgramSettings ProgramSettings::atFile(const QString& file) {
    return ProgramSettings(file);
}

QString ProgramSettings::value(ProgramKey key) const {
    return readValue(m_file, settingKey(key));
}

bool ProgramSettings::has(ProgramKey key) const {
    return readStored(m_file, settingKey(key)).has_value();
}

SettingsWrite ProgramSettings::store(ProgramKey key, const QString& value) const {
    return store({{key, value}});
}

SettingsWrite
ProgramSettings::store(const std::vector<std::pair<ProgramKey, QString>>& values) const {
    return storeAll(m_file, values);
}

// The path is fixed at construction; choosing another guild later does not move an existing
// GuildSettings.
GuildSettings::GuildSettings(const GuildPaths& paths) : m_file(paths.settingsFile()) {}

GuildSettings::GuildSettings(const GuildState& state) : GuildSettings(GuildPaths(state)) {}

QString GuildSettings::value(GuildKey key) const {
    return readValue(m_file, settingKey(key));
}

std::optional<QString> GuildSettings::stored(GuildKey key) const {
    return readStored(m_file, settingKey(key));
}

SettingsWrite GuildSettings::store(GuildKey key, const QString& value) const {
    return store({{key, value}});
}

SettingsWrite GuildSettings::store(const std::vector<std::pair<GuildKey, QString>>& values) const {
    return storeAll(m_file, values);
}

ExportOptions GuildSettings::exportOptions() const {
    // The options and the language share section "Export": one read.
    const SettingKey& languageKey = settingKey(GuildKey::PageLanguage);
    // All of section "Export" is read once, and every value below is looked up in that copy rather
    // than in the file.
    const IniSection section = readIniSection(m_file, languageKey.section);
    const auto valueOf = [&section](const SettingKey& key) {
        return section.value(key.key).value_or(key.defaultValue).left(kMaxValueLength);
    };
    ExportOptions options;
    // A missing or unparseable language falls back to German.
    options.language = parseLanguage(valueOf(languageKey)).value_or(Language::German);
    for (int n = kFirstExportOption; n <= kLastExportOption; ++n) {
        const auto option = ExportOption(n);
        options.set(option, ExportOptionIsOn(option, valueOf(settingKey(option))));
    }
    return options;
}

SettingsWrite GuildSettings::storeExportOption(ExportOption option, bool on) const {
    const SettingKey key = settingKey(option);
    return WriteIniValue(m_file, key.section, key.key,
                         on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString GuildSettings::promotionDays(int rank) const {
    return readValue(m_file, promotionDaysKey(rank));
}

// Traced: an empty default and a stored "xxx" give value "xxx", equal to lookupDefault, so ""
// comes back. A default "5" with the key missing gives "5". A stored "abc" is returned as it is.
QString GetIniValue(const GuildState& state, const QString& section, const QString& key,
                    const QString& defaultValue, const QString& file) {
    // An empty default was passed on as "xxx" and an answer of "xxx" taken
    // for "missing"; free keys keep that.
    const QString lookupDefault = defaultValue.isEmpty() ? QStringLiteral("xxx") : defaultValue;
    const QString path = file.isEmpty() ? GuildPaths(state).settingsFile() : file;
    const QString value =
        readIniKey(path, section, key).value_or(lookupDefault).left(kMaxValueLength);
    if (value != lookupDefault && value != defaultValue)
        return value;
    return defaultValue;
}

SettingsWrite WriteIniValue(const QString& file, const QString& section, const QString& key,
                            const QString& value) {
    IniWriteResult result;
    // The key is checked before the value, so a marker as the key deletes the whole section
    // whatever the value holds.
    if (key == kDeleteMarker)
        result = deleteIniSection(file, section);
    else if (value == kDeleteMarker)
        result = deleteIniKey(file, section, key);
    else
        result = writeIniKey(file, section, key, value);
    // Any result other than Unreadable or Failed counts as success and carries no error text.
    if (result != IniWriteResult::Unreadable && result != IniWriteResult::Failed)
        return {};
    SettingsWrite failed;
    failed.ok = false;
    failed.error =
        result == IniWriteResult::Unreadable
            ? QCoreApplication::translate(
                  "Settings", "Die Datei %1 konnte nicht gelesen werden. Sie bleibt, wie "
                              "sie ist; die Einstellung wurde nicht gespeichert.")
                  .arg(QDir::toNativeSeparators(file))
            : QCoreApplication::translate("Settings",
                                          "Die Datei %1 konnte nicht geschrieben werden.")
                  .arg(QDir::toNativeSeparators(file));
    return failed;
}

// `failure` is written only on a failed write and only when it is given; on success it is left as
// it was.
bool SetIniValue(const GuildState& state, const QString& section, const QString& key,
                 const QString& value, const QString& file, QString* failure) {
    const SettingsWrite written = WriteIniValue(
        file.isEmpty() ? GuildPaths(state).settingsFile() : file, section, key, value);
    if (!written && failure)
        *failure = written.error;
    return written.ok;
}

// An empty path is ignored, and a folder that cannot be created is not reported.
void MakeFolder(const QString& path) {
    if (path.isEmpty())
        return;
    QDir().mkpath(path);
}

QString GetTempFolder() {
    QString folder = QDir::tempPath();
    // The trailing "/" lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace kelvorn::core
