#include "windows/historypages.h"

#include "core/commandwords.h"
#include "core/guildstore.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "windows/pagepieces.h"

namespace kelvorn::windows {
using namespace core;
namespace {

constexpr int kBlockEvents = 20;
constexpr int kRecentDays = 30;

using pagepieces::heading;
using pagepieces::link;
using pagepieces::nameLink;

QString lastNameText(const QString& value) {
    return TrimBlanks(value).isEmpty() ? QStringLiteral("(keiner)") : EscapePageText(value);
}

QString pointsText(const QString& value) {
    bool ok = false;
    const qint64 points = value.toLongLong(&ok);
    return ok ? FormatNumber(points) : EscapePageText(value);
}

QString fromTo(const char* what, const QString& oldValue, const QString& newValue) {
    return QString::fromUtf8(what) + QStringLiteral(" von ") + oldValue + QStringLiteral(" auf ") +
           newValue;
}

// "3 neue Chars" / "1 neuer Char"
QString counted(int n, const char* one, const char* many) {
    return n == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(n);
}

QString eventLine(const HistoryEvent& event, bool withName) {
    QString line = HistoryMomentText(event.moment) + QStringLiteral(" ");
    if (withName)
        line += nameLink(event.name) + QStringLiteral(" ");
    return line + HistoryEventText(event) + QStringLiteral("<BR>");
}

} // namespace

QString HistoryEventText(const HistoryEvent& event) {
    const QString oldValue = EscapePageText(event.oldValue);
    const QString newValue = EscapePageText(event.newValue);
    switch (event.kind) {
    case HistoryKind::Joined:
        return event.newValue == kByHand ? QStringLiteral("von Hand hinzugefügt")
                                         : QStringLiteral("aus der XML Liste übernommen");
    case HistoryKind::Left:
        return QStringLiteral("hat die Gilde verlassen (nicht mehr in der XML Liste)");
    case HistoryKind::Deleted:
        return QStringLiteral("von Hand gelöscht");
    case HistoryKind::Restored:
        return event.newValue == kByHand ? QStringLiteral("von Hand wiederhergestellt")
                                         : QStringLiteral("wieder in der XML Liste, "
                                                          "wiederhergestellt");
    case HistoryKind::Level:
        return fromTo("Level", oldValue, newValue);
    case HistoryKind::Rank:
        return fromTo("Gildenrang", oldValue, newValue);
    case HistoryKind::RealmPoints:
        return fromTo("Reichspunkte", pointsText(event.oldValue), pointsText(event.newValue));
    case HistoryKind::Class:
        return fromTo("Klasse", oldValue, newValue);
    case HistoryKind::Race:
        return fromTo("Volk", oldValue, newValue);
    case HistoryKind::LastName:
        return fromTo("Nachname", lastNameText(event.oldValue), lastNameText(event.newValue));
    }
    return {};
}

QString HistoryBlock(GuildStore& store, const QString& name) {
    const QList<HistoryEvent> events = store.characterHistory(name, kBlockEvents);
    if (events.isEmpty())
        return {};
    QString block = QStringLiteral("<b>Verlauf</b><BR>");
    for (const HistoryEvent& event : events)
        block += eventLine(event, false);
    const int all = store.characterHistoryCount(name);
    if (all > events.size())
        block += link(commands::HistoryPrefix + NameLinkTarget(name),
                      QStringLiteral("Alle %1 Einträge zeigen").arg(all)) +
                 QStringLiteral("<BR>");
    return block + QStringLiteral("<BR>");
}

QString CharacterHistoryPage(GuildStore& store, const QString& name) {
    QString page = QStringLiteral("<FONT Size=\"2\">") +
                   heading(QStringLiteral("Verlauf von ") + EscapePageText(name)) +
                   link(NameLinkTarget(name), QStringLiteral("Zurück zu ") + EscapePageText(name)) +
                   QStringLiteral("<BR><BR>");
    const QList<HistoryEvent> events = store.characterHistory(name, -1);
    for (const HistoryEvent& event : events)
        page += eventLine(event, false);
    if (events.isEmpty())
        page += QStringLiteral("Keine Einträge.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString RecentEventsPage(GuildStore& store, const QDateTime& now) {
    QString page = QStringLiteral("<FONT Size=\"2\">") +
                   heading(QStringLiteral("Ereignisse der letzten %1 Tage").arg(kRecentDays));
    int realmPointChanges = 0;
    QString lines;
    for (const HistoryEvent& event : store.eventsSince(HistoryMoment(now.addDays(-kRecentDays)))) {
        if (event.kind == HistoryKind::RealmPoints)
            ++realmPointChanges;
        else
            lines += eventLine(event, true);
    }
    page += lines.isEmpty() ? QStringLiteral("In den letzten %1 Tagen hat sich nichts an "
                                             "Mitgliedern, Leveln oder Rängen geändert.<BR>")
                                  .arg(kRecentDays)
                            : lines;
    if (realmPointChanges > 0)
        page += QStringLiteral("<BR>") +
                counted(realmPointChanges, "Dazu kommt 1 Änderung der Reichspunkte",
                        "Dazu kommen %1 Änderungen der Reichspunkte") +
                QStringLiteral("; sie stehen im Verlauf der Chars.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString FormerMembersPage(GuildStore& store) {
    QString page =
        QStringLiteral("<FONT Size=\"2\">") + heading(QStringLiteral("Ehemalige Mitglieder"));
    const QList<FormerMember> members = store.formerMembers();
    for (const FormerMember& m : members) {
        page += QStringLiteral("<b>") +
                EscapePageText(TrimBlanks(m.name + QLatin1Char(' ') + m.lastName)) +
                QStringLiteral("</b>");
        QStringList facts;
        if (!m.characterClass.isEmpty())
            facts << EscapePageText(m.characterClass);
        if (!m.level.isEmpty())
            facts << QStringLiteral("Level ") + EscapePageText(m.level);
        if (!facts.isEmpty())
            page += QStringLiteral(" (") + facts.join(QStringLiteral(", ")) + QStringLiteral(")");
        page += (m.how == LeftHow::Hand ? QStringLiteral(", von Hand gelöscht am ")
                                        : QStringLiteral(", nicht mehr in der XML Liste seit ")) +
                HistoryMomentText(m.leftAt) + QStringLiteral(" - ") +
                link(commands::RestorePrefix + QString::number(m.id),
                     QStringLiteral("wiederherstellen")) +
                (store.watchMark(m.name).name.isEmpty()
                     ? QStringLiteral(" - ") + link(commands::WatchPrefix + NameLinkTarget(m.name),
                                                    QStringLiteral("nicht wieder aufnehmen"))
                     : QStringLiteral(" (gesperrt)")) +
                QStringLiteral("<BR>");
    }
    if (members.isEmpty())
        page += QStringLiteral("Es gibt keine ehemaligen Mitglieder.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString HistoryStatusPiece(GuildStore& store) {
    const RunSummary run = store.lastRunSummary();
    const int former = store.formerMemberCount();
    if (!run.exists && former == 0 && !store.hasHistory())
        return {};
    QStringList pieces;
    if (run.joined > 0)
        pieces << counted(run.joined, "1 neuer Char", "%1 neue Chars");
    if (run.restored > 0)
        pieces << counted(run.restored, "1 Char ist zurückgekehrt", "%1 Chars sind zurückgekehrt");
    if (run.left > 0)
        pieces << counted(run.left, "1 Char hat die Gilde verlassen",
                          "%1 Chars haben die Gilde verlassen");
    if (run.levelUps > 0)
        pieces << counted(run.levelUps, "1 Aufstieg", "%1 Aufstiege");
    if (run.rankChanges > 0)
        pieces << counted(run.rankChanges, "1 Rangwechsel", "%1 Rangwechsel");

    QString piece = QStringLiteral("<BR><BR>");
    if (run.exists)
        piece += QStringLiteral("Letzter Abgleich mit der XML Liste am ") +
                 HistoryMomentText(run.moment) + QStringLiteral(": ") +
                 (pieces.isEmpty() ? QStringLiteral("keine Änderungen")
                                   : pieces.join(QStringLiteral(", "))) +
                 QStringLiteral(". ");
    piece +=
        link(commands::Events, QStringLiteral("Ereignisse der letzten %1 Tage").arg(kRecentDays));
    if (former > 0)
        piece +=
            QStringLiteral(" - ") +
            link(commands::FormerMembers, QStringLiteral("Ehemalige Mitglieder (%1)").arg(former));
    return piece;
}

} // namespace kelvorn::windows
