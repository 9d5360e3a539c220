#pragma once

#include "core/guilddatabase.h"
#include "core/settings.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace kelvorn::windows::pagetests {
using namespace core;

// A guild "Die Recken" with a fresh database in a temporary home folder.
class GuildFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    GuildState state{home.path()};
    GuildDatabase database{state};
    SqlConnection* db = nullptr;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        state.setGuildName(QStringLiteral("Die Recken"));
        db = database.GetConnection();
        ASSERT_NE(db, nullptr);
    }

    struct Row {
        QVariant name, lastName, race, characterClass, level, rank, rp, mainChar, lastOn;
    };
    void insert(const Row& r) {
        ASSERT_TRUE(db->execute(
            "INSERT INTO tblMembers ([Name], LastName, Race, [Class], [Level], Rank, RP, "
            "MainChar, LastOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {r.name, r.lastName, r.race, r.characterClass, r.level, r.rank, r.rp, r.mainChar,
             r.lastOn}));
    }
    // A character with only the fields the lists look at.
    void member(const QString& name, const QVariant& mainChar = QStringLiteral(" "),
                const QVariant& lastOn = QStringLiteral("kürzlich"),
                const QVariant& lastName = QStringLiteral(" ")) {
        insert({name, lastName, {}, {}, {}, -1, {}, mainChar, lastOn});
    }
    QVariant field(const QString& name, const QString& column) {
        SqlQuery q(*db, "SELECT [" + column + "] FROM tblMembers WHERE [Name]=?", {name});
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    int rows(const QString& sql, const QVariantList& values = {}) {
        SqlQuery q(*db, sql, values);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    }
};

} // namespace kelvorn::windows::pagetests
