#include "export/statistics.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/classnames.h"
#include "export/pagefile.h"
#include "export/sortedlist.h"

#include <QHash>

#include <array>
#include <vector>

namespace kelvorn::exporter {
namespace {

// The counters of one class; index 1 to 5 of byLevel are the levels.
struct ClassCounts {
    int active = 0;
    int inactive = 0;
    std::array<int, 6> byLevel{};
};

// What counting the characters gave: counters by class (matched without
// regard to case, as keys of a settings file would be), the class names in
// the order met, and the last German last-login text seen per level.
struct Tally {
    QHash<QString, ClassCounts> counts;
    clsTarkelList classes;
    std::array<QString, 6> lastOnText;
};

// One character as counting sees it.
struct Counted {
    QString name, characterClass, mainChar, lastOn;
    bool lastOnMissing = false;
};

std::vector<Counted> readCharacters(core::GuildStore& store, bool includeInactive,
                                    bool playersActive) {
    // With players counted, inactive main characters are needed as well;
    // the filter then runs below instead of while reading. A missing last
    // login counts as an inactive one here.
    const bool activeOnly = !includeInactive && !playersActive;
    std::vector<Counted> characters;
    for (const core::Member& m : store.membersInStorageOrder()) {
        if (activeOnly &&
            (!m.lastOn || m.lastOn->contains(QLatin1String("tiv"), Qt::CaseInsensitive)))
            continue;
        characters.push_back({m.name.value_or(QString()), m.characterClass.value_or(QString()),
                              m.mainChar.value_or(QString()), m.lastOn.value_or(QString()),
                              !m.lastOn});
    }
    return characters;
}

// The freshest last login of the active alts of each main character.
QHash<QString, QString> freshestAltLogins(const std::vector<Counted>& characters) {
    QHash<QString, QString> freshest;
    for (const Counted& c : characters) {
        const QString main = core::TrimBlanks(c.mainChar);
        if (main.isEmpty() || c.lastOnMissing || !core::IsActiveLastOn(c.lastOn))
            continue;
        QString& best = freshest[main.toCaseFolded()];
        best = core::FreshestLastOn({best, c.lastOn});
    }
    return freshest;
}

Tally countCharacters(core::GuildStore& store, bool includeInactive, bool playersActive,
                      const std::function<void()>& yield) {
    Tally tally;
    const std::vector<Counted> characters = readCharacters(store, includeInactive, playersActive);
    const QHash<QString, QString> altLogins =
        playersActive ? freshestAltLogins(characters) : QHash<QString, QString>();
    for (const Counted& c : characters) {
        QString lastOn = c.lastOn;
        bool counted =
            includeInactive ||
            (!c.lastOnMissing && !lastOn.contains(QLatin1String("tiv"), Qt::CaseInsensitive));
        // An inactive main character with an active alt counts once, as
        // active, with its player's freshest last login.
        if (playersActive && core::TrimBlanks(c.mainChar).isEmpty() &&
            !core::IsActiveLastOn(lastOn) && altLogins.contains(c.name.toCaseFolded())) {
            lastOn = altLogins.value(c.name.toCaseFolded());
            counted = true;
        }
        if (counted && !c.characterClass.isEmpty()) {
            const int level = core::LastOnLevel(lastOn);
            const QString male = MaleClassName(c.characterClass);
            ClassCounts& counts = tally.counts[male.toCaseFolded()];
            if (level == 5)
                ++counts.inactive;
            else
                ++counts.active;
            ++counts.byLevel[size_t(level)];
            tally.lastOnText[size_t(level)] = core::TranslateLastOn(lastOn);
            if (!tally.classes.Exists(male))
                tally.classes.AddItem(male);
        }
        if (yield)
            yield();
    }
    return tally;
}

// One entry per class: "000" active count, class, inactive count, the counts
// of levels 1 to 5, joined by tabs; sorted descending.
clsTarkelList rowList(const Tally& tally) {
    clsTarkelList rows;
    for (int i = 0; i < tally.classes.Count(); ++i) {
        const QString name = tally.classes.Item(i);
        const ClassCounts counts = tally.counts.value(name.toCaseFolded());
        QStringList fields{QStringLiteral("%1").arg(counts.active, 3, 10, QLatin1Char('0')), name,
                           QString::number(counts.inactive)};
        for (int level = 1; level <= 5; ++level)
            fields.append(QString::number(counts.byLevel[size_t(level)]));
        rows.AddItem(fields.join(QLatin1Char('\t')));
    }
    rows.Sort(false);
    return rows;
}

const char* const kLevelCells[] = {
    "",
    "<TD class=''bar_re''>&curren;</TD>",
    "<TD class=''bar_3d''>&curren;</TD>",
    "<TD class=''bar_7d''>&curren;</TD>",
    "<TD class=''bar_2w''>&curren;</TD>",
    "<TD class=''bar_in''>o</TD>",
};

QString bar(const QStringList& fields, bool colours) {
    QString cells;
    if (!colours) {
        const QString activeCell = Fixed("<TD class=''bar''>&curren;</TD>");
        const QString inactiveCell = Fixed("<TD class=''bar_inactive''>o</TD>");
        cells += activeCell.repeated(fields[0].toInt());
        cells += inactiveCell.repeated(fields[2].toInt());
        return cells;
    }
    for (int level = 1; level <= 5; ++level)
        cells += Fixed(kLevelCells[level]).repeated(fields[2 + level].toInt());
    return cells;
}

QString table(const clsTarkelList& rows, bool colours) {
    QString block = Fixed("<TABLE class=''stats'' cellspacing=''1''>");
    for (int i = 0; i < rows.Count(); ++i) {
        const QStringList fields = rows.Item(i).split(QLatin1Char('\t'));
        block += Fixed("<TR><TD>") + core::EscapePageText(ClassPlural(fields[1])) +
                 Fixed(":</TD><TD>") + QString::number(fields[0].toInt());
        if (fields[2].toInt() > 0)
            block +=
                Fixed("&nbsp;<Font class=''stats_inactive''>(") + fields[2] + Fixed(")</font>");
        block += Fixed("</TD>");
        block +=
            i == 0 ? Fixed("<TD>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>")
                   : Fixed("<TD></TD>");
        block += bar(fields, colours) + Fixed("</TR>");
    }
    block += Fixed("</TR></TABLE><BR>");
    block += Fixed("<Font class=''stats''>Beim Zählen wurden nur die aktiven Chars berücksichtigt, "
                   "die Anzahl der inaktiven Chars steht in Klammern.</Font><BR><BR>");
    return block;
}

QString legend(const Tally& tally) {
    QString block =
        Fixed("<Font class=''stats''>Die Farben stellen den Zeitpunkt des letzten Einloggens "
              "dar:</Font><BR><TABLE class=''stats'' cellspacing=''1''><TR>");
    for (int level = 1; level <= 5; ++level) {
        const QString text = tally.lastOnText[size_t(level)];
        if (!text.isEmpty())
            block += Fixed(kLevelCells[level]) + Fixed("<TD>") + core::EscapePageText(text) +
                     Fixed("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>");
    }
    return block + Fixed("</TR></TABLE><BR>");
}

} // namespace

QString BuildStatistics(core::GuildStore* store, bool includeInactive, bool reuse, bool colours,
                        StatisticsCache& cache, const std::function<void()>& yield,
                        bool playersActive) {
    if (reuse && cache.hasBlock())
        return cache.block();
    if (!store)
        return QString();
    const Tally tally = countCharacters(*store, includeInactive, playersActive, yield);
    QString block = table(rowList(tally), colours);
    if (colours)
        block += legend(tally);
    cache.setBlock(block);
    return block;
}

} // namespace kelvorn::exporter
