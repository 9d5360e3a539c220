// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>

namespace {

using kelvorn::core::Language;

// Sets LC_ALL, LC_MESSAGES and LANG for one case and puts them back after.
class LocaleEnvironment final {
public:
    LocaleEnvironment(const char* all, const char* messages, const char* lang) {
        const std::array<const char*, 3> values{all, messages, lang};
        for (size_t i = 0; i < kNames.size(); ++i) {
            m_saved[i] = qgetenv(kNames[i]);
            m_had[i] = qEnvironmentVariableIsSet(kNames[i]);
            if (values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (m_had[i])
                qputenv(kNames[i], m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<QByteArray, 3> m_saved;
    std::array<bool, 3> m_had{};
};

struct SystemCase {
    const char* name;
    const char* all;
    const char* messages;
    const char* lang;
    Language expected;
};

TEST(LanguageTest, SystemLanguageFollowsTheFirstSetVariable) {
    const SystemCase cases[] = {
        {"German LANG", nullptr, nullptr, "de_DE.UTF-8", Language::German},
        {"Austrian German", nullptr, nullptr, "de_AT@euro", Language::German},
        {"English LANG", nullptr, nullptr, "en_US.UTF-8", Language::English},
        {"any other language is English", nullptr, nullptr, "fr_FR.UTF-8", Language::English},
        {"LC_MESSAGES before LANG", nullptr, "en_GB.UTF-8", "de_DE.UTF-8", Language::English},
        {"LC_ALL before the others", "de_DE.UTF-8", "en_GB.UTF-8", "en_US", Language::German},
        {"C names no language", nullptr, nullptr, "C.UTF-8", Language::German},
        {"POSIX names no language", "POSIX", nullptr, "en_US", Language::German},
        {"nothing set", nullptr, nullptr, nullptr, Language::German},
    };
    for (const SystemCase& c : cases) {
        const LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(kelvorn::core::systemLanguage(), c.expected) << c.name;
    }
}

TEST(LanguageTest, OptionWinsOverSettingWhichWinsOverSystem) {
    const LocaleEnvironment environment(nullptr, nullptr, "en_US.UTF-8");
    const QByteArray savedOverride = qgetenv("KELVORN_LANG");
    qunsetenv("KELVORN_LANG");
    using kelvorn::core::chooseLanguage;
    EXPECT_EQ(chooseLanguage(QStringLiteral("de"), QStringLiteral("en")), Language::German);
    EXPECT_EQ(chooseLanguage(QString(), QStringLiteral("DE")), Language::German);
    EXPECT_EQ(chooseLanguage(QString(), QString()), Language::English);
    // A setting that is no language code leaves the choice to the system.
    EXPECT_EQ(chooseLanguage(QString(), QStringLiteral("Deutsch")), Language::English);
    // The environment's override sits between the option and the setting.
    qputenv("KELVORN_LANG", "de");
    EXPECT_EQ(chooseLanguage(QString(), QStringLiteral("en")), Language::German);
    EXPECT_EQ(chooseLanguage(QStringLiteral("en"), QString()), Language::English);
    qputenv("KELVORN_LANG", savedOverride);
}

} // namespace
