#include "export/datafields.h"

#include "core/vocabulary.h"
#include "export/memberdata.h"

namespace kelvorn::exporter {
namespace {

using Kind = DataField::Kind;

const DataField kFields[] = {
    {1, "Name", "name", Kind::Text},
    {2, "Nachname", "lastName", Kind::Text},
    {3, "Volk", "race", Kind::Text},
    {4, "Klasse", "class", Kind::Text},
    {5, "Level", "level", Kind::Number},
    {6, "Rangnummer", "rank", Kind::Number},
    {6, "Gildenrang", "rankTitle", Kind::RankTitle},
    {7, "Reichspunkte", "realmPoints", Kind::Number},
    {8, "Hauptchar", "mainCharacter", Kind::MainCharacter},
    {9, "Zuletzt eingeloggt (Herald)", "lastLoginRoster", Kind::RosterWords},
    {9, "Zuletzt eingeloggt", "lastLogin", Kind::German},
    {9, "Aktivität", "activityLevel", Kind::Level},
};

// A stored number; a text that is no number stays text rather than be lost.
QVariant number(const QVariant& value) {
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(value.toString());
}

} // namespace

std::vector<DataField> ChosenDataFields(const ExportOptions& options, bool withMainCharacter) {
    std::vector<DataField> fields;
    for (const DataField& field : kFields)
        if (options[field.column] || (withMainCharacter && field.kind == Kind::MainCharacter))
            fields.push_back(field);
    return fields;
}

QVariant DataFieldValue(const DataField& field, const MemberRecord& record,
                        const RankTitles& ranks) {
    const QVariant stored = record.values[size_t(field.column - 1)];
    switch (field.kind) {
    case Kind::Level:
        return QVariant(qint64(core::LastOnLevel(record.text(9))));
    case Kind::MainCharacter:
        return record.isMain() ? QVariant() : QVariant(record.text(8));
    case Kind::RankTitle: {
        const QString title = ranks.value(stored.isValid() ? stored.toLongLong() : -1);
        return title.isEmpty() ? QVariant() : QVariant(title);
    }
    default:
        break;
    }
    if (!stored.isValid())
        return QVariant();
    switch (field.kind) {
    case Kind::Number:
        return number(stored);
    case Kind::RosterWords:
        return RosterLastOnText(stored.toString());
    case Kind::German:
        return core::TranslateLastOn(stored.toString());
    default:
        return stored.toString();
    }
}

} // namespace kelvorn::exporter
