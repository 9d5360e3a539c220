// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/statuspage.h"

#include "core/commandwords.h"
#include "core/pagetext.h"
#include "core/serverguild.h"
#include "core/settings.h"
#include "core/vocabulary.h"
#include "windows/dashboardpages.h"
#include "windows/historypages.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kelvorn::windows {
using namespace core;
namespace {

// The page's fixed texts, marked with QT_TRANSLATE_NOOP, in the program's
// language.
QString text(const char* source) {
    // Every fixed text uses the "StatusPage" context, matching the QT_TRANSLATE_NOOP marks at the
    // call sites, so the lookups find their translations.
    return QCoreApplication::translate("StatusPage", source);
}

// Fixed pieces keep the stored form with two apostrophes per quote.
QString piece(const char* stored) {
    // Pieces hold each quote as two apostrophes, as in color=''#888888''. The conversion runs
    // after translation, so the catalogs keep the stored form.
    return QuotesFromApostrophes(text(stored));
}

// A command link of the page: <a href="COMMAND">text</a>.
QString link(const QString& command, const char* source) {
    // The command goes into the target unescaped, so only fixed command words are passed.
    return QStringLiteral("<a href=\"") + command + QStringLiteral("\">") + text(source) +
           QStringLiteral("</a>");
}

// The whole-number part of a stored count (the fraction dropped); text that
// is no number counts 0. Absurd sizes are held to 10^18 so that the
// difference to the counted main characters cannot overflow.
qint64 wholeNumber(const QString& stored) {
    // Parsing tries the C form first ("12.5"), then the German locale ("1.234,7" gives 1234.7).
    // Text neither accepts counts 0.
    bool ok = false;
    double value = stored.trimmed().toDouble(&ok);
    if (!ok)
        value = germanLocale().toDouble(stored.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    constexpr double kLargest = 1e18;
    // Clamping before the cast keeps the value within qint64. trunc drops the fraction toward
    // zero: 1234.7 becomes 1234, and -2.9 becomes -2.
    return static_cast<qint64>(std::trunc(std::clamp(value, -kLargest, kLargest)));
}


} // namespace

int ActiveMainCharCount(GuildStore& store) {
    return store.activeMainCount();
}

QString StatusPageHTML(const GuildState& state, GuildStore* storeOrNull,
                       const QString& noticeLine) {
    const QString guild = state.guildName();
    // Without a guild the page is only the prompt to choose one; no settings or store are read.
    if (guild.isEmpty())
        return piece(QT_TRANSLATE_NOOP(
                   "StatusPage", "Bevor Sie irgendetwas tun können, müssen Sie erst mal eine ")) +
               link(commands::Guild, QT_TRANSLATE_NOOP("StatusPage", "Gilde auswählen")) +
               QStringLiteral("!<br>");

    // Which guild, where
    QString page =
        QCoreApplication::translate("StatusPage", "Sie bearbeiten zur Zeit die Gilde <b>%1</b>")
            .arg(EscapePageText(guild));
    // Realm and server are appended only when set, each escaped because they are stored values.
    const GuildSettings settings(state);
    const QString realm = settings.value(GuildKey::Realm);
    if (!realm.isEmpty())
        page += QCoreApplication::translate("StatusPage", " in %1").arg(EscapePageText(realm));
    const QString server = settings.value(GuildKey::Server);
    if (!server.isEmpty())
        page += QCoreApplication::translate("StatusPage", " auf %1").arg(EscapePageText(server));
    page +=
        piece(QT_TRANSLATE_NOOP("StatusPage", ".<Font color=''#888888''> (Sie können auch die ")) +
        link(commands::Guild, QT_TRANSLATE_NOOP("StatusPage", "Gilde wechseln")) +
        QStringLiteral(")</font><br><br>");
    // The data place line and its reload link appear only when GuildDataPlaceText gives text. The
    // same empty test later decides whether the move to a database server is offered.
    const QString place = GuildDataPlaceText(state);
    if (!place.isEmpty())
        page += EscapePageText(place) + QStringLiteral(" (") +
                link(commands::Reload, QT_TRANSLATE_NOOP("StatusPage", "Neu laden")) +
                QStringLiteral(")<br><br>");

    // Commands
    const ProgramSettings program(state);
    // The repeat offer needs both a last import and a last export in the program settings, since
    // it repeats those steps with their last settings.
    if (program.has(ProgramKey::LastImport) && program.has(ProgramKey::LastExport))
        page += piece(QT_TRANSLATE_NOOP(
                    "StatusPage",
                    "Sie können die Schritte Importieren, Aktualisieren und Exportieren mit "
                    "Ihren letzten Einstellungen ")) +
                link(commands::Macro, QT_TRANSLATE_NOOP("StatusPage", "wiederholen")) +
                QStringLiteral(".<br><br>");
    page += link(commands::Import, QT_TRANSLATE_NOOP("StatusPage", "Importieren")) +
            piece(QT_TRANSLATE_NOOP(
                "StatusPage", " Sie die Chars der Gilde aus der XML Liste, um neue Mitglieder zu "
                              "übernehmen.<br>"));
    page +=
        piece(QT_TRANSLATE_NOOP("StatusPage", "Sie sollten täglich die ")) +
        link(commands::Update, QT_TRANSLATE_NOOP("StatusPage", "Charinformationen aktualisieren")) +
        piece(QT_TRANSLATE_NOOP("StatusPage",
                                ", um die Spielerdaten auf dem aktuellen Stand zu halten.<br>"));
    page += piece(QT_TRANSLATE_NOOP("StatusPage", "Erstellen Sie eine ")) +
            link(commands::Export, QT_TRANSLATE_NOOP("StatusPage", "HTML Liste")) +
            piece(QT_TRANSLATE_NOOP(
                "StatusPage",
                ", wenn Sie eine Mitgliederliste ausdrucken oder auf Ihre Homepage stellen "
                "möchten.<br>"));
    page += piece(QT_TRANSLATE_NOOP("StatusPage", "Wenn Sie die ")) +
            link(commands::Ranks, QT_TRANSLATE_NOOP("StatusPage", "Rangbezeichnungen eingeben")) +
            piece(QT_TRANSLATE_NOOP("StatusPage",
                                    ", werden diese statt der Rangnummern angezeigt.<br>"));
    page +=
        piece(QT_TRANSLATE_NOOP("StatusPage", "Mit den ")) +
        link(commands::Notices, QT_TRANSLATE_NOOP("StatusPage", "Benachrichtigungen")) +
        piece(QT_TRANSLATE_NOOP("StatusPage", " erfährt der Chat Ihrer Gilde nach jedem Import und "
                                              "Aktualisieren, was sich geändert hat.<br>"));
    // Offered only while no data place is shown, so a guild already showing one is not offered the
    // move.
    if (place.isEmpty())
        page += piece(QT_TRANSLATE_NOOP("StatusPage",
                                        "Pflegen mehrere Offiziere die Gilde, können Sie sie ")) +
                link(commands::MoveToServer,
                     QT_TRANSLATE_NOOP("StatusPage", "auf einen Datenbankserver verschieben")) +
                QStringLiteral(".<br>");

    // Status
    page += QStringLiteral("<br><b>Status</b><br>");
    // The stored active member count may be fractional or German-formatted; wholeNumber turns it
    // into an integer that can be compared with the counted main characters.
    const qint64 activeMembers =
        wholeNumber(settings.value(GuildKey::ActiveMembers));
    // The active chars value is shown as stored (escaped), while the member figure is the parsed
    // whole number.
    page += QCoreApplication::translate(
                "StatusPage", "%1 hat zur Zeit %2 aktive Chars, und %3 aktive Mitglieder.<br>")
                .arg(EscapePageText(guild),
                     EscapePageText(settings.value(GuildKey::ActiveChars)),
                     QString::number(activeMembers));
    // Without a store the main character count is taken as 0, so any positive member count yields
    // the "weniger" sentence.
    const qint64 activeMains = storeOrNull ? ActiveMainCharCount(*storeOrNull) : 0;
    // Equal counts add no sentence. Example: 12 mains against 10 members gives "12 ... also 2
    // mehr". The clamp in wholeNumber keeps the difference within qint64.
    if (activeMains != activeMembers)
        page += (activeMains > activeMembers
                     ? QCoreApplication::translate(
                           "StatusPage",
                           "Sie haben %1 aktive Hauptchars definiert, also %2 mehr als es "
                           "aktive Mitglieder gibt.")
                     : QCoreApplication::translate(
                           "StatusPage",
                           "Sie haben %1 aktive Hauptchars definiert, also %2 weniger als es "
                           "aktive Mitglieder gibt."))
                    .arg(QString::number(activeMains),
                         QString::number(std::llabs(activeMains - activeMembers)));
    // The timestamp sentence is added only when a data timestamp is known.
    const QString timestamp = DataTimestampText(state);
    if (!timestamp.isEmpty())
        page += QCoreApplication::translate(
                    "StatusPage", "<BR><BR>Die Daten der Chars basieren auf dem Stand vom %1.")
                    .arg(EscapePageText(timestamp));
    // Without a store, or with an empty history piece, the dashboard links are left out as well.
    if (storeOrNull) {
        const QString history = HistoryStatusPiece(*storeOrNull);
        // The officer's pages come with the history they are drawn from.
        if (!history.isEmpty())
            page += history + DashboardLinks(*storeOrNull);
    }
    // The notice line is escaped and set off by a blank line; an empty line adds nothing.
    if (!noticeLine.isEmpty())
        page += QStringLiteral("<BR><BR>") + EscapePageText(noticeLine);
    return page + QStringLiteral("<br>");
}

} // namespace kelvorn::windows
