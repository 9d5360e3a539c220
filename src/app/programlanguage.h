// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"
#include "core/language.h"

class QCoreApplication;

namespace kelvorn::app {

// The language of the program's texts for this command line: --lang, else
// KELVORN_LANG, else "Language" in section "Settings" of kelvorn.ini in the
// home folder (read only), else the system's language.
core::Language ProgramLanguage(const CommandLine& line);

// Installs the translations of that language into the application; every
// text is made after this.
void InstallProgramLanguage(QCoreApplication& application, const CommandLine& line);

} // namespace kelvorn::app
