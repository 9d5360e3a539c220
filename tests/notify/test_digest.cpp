// SPDX-License-Identifier: GPL-3.0-or-later
// The digest's two shapes: the chat text split into messages on line
// boundaries, and the data body with its typed events.
#include "core/settings.h"
#include "notify/digestformat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::notify;

namespace {

// Builds a Joined event that tests then change. Its default moment sets the date and time of the
// run's heading.
DigestEvent joined(const QString& name, const QString& moment = "2026-12-13T06:00:04") {
    DigestEvent event;
    event.kind = DigestKind::Joined;
    event.name = name;
    event.moment = moment;
    return event;
}

TEST(ChatShape, TellsEachKindOnOneLineUnderTheRunsHeading) {
    QList<DigestEvent> events{joined("Aldric")};
    DigestEvent left = joined("Borin");
    left.kind = DigestKind::Left;
    left.mainCharacter = "Aldric";
    DigestEvent mainLeft = joined("Cara");
    mainLeft.kind = DigestKind::Left;
    DigestEvent back = joined("Dorn");
    back.kind = DigestKind::Returned;
    DigestEvent level = joined("Eska");
    level.kind = DigestKind::LevelUp;
    level.oldLevel = 48;
    level.newLevel = 50;
    DigestEvent rank = joined("Fenn");
    rank.kind = DigestKind::RankChanged;
    rank.oldRank = 5;
    rank.newRank = 4;
    rank.oldRankTitle = "Rekrut";
    DigestEvent watch = joined("Gilla");
    watch.kind = DigestKind::WatchHit;
    watch.player = "Hauke";
    watch.reason = "Gildenbank geleert";
    events << left << mainLeft << back << level << rank << watch;

    // All seven lines fit into one message, so it lists every event index from 0 to 6.
    const QList<ChatMessage> messages = ChatMessages("Silberne Eule", events);
    ASSERT_EQ(messages.size(), 1);
    // The heading drops the seconds of 06:00:04 and writes the date day first. Borin's main
    // character adds a suffix, while Cara has none and gets none. Only the old rank carries a
    // title here.
    EXPECT_EQ(
        messages[0].text.split('\n'),
        (QStringList{"Silberne Eule, Abgleich vom 13.12.2026 06:00:", "Neu in der Gilde: Aldric",
                     "Hat die Gilde verlassen: Borin (Nebenchar von Aldric)",
                     "Hat die Gilde verlassen: Cara", "Wieder in der Gilde: Dorn",
                     "Aufstieg: Eska von Level 48 auf 50", "Rangwechsel: Fenn von 5 (Rekrut) auf 4",
                     "Achtung: Gilla (Spieler Hauke) ist wieder in der Gilde "
                     "(gesperrt: Gildenbank geleert)"}));
    EXPECT_EQ(messages[0].events, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ChatShape, SplitsOnLineBoundariesInOrderAndNamesTheRunAgain) {
    // Each line "Neu in der Gilde: " + 30 letters is 48 characters.
    QList<DigestEvent> events;
    for (int i = 0; i < 100; ++i)
        events << joined(QString("%1").arg(i, 30, 10, QChar('x')));
    // This event belongs to a later run and must get its own heading.
    events << joined("Spaet", "2026-12-14T06:00:00");
    const QList<ChatMessage> messages = ChatMessages("G", events);
    ASSERT_GE(messages.size(), 3);
    QList<int> told;
    for (int m = 0; m < messages.size(); ++m) {
        EXPECT_LE(messages[m].text.size(), kChatMessageLimit);
        const QStringList lines = messages[m].text.split('\n');
        // Every message starts with its run's heading; no line is cut.
        EXPECT_TRUE(lines[0].startsWith("G, Abgleich vom ")) << m;
        for (const QString& line : lines.mid(1))
            EXPECT_TRUE(line.startsWith("G, Abgleich") || line.size() == 48 ||
                        line == "Neu in der Gilde: Spaet")
                << line.toStdString();
        // Full messages are full: the next line would not have fitted.
        if (m + 1 < messages.size()) {
            // The + 1 is the newline that would join the next 48-character line.
            EXPECT_GT(messages[m].text.size() + 1 + 48, kChatMessageLimit);
        }
        told << messages[m].events;
    }
    QList<int> all;
    for (int i = 0; i <= 100; ++i)
        all << i;
    // The indices across all messages, in order, must cover 0 to 100 exactly once: no event is
    // lost, repeated or reordered.
    EXPECT_EQ(told, all);
    EXPECT_TRUE(messages.last().text.contains("G, Abgleich vom 14.12.2026 06:00:\nNeu in der "
                                              "Gilde: Spaet"));
}

TEST(ChatShape, CutsOnlyALineLongerThanAMessage) {
    DigestEvent watch = joined("Gilla");
    watch.kind = DigestKind::WatchHit;
    watch.reason = QString(30, 'r');
    // With a limit of 40, the 33-character heading and the 24-character Aldric line don't fit
    // together, so each stands alone. The watch line is far longer than 40 and is cut into pieces.
    const QList<ChatMessage> messages = ChatMessages("G", {joined("Aldric"), watch}, 40);
    QStringList texts;
    for (const ChatMessage& m : messages) {
        EXPECT_LE(m.text.size(), 40);
        texts << m.text;
    }
    // No message holds two pieces, so joining the texts without separators gives back the heading
    // and both lines whole. With no player set, the Spieler part is left out.
    EXPECT_EQ(texts.join(""), "G, Abgleich vom 13.12.2026 06:00:"
                              "Neu in der Gilde: Aldric" +
                                  QString("Achtung: Gilla ist wieder in der Gilde (gesperrt: ") +
                                  QString(30, 'r') + ")");
    // The last piece belongs to the watch event, index 1.
    EXPECT_EQ(messages.last().events, QList<int>{1});
}

TEST(ChatShape, BodyIsAnObjectWithContent) {
    // The quotes and the newline are escaped in the JSON and read back unchanged.
    const QJsonObject body = QJsonDocument::fromJson(ChatBody("Zeile \"1\"\nZeile 2")).object();
    EXPECT_EQ(body.keys(), QStringList{"content"});
    EXPECT_EQ(body["content"].toString(), "Zeile \"1\"\nZeile 2");
}

TEST(DataShape, CarriesTheGuildAndTypedEventsWithEnglishKeys) {
    QTemporaryDir home;
    core::GuildState state(home.path());
    state.setGuildName("Silberne Eule");
    // Creates the guild folder, then writes the Info values that DataBody reads: the server and
    // the member count, the count as text.
    core::MakeFolder(core::GuildPaths(state).guildFolder());
    ASSERT_TRUE(core::SetIniValue(state, "Info", "Server", "Aldmoor", {}));
    ASSERT_TRUE(core::SetIniValue(state, "Info", "ActiveMembers", "12", {}));

    DigestEvent left = joined("Borin");
    left.kind = DigestKind::Left;
    DigestEvent level = joined("Eska");
    level.kind = DigestKind::LevelUp;
    level.oldLevel = 49;
    level.newLevel = 50;
    DigestEvent rank = joined("Fenn");
    rank.kind = DigestKind::RankChanged;
    rank.oldRank = 5;
    rank.newRank = 4;
    rank.newRankTitle = "Mitglied";
    const QDateTime sentAt = QDateTime::fromString("2026-12-13T06:00:09", Qt::ISODate);
    const QJsonObject body =
        QJsonDocument::fromJson(DataBody(state, {joined("Aldric"), left, level, rank}, sentAt))
            .object();
    EXPECT_EQ(body["guild"]["name"].toString(), "Silberne Eule");
    EXPECT_EQ(body["guild"]["server"].toString(), "Aldmoor");
    // Stored as the text 12, the count comes out as a JSON number.
    EXPECT_EQ(body["guild"]["activeMembers"].toInt(), 12);
    EXPECT_TRUE(body["sentAt"].toString().startsWith("2026-12-13T06:00:09"));
    const QJsonArray events = body["events"].toArray();
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0]["type"].toString(), "joined");
    EXPECT_EQ(events[0]["name"].toString(), "Aldric");
    EXPECT_TRUE(events[0]["at"].toString().startsWith("2026-12-13T06:00:04"));
    EXPECT_EQ(events[1]["type"].toString(), "left");
    // Unset fields are present as null, not left out and not written as empty strings.
    EXPECT_TRUE(events[1]["mainCharacter"].isNull());
    EXPECT_EQ(events[2]["type"].toString(), "levelUp");
    EXPECT_EQ(events[2]["newLevel"].toInt(), 50);
    EXPECT_EQ(events[3]["type"].toString(), "rankChanged");
    EXPECT_EQ(events[3]["oldRank"].toInt(), 5);
    EXPECT_TRUE(events[3]["oldRankTitle"].isNull());
    EXPECT_EQ(events[3]["newRankTitle"].toString(), "Mitglied");

    // The kept digest reads back what the data shape wrote.
    for (const DigestEvent& event : {joined("Aldric"), left, level, rank}) {
        DigestEvent back;
        ASSERT_TRUE(EventFromJson(EventJson(event), back));
        EXPECT_EQ(back, event) << event.name.toStdString();
    }
}

} // namespace
