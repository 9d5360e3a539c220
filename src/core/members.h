// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

// Member operations behind the windows: adding by hand, deleting with the
// hand-over of alts, choosing a main character, rank titles, alt names and
// reading one member row. No pages here; the windows build those.
namespace kelvorn::core {

// The hint the add box shows (and keeps in its tag) while in use: its German
// source text, and AddHint() in the program's language.
inline constexpr const char* kAddHintSource =
    QT_TRANSLATE_NOOP("Members", "Drück ESC, um abzubrechen");
inline const QString kAddHint = QString::fromUtf8(kAddHintSource);
QString AddHint();

// The row of exactly that name; realm points formatted "#,##0".
MemberRow ReadMemberRow(GuildStore& store, const QString& name);

// Why the add box refuses the typed text (German, for a message), or empty
// text: a name (the first word, after blank runs became one blank) that
// begins with a command word or prefix, holds a tab or a line break, or a
// text that begins with a blank. An empty text or the hint is no refusal.
QString AddBoxRefusal(const QString& typedText);

// Enter in the add box. A refused text stores nothing. Checks the text itself: an empty text or the
// hint unchanged stores nothing and returns empty text. Otherwise the name is the text up to its
// first blank; it is inserted with rank -1 as a main character unless already stored. Returns the
// name to show in the info panel, or empty text when there is nothing to show (also for a text that
// begins with a blank, whose first word is empty). A former member of that name is restored
// instead (keeping its record and history); the change and its history row are one transaction.
QString AddCharacterByHand(GuildStore& store, const QString& typedText,
                           const HistoryContext& history = {});

// The part of a target after its first "-"; a target without "-" is its own
// rest. The panel shows the rest for a plain target, opens the chooser with
// it for "MAINCHAR-", and plans a deletion for "DELETE-".
QString InfoLinkRest(const QString& href);

// The names of the characters whose MainChar is mainName, in storage order,
// joined by tabs (each with a blank and its surname when withLastName).
QString AltNames(GuildStore& store, const QString& mainName, bool withLastName);

DeletionPlan PlanDeletion(GuildStore& store, const QString& href);

// Deletes the character (moved to the former members, with its history row,
// as having left the roster or deleted by hand) and hands its alts to the
// first alt. Writes in the caller's transaction; false when a statement
// failed. Afterwards the panel shows plan.alts.first(), or is emptied when
// there are no alts.
bool ExecuteDeletion(GuildStore& store, const DeletionPlan& plan, LeftHow how = LeftHow::Hand,
                     const HistoryContext& history = {});

// The info panel's deletion: ExecuteDeletion by hand in a transaction of its
// own, so the move, the hand-over and the history row land together or not at all.
bool DeleteCharacterByHand(GuildStore& store, const DeletionPlan& plan,
                           const HistoryContext& history = {});

// The restore link of the former members page, in a transaction of its own.
Restoration RestoreFormerByHand(GuildStore& store, qint64 formerId);

// The chooser's question for a character name as given ("%NAME%" replaced
// with exact letter case). Plain text: the window shows it without markup.
QString MainCharQuestion(const QString& charName);

// Stores the choice made by a click on the chooser's list: the character
// (LinkedCharacterName of charName: its first word, or exactly the name of
// an encoded name link) gets the chosen main character (read from href the
// same way), or a single blank for "%NONE%"; with a real choice its own alts
// move along, in one transaction. The window then rebuilds its pages and
// shows that character. False when the store refused (its errorText() says
// why: on a server, a row another officer changed meanwhile).
bool StoreMainCharChoice(GuildStore& store, const QString& charName, const QString& href);

// The stored title of a rank number (the link's target); empty text when
// none is stored or the number is unknown.
QString RankTitle(GuildStore& store, const QString& id);

// Stores the edited title of a rank number; an empty text stores NULL. False
// when the store refused (errorText() says why); an unknown number stores nothing.
bool StoreRankTitle(GuildStore& store, const QString& id, const QString& text);

} // namespace kelvorn::core
