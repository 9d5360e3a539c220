// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelvorn::core {

namespace {

// Shared for the whole process. It starts as German and is changed only by installTranslations and
// setCurrentLanguage.
Language g_current = Language::German;

// The language part of a locale name such as "de_AT.UTF-8" or "en_GB@euro";
// empty for the names that stand for no language.
QString localeLanguage(const QString& name) {
    // Codeset and modifier are cut off first, then the territory. Example: "de_AT.UTF-8" becomes
    // "de_AT" and then "de"; "C.UTF-8" becomes "c" and yields empty.
    QString language = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    language = language.section(QLatin1Char('_'), 0, 0).toLower();
    if (language == QLatin1String("c") || language == QLatin1String("posix"))
        return {};
    return language;
}

// The translator is owned by the application, so it lives as long as the application does. On a
// failed load or install it is deleted at once, so none is left behind.
bool loadInto(QCoreApplication& application, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

std::optional<Language> parseLanguage(const QString& code) {
    const QString lower = code.trimmed().toLower();
    if (lower == QLatin1String("de"))
        return Language::German;
    if (lower == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

Language systemLanguage() {
    // The first variable that is set and non-empty decides alone. A "C" or "POSIX" value gives
    // German at once, without looking at the later variables.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const QString language = localeLanguage(value);
        if (language.isEmpty())
            return Language::German;
        return language == QLatin1String("de") ? Language::German : Language::English;
    }
    return Language::German;
}

Language chooseLanguage(const QString& option, const QString& setting) {
    if (const auto chosen = parseLanguage(option))
        return *chosen;
    if (const auto fromEnvironment = parseLanguage(qEnvironmentVariable("KELVORN_LANG")))
        return *fromEnvironment;
    if (const auto stored = parseLanguage(setting))
        return *stored;
    return systemLanguage();
}

bool installTranslations(QCoreApplication& application, Language language) {
    // The language is recorded before any loading, so currentLanguage follows the request even
    // when the translation fails to load.
    g_current = language;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Whether Qt's German load succeeds is ignored: German always reports success.
    if (language == Language::German) {
        // Qt's own dialogs in German; the program's texts are German already.
        loadInto(application, QStringLiteral("qtbase_de"), qtFolder);
        return true;
    }
    // Qt's texts are English without a translation.
    return loadInto(application, QStringLiteral("kelvorn_en"), QStringLiteral(":/i18n"));
}

Language currentLanguage() {
    return g_current;
}

void setCurrentLanguage(Language language) {
    g_current = language;
}

} // namespace kelvorn::core
