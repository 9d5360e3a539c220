// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QCoreApplication;

namespace kelvorn::core {

// The language of the program's own texts. German is the language the texts
// are written in; English comes from the translation kept with the program.
enum class Language { German, English };

// "de" or "en" (letter case ignored); nothing for any other text.
std::optional<Language> parseLanguage(const QString& code);
QString languageCode(Language language);

// The language the system asks for: the first of LC_ALL, LC_MESSAGES and LANG
// that is set decides. German when it names German, English when it names any
// other language; German when none names a language at all ("C", "POSIX" or
// nothing), since a bare system locale says nothing about the reader.
Language systemLanguage();

// The option --lang wins over the environment variable KELVORN_LANG, which
// wins over the setting in kelvorn.ini, which wins over the system. Texts that
// are no language code count as not given.
Language chooseLanguage(const QString& option, const QString& setting);

// Loads the program's translation and Qt's own for the language into the
// application, so Qt's dialogs speak the same language. German needs no
// translation of the program's texts. False when a translation that the
// language needs could not be loaded (the texts then stay German).
bool installTranslations(QCoreApplication& application, Language language);

// The language installed last (German until a translation is installed).
// What the translation does not carry (number grouping, the last-login words
// of the info panel) follows it.
Language currentLanguage();
void setCurrentLanguage(Language language);

} // namespace kelvorn::core
