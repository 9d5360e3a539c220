#include "roster/characterupdate.h"

#include "core/vocabulary.h"

namespace kelvorn::roster {
namespace {

QVariant textIfGiven(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberIfGiven(const QString& text) {
    const std::optional<qlonglong> number = WholeNumber(text);
    return number ? QVariant(*number) : QVariant();
}

} // namespace

std::optional<qlonglong> WholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

MemberUpdate MemberUpdateFor(const RosterCharacter& character) {
    MemberUpdate update;
    update.lastName = character.lastName.isEmpty() ? QStringLiteral(" ") : character.lastName;
    update.race = textIfGiven(character.race);
    update.characterClass = textIfGiven(character.characterClass);
    update.level = numberIfGiven(character.level);
    update.realmPoints = numberIfGiven(character.realmPoints);
    update.rank = numberIfGiven(character.guildRank);
    update.lastOn =
        character.lastOn.isEmpty() ? QVariant() : QVariant(core::TranslateLastOn(character.lastOn));
    return update;
}

bool WriteMemberUpdate(core::SqlConnection& connection, qint64 rowId, const MemberUpdate& update) {
    // MainChar is judged from the row as it is now: a deletion earlier in the
    // run may have handed this character to a new main character.
    return connection.execute(
        QStringLiteral("UPDATE tblMembers SET LastName=?, Race=COALESCE(?, Race), "
                       "[Class]=COALESCE(?, [Class]), [Level]=COALESCE(?, [Level]), "
                       "RP=COALESCE(?, RP), Rank=COALESCE(?, Rank), LastOn=COALESCE(?, LastOn), "
                       "MainChar=CASE WHEN TRIM(IFNULL(MainChar, ''), ' ')='' THEN ' ' "
                       "ELSE MainChar END WHERE rowid=?"),
        {update.lastName, update.race, update.characterClass, update.level, update.realmPoints,
         update.rank, update.lastOn, rowId});
}

} // namespace kelvorn::roster
