// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's notice page: reached from the status page, the address
// entered through a hidden box and shown only as scheme and host, the shape
// and the level choice stored, "Test senden" to a receiver on 127.0.0.1, and
// a failed delivery told on the status page.
#include "core/commandwords.h"
#include "htmllabel/htmllabel.h"
#include "notify/webhookaddress.h"
#include "notify/webhooksettings.h"
#include "webhookserver.h"
#include "windowtestsupport.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;
using kelvorn::test::WebhookServer;

namespace {

// Pairs a local webhook receiver with a guild session. The window each test builds is constructed
// from that session.
class NoticePageTest : public WindowFixture {
protected:
    // A receiver whose url() serves as the stored address. It records each request and can be
    // given queued answers.
    WebhookServer hook;
    // Kept in the fixture so the session outlives the window returned by start(), which the test
    // body destroys first.
    std::unique_ptr<session::GuildSession> session;

    // Stores the guild, opens its session in the test home folder, sets noticeLimits before any
    // window exists, disables the guild chooser, and then starts the window.
    std::unique_ptr<frmMain> start() {
        storeGuild("Die Recken");
        session = std::make_unique<session::GuildSession>(home.path());
        session->noticeLimits() = {1, 30000, 10};
        auto window = std::make_unique<frmMain>(*session);
        window->setGuildChooserAvailable(false);
        window->startUp(false);
        return window;
    }
    // Sends the webhook prefix plus a command word to the info panel's link handler, the same way
    // a link on the notice page does.
    static void click(frmMain& window, const QString& word) {
        window.htmInfo_HyperlinkClick(commands::WebhookPrefix + word);
    }
};

// Walks the status-page link, setting and cancelling the address, the shape and level choices, a
// test send, and clearing.
TEST_F(NoticePageTest, SetsTheAddressShapeAndLevelsAndSendsATest) {
    auto window = start();
    EXPECT_TRUE(
        window->htmMain()->documentHTML().contains("<a href=\"%NOTICES%\">Benachrichtigungen</a>"));
    window->htmMain_HyperlinkClick(commands::Notices);
    QString page = window->htmInfo()->documentHTML();
    EXPECT_TRUE(page.contains("Adresse: (keine)")) << page.toStdString();
    EXPECT_TRUE(page.contains("<b>Chatnachricht</b> - <a href=\"%WEBHOOK% DATA\">"));

    // Cancelled: nothing stored. Entered: stored, shown as scheme and host.
    window->setWebhookAddressPrompt([](QString&) { return false; });
    // With the prompt returning false, no address is stored.
    click(*window, commands::WebhookAddress);
    EXPECT_FALSE(notify::ReadWebhookAddress(session->state()).isSet());
    const QString address = hook.url();
    window->setWebhookAddressPrompt([&address](QString& text) {
        text = address;
        return true;
    });
    click(*window, commands::WebhookAddress);
    page = window->htmInfo()->documentHTML();
    // The page shows only scheme and host followed by an ellipsis. The next check confirms the
    // receiver's token from the URL never appears.
    EXPECT_TRUE(page.contains(QString::fromUtf8("Adresse: http://127.0.0.1/… (")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromLatin1(WebhookServer::token())));

    // The two choices are stored in the session state and shown in bold on the re-rendered page.
    click(*window, commands::WebhookData);
    click(*window, commands::WebhookLevel50);
    const notify::WebhookSettings settings = notify::ReadWebhookSettings(session->state());
    EXPECT_EQ(settings.shape, notify::BodyShape::Data);
    EXPECT_EQ(settings.levels, notify::LevelChoice::Only50);
    page = window->htmInfo()->documentHTML();
    EXPECT_TRUE(page.contains("<b>Daten (JSON)</b>"));
    EXPECT_TRUE(page.contains("<b>nur Level 50</b>"));

    // Exactly one request reaches the receiver. Its JSON body names the guild and carries test:
    // true, and the panel reports acceptance.
    click(*window, commands::WebhookTest);
    ASSERT_EQ(hook.requests().size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(hook.requests()[0].body).object();
    EXPECT_EQ(body["guild"]["name"].toString(), "Die Recken");
    EXPECT_TRUE(body["test"].toBool());
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("wurde angenommen"));

    // Clearing removes the stored address, and the page returns to "(keine)".
    click(*window, commands::WebhookClear);
    EXPECT_FALSE(notify::ReadWebhookAddress(session->state()).isSet());
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("Adresse: (keine)"));
}

TEST_F(NoticePageTest, FailedDeliveryIsToldOnTheStatusPage) {
    auto window = start();
    // An empty return from StoreWebhookAddress means the address was accepted.
    ASSERT_EQ(notify::StoreWebhookAddress(session->state(), hook.url()), QString());
    // The receiver answers the next request with status 500. The failure text then quotes that
    // code next to the shortened address.
    hook.queueAnswers({{500, {}, false}});
    click(*window, commands::WebhookTest);
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains(
        "Die Testnachricht an http://127.0.0.1/… ist fehlgeschlagen (Antwort 500)."));

    // A notice line set on the session appears on the status page after two <BR> once ShowMain
    // redraws it.
    session->setNoticeLine("Die Benachrichtigung an http://127.0.0.1/… ist fehlgeschlagen.");
    window->ShowMain();
    EXPECT_TRUE(window->htmMain()->documentHTML().contains(
        QString::fromUtf8("<BR><BR>Die Benachrichtigung an http://127.0.0.1/… ist "
                          "fehlgeschlagen.<br>")));
}

} // namespace
