// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QString>

#include <vector>

namespace kelvorn::windows {

// One character as the member list shows and finds it.
using MemberListRow = core::MemberListEntry;

// Every stored character with a name, by name.
std::vector<MemberListRow> ReadMemberList(core::GuildStore& store);

// The member list page: the "(Char hinzufügen)" line, then every stored
// character by name with its lamp, main characters in bold. Each entry links
// to the character's name (escaped; the label hands back the raw name).
QString MemberListHTML(core::GuildStore& store);
// The same page of the rows read; with `shown`, only those rows (indexes, in
// order), as the find box leaves them.
QString MemberListHTML(const std::vector<MemberListRow>& rows,
                       const std::vector<std::size_t>* shown = nullptr);

} // namespace kelvorn::windows
