#pragma once

#include "core/sqlite.h"

#include <QString>

namespace kelvorn::windows {
using namespace core;

// "(kein Mainchar)" and every main character (MainChar exactly one blank)
// except the character itself, identified by the first word of charName.
QString MainCharListHTML(SqlConnection& connection, const QString& charName);

} // namespace kelvorn::windows
