// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appicon.h"
#include "app/appidentity.h"
#include "session/guildsession.h"
#include "windows/frmmain.h"
#include "windows/frmranks.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

// The icon is set once for the program; the main window and the dialogs carry
// it without setting one of their own.
TEST(ProgramIcon, EveryWindowCarriesIt) {
    app::useApplicationIcon();
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)})
        EXPECT_TRUE(sizes.contains(size)) << size.width();
    EXPECT_FALSE(icon.pixmap(48).isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), KELVORN_APPSTREAM_ID);

    QTemporaryDir home;
    session::GuildSession session(home.path());
    session.state().setGuildName("Die Recken");
    windows::frmMain window(session);
    ASSERT_NE(session.connection(), nullptr);
    windows::frmRanks owned(*session.store(), &window);
    windows::frmRanks alone(*session.store(), nullptr);
    for (const QWidget* w : std::initializer_list<const QWidget*>{&window, &owned, &alone})
        EXPECT_EQ(w->windowIcon().cacheKey(), icon.cacheKey()) << qPrintable(w->objectName());
}

// The desktop entry names the window class the windows get: on X11 Qt gives
// them the application name as their class.
TEST(ProgramIcon, DesktopEntryMatchesTheWindows) {
    app::nameApplication("1.0");
    QFile entry(KELVORN_DESKTOP_ENTRY);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
}
