#include "roster/characterimport.h"

#include "roster/rostercharacter.h"

#include <QCoreApplication>

namespace kelvorn::roster {
namespace {

bool isStored(core::SqlConnection& connection, const QString& name) {
    core::SqlQuery query(connection, QStringLiteral("SELECT 1 FROM tblMembers WHERE [Name]=?"),
                         {name});
    return query.next();
}

bool isTakenOver(const QString& name, const RosterIndex& roster, bool all) {
    if (all)
        return true;
    const QString lastOn = ReadCharacter(name, roster).lastOn;
    return lastOn.isEmpty() || lastOn.toLower() != QLatin1String("inactive");
}

} // namespace

QStringList ImportCharacters(core::SqlConnection& connection, const RosterIndex& roster,
                             bool all) {
    QStringList imported;
    for (const QString& fullName : GetRosterCharacterNames(roster.text(), true)) {
        const QString name = fullName.section(QLatin1Char(' '), 0, 0);
        // A name that begins with a blank has no first word to store.
        if (!name.isEmpty() && !isStored(connection, name) && isTakenOver(name, roster, all) &&
            connection.execute(QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) "
                                              "VALUES (?, -1, ?)"),
                               {name, QStringLiteral(" ")}))
            imported << fullName;
        QCoreApplication::processEvents();
    }
    return imported;
}

} // namespace kelvorn::roster
