// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sortedlist.h"

#include <gtest/gtest.h>

using kelvorn::exporter::clsTarkelList;

namespace {

// Reads every element through Count and Item in index order.
QStringList items(const clsTarkelList& list) {
    QStringList all;
    for (int i = 0; i < list.Count(); ++i)
        all << list.Item(i);
    return all;
}

// Adds the strings one by one, so later case-only duplicates are dropped the same way AddItem
// drops them.
clsTarkelList listOf(const QStringList& strings) {
    clsTarkelList list;
    for (const QString& s : strings)
        list.AddItem(s);
    return list;
}

TEST(SortedList, NewListIsEmptyAndHoldsOneString) {
    clsTarkelList list;
    EXPECT_EQ(list.Count(), 0);
    // An empty list still answers index 0 with kMarker, although Count is 0.
    EXPECT_EQ(list.Item(0), clsTarkelList::kMarker); // the marker is the one element
    list.AddItem("Heiler");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0), "Heiler");
}

TEST(SortedList, EqualIgnoringCaseIsStoredOnce) {
    // The first spelling is kept and later variants that differ only in case are dropped, umlauts
    // included. Exists also ignores case.
    clsTarkelList list = listOf({"Heiler", "heiler", "Jäger", "JÄGER"});
    EXPECT_EQ(items(list), QStringList({"Heiler", "Jäger"}));
    EXPECT_TRUE(list.Exists("HEILER"));
    EXPECT_TRUE(list.Exists("jäger"));
    EXPECT_FALSE(list.Exists("Krieger"));
}

TEST(SortedList, MarkerIsNeverAddedToAnEmptyList) {
    clsTarkelList list;
    // Adding the marker itself to an empty list leaves Count at 0.
    list.AddItem(clsTarkelList::kMarker);
    EXPECT_EQ(list.Count(), 0);
}

TEST(SortedList, RemoveKeepsTheOrderOfTheRest) {
    clsTarkelList list = listOf({"a", "b", "c"});
    // Removing a string that is absent changes nothing. Removal ignores case, as "B" removes "b",
    // and an emptied list takes new items again.
    list.RemoveItem("x");
    EXPECT_EQ(items(list), QStringList({"a", "b", "c"}));
    list.RemoveItem("B");
    EXPECT_EQ(items(list), QStringList({"a", "c"}));
    list.RemoveItem("a");
    list.RemoveItem("c");
    EXPECT_EQ(list.Count(), 0);
    list.AddItem("d");
    EXPECT_EQ(items(list), QStringList({"d"}));
}

TEST(SortedList, ItemOutsideIsEmpty) {
    clsTarkelList list = listOf({"a", "b"});
    // Indexes before the start or past the last element give an empty string.
    EXPECT_EQ(list.Item(-1), "");
    EXPECT_EQ(list.Item(2), "");
    EXPECT_EQ(list.Item(1), "b");
}

TEST(SortedList, ClearEmpties) {
    clsTarkelList list = listOf({"a", "b"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Exists("a"));
}

// Descending order compares whole strings, so zero-filled counts sort by number: "010", "007",
// "003". Equal counts fall back to the name after the tab, also descending. Ascending order
// ignores case and places "Ä" between "a" and "b".
TEST(SortedList, Sorts) {
    struct Case {
        const char* what;
        QStringList input;
        bool ascending;
        QStringList expected;
    } cases[] = {
        {"zero-filled counts descending",
         {"003\tJäger", "010\tHeiler", "007\tKrieger"},
         false,
         {"010\tHeiler", "007\tKrieger", "003\tJäger"}},
        {"equal counts: names descending",
         {"002\tHeiler", "002\tKrieger", "002\tBarde"},
         false,
         {"002\tKrieger", "002\tHeiler", "002\tBarde"}},
        {"ascending ignores case, umlaut by the locale",
         {"b", "Ä", "a", "C"},
         true,
         {"a", "Ä", "b", "C"}},
        {"one string", {"x"}, true, {"x"}},
    };
    for (const Case& c : cases) {
        clsTarkelList list = listOf(c.input);
        list.Sort(c.ascending);
        EXPECT_EQ(items(list), c.expected) << c.what;
    }
    clsTarkelList empty;
    // Sorting an empty list leaves its count at 0.
    empty.Sort(true);
    EXPECT_EQ(empty.Count(), 0);
}

} // namespace
