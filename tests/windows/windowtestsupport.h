#pragma once

#include "core/guilddatabase.h"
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
using namespace core;

// Answers questions from a queue (Yes when empty) and records their texts.
class ScriptedDialogs final : public UserDialogs {
public:
    QStringList texts;
    std::deque<MessageAnswer> answers;
    // Run while a question is open, as a modal box's own event loop would.
    std::function<void()> whileAsking;
    MessageAnswer ask(const QString& text, MessageButtons buttons, MessageIcon) override {
        texts << text;
        if (whileAsking)
            whileAsking();
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    // Text questions: the next queued text, or cancelled when none is queued.
    std::deque<QString> textAnswers;
    bool askText(const QString& prompt, QString* text) override {
        texts << prompt;
        if (textAnswers.empty())
            return false;
        *text = textAnswers.front();
        textAnswers.pop_front();
        return true;
    }
};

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

    void SetUp() override { setUserDialogs(&dialogs); }
    void TearDown() override { setUserDialogs(nullptr); }

    void storeGuild(const QString& guild,
                    const QString& url = QStringLiteral("http://127.0.0.1/x.xml")) {
        GuildState state(home.path());
        const QString file = GetFilePath(state, ProgramSettingsFile);
        SetIniValue(state, "Settings", "Guild", guild, file);
        SetIniValue(state, "Settings", "URL", url, file);
    }

    void storeMembers(const QString& guild, std::initializer_list<Member> members) {
        GuildState state(home.path());
        state.setGuildName(guild);
        GuildDatabase database(state);
        SqlConnection* c = database.GetConnection();
        ASSERT_NE(c, nullptr);
        for (const Member& m : members)
            c->execute("INSERT INTO tblMembers ([Name], LastName, MainChar, LastOn, Rank, "
                       "RP, [Level], Race, [Class]) VALUES (?, ?, ?, ?, ?, 1000, 50, ?, ?)",
                       {QString::fromUtf8(m.name), QString::fromUtf8(m.lastName),
                        QString::fromUtf8(m.mainChar), QString::fromUtf8(m.lastOn), m.rank,
                        "Briton", "Paladin"});
    }
};

inline QString column(SqlConnection& c, const QString& name, const QString& field) {
    return LookupValue(field, "tblMembers", &c, "[Name]=?", {name}, "<none>").toString();
}

} // namespace kelvorn::windows::testing
