// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../roster/heraldfixture.h"
#include "support/scripteddialogs.h"
#include "core/guilddatabase.h"
#include "core/messages.h"
#include "session/guildsession.h"
#include "support/dialogreporting.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace kelvorn::session::test {

using kelvorn::testing::ScriptedDialogs;

struct StoredMember {
    const char* name; // nullptr: a row without a name
    const char* lastName;
    const char* mainChar; // nullptr: NULL
    QVariant level, rank, realmPoints;
    const char* characterClass;
    const char* race;
    const char* lastOn;
};

// A guild session in a fresh home folder whose guild is one of the sample
// roster service's Aldmoor guilds, served on 127.0.0.1.
class RunFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_herald = new roster::test::SampleHerald; }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }

    QTemporaryDir home;
    ScriptedDialogs dialogs;
    std::unique_ptr<GuildSession> session;

    void SetUp() override {
        core::setUserDialogs(&dialogs);
        session = std::make_unique<GuildSession>(home.path());
        kelvorn::testing::ReportThroughDialogs(*session);
    }
    void TearDown() override {
        session.reset();
        core::setUserDialogs(nullptr);
    }

    // The guild of that roster number ("Wächter von Thal" for 1002, "Silberne
    // Eule" for 1003), or a roster address that fails with `fault`.
    void chooseGuild(int number, const QString& fault = QString()) {
        const QString base = fault.isEmpty() ? s_herald->baseURL() : s_herald->faultyBaseURL(fault);
        session->state().setHeraldURL(s_herald->baseURL());
        session->state().setGuildURL(
            base + QStringLiteral("/herald/servers/Aldmoor/guilds/%1.xml").arg(number));
        session->state().setGuildName(number == 1002 ? QString::fromUtf8("Wächter von Thal")
                                                     : QString::fromUtf8("Silberne Eule"));
    }

    core::SqlConnection& db() { return *session->connection(); }

    void store(std::initializer_list<StoredMember> members) {
        for (const StoredMember& m : members) {
            const auto text = [](const char* t) {
                return t ? QVariant(QString::fromUtf8(t)) : QVariant();
            };
            ASSERT_TRUE(db().execute(
                QStringLiteral("INSERT INTO tblMembers ([Name], LastName, MainChar, [Level], Rank, "
                               "RP, [Class], Race, LastOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {text(m.name), text(m.lastName), text(m.mainChar), m.level, m.rank, m.realmPoints,
                 text(m.characterClass), text(m.race), text(m.lastOn)}));
        }
    }

    // Name | LastName | MainChar | Level | Rank | RP | Class | Race | LastOn of
    // every row in the table's order; NULL shows as "~".
    QStringList rows() {
        QStringList all;
        core::SqlQuery query(db(), QStringLiteral("SELECT [Name], LastName, MainChar, [Level], "
                                                  "Rank, RP, [Class], Race, LastOn FROM "
                                                  "tblMembers ORDER BY rowid"));
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < 9; ++i)
                row << (query.value(i).isValid() ? query.value(i).toString() : QStringLiteral("~"));
            all << row.join(QLatin1Char('|'));
        }
        return all;
    }

    static roster::test::SampleHerald* s_herald;
};

inline roster::test::SampleHerald* RunFixture::s_herald = nullptr;

} // namespace kelvorn::session::test
