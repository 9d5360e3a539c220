// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guildpaths.h"

#include <QDir>

namespace kelvorn::core {

// Only the whole names "." and ".." are changed dot by dot, because as a folder name they would
// mean the folder itself or its parent; ".." becomes "__", while "a..b" keeps its dots.
QString safePathName(const QString& guildName) {
    if (guildName == QLatin1String(".") || guildName == QLatin1String(".."))
        return QString(guildName.size(), QLatin1Char('_'));
    QString safe = guildName;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'))
        .replace(QLatin1Char('\\'), QLatin1Char('_'))
        .replace(QChar(0), QLatin1Char('_'));
    return safe;
}

QString programSettingsPath(const QString& homeFolder) {
    return homeFolder + QLatin1String("/kelvorn.ini");
}

QString programSettingsPath(const GuildState& state) {
    return programSettingsPath(state.homeFolder());
}

// The folder keeps blanks and the file name turns them into "_", so the guild "Die Ritter/X" gets
// the folder "Gilden/Die Ritter_X/" and the files "Die_Ritter_X.ini" and "Die_Ritter_X.sqlite".
GuildPaths::GuildPaths(const QString& homeFolder, const QString& guildName)
    : m_guildFolder(homeFolder + QLatin1String("/Gilden/") + safePathName(guildName) +
                    QLatin1Char('/')),
      m_fileName(safePathName(guildName).replace(QLatin1Char(' '), QLatin1Char('_'))),
      m_webhookAddress(
          QDir(homeFolder).filePath(safePathName(guildName) + QLatin1String(".webhook"))) {}

GuildPaths::GuildPaths(const GuildState& state) : GuildPaths(state.homeFolder(), state.guildName()) {}

} // namespace kelvorn::core
