// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmmain.h"

#include "core/commandwords.h"
#include "core/language.h"
#include "core/members.h"
#include "core/messages.h"
#include "core/namelinks.h"
#include "core/officer.h"
#include "core/pgguildmove.h"
#include "core/settings.h"
#include "windows/settingswarning.h"
#include "export/exportpages.h"
#include "export/trendchart.h"
#include "htmllabel/htmllabel.h"
#include "notify/notifier.h"
#include "notify/webhookaddress.h"
#include "notify/webhooksettings.h"
#include "session/officerreports.h"
#include "windows/characterinfo.h"
#include "windows/commandlineedit.h"
#include "windows/dashboardpages.h"
#include "windows/dialogmacrosteps.h"
#include "windows/frmexport.h"
#include "windows/frmgeturl.h"
#include "windows/frmimport.h"
#include "windows/frmmainchar.h"
#include "windows/frmranks.h"
#include "windows/historypages.h"
#include "windows/memberlist.h"
#include "windows/noticepage.h"
#include "windows/picturestore.h"
#include "windows/splithandle.h"
#include "windows/statuspage.h"
#include "windows/trendpicture.h"
#include "windows/twips.h"
#include "windows/waitoverlay.h"
#include "windows/windowplacement.h"
#include "windows/windowreporting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace kelvorn::windows {
using namespace core;
// The constructor creates the controls at their design size, takes the status window role in the
// session, and reruns the guild change handling whenever the guild name changes.
frmMain::frmMain(session::GuildSession& session, QWidget* parent)
    : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("frmMain"));
    ReportInWindows(m_session);
    setWindowTitle(QStringLiteral("DAoC Kelvorn"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Eight pictures, the same range that picture() accepts.
    for (int i = 0; i < 8; ++i)
        m_pictures[i] = StorePicture(i);
    buildControls();
    // The starting size; restorePlacement may replace it with a stored one.
    resize(px(10815), px(8025));
    setMinimumSize(minimumWindowSize());
    m_tmrResize.setInterval(250);
    connect(&m_tmrResize, &QTimer::timeout, this, &frmMain::tmrResizeTick);
    connect(&m_session.state(), &GuildState::guildNameChanged, this, [this] { txtGuild_Change(); });
    // The session reaches this window through m_waitTarget until the destructor clears it.
    m_session.setMainWindow(&m_waitTarget);
    readPanelOptions();
}

// The chooser, import and main character dialogs are created without a parent, so they are deleted
// here. Their QPointers are null if WA_DeleteOnClose has already deleted them.
frmMain::~frmMain() {
    m_session.setMainWindow(nullptr);
    if (m_mainChar)
        delete m_mainChar.data();
    if (m_guildChooser)
        delete m_guildChooser.data();
    if (m_import)
        delete m_import.data();
}

void frmMain::setupLabel(html::HTMLLabel* label) {
    label->applyProgramSettings();
}

// applyResizeRule measures its margins from these design rectangles on its first call, so changing
// one changes how the window scales. The add and find boxes share the same place over the top of
// the list and stay hidden until used.
void frmMain::buildControls() {
    m_fraMain = new QGroupBox(this);
    m_fraMain->setObjectName(QStringLiteral("fraMain"));
    m_fraMain->setGeometry(twipRect(180, 120, 10455, 1965));
    m_htmMain = new html::HTMLLabel(m_fraMain);
    m_htmMain->setObjectName(QStringLiteral("htmMain"));
    m_htmMain->setGeometry(twipRect(30, 135, 10380, 1800));

    m_fraMembers = new QGroupBox(this);
    m_fraMembers->setObjectName(QStringLiteral("fraMembers"));
    m_fraMembers->setGeometry(twipRect(180, 2190, 3120, 5640));
    m_htmMembers = new html::HTMLLabel(m_fraMembers);
    m_htmMembers->setObjectName(QStringLiteral("htmMembers"));
    m_htmMembers->setGeometry(twipRect(15, 135, 3075, 5475));
    m_txtAdd = new CommandLineEdit(m_fraMembers);
    m_txtAdd->setObjectName(QStringLiteral("txtAdd"));
    m_txtAdd->setGeometry(twipRect(30, 135, 3045, 330));
    m_txtAdd->setStyleSheet(QStringLiteral("background: white;"));
    m_txtAdd->hide();
    m_txtFind = new CommandLineEdit(m_fraMembers);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_txtFind->setGeometry(twipRect(30, 135, 3045, 330));
    m_txtFind->setStyleSheet(QStringLiteral("background: white;"));
    m_txtFind->hide();
    m_lblFindCount = new QLabel(m_fraMembers);
    m_lblFindCount->setObjectName(QStringLiteral("lblFindCount"));
    m_lblFindCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblFindCount->hide();

    m_fraInfo = new QGroupBox(this);
    m_fraInfo->setObjectName(QStringLiteral("fraInfo"));
    m_fraInfo->setGeometry(twipRect(3480, 2190, 7155, 5640));
    m_htmInfo = new html::HTMLLabel(m_fraInfo);
    m_htmInfo->setObjectName(QStringLiteral("htmInfo"));
    m_htmInfo->setGeometry(twipRect(30, 135, 7080, 5475));

    for (html::HTMLLabel* label : {m_htmMain, m_htmMembers, m_htmInfo})
        setupLabel(label);

    connect(m_htmMain, &html::HTMLLabel::hyperlinkClick, this, &frmMain::htmMain_HyperlinkClick);
    connect(m_htmMembers, &html::HTMLLabel::hyperlinkClick, this,
            &frmMain::htmMembers_HyperlinkClick);
    connect(m_htmInfo, &html::HTMLLabel::hyperlinkClick, this, &frmMain::htmInfo_HyperlinkClick);
    // The label asks for each image by its source; the member list serves only stored pictures.
    connect(m_htmMembers, &html::HTMLLabel::loadImage, this,
            [](const QString& source, QImage* image) { *image = MemberListPicture(source); });
    connect(m_htmInfo, &html::HTMLLabel::loadImage, this,
            [this](const QString& source, QImage* image) {
                *image = source == kTrendPictureSource ? m_trendPicture
                                                       : InfoPanelPicture(source);
            });

    connect(m_txtAdd, &CommandLineEdit::focusGained, this, &frmMain::txtAddFocusGained);
    connect(m_txtAdd, &CommandLineEdit::enterPressed, this, &frmMain::txtAddEnter);
    connect(m_txtAdd, &CommandLineEdit::escapePressed, this, &frmMain::txtAddEscape);
    connect(m_txtAdd, &CommandLineEdit::focusLost, this, &frmMain::txtAddFocusLost);
    connect(m_txtFind, &QLineEdit::textChanged, this, &frmMain::findTextChanged);
    connect(m_txtFind, &CommandLineEdit::escapePressed, this, &frmMain::closeFind);
    // find returns indexes into m_memberRows; Enter shows the first match and leaves the box open.
    connect(m_txtFind, &CommandLineEdit::enterPressed, this, [this] {
        const std::vector<std::size_t> found = finder().find(m_txtFind->text());
        if (!found.empty())
            showCharacter(m_memberRows[found.front()].name);
    });
    // The platform's Find key, usually Ctrl+F.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &frmMain::openFind);

    m_split = new SplitHandle(this);
    // The width at the press is kept because dragged reports dx from the press, not from the last
    // move; width is start plus dx each time.
    connect(m_split, &SplitHandle::pressed, this,
            [this] { m_splitStartWidth = m_fraMembers->width(); });
    connect(m_split, &SplitHandle::dragged, this,
            [this](int dx) { setMemberListWidth(m_splitStartWidth + dx); });
    placeSplitHandle();

    // The overlay belongs to the window, not to a panel, so disabling panels in Wait leaves its
    // cancel button usable.
    m_picWait = new WaitOverlay(this);
    // "Abbrechen" ends the running download; its run then fails and changes nothing.
    m_picWait->offerCancel();
    connect(m_picWait, &WaitOverlay::cancelRequested, this,
            [this] { m_session.downloader().CancelTransfer(); });
}

namespace {

// The least widths of the two sides of the split.
constexpr int kLeastListWidth = 120;
// Used only before the window is shown; fitOnScreen later uses the real frame margins.
constexpr int kLeastInfoWidth = 300;
// The frame a window manager puts around the window before it tells its size.
constexpr QMargins kAssumedFrame(6, 30, 6, 6);

} // namespace

QSize frmMain::minimumWindowSize() {
    // restorePlacement lowers this on a screen too small for it.
    return QSize(560, 400);
}

void frmMain::placeSplitHandle() {
    // The handle fills the gap between the member frame and the info frame at the member frame's
    // height; it has zero width when the frames touch or overlap.
    const int left = m_fraMembers->x() + m_fraMembers->width();
    m_split->setGeometry(left, m_fraMembers->y(), qMax(0, m_fraInfo->x() - left),
                         m_fraMembers->height());
}

int frmMain::memberListWidth() const {
    return m_fraMembers->width();
}

// The info frame keeps its right edge: it moves right by the same amount the list widens and gets
// narrower by it.
void frmMain::setMemberListWidth(int width) {
    const int right = m_fraInfo->x() + m_fraInfo->width();
    const int gap = m_fraInfo->x() - m_fraMembers->x() - m_fraMembers->width();
    // Clamps so the info side keeps at least kLeastInfoWidth. For example, with the info frame's
    // right edge at 700, a gap of 10 and the list at x 10, the widest is 700-10-10-300 = 380, so
    // 1000 becomes 380 and 50 becomes 120. If widest is below 120, the list's minimum wins.
    const int widest = right - gap - m_fraMembers->x() - kLeastInfoWidth;
    width = qMax(kLeastListWidth, qMin(width, widest));
    const int delta = width - m_fraMembers->width();
    if (delta == 0)
        return;
    const auto widen = [](QWidget* w, int by) { w->resize(w->width() + by, w->height()); };
    widen(m_fraMembers, delta);
    widen(m_htmMembers, delta);
    widen(m_txtAdd, delta);
    m_fraInfo->setGeometry(m_fraInfo->x() + delta, m_fraInfo->y(), m_fraInfo->width() - delta,
                           m_fraInfo->height());
    widen(m_htmInfo, -delta);
    // An open find box and its count are sized from the list's new width.
    if (!m_txtFind->isHidden())
        placeMemberList();
    placeSplitHandle();
    // The timer refreshes the labels so their pages are laid out at the new widths; the time is
    // set first so the first tick sees a recent resize.
    if (!m_tmrResize.isActive()) {
        m_lastResizeMSecs = QDateTime::currentMSecsSinceEpoch();
        m_tmrResize.start();
    }
}

void frmMain::restorePlacement() {
    const std::optional<WindowPlacement> placement = ReadWindowPlacement(m_session.state());
    // Without a stored placement the current size is kept and centred on the primary screen below.
    QRect wanted = placement ? placement->geometry : QRect(QPoint(), size());
    // A stored rectangle whose centre lies on no screen falls back to the primary screen; with no
    // screen at all, nothing changes.
    const QScreen* screen = placement ? QGuiApplication::screenAt(wanted.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (!placement)
        wanted.moveCenter(available.center());
    const QRect fitted = FitIntoScreen(wanted, available, kAssumedFrame);
    // The minimum is first bounded to the fitted size, so it cannot enlarge the window past the
    // available area.
    setMinimumSize(minimumWindowSize().boundedTo(fitted.size()));
    setGeometry(fitted);
    // The fit here assumed a frame; it is redone with the real frame once the window has been
    // shown.
    m_fitAfterShow = true;
    // Applied after the geometry, so the clamp uses the new frame sizes; 0 or less means none was
    // stored.
    if (placement && placement->memberListWidth > 0)
        setMemberListWidth(placement->memberListWidth);
}

void frmMain::storePlacement() {
    WindowPlacement placement;
    // A maximized, minimized or full-screen window stores its normal rectangle, so it comes back
    // at its restored size.
    placement.geometry = isMaximized() || isMinimized() || isFullScreen() ? normalGeometry()
                                                                          : geometry();
    placement.memberListWidth = memberListWidth();
    // A place not kept is no loss worth a message; the shut-down that follows
    // reports a settings file that cannot be written.
    StoreWindowPlacement(m_session.state(), placement);
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // An unattended start deferred reading the list; now that the window shows, it is read, and
    // later loads read at once.
    if (m_memberListUnread) {
        m_memberListUnread = false;
        m_unattendedStart = false;
        LoadMembers();
    }
    if (m_memberListPending) {
        m_memberListPending = false;
        m_htmMembers->refresh(true, true);
    }
    if (m_fitAfterShow) {
        m_fitAfterShow = false;
        // The window manager tells the frame's size once the window is mapped.
        QTimer::singleShot(0, this, &frmMain::fitOnScreen);
    }
}

// Runs one event-loop turn after the first show, when the frame margins are known. It is skipped
// for a maximized or full-screen window, and the geometry is set only if the fit changes it.
void frmMain::fitOnScreen() {
    const QWindow* handle = windowHandle();
    const QScreen* screen = handle ? handle->screen() : nullptr;
    if (!handle || !screen || isMaximized() || isFullScreen())
        return;
    const QMargins frame = handle->frameMargins();
    const QRect fitted = FitIntoScreen(geometry(), screen->availableGeometry(), frame);
    if (fitted != geometry())
        setGeometry(fitted);
}

frmMainChar* frmMain::mainCharChooser() const {
    return m_mainChar.data();
}

frmGetURL* frmMain::guildChooser() const {
    return m_guildChooser.data();
}

frmImport* frmMain::importDialog() const {
    return m_import.data();
}

QImage frmMain::picture(int index) const {
    // Out of range gives a null image.
    return (index >= 0 && index < 8) ? m_pictures[index] : QImage();
}

bool frmMain::startUp(bool autoRequested) {
    const GuildState& state = m_session.state();
    const bool chosenBefore = !state.guildName().isEmpty() && !state.guildURL().isEmpty();
    // Without a stored name and address, and when loadStoredGuild succeeds, the chooser runs as if
    // its link were clicked; that call returns only once the chooser is no longer visible.
    if (!chosenBefore && m_session.loadStoredGuild())
        htmMain_HyperlinkClick(commands::Guild);

    m_picWait->move((width() - m_picWait->width()) / 2, (height() - m_picWait->height()) / 2);
    Wait(0);
    // Stops any resize refresh started while the controls were built and placed.
    m_tmrResize.stop();
    m_tmrResize.setInterval(250);

    // An unattended run never shows the window: its member list is read
    // only if the window shows after all.
    m_unattendedStart = autoRequested && !m_session.state().guildName().isEmpty();
    // Shows the main page and the member list once.
    txtGuild_Change();
    // Without a guild the start is never unattended.
    if (m_session.state().guildName().isEmpty())
        return false;
    return autoRequested;
}

void frmMain::shutDown() {
    // Closing the child dialogs after the session shuts down, each one only if it still exists.
    warnUnlessStored(m_session.state(), m_session.shutDown());
    if (m_mainChar)
        m_mainChar->close();
    if (m_guildChooser)
        m_guildChooser->close();
    if (m_import)
        m_import->close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The placement is stored before the shut-down, which reports a settings file that cannot be
    // written.
    storePlacement();
    shutDown();
    event->accept();
}

void frmMain::readPanelOptions() {
    // showCharacter passes this export option on, and it is read again whenever the guild changes
    // or the export dialog stores its options.
    m_playerLastLogin = exporter::ReadExportOptions(m_session.state()).activePlayers;
}

void frmMain::txtGuild_Change() {
    readPanelOptions();
    const QString guild = m_session.state().guildName();
    setWindowTitle(guild.isEmpty() ? QStringLiteral("DAoC Kelvorn")
                                   : QStringLiteral("DAoC Kelvorn - ") + guild);
    ShowMain();
    LoadMembers();
    // Without a guild both lower panels stay disabled.
    m_fraMembers->setEnabled(!guild.isEmpty());
    m_fraInfo->setEnabled(!guild.isEmpty());
}

void frmMain::ShowMain() {
    m_htmMain->setDocumentHTML(
        StatusPageHTML(m_session.state(), m_session.store(), m_session.noticeLine()));
    m_htmMain->refresh(true, true);
}

void frmMain::LoadMembers() {
    GuildStore* store = m_session.store();
    // Without a store the shown list is kept as it is.
    if (!store)
        return;
    // Unattended and hidden: the rows are dropped and marked unread, and showEvent reads them if
    // the window shows after all.
    if (m_unattendedStart && !isVisible()) {
        m_memberRows.clear();
        m_finder.reset();
        m_memberListUnread = true;
        return;
    }
    m_memberRows = ReadMemberList(*store);
    // The finder indexes the old rows, so it is dropped whenever the rows change.
    m_finder.reset();
    showMemberRows();
}

void frmMain::showMemberRows() {
    if (m_txtFind->isHidden()) {
        m_htmMembers->setDocumentHTML(MemberListHTML(m_memberRows));
    } else {
        const std::vector<std::size_t> found = finder().find(m_txtFind->text());
        m_htmMembers->setDocumentHTML(MemberListHTML(m_memberRows, &found));
        m_lblFindCount->setText(FindCountText(found.size(), m_memberRows.size()));
        // The count text's width sets the box's width, so the box is placed again after each
        // change.
        placeMemberList();
    }
    // A shown window's label has just laid the page out; a hidden one's list
    // is laid out when the window shows (an unattended run never shows it).
    m_memberListPending = !isVisible();
}

const MemberFinder& frmMain::finder() {
    // Built on first use from the current rows and reset by LoadMembers, so a search never uses
    // indexes of an older list.
    if (!m_finder)
        m_finder.emplace(m_memberRows);
    return *m_finder;
}

void frmMain::reloadGuild() {
    // The info panel is emptied before the list is read anew from the reloaded database.
    m_session.database().reload();
    clearInfo();
    LoadMembers();
}

void frmMain::moveGuildToServer() {
    QString line;
    if (!userDialogs().askText(tr("Verbindungszeile des Datenbankservers, ohne "
                                  "Benutzer und Kennwort (die stehen in ~/.pgpass),\n"
                                  "z. B. postgresql://server:5432/gilden"),
                               &line))
        return;
    // A cancelled or blank entry changes nothing; a failure is shown and the guild is not
    // reloaded.
    line = line.trimmed();
    if (line.isEmpty())
        return;
    const QString failure =
        core::moveGuildToServer(m_session.state(), line, OfficerName(m_session.state()));
    if (!failure.isEmpty()) {
        showWarning(failure);
        return;
    }
    reloadGuild();
}

void frmMain::openFind() {
    // Only with a guild and an enabled list, so not while Wait holds the panels.
    if (!m_fraMembers->isEnabled() || m_session.state().guildName().isEmpty())
        return;
    // A second Find while the box is open only refocuses and selects its text; the list is rebuilt
    // only when the box opens.
    const bool opening = m_txtFind->isHidden();
    m_txtFind->show();
    m_lblFindCount->show();
    m_txtFind->raise();
    m_txtFind->setFocus(Qt::ShortcutFocusReason);
    m_txtFind->selectAll();
    if (opening)
        showMemberRows();
}

void frmMain::closeFind() {
    if (m_txtFind->isHidden())
        return;
    m_txtFind->hide();
    m_lblFindCount->hide();
    // Emptied while hidden, so the change shows the whole list only once.
    m_txtFind->clear();
    placeMemberList();
    showMemberRows();
    // Focus goes back to the list, so keys no longer reach the hidden box.
    m_htmMembers->viewport()->setFocus(Qt::OtherFocusReason);
}

void frmMain::findTextChanged() {
    // The clear in closeFind also sends textChanged while the box is hidden; this guard makes that
    // a no-op.
    if (!m_txtFind->isHidden())
        showMemberRows();
}

void frmMain::placeMemberList() {
    // The label's place without the box: 135 twips below the frame's top, 30
    // above its bottom.
    int top = px(135);
    const int bottom = m_fraMembers->height() - px(30);
    if (!m_txtFind->isHidden()) {
        const int width = m_htmMembers->width();
        const int countWidth = m_lblFindCount->fontMetrics().horizontalAdvance(
                                   m_lblFindCount->text()) + px(90);
        // The box keeps at least its 900 floor, and the count label gets whatever width remains of
        // the list's width.
        const int boxWidth = qMax(px(900), width - countWidth);
        m_txtFind->setGeometry(m_htmMembers->x() + px(15), top, boxWidth - px(15), px(330));
        m_lblFindCount->setGeometry(m_htmMembers->x() + boxWidth, top, width - boxWidth,
                                    px(330));
        // With the box open, the list starts below it with a small gap.
        top += px(330) + px(45);
    }
    // The height is floored at 0 for a very short frame.
    m_htmMembers->setGeometry(m_htmMembers->x(), top, m_htmMembers->width(), qMax(0, bottom - top));
}

void frmMain::clearInfo() {
    m_htmInfo->setDocumentHTML(QString());
}

void frmMain::Wait(double progress) {
    // The panels wait, not the window: the overlay's "Abbrechen" stays usable.
    const bool idle = progress == 0;
    // Even when idle, the list and info panels stay disabled without a guild.
    const bool guild = !m_session.state().guildName().isEmpty();
    m_fraMain->setEnabled(idle);
    m_fraMembers->setEnabled(idle && guild);
    m_fraInfo->setEnabled(idle && guild);
    m_picWait->showProgress(progress);
}

void frmMain::htmMain_HyperlinkClick(const QString& href) {
    if (href == commands::Guild) {
        RunGuildChooser();
    } else if (href == commands::Update) {
        RunUpdate();
    } else if (href == commands::Import) {
        RunImport();
    } else if (href == commands::Export) {
        RunExport();
    } else if (href == commands::Ranks) {
        RunRanks();
    } else if (href == commands::Macro) {
        RunMacro(false);
    } else if (href == commands::Reload) {
        reloadGuild();
    } else if (href == commands::MoveToServer) {
        moveGuildToServer();
    } else if (href == commands::Events) {
        // Recent events are measured from the current time, not from the run's moment.
        showInInfo([](GuildStore& c) { return RecentEventsPage(c, QDateTime::currentDateTime()); });
    } else if (href == commands::FormerMembers) {
        showInInfo([](GuildStore& c) { return FormerMembersPage(c); });
    } else if (href == commands::Notices) {
        showNotices(m_session.noticeLine());
    } else {
        // Any word not listed here goes to the officer commands; an unknown one does nothing.
        handleOfficerCommand(href);
    }
    // The status page is rebuilt after every command, including after the chooser's blocking run.
    ShowMain();
}

void frmMain::htmMembers_HyperlinkClick(const QString& href) {
    if (href == commands::AddNew) {
        // Over the list's first line, below the find box when that is open.
        m_txtAdd->move(m_txtAdd->x(), m_htmMembers->y());
        m_txtAdd->show();
        m_txtAdd->raise();
        m_txtAdd->setFocus(Qt::OtherFocusReason);
        // Without a focused window (tests, offscreen) no focus event arrives.
        if (!m_txtAdd->hasFocus())
            txtAddFocusGained();
        return;
    }
    // Any other link is a character name.
    showCharacter(NameFromLinkTarget(href));
}

void frmMain::showCharacter(const QString& name) {
    GuildStore* store = m_session.store();
    // Without a store the panel keeps what it shows.
    if (!store)
        return;
    // Option 17: a main character's panel also shows when its player last played.
    m_htmInfo->setDocumentHTML(CharacterInfoPage(*store, name, true, m_playerLastLogin) +
                               WatchPiece(*store, name));
}

void frmMain::htmInfo_HyperlinkClick(const QString& href) {
    // Only the main character link uses the rest; the prefixes are tested in this order, and the
    // name link is the last resort.
    const QString rest = InfoLinkRest(href);
    if (href.startsWith(commands::DeletePrefix)) {
        deleteCharacter(href);
    } else if (href.startsWith(commands::MainCharPrefix)) {
        // Built once and reused; once a main character is chosen the list, status page and that
        // character's panel are shown anew.
        if (!m_mainChar) {
            m_mainChar = new frmMainChar(m_session);
            m_mainChar->setWindowIcon(windowIcon());
            connect(m_mainChar, &frmMainChar::mainCharChosen, this, [this](const QString& name) {
                LoadMembers();
                ShowMain();
                showCharacter(name);
            });
        }
        m_mainChar->InitializeForm(rest);
    } else if (href.startsWith(commands::HistoryPrefix)) {
        const QString name = NameFromLinkTarget(href.mid(commands::HistoryPrefix.size()));
        showInInfo([&name](GuildStore& c) { return CharacterHistoryPage(c, name); });
    } else if (href.startsWith(commands::RestorePrefix)) {
        restoreFormer(href.mid(commands::RestorePrefix.size()));
    } else if (href.startsWith(commands::WebhookPrefix)) {
        noticeCommand(href.mid(commands::WebhookPrefix.size()));
    } else if (handleOfficerCommand(href)) {
        ShowMain();
    } else {
        // A name link shows that very character, dashes and all.
        showCharacter(NameFromLinkTarget(href));
    }
}

void frmMain::deleteCharacter(const QString& href) {
    GuildStore* store = m_session.store();
    if (!store)
        return;
    const DeletionPlan plan = PlanDeletion(*store, href);
    const MessageAnswer answer =
        m_session.state().silentMode()
            ? MessageAnswer::Yes
            : userDialogs().ask(plan.question, MessageButtons::YesNo, MessageIcon::Warning);
    if (answer == MessageAnswer::Yes && !DeleteCharacterByHand(*store, plan, historyContext()))
        reportUnchangedDatabase();
    // The list is read again even when the answer was no; then the first alt is shown if the plan
    // names one, otherwise the panel is emptied.
    LoadMembers();
    if (!plan.alts.isEmpty())
        showCharacter(plan.alts.first());
    else
        clearInfo();
    ShowMain();
}

void frmMain::restoreFormer(const QString& number) {
    GuildStore* store = m_session.store();
    if (!store)
        return;
    bool ok = false;
    const qint64 id = number.toLongLong(&ok);
    // A number that does not parse passes a default Restoration to the switch.
    const Restoration restoration = ok ? RestoreFormerByHand(*store, id) : Restoration();
    switch (restoration.result) {
    case RestoreResult::Restored:
        LoadMembers();
        ShowMain();
        showCharacter(restoration.name);
        return;
    case RestoreResult::AlreadyStored:
        showWarning(tr("%1 ist schon wieder in der Liste der Mitglieder und wird "
                       "darum nicht wiederhergestellt.")
                        .arg(restoration.name));
        break;
    case RestoreResult::Failed:
        reportUnchangedDatabase();
        break;
    case RestoreResult::NotFound:
        break;
    }
    // Except after a restore, the former members page is shown again.
    showInInfo([](GuildStore& c) { return FormerMembersPage(c); });
}

namespace {

// The address holds a token: typed into a box that does not show it.
bool askWebhookAddress(QWidget* parent, QString& text) {
    bool ok = false;
    text = QInputDialog::getText(
        parent, QCoreApplication::translate("WebhookPrompt", "Webhook-Adresse"),
        QCoreApplication::translate("WebhookPrompt", "Adresse des Webhooks (https://…):"),
        QLineEdit::Password, QString(), &ok);
    return ok;
}

} // namespace

void frmMain::showNotices(const QString& line) {
    // Without a guild the panel is left as it is.
    if (m_session.state().guildName().isEmpty())
        return;
    m_htmInfo->setDocumentHTML(NoticeSettingsPage(m_session.state(), line));
}

void frmMain::noticeCommand(const QString& word) {
    const GuildState& state = m_session.state();
    QString line;
    if (word == commands::WebhookAddress) {
        QString text;
        // m_addressPrompt, when set, replaces the input dialog; a cancelled entry only redraws the
        // page without a line.
        const bool entered =
            m_addressPrompt ? m_addressPrompt(text) : askWebhookAddress(this, text);
        if (!entered)
            return showNotices();
        line = notify::StoreWebhookAddress(state, text);
        // An empty line from storing means it worked, so the success text is shown in its place.
        if (line.isEmpty())
            line = tr("Die Webhook-Adresse ist gespeichert.");
    } else if (word == commands::WebhookClear) {
        line = notify::ClearWebhook(state);
        if (line.isEmpty()) {
            line = tr("Die Webhook-Adresse ist gelöscht.");
            // The session's notice line is emptied too, and the status page that shows it is
            // rebuilt.
            m_session.setNoticeLine(QString());
            ShowMain();
        }
    } else if (word == commands::WebhookChat || word == commands::WebhookData) {
        // A failed store is warned about; the page then shows no line.
        warnUnlessStored(state, notify::StoreBodyShape(state, word == commands::WebhookData
                                                                  ? notify::BodyShape::Data
                                                                  : notify::BodyShape::Chat));
    } else if (word == commands::WebhookEveryLevel || word == commands::WebhookLevel50) {
        warnUnlessStored(state, notify::StoreLevelChoice(state, word == commands::WebhookLevel50
                                                                    ? notify::LevelChoice::Only50
                                                                    : notify::LevelChoice::Every));
    } else if (word == commands::WebhookTest) {
        // The panels are disabled while the test notice is sent, and the send's result line is
        // shown.
        Wait(0.001);
        line = notify::SendTestNotice(state, m_session.noticeLimits()).line;
        Wait(0);
    }
    showNotices(line);
}

void frmMain::showInInfo(const std::function<QString(GuildStore&)>& build) {
    // Without a store the panel keeps what it shows.
    if (GuildStore* store = m_session.store())
        m_htmInfo->setDocumentHTML(build(*store));
}

bool frmMain::handleOfficerCommand(const QString& href) {
    GuildStore* store = m_session.store();
    // false without a store, so the info link handler falls through to showCharacter, which also
    // returns without a store.
    if (!store)
        return false;
    // Taken once so every page is built against the same moment. The lambdas capture it by
    // reference, which holds because showInInfo calls them before returning.
    const QDateTime now = m_session.runMoment();
    if (href.startsWith(commands::TrendPrefix)) {
        showTrend(TrendRangeFromKey(href.mid(commands::TrendPrefix.size())));
    } else if (href == commands::Cleanup) {
        const int weeks = session::CleanupWeeks(m_session.state());
        showInInfo([weeks, &now](GuildStore& c) { return CleanupPage(c, weeks, now); });
    } else if (href == commands::Promotions) {
        const QMap<int, int> days = session::PromotionDays(m_session.state());
        showInInfo([&days, &now](GuildStore& c) { return PromotionsPage(c, days, now); });
    } else if (href == commands::WatchList) {
        showInInfo([](GuildStore& c) { return WatchListPage(c); });
    } else if (href.startsWith(commands::WatchPrefix)) {
        markPlayer(NameFromLinkTarget(href.mid(commands::WatchPrefix.size())));
    } else if (href.startsWith(commands::UnwatchPrefix)) {
        // The watch list is shown again whether or not the unmark worked.
        if (!store->unmarkPlayer(NameFromLinkTarget(href.mid(commands::UnwatchPrefix.size()))))
            reportUnchangedDatabase();
        showInInfo([](GuildStore& c) { return WatchListPage(c); });
    } else {
        return false;
    }
    return true;
}

void frmMain::showTrend(TrendRange range) {
    GuildStore* store = m_session.store();
    if (!store)
        return;
    m_trendDays = GuildTrend(store->runSnapshots(), range, m_session.runMoment().date());
    // At the panel's width, less the room of its scroll bar and margins.
    const int width = std::max(200, m_htmInfo->width() - 30);
    // The chart speaks the program's language.
    m_trendPicture =
        DrawTrendChart(exporter::LayOutTrendChart(m_trendDays, width, core::currentLanguage()));
    // The picture must be drawn before the page is set, because the page loads it through
    // loadImage from m_trendPicture.
    m_htmInfo->setDocumentHTML(TrendPage(range));
}

void frmMain::markPlayer(const QString& name) {
    GuildStore* store = m_session.store();
    if (!store || name.isEmpty())
        return;
    // Starts from the stored reason, so an edit keeps it and a cancel leaves the mark unchanged.
    QString reason = store->watchMark(name).reason;
    if (!userDialogs().askText(tr("Warum soll %1 nicht wieder aufgenommen werden?").arg(name),
                               &reason))
        return;
    if (!store->markPlayer(name, reason.trimmed(), HistoryMoment(m_session.runMoment())))
        reportUnchangedDatabase();
    showInInfo([](GuildStore& c) { return WatchListPage(c); });
}

void frmMain::reportUnchangedDatabase() {
    GuildStore* store = m_session.store();
    // Without a store the error part is empty.
    showWarning(tr("Die Datenbank der Gilde %1 konnte nicht geändert werden; sie "
                   "bleibt, wie sie vorher war.\r\n\r\n%2")
                    .arg(m_session.state().guildName(), store ? store->errorText() : QString()));
}

HistoryContext frmMain::historyContext() const {
    HistoryContext history;
    // Only the enabled flag is set; every other field keeps its default.
    history.enabled = m_session.recordsHistory();
    return history;
}

void frmMain::txtAddFocusGained() {
    // The hint is selected, so the first typed key replaces it.
    m_txtAddTag = AddHint();
    m_txtAdd->setText(AddHint());
    m_txtAdd->selectAll();
}

void frmMain::txtAddEnter() {
    // Hidden first: the focus loss this causes finds the box hidden, so txtAddFocusLost does not
    // store the name a second time.
    m_txtAdd->hide();
    const QString text = m_txtAdd->text();
    // An empty box or the untouched hint stores nothing.
    if (text.isEmpty() || text == AddHint())
        return;
    GuildStore* store = m_session.store();
    if (!store)
        return;
    const QString refusal = AddBoxRefusal(text);
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    const QString name = AddCharacterByHand(*store, text, historyContext());
    LoadMembers();
    // An empty name means nothing was added, so the panel is left as it is.
    if (!name.isEmpty())
        showCharacter(name);
}

void frmMain::txtAddEscape() {
    // Leaves without storing; the focus loss that follows sees the box hidden.
    m_txtAdd->hide();
}

void frmMain::txtAddFocusLost() {
    // Hidden already by Enter or Escape: nothing to do.
    if (!m_txtAdd->isVisible())
        return;
    // Focus taken by a mouse press: storing now would rebuild the list under
    // the pointer, and the release would click whichever name moved there.
    // The name is stored once the button is up.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_txtAdd->hide();
        m_addAfterRelease = true;
        qApp->installEventFilter(this);
        return;
    }
    // Focus lost by keyboard or another window: the text is stored as Enter would.
    txtAddEnter();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the application for one release only, and removed at the first one.
    if (m_addAfterRelease && event->type() == QEvent::MouseButtonRelease) {
        m_addAfterRelease = false;
        qApp->removeEventFilter(this);
        // After the release has been handled, so the click keeps its target.
        QTimer::singleShot(0, this, [this] { txtAddEnter(); });
    }
    // The release itself is passed on, not swallowed.
    return QWidget::eventFilter(watched, event);
}

void frmMain::RunGuildChooser() {
    // Without this flag the link is ignored.
    if (!m_guildChooserAvailable)
        return;
    // The main window stays enabled while it waits: a second "GUILD" only
    // brings the open chooser to the front.
    if (m_guildChooser) {
        m_guildChooser->raise();
        m_guildChooser->activateWindow();
        return;
    }
    m_guildChooser = new frmGetURL(m_session);
    m_guildChooser->setWindowIcon(windowIcon());
    connect(m_guildChooser, &frmGetURL::guildChosen, this, &frmMain::txtGuild_Change);
    m_guildChooser->InitializeForm();
    // Waits without blocking events, checking every 40 ms until the chooser is hidden or deleted;
    // the QPointer becomes null when WA_DeleteOnClose deletes it.
    while (m_guildChooser && m_guildChooser->isVisible()) {
        QCoreApplication::processEvents();
        QThread::msleep(40);
    }
    // The list is reloaded and the panel emptied whether or not a guild was picked.
    LoadMembers();
    clearInfo();
}

void frmMain::RunUpdate() {
    Wait(0.001);
    // The result is kept in m_lastUpdate.
    m_lastUpdate = session::RunUpdate(m_session);
    LoadMembers();
    clearInfo();
    Wait(0);
}

void frmMain::RunImport() {
    // Created and connected once, then only shown again; it does not block the main window.
    if (!m_import) {
        m_import = new frmImport(m_session);
        m_import->setWindowIcon(windowIcon());
        connect(m_import, &frmImport::characterClicked, this, &frmMain::htmMembers_HyperlinkClick);
        connect(m_import, &frmImport::membersChanged, this, [this] {
            LoadMembers();
            clearInfo();
            m_htmInfo->refresh();
        });
        connect(m_import, &frmImport::clickHandled, this, &frmMain::ShowMain);
    }
    m_import->show();
    m_import->raise();
    m_import->activateWindow();
}

frmExport* frmMain::exportDialog() {
    if (!m_export) {
        m_export = new frmExport(m_session, this);
        connect(m_export, &frmExport::optionsStored, this, &frmMain::readPanelOptions);
        // The dialog is deleted when it finishes, and the QPointer then lets the next call build a
        // fresh one that reads the options anew.
        m_export->setAttribute(Qt::WA_DeleteOnClose);
    }
    return m_export.data();
}

void frmMain::RunExport() {
    if (m_session.state().guildName().isEmpty())
        return;
    // Modal: returns when the dialog is done.
    exportDialog()->exec();
}

void frmMain::RunRanks() {
    GuildStore* store = m_session.store();
    if (!store)
        return;
    // A modal dialog on the stack, gone after each use.
    frmRanks dialog(*store, this);
    dialog.exec();
}

session::MacroReport frmMain::RunMacro(bool silent) {
    DialogMacroSteps steps(*this);
    // The windows stay silent too while the run is: its dialogs show what it
    // does, and the unattended rules answer their questions.
    // The database is opened first, so one that cannot be opened is told
    // as at any other start.
    m_session.store();
    GuildState& state = m_session.state();
    state.setSilentMode(silent);
    m_lastMacro = session::RunMacro(m_session, silent, steps);
    // Reset to false after the run, whatever it was before.
    state.setSilentMode(false);
    return m_lastMacro;
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRule();
}

void frmMain::applyResizeRule() {
    // Recorded on each resize so tmrResizeTick keeps refreshing while the window is still being
    // resized.
    m_lastResizeMSecs = QDateTime::currentMSecsSinceEpoch();
    const int windowWidth = tw(width());
    const int windowHeight = tw(height());
    const auto geometryTw = [](QWidget* w) {
        return QRect(tw(w->x()), tw(w->y()), tw(w->width()), tw(w->height()));
    };
    // m_widthMargin of 0 marks the first call. The design layout's margins, the main frame's share
    // of the window height and the label insets are measured then, in twips.
    if (m_widthMargin == 0) {
        const QRect main = geometryTw(m_fraMain);
        const QRect members = geometryTw(m_fraMembers);
        m_ratioMainHeight = main.height();
        m_ratioWindowHeight = windowHeight;
        m_widthMargin = windowWidth - main.width();
        m_bottomMargin = windowHeight - members.top() - members.height();
        m_labelWidthInset = main.width() - tw(m_htmMain->width());
        m_labelHeightInset = main.height() - tw(m_htmMain->height());
    }
    // A size that would become negative is skipped; every other one is set.
    const auto setWidth = [](QWidget* w, qint64 widthTw) {
        if (widthTw >= 0)
            w->resize(px(int(widthTw)), w->height());
    };
    const auto setHeight = [](QWidget* w, qint64 heightTw) {
        if (heightTw >= 0)
            w->resize(w->width(), px(int(heightTw)));
    };

    setWidth(m_fraMain, windowWidth - m_widthMargin);
    if (m_ratioWindowHeight > 0)
        setHeight(m_fraMain, qint64(windowHeight) * m_ratioMainHeight / m_ratioWindowHeight);
    const QRect main = geometryTw(m_fraMain);
    setWidth(m_htmMain, main.width() - m_labelWidthInset);
    setHeight(m_htmMain, main.height() - m_labelHeightInset);

    // The horizontal gap between the two lower frames is used again as the vertical gap below the
    // main frame.
    const int gap = tw(m_fraInfo->x()) - tw(m_fraMembers->x()) - tw(m_fraMembers->width());
    m_fraMembers->move(m_fraMembers->x(), px(main.top() + main.height() + gap));
    setHeight(m_fraMembers, windowHeight - tw(m_fraMembers->y()) - m_bottomMargin);
    setHeight(m_htmMembers, tw(m_fraMembers->height()) - m_labelHeightInset);
    if (!m_txtFind->isHidden())
        placeMemberList();

    m_fraInfo->move(m_fraInfo->x(), m_fraMembers->y());
    setHeight(m_fraInfo, tw(m_fraMembers->height()));
    // The info frame's right edge is aligned with the main frame's right edge.
    setWidth(m_fraInfo, main.width() - tw(m_fraInfo->x()) + main.left());
    // The info label takes the member label's height, so both panels end at the same line.
    setHeight(m_htmInfo, tw(m_htmMembers->height()));
    setWidth(m_htmInfo, tw(m_fraInfo->width()) - m_labelWidthInset);
    placeSplitHandle();
    // Switched on, not restarted: while the window is being dragged the
    // panels keep being redrawn at the timer's beat.
    if (!m_tmrResize.isActive())
        m_tmrResize.start();
}

// Compares whole seconds, rounded down also for negative times, so recent means the same or the
// next whole second. For example, last 1999 and now 3000 gives 3-1=2, not recent after 1001 ms;
// last 1000 and now 2999 gives 2-1=1, still recent after 1999 ms.
bool ResizeStillRecent(qint64 lastResizeMSecs, qint64 nowMSecs) {
    const auto wholeSeconds = [](qint64 msecs) {
        return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    };
    return wholeSeconds(nowMSecs) - wholeSeconds(lastResizeMSecs) <= 1;
}

// Each 250 ms tick lays out all three labels again while resizes are recent; the timer stops
// itself once they are not.
void frmMain::tmrResizeTick() {
    if (ResizeStillRecent(m_lastResizeMSecs, QDateTime::currentMSecsSinceEpoch())) {
        for (html::HTMLLabel* label : {m_htmMain, m_htmMembers, m_htmInfo})
            label->refresh(true, true);
    } else {
        m_tmrResize.stop();
    }
}

} // namespace kelvorn::windows
