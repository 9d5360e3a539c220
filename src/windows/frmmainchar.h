// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/guildsession.h"

#include <QWidget>

class QLabel;

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::windows {

// The main character chooser: lists the guild's main characters; one click
// makes the chosen one the main character of the character and its alts.
class frmMainChar final : public QWidget {
    Q_OBJECT
public:
    explicit frmMainChar(session::GuildSession& session);

    // Prepares and shows the chooser for one character, without waiting.
    void InitializeForm(const QString& strCharName);
    void LoadMainCharList();
    void htmMainChar_HyperlinkClick(const QString& href);

    QLabel* lblCaption() const { return m_lblCaption; }
    html::HTMLLabel* htmMainChar() const { return m_htmMainChar; }

signals:
    // A choice was stored; the main window rebuilds its pages and shows `name`.
    void mainCharChosen(const QString& name);

protected:
    // Escape closes the chooser without a choice, as its frame does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString firstWord() const;

    session::GuildSession& m_session;
    QString m_charName;
    QLabel* m_lblCaption = nullptr;
    html::HTMLLabel* m_htmMainChar = nullptr;
};

} // namespace kelvorn::windows
