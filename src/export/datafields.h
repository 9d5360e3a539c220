#pragma once

#include "export/exportpages.h"
#include "export/memberrow.h"

#include <QVariant>

#include <vector>

namespace kelvorn::exporter {

// One field of the member data: the dialog column it belongs to, its German
// CSV header and its English JSON key (keys are part of the format: keep
// them stable, they are listed in the README).
struct DataField {
    enum class Kind { Text, Number, MainCharacter, RankTitle, RosterWords, German, Level };
    int column;
    const char* header;
    const char* key;
    Kind kind;
};

// The fields of the ticked columns, in column order; with `withMainCharacter`
// the main character's field even when its column is not ticked.
std::vector<DataField> ChosenDataFields(const ExportOptions& options, bool withMainCharacter);

// A field's value: a null QVariant for a missing value, a qint64 for a
// number, else the text.
QVariant DataFieldValue(const DataField& field, const MemberRecord& record,
                        const RankTitles& ranks);

} // namespace kelvorn::exporter
