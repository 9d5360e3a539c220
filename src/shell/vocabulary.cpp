/*
 * Provides text helpers for the pages. They translate the roster's last-login words into German,
 * grade them into lamp colours, wrap text in a tag, and format timestamps and numbers with a
 * German locale. LastOnImage builds on LastOnLampName, which builds on LastOnLevel.
 * DataTimestampText falls back from a given moment to the stored INI timestamp, read through
 * parseTimestamp.
 */
#include "vocabulary.h"

#include "settings.h"

#include <QStringList>
#include <QTimeZone>

namespace kelvorn::shell {

QString TranslateLastOn(const QString& text) {
    QString german = text;
    // Works word by word, ignoring case, with underscores turned into blanks: "3_Days" becomes "3
    // Tage" and "2_Weeks" becomes "2 Wochen".
    german.replace(QStringLiteral("Recently"), QStringLiteral("kürzlich"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("_"), QStringLiteral(" "));
    german.replace(QStringLiteral("Days"), QStringLiteral("Tage"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("Weeks"), QStringLiteral("Wochen"), Qt::CaseInsensitive);
    german.replace(QStringLiteral("Inactive"), QStringLiteral("inaktiv"), Qt::CaseInsensitive);
    return german;
}

int LastOnLevel(const QString& text) {
    if (text.contains(QStringLiteral("kürzlich"), Qt::CaseInsensitive))
        return 1;
    // A day count containing a '3' grades 2 and any other grades 3: "3 Tage" gives 2, "5 Tage"
    // gives 3.
    if (text.contains(QStringLiteral("Tage"), Qt::CaseInsensitive))
        return text.contains(QLatin1Char('3')) ? 2 : 3;
    if (text.contains(QStringLiteral("Wochen"), Qt::CaseInsensitive))
        return 4;
    // Anything unmatched, such as "inaktiv", grades 5.
    return 5;
}

QString LastOnLampName(const QString& text) {
    // Empty text has no grade and gets grey.
    if (text.isEmpty())
        return QStringLiteral("grey");
    switch (LastOnLevel(text)) {
    case 1:
        return QStringLiteral("green");
    case 2:
    // Grades 2 and 3 share yellow.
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
    // The closing tag is "</" plus the tag after its '<', so "<b>" closes with "</b>".
    return tag + text + QStringLiteral("</") + tag.mid(1);
}

QLocale germanLocale() {
    const QLocale system = QLocale::system();
    // A German system locale keeps its regional variant; any other locale falls back to German in
    // Germany.
    if (system.language() == QLocale::German)
        return system;
    return QLocale(QLocale::German, QLocale::Germany);
}

QDateTime parseTimestamp(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The built-in formats are tried before the patterns, and the first valid result wins.
    for (const Qt::DateFormat format : {Qt::ISODate, Qt::RFC2822Date, Qt::TextDate}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid())
            return parsed;
    }
    // The patterns cover ISO-style, German dotted and US slash forms, with and without a time.
    static const QStringList patterns = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("d.M.yyyy HH:mm:ss"),   QStringLiteral("d.M.yyyy HH:mm"),
        QStringLiteral("d.M.yyyy"),            QStringLiteral("M/d/yyyy h:mm:ss AP"),
        QStringLiteral("M/d/yyyy H:mm:ss"),    QStringLiteral("M/d/yyyy"),
        QStringLiteral("yyyy-MM-dd")};
    for (const QString& pattern : patterns) {
        const QDateTime parsed = QDateTime::fromString(trimmed, pattern);
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

QString DataTimestampText(const GuildState& state, const QDateTime& moment) {
    QDateTime when = moment;
    // Without a valid moment the INI value Info/TimeStamp is used; an empty value gives empty
    // text.
    if (!when.isValid()) {
        const QString stored =
            GetIniValue(state, QStringLiteral("Info"), QStringLiteral("TimeStamp"), QString(), {});
        if (stored.isEmpty())
            return QString();
        when = parseTimestamp(stored);
        if (!when.isValid())
            return stored; // keep what the roster said rather than nothing
    }
    // Long German form with weekday and month names, followed by " Uhr".
    return germanLocale().toString(when, QStringLiteral("dddd, dd. MMMM yyyy, HH:mm")) +
           QStringLiteral(" Uhr");
}

QString FormatNumber(qint64 value) {
    QLocale locale = germanLocale();
    // Resets the number options so group separators are on: 1234567 gives "1.234.567".
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value);
}

} // namespace kelvorn::shell
