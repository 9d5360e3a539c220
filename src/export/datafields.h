// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/exportpages.h"
#include "export/memberrow.h"

#include <QVariant>

#include <vector>

namespace kelvorn::exporter {

// One field of the member data: the dialog column it belongs to, its CSV
// header in German and in English (the page language chooses) and its JSON
// key, English in every language (keys are part of the format: keep them
// stable, they are listed in the README).
struct DataField {
    enum class Kind { Text, Number, MainCharacter, RankTitle, RosterWords, German, Level };
    int column;
    const char* header;
    const char* englishHeader;
    const char* key;
    Kind kind;

    QString headerIn(core::Language language) const {
        return QString::fromUtf8(language == core::Language::English ? englishHeader : header);
    }
};

// The fields of the ticked columns, in column order; with `withMainCharacter`
// the main character's field even when its column is not ticked.
std::vector<DataField> ChosenDataFields(const ExportOptions& options, bool withMainCharacter);

// A field's value: a null QVariant for a missing value, a qint64 for a
// number, else the text. The last login in words ("2 Wochen") follows
// `language`; the JSON keeps German.
QVariant DataFieldValue(const DataField& field, const MemberRecord& record,
                        const RankTitles& ranks,
                        core::Language language = core::Language::German);

} // namespace kelvorn::exporter
