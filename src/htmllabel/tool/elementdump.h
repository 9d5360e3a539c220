// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"

#include <QString>

namespace kelvorn::html::tool {

// One line per element, tab-separated: Index, TagType, IsTag (0 or 1),
// Parent, ChildCount, Left, Top, Right, Bottom, Href, Text; tabs and line
// breaks inside texts written as \t, \n and \r. Then "content", width, height.
QString dumpElements(const HtmlDocument& document);

} // namespace kelvorn::html::tool
