// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/historypages.h"

#include "core/commandwords.h"
#include "core/guildstore.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "windows/pagepieces.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;
namespace {

// This is the largest number of events HistoryBlock shows before it offers the full page.
constexpr int kBlockEvents = 20;
// Both the window of RecentEventsPage and the number shown in its headings and in the status link
// come from this value.
constexpr int kRecentDays = 30;

using pagepieces::heading;
using pagepieces::link;
using pagepieces::nameLink;

// An empty or blank-only value shows "(keiner)"; any other value is escaped untrimmed.
QString lastNameText(const QString& value) {
    return TrimBlanks(value).isEmpty() ? QCoreApplication::translate("History", "(keiner)")
                                       : EscapePageText(value);
}

// A value that parses as a whole number goes through FormatNumber. Anything else, including empty
// text, is only escaped.
QString pointsText(const QString& value) {
    bool ok = false;
    const qint64 points = value.toLongLong(&ok);
    return ok ? FormatNumber(points) : EscapePageText(value);
}

// `what` must be a QT_TRANSLATE_NOOP literal in the "History" context for its translation to be
// found. Callers pass values that are already escaped.
QString fromTo(const char* what, const QString& oldValue, const QString& newValue) {
    // One pass over the markers: a value holding "%3" stays as it is.
    return QCoreApplication::translate("History", "%1 von %2 auf %3")
        .arg(QCoreApplication::translate("History", what), oldValue, newValue);
}

// "3 neue Chars" / "1 neuer Char"; both marked with QT_TRANSLATE_NOOP.
QString counted(int n, const char* one, const char* many) {
    // The singular text gets no arg, so it must not hold %1. Zero takes the plural form, for
    // example 0 or 3 with "%1 neue Chars".
    return n == 1 ? QCoreApplication::translate("History", one)
                  : QCoreApplication::translate("History", many).arg(n);
}

QString eventLine(const HistoryEvent& event, bool withName) {
    // A line reads: moment, optionally the name link, then the event text, ending in <BR>.
    QString line = HistoryMomentText(event.moment) + QStringLiteral(" ");
    if (withName)
        line += nameLink(event.name) + QStringLiteral(" ");
    return line + HistoryEventText(event) + QStringLiteral("<BR>");
}

} // namespace

// The escaped copies serve the plain cases. RealmPoints and LastName pass the raw values, because
// their helpers escape them themselves.
QString HistoryEventText(const HistoryEvent& event) {
    const QString oldValue = EscapePageText(event.oldValue);
    const QString newValue = EscapePageText(event.newValue);
    switch (event.kind) {
    case HistoryKind::Joined:
        // A newValue equal to kByHand marks a manual addition; any other value reads as taken over
        // from the XML list.
        return event.newValue == kByHand
                   ? QCoreApplication::translate("History", "von Hand hinzugefügt")
                   : QCoreApplication::translate("History", "aus der XML Liste übernommen");
    case HistoryKind::Left:
        return QCoreApplication::translate("History",
                                           "hat die Gilde verlassen (nicht mehr in der XML Liste)");
    case HistoryKind::Deleted:
        return QCoreApplication::translate("History", "von Hand gelöscht");
    case HistoryKind::Restored:
        return event.newValue == kByHand
                   ? QCoreApplication::translate("History", "von Hand wiederhergestellt")
                   : QCoreApplication::translate("History", "wieder in der XML Liste, "
                                                            "wiederhergestellt");
    case HistoryKind::Level:
        return fromTo(QT_TRANSLATE_NOOP("History", "Level"), oldValue, newValue);
    case HistoryKind::Rank:
        return fromTo(QT_TRANSLATE_NOOP("History", "Gildenrang"), oldValue, newValue);
    case HistoryKind::RealmPoints:
        return fromTo(QT_TRANSLATE_NOOP("History", "Reichspunkte"), pointsText(event.oldValue),
                      pointsText(event.newValue));
    case HistoryKind::Class:
        return fromTo(QT_TRANSLATE_NOOP("History", "Klasse"), oldValue, newValue);
    case HistoryKind::Race:
        return fromTo(QT_TRANSLATE_NOOP("History", "Volk"), oldValue, newValue);
    case HistoryKind::LastName:
        return fromTo(QT_TRANSLATE_NOOP("History", "Nachname"), lastNameText(event.oldValue),
                      lastNameText(event.newValue));
    }
    // Any kind not handled by the switch yields empty text.
    return {};
}

QString HistoryBlock(GuildStore& store, const QString& name) {
    const QList<HistoryEvent> events = store.characterHistory(name, kBlockEvents);
    // With no events the panel gets no "Verlauf" heading at all.
    if (events.isEmpty())
        return {};
    QString block = QCoreApplication::translate("History", "<b>Verlauf</b><BR>");
    for (const HistoryEvent& event : events)
        block += eventLine(event, false);
    // A second query gives the full count. With 25 events, 20 lines plus "Alle 25 Einträge zeigen"
    // appear; with exactly 20 there is no link.
    const int all = store.characterHistoryCount(name);
    if (all > events.size())
        block += link(commands::HistoryPrefix + NameLinkTarget(name),
                      QCoreApplication::translate("History", "Alle %1 Einträge zeigen").arg(all)) +
                 QStringLiteral("<BR>");
    return block + QStringLiteral("<BR>");
}

QString CharacterHistoryPage(GuildStore& store, const QString& name) {
    QString page =
        QStringLiteral("<FONT Size=\"2\">") +
        heading(
            QCoreApplication::translate("History", "Verlauf von %1").arg(EscapePageText(name))) +
        link(NameLinkTarget(name),
             QCoreApplication::translate("History", "Zurück zu %1").arg(EscapePageText(name))) +
        QStringLiteral("<BR><BR>");
    // -1 as the limit asks for every event.
    const QList<HistoryEvent> events = store.characterHistory(name, -1);
    for (const HistoryEvent& event : events)
        page += eventLine(event, false);
    // The empty note is checked after the loop and follows the back link.
    if (events.isEmpty())
        page += QCoreApplication::translate("History", "Keine Einträge.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString RecentEventsPage(GuildStore& store, const QDateTime& now) {
    QString page = QStringLiteral("<FONT Size=\"2\">") +
                   heading(QCoreApplication::translate("History", "Ereignisse der letzten %1 Tage")
                               .arg(kRecentDays));
    int realmPointChanges = 0;
    QString lines;
    // The events start at the moment 30 days before `now`, in the order the store returns them.
    for (const HistoryEvent& event : store.eventsSince(HistoryMoment(now.addDays(-kRecentDays)))) {
        if (event.kind == HistoryKind::RealmPoints)
            ++realmPointChanges;
        else
            lines += eventLine(event, true);
    }
    // The "nothing changed" sentence appears whenever no other kind occurred, even if realm point
    // changes were counted; their count sentence then follows.
    page += lines.isEmpty()
                ? QCoreApplication::translate("History",
                                              "In den letzten %1 Tagen hat sich nichts an "
                                              "Mitgliedern, Leveln oder Rängen geändert.<BR>")
                      .arg(kRecentDays)
                : lines;
    // One change takes the singular text; five give "Dazu kommen 5 Änderungen der Reichspunkte".
    if (realmPointChanges > 0)
        page +=
            QStringLiteral("<BR>") +
            counted(realmPointChanges,
                    QT_TRANSLATE_NOOP("History", "Dazu kommt 1 Änderung der Reichspunkte"),
                    QT_TRANSLATE_NOOP("History", "Dazu kommen %1 Änderungen der Reichspunkte")) +
            QCoreApplication::translate("History", "; sie stehen im Verlauf der Chars.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString FormerMembersPage(GuildStore& store) {
    QString page = QStringLiteral("<FONT Size=\"2\">") +
                   heading(QCoreApplication::translate("History", "Ehemalige Mitglieder"));
    const QList<FormerMember> members = store.formerMembers();
    for (const FormerMember& m : members) {
        // Trimming the joined name and last name leaves no trailing blank when the last name is
        // empty.
        page += QStringLiteral("<b>") +
                EscapePageText(TrimBlanks(m.name + QLatin1Char(' ') + m.lastName)) +
                QStringLiteral("</b>");
        // Only non-empty class and level are listed. A class alone gives " (class)"; neither gives
        // no parentheses.
        QStringList facts;
        if (!m.characterClass.isEmpty())
            facts << EscapePageText(m.characterClass);
        if (!m.level.isEmpty())
            facts << QCoreApplication::translate("History", "Level ") + EscapePageText(m.level);
        if (!facts.isEmpty())
            page += QStringLiteral(" (") + facts.join(QStringLiteral(", ")) + QStringLiteral(")");
        // The restore link is keyed by the record's numeric id. The "nicht wieder aufnehmen" link
        // appears only while watchMark returns an empty name; otherwise "(gesperrt)" is shown.
        page +=
            (m.how == LeftHow::Hand
                 ? QCoreApplication::translate("History", ", von Hand gelöscht am ")
                 : QCoreApplication::translate("History", ", nicht mehr in der XML Liste seit ")) +
            HistoryMomentText(m.leftAt) + QStringLiteral(" - ") +
            link(commands::RestorePrefix + QString::number(m.id),
                 QCoreApplication::translate("History", "wiederherstellen")) +
            (store.watchMark(m.name).name.isEmpty()
                 ? QStringLiteral(" - ") +
                       link(commands::WatchPrefix + NameLinkTarget(m.name),
                            QCoreApplication::translate("History", "nicht wieder aufnehmen"))
                 : QCoreApplication::translate("History", " (gesperrt)")) +
            QStringLiteral("<BR>");
    }
    if (members.isEmpty())
        page += QCoreApplication::translate("History", "Es gibt keine ehemaligen Mitglieder.<BR>");
    return page + QStringLiteral("</FONT>");
}

QString HistoryStatusPiece(GuildStore& store) {
    const RunSummary run = store.lastRunSummary();
    const int former = store.formerMemberCount();
    // The piece is empty only when there was no run, there are no former members and there is no
    // history.
    if (!run.exists && former == 0 && !store.hasHistory())
        return {};
    QStringList pieces;
    // Each non-zero counter adds one piece; zero counters are left out.
    if (run.joined > 0)
        pieces << counted(run.joined, QT_TRANSLATE_NOOP("History", "1 neuer Char"),
                          QT_TRANSLATE_NOOP("History", "%1 neue Chars"));
    if (run.restored > 0)
        pieces << counted(run.restored, QT_TRANSLATE_NOOP("History", "1 Char ist zurückgekehrt"),
                          QT_TRANSLATE_NOOP("History", "%1 Chars sind zurückgekehrt"));
    if (run.left > 0)
        pieces << counted(run.left, QT_TRANSLATE_NOOP("History", "1 Char hat die Gilde verlassen"),
                          QT_TRANSLATE_NOOP("History", "%1 Chars haben die Gilde verlassen"));
    if (run.levelUps > 0)
        pieces << counted(run.levelUps, QT_TRANSLATE_NOOP("History", "1 Aufstieg"),
                          QT_TRANSLATE_NOOP("History", "%1 Aufstiege"));
    if (run.rankChanges > 0)
        pieces << counted(run.rankChanges, QT_TRANSLATE_NOOP("History", "1 Rangwechsel"),
                          QT_TRANSLATE_NOOP("History", "%1 Rangwechsel"));

    QString piece = QStringLiteral("<BR><BR>");
    // The summary appears only after a run. For example, joined 2 and levelUps 1 give "2 neue
    // Chars, 1 Aufstieg. ", and all zeros give "keine Änderungen".
    if (run.exists)
        piece += QCoreApplication::translate("History", "Letzter Abgleich mit der XML Liste am ") +
                 HistoryMomentText(run.moment) + QStringLiteral(": ") +
                 (pieces.isEmpty() ? QCoreApplication::translate("History", "keine Änderungen")
                                   : pieces.join(QStringLiteral(", "))) +
                 QStringLiteral(". ");
    // The events link is always part of a non-empty piece.
    piece += link(
        commands::Events,
        QCoreApplication::translate("History", "Ereignisse der letzten %1 Tage").arg(kRecentDays));
    if (former > 0)
        piece +=
            QStringLiteral(" - ") +
            link(commands::FormerMembers,
                 QCoreApplication::translate("History", "Ehemalige Mitglieder (%1)").arg(former));
    return piece;
}

} // namespace kelvorn::windows
