// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::roster {

// A value read out of a roster document as the text it stands for: the five
// predefined entities ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;") and
// numeric character references ("&#228;", "&#xE4;") become their characters.
// Anything else that starts with "&" stays as it is.
QString DecodeXmlText(const QString& value);

} // namespace kelvorn::roster
