// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appidentity.h"

#include <QCoreApplication>

namespace kelvorn::app {

void nameApplication(const QString& version) {
    // QCoreApplication keeps name and version for the whole process; the caller supplies the
    // version string.
    QCoreApplication::setApplicationName(QStringLiteral("kelvorn"));
    QCoreApplication::setApplicationVersion(version);
}

} // namespace kelvorn::app
