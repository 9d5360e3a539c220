// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QSaveFile;

namespace kelvorn::core {

// Writes `bytes` as the whole new content of `path`: into a temporary file
// beside it, every write, the flush and the sync to disk checked, then
// renamed over the old file (keeping its permissions). On any failure the old
// file stays as it was, the temporary file is gone and `error` (when given)
// holds the system's reason. A full disk is such a failure.
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// A file written whole in pieces: they go into a temporary file beside
// `path` as they come, and only commit() (every write, the flush and the
// sync to disk checked) renames it over the old file. The first failure is
// kept and ends the writing; commit() then reports it and the old file stays
// as it was. Dropped without commit(), it leaves no trace.
class WholeFileWriter final {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // False once any write has failed (the bytes are then dropped).
    bool write(QByteArrayView bytes);
    // The end: false with `error` (the system's reason) when any step failed.
    bool commit(QString* error = nullptr);

private:
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
    bool m_failed = false;
};

// Appends `bytes` to `path` (created when missing) with one write, then
// flushes and syncs it; false with `error` on any failure. For logs, which
// are never rewritten whole.
bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace kelvorn::core
