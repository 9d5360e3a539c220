#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {
using namespace core;

// The member list page: the "(Char hinzufügen)" line, then every stored
// character by name with its lamp, main characters in bold. Each entry links
// to the character's name (escaped; the label hands back the raw name).
QString MemberListHTML(GuildStore& store);

} // namespace kelvorn::windows
