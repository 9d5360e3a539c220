// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::core {

// A guild name made safe as one path component: "/", "\" and NUL become "_",
// and so does every dot of a name that is "." or "..".
QString safePathName(const QString& guildName);

// The program settings file of a home folder: "<home>/kelvorn.ini".
QString programSettingsPath(const QString& homeFolder);
QString programSettingsPath(const GuildState& state);

// Every file and folder of one guild, made once from the home folder and the
// guild name; nothing is cut out of another path. Folders end with "/".
//   <home>/Gilden/<safe name>/                      guildFolder
//   <home>/Gilden/<safe name>/<Safe_Name>.ini       settingsFile
//   <home>/Gilden/<safe name>/<Safe_Name>.sqlite    databaseFile
//   <home>/Gilden/<safe name>/css.txt               styleSheet
//   <home>/Gilden/<safe name>/auto.log              runLog
//   <home>/Gilden/<safe name>/Export/               exportFolder
//   <home>/Gilden/<safe name>/Export/<safe_name>.htm  singlePage
//   <home>/<safe name>.webhook                      webhookAddress
// (<Safe_Name>: the safe name with blanks as "_"; <safe_name> the same in
// lower case.) An empty guild name gives the same shapes with empty names.
class GuildPaths {
public:
    GuildPaths(const QString& homeFolder, const QString& guildName);
    // The guild chosen in `state` at the moment of the call.
    explicit GuildPaths(const GuildState& state);

    QString guildFolder() const { return m_guildFolder; }
    QString settingsFile() const { return m_guildFolder + m_fileName + QLatin1String(".ini"); }
    QString databaseFile() const { return m_guildFolder + m_fileName + QLatin1String(".sqlite"); }
    QString styleSheet() const { return m_guildFolder + QLatin1String("css.txt"); }
    QString runLog() const { return m_guildFolder + QLatin1String("auto.log"); }
    QString pendingNotices() const { return m_guildFolder + QLatin1String("webhook-pending.json"); }
    QString exportFolder() const { return m_guildFolder + QLatin1String("Export/"); }
    // The base name of the exported pages, without folder and ".htm".
    QString pageBaseName() const { return m_fileName.toLower(); }
    QString singlePage() const { return exportFolder() + pageBaseName() + QLatin1String(".htm"); }
    QString webhookAddress() const { return m_webhookAddress; }

private:
    QString m_guildFolder;
    QString m_fileName;
    QString m_webhookAddress;
};

} // namespace kelvorn::core
