// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/language.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The language of the exported pages and the CSV headers: a guild export
// setting of its own, independent of the language the windows speak, so a
// German officer can publish English pages. German pages are the original
// ones, byte for byte; English pages take their fixed texts, dates, numbers,
// last-login words and class plurals from the tables here.
namespace kelvorn::exporter {

// The fixed texts of the pages in one language, as page pieces (attribute
// quotes as two apostrophes, as Fixed() takes them).
struct PageTexts {
    const char* membersOf;       // title and heading, before the guild name
    const char* generatedBefore; // before the moment of the export
    const char* generatedAfter;
    const char* dataAsOfBefore; // before the roster data's own time stamp
    const char* dataAsOfAfter;
    const char* headers[9]; // member table columns 1 to 9
    const char* showGrouped;   // link from an ungrouped page to its grouped twin
    const char* showUngrouped; // and back
    const char* mainCharacter; // compact page headers
    const char* alts;
    const char* countingNote; // under the statistics
    const char* legendTitle;
    const char* madeWith;      // credit line, before the program's name
    const char* closingNotice; // %1: the program's version
    const char* trendLink;     // link under the statistics and the trend page's title
    const char* trendHeading;  // before the guild name
    const char* trendIntro;
    const char* trendRanges[3]; // 30 days, a year, every run
};

const PageTexts& TextsOf(core::Language language);

// "Sonntag, 29. September 2002, 14:05 Uhr" or "Sunday, 29 September 2002,
// 14:05". A null moment takes the guild's stored roster time stamp (empty
// text when none is stored; kept as stored when it reads as no date).
QString PageTimestampText(const core::GuildState& state, core::Language language,
                          const QDateTime& moment = {});

// A whole number with thousands grouped: "1.234.567" or "1,234,567".
QString PageNumber(qint64 value, core::Language language);

// A day of the trend charts: "04.12.2026" or "4 Dec 2026"; the axis labels
// short ("04.12.26", "04.12." or "4 Dec 26", "4 Dec").
QString PageDayText(const QDate& day, core::Language language);
QString PageAxisDayText(const QDate& day, bool withYear, core::Language language);

// A stored last-login text as the page shows it: German as stored
// ("2 Wochen"), English in plain words ("2 weeks").
QString PageLastOn(const QString& stored, core::Language language);

// The name a class is counted under in the statistics: on German pages the
// male German form (also for "Bard" and "Druid"), on English pages an English
// class name as the roster spells it (German names still join their female
// and male forms).
QString CountedClassName(const QString& className, core::Language language);

// The plural a statistics row shows: German pages the German table; English
// pages the English table for English class names, the German one for the
// names of German rosters, and any other name unchanged.
QString PageClassPlural(const QString& className, core::Language language);

// The English plural of an English class name ("Armsman" -> "Armsmen");
// empty for a name that is not an English class.
QString EnglishClassPlural(const QString& className);

} // namespace kelvorn::exporter
