#pragma once

#include <QWidget>

class QLabel;

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::shell {

class frmMain;

// The main character chooser: lists the guild's main characters; one click
// makes the chosen one the main character of the character and its alts.
class frmMainChar final : public QWidget {
    Q_OBJECT
public:
    explicit frmMainChar(frmMain& main);

    // Prepares and shows the chooser for one character, without waiting.
    void InitializeForm(const QString& strCharName);
    void LoadMainCharList();
    void htmMainChar_HyperlinkClick(const QString& href);

    QLabel* lblCaption() const { return m_lblCaption; }
    html::HTMLLabel* htmMainChar() const { return m_htmMainChar; }

private:
    QString firstWord() const;

    frmMain& m_main;
    QString m_charName;
    QLabel* m_lblCaption = nullptr;
    html::HTMLLabel* m_htmMainChar = nullptr;
};

} // namespace kelvorn::shell
