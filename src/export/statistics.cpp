// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/statistics.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/memberrow.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"
#include "export/sortedlist.h"

#include <QHash>
#include <QSet>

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

// The characters counting looks at, in storage order. Without inactive
// ones and without players counted, a missing last login or one holding
// "tiv" is left out here, as the counting would leave it out.
std::vector<Counted> countedCharacters(const std::vector<MemberRecord>& records,
                                       bool includeInactive, bool playersActive) {
    std::vector<Counted> characters;
    characters.reserve(records.size());
    for (const MemberRecord& record : records) {
        const bool missing = record.isNull(9);
        const QString& lastOn = record.textAt(9);
        if (!includeInactive && !playersActive &&
            (missing || lastOn.contains(QLatin1String("tiv"), Qt::CaseInsensitive)))
            continue;
        characters.push_back({record.textAt(1), record.textAt(4), record.textAt(8), lastOn, missing});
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

// What the counting needs of a class name or a last login, worked out once
// per distinct text: a guild has thousands of characters but few of these.
class Vocabulary final {
public:
    explicit Vocabulary(core::Language language) : m_language(language) {}
    const QString& countedClassName(const QString& className) {
        auto found = m_male.find(className);
        if (found == m_male.end())
            found = m_male.insert(className, CountedClassName(className, m_language));
        return found.value();
    }
    struct LastOn {
        int level;
        QString shown; // in the page language
    };
    const LastOn& lastOn(const QString& text) {
        auto found = m_lastOn.find(text);
        if (found == m_lastOn.end())
            found = m_lastOn.insert(
                text, LastOn{core::LastOnLevel(text), PageLastOn(text, m_language)});
        return found.value();
    }

private:
    core::Language m_language;
    QHash<QString, QString> m_male;
    QHash<QString, LastOn> m_lastOn;
};

Tally countCharacters(const std::vector<MemberRecord>& records, bool includeInactive,
                      bool playersActive, core::Language language,
                      const std::function<void()>& yield) {
    Tally tally;
    Vocabulary vocabulary(language);
    QSet<QString> listed; // class names already offered to the list
    const std::vector<Counted> characters =
        countedCharacters(records, includeInactive, playersActive);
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
            const Vocabulary::LastOn& login = vocabulary.lastOn(lastOn);
            const int level = login.level;
            const QString& male = vocabulary.countedClassName(c.characterClass);
            ClassCounts& counts = tally.counts[male.toCaseFolded()];
            if (level == 5)
                ++counts.inactive;
            else
                ++counts.active;
            ++counts.byLevel[size_t(level)];
            tally.lastOnText[size_t(level)] = login.shown;
            // The list only grows, so a name offered once changes nothing
            // when offered again.
            if (!listed.contains(male)) {
                listed.insert(male);
                if (!tally.classes.Exists(male))
                    tally.classes.AddItem(male);
            }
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

QString table(const clsTarkelList& rows, bool colours, core::Language language) {
    QString block = Fixed("<TABLE class=''stats'' cellspacing=''1''>");
    for (int i = 0; i < rows.Count(); ++i) {
        const QStringList fields = rows.Item(i).split(QLatin1Char('\t'));
        block += Fixed("<TR><TD>") + core::EscapePageText(PageClassPlural(fields[1], language)) +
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
    block += Fixed("<Font class=''stats''>") + Fixed(TextsOf(language).countingNote) +
             Fixed("</Font><BR><BR>");
    return block;
}

QString legend(const Tally& tally, core::Language language) {
    QString block = Fixed("<Font class=''stats''>") + Fixed(TextsOf(language).legendTitle) +
                    Fixed("</Font><BR><TABLE class=''stats'' cellspacing=''1''><TR>");
    for (int level = 1; level <= 5; ++level) {
        const QString text = tally.lastOnText[size_t(level)];
        if (!text.isEmpty())
            block += Fixed(kLevelCells[level]) + Fixed("<TD>") + core::EscapePageText(text) +
                     Fixed("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>");
    }
    return block + Fixed("</TR></TABLE><BR>");
}

} // namespace

const QByteArray& StatisticsCache::encodedBlock() {
    if (m_encoded.isEmpty() && !m_block.isEmpty())
        m_encoded = PageBytes::encode(m_block);
    return m_encoded;
}

QString BuildStatistics(core::GuildStore* store, bool includeInactive, bool reuse, bool colours,
                        StatisticsCache& cache, const std::function<void()>& yield,
                        bool playersActive, core::Language language) {
    if (reuse && cache.hasBlock())
        return cache.block();
    if (!store)
        return QString();
    return BuildStatistics(ReadRecordsInStorageOrder(*store), includeInactive, false,
                           colours, cache, yield, playersActive, language);
}

QString BuildStatistics(const std::vector<MemberRecord>& records, bool includeInactive, bool reuse,
                        bool colours, StatisticsCache& cache, const std::function<void()>& yield,
                        bool playersActive, core::Language language) {
    if (reuse && cache.hasBlock())
        return cache.block();
    const Tally tally = countCharacters(records, includeInactive, playersActive, language, yield);
    QString block = table(rowList(tally), colours, language);
    if (colours)
        block += legend(tally, language);
    cache.setBlock(block);
    return block;
}

} // namespace kelvorn::exporter
