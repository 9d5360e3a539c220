// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appicon.h"
#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/dataexport.h"
#include "app/guildbyname.h"
#include "app/programlanguage.h"
#include "app/reportcommand.h"
#include "app/sessionend.h"
#include "app/standarderrordialogs.h"
#include "app/unattended.h"
#include "app/webhookcommands.h"
#include "app/windowfree.h"
#include "core/desktop.h"
#include "core/guildstate.h"
#include "core/language.h"
#include "htmllabel/htmllabel.h"
#include "session/guildsession.h"
#include "windows/frmmain.h"
#include "windows/qtdesktop.h"
#include "windows/qtdialogs.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace kelvorn;

namespace {

int takeScreenshot(windows::frmMain& window, const QString& file, const QString& show) {
    if (!show.isEmpty())
        window.htmMembers_HyperlinkClick(show);
    window.show();
    QCoreApplication::processEvents();
    for (auto* label : {window.htmMain(), window.htmMembers(), window.htmInfo()})
        label->refresh(true, true);
    QCoreApplication::processEvents();
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "%s\n",
                     QCoreApplication::translate("CommandLine",
                                                 "Das Bild %1 konnte nicht geschrieben werden.")
                         .arg(QDir::toNativeSeparators(file))
                         .toLocal8Bit()
                         .constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine line = app::parseCommandLine(arguments);
    if (!line.error.isEmpty() || line.help || line.version) {
        // Translations need an application; the texts are made again after
        // they are installed.
        QCoreApplication application(argc, argv);
        app::InstallProgramLanguage(application, line);
        const app::CommandLine said = app::parseCommandLine(arguments);
        if (!said.error.isEmpty()) {
            std::fprintf(stderr, "%s %s\n", said.error.toLocal8Bit().constData(),
                         app::usageLine().toLocal8Bit().constData());
            return app::ExitUsage;
        }
        if (said.help) {
            std::fputs(app::usageText().toLocal8Bit().constData(), stdout);
            return 0;
        }
        std::printf("kelvorn %s\n", KELVORN_VERSION);
        return 0;
    }
    // The application type is settled before it is made: the window-free
    // commands run on a QCoreApplication, which loads no platform plugin.
    if (app::RunsWithoutWindow(line, app::DisplayPresent()))
        return app::RunWindowFree(argc, argv, line, QStringLiteral(KELVORN_VERSION));

    // A screenshot needs no display.
    if (!line.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    app::nameApplication(QStringLiteral(KELVORN_VERSION));
    app::useApplicationIcon();
    // The program's texts, and Qt's own dialogs and buttons, in its language.
    app::InstallProgramLanguage(application, line);

    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const bool keysHeld = held & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool autoAsked = line.autoRun && !keysHeld && line.screenshot.isEmpty();

    windows::QtDialogs dialogs;
    app::StandardErrorDialogs nobodyThere;
    // The member data with "auto" and Shift or Ctrl held: written, and the
    // program ends without a window.
    const bool dataOnly = (line.wantsDataExport() || line.wantsReport()) && !autoAsked &&
                          line.screenshot.isEmpty();
    if (!line.screenshot.isEmpty() || dataOnly)
        core::setUserDialogs(&nobodyThere);
    else
        core::setUserDialogs(&dialogs);

    windows::QtDesktop desktop;
    core::setDesktop(&desktop);

    session::GuildSession session(core::resolveHomeFolder(line.home));
    app::ConfigureSession(session, line);
    if (line.choosesGuild()) {
        if (const int status = app::ChooseGuildFromCommandLine(session, line);
            status != app::ExitOk)
            return status;
    }
    // With a display, "auto" shows its run in the window; the webhook asked
    // with it is changed first, as the window-free run does.
    if (line.changesWebhook()) {
        if (!line.choosesGuild())
            session.loadStoredGuild();
        if (const int status = app::ChangeWebhook(session.state(), line); status != app::ExitOk) {
            app::EndSession(session);
            return status;
        }
    }
    if (dataOnly) {
        if (!line.choosesGuild())
            session.loadStoredGuild();
        int status = app::ExitOk;
        if (line.wantsDataExport())
            status = app::RunDataExport(session, line.exportCsv, line.exportJson);
        if (line.wantsReport() && status == app::ExitOk)
            status = app::RunOfficerReport(session, line.report);
        app::EndSession(session);
        return status;
    }

    windows::frmMain window(session);
    // Nobody could pick a guild in a chooser that no one sees.
    if (!line.screenshot.isEmpty())
        window.setGuildChooserAvailable(false);

    const bool unattended = window.startUp(autoAsked);

    if (!line.screenshot.isEmpty()) {
        const int status = takeScreenshot(window, line.screenshot, line.show);
        window.shutDown();
        return status;
    }
    if (unattended) {
        // The dialogs show what the run does; it needs nobody to answer.
        const session::MacroReport report = window.RunMacro(true);
        int status = app::FinishUnattendedRun(session.state(), report, nobodyThere.lines(),
                                              line.quiet);
        // The member data is written after the macro, from what it imported.
        if (line.wantsDataExport() &&
            app::RunDataExport(session, line.exportCsv, line.exportJson) != app::ExitOk)
            status = app::ExitFailed;
        if (line.wantsReport() && app::RunOfficerReport(session, line.report) != app::ExitOk)
            status = app::ExitFailed;
        window.shutDown();
        return status;
    }
    core::setUserDialogs(&dialogs);
    window.restorePlacement();
    window.show();
    return QApplication::exec();
}
