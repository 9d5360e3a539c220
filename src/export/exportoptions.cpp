// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportpages.h"

#include "core/settings.h"

#include <QRegularExpression>

namespace kelvorn::exporter {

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

namespace {

const QString kExportSection = QStringLiteral("Export");
const QString kLanguageKey = QStringLiteral("Language");

} // namespace

ExportOptions ReadExportOptions(const core::GuildState& state) {
    ExportOptions options;
    options.language = core::parseLanguage(core::GetIniValue(state, kExportSection, kLanguageKey,
                                                             QString(), QString()))
                           .value_or(core::Language::German);
    for (int n = 1; n < int(options.on.size()); ++n) {
        // Options 1 to 16 count as on when missing; 17 and 18 came later and are off.
        const QString missing = n >= 17 ? QStringLiteral("0") : QStringLiteral("1");
        const int value = OptionNumber(core::GetIniValue(state, kExportSection, QString::number(n),
                                                         missing, QString()));
        // Options 10 and 12 are on only when exactly 1; the others when not 0.
        options.on[size_t(n)] = (n == 10 || n == 12) ? value == 1 : value != 0;
    }
    return options;
}

bool StorePageLanguage(const core::GuildState& state, core::Language language, QString* failure) {
    return core::SetIniValue(state, kExportSection, kLanguageKey, core::languageCode(language),
                             QString(), failure);
}

} // namespace kelvorn::exporter
