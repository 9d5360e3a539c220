// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programlanguage.h"

#include "core/guildstate.h"
#include "core/inifile.h"

namespace kelvorn::app {

core::Language ProgramLanguage(const CommandLine& line) {
    // The home folder is not created only to find the setting in it.
    const QString settingsFile = core::homeFolderPath(line.home) + QLatin1String("/kelvorn.ini");
    const QString setting =
        core::readIniKey(settingsFile, QStringLiteral("Settings"), QStringLiteral("Language"))
            .value_or(QString());
    return core::chooseLanguage(line.language, setting);
}

void InstallProgramLanguage(QCoreApplication& application, const CommandLine& line) {
    core::installTranslations(application, ProgramLanguage(line));
}

} // namespace kelvorn::app
