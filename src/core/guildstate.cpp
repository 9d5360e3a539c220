// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guildstate.h"

#include "core/settings.h"

#include <QDir>
#include <QStandardPaths>

namespace kelvorn::core {

GuildState::GuildState(const QString& homeFolder, QObject* parent)
    : QObject(parent), m_homeFolder(homeFolder) {
    // Trailing separators are cut so that paths built by appending "/" get only one. The size
    // check keeps a root "/" as it is, while "/data//" becomes "/data".
    while (m_homeFolder.size() > 1 && m_homeFolder.endsWith(QLatin1Char('/')))
        m_homeFolder.chop(1);
}

void GuildState::setGuildName(const QString& name) {
    // Setting the same name again emits nothing, so guildNameChanged fires only on a real change.
    if (name == m_guildName)
        return;
    m_guildName = name;
    emit guildNameChanged(name);
}

// An empty option or an empty KELVORN_HOME counts as not given. The result is absolute and
// cleaned, so a relative "x/../data" is resolved against the working folder.
QString homeFolderPath(const QString& homeOption) {
    QString folder = homeOption;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("KELVORN_HOME");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/kelvorn");
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString resolveHomeFolder(const QString& homeOption) {
    const QString folder = homeFolderPath(homeOption);
    QDir().mkpath(folder);
    return folder;
}

QString resolveHeraldURL(const QString& heraldOption, const QString& programSettingsFile) {
    if (!heraldOption.isEmpty())
        return heraldOption;
    const QString fromEnvironment = qEnvironmentVariable("KELVORN_HERALD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return ProgramSettings::atFile(programSettingsFile).value(ProgramKey::Herald);
}

} // namespace kelvorn::core
