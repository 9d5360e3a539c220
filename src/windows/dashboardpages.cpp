// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dashboardpages.h"

#include "core/commandwords.h"
#include "core/history.h"
#include "core/members.h"
#include "core/namelinks.h"
#include "core/officerlists.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "windows/pagepieces.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;
namespace {

using pagepieces::heading;
using pagepieces::link;
using pagepieces::nameLink;

// Every page opens with size 2 text and its heading, and pageEnd closes that font tag. Each page
// builder has to finish with pageEnd() or the markup is left open.
QString pageStart(const QString& title) {
    return QStringLiteral("<FONT Size=\"2\">") + heading(title);
}

QString pageEnd() {
    return QStringLiteral("</FONT>");
}

// The link target is the delete command word followed by the name's link target. The whole target
// is escaped because it sits inside the href attribute. The picture x.bmp comes before the
// translated word inside the link.
QString deleteLink(const QString& name) {
    return QStringLiteral("<a href=\"") +
           EscapePageText(commands::DeletePrefix + NameLinkTarget(name)) +
           QStringLiteral("\"><img src=\"x.bmp\" border=\"0\"> ") +
           QCoreApplication::translate("Dashboard", "Löschen") + QStringLiteral("</a>");
}

// An empty moment reads as the translated "unbekannt" rather than as blank text. Any other moment
// is turned into readable text by HistoryMomentText and then escaped.
QString momentOrUnknown(const QString& moment) {
    return moment.isEmpty() ? QCoreApplication::translate("Dashboard", "unbekannt")
                            : EscapePageText(HistoryMomentText(moment));
}

} // namespace

// The three range choices always come in the order Days30, Year, All. The range being shown is
// bold text and not a link; each of the other two links to the trend command word plus its key.
// The chart is only a picture reference here: the window supplies its image when the label asks
// for kTrendPictureSource.
QString TrendPage(TrendRange range) {
    QString page = pageStart(QCoreApplication::translate("Dashboard", "Entwicklung"));
    QStringList ranges;
    for (TrendRange r : {TrendRange::Days30, TrendRange::Year, TrendRange::All})
        ranges << (r == range ? QStringLiteral("<b>") + TrendRangeName(r) + QStringLiteral("</b>")
                              : link(commands::TrendPrefix + TrendRangeKey(r), TrendRangeName(r)));
    page += ranges.join(QStringLiteral(" | ")) + QStringLiteral("<BR><BR>");
    page += QStringLiteral("<img src=\"") + kTrendPictureSource + QStringLiteral("\"><BR>");
    page += QCoreApplication::translate(
        "Dashboard", "Aktive Spieler und aktive Chars nach dem letzten Abgleich jedes Tages; "
                     "darunter die neuen und gegangenen Chars des Tages. Wo ein Wert nicht "
                     "bekannt ist, hat die Linie eine Lücke.<BR>");
    return page + pageEnd();
}

// CleanupList decides which players appear and in what order; this page only formats them. Each
// entry shows the main character's link, then the alts in parentheses, then the rank, the last
// change and the last login, and ends with a delete link.
QString CleanupPage(GuildStore& store, int idleWeeks, const QDateTime& now) {
    QString page = pageStart(QCoreApplication::translate("Dashboard", "Aufräumen"));
    page += QCoreApplication::translate(
                "Dashboard", "Spieler, deren letzter Login inaktiv ist oder deren Chars seit %1 "
                             "Wochen weder Level noch Reichspunkte gewonnen haben; die am längsten "
                             "untätigen zuerst.<BR><BR>")
                .arg(idleWeeks);
    const QList<IdlePlayer> players = CleanupList(store, idleWeeks, now);
    for (const IdlePlayer& p : players) {
        page += nameLink(p.mainChar);
        if (!p.alts.isEmpty()) {
            QStringList alts;
            for (const QString& alt : p.alts)
                alts << link(NameLinkTarget(alt), EscapePageText(alt));
            page += QStringLiteral(" (") + alts.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
        // When the rank title is empty, the whole ", Rang" part is left out rather than shown with
        // nothing after it.
        if (!p.rankTitle.isEmpty())
            page +=
                QCoreApplication::translate("Dashboard", ", Rang ") + EscapePageText(p.rankTitle);
        // LastOnImage receives the raw login text, while the copy shown after it is escaped. The
        // delete link always names the main character, never one of its alts.
        page += QCoreApplication::translate("Dashboard", "<BR>Letzte Änderung: ") +
                momentOrUnknown(p.lastChange) +
                QCoreApplication::translate("Dashboard", ", zuletzt eingeloggt: ") +
                LastOnImage(p.lastLogin) + EscapePageText(p.lastLogin) + QStringLiteral(" ") +
                deleteLink(p.mainChar) + QStringLiteral("<BR><BR>");
    }
    // The note appears only when CleanupList returned no player, so a non-empty list never shows
    // it.
    if (players.isEmpty())
        page += QCoreApplication::translate("Dashboard", "Es gibt niemanden aufzuräumen.<BR>");
    return page + pageEnd();
}

QString PromotionsPage(GuildStore& store, const QMap<int, int>& daysPerRank,
                       const QDateTime& now) {
    QString page = pageStart(QCoreApplication::translate("Dashboard", "Beförderungen"));
    // An empty map means no rank has a waiting time set. The page then returns early with setup
    // instructions and never calls PromotionList.
    if (daysPerRank.isEmpty())
        return page +
               QCoreApplication::translate(
                   "Dashboard", "Für keinen Rang ist eine Wartezeit eingestellt. Tragen Sie in der "
                                "Einstellungsdatei der Gilde im Abschnitt [Befoerderung] je "
                                "Rangnummer die Tage ein, nach denen ein Char für eine "
                                "Beförderung in Frage kommt, z. B. \"3=30\" für 30 Tage auf "
                                "Rang 3.<BR>") +
               pageEnd();
    const QList<PromotionCandidate> candidates = PromotionList(store, daysPerRank, now);
    // Levels gained are printed as a plain number. Realm points go through FormatNumber first.
    for (const PromotionCandidate& c : candidates)
        page += nameLink(c.name) + QCoreApplication::translate("Dashboard", ", Rang ") +
                EscapePageText(c.rankTitle) + QCoreApplication::translate("Dashboard", " seit ") +
                EscapePageText(HistoryMomentText(c.since)) +
                QCoreApplication::translate("Dashboard", " (%1 Tage)<BR>").arg(c.days) +
                QCoreApplication::translate("Dashboard",
                                            "Seitdem %1 Level und %2 Reichspunkte gewonnen<BR><BR>")
                    .arg(c.levelsGained)
                    .arg(FormatNumber(c.realmPointsGained));
    if (candidates.isEmpty())
        page += QCoreApplication::translate("Dashboard",
                                            "Zur Zeit wartet niemand länger als eingestellt.<BR>");
    return page + pageEnd();
}

// Entries appear in the order store.watchList() returns them. Each one carries its own link to
// lift the mark, and an empty reason reads "ohne Grund".
QString WatchListPage(GuildStore& store) {
    QString page = pageStart(QCoreApplication::translate("Dashboard", "Nicht wieder aufnehmen"));
    const QList<WatchEntry> entries = store.watchList();
    for (const WatchEntry& e : entries)
        page += nameLink(e.name) + QCoreApplication::translate("Dashboard", " (gesperrt seit ") +
                EscapePageText(HistoryMomentText(e.moment)) + QStringLiteral("): ") +
                (e.reason.isEmpty() ? QCoreApplication::translate("Dashboard", "ohne Grund")
                                    : EscapePageText(e.reason)) +
                QStringLiteral(" - ") +
                link(commands::UnwatchPrefix + NameLinkTarget(e.name),
                     QCoreApplication::translate("Dashboard", "Markierung aufheben")) +
                QStringLiteral("<BR>");
    if (entries.isEmpty())
        page += QCoreApplication::translate(
            "Dashboard", "Es ist niemand markiert. Markieren lässt sich ein Spieler im "
                         "Infofeld eines seiner Chars oder auf der Seite der ehemaligen "
                         "Mitglieder.<BR>");
    return page + pageEnd();
}

// A name that ReadMemberRow does not find gives empty text, so the panel shows no watch line at
// all.
QString WatchPiece(GuildStore& store, const QString& name) {
    const MemberRow row = ReadMemberRow(store, name);
    if (!row.found)
        return {};
    // The mark belongs to the player. A character whose main character field is still non-empty
    // after TrimBlanks looks up that main character; otherwise the character counts as its own
    // player.
    const QString main = TrimBlanks(row.mainChar);
    const QString player = main.isEmpty() ? row.name : main;
    const WatchEntry mark = store.watchMark(player);
    // A mark with an empty name counts as no mark. The piece then offers the link that sets a mark
    // for the player.
    if (mark.name.isEmpty())
        return QStringLiteral("<FONT Size=\"2\">") +
               link(commands::WatchPrefix + NameLinkTarget(player),
                    QCoreApplication::translate("Dashboard", "Spieler nicht wieder aufnehmen")) +
               QStringLiteral("</FONT><BR>");
    // The text shows mark.name, the player's name, which can differ from the character the panel
    // was opened for.
    return QCoreApplication::translate("Dashboard",
                                       "<FONT Size=\"2\"><b>Nicht wieder aufnehmen:</b> ") +
           EscapePageText(mark.name) + QStringLiteral(" (") +
           (mark.reason.isEmpty() ? QCoreApplication::translate("Dashboard", "ohne Grund")
                                  : EscapePageText(mark.reason)) +
           QStringLiteral(") - ") +
           link(commands::UnwatchPrefix + NameLinkTarget(mark.name),
                QCoreApplication::translate("Dashboard", "Markierung aufheben")) +
           QStringLiteral("</FONT><BR>");
}

// The count is taken from the whole watch list on every call. With no marks the link text carries
// no number; with three marks it reads "Nicht wieder aufnehmen (3)". The trend link always opens
// the 30-day range.
QString DashboardLinks(GuildStore& store) {
    const int marked = int(store.watchList().size());
    return QStringLiteral("<BR>") +
           link(commands::TrendPrefix + TrendRangeKey(TrendRange::Days30),
                QCoreApplication::translate("Dashboard", "Entwicklung")) +
           QStringLiteral(" - ") +
           link(commands::Cleanup, QCoreApplication::translate("Dashboard", "Aufräumen")) +
           QStringLiteral(" - ") +
           link(commands::Promotions, QCoreApplication::translate("Dashboard", "Beförderungen")) +
           QStringLiteral(" - ") +
           link(commands::WatchList,
                marked > 0 ? QCoreApplication::translate("Dashboard", "Nicht wieder aufnehmen (%1)")
                                 .arg(marked)
                           : QCoreApplication::translate("Dashboard", "Nicht wieder aufnehmen"));
}

} // namespace kelvorn::windows
