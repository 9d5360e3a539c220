// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::exporter {

// The male form of a German class name ("Kriegerin" -> "Krieger"), also for
// the English "Bard" and "Druid"; any other name comes back unchanged.
QString MaleClassName(const QString& className);

// The plural of a class name, female forms included ("Hexe" -> "Hexer");
// a name the program does not know comes back unchanged.
QString ClassPlural(const QString& className);

} // namespace kelvorn::exporter
