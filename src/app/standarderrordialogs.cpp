// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/standarderrordialogs.h"

#include <cstdio>

namespace kelvorn::app {

// The icon is ignored. Ok is answered Ok, and a yes/no question is answered No whatever its
// default. Any other set of buttons is answered Cancel, so nothing is agreed to with nobody there.
core::MessageAnswer StandardErrorDialogs::ask(const QString& text, core::MessageButtons buttons,
                                              core::MessageIcon) {
    const QString line = text.simplified();
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // The line is kept simplified, which is the form FinishUnattendedRun compares against when it
    // skips messages already printed.
    m_lines << line;
    switch (buttons) {
    case core::MessageButtons::Ok:
        return core::MessageAnswer::Ok;
    case core::MessageButtons::YesNo:
    case core::MessageButtons::YesNoDefaultNo:
        return core::MessageAnswer::No;
    default:
        return core::MessageAnswer::Cancel;
    }
}

} // namespace kelvorn::app
