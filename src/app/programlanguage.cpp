// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programlanguage.h"

#include "core/guildstate.h"
#include "core/settings.h"

namespace kelvorn::app {

core::Language ProgramLanguage(const CommandLine& line) {
    // The home folder is not created only to find the setting in it.
    const QString setting = core::ProgramSettings::ofHome(core::homeFolderPath(line.home))
                                .value(core::ProgramKey::Language);
    return core::chooseLanguage(line.language, setting);
}

void InstallProgramLanguage(QCoreApplication& application, const CommandLine& line) {
    core::installTranslations(application, ProgramLanguage(line));
}

} // namespace kelvorn::app
