// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/characterinfo.h"

#include "core/commandwords.h"
#include "core/guildstore.h"
#include "core/members.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/language.h"
#include "core/vocabulary.h"
#include "export/pagelanguage.h"
#include "windows/historypages.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;
namespace {

// A double quote, used to wrap the href values pasted together below.
const QString Q = QStringLiteral("\"");

// Captions are marked with QT_TRANSLATE_NOOP and shown in the program's language.
QString bold(const char* caption) {
    // Looks the caption up at run time in the CharacterInfo context; QT_TRANSLATE_NOOP at the call
    // sites only marks the German source text, so an untranslated caption shows in German.
    return WrapTag(QCoreApplication::translate("CharacterInfo", caption), QStringLiteral("<b>"),
                   false);
}

// The title of the rank with its number, or the bare number without a title.
QString rankText(GuildStore& store, const QVariant& rank) {
    // A missing rank is shown and looked up as -1.
    const QString number = rank.isValid() ? rank.toString() : QStringLiteral("-1");
    const QString title = store.rankTitle(rank.isValid() ? rank.toLongLong() : -1);
    // With no title the escaped number stands alone, e.g. "3".
    if (title.isEmpty())
        return EscapePageText(number);
    // A title "3" for rank 3 is shown once rather than as "3 (3)".
    if (title == number)
        return EscapePageText(title);
    return EscapePageText(title) + QStringLiteral(" (") + EscapePageText(number) +
           QStringLiteral(")");
}

QString factsPage(GuildStore& store, const QString& name, const MemberRow& m) {
    // The target comes from NameLinkTarget, escaped, and is reused below behind the delete and
    // chooser prefixes.
    const QString link = EscapePageText(NameLinkTarget(name));
    QString page = QStringLiteral("<b><FONT Size=\"5\"><a href=\"") + link + QStringLiteral("\">") +
                   EscapePageText(m.name) + QStringLiteral(" ") + EscapePageText(m.lastName) +
                   QStringLiteral("</a></FONT></b>");
    page += QStringLiteral("<FONT Size=\"2\">");
    page += QStringLiteral("<TABLE cellSpacing=\"1\" cellPadding=\"1\" width=\"100%\" "
                           "border=\"0\"><TR><TD>");

    // Captions and the delete link
    page += bold(QT_TRANSLATE_NOOP("CharacterInfo", "Klasse:")) + QStringLiteral("<BR>") +
            bold(QT_TRANSLATE_NOOP("CharacterInfo", "Volk:")) + QStringLiteral("<BR>") +
            bold(QT_TRANSLATE_NOOP("CharacterInfo", "Level:")) + QStringLiteral("<BR>") +
            bold(QT_TRANSLATE_NOOP("CharacterInfo", "Reichspunkte:")) + QStringLiteral("<BR>") +
            bold(QT_TRANSLATE_NOOP("CharacterInfo", "Gildenrang:")) + QStringLiteral("<BR>") +
            bold(QT_TRANSLATE_NOOP("CharacterInfo", "Zuletzt eingeloggt:"));
    // Delete link: the prefix from commands plus the target, with its label "Löschen" translated
    // at run time.
    page += QStringLiteral("<br><a href=") + Q + commands::DeletePrefix + link + Q +
            QStringLiteral("><img src=\"x.bmp\" border=\"0\"> ") +
            QCoreApplication::translate("CharacterInfo", "Löschen") + QStringLiteral("</a>");
    page += QStringLiteral("</TD><TD>");

    // Values and the chooser link
    page += EscapePageText(m.characterClass) + QStringLiteral("<BR>") + EscapePageText(m.race) +
            QStringLiteral("<BR>") + EscapePageText(m.level) + QStringLiteral("<BR>") +
            EscapePageText(m.realmPoints) + QStringLiteral("<BR>") + rankText(store, m.rank) +
            QStringLiteral("<BR>") + LastOnImage(m.lastOn) +
            EscapePageText(exporter::PageLastOn(m.lastOn, currentLanguage()));
    // Chooser link: the main character prefix plus the same target.
    page += QStringLiteral("<br><a href=") + Q + commands::MainCharPrefix + link + Q +
            QStringLiteral(">") + QCoreApplication::translate("CharacterInfo", "Hauptchar wählen") +
            QStringLiteral("</a>");
    page += QStringLiteral("</TD></TR></TABLE><BR>");
    return page;
}

} // namespace

// Builds a page shaped like a page without relations, adding a history block and the main
// character or alts, each rendered without relations. For a main character with alts it also shows
// the player's freshest login when playerLastLogin is set.
QString CharacterInfoPage(GuildStore& store, const QString& name, bool withRelations,
                          bool playerLastLogin) {
    if (name.isEmpty())
        return QStringLiteral("</FONT>");

    QString page;
    const MemberRow member = ReadMemberRow(store, name);
    // Main means a stored row whose MainChar is blanks only; a missing row is neither main nor
    // alt.
    const bool isMain = member.found && TrimBlanks(member.mainChar).isEmpty();
    if (member.found) {
        page += factsPage(store, name, member);
        // The history block is keyed by the name stored in the row, not the name passed in.
        if (withRelations)
            page += HistoryBlock(store, member.name);
        // Only a stored alt shows its main character, rendered without relations so nesting stops
        // at one level.
        if (withRelations && !isMain)
            page += QStringLiteral("<b><FONT Size=\"5\">") +
                    QCoreApplication::translate("CharacterInfo", "Hauptchar: ") +
                    QStringLiteral("</FONT></b>") +
                    CharacterInfoPage(store, member.mainChar, false);
    }

    if (withRelations) {
        QStringList alts;
        // The character's own last login comes first, so the freshest value is taken across it and
        // all its alts.
        QStringList logins{member.lastOn};
        for (const Member& alt : store.altsOf(name, true)) {
            // A missing name or login becomes empty text.
            alts << alt.name.value_or(QString());
            logins << alt.lastOn.value_or(QString());
        }
        // The player line needs a main character with at least one alt and the flag set.
        if (!alts.isEmpty() && isMain && playerLastLogin) {
            const QString freshest = FreshestLastOn(logins);
            page += bold(QT_TRANSLATE_NOOP("CharacterInfo", "Spieler zuletzt eingeloggt:")) +
                    QStringLiteral(" ") + LastOnImage(freshest) +
                    EscapePageText(exporter::PageLastOn(freshest, currentLanguage())) + QStringLiteral("<BR><BR>");
        }
        // Alts are listed even when the name itself has no row.
        if (!alts.isEmpty()) {
            page += QStringLiteral("<b><FONT Size=\"5\">") +
                    QCoreApplication::translate("CharacterInfo", "Nebenchars") +
                    QStringLiteral("</FONT></b><FONT Size=\"1\"><BR><BR></FONT>");
            // Each alt's page is built without relations, so it shows neither history nor further
            // characters.
            for (const QString& alt : alts)
                page += CharacterInfoPage(store, alt, false);
        }
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
