// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kelvorn::core {
namespace {

// Why a write failed, in German for the common causes; the system's own
// words otherwise.
QString reasonFor(int error, const QFileDevice& file) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("WholeFile", "der Datenträger ist voll");
    case EFBIG:
        return QCoreApplication::translate("WholeFile", "die Datei wäre zu groß");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("WholeFile", "keine Berechtigung");
    case EROFS:
        return QCoreApplication::translate("WholeFile", "der Datenträger ist schreibgeschützt");
    default:
        return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
    }
}

// QSaveFile::commit() ignores a failed sync, and an error of the last flush
// inside it does not stop the rename (a full disk then leaves a short file
// in place of the old one), so both are done and checked here first.
bool syncToDisk(QFileDevice& file, QString* error) {
    errno = 0;
    if (!file.flush()) {
        if (error)
            *error = reasonFor(errno, file);
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        if (error)
            *error = reasonFor(errno, file);
        return false;
    }
    return true;
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString& path) : m_file(std::make_unique<QSaveFile>(path)) {
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = reasonFor(errno, *m_file);
        m_failed = true;
    }
}

WholeFileWriter::~WholeFileWriter() = default;

bool WholeFileWriter::write(QByteArrayView bytes) {
    if (m_failed)
        return false;
    errno = 0;
    if (m_file->write(bytes.data(), bytes.size()) != bytes.size()) {
        m_error = reasonFor(errno, *m_file);
        m_failed = true;
        m_file->cancelWriting();
    }
    return !m_failed;
}

bool WholeFileWriter::commit(QString* error) {
    if (!m_failed && !syncToDisk(*m_file, &m_error)) {
        m_failed = true;
        m_file->cancelWriting();
    }
    if (!m_failed) {
        errno = 0;
        if (!m_file->commit()) {
            m_error = reasonFor(errno, *m_file);
            m_failed = true;
        }
    }
    if (m_failed && error)
        *error = m_error;
    return !m_failed;
}

bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* error) {
    WholeFileWriter file(path);
    file.write(bytes);
    return file.commit(error);
}

bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = reasonFor(errno, file);
        return false;
    }
    const qint64 before = file.size();
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = reasonFor(errno, file);
    } else if (syncToDisk(file, error)) {
        return true;
    }
    // A part of a line is taken back, so the next append starts a line.
    if (file.size() > before)
        file.resize(before);
    return false;
}

} // namespace kelvorn::core
