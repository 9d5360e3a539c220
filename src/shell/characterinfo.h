#pragma once

#include "sqlite.h"

#include <QString>
#include <QStringList>

namespace kelvorn::shell {

// Targets of the info panel's links besides a character's name.
inline const QString kDeletePrefix = QStringLiteral("DELETE-");
inline const QString kMainCharPrefix = QStringLiteral("MAINCHAR-");

// The part of a target after its first "-"; a target without "-" is its own
// rest. The panel shows the rest for a plain target, opens the chooser with
// it for "MAINCHAR-", and plans a deletion for "DELETE-".
QString InfoLinkRest(const QString& href);

// The panel's document for one character: facts, rank title, lamp, the
// delete and chooser links; with relations also its main character (for an
// alt) or its alts (listed even when the name itself is not stored).
// An empty name gives "</FONT>" alone. Values are escaped.
QString CharacterInfoPage(SqlConnection& connection, const QString& name, bool withRelations);

// The names of the characters whose MainChar is mainName, in storage order,
// joined by tabs (each with a blank and its surname when withLastName).
QString AltNames(SqlConnection& connection, const QString& mainName, bool withLastName);

// A deletion asked for by "DELETE-" followed by a name (and maybe a surname).
struct DeletionPlan {
    QString name;     // the rest up to its first blank: the row to delete
    QString rest;     // what the question names
    QStringList alts; // the character's alts; the first becomes the new main
    QString question; // Yes/No with a warning icon; Yes without asking while silent
};

DeletionPlan PlanDeletion(SqlConnection& connection, const QString& href);

// Deletes the character and hands its alts to the first alt. Afterwards the
// panel shows plan.alts.first(), or is emptied when there are no alts.
void ExecuteDeletion(SqlConnection& connection, const DeletionPlan& plan);

} // namespace kelvorn::shell
