// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/guildsession.h"

#include "core/settings.h"
#include "export/exportpages.h"

namespace kelvorn::session {

using namespace core;

GuildSession::GuildSession(const QString& homeFolder, QObject* parent)
    : QObject(parent), m_state(homeFolder),
      m_statistics(std::make_unique<exporter::StatisticsCache>()) {
    m_downloadEvents.connectTo(m_downloader);
    m_database.setFailureNotice([this](const QString& message) { tell(message); });
}

GuildSession::~GuildSession() = default;

QDateTime GuildSession::runMoment() const {
    return m_runMoment.isValid() ? m_runMoment : QDateTime::currentDateTime();
}

bool GuildSession::loadStoredGuild() {
    const QString programFile = GetFilePath(m_state, ProgramSettingsFile);
    m_state.setGuildName(GetIniValue(m_state, QStringLiteral("Settings"), QStringLiteral("Guild"),
                                     QString(), programFile));
    m_state.setGuildURL(GetIniValue(m_state, QStringLiteral("Settings"), QStringLiteral("URL"),
                                    QString(), programFile));
    return m_state.guildName().isEmpty() || m_state.guildURL().isEmpty();
}

bool GuildSession::storeGuild() {
    const QString programFile = GetFilePath(m_state, ProgramSettingsFile);
    // A failed write has been reported once; the second would only repeat it.
    return SetIniValue(m_state, QStringLiteral("Settings"), QStringLiteral("Guild"),
                       m_state.guildName(), programFile) &&
           SetIniValue(m_state, QStringLiteral("Settings"), QStringLiteral("URL"),
                       m_state.guildURL(), programFile);
}

void GuildSession::shutDown() {
    if (m_shutDown)
        return;
    m_shutDown = true;
    storeGuild();
    m_rosterRequests.deleteLocalCopies();
}

} // namespace kelvorn::session
