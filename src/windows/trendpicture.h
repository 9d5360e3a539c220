// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/trendchart.h"

#include <QImage>

namespace kelvorn::windows {

// The chart laid out for the window, drawn with QPainter on a white picture
// of the layout's size.
QImage DrawTrendChart(const exporter::ChartLayout& layout);

} // namespace kelvorn::windows
