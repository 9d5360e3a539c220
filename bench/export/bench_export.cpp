#include "core/guilddatabase.h"
#include "export/exportpages.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kelvorn;

namespace {

// A made-up guild: every third character an alt, classes and last logins
// spread over the vocabulary, a tenth inactive.
void fillGuild(core::SqlConnection& connection, int characters) {
    static const char* const classes[] = {"Heiler",   "Kriegerin",    "Barde",    "Jäger",
                                          "Hexe",     "Skalde",       "Druidin",  "Söldner",
                                          "Eldritch", "Waldläuferin", "Schamane", "Paladin"};
    static const char* const lastOns[] = {"kürzlich", "3 Tage", "5 Tage",  "2 Wochen", "kürzlich",
                                          "kürzlich", "3 Tage", "1 Woche", "kürzlich", "inaktiv"};
    connection.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < characters; ++i) {
        const QString name = QStringLiteral("Recke%1").arg(i, 4, 10, QLatin1Char('0'));
        const QVariant mainChar =
            i % 3 == 2 ? QVariant(QStringLiteral("Recke%1").arg(i - 2, 4, 10, QLatin1Char('0')))
                       : QVariant();
        connection.execute(
            QStringLiteral("INSERT INTO tblMembers (Name, LastName, Race, Class, Level, Rank, RP, "
                           "MainChar, LastOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {name, i % 4 == 0 ? QVariant(QStringLiteral("Müller")) : QVariant(),
             QStringLiteral("Kelte"), QString::fromUtf8(classes[i % 12]), 1 + i % 50, i % 10,
             i * 137, mainChar, QString::fromUtf8(lastOns[i % 10])});
    }
    connection.execute(QStringLiteral("COMMIT"));
}

void BM_FullSetAndCompactPage(benchmark::State& bench) {
    QTemporaryDir home;
    core::GuildState state(home.path());
    state.setGuildName(QStringLiteral("Die Alten Recken"));
    core::GuildDatabase database(state);
    core::SqlConnection* connection = database.GetConnection();
    fillGuild(*connection, 2000);
    exporter::ExportOptions options;
    options.on.fill(true);
    options.on[17] = false;
    options.on[18] = false;
    exporter::StatisticsCache statistics;

    for (auto _ : bench) {
        exporter::RemoveOldPages(state);
        for (bool grouped : {false, true}) {
            options.on[14] = grouped;
            for (int column = 1; column <= 9; ++column)
                exporter::ExportList(state, database.GetStore(), options, column, true, true,
                                     statistics);
        }
        exporter::ExportGrouped(state, database.GetStore(), options);
    }
}
BENCHMARK(BM_FullSetAndCompactPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
