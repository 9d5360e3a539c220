#include "export/exportpages.h"

#include "core/settings.h"

namespace kelvorn::exporter {

ExportOptions ReadExportOptions(const core::GuildState& state) {
    ExportOptions options;
    for (int n = 1; n < int(options.on.size()); ++n) {
        // Options 1 to 16 count as on when missing; 17 came later and is off.
        const QString missing = n == 17 ? QStringLiteral("0") : QStringLiteral("1");
        const QString value = core::GetIniValue(state, QStringLiteral("Export"), QString::number(n),
                                                missing, QString());
        // Options 10 and 12 are on only when exactly "1"; the others when
        // their number is not 0.
        options.on[size_t(n)] =
            (n == 10 || n == 12) ? value == QLatin1String("1") : value.trimmed().toInt() != 0;
    }
    return options;
}

} // namespace kelvorn::exporter
