// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every character of the 2,000-character sample roster the way the
// character update does (the element search for each stored name, then its
// fields), against one QXmlStreamReader pass over the same document.
#include "common/sampleroster.h"
#include "roster/rosterindex.h"
#include "roster/rostertext.h"
#include "roster/xmlscan.h"

#include <QFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace kelvorn::roster;

namespace {

// The eight fields that all three readers fill; the vector comparisons in checkResults rely on
// this member-by-member equality, so a field added here must also be compared here.
struct Character {
    QString name, lastName, level, className, race, realmPoints, lastOn, guildRank;
    bool operator==(const Character& o) const {
        return name == o.name && lastName == o.lastName && level == o.level &&
               className == o.className && race == o.race && realmPoints == o.realmPoints &&
               lastOn == o.lastOn && guildRank == o.guildRank;
    }
};

// The stored names: the part of each roster name before its first blank.
const QStringList& storedNames() {
    // A function-local static built on the first call, so the roster text is searched once per
    // process and every later call, including each benchmark iteration, reuses the same list.
    static const QStringList names = [] {
        QStringList found;
        const QString pattern = QStringLiteral("<character name=\"");
        const QString& text = kelvorn::bench::sampleRoster();
        // Each search starts one past the previous match, and the loop ends when indexOf returns
        // -1.
        for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, at + 1)) {
            const qsizetype start = at + pattern.size();
            // The quoted value runs from just after the pattern to the next double quote; section
            // keeps its first word, so "A B" gives "A", and a one-word name stays whole.
            found << text.mid(start, text.indexOf(QLatin1Char('"'), start) - start)
                         .section(QLatin1Char(' '), 0, 0);
        }
        return found;
    }();
    return names;
}

// The match ignores case, so "druid" also becomes "Druide"; any other class is returned unchanged.
// Both the element readers and the stream reader pass through here, so their results compare
// equal.
QString renamedClass(const QString& className) {
    if (className.compare(QLatin1String("Druid"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Druide");
    if (className.compare(QLatin1String("Bard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Barde");
    return className;
}

Character fieldsOf(const QString& element) {
    Character c;
    // A name that was not found yields a Character with every field empty rather than an error.
    if (element.isEmpty())
        return c;
    const QString fullName = GetXmlAttribute(element, QStringLiteral("name"), QString(), true);
    c.name = fullName.section(QLatin1Char(' '), 0, 0);
    // Only the second word is kept: "A B C" gives name "A" and lastName "B", and the third word is
    // dropped.
    c.lastName = fullName.section(QLatin1Char(' '), 1, 1);
    c.lastOn = GetXmlAttribute(element, QStringLiteral("laston"), QString(), true);
    c.className = renamedClass(GetXmlElement(element, QStringLiteral("class"), false, false));
    c.guildRank = GetXmlElement(element, QStringLiteral("guildrank"), false, false);
    c.race = GetXmlElement(element, QStringLiteral("race"), false, false);
    c.level = GetXmlElement(element, QStringLiteral("level"), false, false);
    c.realmPoints = GetXmlElement(element, QStringLiteral("totalrp"), false, false);
    return c;
}

// The search without an index: two scans from the start of the document.
QString scannedElement(const QString& text, const QString& name) {
    // The first try ends the name with the closing quote, which matches only a one-word name
    // exactly. Only when that finds nothing is the search retried with a trailing blank, which
    // matches a name followed by a last name. Each try scans from the start of the whole text.
    QString element = GetXmlElement(
        text, QStringLiteral("character name=\"") + name + QLatin1Char('"'), true, true);
    if (element.isEmpty())
        element = GetXmlElement(text, QStringLiteral("character name=\"") + name + QLatin1Char(' '),
                                true, true);
    return element;
}

std::vector<Character> readIndexed(const QString& text, const QStringList& names) {
    const RosterIndex index(text); // built once per roster text, so it is timed
    std::vector<Character> result;
    result.reserve(size_t(names.size()));
    for (const QString& name : names)
        result.push_back(fieldsOf(index.findCharacterElement(name)));
    return result;
}

std::vector<Character> readScanned(const QString& text, const QStringList& names) {
    std::vector<Character> result;
    result.reserve(size_t(names.size()));
    for (const QString& name : names)
        result.push_back(fieldsOf(scannedElement(text, name)));
    return result;
}

// One pass of a real XML reader collecting the same fields in document order.
std::vector<Character> readStream(const QString& text) {
    std::vector<Character> result;
    QXmlStreamReader xml(text);
    // Points into result. It is reset to the new back element after every emplace_back, so a
    // reallocation never leaves it pointing at moved storage.
    Character* current = nullptr;
    while (!xml.atEnd()) {
        // Only start tags matter; text, end tags and everything else are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto element = xml.name();
        if (element == QLatin1String("character")) {
            result.emplace_back();
            current = &result.back();
            const QString fullName = xml.attributes().value(QLatin1String("name")).toString();
            current->name = fullName.section(QLatin1Char(' '), 0, 0);
            current->lastName = fullName.section(QLatin1Char(' '), 1, 1);
            current->lastOn = xml.attributes().value(QLatin1String("laston")).toString();
        } else if (current) {
            // Tags other than these five map to nullptr and are left unread; readElementText takes
            // the text up to the matching end tag.
            QString* field = element == QLatin1String("class")       ? &current->className
                             : element == QLatin1String("guildrank") ? &current->guildRank
                             : element == QLatin1String("race")      ? &current->race
                             : element == QLatin1String("level")     ? &current->level
                             : element == QLatin1String("totalrp")   ? &current->realmPoints
                                                                     : nullptr;
            if (field)
                *field = xml.readElementText();
        }
    }
    // Renaming is applied after the pass, the same step fieldsOf applies, so the class names agree
    // with the other readers.
    for (Character& c : result)
        c.className = renamedClass(c.className);
    return result;
}

// Every indexed result is the first match in document order: the same as the
// plain scans, and (the sample's names being unique) the stream's n-th character.
void checkResults() {
    const std::vector<Character> indexed =
        readIndexed(kelvorn::bench::sampleRoster(), storedNames());
    const std::vector<Character> scanned =
        readScanned(kelvorn::bench::sampleRoster(), storedNames());
    const std::vector<Character> streamed = readStream(kelvorn::bench::sampleRoster());
    // The vector comparison checks the sizes and then each Character in order, so the streamed
    // result must also match in document order. Any difference ends the program with status 1.
    if (indexed.size() != 2000 || !(indexed == scanned) || !(indexed == streamed)) {
        std::fprintf(stderr, "results differ\n");
        std::exit(1);
    }
    std::fprintf(stderr, "checked: %zu characters, indexed == scanned == streamed\n",
                 indexed.size());
}

void BM_StreamReaderPass(benchmark::State& state) {
    // DoNotOptimize keeps the returned vector in use, so the whole read is kept and timed in every
    // iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(readStream(kelvorn::bench::sampleRoster()));
}
BENCHMARK(BM_StreamReaderPass)->Unit(benchmark::kMillisecond);

void BM_IndexedReadCharacter(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readIndexed(kelvorn::bench::sampleRoster(), storedNames()));
}
BENCHMARK(BM_IndexedReadCharacter)->Unit(benchmark::kMillisecond);

void BM_ScannedReadCharacter(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readScanned(kelvorn::bench::sampleRoster(), storedNames()));
}
// Limited to one timed pass, since every name's search rescans the document from its start.
BENCHMARK(BM_ScannedReadCharacter)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Runs before the benchmark library starts, so a mismatch stops the program before anything is
    // timed. It also builds storedNames' list, so that one-time search is never timed.
    checkResults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
