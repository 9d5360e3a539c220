// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/officer.h"

#include "core/settings.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace kelvorn::core {

QString OfficerName(const GuildState& state) {
    // A set name wins after trimming, and a value of only blanks counts as unset.
    const QString set = ProgramSettings(state).value(ProgramKey::Officer).trimmed();
    if (!set.isEmpty())
        return set;
    // Next comes the passwd entry of the effective user, and last the USER variable, which can
    // yield empty text.
    if (const passwd* pw = getpwuid(geteuid()))
        return QFile::decodeName(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace kelvorn::core
