// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"

class QWidget;

namespace kelvorn::windows {

// Message boxes on Qt, with German buttons and the program's title.
class QtDialogs final : public core::UserDialogs {
public:
    core::MessageAnswer ask(const QString& text, core::MessageButtons buttons,
                            core::MessageIcon icon) override;
    bool askText(const QString& prompt, QString* text) override;
};

} // namespace kelvorn::windows
