// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kelvorn::core {

// Writes `bytes` as the whole new content of `path`: into a temporary file
// beside it, every write, the flush and the sync to disk checked, then
// renamed over the old file (keeping its permissions). On any failure the old
// file stays as it was, the temporary file is gone and `error` (when given)
// holds the system's reason. A full disk is such a failure.
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Appends `bytes` to `path` (created when missing) with one write, then
// flushes and syncs it; false with `error` on any failure. For logs, which
// are never rewritten whole.
bool AppendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace kelvorn::core
