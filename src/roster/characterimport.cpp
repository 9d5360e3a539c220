#include "roster/characterimport.h"

#include "core/formermembers.h"
#include "roster/rostercharacter.h"

#include <QCollator>
#include <QCoreApplication>
#include <set>

namespace kelvorn::roster {
namespace {

// The stored names, compared as the database compares them ("[Name]=?"),
// without one table scan per roster name.
class StoredNames final {
public:
    explicit StoredNames(core::SqlConnection& connection) {
        core::SqlQuery query(connection, QStringLiteral("SELECT [Name] FROM tblMembers "
                                                        "WHERE [Name] IS NOT NULL"));
        while (query.next())
            insert(query.value(0).toString());
    }
    bool contains(const QString& name) const {
        return m_keys.count(core::textCollator().sortKey(name)) > 0;
    }
    void insert(const QString& name) { m_keys.insert(core::textCollator().sortKey(name)); }

private:
    struct Less {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const {
            return a.compare(b) < 0;
        }
    };
    std::set<QCollatorSortKey, Less> m_keys;
};

bool isTakenOver(const QString& name, const RosterIndex& roster, bool all) {
    if (all)
        return true;
    const QString lastOn = ReadCharacter(name, roster).lastOn;
    return lastOn.isEmpty() || lastOn.toLower() != QLatin1String("inactive");
}

// A returning former member comes back with its record; anyone else is new.
bool takeOver(core::SqlConnection& connection, const QString& name,
              const core::HistoryContext& history) {
    const qint64 former = history.enabled ? core::NewestFormerId(connection, name) : 0;
    if (former > 0)
        return core::RestoreFormer(connection, former, core::kByImport, history).result ==
               core::RestoreResult::Restored;
    return connection.execute(QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) "
                                             "VALUES (?, -1, ?)"),
                              {name, QStringLiteral(" ")}) &&
           (!history.enabled ||
            core::RecordEvent(connection,
                              {name, history.momentOrNow(), core::HistoryKind::Joined, QString(),
                               core::kByImport},
                              history.run));
}

} // namespace

QStringList ImportCharacters(core::SqlConnection& connection, const RosterIndex& roster, bool all,
                             const core::HistoryContext& history, bool* failed) {
    QStringList imported;
    StoredNames stored(connection);
    for (const QString& fullName : GetRosterCharacterNames(roster.text(), true)) {
        const QString name = fullName.section(QLatin1Char(' '), 0, 0);
        // A name that begins with a blank has no first word to store.
        if (!name.isEmpty() && !stored.contains(name) && isTakenOver(name, roster, all)) {
            if (!takeOver(connection, name, history)) {
                if (failed)
                    *failed = true;
                break;
            }
            stored.insert(name);
            imported << fullName;
        }
        QCoreApplication::processEvents();
    }
    return imported;
}

} // namespace kelvorn::roster
