// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::core {

enum class MessageIcon { Information, Warning, Question, Critical };
// YesNoDefaultNo: Yes and No with No as the default (Enter, and the answer
// when nobody is there to give one).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Message boxes and questions under the title "DAOC Kelvorn". The program
// installs a Qt implementation; tests install one that answers by itself.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual MessageAnswer ask(const QString& text, MessageButtons buttons, MessageIcon icon) = 0;
    // Asks for one line of text under a German prompt, starting from *text.
    // False (and *text unchanged) when cancelled, or when nobody is there to
    // answer, which is the default.
    virtual bool askText(const QString& /*prompt*/, QString* /*text*/) { return false; }
};

// The installed dialogs; without one, every question is answered with its
// default button (Ok or Yes; No for YesNoDefaultNo) and nothing is shown.
UserDialogs& userDialogs();
// Installs dialogs (not owned); nullptr restores the silent default.
void setUserDialogs(UserDialogs* dialogs);

inline void showWarning(const QString& text) {
    userDialogs().ask(text, MessageButtons::Ok, MessageIcon::Warning);
}

inline constexpr const char* kMessageTitle = "DAOC Kelvorn";

} // namespace kelvorn::core
