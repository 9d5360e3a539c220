// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qtmessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace kelvorn::app {
namespace {

// Debug, info and warning messages are dropped. The context is ignored, so each line carries only
// the message text.
void criticalOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void keepOnlyCriticalQtMessages() {
    qInstallMessageHandler(criticalOnly);
}

} // namespace kelvorn::app
