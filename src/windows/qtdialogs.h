#pragma once

#include "core/messages.h"

class QWidget;

namespace kelvorn::windows {
using namespace core;

// Message boxes on Qt, with German buttons and the program's title.
class QtDialogs final : public UserDialogs {
public:
    MessageAnswer ask(const QString& text, MessageButtons buttons, MessageIcon icon) override;
    bool askText(const QString& prompt, QString* text) override;
};

} // namespace kelvorn::windows
