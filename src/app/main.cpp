#include "app/appicon.h"
#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/unattended.h"
#include "app/dataexport.h"
#include "app/reportcommand.h"
#include "core/desktop.h"
#include "core/guildstate.h"
#include "core/language.h"
#include "core/officer.h"
#include "core/pgguildmove.h"
#include "core/settings.h"
#include "htmllabel/htmllabel.h"
#include "session/downloadtimeout.h"
#include "session/guildchoice.h"
#include "session/guildsession.h"
#include "windows/frmmain.h"
#include "windows/qtdesktop.h"
#include "windows/qtdialogs.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTextStream>

#include <cstdio>

using namespace kelvorn;

namespace {

// With nobody to answer a message box (a screenshot, the unattended run) a
// message is written to standard error as one line, and the question is
// answered as if its box had been closed.
class StandardErrorDialogs final : public core::UserDialogs {
public:
    QStringList lines; // every message written, in order
    core::MessageAnswer ask(const QString& text, core::MessageButtons buttons,
                            core::MessageIcon) override {
        std::fprintf(stderr, "%s\n", qPrintable(text.simplified()));
        lines << text.simplified();
        switch (buttons) {
        case core::MessageButtons::Ok:
            return core::MessageAnswer::Ok;
        case core::MessageButtons::YesNo:
        case core::MessageButtons::YesNoDefaultNo:
            return core::MessageAnswer::No;
        default:
            return core::MessageAnswer::Cancel;
        }
    }
};

int takeScreenshot(windows::frmMain& window, const QString& file, const QString& show) {
    if (!show.isEmpty())
        window.htmMembers_HyperlinkClick(show);
    window.show();
    QCoreApplication::processEvents();
    for (auto* label : {window.htmMain(), window.htmMembers(), window.htmInfo()})
        label->refresh(true, true);
    QCoreApplication::processEvents();
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "Das Bild %s konnte nicht geschrieben werden.\n",
                     qPrintable(QDir::toNativeSeparators(file)));
        return 1;
    }
    return 0;
}

void keepOnlyCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The unattended run without a display: the session alone, no window built.
int runWithoutWindow(session::GuildSession& session, StandardErrorDialogs& dialogs,
                     const app::CommandLine& line) {
    const core::GuildState& state = session.state();
    const bool chosenBefore = !state.guildName().isEmpty() && !state.guildURL().isEmpty();
    if (!chosenBefore && session.loadStoredGuild()) {
        // No guild to run for, and no display to choose one on.
        std::fputs("Es ist keine Gilde gewählt; der automatische Lauf endet. Starten Sie "
                   "Kelvorn einmal mit Fenster und wählen Sie eine Gilde.\n",
                   stderr);
        session.shutDown();
        return app::ExitFailed;
    }
    const session::MacroReport report = session::RunMacro(session, true);
    int status = app::FinishUnattendedRun(state, report, dialogs.lines);
    // The member data is written after the macro, from what it imported.
    if (line.wantsDataExport() &&
        app::RunDataExport(session, line.exportCsv, line.exportJson) != app::ExitOk)
        status = app::ExitFailed;
    if (line.wantsReport() && app::RunOfficerReport(session, line.report) != app::ExitOk)
        status = app::ExitFailed;
    session.shutDown();
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine line = app::parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s Aufruf: kelvorn [auto] [Optionen], mehr mit --help.\n",
                     qPrintable(line.error));
        return app::ExitUsage;
    }
    if (line.help) {
        std::fputs(qPrintable(app::usageText()), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("kelvorn %s\n", KELVORN_VERSION);
        return 0;
    }
    // A screenshot needs no display, nor does the unattended run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        // Writing the member data alone never needs one either.
        const bool dataOnly =
            ((line.wantsDataExport() || line.wantsReport()) && !line.autoRun) || line.movesGuild();
        if (!line.screenshot.isEmpty() || (line.autoRun && noDisplay) || dataOnly)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A scheduled run's standard error holds its German lines only; Qt's own
    // notes (such as a missing runtime folder under cron) are left out.
    if ((line.autoRun || line.wantsReport() || line.movesGuild()) && line.screenshot.isEmpty() &&
        qgetenv("QT_QPA_PLATFORM") == QByteArrayLiteral("offscreen"))
        qInstallMessageHandler(keepOnlyCriticalQtMessages);

    QApplication application(argc, argv);
    app::nameApplication(QStringLiteral(KELVORN_VERSION));
    app::useApplicationIcon();
    // Qt's own dialogs and buttons in the program's German.
    core::installTranslations(application, core::Language::German);

    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const bool keysHeld = held & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool autoAsked = line.autoRun && !keysHeld && line.screenshot.isEmpty();

    // Without a display nobody could answer a box; with one, the user can.
    const bool noDisplay = QGuiApplication::platformName() == QLatin1String("offscreen");
    windows::QtDialogs dialogs;
    StandardErrorDialogs nobodyThere;
    // The member data without "auto" (or with Shift or Ctrl held): written,
    // and the program ends without a window.
    const bool dataOnly = (line.wantsDataExport() || line.wantsReport()) && !autoAsked &&
                          line.screenshot.isEmpty();
    if (!line.screenshot.isEmpty() || (autoAsked && noDisplay) || dataOnly || line.movesGuild())
        core::setUserDialogs(&nobodyThere);
    else
        core::setUserDialogs(&dialogs);

    windows::QtDesktop desktop;
    core::setDesktop(&desktop);

    const QString home = core::resolveHomeFolder(line.home);
    session::GuildSession session(home);
    session.state().setHeraldURL(core::resolveHeraldURL(
        line.herald, core::GetFilePath(session.state(), core::ProgramSettingsFile)));
    session::ApplyDownloadTimeOut(session);
    if (line.choosesGuild()) {
        const session::GuildChoiceReport report =
            session::ChooseGuildByName(session, line.server, line.realm, line.guild);
        if (report.failed) {
            for (const QString& message : report.messages)
                std::fprintf(stderr, "%s\n", qPrintable(message));
            // The lists fetched for the choice leave nothing behind.
            session.rosterRequests().deleteLocalCopies();
            return app::ExitUsage;
        }
    }
    if (line.movesGuild()) {
        if (!line.choosesGuild())
            session.loadStoredGuild();
        const QString failure = core::moveGuildToServer(session.state(), line.moveGuildTo,
                                                        core::OfficerName(session.state()));
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            return app::ExitFailed;
        }
        std::printf("%s\n", qPrintable(QStringLiteral("Die Gilde %1 liegt jetzt auf dem "
                                                      "Datenbankserver %2.")
                                           .arg(session.state().guildName(),
                                                core::pgServerLabel(line.moveGuildTo))));
        return app::ExitOk;
    }
    if (dataOnly) {
        if (!line.choosesGuild())
            session.loadStoredGuild();
        int status = app::ExitOk;
        if (line.wantsDataExport())
            status = app::RunDataExport(session, line.exportCsv, line.exportJson);
        if (line.wantsReport() && status == app::ExitOk)
            status = app::RunOfficerReport(session, line.report);
        return status;
    }
    if (autoAsked && noDisplay)
        return runWithoutWindow(session, nobodyThere, line);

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
        int status = app::FinishUnattendedRun(session.state(), report, nobodyThere.lines);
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
