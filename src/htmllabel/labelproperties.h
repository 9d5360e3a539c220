// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"

#include <QVariantMap>

namespace kelvorn::html {

// A colour with the top bit set names a system colour by its index (15 button
// face, 16 button shadow, 5 window, 8 window text, 20 3-D highlight); other
// values are plain colours.
Colour resolveSystemColour(Colour colour, const LabelSettings& settings);

// The stored values every label of the program has: 3-D, no border,
// background 16121855, anchors, scrolling and underlined links on, tooltips
// off, "Arial" 10, padding 4, spacing 2.
QVariantMap programLabelProperties();

// The same values for a label without a widget (tools, benchmarks).
LabelSettings programLabelSettings();

} // namespace kelvorn::html
