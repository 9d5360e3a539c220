// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowfree.h"

#include "app/appidentity.h"
#include "app/dataexport.h"
#include "app/exitstatus.h"
#include "app/guildbyname.h"
#include "app/guildmovecommand.h"
#include "app/programlanguage.h"
#include "app/qtmessages.h"
#include "app/reportcommand.h"
#include "app/sessionend.h"
#include "app/standarderrordialogs.h"
#include "app/unattended.h"
#include "app/webhookcommands.h"
#include "core/guildstate.h"
#include "session/guildsession.h"

#include <QCoreApplication>

#include <algorithm>

namespace kelvorn::app {
namespace {

// What a command gets: the session with the guild chosen or loaded, the
// command line, and the stand-in for message boxes.
struct CommandContext {
    session::GuildSession& session;
    const CommandLine& line;
    StandardErrorDialogs& dialogs;
};

// A command that needs no window. `asked` says whether the command line asks
// for it without a window; `run` does it and returns an exit status. A new
// command is a row below (and its option in commandline.cpp, --help and the
// manual page).
struct WindowFreeCommand {
    bool (*asked)(const CommandLine& line, bool displayPresent);
    int (*run)(CommandContext& context);
};

// Whether a run asked for goes without a window: with no display, or beside
// a move, which never shows one (the window would not know of the move).
bool runWithoutWindow(const CommandLine& line, bool displayPresent) {
    return !displayPresent || line.movesGuild();
}

// In the order they run.
const WindowFreeCommand commands[] = {
    // --set-webhook - or --clear-webhook: first, so a run asked with it uses
    // the new address (with a display, main() changes it before the window's
    // run).
    {[](const CommandLine& line, bool displayPresent) {
         return line.changesWebhook() &&
                (!line.autoRun || runWithoutWindow(line, displayPresent));
     },
     [](CommandContext& c) { return ChangeWebhook(c.session.state(), c.line); }},
    // auto: the last import and export repeated (with a display, the window
    // shows the run).
    {[](const CommandLine& line, bool displayPresent) {
         return line.autoRun && runWithoutWindow(line, displayPresent);
     },
     [](CommandContext& c) { return RunUnattended(c.session, c.dialogs, c.line.quiet); }},
    // The member data, after the run, from what it imported.
    {[](const CommandLine& line, bool displayPresent) {
         return line.wantsDataExport() &&
                (!line.autoRun || runWithoutWindow(line, displayPresent));
     },
     [](CommandContext& c) {
         return RunDataExport(c.session, c.line.exportCsv, c.line.exportJson);
     }},
    // An officer's list.
    {[](const CommandLine& line, bool displayPresent) {
         return line.wantsReport() && (!line.autoRun || runWithoutWindow(line, displayPresent));
     },
     [](CommandContext& c) { return RunOfficerReport(c.session, c.line.report); }},
    // The guild moved to a database server, always without a window and
    // last, so it takes along what a run before it wrote.
    {[](const CommandLine& line, bool) { return line.movesGuild(); },
     [](CommandContext& c) { return RunGuildMove(c.session, c.line.moveGuildTo); }},
};

} // namespace

bool DisplayPresent() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool RunsWithoutWindow(const CommandLine& line, bool displayPresent) {
    if (!line.screenshot.isEmpty())
        return false;
    return std::any_of(std::begin(commands), std::end(commands),
                       [&](const WindowFreeCommand& command) {
                           return command.asked(line, displayPresent);
                       });
}

int RunWindowFree(int& argc, char** argv, const CommandLine& line, const QString& version) {
    keepOnlyCriticalQtMessages();
    QCoreApplication application(argc, argv);
    nameApplication(version);
    InstallProgramLanguage(application, line);
    StandardErrorDialogs dialogs;
    core::setUserDialogs(&dialogs);

    session::GuildSession session(core::resolveHomeFolder(line.home));
    ConfigureSession(session, line);
    if (line.choosesGuild()) {
        if (const int status = ChooseGuildFromCommandLine(session, line); status != ExitOk)
            return status;
    } else {
        session.loadStoredGuild();
    }
    CommandContext context{session, line, dialogs};
    int status = ExitOk;
    const bool displayPresent = DisplayPresent();
    for (const WindowFreeCommand& command : commands)
        if (command.asked(line, displayPresent))
            status = std::max(status, command.run(context));
    // With no guild there is nothing to keep: a run that found none leaves
    // no settings file behind.
    if (session.state().guildName().isEmpty())
        session.rosterRequests().deleteLocalCopies();
    else
        EndSession(session);
    core::setUserDialogs(nullptr);
    return status;
}

} // namespace kelvorn::app
