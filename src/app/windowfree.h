// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvorn::app {

// Answers a command line that asks for no work, on a QCoreApplication made
// here (translations need one): a mistake in it (ExitUsage, one German line
// with the usage on standard error), --help or --version. Nothing when the
// line asks for work. `arguments` are those after the program name.
std::optional<int> AnswerWithoutWork(int& argc, char** argv, const QStringList& arguments,
                                     const CommandLine& line, const QString& version);

// Whether windows could be shown: a display named in the environment and a
// platform other than "offscreen" or "minimal". Read before any application
// object exists, so the program can decide which one to make.
bool DisplayPresent();

// Whether the command line asks only for work that needs no window (and no
// screenshot): then RunWindowFree does it all.
bool RunsWithoutWindow(const CommandLine& line, bool displayPresent);

// Does what the command line asks on a QCoreApplication made here (no Qt
// platform plugin is loaded): chooses the guild by its names or loads the
// stored one, runs every command asked for in turn on one guild session, and
// stores the guild on the way out (never a program settings file for no
// guild). Qt's own notes stay off standard error. Returns the exit status:
// the worst of the commands', ExitUsage when the guild cannot be chosen.
int RunWindowFree(int& argc, char** argv, const CommandLine& line, const QString& version);

} // namespace kelvorn::app
