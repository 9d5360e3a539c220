// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QString>

#include <array>

namespace kelvorn::core {

// The numbered export options of section "Export" of the guild settings
// file; the number is the file key ("1" to "18") and, for 1 to 9, the
// column of the member table.
enum class ExportOption {
    Name = 1,
    LastName = 2,
    Race = 3,
    Class = 4,
    Level = 5,
    Rank = 6,
    RealmPoints = 7,
    MainCharacter = 8,
    LastLogin = 9,
    InactiveCharacters = 10,
    GuildEmblem = 11,
    IndentAlts = 12,
    Statistics = 13,
    AltsUnderMain = 14,
    LoginColours = 15,
    CompactPage = 16,
    ActivePlayers = 17,
    GuildTrend = 18,
};
constexpr int kFirstExportOption = 1;
constexpr int kLastExportOption = 18;
constexpr int kColumnCount = 9;

// The export options of a guild as read once. Options 1 to 16 count as on
// when missing, 17 and 18 as off; 10 and 12 are on only when the stored
// number is exactly 1, every other option when it is not 0 (see
// OptionNumber). "Language" ("de" or "en") is the language of the pages and
// the CSV headers; missing or any other value reads as German.
struct ExportOptions {
    // The columns of the member table, by column number; index 0 unused.
    std::array<bool, kColumnCount + 1> columns{};
    bool inactiveCharacters = false; // 10
    bool guildEmblem = false;        // 11
    bool indentAlts = false;         // 12
    bool statistics = false;         // 13
    bool altsUnderMain = false;      // 14
    bool loginColours = false;       // 15
    bool compactPage = false;        // 16
    bool activePlayers = false;      // 17: a player with one active character is active
    bool guildTrend = false;         // 18
    Language language = Language::German;

    // Whether column `n` (1 to 9) is exported; false for any other number.
    bool column(int n) const { return n >= 1 && n <= kColumnCount && columns[size_t(n)]; }
    // An option by its number, for the places that go by the number (the
    // export dialog's boxes, the columns); false outside 1 to 18.
    bool operator[](int n) const;
    bool operator[](ExportOption option) const { return (*this)[int(option)]; }
    void set(int n, bool on);
    void set(ExportOption option, bool on) { set(int(option), on); }
};

// A stored option value as a number: the whole part of its leading number,
// 0 when it has none.
int OptionNumber(const QString& value);

// The value of an option as stored (the file's default already applied).
bool ExportOptionIsOn(ExportOption option, const QString& stored);

} // namespace kelvorn::core
