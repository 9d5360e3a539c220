// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

namespace kelvorn::core {
namespace {

// Answers without showing anything: Ok for Ok and OkCancel, No for YesNoDefaultNo, and Yes for
// YesNo and YesNoCancel.
class AnswerFirstButton final : public UserDialogs {
public:
    MessageAnswer ask(const QString&, MessageButtons buttons, MessageIcon) override {
        if (buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel)
            return MessageAnswer::Ok;
        return buttons == MessageButtons::YesNoDefaultNo ? MessageAnswer::No : MessageAnswer::Yes;
    }
};

AnswerFirstButton g_default;
// Not owned. setUserDialogs sets it, and while it is nullptr userDialogs falls back to g_default.
UserDialogs* g_installed = nullptr;

} // namespace

UserDialogs& userDialogs() {
    return g_installed ? *g_installed : g_default;
}

void setUserDialogs(UserDialogs* dialogs) {
    g_installed = dialogs;
}

} // namespace kelvorn::core
