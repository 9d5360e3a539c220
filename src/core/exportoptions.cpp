// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exportoptions.h"

#include <QRegularExpression>

namespace kelvorn::core {
namespace {

// The named options in number order, 10 to 18.
bool ExportOptions::*const kNamed[] = {
    &ExportOptions::inactiveCharacters, &ExportOptions::guildEmblem,
    &ExportOptions::indentAlts,         &ExportOptions::statistics,
    &ExportOptions::altsUnderMain,      &ExportOptions::loginColours,
    &ExportOptions::compactPage,        &ExportOptions::activePlayers,
    &ExportOptions::guildTrend,
};
static_assert(std::size(kNamed) == kLastExportOption - kColumnCount);

} // namespace

bool ExportOptions::operator[](int n) const {
    if (n >= 1 && n <= kColumnCount)
        return columns[size_t(n)];
    if (n > kColumnCount && n <= kLastExportOption)
        return this->*kNamed[n - kColumnCount - 1];
    return false;
}

void ExportOptions::set(int n, bool on) {
    if (n >= 1 && n <= kColumnCount)
        columns[size_t(n)] = on;
    else if (n > kColumnCount && n <= kLastExportOption)
        this->*kNamed[n - kColumnCount - 1] = on;
}

int OptionNumber(const QString& value) {
    // The leading number of the text, cut to its whole part: " 1" and "1.5"
    // are 1, "-1" is -1, a text without a number is 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?)(\\d+)"));
    const QRegularExpressionMatch match = leading.match(value);
    if (!match.hasMatch())
        return 0;
    // Nine digits at most, so the number fits; an option is only 0 or not.
    const int number = match.captured(2).left(9).toInt();
    return match.captured(1) == QLatin1String("-") ? -number : number;
}

bool ExportOptionIsOn(ExportOption option, const QString& stored) {
    const int value = OptionNumber(stored);
    if (option == ExportOption::InactiveCharacters || option == ExportOption::IndentAlts)
        return value == 1;
    return value != 0;
}

} // namespace kelvorn::core
