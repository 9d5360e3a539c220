// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vocabulary.h"

#include "core/settings.h"

#include <QStringList>
#include <QTimeZone>

#include <utility>

namespace kelvorn::core {

QString TranslateLastOn(const QString& text) {
    QString german = text;
    german.replace(QStringLiteral("Recently"), QStringLiteral("kürzlich"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("_"), QStringLiteral(" "));
    german.replace(QStringLiteral("Days"), QStringLiteral("Tage"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("Weeks"), QStringLiteral("Wochen"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("Inactive"), QStringLiteral("inaktiv"), Qt::CaseInsensitive);
    return german;
}

// Ranks a German last-login text from 1 (freshest) to 5, checked in this order: "kürzlich" gives
// 1, "Tage" gives 2 if a digit 3 appears anywhere and 3 otherwise, and "Wochen" gives 4. Anything
// else, including "inaktiv" and empty text, gives 5. For example, "3 Tage" gives 2 and "7 Tage"
// gives 3.
int LastOnLevel(const QString& text) {
    if (text.contains(QStringLiteral("kürzlich"), Qt::CaseInsensitive))
        return 1;
    if (text.contains(QStringLiteral("Tage"), Qt::CaseInsensitive))
        return text.contains(QLatin1Char('3')) ? 2 : 3;
    if (text.contains(QStringLiteral("Wochen"), Qt::CaseInsensitive))
        return 4;
    return 5;
}

QString FreshestLastOn(const QStringList& texts) {
    QString freshest;
    // The level starts at 6, one above the highest, so the first non-empty text always wins. Only
    // a strictly lower level replaces it, so on a tie the earlier text stays. If every text is
    // empty, the result is empty.
    int freshestLevel = 6;
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        const int level = LastOnLevel(text);
        if (level < freshestLevel) {
            freshest = text;
            freshestLevel = level;
        }
    }
    return freshest;
}

bool IsActiveLastOn(const QString& text) {
    // Levels 1 to 4 count as active; empty or unrecognised text falls to 5 and counts as inactive.
    return LastOnLevel(text) < 5;
}

QString LastOnLampName(const QString& text) {
    // This check comes before the level, because LastOnLevel would rank empty text 5 and show it
    // red.
    if (text.isEmpty())
        return QStringLiteral("grey");
    switch (LastOnLevel(text)) {
    case 1:
        return QStringLiteral("green");
    case 2:
    case 3:
        return QStringLiteral("yellow");
    case 4:
        return QStringLiteral("orange");
    default:
        return QStringLiteral("red");
    }
}

QString LastOnImage(const QString& text) {
    return QStringLiteral("<img src=\"") + LastOnLampName(text) + QStringLiteral("\">");
}

QString WrapTag(const QString& text, const QString& tag, bool noWrap) {
    if (noWrap)
        return text;
    // The closing tag is the opening one without its first character after "</": "<b>" gives
    // "</b>".
    return tag + text + QStringLiteral("</") + tag.mid(1);
}

QLocale germanLocale() {
    // A German system locale is kept as it is, with its own regional variant.
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::German)
        return system;
    return QLocale(QLocale::German, QLocale::Germany);
}

namespace {

// A stored time stamp is a wall-clock reading. It is read without a time
// zone, so an hour that the local clocks skip when summer time begins (which
// a local date-time cannot hold) still reads as written.
QDateTime wallClock(const QString& text, const QString& datePattern, const QString& timePattern) {
    QString datePart = text;
    QString timePart;
    if (!timePattern.isEmpty()) {
        const int blank = text.indexOf(QLatin1Char(' '));
        // When a time pattern is given, the date and time split at the first blank, so text
        // without a blank cannot match.
        if (blank < 0)
            return {};
        datePart = text.left(blank);
        timePart = text.mid(blank + 1);
    }
    const QDate date = QDate::fromString(datePart, datePattern);
    // Date-only patterns read as midnight.
    const QTime time =
        timePattern.isEmpty() ? QTime(0, 0) : QTime::fromString(timePart, timePattern);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace

QDateTime parseTimestamp(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // "2003-03-01T09:07:00" reads like "2003-03-01 09:07:00".
    QString spaced = trimmed;
    // Only a "T" at position 10 after a dash at position 4 is replaced, as in the ISO date form.
    if (spaced.size() > 10 && spaced[4] == QLatin1Char('-') && spaced[10] == QLatin1Char('T'))
        spaced[10] = QLatin1Char(' ');
    // The first pattern that yields both a valid date and a valid time wins. Slash dates are read
    // month first.
    static const std::pair<const char*, const char*> patterns[] = {
        {"yyyy-MM-dd", "HH:mm:ss"}, {"yyyy-MM-dd", "HH:mm"}, {"d.M.yyyy", "HH:mm:ss"},
        {"d.M.yyyy", "HH:mm"},      {"d.M.yyyy", ""},        {"M/d/yyyy", "h:mm:ss AP"},
        {"M/d/yyyy", "H:mm:ss"},    {"M/d/yyyy", ""},        {"yyyy-MM-dd", ""}};
    for (const auto& [datePattern, timePattern] : patterns) {
        const QDateTime parsed =
            wallClock(spaced, QString::fromLatin1(datePattern), QString::fromLatin1(timePattern));
        if (parsed.isValid())
            return parsed;
    }
    // Forms with a zone or an offset, and the textual ones.
    for (const Qt::DateFormat format : {Qt::ISODate, Qt::RFC2822Date, Qt::TextDate}) {
        // These formats get the trimmed text, not the spaced one, so an ISO stamp with a "T" and
        // an offset still parses here.
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

QString DataTimestampText(const GuildState& state, const QDateTime& moment) {
    QDateTime when = moment;
    if (!when.isValid()) {
        const QString stored = GuildSettings(state).value(GuildKey::TimeStamp);
        if (stored.isEmpty())
            return QString();
        when = parseTimestamp(stored);
        // A stored stamp that no pattern reads is returned as written.
        if (!when.isValid())
            return stored; // keep what the roster said rather than nothing
    }
    return germanLocale().toString(when, QStringLiteral("dddd, dd. MMMM yyyy, HH:mm")) +
           QStringLiteral(" Uhr");
}

QString FormatNumber(qint64 value) {
    QLocale locale = germanLocale();
    // Default options bring back the group separators a system locale may have switched off:
    // 1234567 gives "1.234.567".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

} // namespace kelvorn::core
