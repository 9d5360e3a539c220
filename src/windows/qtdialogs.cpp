// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qtdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kelvorn::windows {
using namespace core;

// Maps the core's icon and button sets onto a QMessageBox whose buttons it adds itself. The labels
// therefore come from the program's translations. The clicked button is then turned back into a
// MessageAnswer.
MessageAnswer QtDialogs::ask(const QString& text, MessageButtons buttons, MessageIcon icon) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromLatin1(kMessageTitle));
    box.setTextFormat(Qt::PlainText); // names from the roster are no markup
    box.setText(text);
    switch (icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // Each choice ties together the answer returned, the button label (marked for translation here
    // and translated when added), and the role the button takes in the box.
    struct Choice {
        MessageAnswer answer;
        const char* label;
        QMessageBox::ButtonRole role;
    };
    QList<Choice> choices;
    switch (buttons) {
    case MessageButtons::Ok:
        choices = {
            {MessageAnswer::Ok, QT_TRANSLATE_NOOP("QtDialogs", "OK"), QMessageBox::AcceptRole}};
        break;
    case MessageButtons::OkCancel:
        choices = {
            {MessageAnswer::Ok, QT_TRANSLATE_NOOP("QtDialogs", "OK"), QMessageBox::AcceptRole},
            {MessageAnswer::Cancel, QT_TRANSLATE_NOOP("QtDialogs", "Abbrechen"),
             QMessageBox::RejectRole}};
        break;
    case MessageButtons::YesNo:
    // YesNoDefaultNo uses the same buttons as YesNo; it differs only in which button becomes the
    // default below.
    case MessageButtons::YesNoDefaultNo:
        choices = {
            {MessageAnswer::Yes, QT_TRANSLATE_NOOP("QtDialogs", "&Ja"), QMessageBox::YesRole},
            {MessageAnswer::No, QT_TRANSLATE_NOOP("QtDialogs", "&Nein"), QMessageBox::NoRole}};
        break;
    case MessageButtons::YesNoCancel:
        choices = {
            {MessageAnswer::Yes, QT_TRANSLATE_NOOP("QtDialogs", "&Ja"), QMessageBox::YesRole},
            {MessageAnswer::No, QT_TRANSLATE_NOOP("QtDialogs", "&Nein"), QMessageBox::NoRole},
            {MessageAnswer::Cancel, QT_TRANSLATE_NOOP("QtDialogs", "Abbrechen"),
             QMessageBox::RejectRole}};
        break;
    }
    QList<QAbstractButton*> made;
    for (const Choice& c : choices)
        made << box.addButton(QCoreApplication::translate("QtDialogs", c.label), c.role);
    // Index 1 is only used for YesNoDefaultNo, whose list has two entries, and there it is "Nein",
    // so Enter answers No. Every other set defaults to its first button.
    const int defaultChoice = buttons == MessageButtons::YesNoDefaultNo ? 1 : 0;
    box.setDefaultButton(qobject_cast<QPushButton*>(made[defaultChoice]));
    box.exec();
    // The buttons were made in the order of choices, so the index of the clicked button picks the
    // matching answer.
    for (int i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return choices[i].answer;
    // Closed with Esc or the close box: the last choice (No, Cancel or OK).
    return choices.last().answer;
}

// The dialog opens with *text as its value. Only an accepted dialog overwrites *text, so on cancel
// the caller keeps its old value and gets false.
bool QtDialogs::askText(const QString& prompt, QString* text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromLatin1(kMessageTitle),
                              prompt, QLineEdit::Normal, *text, &ok);
    if (ok)
        *text = answer;
    return ok;
}

} // namespace kelvorn::windows
