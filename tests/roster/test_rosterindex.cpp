// SPDX-License-Identifier: GPL-3.0-or-later
#include "heraldfixture.h"
#include "roster/rostercharacter.h"
#include "roster/rosterindex.h"
#include "roster/rostertext.h"
#include "roster/xmlscan.h"

#include <gtest/gtest.h>

using kelvorn::roster::GetXmlElement;
using kelvorn::roster::RosterIndex;

namespace {

QString openingTag(const QString& name, QChar after) {
    return QStringLiteral("character name=\"") + name + after;
}

// What GetXmlElement gives for the two searches of a character, in turn.
QString scanned(const QString& roster, const QString& name) {
    QString element = GetXmlElement(roster, openingTag(name, QLatin1Char('"')), true, true);
    if (element.isEmpty())
        element = GetXmlElement(roster, openingTag(name, QLatin1Char(' ')), true, true);
    return element;
}

QStringList rosterNames(const QString& roster) {
    QStringList names;
    const QString pattern = QStringLiteral("<character name=\"");
    for (qsizetype at = roster.indexOf(pattern); at >= 0; at = roster.indexOf(pattern, at + 1)) {
        const qsizetype start = at + pattern.size();
        names << roster.mid(start, roster.indexOf(QLatin1Char('"'), start) - start);
    }
    return names;
}

TEST(RosterIndex, AgreesWithScanOnSampleRosters) {
    for (const char* path :
         {"servers/Aldmoor/guilds/1001.xml", "servers/Eldmark Ost/guilds/5201.xml"}) {
        const QString roster = kelvorn::roster::decodeRosterBytes(
            kelvorn::roster::test::sampleBytes(QString::fromUtf8(path)));
        const RosterIndex index(roster);
        const QStringList names = rosterNames(roster);
        ASSERT_FALSE(names.isEmpty()) << path;
        for (const QString& full : names) {
            const QString first = full.section(QLatin1Char(' '), 0, 0);
            for (const QString& name : {first, first.toUpper(), first.toLower(), full}) {
                const QString expected = scanned(roster, name);
                EXPECT_FALSE(expected.isEmpty()) << qPrintable(name);
                EXPECT_EQ(index.findCharacterElement(name), expected) << qPrintable(name);
            }
        }
        EXPECT_EQ(index.findCharacterElement(QStringLiteral("Niemand")), QString());
    }
}

TEST(RosterIndex, FirstMatchInDocumentOrder) {
    // Written so that each wrong answer (a later element, another name, a
    // prefix) would show.
    const QString roster =
        QStringLiteral("<guild name=\"G\">"
                       "<note text='<character name=\"Ghost\">'/>" // found by a plain scan, too
                       "<character name=\"Bob Smith\"><level>1</level></character>"
                       "<character name=\"Bobby\"><level>2</level></character>"
                       "<CHARACTER NAME=\"BOB\"><level>3</level></CHARACTER>"
                       "<character name=\"bob\"><level>4</level></character>"
                       "<character name=\"Anna Lena Maier\"><level>5</level></character>"
                       "<character name=\"Anna\"><level>6</level></character>"
                       "<character name=\"Öle\"><level>7</level></character>"
                       "<character name=\"Ghost\"><level>8</level></character>"
                       "</guild>");
    const RosterIndex index(roster);
    for (const char* name : {"Bob", "bob", "Bobby", "Bo", "Anna", "Anna Lena", "öle", "ÖLE",
                             "Ghost", "Smith", "Bob Smith", "Lena"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_EQ(index.findCharacterElement(n), scanned(roster, n)) << name;
    }
    EXPECT_EQ(GetXmlElement(index.findCharacterElement(QStringLiteral("bob")),
                            QStringLiteral("level"), false, false),
              QStringLiteral("3"));
    // The first element of a name that also has a last name is the exact one.
    EXPECT_EQ(GetXmlElement(index.findCharacterElement(QStringLiteral("Anna")),
                            QStringLiteral("level"), false, false),
              QStringLiteral("6"));
    // The prefix search is gone: Bo finds nobody.
    EXPECT_EQ(index.findCharacterElement(QStringLiteral("Bo")), QString());
}

TEST(RosterIndex, NamesAreComparedAsTheTextTheyStandFor) {
    const QString roster = QStringLiteral(
        "<guild name=\"G\"><character name=\"Ann &quot;A\"><level>1</level></character>"
        "<character name=\"Tom&amp;Jerry\"><level>2</level></character>"
        "<character name=\"&lt;i&gt;Kursiv Mac&#38;Co\"><level>3</level></character>"
        "<character name=\"O'Brien\"><level>4</level></character>"
        "<character name=\"Kai\"><level>5</level>");
    const RosterIndex index(roster);
    const auto level = [&](const char* name) {
        return GetXmlElement(index.findCharacterElement(QString::fromUtf8(name)),
                             QStringLiteral("level"), false, false);
    };
    EXPECT_EQ(level("Ann \"A"), "1");
    EXPECT_EQ(level("Ann"), "1"); // a name, a blank and a last name
    EXPECT_EQ(level("tom&jerry"), "2");
    EXPECT_EQ(level("<I>Kursiv"), "3");
    EXPECT_EQ(level("<i>Kursiv Mac&Co"), "3");
    EXPECT_EQ(level("O'Brien"), "4");
    // The text as written in the document is not a stored name.
    EXPECT_EQ(level("Tom&amp;Jerry"), "");
    EXPECT_EQ(level("&lt;i&gt;Kursiv"), "");
    // An element without its closing tag is not found.
    EXPECT_EQ(level("Kai"), "");
    // A name without a closing quote anywhere after it.
    const QString unclosed = QStringLiteral("<character name=\"Zed Q</character>");
    EXPECT_EQ(RosterIndex(unclosed).findCharacterElement(QStringLiteral("zed")), unclosed);
}

TEST(RosterIndex, StoredNameWithABlankFindsItsLongerName) {
    const QString roster =
        QStringLiteral("<character name=\"Bob Smithers\"><level>1</level></character>"
                       "<character name=\"Bob Smith Jr\"><level>2</level></character>");
    const RosterIndex index(roster);
    EXPECT_EQ(GetXmlElement(index.findCharacterElement(QStringLiteral("bob smith")),
                            QStringLiteral("level"), false, false),
              "2");
    EXPECT_EQ(index.findCharacterElement(QStringLiteral("Bob Smit")), QString());
}

// The update run keeps only where a character stands and whether it names
// one, and reads it later: that must be exactly what ReadCharacter gives.
TEST(RosterIndex, PositionAndNameAgreeWithReadCharacter) {
    const QString roster = QStringLiteral(
        "<guild name=\"G\">"
        "<character name=\"\"><level>1</level></character>"
        "<character name=\" Lead\"><level>2</level></character>"
        "<character name=\"&#32;Ref\"><level>3</level></character>"
        "<character name=\"Ann Bell\"><level>4</level></character>"
        "<character name=\"Kai\"><level>5</level>"                   // closed only by the next
        "<character name=\"Zed><level>6</level></character>"        // quote beyond the element
        "<character name=\"Uma\" laston=\"x\"><level>7</level></character>"
        "<character name=\"Vic\"><level>8</level>");                // never closed
    const RosterIndex index(roster);
    for (const char* stored : {"", " Lead", " Ref", "Ann", "ann bell", "Ann Bel", "Kai", "Zed",
                               // Zed's name runs to the next quote, past its element:
                               // its first word finds Zed, whose element holds no name.
                               "Zed><level>6</level></character><character", "Uma", "Vic",
                               "Niemand"}) {
        const QString name = QString::fromUtf8(stored);
        const kelvorn::roster::RosterCharacter read = kelvorn::roster::ReadCharacter(name, index);
        const qsizetype start = index.findCharacter(name);
        EXPECT_EQ(index.findCharacterElement(name), start < 0 ? QString() : index.elementAt(start))
            << stored;
        const bool listed = start >= 0 && index.namesACharacter(start);
        EXPECT_EQ(listed, !read.name.isEmpty()) << stored;
        const kelvorn::roster::RosterCharacter later = kelvorn::roster::ReadCharacterAt(index, start);
        EXPECT_EQ(later.name, read.name) << stored;
        EXPECT_EQ(later.level, read.level) << stored;
    }
    // The cases that matter found what they should.
    EXPECT_EQ(kelvorn::roster::ReadCharacter(QStringLiteral("ann"), index).level, "4");
    EXPECT_TRUE(index.namesACharacter(index.findCharacter(QStringLiteral("Uma"))));
    EXPECT_FALSE(index.namesACharacter(index.findCharacter(QStringLiteral(" Lead"))));
    const qsizetype zed =
        index.findCharacter(QStringLiteral("Zed><level>6</level></character><character"));
    EXPECT_GE(zed, 0);
    EXPECT_FALSE(index.namesACharacter(zed));
}

} // namespace
