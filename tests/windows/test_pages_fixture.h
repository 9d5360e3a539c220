// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guilddatabase.h"
#include "guilddatabasefixture.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace kelvorn::windows::pagetests {

// The fresh guild of the core tests, with helpers to fill its member list.
class GuildFixture : public core::test::GuildDatabaseFixture {
protected:
    // Every field is a QVariant, so a default {} is inserted as SQL NULL.
    struct Row {
        QVariant name, lastName, race, characterClass, level, rank, rp, mainChar, lastOn;
    };
    void insert(const Row& r) {
        // An ASSERT in a void helper leaves only the helper. The calling test then goes on.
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
        // Rank -1 and NULL race, class, level and RP. The defaults make the row a recently seen
        // main with a blank last name.
        insert({name, lastName, {}, {}, {}, -1, {}, mainChar, lastOn});
    }
    QVariant field(const QString& name, const QString& column) {
        // The column name is joined into the SQL text, while the name is bound as a parameter.
        core::SqlQuery q(*db, "SELECT [" + column + "] FROM tblMembers WHERE [Name]=?", {name});
        // Returns the string "<no row>" when nothing matches, so a missing row can be told apart
        // from a NULL value.
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    // Counts the result rows by stepping through them.
    int rows(const QString& sql, const QVariantList& values = {}) {
        core::SqlQuery q(*db, sql, values);
        int n = 0;
        while (q.next())
            ++n;
        return n;
    }
};

} // namespace kelvorn::windows::pagetests
