// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace kelvorn::testing {

// The test double of the message and question dialogs: records every text
// and answers from a queue; with the queue empty, `always` when set, else Ok
// for a message and Yes for a question.
class ScriptedDialogs : public core::UserDialogs {
public:
    QStringList texts;
    std::deque<core::MessageAnswer> answers;
    std::optional<core::MessageAnswer> always;
    // Run while a question is open, as a modal box's own event loop would.
    std::function<void()> whileAsking;

    core::MessageAnswer ask(const QString& text, core::MessageButtons buttons,
                            core::MessageIcon) override {
        texts << text;
        if (whileAsking)
            whileAsking();
        if (!answers.empty()) {
            const core::MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        if (always)
            return *always;
        return buttons == core::MessageButtons::Ok ? core::MessageAnswer::Ok
                                                   : core::MessageAnswer::Yes;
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

// The same, installed as the program's dialogs while it lives.
class InstalledDialogs final : public ScriptedDialogs {
public:
    InstalledDialogs() { core::setUserDialogs(this); }
    ~InstalledDialogs() override { core::setUserDialogs(nullptr); }
    InstalledDialogs(const InstalledDialogs&) = delete;
    InstalledDialogs& operator=(const InstalledDialogs&) = delete;
};

} // namespace kelvorn::testing
