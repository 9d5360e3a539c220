// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmgeturl.h"

#include "core/commandwords.h"
#include "core/messages.h"
#include "core/vocabulary.h"
#include "roster/guildlists.h"
#include "session/guildchoice.h"
#include "windows/twips.h"
#include "windows/waitoverlay.h"
#include "windows/windowreporting.h"

#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace kelvorn::windows {
using namespace core;

// Finds the first entry that collates strictly after the new text and inserts before it; if there
// is none, the text goes at the end. For example, with "Alb" and "Hib" in the list, inserting
// "alb" compares equal to "Alb" (case ignored), which is not greater, and then "Hib" is greater,
// so it lands at index 1.
int AddSorted(QComboBox* list, const QString& text, const QVariant& data) {
    QCollator collator(core::germanLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Starts at the count so that an empty list, or a text after every entry, is appended.
    int index = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (collator.compare(list->itemText(i), text) > 0) {
            index = i;
            break;
        }
    }
    list->insertItem(index, text, data);
    return index;
}

// Empty while no server is current, as after setCurrentIndex(-1).
QString frmGetURL::Adapter::serverText() const {
    return m_dialog.m_cboServers->currentText();
}

QString frmGetURL::Adapter::realmText() const {
    return m_dialog.m_cboRealm->currentText();
}

frmGetURL::frmGetURL(session::GuildSession& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_session(session) {
    // The object names let a macro or test find each control by name.
    setObjectName(QStringLiteral("frmGetURL"));
    ReportInWindows(m_session);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Gilde wählen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(4680), px(3270));

    // Only entries 1 to 3 use their left and top; the first label gets a fixed wrapping rectangle
    // below. The texts are marked for translation under this class's context, so the tr call in
    // the loop finds them.
    const struct {
        int left, top;
        const char* text;
    } labels[] = {
        {105, 135,
         QT_TRANSLATE_NOOP("kelvorn::windows::frmGetURL",
                           "Um im Internet Spielerdaten nachzugucken, muss ich wissen, um welche "
                           "Gilde es überhaupt geht.")},
        {90, 1245, QT_TRANSLATE_NOOP("kelvorn::windows::frmGetURL", "Server:")},
        {90, 1770, QT_TRANSLATE_NOOP("kelvorn::windows::frmGetURL", "Realm:")},
        {90, 2310, QT_TRANSLATE_NOOP("kelvorn::windows::frmGetURL", "Gilde:")},
    };
    // Four entries, matching both the labels table and the m_lblDesc array.
    for (int i = 0; i < 4; ++i) {
        m_lblDesc[i] = new QLabel(tr(labels[i].text), this);
        m_lblDesc[i]->setObjectName(QStringLiteral("lblDesc%1").arg(i));
        if (i == 0) {
            m_lblDesc[i]->setWordWrap(true);
            m_lblDesc[i]->setGeometry(twipRect(105, 135, 4545, 780));
        } else {
            m_lblDesc[i]->adjustSize();
            m_lblDesc[i]->move(px(labels[i].left), px(labels[i].top));
        }
    }
    m_cboServers = addList(twipRect(960, 1185, 3510, 345), "cboServers");
    m_cboRealm = addList(twipRect(960, 1710, 3510, 345), "cboRealm");
    m_cboGuilds = addList(twipRect(960, 2235, 3510, 345), "cboGuilds");
    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipRect(3480, 2760, 990, 345));
    m_picWait = new WaitOverlay(this, WaitOverlay::Layout::InFrame);

    // Each pick by the user, also of the entry already shown: picking the
    // same guild again stores it again.
    connect(m_cboServers, &QComboBox::activated, this, &frmGetURL::cboServers_Click);
    connect(m_cboRealm, &QComboBox::activated, this, &frmGetURL::cboRealm_Click);
    connect(m_cboGuilds, &QComboBox::activated, this, &frmGetURL::cboGuilds_Click);
    // Closing goes through closeEvent, which cancels a running download, and WA_DeleteOnClose then
    // deletes the dialog.
    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // From here on the roster requests read server and realm from these combo boxes, and the
    // download events can wait on or discard this dialog; the destructor undoes both.
    m_session.rosterRequests().setServerRealmChoice(&m_adapter);
    m_session.downloadEvents().setGuildChooser(&m_adapter);
}

// Unhooks the adapter only if it is still the registered one, so a chooser registered later stays
// in place.
frmGetURL::~frmGetURL() {
    if (m_session.rosterRequests().serverRealmChoice() == &m_adapter)
        m_session.rosterRequests().setServerRealmChoice(nullptr);
    if (m_session.downloadEvents().guildChooser() == &m_adapter)
        m_session.downloadEvents().setGuildChooser(nullptr);
}

QComboBox* frmGetURL::addList(const QRect& geometry, const char* name) {
    // A drop-down list that takes no typed text.
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setGeometry(geometry);
    return list;
}

template <typename Request>
bool frmGetURL::fetch(Request request) {
    // A close during the request may delete the dialog in a nested event
    // loop (a message box); the guard tells whether it is still there.
    const QPointer<frmGetURL> alive(this);
    // Kept in a local because the request may delete this dialog; the member reference would then
    // no longer be usable.
    session::GuildSession& session = m_session;
    m_fetching = true;
    // Cleared first, so a close seen during an earlier request does not count against this one.
    m_closed = false;
    QString failure;
    request(&failure);
    // A failed download is told once it has ended, whether or not the
    // dialog is still there.
    if (!failure.isEmpty())
        session.tell(failure);
    // Once deleted, nothing of the dialog may be touched, not even its flags.
    if (!alive)
        return false;
    m_fetching = false;
    // A close that has not deleted the dialog yet still makes the result false.
    return !m_closed;
}

void frmGetURL::closeEvent(QCloseEvent* event) {
    m_closed = true;
    // Only a download started by this dialog is cancelled; closing an idle chooser leaves other
    // transfers alone.
    if (m_fetching)
        m_session.downloader().CancelTransfer();
    QWidget::closeEvent(event);
}

void frmGetURL::InitializeForm() {
    // The overlay is centred within the dialog's fixed size before the dialog is shown.
    m_picWait->move((width() - m_picWait->width()) / 2, (height() - m_picWait->height()) / 2);
    Wait(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Shown before the request so the overlay's bar is visible while the server list loads.
    show();
    Wait(0.001);
    m_cboServers->clear();
    QStringList servers;
    // On false the dialog was closed and may be gone, so the method returns without Wait(0).
    if (!fetch([&](QString* failure) {
            servers = roster::GetServerList(m_session.rosterRequests(), failure);
        }))
        return;
    for (const QString& server : servers)
        AddSorted(m_cboServers, server);
    // Nothing is preselected, so the user's first pick sends activated and fills the realms.
    m_cboServers->setCurrentIndex(-1);
    Wait(0);
}

void frmGetURL::Wait(double progress) {
    setEnabled(progress == 0);
    m_picWait->showProgress(progress);
}

void frmGetURL::cboServers_Click() {
    // Nothing picked yet: the realm list is left as it was.
    if (m_cboServers->currentText().isEmpty())
        return;
    m_cboRealm->clear();
    // The realm list comes from the session and is the same for every server.
    for (const QString& realm : session::RealmNames())
        AddSorted(m_cboRealm, realm);
    m_cboRealm->setCurrentIndex(-1);
    // A guild number of the old server would name an unrelated guild on the new one.
    m_cboGuilds->clear();
}

void frmGetURL::cboRealm_Click() {
    if (!m_cboRealm->currentText().isEmpty()) {
        // While the tag reads "WAIT", the download events see this dialog as busy.
        m_tag = core::commands::WaitTag;
        Wait(0.001);
        m_cboGuilds->clear();
        QList<roster::GuildListEntry> guilds;
        // A closed dialog is left untouched here, because it may already be deleted.
        if (!fetch([&](QString* failure) {
                guilds = roster::GetGuildList(m_session.rosterRequests(), failure);
            }))
            return;
        for (const roster::GuildListEntry& guild : guilds)
            AddSorted(m_cboGuilds, guild.name, guild.number);
        m_cboGuilds->setCurrentIndex(-1);
    }
    // An empty realm skips the fetch and comes straight here to re-enable the dialog.
    m_tag.clear();
    Wait(0);
}

void frmGetURL::cboGuilds_Click() {
    if (m_cboServers->currentText().isEmpty() || m_cboGuilds->currentText().isEmpty())
        return;
    const session::RunReport chosen = session::ChooseGuild(
        m_session, {m_cboServers->currentText(), m_cboRealm->currentText(),
                    m_cboGuilds->currentData().toInt(), m_cboGuilds->currentText()});
    // The settings file's own line is the one told, as for every failed write.
    if (chosen.failed && !chosen.messages.isEmpty() && !m_session.state().silentMode())
        showWarning(chosen.messages.first());
    // Emitted whether or not the choice could be stored.
    emit guildChosen();
}

} // namespace kelvorn::windows
