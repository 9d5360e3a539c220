// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/guildsession.h"

#include "core/settings.h"
#include "export/exportpages.h"

namespace kelvorn::session {

using namespace core;

GuildSession::GuildSession(const QString& homeFolder, QObject* parent)
    : QObject(parent), m_state(homeFolder),
      m_statistics(std::make_unique<exporter::StatisticsCache>()) {
    // The event handlers were built over m_mainWindow, so download progress reaches a window only
    // after setMainWindow has set one.
    m_downloadEvents.connectTo(m_downloader);
    // The lambda calls tell at the moment a database failure happens, so it uses whichever notice
    // is set then, not the one set at construction.
    m_database.setFailureNotice([this](const QString& message) { tell(message); });
}

GuildSession::~GuildSession() = default;

QDateTime GuildSession::runMoment() const {
    // A null moment is read from the clock on every call, so two calls can return different times.
    return m_runMoment.isValid() ? m_runMoment : QDateTime::currentDateTime();
}

bool GuildSession::loadStoredGuild() {
    const ProgramSettings settings(m_state);
    m_state.setGuildName(settings.value(ProgramKey::Guild));
    m_state.setGuildURL(settings.value(ProgramKey::GuildURL));
    // Both values are put into the state even when one of them is empty.
    return m_state.guildName().isEmpty() || m_state.guildURL().isEmpty();
}

SettingsWrite GuildSession::storeGuild() {
    // The first failed write is the one told; the second would only repeat it.
    return ProgramSettings(m_state).store(
        {{ProgramKey::Guild, m_state.guildName()}, {ProgramKey::GuildURL, m_state.guildURL()}});
}

SettingsWrite GuildSession::shutDown() {
    // Later calls return a default SettingsWrite without storing or deleting anything.
    if (m_shutDown)
        return {};
    m_shutDown = true;
    const SettingsWrite stored = storeGuild();
    // The local copies are removed even when storing failed; the storing result is still returned.
    m_rosterRequests.deleteLocalCopies();
    return stored;
}

} // namespace kelvorn::session
