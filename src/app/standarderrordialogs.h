// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"

#include <QStringList>

namespace kelvorn::app {

// With nobody to answer a message box (a screenshot, the unattended run, the
// window-free commands) a message is written to standard error as one line,
// and the question is answered as if its box had been closed.
class StandardErrorDialogs final : public core::UserDialogs {
public:
    core::MessageAnswer ask(const QString& text, core::MessageButtons buttons,
                            core::MessageIcon icon) override;
    // Every message written, in order.
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace kelvorn::app
