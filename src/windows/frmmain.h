// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "core/guildtrend.h"
#include "roster/downloadevents.h"
#include "session/guildsession.h"
#include "session/macrorun.h"
#include "session/updaterun.h"
#include "windows/memberfind.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::windows {

class CommandLineEdit;
class SplitHandle;
class WaitOverlay;
class frmGetURL;
class frmImport;
class frmExport;
class frmMainChar;

// The resize timer's test: the time of the last resize and now, each counted
// in whole seconds of the clock, lie at most one second apart.
bool ResizeStillRecent(qint64 lastResizeMSecs, qint64 nowMSecs);

// The main window over the guild session: the status panel with its
// commands, the member list and the character info panel.
class frmMain final : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(session::GuildSession& session, QWidget* parent = nullptr);
    ~frmMain() override;

    session::GuildSession& session() { return m_session; }

    // Start-up as the window loads: the stored guild and roster address (unless
    // the session already holds a guild chosen before, on the command line),
    // the guild chooser when either is missing, the pages. Returns true when a
    // guild is chosen and the unattended run was asked for.
    bool startUp(bool autoRequested);
    // False when nobody is there to pick a guild (a screenshot, an unattended
    // run without a display): the "GUILD" command then opens no chooser.
    void setGuildChooserAvailable(bool available) { m_guildChooserAvailable = available; }
    // The session's shut-down, and the main character chooser closed.
    void shutDown();

    void ShowMain();
    void LoadMembers();
    void Wait(double progress);
    void txtGuild_Change();

    // The three panels' click handlers; others call them with targets too.
    void htmMain_HyperlinkClick(const QString& href);
    void htmMembers_HyperlinkClick(const QString& href);
    void htmInfo_HyperlinkClick(const QString& href);

    // The picture store imgPicSrc(0..7).
    QImage picture(int index) const;

    html::HTMLLabel* htmMain() const { return m_htmMain; }
    html::HTMLLabel* htmMembers() const { return m_htmMembers; }
    html::HTMLLabel* htmInfo() const { return m_htmInfo; }
    CommandLineEdit* txtAdd() const { return m_txtAdd; }
    // The find box above the member list (Ctrl+F) and its "12 von 2.000".
    CommandLineEdit* txtFind() const { return m_txtFind; }
    QLabel* lblFindCount() const { return m_lblFindCount; }
    // Opens the find box (or selects its text when open); Escape in it
    // empties and hides it, and the list shows every character again.
    void openFind();
    void closeFind();
    QGroupBox* fraMembers() const { return m_fraMembers; }
    QGroupBox* fraInfo() const { return m_fraInfo; }
    WaitOverlay* waitOverlay() const { return m_picWait; }
    const QTimer& tmrResize() const { return m_tmrResize; }
    // The open main character chooser, or null.
    frmMainChar* mainCharChooser() const;
    // The open guild chooser, or null.
    frmGetURL* guildChooser() const;
    // The open import dialog, or null.
    frmImport* importDialog() const;
    // What the last "UPDATE" command's run did.
    const session::UpdateReport& lastUpdateReport() const { return m_lastUpdate; }
    // The export dialog, loaded (its page built, not shown) when none is
    // open. "EXPORT" shows it modally; the macro shows it without blocking
    // and hands its HyperlinkClick the commands. "CLOSE_WINDOW" unloads it.
    frmExport* exportDialog();

    // The commands that lead into the other windows and runs. RunUpdate puts
    // the wait overlay around the session's update run (characters, then the
    // guild's facts), rebuilds the member list and empties the info panel.
    // RunImport opens the import dialog (or brings the open one forward)
    // without waiting for it.
    void RunGuildChooser();
    void RunUpdate();
    void RunImport();
    void RunExport();
    void RunRanks();
    // The macro: the import dialog shown and driven with the stored import
    // command, then the export dialog (not modal) with the stored export
    // command, each closed by "CLOSE_WINDOW", with a pause after each for the
    // user to see it. SilentMode is `silent` for the run, clear afterwards.
    session::MacroReport RunMacro(bool silent);
    // The pause after each dialog of the macro, in milliseconds (1000).
    void setMacroPause(int milliseconds) { m_macroPause = milliseconds; }
    int macroPause() const { return m_macroPause; }
    const session::MacroReport& lastMacroReport() const { return m_lastMacro; }

    // Empties the info panel.
    void clearInfo();
    // "Neu laden": connects anew to the guild's server and shows its data;
    // one message and no change when it cannot be reached.
    void reloadGuild();
    // Asks for a server's connection line and moves the guild there.
    void moveGuildToServer();

    // How "eingeben" on the notice page asks for the webhook address: true
    // with the text entered, false when cancelled. A hidden-text input box
    // unless set (tests answer here).
    using AddressPrompt = std::function<bool(QString&)>;
    void setWebhookAddressPrompt(AddressPrompt prompt) { m_addressPrompt = std::move(prompt); }
    // Before the first show: the size, position and split remembered in
    // kelvorn.ini (or the designed size in the middle of the screen), fitted
    // into the available screen. On closing the window they are stored.
    void restorePlacement();
    void storePlacement();
    // The split between the member list and the info panel: the list's width,
    // kept between a least width of each side.
    void setMemberListWidth(int width);
    int memberListWidth() const;
    SplitHandle* splitHandle() const { return m_split; }
    // The least size of the main window, below which labels and values of
    // the pages would run into each other.
    static QSize minimumWindowSize();

    // The days the trend page shows (after "%TREND% ..."), and its chart
    // as drawn for the info panel.
    const QList<core::TrendDay>& trendDays() const { return m_trendDays; }
    const QImage& trendPicture() const { return m_trendPicture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The export options the info panel follows, read once for the guild and
    // again whenever the export dialog stores options, not at every click.
    void readPanelOptions();
    void buildControls();
    void setupLabel(html::HTMLLabel* label);
    void applyResizeRule();
    void placeSplitHandle();
    // Moves the window back onto its screen once the frame's size is known.
    void fitOnScreen();
    void tmrResizeTick();
    void txtAddFocusGained();
    void txtAddEnter();
    void txtAddEscape();
    void txtAddFocusLost();
    // The member list page for the rows read, narrowed by the find box when open.
    void showMemberRows();
    const MemberFinder& finder();
    void findTextChanged();
    // The member list below the find box while it is open, else where it always was.
    void placeMemberList();
    void showCharacter(const QString& name);
    void deleteCharacter(const QString& href);
    // The restore link of the former members page (the former row's number).
    void restoreFormer(const QString& number);
    void reportUnchangedDatabase();
    // The officer's pages and the watch list marks, from either panel; false
    // when the target is none of theirs.
    bool handleOfficerCommand(const QString& href);
    void showTrend(core::TrendRange range);
    void markPlayer(const QString& name);
    core::HistoryContext historyContext() const;
    // The notice page in the info panel, and its links' words.
    void showNotices(const QString& line = QString());
    void noticeCommand(const QString& word);
    // A page built from the guild database, in the info panel.
    void showInInfo(const std::function<QString(core::GuildStore&)>& build);

    // The main window as the download events see it.
    class WaitTarget final : public roster::WaitingWindow {
    public:
        explicit WaitTarget(frmMain& window) : m_window(window) {}
        void Wait(double progress) override { m_window.Wait(progress); }
        bool isVisible() const override { return m_window.isVisible(); }
        QString tag() const override { return QString(); }
        void discard() override {}

    private:
        frmMain& m_window;
    };

    session::GuildSession& m_session;
    WaitTarget m_waitTarget{*this};

    QGroupBox* m_fraMain = nullptr;
    QGroupBox* m_fraMembers = nullptr;
    QGroupBox* m_fraInfo = nullptr;
    html::HTMLLabel* m_htmMain = nullptr;
    html::HTMLLabel* m_htmMembers = nullptr;
    html::HTMLLabel* m_htmInfo = nullptr;
    CommandLineEdit* m_txtAdd = nullptr;
    CommandLineEdit* m_txtFind = nullptr;
    QLabel* m_lblFindCount = nullptr;
    std::vector<MemberListRow> m_memberRows;
    // Made when the find box first looks, not with every member list.
    std::optional<MemberFinder> m_finder;
    bool m_memberListPending = false; // read while hidden, not yet laid out
    bool m_unattendedStart = false;   // started for an unattended run
    bool m_memberListUnread = false;  // not read while the unattended run's window is hidden
    QString m_txtAddTag;
    bool m_addAfterRelease = false; // the add box lost its focus to a mouse press
    WaitOverlay* m_picWait = nullptr;
    SplitHandle* m_split = nullptr;
    int m_splitStartWidth = 0;
    bool m_fitAfterShow = false; // set by restorePlacement, for the first show
    QPointer<frmMainChar> m_mainChar;
    QPointer<frmGetURL> m_guildChooser;
    bool m_guildChooserAvailable = true;
    QPointer<frmImport> m_import;
    session::UpdateReport m_lastUpdate;
    AddressPrompt m_addressPrompt;
    session::MacroReport m_lastMacro;
    int m_macroPause = 1000;
    QPointer<frmExport> m_export;
    bool m_playerLastLogin = false; // export option 17, see readPanelOptions
    QTimer m_tmrResize;
    QImage m_pictures[8];
    QList<core::TrendDay> m_trendDays;
    QImage m_trendPicture;

    // The resize rule's measures, captured at the first resize (twips). The
    // height ratio is kept as the two heights it was taken from.
    qint64 m_lastResizeMSecs = 0;
    int m_ratioMainHeight = 0;
    int m_ratioWindowHeight = 0;
    int m_widthMargin = 0;
    int m_bottomMargin = 0;
    int m_labelWidthInset = 0;
    int m_labelHeightInset = 0;
};

} // namespace kelvorn::windows
