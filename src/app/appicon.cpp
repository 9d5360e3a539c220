// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appicon.h"

#include <QDir>
#include <QGuiApplication>

namespace kelvorn::app {

QIcon applicationIcon() {
    // Every size the build rendered; the list of sizes lives in the build alone.
    const QDir icons(QStringLiteral(":/kelvorn/icons"));
    QIcon icon;
    for (const QString& file : icons.entryList({QStringLiteral("kelvorn-*.png")}, QDir::Files))
        icon.addFile(icons.filePath(file));
    return icon;
}

void useApplicationIcon() {
    QGuiApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVORN_APPSTREAM_ID));
}

} // namespace kelvorn::app
