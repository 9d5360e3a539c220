// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/rostertext.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace kelvorn::bench {

// The 2,000-character sample roster as the program reads it, loaded once.
inline const QString& sampleRoster() {
    static const QString text = [] {
        QFile file(QStringLiteral(KELVORN_SAMPLES_DIR "/servers/Brynholt/guilds/2101.xml"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sample roster missing\n");
            std::exit(1);
        }
        return roster::decodeRosterBytes(file.readAll());
    }();
    return text;
}

} // namespace kelvorn::bench
