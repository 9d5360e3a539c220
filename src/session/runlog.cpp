// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/runlog.h"

#include "core/settings.h"
#include "core/wholefile.h"

#include <QFile>
#include <QFileInfo>

namespace kelvorn::session {
using namespace core;

QString RunLogPath(const GuildState& state) {
    return GuildPaths(state).runLog();
}

void RotateRunLog(const QString& path, qint64 limit) {
    if (QFileInfo(path).size() < limit)
        return;
    const QString older = path + QStringLiteral(".1");
    QFile::remove(older);
    // When the rename fails the log simply grows on; it is never truncated.
    QFile::rename(path, older);
}

bool AppendRunLog(const GuildState& state, const QStringList& lines, const QDateTime& moment) {
    MakeFolder(GuildPaths(state).guildFolder());
    RotateRunLog(RunLogPath(state), kRunLogLimit);
    // Appended, never rewritten whole. Each line is one write on a file
    // opened for appending, which the system puts at the end as one piece.
    const QString stamp = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss "));
    for (const QString& line : lines) {
        // A message of several lines stays one line of the log.
        const QByteArray bytes = (stamp + line.simplified() + QLatin1Char('\n')).toUtf8();
        if (!AppendToFile(RunLogPath(state), bytes))
            return false;
    }
    return true;
}

} // namespace kelvorn::session
