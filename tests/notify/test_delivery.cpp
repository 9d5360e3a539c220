// SPDX-License-Identifier: GPL-3.0-or-later
// Delivery to a webhook receiver on 127.0.0.1: done on 2xx, 429 honoured with
// its Retry-After, errors tried again up to the limits, refusals not.
#include "heraldfixture.h"
#include "notify/webhookdelivery.h"
#include "webhookserver.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::notify;
using kelvorn::test::WebhookServer;

namespace {

class Delivery : public ::testing::Test {
protected:
    void SetUp() override { roster::test::ensureApplication(); }
    WebhookServer server;
    // Three tries and 30000 ms for the whole run; tests lower either field where they need a
    // tighter limit.
    DeliveryLimits limits{3, 30000, 10};
    QUrl address() const { return QUrl(server.url()); }
};

TEST_F(Delivery, PostsEachBodyAsJsonInOrder) {
    // Two bodies are sent one after the other; delivered counts those the receiver accepted.
    const DeliveryResult result = DeliverMessages(address(), {"{\"n\":1}", "{\"n\":2}"}, limits);
    EXPECT_TRUE(result.ok()) << result.problem.toStdString();
    EXPECT_EQ(result.delivered, 2);
    const QList<WebhookServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/webhooks/99/" + WebhookServer::token());
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, "{\"n\":1}");
    EXPECT_EQ(requests[1].body, "{\"n\":2}");
}

TEST_F(Delivery, WaitsAsRetryAfterSaysOn429) {
    // Each queued answer is a status, a Retry-After text and a flag, and the receiver uses them in
    // order for the following requests.
    server.queueAnswers({{429, "1", false}, {200, {}, false}});
    QElapsedTimer clock;
    clock.start();
    const DeliveryResult result = DeliverMessages(address(), {"{}"}, limits);
    EXPECT_TRUE(result.ok()) << result.problem.toStdString();
    EXPECT_EQ(server.requests().size(), 2);
    // With a Retry-After of 1 second, the second request comes no sooner than 1000 ms after the
    // start.
    EXPECT_GE(clock.elapsed(), 1000);
}

TEST_F(Delivery, GivesUpWhenRetryAfterDoesNotFitTheTimeLeft) {
    server.queueAnswers({{429, "60", false}});
    // A 60 s wait cannot fit into 5000 ms, so the run stops after the first answer instead of
    // waiting.
    limits.totalMilliseconds = 5000;
    const DeliveryResult result = DeliverMessages(address(), {"{}"}, limits);
    EXPECT_EQ(result.problem, "Antwort 429");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Delivery, TriesAServerErrorAgainUpToTheLimit) {
    server.queueAnswers({{500, {}, false}, {502, {}, false}, {204, {}, false}});
    EXPECT_TRUE(DeliverMessages(address(), {"{}"}, limits).ok());
    EXPECT_EQ(server.requests().size(), 3);

    server.clearRequests();
    // Three 500s use up all three tries on the first body. The second body is never sent, and the
    // queued 204 is never reached.
    server.queueAnswers({{500, {}, false}, {500, {}, false}, {500, {}, false}, {204, {}, false}});
    const DeliveryResult result = DeliverMessages(address(), {"{\"a\":1}", "{\"b\":2}"}, limits);
    EXPECT_EQ(result.problem, "Antwort 500");
    EXPECT_EQ(result.delivered, 0);
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(Delivery, DoesNotAskAgainAfterARefusal) {
    // 404 is a refusal: there is no second try, and the remaining body is not sent.
    server.queueAnswers({{404, {}, false}});
    const DeliveryResult result = DeliverMessages(address(), {"{}", "{}"}, limits);
    EXPECT_EQ(result.problem, "Antwort 404");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(Delivery, NoAnswerEndsWithinTheTimeOfTheRun) {
    // Three queued answers have the flag set and no status. With 1500 ms for the run, the expected
    // outcome is the no-answer problem with nothing delivered.
    server.queueAnswers({{0, {}, true}, {0, {}, true}, {0, {}, true}});
    limits.totalMilliseconds = 1500;
    const DeliveryResult result = DeliverMessages(address(), {"{}"}, limits);
    EXPECT_EQ(result.problem, "keine Antwort in 2 Sekunden");
    EXPECT_EQ(result.delivered, 0);
}

TEST_F(Delivery, NobodyListeningIsNoConnection) {
    // A port with nobody listening; two tries still end in the no-connection problem, not a
    // timeout.
    const QUrl closed(QString("http://127.0.0.1:%1/hook").arg(roster::test::closedPort()));
    limits.tries = 2;
    const DeliveryResult result = DeliverMessages(closed, {"{}"}, limits);
    EXPECT_EQ(result.problem, "keine Verbindung");
}

} // namespace
