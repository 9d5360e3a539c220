/*
 * A top-level dialog asks which main character a given character belongs to and stores the answer.
 * InitializeForm records the name, fills the HTML label from MainCharListHTML, sets the plain-text
 * question and shows the window centred. A click on any link reaches htmMainChar_HyperlinkClick,
 * which stores the choice, has frmMain reload and show the character, then closes the window.
 */
#include "frmmainchar.h"

#include "frmmain.h"
#include "htmllabel.h"
#include "mainchar.h"
#include "twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace kelvorn::shell {

frmMainChar::frmMainChar(frmMain& main) : QWidget(nullptr, Qt::Dialog), m_main(main) {
    setObjectName(QStringLiteral("frmMainChar"));
    // Closing deletes the window, so each chooser is a fresh object and close() must be the last
    // use of it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hauptchar auswählen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(4335), px(6195));
    setWindowIcon(main.windowIcon());

    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setGeometry(twipRect(165, 120, 3975, 585));
    m_lblCaption->setWordWrap(true);
    m_lblCaption->setTextFormat(Qt::PlainText);
    auto* frame = new QGroupBox(this);
    frame->setGeometry(twipRect(180, 675, 3975, 5340));
    m_htmMainChar = new html::HTMLLabel(frame);
    m_htmMainChar->setObjectName(QStringLiteral("htmMainChar"));
    m_htmMainChar->setGeometry(twipRect(15, 120, 3930, 5175));
    m_htmMainChar->applyProgramSettings();
    connect(m_htmMainChar, &html::HTMLLabel::hyperlinkClick, this,
            &frmMainChar::htmMainChar_HyperlinkClick);
}

QString frmMainChar::firstWord() const { return m_charName.section(QLatin1Char(' '), 0, 0); }

void frmMainChar::InitializeForm(const QString& strCharName) {
    // Stored first because LoadMainCharList and the click handler both read it.
    m_charName = strCharName;
    setWindowIcon(m_main.windowIcon());
    LoadMainCharList();
    m_lblCaption->setText(MainCharQuestion(strCharName));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void frmMainChar::LoadMainCharList() {
    SqlConnection* connection = m_main.database().GetConnection();
    // Without an open connection the list is left as it was.
    if (!connection)
        return;
    m_htmMainChar->setDocumentHTML(MainCharListHTML(*connection, m_charName));
    m_htmMainChar->refresh();
}

void frmMainChar::htmMainChar_HyperlinkClick(const QString& href) {
    SqlConnection* connection = m_main.database().GetConnection();
    if (connection)
        StoreMainCharChoice(*connection, m_charName, href);
    // frmMain reloads and shows its pages even when no connection was there to store the choice.
    m_main.LoadMembers();
    m_main.ShowMain();
    // Only the first word of the name is handed to the info panel, e.g. "Arn" for "Arn Smith".
    m_main.htmMembers_HyperlinkClick(firstWord());
    close();
}

} // namespace kelvorn::shell
