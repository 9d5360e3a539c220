#include "windows/noticepage.h"

#include "core/commandwords.h"
#include "core/pagetext.h"
#include "notify/notifier.h"
#include "notify/webhooksettings.h"

namespace kelvorn::windows {
namespace {

QString link(const QString& word, const QString& text) {
    return QStringLiteral("<a href=\"") + core::EscapePageText(core::commands::WebhookPrefix + word) +
           QStringLiteral("\">") + text + QStringLiteral("</a>");
}

// The chosen one in bold, the other as the link that chooses it.
QString choice(bool firstChosen, const QString& firstWord, const QString& first,
               const QString& secondWord, const QString& second) {
    const QString a = firstChosen ? QStringLiteral("<b>") + first + QStringLiteral("</b>")
                                  : link(firstWord, first);
    const QString b = firstChosen ? link(secondWord, second)
                                  : QStringLiteral("<b>") + second + QStringLiteral("</b>");
    return a + QStringLiteral(" - ") + b;
}

} // namespace

QString NoticeSettingsPage(const core::GuildState& state, const QString& line) {
    const notify::WebhookSettings settings = notify::ReadWebhookSettings(state);
    QString page = QStringLiteral("<b><FONT Size=\"5\">Benachrichtigungen</FONT></b><BR><BR>");
    page += QStringLiteral("Nach jedem gelungenen Import und jedem Aktualisieren mit Änderungen "
                           "erfährt der Chat der Gilde über einen Webhook, wer neu ist, wer "
                           "gegangen oder zurückgekehrt ist, wer aufgestiegen ist und wessen Rang "
                           "sich geändert hat.<BR><BR>");
    page += QStringLiteral("Adresse: ") +
            core::EscapePageText(notify::WebhookAddressText(state)) + QStringLiteral(" (") +
            link(core::commands::WebhookAddress, QStringLiteral("eingeben")) +
            QStringLiteral(" - ") + link(core::commands::WebhookClear, QStringLiteral("löschen")) +
            QStringLiteral(")<BR>");
    page += QStringLiteral("Form: ") +
            choice(settings.shape == notify::BodyShape::Chat, core::commands::WebhookChat,
                   QStringLiteral("Chatnachricht"), core::commands::WebhookData,
                   QStringLiteral("Daten (JSON)")) +
            QStringLiteral("<BR>");
    page += QStringLiteral("Aufstiege: ") +
            choice(settings.levels == notify::LevelChoice::Every,
                   core::commands::WebhookEveryLevel, QStringLiteral("jedes Level"),
                   core::commands::WebhookLevel50, QStringLiteral("nur Level 50")) +
            QStringLiteral("<BR><BR>");
    page += link(core::commands::WebhookTest, QStringLiteral("Test senden")) + QStringLiteral("<BR>");
    if (!line.isEmpty())
        page += QStringLiteral("<BR>") + core::EscapePageText(line) + QStringLiteral("<BR>");
    return page;
}

} // namespace kelvorn::windows
