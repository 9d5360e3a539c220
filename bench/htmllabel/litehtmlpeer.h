// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::html::bench {

// litehtml as a peer of the label: a minimal container that measures text
// with QFontMetricsF on a 96 dpi device and draws nothing. Parses the page
// into a new document and lays it out at the given width; returns the height.
// The master style sheet is parsed once per process, as a program would.
int litehtmlParseAndLayout(const QString& html, int width);

} // namespace kelvorn::html::bench
