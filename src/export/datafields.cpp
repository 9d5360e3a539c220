// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/datafields.h"

#include "core/vocabulary.h"
#include "export/memberdata.h"
#include "export/pagelanguage.h"

namespace kelvorn::exporter {
namespace {

using Kind = DataField::Kind;

// Columns 6 and 9 carry several fields each, so ticking the last-login column exports three
// fields: roster words, German text and activity level. The order here is the output order.
const DataField kFields[] = {
    {1, "Name", "Name", "name", Kind::Text},
    {2, "Nachname", "Last name", "lastName", Kind::Text},
    {3, "Volk", "Race", "race", Kind::Text},
    {4, "Klasse", "Class", "class", Kind::Text},
    {5, "Level", "Level", "level", Kind::Number},
    {6, "Rangnummer", "Rank number", "rank", Kind::Number},
    {6, "Gildenrang", "Guild rank", "rankTitle", Kind::RankTitle},
    {7, "Reichspunkte", "Realm points", "realmPoints", Kind::Number},
    {8, "Hauptchar", "Main character", "mainCharacter", Kind::MainCharacter},
    {9, "Zuletzt eingeloggt (Herald)", "Last login (Herald)", "lastLoginRoster",
     Kind::RosterWords},
    {9, "Zuletzt eingeloggt", "Last login", "lastLogin", Kind::German},
    {9, "Aktivität", "Activity", "activityLevel", Kind::Level},
};

} // namespace

std::vector<DataField> ChosenDataFields(const ExportOptions& options, bool withMainCharacter) {
    std::vector<DataField> fields;
    for (const DataField& field : kFields)
        if (options.column(field.column) || (withMainCharacter && field.kind == Kind::MainCharacter))
            fields.push_back(field);
    return fields;
}

QVariant DataFieldValue(const DataField& field, const MemberRecord& record,
                        const RankTitles& ranks, core::Language language) {
    // Level, MainCharacter and RankTitle decide before the missing check below, so they can give a
    // value even when their column is missing.
    const bool missing = record.isNull(field.column);
    switch (field.kind) {
    case Kind::Level:
        return QVariant(qint64(core::LastOnLevel(record.text(9))));
    case Kind::MainCharacter:
        // A main character gets null; an alt gets its column-8 text.
        return record.isMain() ? QVariant() : QVariant(record.text(8));
    case Kind::RankTitle: {
        // A missing rank number is looked up as -1. An empty title, found or not, yields null.
        const QString title = ranks.value(missing ? -1 : record.number(field.column));
        return title.isEmpty() ? QVariant() : QVariant(title);
    }
    default:
        break;
    }
    // Every remaining kind is null for a missing value.
    if (missing)
        return QVariant();
    switch (field.kind) {
    case Kind::Number:
        return QVariant(record.number(field.column));
    case Kind::RosterWords:
        return RosterLastOnText(record.text(field.column));
    case Kind::German:
        return PageLastOn(record.text(field.column), language);
    default:
        return record.text(field.column);
    }
}

} // namespace kelvorn::exporter
