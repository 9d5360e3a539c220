#include "core/wholefile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kelvorn::core {
namespace {

// QSaveFile::commit() ignores a failed sync, and an error of the last flush
// inside it does not stop the rename (a full disk then leaves a short file
// in place of the old one), so both are done and checked here first.
bool syncToDisk(QFileDevice& file, QString* error) {
    if (!file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!syncToDisk(file, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const qint64 before = file.size();
    if (file.write(bytes) == bytes.size() && syncToDisk(file, error))
        return true;
    if (error && error->isEmpty())
        *error = file.errorString();
    // A part of a line is taken back, so the next append starts a line.
    if (file.size() > before)
        file.resize(before);
    return false;
}

} // namespace kelvorn::core
