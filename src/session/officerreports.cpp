// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/officerreports.h"

#include "core/history.h"
#include "core/officerlists.h"
#include "core/settings.h"
#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QStringList>

namespace kelvorn::session {
using namespace core;
namespace {


// Turns each tab, carriage return or line feed into a blank, so that a value can neither split a
// column nor start a new row. Every other character is kept.
QString field(const QString& value) {
    QString text = value;
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

// Joins the cleaned values with tabs and closes the row with "\n". For example, {"Ana", "3"}
// becomes "Ana\t3\n".
QString line(const QStringList& values) {
    QStringList fields;
    for (const QString& value : values)
        fields << field(value);
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Trims the text before parsing it. Anything that is not a whole number above 0 gives 0, which
// callers read as "not set". For example, " 12 " gives 12, while "0", "-4" and "abc" give 0.
int positiveNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

// An empty moment stands for no recorded change, so the translated word for unknown is shown in
// place of a formatted moment.
QString momentOrUnknown(const QString& moment) {
    return moment.isEmpty() ? QCoreApplication::translate("Report", "unbekannt")
                            : HistoryMomentText(moment);
}

} // namespace

// The match is exact and case-sensitive, so "Watch" gives false. On false, `*report` is left
// untouched.
bool OfficerReportFromWord(const QString& word, OfficerReport* report) {
    const struct {
        const char* word;
        OfficerReport report;
    } words[] = {{"inactive", OfficerReport::Inactive},
                 {"promotions", OfficerReport::Promotions},
                 {"watch", OfficerReport::Watch}};
    for (const auto& w : words)
        if (word == QLatin1String(w.word)) {
            *report = w.report;
            return true;
        }
    return false;
}

// The guild's own value wins. When it parses to 0, the setting key's default text is parsed the
// same way.
int CleanupWeeks(const GuildState& state) {
    const int weeks = positiveNumber(GuildSettings(state).value(GuildKey::CleanupWeeks));
    return weeks > 0 ? weeks : positiveNumber(settingKey(GuildKey::CleanupWeeks).defaultValue);
}

QMap<int, int> PromotionDays(const GuildState& state) {
    const GuildSettings settings(state);
    QMap<int, int> days;
    // Only rank numbers 0 to 9 are read. For example, "3=30" and "5=abc" give {3: 30}.
    for (int rank = 0; rank <= 9; ++rank) {
        const int value = positiveNumber(settings.promotionDays(rank));
        if (value > 0)
            days.insert(rank, value);
    }
    return days;
}

QString PromotionDaysHint() {
    return QCoreApplication::translate(
        "Report",
        "Für keinen Rang ist eine Wartezeit eingestellt. Tragen Sie in der Einstellungsdatei "
        "der Gilde im Abschnitt [Befoerderung] je Rangnummer die Tage ein, nach denen ein Char "
        "für eine Beförderung in Frage kommt, z. B. \"3=30\" für 30 Tage auf Rang 3.");
}

// Each list is a translated header row followed by one row per entry, in the order the list
// function or the store returns them.
QString OfficerReportText(OfficerReport report, const GuildState& state, GuildStore& store,
                          const QDateTime& now) {
    QString text;
    switch (report) {
    case OfficerReport::Inactive:
        text = line({QCoreApplication::translate("Report", "Hauptchar"),
                     QCoreApplication::translate("Report", "Twinks"),
                     QCoreApplication::translate("Report", "Rang"),
                     QCoreApplication::translate("Report", "Letzte Änderung"),
                     QCoreApplication::translate("Report", "Zuletzt eingeloggt")});
        for (const IdlePlayer& p : CleanupList(store, CleanupWeeks(state), now))
            text += line({p.mainChar, p.alts.join(QStringLiteral(", ")), p.rankTitle,
                          momentOrUnknown(p.lastChange), p.lastLogin});
        break;
    case OfficerReport::Promotions: {
        const QMap<int, int> days = PromotionDays(state);
        // Without any rank days there is nothing to list, so the hint alone is returned, with no
        // header row.
        if (days.isEmpty())
            return PromotionDaysHint() + QLatin1Char('\n');
        text = line({QCoreApplication::translate("Report", "Name"),
                     QCoreApplication::translate("Report", "Rang"),
                     QCoreApplication::translate("Report", "Rang seit"),
                     QCoreApplication::translate("Report", "Tage"),
                     QCoreApplication::translate("Report", "Level gewonnen"),
                     QCoreApplication::translate("Report", "Reichspunkte gewonnen")});
        for (const PromotionCandidate& c : PromotionList(store, days, now))
            text += line({c.name, c.rankTitle, HistoryMomentText(c.since),
                          QString::number(c.days), QString::number(c.levelsGained),
                          FormatNumber(c.realmPointsGained)});
        break;
    }
    case OfficerReport::Watch:
        text = line({QCoreApplication::translate("Report", "Name"),
                     QCoreApplication::translate("Report", "Grund"),
                     QCoreApplication::translate("Report", "Gesperrt seit")});
        for (const WatchEntry& e : store.watchList())
            text += line({e.name, e.reason, HistoryMomentText(e.moment)});
        break;
    }
    return text;
}

} // namespace kelvorn::session
