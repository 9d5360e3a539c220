// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/qtdesktop.h"

#include "core/cp1252codec.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace kelvorn::windows {
using namespace core;

bool QtDesktop::open(const QString& path, const QString&) {
    // A page that was never written (the set's page after a single export)
    // opens nothing, and no desktop error box appears for it.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::print(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                                    "QtDesktop", "Ohne Bildschirm wird nicht gedruckt: %1")
                                    .arg(QDir::toNativeSeparators(path))));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QCoreApplication::translate("QtDesktop", "Liste drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintPage(path, printer);
}

namespace {

// The emblem pictures of a page are web addresses that a printout does not
// fetch; an empty picture stands in for them instead of a broken-image sign.
class PrintedPage final : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::ImageResource) {
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            return none;
        }
        return QTextDocument::loadResource(type, name);
    }
};

} // namespace

bool PrintPage(const QString& path, QPrinter& printer) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    PrintedPage document;
    document.setHtml(core::decodeCp1252(file.readAll()));
    document.print(&printer);
    return true;
}

} // namespace kelvorn::windows
