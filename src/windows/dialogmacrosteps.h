// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/macrorun.h"

namespace kelvorn::windows {

class frmMain;

// The macro's steps through the dialogs, as a user would click them: the
// import dialog shown, handed the command word, a pause, "CLOSE_WINDOW"; the
// export dialog shown without blocking, handed the command, "CLOSE_WINDOW",
// a pause. The pauses (frmMain::macroPause) let the user see each result.
class DialogMacroSteps final : public session::MacroSteps {
public:
    explicit DialogMacroSteps(frmMain& window) : m_window(window) {}
    session::ImportReport runImport(const QString& command) override;
    session::ExportReport runExport(const QString& command) override;

private:
    void pause();

    frmMain& m_window;
};

} // namespace kelvorn::windows
