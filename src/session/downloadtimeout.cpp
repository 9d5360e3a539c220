// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/downloadtimeout.h"

#include "core/settings.h"

namespace kelvorn::session {
using namespace core;

namespace {

constexpr int kDefaultSeconds = 30;

int secondsOf(const QString& text) {
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

} // namespace

int DownloadTimeOutSeconds(const GuildState& state) {
    if (const int seconds = secondsOf(qEnvironmentVariable("KELVORN_TIMEOUT")))
        return seconds;
    const QString stored = GetIniValue(state, QStringLiteral("Settings"), QStringLiteral("TimeOut"),
                                       QString(), GetFilePath(state, ProgramSettingsFile));
    if (const int seconds = secondsOf(stored))
        return seconds;
    return kDefaultSeconds;
}

void ApplyDownloadTimeOut(GuildSession& session) {
    session.downloader().setTimeOutSeconds(DownloadTimeOutSeconds(session.state()));
}

} // namespace kelvorn::session
