// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"

#include "core/inifile.h"
#include "core/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kelvorn::core {
namespace {

// The profile functions read into a buffer of 256 characters.
constexpr int kMaxValueLength = 255;
const QString kMissingSentinel = QStringLiteral("xxx");

QString fileOrGuildSettings(const GuildState& state, const QString& file) {
    return file.isEmpty() ? GetFilePath(state, GuildSettingsFile) : file;
}

QString underscored(const QString& guildName) {
    return safePathName(guildName).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The statistics scratch file lives in a folder of this run only, so no
// other user or program can plant or read it under a well-known name.
QString runScratchFolder(const GuildState& state) {
    static QTemporaryDir folder(GetTempFolder() + QLatin1String("kelvorn-XXXXXX"));
    return folder.isValid() ? folder.path() + QLatin1Char('/')
                            : state.homeFolder() + QLatin1Char('/');
}

} // namespace

QString safePathName(const QString& guildName) {
    if (guildName == QLatin1String(".") || guildName == QLatin1String(".."))
        return QString(guildName.size(), QLatin1Char('_'));
    QString safe = guildName;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'))
        .replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QChar(0), QLatin1Char('_'));
    return safe;
}

QString GetFilePath(const GuildState& state, int kind) {
    const QString guild = state.guildName();
    const QString guildFolder =
        state.homeFolder() + QLatin1String("/Gilden/") + safePathName(guild) + QLatin1Char('/');
    switch (kind) {
    case ProgramSettingsFile:
        return state.homeFolder() + QLatin1String("/kelvorn.ini");
    case GuildSettingsFile:
        return guildFolder + underscored(guild) + QLatin1String(".ini");
    case StatisticsScratchFile:
        return runScratchFolder(state) + QLatin1String("stat.dat");
    case ExportBasePath:
        return guildFolder + QLatin1String("Export/") + underscored(guild).toLower() +
               QLatin1String(".htm");
    case GuildFolder:
        return guildFolder;
    default:
        return QString();
    }
}

QString GetIniValue(const GuildState& state, const QString& section, const QString& key,
                    const QString& defaultValue, const QString& file) {
    const QString lookupDefault = defaultValue.isEmpty() ? kMissingSentinel : defaultValue;
    const QString value = readIniKey(fileOrGuildSettings(state, file), section, key)
                              .value_or(lookupDefault)
                              .left(kMaxValueLength);
    if (value != lookupDefault && value != defaultValue)
        return value;
    return defaultValue;
}

bool SetIniValue(const GuildState& state, const QString& section, const QString& key,
                 const QString& value, const QString& file, QString* failure) {
    const QString path = fileOrGuildSettings(state, file);
    IniWriteResult result;
    if (key == kDeleteMarker)
        result = deleteIniSection(path, section);
    else if (value == kDeleteMarker)
        result = deleteIniKey(path, section, key);
    else
        result = writeIniKey(path, section, key, value);
    if (result != IniWriteResult::Unreadable && result != IniWriteResult::Failed)
        return true;
    const QString message =
        result == IniWriteResult::Unreadable
            ? QCoreApplication::translate(
                  "Settings", "Die Datei %1 konnte nicht gelesen werden. Sie bleibt, wie "
                              "sie ist; die Einstellung wurde nicht gespeichert.")
                  .arg(QDir::toNativeSeparators(path))
            : QCoreApplication::translate("Settings",
                                          "Die Datei %1 konnte nicht geschrieben werden.")
                  .arg(QDir::toNativeSeparators(path));
    if (failure)
        *failure = message;
    if (!state.silentMode())
        showWarning(message);
    return false;
}

void MakeFolder(const QString& path) {
    if (path.isEmpty())
        return;
    QDir().mkpath(path);
}

QString GetTempFolder() {
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace kelvorn::core
