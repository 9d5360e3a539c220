// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cp1252codec.h"
#include "support/scripteddialogs.h"
#include "core/guilddatabase.h"
#include "core/messages.h"
#include "core/settings.h"
#include "export/exportpages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Readable failure output for texts and lists of texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "{\n";
    for (const QString& text : list)
        *os << "  \"" << text.toStdString() << "\"\n";
    *os << "}";
}
QT_END_NAMESPACE

namespace kelvorn::exporter::test {

// Records every message instead of showing it.
using RecordingDialogs = kelvorn::testing::ScriptedDialogs;

// One character of the made-up guild; a null QVariant is a missing value.
struct Member {
    QString name;
    QVariant lastName, race, characterClass, level, rank, rp, mainChar, lastOn;
};

// A guild "Die Alten Recken" in a fresh home folder with its database.
class ExportFixture : public ::testing::Test {
protected:
    ExportFixture() { core::setUserDialogs(&dialogs); }
    ~ExportFixture() override { core::setUserDialogs(nullptr); }

    void SetUp() override {
        state.setGuildName(QStringLiteral("Die Alten Recken"));
        connection = database.GetConnection();
        ASSERT_NE(connection, nullptr);
    }

    void add(const Member& m) {
        ASSERT_TRUE(connection->execute(
            "INSERT INTO tblMembers (Name, LastName, Race, Class, Level, Rank, RP, MainChar, "
            "LastOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {m.name, m.lastName, m.race, m.characterClass, m.level, m.rank, m.rp, m.mainChar,
             m.lastOn}));
    }
    // A character with a class and a last login only.
    void add(const QString& name, const QString& cls, const QString& lastOn,
             const QString& mainChar = QString()) {
        add(Member{name,
                   {},
                   "Kelte",
                   cls,
                   50,
                   1,
                   1000,
                   mainChar.isEmpty() ? QVariant() : mainChar,
                   lastOn});
    }

    void setInfo(const QString& key, const QString& value) {
        core::SetIniValue(state, "Info", key, value, QString());
    }
    // Every option on except those given.
    static ExportOptions optionsWithout(std::initializer_list<int> off = {}) {
        ExportOptions options;
        for (int n = 1; n <= 16; ++n)
            options.set(n, true);
        options.activePlayers = false;
        options.guildTrend = false;
        for (int n : off)
            options.set(n, false);
        return options;
    }
    // Only the given columns (1 to 9) and options.
    static ExportOptions optionsWith(std::initializer_list<int> on) {
        ExportOptions options;
        for (int n : on)
            options.set(n, true);
        return options;
    }

    static QString read(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return core::decodeCp1252(file.readAll());
    }
    QString exportFolder() const { return ExportFolder(state); }

    QTemporaryDir home;
    core::GuildState state{home.path()};
    core::GuildDatabase database{state};
    core::SqlConnection* connection = nullptr;
    RecordingDialogs dialogs;
    StatisticsCache statistics;
};

} // namespace kelvorn::exporter::test
