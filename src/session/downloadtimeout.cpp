// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/downloadtimeout.h"

#include "core/settings.h"

namespace kelvorn::session {
using namespace core;

namespace {


// Takes a whole number above 0 after trimming, else 0: " 45 " gives 45, while "0", "-5", "abc" or
// an empty text give 0, which the caller treats as unset and falls through to the next source.
int secondsOf(const QString& text) {
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

} // namespace

int DownloadTimeOutSeconds(const GuildState& state) {
    if (const int seconds = secondsOf(qEnvironmentVariable("KELVORN_TIMEOUT")))
        return seconds;
    const ProgramSettings settings(state);
    if (const int seconds = secondsOf(settings.value(ProgramKey::DownloadTimeOut)))
        return seconds;
    // The default goes through the same check, so a default that is no positive whole number
    // yields 0.
    return secondsOf(settingKey(ProgramKey::DownloadTimeOut).defaultValue);
}

void ApplyDownloadTimeOut(GuildSession& session) {
    session.downloader().setTimeOutSeconds(DownloadTimeOutSeconds(session.state()));
}

} // namespace kelvorn::session
