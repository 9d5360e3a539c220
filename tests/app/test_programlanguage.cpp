// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the program's own texts on the command line: the system's
// locale, --lang and the setting Language in kelvorn.ini decide. The test
// environment pins German through KELVORN_LANG; these runs take it away.
#include "core/inifile.h"
#include "programrun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ProgramOutput = kelvorn::test::ProgramRun;

// The program under the locale `lang` (LANG, with LC_ALL and LC_MESSAGES
// unset) and without KELVORN_LANG.
ProgramOutput run(const char* lang, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"KELVORN_LANG", "LC_ALL", "LC_MESSAGES", "KELVORN_HOME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("LANG", QString::fromLatin1(lang));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return kelvorn::test::RunProgram(KELVORN_BINARY, arguments, environment);
}

const char* const kEnglishUsage = "Usage: kelvorn [auto] [options], more with --help.\n";
const char* const kGermanUsage = "Aufruf: kelvorn [auto] [Optionen], mehr mit --help.\n";

TEST(ProgramLanguage, HelpAndErrorLinesFollowLocaleAndOption) {
    QTemporaryDir home;
    const QString h = home.path();
    const struct {
        const char* name;
        const char* lang;
        QStringList arguments;
        int status;
        QString out; // the start of standard output
        QString err; // all of standard error
    } cases[] = {
        {"English system, help",
         "en_US.UTF-8",
         {"--home", h, "--help"},
         0,
         "Usage: kelvorn [auto] [options]\n\nDAoC Kelvorn manages the members",
         ""},
        {"English system, unknown option",
         "en_US.UTF-8",
         {"--home", h, "--bogus"},
         2,
         "",
         QString("Unknown option \"--bogus\". ") + kEnglishUsage},
        {"--lang en over a German system",
         "de_DE.UTF-8",
         {"--lang", "en", "--help"},
         0,
         "Usage: kelvorn [auto] [options]\n",
         ""},
        {"--lang=en, error line",
         "de_DE.UTF-8",
         {"--lang=en", "--report", "x"},
         2,
         "",
         QString("Unknown list \"x\" for --report; there are inactive, promotions and watch. ") +
             kEnglishUsage},
        {"--lang de over an English system",
         "en_US.UTF-8",
         {"--lang", "de", "--help"},
         0,
         "Aufruf: kelvorn [auto] [Optionen]\n\nDAoC Kelvorn verwaltet die Mitglieder",
         ""},
        {"--lang de, error line as ever",
         "en_US.UTF-8",
         {"--lang", "de", "--bogus"},
         2,
         "",
         QString::fromUtf8("Unbekannte Option „--bogus“. ") + kGermanUsage},
        {"unknown language, English system",
         "en_US.UTF-8",
         {"--home", h, "--lang", "fr"},
         2,
         "",
         QString("Unknown language \"fr\" for --lang; there are de and en. ") + kEnglishUsage},
        {"unknown language, German system",
         "de_DE.UTF-8",
         {"--home", h, "--lang", "fr"},
         2,
         "",
         QString::fromUtf8("Unbekannte Sprache „fr“ für --lang; es gibt de und en. ") +
             kGermanUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramOutput output = run(c.lang, c.arguments);
        EXPECT_EQ(output.status, c.status) << output.errors.toStdString();
        EXPECT_EQ(output.output.left(c.out.size()), c.out);
        EXPECT_EQ(output.errors, c.err);
    }
    // Asking for help or making a mistake leaves no settings behind.
    EXPECT_FALSE(QFile::exists(home.filePath("kelvorn.ini")));
}

// The setting in kelvorn.ini is read, never written, and gives way to
// --lang; the window-free commands speak it too.
TEST(ProgramLanguage, SettingInKelvornIniChoosesTheLanguage) {
    QTemporaryDir home;
    const QString ini = home.filePath("kelvorn.ini");
    ASSERT_EQ(kelvorn::core::writeIniKey(ini, "Settings", "Language", "en"),
              kelvorn::core::IniWriteResult::Written);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    ProgramOutput output = run("de_DE.UTF-8", {"--home", home.path(), "--help"});
    EXPECT_TRUE(output.output.startsWith("Usage: kelvorn [auto] [options]\n"));
    output = run("de_DE.UTF-8", {"--home", home.path(), "--lang", "de", "--help"});
    EXPECT_TRUE(output.output.startsWith("Aufruf: kelvorn [auto] [Optionen]\n"));

    // Without a guild: the window-free list ends with status 1 and an English line.
    output = run("de_DE.UTF-8", {"--home", home.path(), "--report", "watch"});
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.errors, "No guild is chosen or its database cannot be opened; there is no "
                          "list. Start Kelvorn once with its window and choose a guild.\n");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
