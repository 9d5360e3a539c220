// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/members.h"
#include "htmllabel/htmllabel.h"
#include "windows/commandlineedit.h"
#include "windows/frmranks.h"
#include "windows/qtdialogs.h"
#include "core/language.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>

using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// Qt's own buttons speak German once its translations are loaded.
TEST(QtTranslationsTest, StandardButtonsInGerman) {
    // The translations are installed on the one application, so the German button texts hold for
    // every later test in this program.
    ASSERT_TRUE(kelvorn::core::installTranslations(*qApp, kelvorn::core::Language::German));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
    EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QString::fromUtf8("Öffnen"));
}

// A name with markup in a question is shown as it is, under the program's title.
TEST(QtDialogsTest, QuestionIsPlainTextWithGermanButtons) {
    QString seenText, seenTitle;
    Qt::TextFormat seenFormat = Qt::AutoText;
    QStringList buttons;
    // A zero-time timer fires once the message box's own event loop runs, that is while ask()
    // waits. It reads the visible box, then clicks Nein to end it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenFormat = box->textFormat();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // A second loop, so that every button text is read before the click closes the box.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "&Nein")
                    b->click();
        }
    });
    QtDialogs dialogs;
    const QString question = QString::fromUtf8("Soll <b>Bob</b> wirklich gelöscht werden?");
    EXPECT_EQ(dialogs.ask(question, MessageButtons::YesNo, MessageIcon::Warning),
              MessageAnswer::No);
    EXPECT_EQ(seenText, question);
    EXPECT_EQ(seenTitle, "DAOC Kelvorn");
    EXPECT_EQ(seenFormat, Qt::PlainText);
    // Sorted, because the order of the buttons in a box depends on the platform's style.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein"}));
}

// Each test opens the guild's database in the fixture's home folder. title() reads a rank's stored
// name and gives <null> when LookupValue finds no value.
class RanksDialogTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        state.setGuildName("Die Recken");
        connection = database.GetConnection();
        ASSERT_NE(connection, nullptr);
    }
    QString title(int id) {
        return LookupValue("Name", "tblRanks", connection, "ID=?", {id}, "<null>").toString();
    }
    GuildState state{home.path()};
    GuildDatabase database{state};
    SqlConnection* connection = nullptr;
};

TEST_F(RanksDialogTest, EditBoxLiesOverTheClickedRow) {
    frmRanks dialog(*database.GetStore(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Gildenränge"));
    // The size is given in fifteenths of a pixel: 6075 by 5250 comes to 405 by 350 pixels.
    EXPECT_EQ(dialog.size(), QSize(6075 / 15, 5250 / 15));
    const QString page = dialog.htmRanks()->documentHTML();
    for (int id = 0; id <= 9; ++id)
        EXPECT_TRUE(page.contains(QStringLiteral("<A href=\"%1\">%1</A>").arg(id))) << id;

    // The last mouse position places the edit box. For example, y 1230.4 rounds to 1230, which is
    // 82 pixels; the box starts at 30% of the browser's width and spans 60% of it.
    emit dialog.htmRanks()->mouseMove(0, 0, 300.0f, 1230.4f);
    dialog.htmRanks_HyperlinkClick("3");
    CommandLineEdit* box = dialog.txtEdit();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->y(), 1230 / 15);
    EXPECT_EQ(box->x(), int(dialog.htmRanks()->width() * 0.3));
    EXPECT_EQ(box->width(), int(dialog.htmRanks()->width() * 0.6));
    EXPECT_EQ(dialog.editTag(), "3");

    box->setText("Offizier");
    // Return stores the title, hides the box and rebuilds the page.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(title(3), "Offizier");
    EXPECT_TRUE(dialog.htmRanks()->documentHTML().contains("Offizier<BR>"));

    // The remembered position is rounded with halves to even: 134.5 -> 134 (8 px).
    emit dialog.htmRanks()->mouseMove(0, 0, 300.0f, 134.5f);
    dialog.htmRanks_HyperlinkClick("2");
    EXPECT_EQ(box->y(), 134 / 15);
    QTest::keyClick(box, Qt::Key_Escape);
}

TEST_F(RanksDialogTest, EscKeepsAndEmptyTextClears) {
    connection->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"Rekrut", 9});
    frmRanks dialog(*database.GetStore(), nullptr);
    dialog.show();

    // The stored title is put into the box and selected, so typing replaces it.
    dialog.htmRanks_HyperlinkClick("9");
    EXPECT_EQ(dialog.txtEdit()->text(), "Rekrut");
    EXPECT_EQ(dialog.txtEdit()->selectedText(), "Rekrut");
    dialog.txtEdit()->setText("Anderes");
    // Escape hides the box and leaves the stored title as it was.
    QTest::keyClick(dialog.txtEdit(), Qt::Key_Escape);
    EXPECT_EQ(title(9), "Rekrut");

    dialog.htmRanks_HyperlinkClick("9");
    dialog.txtEdit()->clear();
    // Return with empty text stores NULL, which title() reports as <null>.
    QTest::keyClick(dialog.txtEdit(), Qt::Key_Return);
    EXPECT_EQ(title(9), "<null>");
}

TEST_F(RanksDialogTest, ClosingTheDialogStoresNothing) {
    frmRanks dialog(*database.GetStore(), nullptr);
    dialog.show();
    dialog.htmRanks_HyperlinkClick("4");
    dialog.txtEdit()->setText("Halbfertig");
    // Closing the dialog while the box is open drops the typed text, so rank 4 stays without a
    // title.
    dialog.close();
    EXPECT_EQ(title(4), "<null>");
}

// The dialog opens in the middle of the screen, not over its owner.
TEST_F(RanksDialogTest, OpensCentredOnTheScreen) {
    QWidget owner;
    // The owner sits at the top left, so a dialog centred over it would lie far from the screen's
    // centre.
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    frmRanks dialog(*database.GetStore(), &owner);
    dialog.show();
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint dialogCentre = dialog.frameGeometry().center();
    // A few pixels of window frame may lie between the two centres.
    EXPECT_LE(std::abs(dialogCentre.x() - screenCentre.x()), 4) << dialogCentre.x();
    EXPECT_LE(std::abs(dialogCentre.y() - screenCentre.y()), 4) << dialogCentre.y();
    dialog.close();
}

} // namespace
