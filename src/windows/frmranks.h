// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::core {
class GuildStore;
}

namespace kelvorn::windows {

class CommandLineEdit;

// The rank titles dialog: a click on a rank number lays an edit box over its
// row; Enter stores the title at once.
class frmRanks final : public QDialog {
    Q_OBJECT
public:
    frmRanks(core::GuildStore& store, QWidget* parent);

    void LoadRanks();
    void htmRanks_HyperlinkClick(const QString& href);
    void htmRanks_MouseMove(int button, int shift, float x, float y);

    html::HTMLLabel* htmRanks() const { return m_htmRanks; }
    CommandLineEdit* txtEdit() const { return m_txtEdit; }
    QString editTag() const { return m_editTag; }

protected:
    void done(int result) override;

private:
    void txtEditEnter();
    void txtEditEscape();
    void txtEditFocusLost();

    core::GuildStore& m_store;
    html::HTMLLabel* m_htmRanks = nullptr;
    CommandLineEdit* m_txtEdit = nullptr;
    QString m_editTag;
    int m_lastMouseY = 0; // twips
};

} // namespace kelvorn::windows
