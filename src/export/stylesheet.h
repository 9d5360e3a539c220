// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QCoreApplication>
#include <QString>

namespace kelvorn::exporter {

// The built-in style sheet: a legend of the classes the pages use and their
// default look; 44 lines, each ended by CR LF.
QString DefaultStyleSheet();

// "css.txt" in the guild folder; empty text while no guild is chosen.
QString StyleSheetPath(const core::GuildState& state);

// Writes the default (and one more CR LF) when the file is missing, or always
// with force. False when it could not be written: then one German message
// naming the file is put into `failure` when given. True when nothing needed
// writing.
bool EnsureStyleSheet(const core::GuildState& state, bool force, QString* failure = nullptr);

// The whole text of the guild's style sheet, created first when missing;
// empty text while no guild is chosen.
QString ReadStyleSheet(const core::GuildState& state);

// For the dialog's "edit" link: makes sure the file exists and returns its
// path for the desktop to open; empty text while no guild is chosen, or
// when it could not be written (its message in `failure` when given).
QString StyleSheetForEditing(const core::GuildState& state, QString* failure = nullptr);

// The question the dialog asks (OK/Cancel, warning) before restoring.
inline constexpr char kRestoreStyleSheetQuestionSource[] = QT_TRANSLATE_NOOP(
    "StyleSheet", "Alle Änderung an dem Style Sheet dieser Gilde werden rückgängig gemacht!");
inline const QString kRestoreStyleSheetQuestion =
    QString::fromUtf8(kRestoreStyleSheetQuestionSource);
// The same question in the program's language.
QString RestoreStyleSheetQuestion();

// Puts the default back (after the dialog's OK); true when it wrote the
// file, else its German message in `failure` when given.
bool RestoreStyleSheet(const core::GuildState& state, QString* failure = nullptr);

} // namespace kelvorn::exporter
