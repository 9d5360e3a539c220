/*
 * Loads Qt's own German qtbase translations and installs them on the application, handing back the
 * translator or null.
 */
#include "windows/qttranslations.h"

#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelvorn::windows {

QTranslator* InstallQtTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    // A failed load deletes the translator at once, so no unused translator stays parented to the
    // application.
    if (!translator->load(core::germanLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace kelvorn::windows
