// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace kelvorn::windows {

// The picture store that answers every label's image requests, drawn by the
// program itself: 0 empty check box and 1 ticked check box (12 x 12), 2 red
// cross (12 x 12), 3 to 7 the lamps green, yellow, orange, red, grey
// (10 x 10). Any other index gives a null image.
QImage StorePicture(int index);

// Sources of the member list: "green", "yellow", "orange", "red", "grey".
// A source without an entry gives a null image (no picture).
QImage MemberListPicture(const QString& source);

// Sources of the info panel: the lamps and "x.bmp" (the red cross).
QImage InfoPanelPicture(const QString& source);

// Sources of the export options page: the number of a store picture ("0"
// empty, "1" ticked check box); a source that is no number gives none.
QImage ExportOptionPicture(const QString& source);

} // namespace kelvorn::windows
