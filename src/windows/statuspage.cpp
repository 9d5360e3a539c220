#include "windows/statuspage.h"

#include "core/commandwords.h"
#include "core/pagetext.h"
#include "core/serverguild.h"
#include "core/settings.h"
#include "core/vocabulary.h"
#include "windows/dashboardpages.h"
#include "windows/historypages.h"

#include <algorithm>
#include <cmath>

namespace kelvorn::windows {
using namespace core;
namespace {

// Fixed pieces keep the stored form with two apostrophes per quote.
QString piece(const char* stored) {
    return QuotesFromApostrophes(QString::fromUtf8(stored));
}

// A command link of the page: <a href="COMMAND">text</a>.
QString link(const QString& command, const char* text) {
    return QStringLiteral("<a href=\"") + command + QStringLiteral("\">") +
           QString::fromUtf8(text) + QStringLiteral("</a>");
}

// The whole-number part of a stored count (the fraction dropped); text that
// is no number counts 0. Absurd sizes are held to 10^18 so that the
// difference to the counted main characters cannot overflow.
qint64 wholeNumber(const QString& stored) {
    bool ok = false;
    double value = stored.trimmed().toDouble(&ok);
    if (!ok)
        value = germanLocale().toDouble(stored.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    constexpr double kLargest = 1e18;
    return static_cast<qint64>(std::trunc(std::clamp(value, -kLargest, kLargest)));
}

bool programKeyExists(const GuildState& state, const char* key) {
    const QString missing = QStringLiteral("xxx");
    return GetIniValue(state, QStringLiteral("Settings"), QString::fromLatin1(key), missing,
                       GetFilePath(state, ProgramSettingsFile)) != missing;
}

QString guildInfo(const GuildState& state, const char* key, const QString& defaultValue) {
    return GetIniValue(state, QStringLiteral("Info"), QString::fromLatin1(key), defaultValue, {});
}

} // namespace

int ActiveMainCharCount(GuildStore& store) {
    return store.activeMainCount();
}

QString StatusPageHTML(const GuildState& state, GuildStore* storeOrNull,
                       const QString& noticeLine) {
    const QString guild = state.guildName();
    if (guild.isEmpty())
        return piece("Bevor Sie irgendetwas tun können, müssen Sie erst mal eine ") +
               link(commands::Guild, "Gilde auswählen") + QStringLiteral("!<br>");

    // Which guild, where
    QString page = QStringLiteral("Sie bearbeiten zur Zeit die Gilde <b>") + EscapePageText(guild) +
                   QStringLiteral("</b>");
    const QString realm = guildInfo(state, "Realm", {});
    if (!realm.isEmpty())
        page += QStringLiteral(" in ") + EscapePageText(realm);
    const QString server = guildInfo(state, "Server", {});
    if (!server.isEmpty())
        page += QStringLiteral(" auf ") + EscapePageText(server);
    page += piece(".<Font color=''#888888''> (Sie können auch die ") +
            link(commands::Guild, "Gilde wechseln") + QStringLiteral(")</font><br><br>");
    const QString place = GuildDataPlaceText(state);
    if (!place.isEmpty())
        page += EscapePageText(place) + QStringLiteral(" (") + link(commands::Reload, "Neu laden") +
                QStringLiteral(")<br><br>");

    // Commands
    if (programKeyExists(state, "Import") && programKeyExists(state, "Export"))
        page += piece("Sie können die Schritte Importieren, Aktualisieren und Exportieren mit "
                      "Ihren letzten Einstellungen ") +
                link(commands::Macro, "wiederholen") + QStringLiteral(".<br><br>");
    page += link(commands::Import, "Importieren") +
            piece(" Sie die Chars der Gilde aus der XML Liste, um neue Mitglieder zu "
                  "übernehmen.<br>");
    page += piece("Sie sollten täglich die ") +
            link(commands::Update, "Charinformationen aktualisieren") +
            piece(", um die Spielerdaten auf dem aktuellen Stand zu halten.<br>");
    page += piece("Erstellen Sie eine ") + link(commands::Export, "HTML Liste") +
            piece(", wenn Sie eine Mitgliederliste ausdrucken oder auf Ihre Homepage stellen "
                  "möchten.<br>");
    page += piece("Wenn Sie die ") + link(commands::Ranks, "Rangbezeichnungen eingeben") +
            piece(", werden diese statt der Rangnummern angezeigt.<br>");
    page += piece("Mit den ") + link(commands::Notices, "Benachrichtigungen") +
            piece(" erfährt der Chat Ihrer Gilde nach jedem Import und Aktualisieren, was "
                  "sich geändert hat.<br>");
    if (place.isEmpty())
        page += piece("Pflegen mehrere Offiziere die Gilde, können Sie sie ") +
                link(commands::MoveToServer, "auf einen Datenbankserver verschieben") +
                QStringLiteral(".<br>");

    // Status
    page += QStringLiteral("<br><b>Status</b><br>");
    const qint64 activeMembers =
        wholeNumber(guildInfo(state, "ActiveMembers", QStringLiteral("0")));
    page += EscapePageText(guild) + QStringLiteral(" hat zur Zeit ") +
            EscapePageText(guildInfo(state, "ActiveChars", QStringLiteral("0"))) +
            QStringLiteral(" aktive Chars, und ") + QString::number(activeMembers) +
            QStringLiteral(" aktive Mitglieder.<br>");
    const qint64 activeMains = storeOrNull ? ActiveMainCharCount(*storeOrNull) : 0;
    if (activeMains != activeMembers)
        page += QStringLiteral("Sie haben ") + QString::number(activeMains) +
                QStringLiteral(" aktive Hauptchars definiert, also ") +
                QString::number(std::llabs(activeMains - activeMembers)) + QStringLiteral(" ") +
                (activeMains > activeMembers ? QStringLiteral("mehr") : QStringLiteral("weniger")) +
                QStringLiteral(" als es aktive Mitglieder gibt.");
    const QString timestamp = DataTimestampText(state);
    if (!timestamp.isEmpty())
        page += QStringLiteral("<BR><BR>Die Daten der Chars basieren auf dem Stand vom ") +
                EscapePageText(timestamp) + QStringLiteral(".");
    if (storeOrNull) {
        const QString history = HistoryStatusPiece(*storeOrNull);
        // The officer's pages come with the history they are drawn from.
        if (!history.isEmpty())
            page += history + DashboardLinks(*storeOrNull);
    }
    if (!noticeLine.isEmpty())
        page += QStringLiteral("<BR><BR>") + EscapePageText(noticeLine);
    return page + QStringLiteral("<br>");
}

} // namespace kelvorn::windows
