#include "windows/characterinfo.h"

#include "core/commandwords.h"
#include "core/guildstore.h"
#include "core/members.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "windows/historypages.h"

namespace kelvorn::windows {
using namespace core;
namespace {

const QString Q = QStringLiteral("\"");

QString bold(const char* caption) {
    return WrapTag(QString::fromUtf8(caption), QStringLiteral("<b>"), false);
}

// The title of the rank with its number, or the bare number without a title.
QString rankText(GuildStore& store, const QVariant& rank) {
    const QString number = rank.isValid() ? rank.toString() : QStringLiteral("-1");
    const QString title = store.rankTitle(rank.isValid() ? rank.toLongLong() : -1);
    if (title.isEmpty())
        return EscapePageText(number);
    if (title == number)
        return EscapePageText(title);
    return EscapePageText(title) + QStringLiteral(" (") + EscapePageText(number) +
           QStringLiteral(")");
}

QString factsPage(GuildStore& store, const QString& name, const MemberRow& m) {
    const QString link = EscapePageText(NameLinkTarget(name));
    QString page = QStringLiteral("<b><FONT Size=\"5\"><a href=\"") + link + QStringLiteral("\">") +
                   EscapePageText(m.name) + QStringLiteral(" ") + EscapePageText(m.lastName) +
                   QStringLiteral("</a></FONT></b>");
    page += QStringLiteral("<FONT Size=\"2\">");
    page += QStringLiteral("<TABLE cellSpacing=\"1\" cellPadding=\"1\" width=\"100%\" "
                           "border=\"0\"><TR><TD>");

    // Captions and the delete link
    page += bold("Klasse:") + QStringLiteral("<BR>") + bold("Volk:") + QStringLiteral("<BR>") +
            bold("Level:") + QStringLiteral("<BR>") + bold("Reichspunkte:") +
            QStringLiteral("<BR>") + bold("Gildenrang:") + QStringLiteral("<BR>") +
            bold("Zuletzt eingeloggt:");
    page += QStringLiteral("<br><a href=") + Q + commands::DeletePrefix + link + Q +
            QStringLiteral("><img src=\"x.bmp\" border=\"0\"> Löschen</a>");
    page += QStringLiteral("</TD><TD>");

    // Values and the chooser link
    page += EscapePageText(m.characterClass) + QStringLiteral("<BR>") + EscapePageText(m.race) +
            QStringLiteral("<BR>") + EscapePageText(m.level) + QStringLiteral("<BR>") +
            EscapePageText(m.realmPoints) + QStringLiteral("<BR>") + rankText(store, m.rank) +
            QStringLiteral("<BR>") + LastOnImage(m.lastOn) +
            EscapePageText(TranslateLastOn(m.lastOn));
    page += QStringLiteral("<br><a href=") + Q + commands::MainCharPrefix + link + Q +
            QStringLiteral(">Hauptchar wählen</a>");
    page += QStringLiteral("</TD></TR></TABLE><BR>");
    return page;
}

} // namespace

QString CharacterInfoPage(GuildStore& store, const QString& name, bool withRelations,
                          bool playerLastLogin) {
    if (name.isEmpty())
        return QStringLiteral("</FONT>");

    QString page;
    const MemberRow member = ReadMemberRow(store, name);
    const bool isMain = member.found && TrimBlanks(member.mainChar).isEmpty();
    if (member.found) {
        page += factsPage(store, name, member);
        if (withRelations)
            page += HistoryBlock(store, member.name);
        if (withRelations && !isMain)
            page += QStringLiteral("<b><FONT Size=\"5\">Hauptchar: </FONT></b>") +
                    CharacterInfoPage(store, member.mainChar, false);
    }

    if (withRelations) {
        QStringList alts;
        QStringList logins{member.lastOn};
        for (const Member& alt : store.altsOf(name, true)) {
            alts << alt.name.value_or(QString());
            logins << alt.lastOn.value_or(QString());
        }
        if (!alts.isEmpty() && isMain && playerLastLogin) {
            const QString freshest = FreshestLastOn(logins);
            page += bold("Spieler zuletzt eingeloggt:") + QStringLiteral(" ") +
                    LastOnImage(freshest) + EscapePageText(TranslateLastOn(freshest)) +
                    QStringLiteral("<BR><BR>");
        }
        if (!alts.isEmpty()) {
            page += QStringLiteral("<b><FONT Size=\"5\">Nebenchars</FONT></b>"
                                   "<FONT Size=\"1\"><BR><BR></FONT>");
            for (const QString& alt : alts)
                page += CharacterInfoPage(store, alt, false);
        }
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
