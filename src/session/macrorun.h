// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/exportrun.h"
#include "session/guildsession.h"
#include "session/importrun.h"

#include <QString>

namespace kelvorn::session {

// What a macro run did: the stored import and export commands repeated.
struct MacroReport : RunReport {
    QString importCommand;
    QString exportCommand;
    ImportReport import; // its watchHits: marked players the run took over
    ExportReport exported;
    bool exportRan = false; // false when the import failed: the pages stay as they were
    int characters = 0;     // characters stored in the guild after the run
    int pagesWritten = 0;   // distinct pages written
    QString exportFolder;
};

// How the macro's two steps are carried out: by the session alone (no
// window), or by the import and export dialogs driven through their links.
class MacroSteps {
public:
    virtual ~MacroSteps() = default;
    // The import command word to its end (import, guild facts, update run).
    virtual ImportReport runImport(const QString& command) = 0;
    // The export command to its end, the compact page included when ticked.
    virtual ExportReport runExport(const QString& command) = 0;
};

// The steps on the session alone: nothing is shown and nothing waits. An
// unattended run's departures are judged by the unattended rules, else by
// the session's decisions.
class SessionMacroSteps final : public MacroSteps {
public:
    explicit SessionMacroSteps(GuildSession& session, bool unattended = true)
        : m_session(session), m_unattended(unattended) {}
    ImportReport runImport(const QString& command) override;
    ExportReport runExport(const QString& command) override;

private:
    GuildSession& m_session;
    bool m_unattended;
};

// Repeats the last import (Settings/Import, "IMPORT_ACTIVE" when none is
// stored) and the last export (Settings/Export, "1" when none is stored).
// A `silent` run tells nobody through the session's notice while it runs
// (the notice is back afterwards) and its session steps answer the questions
// by the unattended rules; the report keeps every German message. Whether
// the windows stay silent too is their caller's choice. A failed import
// (download or database) ends the run before the export, so a failed run
// changes no page. Without a guild, or with its database unopenable (told by
// the opening), nothing runs and the report fails.
MacroReport RunMacro(GuildSession& session, bool silent, MacroSteps& steps);
// The same on the session alone.
MacroReport RunMacro(GuildSession& session, bool silent);

// One German line of what the run did, for standard output and the run log,
// e.g. "Die Recken: 16 Chars in der Liste, 3 neu übernommen, 1 entfernt,
// 19 Seiten geschrieben nach /…/Export"; after a failed import "Die Recken:
// Import fehlgeschlagen, 16 Chars gespeichert, keine Seite geschrieben".
QString MacroSummaryLine(const core::GuildState& state, const MacroReport& report);

} // namespace kelvorn::session
