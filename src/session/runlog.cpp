#include "session/runlog.h"

#include "core/settings.h"

#include <QFile>
#include <QFileInfo>

namespace kelvorn::session {
using namespace core;

QString RunLogPath(const GuildState& state) {
    return GetFilePath(state, GuildFolder) + QStringLiteral("auto.log");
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
    MakeFolder(GetFilePath(state, GuildFolder));
    RotateRunLog(RunLogPath(state), kRunLogLimit);
    // Appending, not QSaveFile: a log is never rewritten whole. Each line is
    // one write on a file opened for appending, which the system puts at the
    // end as one piece.
    QFile log(RunLogPath(state));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QString stamp = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss "));
    bool written = true;
    for (const QString& line : lines) {
        // A message of several lines stays one line of the log.
        const QByteArray bytes = (stamp + line.simplified() + QLatin1Char('\n')).toUtf8();
        written = log.write(bytes) == bytes.size() && written;
    }
    return written;
}

} // namespace kelvorn::session
