// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace kelvorn::core {

// How a person hears of a failure that a lower layer also gives back as a
// value (its German message): the window shows a box, the command line
// prints a line, an unattended run keeps it in its report only. The caller
// chooses it (src/windows, src/app); an empty one tells nobody.
using FailureNotice = std::function<void(const QString& message)>;

} // namespace kelvorn::core
