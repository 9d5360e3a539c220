// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/guildlists.h"

#include "roster/rosterrequests.h"
#include "roster/xmltext.h"

namespace kelvorn::roster {
namespace {

// The value between the double quotes that begin right at `start`; null when
// no quote stands there or the closing one is missing. `end` gets the position
// of the closing quote.
QString quotedValueAt(const QString& text, qsizetype start, qsizetype* end) {
    if (start >= text.size() || text.at(start) != QLatin1Char('"'))
        return QString();
    const qsizetype close = text.indexOf(QLatin1Char('"'), start + 1);
    if (close < 0)
        return QString();
    *end = close;
    return text.mid(start + 1, close - start - 1);
}

// A guild number: decimal digits only, within int.
bool wholeNumber(const QString& text, int* number) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    *number = text.toInt(&ok);
    return ok;
}

} // namespace

QStringList ServerNamesIn(const QString& serverList) {
    static const QString pattern = QStringLiteral("<server name=");
    QStringList names;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = serverList.indexOf(pattern, from, Qt::CaseInsensitive);
        if (found < 0)
            break;
        from = found + pattern.size();
        qsizetype end = -1;
        const QString name = DecodeXmlText(quotedValueAt(serverList, from, &end));
        if (end < 0)
            continue;
        from = end + 1;
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QList<GuildListEntry> GuildsIn(const QString& guildList) {
    static const QString idPattern = QStringLiteral("guild_id=");
    static const QString namePattern = QStringLiteral("name=");
    QList<GuildListEntry> guilds;
    qsizetype found = guildList.indexOf(idPattern, 0, Qt::CaseInsensitive);
    while (found >= 0) {
        const qsizetype numberStart = found + idPattern.size();
        const qsizetype next = guildList.indexOf(idPattern, numberStart, Qt::CaseInsensitive);
        // The name belongs to this guild only when it comes before the next one;
        // otherwise the next guild's name would be taken and that guild lost.
        const qsizetype limit = next < 0 ? guildList.size() : next;
        qsizetype numberEnd = -1;
        const QString numberText = quotedValueAt(guildList, numberStart, &numberEnd);
        const qsizetype nameAt =
            numberEnd < 0 ? -1 : guildList.indexOf(namePattern, numberEnd, Qt::CaseInsensitive);
        if (nameAt >= 0 && nameAt < limit) {
            qsizetype nameEnd = -1;
            const QString name =
                DecodeXmlText(quotedValueAt(guildList, nameAt + namePattern.size(), &nameEnd));
            GuildListEntry entry;
            if (nameEnd >= 0 && nameEnd < limit && !name.isEmpty() &&
                wholeNumber(DecodeXmlText(numberText), &entry.number)) {
                entry.name = name;
                guilds << entry;
            }
        }
        found = next;
    }
    return guilds;
}

namespace {

QString fetchText(RosterRequests& requests, int kind, QString* failure) {
    const RosterDocument document = requests.GetRosterDocument(kind);
    if (failure && document.download.failed())
        *failure = document.failure();
    return document.text;
}

} // namespace

QStringList GetServerList(RosterRequests& requests, QString* failure) {
    const QString text = fetchText(requests, ServerList, failure);
    return text.isEmpty() ? QStringList() : ServerNamesIn(text);
}

QList<GuildListEntry> GetGuildList(RosterRequests& requests, QString* failure) {
    const QString text = fetchText(requests, GuildList, failure);
    return text.isEmpty() ? QList<GuildListEntry>() : GuildsIn(text);
}

} // namespace kelvorn::roster
