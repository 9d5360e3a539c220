#include "app/appicon.h"
#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/dataexport.h"
#include "core/desktop.h"
#include "core/guildstate.h"
#include "core/settings.h"
#include "htmllabel/htmllabel.h"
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
    bool reported = false;
    core::MessageAnswer ask(const QString& text, core::MessageButtons buttons,
                            core::MessageIcon) override {
        std::fprintf(stderr, "%s\n", qPrintable(text.simplified()));
        reported = true;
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

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine line = app::parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", qPrintable(line.error), qPrintable(app::usageText()));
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
        const bool dataOnly = line.wantsDataExport() && !line.autoRun;
        if (!line.screenshot.isEmpty() || (line.autoRun && noDisplay) || dataOnly)
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication application(argc, argv);
    app::nameApplication(QStringLiteral(KELVORN_VERSION));
    app::useApplicationIcon();

    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    const bool keysHeld = held & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool autoAsked = line.autoRun && !keysHeld && line.screenshot.isEmpty();

    // Without a display nobody could answer a box; with one, the user can.
    const bool noDisplay = QGuiApplication::platformName() == QLatin1String("offscreen");
    windows::QtDialogs dialogs;
    StandardErrorDialogs nobodyThere;
    // The member data without "auto" (or with Shift or Ctrl held): written,
    // and the program ends without a window.
    const bool dataOnly = line.wantsDataExport() && !autoAsked && line.screenshot.isEmpty();
    if (!line.screenshot.isEmpty() || (autoAsked && noDisplay) || dataOnly)
        core::setUserDialogs(&nobodyThere);
    else
        core::setUserDialogs(&dialogs);

    windows::QtDesktop desktop;
    core::setDesktop(&desktop);

    const QString home = core::resolveHomeFolder(line.home);
    session::GuildSession session(home);
    session.state().setHeraldURL(core::resolveHeraldURL(
        line.herald, core::GetFilePath(session.state(), core::ProgramSettingsFile)));
    if (line.choosesGuild()) {
        const session::GuildChoiceReport report =
            session::ChooseGuildByName(session, line.server, line.realm, line.guild);
        if (report.failed) {
            for (const QString& message : report.messages)
                std::fprintf(stderr, "%s\n", qPrintable(message));
            // The lists fetched for the choice leave nothing behind.
            session.rosterRequests().deleteLocalCopies();
            return 2;
        }
    }
    if (dataOnly) {
        if (!line.choosesGuild())
            session.loadStoredGuild();
        return app::RunDataExport(session, line.exportCsv, line.exportJson);
    }
    windows::frmMain window(session);
    // Nobody could pick a guild in a chooser that no one sees.
    if (!line.screenshot.isEmpty() || (autoAsked && noDisplay))
        window.setGuildChooserAvailable(false);

    const bool unattended = window.startUp(autoAsked);

    if (!line.screenshot.isEmpty()) {
        const int status = takeScreenshot(window, line.screenshot, line.show);
        window.shutDown();
        return status;
    }
    if (unattended) {
        window.RunMacro(true);
        int status = nobodyThere.reported ? app::ExitFailed : app::ExitOk;
        // The member data is written after the macro, from what it imported.
        if (line.wantsDataExport() &&
            app::RunDataExport(session, line.exportCsv, line.exportJson) != app::ExitOk)
            status = app::ExitFailed;
        window.shutDown();
        return status;
    }
    if (autoAsked && noDisplay) {
        // No guild to run for, and no display to choose one on.
        std::fputs("Es ist keine Gilde gewählt; der automatische Lauf endet. Starten Sie "
                   "Kelvorn einmal mit Fenster und wählen Sie eine Gilde.\n",
                   stderr);
        window.shutDown();
        return 1;
    }
    core::setUserDialogs(&dialogs);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
