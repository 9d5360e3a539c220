// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/noticepage.h"

#include "core/commandwords.h"
#include "core/pagetext.h"
#include "notify/notifier.h"
#include "notify/webhooksettings.h"

#include <QCoreApplication>

namespace kelvorn::windows {
namespace {

// The target is the webhook command prefix plus a command word, escaped as one piece. The link
// text goes in unescaped, so only translated fixed texts are passed here.
QString link(const QString& word, const QString& text) {
    return QStringLiteral("<a href=\"") +
           core::EscapePageText(core::commands::WebhookPrefix + word) + QStringLiteral("\">") +
           text + QStringLiteral("</a>");
}

// The chosen one in bold, the other as the link that chooses it.
QString choice(bool firstChosen, const QString& firstWord, const QString& first,
               const QString& secondWord, const QString& second) {
    // Example: with firstChosen true this gives "<b>Chatnachricht</b> - <a href=...>Daten
    // (JSON)</a>". The option shown as a link is always the one not chosen, so clicking switches
    // the setting.
    const QString a = firstChosen ? QStringLiteral("<b>") + first + QStringLiteral("</b>")
                                  : link(firstWord, first);
    const QString b = firstChosen ? link(secondWord, second)
                                  : QStringLiteral("<b>") + second + QStringLiteral("</b>");
    return a + QStringLiteral(" - ") + b;
}

} // namespace

// Reads the settings once, then lays out the page in a fixed order: heading, explanation, address,
// body shape, level-ups, test link, and the optional outcome line.
QString NoticeSettingsPage(const core::GuildState& state, const QString& line) {
    const notify::WebhookSettings settings = notify::ReadWebhookSettings(state);
    QString page = QStringLiteral("<b><FONT Size=\"5\">") +
                   QCoreApplication::translate("NoticePage", "Benachrichtigungen") +
                   QStringLiteral("</FONT></b><BR><BR>");
    page += QCoreApplication::translate(
        "NoticePage", "Nach jedem gelungenen Import und jedem Aktualisieren mit Änderungen "
                      "erfährt der Chat der Gilde über einen Webhook, wer neu ist, wer "
                      "gegangen oder zurückgekehrt ist, wer aufgestiegen ist und wessen Rang "
                      "sich geändert hat.<BR><BR>");
    // The address text is escaped because it comes from stored settings, not from the page.
    // "eingeben" and "löschen" are offered whether or not an address is set.
    page +=
        QCoreApplication::translate("NoticePage", "Adresse: ") +
        core::EscapePageText(notify::WebhookAddressText(state)) + QStringLiteral(" (") +
        link(core::commands::WebhookAddress,
             QCoreApplication::translate("NoticePage", "eingeben")) +
        QStringLiteral(" - ") +
        link(core::commands::WebhookClear, QCoreApplication::translate("NoticePage", "löschen")) +
        QStringLiteral(")<BR>");
    // Only BodyShape::Chat marks the first option as chosen; any other shape shows "Daten (JSON)"
    // in bold.
    page += QCoreApplication::translate("NoticePage", "Form: ") +
            choice(settings.shape == notify::BodyShape::Chat, core::commands::WebhookChat,
                   QCoreApplication::translate("NoticePage", "Chatnachricht"),
                   core::commands::WebhookData,
                   QCoreApplication::translate("NoticePage", "Daten (JSON)")) +
            QStringLiteral("<BR>");
    // Likewise only LevelChoice::Every bolds "jedes Level"; any other value bolds "nur Level 50".
    // A blank line follows before the test link.
    page += QCoreApplication::translate("NoticePage", "Aufstiege: ") +
            choice(settings.levels == notify::LevelChoice::Every, core::commands::WebhookEveryLevel,
                   QCoreApplication::translate("NoticePage", "jedes Level"),
                   core::commands::WebhookLevel50,
                   QCoreApplication::translate("NoticePage", "nur Level 50")) +
            QStringLiteral("<BR><BR>");
    page += link(core::commands::WebhookTest,
                 QCoreApplication::translate("NoticePage", "Test senden")) +
            QStringLiteral("<BR>");
    // The outcome line is escaped because it is not fixed page text. An empty line adds nothing,
    // not even the spacing break.
    if (!line.isEmpty())
        page += QStringLiteral("<BR>") + core::EscapePageText(line) + QStringLiteral("<BR>");
    return page;
}

} // namespace kelvorn::windows
