#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {

// The member list page: the "(Char hinzufügen)" line, then every stored
// character by name with its lamp, main characters in bold. Each entry links
// to the character's name (escaped; the label hands back the raw name).
QString MemberListHTML(core::GuildStore& store);

} // namespace kelvorn::windows
