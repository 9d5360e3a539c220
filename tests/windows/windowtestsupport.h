// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guilddatabase.h"
#include "support/scripteddialogs.h"
#include "core/messages.h"
#include "core/settings.h"
#include "windows/frmmain.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace kelvorn::windows::testing {

using kelvorn::testing::ScriptedDialogs;

// While it lives, a modal dialog that opens (the export dialog of "EXPORT")
// is closed again at once, so a test clicking through commands goes on.
class ModalDialogCloser final {
public:
    ModalDialogCloser() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

struct Member {
    const char* name;
    const char* lastName;
    const char* mainChar;
    const char* lastOn;
    int rank;
};

// A home folder with a program settings file naming the guild, and the
// guild's database filled with the given members.
class WindowFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    ScriptedDialogs dialogs;

    void SetUp() override { core::setUserDialogs(&dialogs); }
    void TearDown() override { core::setUserDialogs(nullptr); }

    void storeGuild(const QString& guild,
                    const QString& url = QStringLiteral("http://127.0.0.1/x.xml")) {
        core::GuildState state(home.path());
        const QString file = core::programSettingsPath(state);
        core::SetIniValue(state, "Settings", "Guild", guild, file);
        core::SetIniValue(state, "Settings", "URL", url, file);
    }

    void storeMembers(const QString& guild, std::initializer_list<Member> members) {
        core::GuildState state(home.path());
        state.setGuildName(guild);
        core::GuildDatabase database(state);
        core::SqlConnection* c = database.GetConnection();
        ASSERT_NE(c, nullptr);
        for (const Member& m : members)
            c->execute("INSERT INTO tblMembers ([Name], LastName, MainChar, LastOn, Rank, "
                       "RP, [Level], Race, [Class]) VALUES (?, ?, ?, ?, ?, 1000, 50, ?, ?)",
                       {QString::fromUtf8(m.name), QString::fromUtf8(m.lastName),
                        QString::fromUtf8(m.mainChar), QString::fromUtf8(m.lastOn), m.rank,
                        "Briton", "Paladin"});
    }
};

inline QString column(core::SqlConnection& c, const QString& name, const QString& field) {
    return core::LookupValue(field, "tblMembers", &c, "[Name]=?", {name}, "<none>").toString();
}

} // namespace kelvorn::windows::testing
