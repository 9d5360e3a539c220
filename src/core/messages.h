// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messageanswer.h"

#include <QString>

namespace kelvorn::core {


// Message boxes and questions under the title "DAOC Kelvorn". The program
// installs a Qt implementation; tests install one that answers by itself.
// Only src/windows and src/app show boxes through it: the layers below give
// failures back as values (core/failurenotice.h) and ask through interfaces
// their caller supplies.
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
