// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kelvorn::core {

// The roster's English last-login text in German ("2_Weeks" -> "2 Wochen").
QString TranslateLastOn(const QString& text);

// Activity level 1 (recently) to 5 (inactive) of a stored German text.
int LastOnLevel(const QString& text);

// The freshest of several last-login texts: the lowest activity level, the
// first of equals; an empty text only when every text is empty.
QString FreshestLastOn(const QStringList& texts);

// Whether a stored last-login text counts as active (level 1 to 4).
bool IsActiveLastOn(const QString& text);

// The lamp picture tag of a stored last-login text, e.g. <img src="green">.
QString LastOnImage(const QString& text);

// The lamp's colour name alone ("green", "yellow", "orange", "red", "grey").
QString LastOnLampName(const QString& text);

// The text between the tag and its end tag, or the text alone when noWrap.
QString WrapTag(const QString& text, const QString& tag, bool noWrap);

// German locale for dates and numbers: the system's when it is German.
QLocale germanLocale();

// "Sonntag, 29. September 2002, 14:05 Uhr". A null moment takes the stored
// Info/TimeStamp of the guild settings file; empty text when none is stored.
QString DataTimestampText(const GuildState& state, const QDateTime& moment = {});

// Reads a stored time stamp as the wall-clock reading it is, whatever the
// local time zone; a null QDateTime when it is no date.
QDateTime parseTimestamp(const QString& text);

// The number pattern "#,##0": thousands grouped, no decimals ("1.234.567").
QString FormatNumber(qint64 value);

} // namespace kelvorn::core
