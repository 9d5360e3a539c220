// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/webhookaddress.h"

#include "core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvorn::notify {

namespace {

// Only these two host texts count; other loopback forms such as ::1 are refused for http.
bool isLoopbackHost(const QString& host) {
    return host == QLatin1String("127.0.0.1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// Writes the bytes to a new file that only the owner can read from its first
// moment on, then renames it over the old one.
bool writePrivately(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    // The process id keeps temporaries of different processes apart; a leftover of this process is
    // unlinked so O_EXCL below can create the file fresh.
    const QByteArray temporary = target + ".tmp" + QByteArray::number(qint64(::getpid()));
    ::unlink(temporary.constData());
    // O_EXCL refuses any existing file or link at that name, so the bytes go only into a file
    // created here.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode above is filtered by the umask; this sets it exactly.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    qint64 written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        // An interrupted write is retried; a write of 0 counts as failure, so the loop cannot spin
        // forever.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += n > 0 ? n : 0;
    }
    // The bytes reach the disk before the rename, so the target never names a partly written file;
    // fsync and close run even after a failed write, so the descriptor is always released.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temporary.constData(), target.constData()) == 0;
    // On any failure the temporary is removed and the old file stays in place.
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace

QString WebhookAddressPath(const core::GuildState& state) {
    return core::GuildPaths(state).webhookAddress();
}

QString AddressRefusal(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    // A malformed address, a missing host or another scheme gets the general message; http to any
    // other host gets the stricter one.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QCoreApplication::translate(
            "WebhookAddress", "Die Webhook-Adresse muss mit https:// beginnen und einen Server "
                              "nennen.");
    if (scheme == QLatin1String("http") && !isLoopbackHost(address.host()))
        return QCoreApplication::translate(
            "WebhookAddress", "Die Webhook-Adresse muss mit https:// beginnen; http:// ist nur "
                              "für 127.0.0.1 und localhost erlaubt.");
    return {};
}

QString MaskedAddress(const QUrl& address) {
    // Port, user info, path and query are all left out, since host() holds none of them.
    return address.scheme().toLower() + QStringLiteral("://") + address.host() +
           QStringLiteral("/…");
}

StoredAddress ReadWebhookAddress(const core::GuildState& state) {
    StoredAddress stored;
    const QString path = WebhookAddressPath(state);
    struct stat info {};
    // When stat fails, both fields stay empty, so callers treat the address as not set.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stored;
    // Any group or other permission bit refuses the file before it is opened, so a file with mode
    // 0640 is never read.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        stored.error =
            QCoreApplication::translate("WebhookAddress",
                                        "Die Datei %1 mit der Webhook-Adresse ist auch für andere "
                                        "lesbar und wird darum nicht benutzt; "
                                        "„chmod 600“ schützt sie.")
                .arg(QDir::toNativeSeparators(path));
        return stored;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        stored.error =
            QCoreApplication::translate("WebhookAddress",
                                        "Die Datei %1 mit der Webhook-Adresse kann nicht gelesen "
                                        "werden.")
                .arg(QDir::toNativeSeparators(path));
        return stored;
    }
    // The stored newline and blanks are trimmed; strict parsing marks malformed text invalid,
    // which AddressRefusal then reports.
    const QUrl address(QString::fromUtf8(file.readAll()).trimmed(), QUrl::StrictMode);
    const QString refusal = AddressRefusal(address);
    if (!refusal.isEmpty()) {
        stored.error =
            QCoreApplication::translate("WebhookAddress",
                                        "Die Datei %1 enthält keine brauchbare Webhook-Adresse: %2")
                .arg(QDir::toNativeSeparators(path), refusal);
        return stored;
    }
    stored.address = address;
    return stored;
}

QString StoreWebhookAddress(const core::GuildState& state, const QString& text) {
    if (state.guildName().isEmpty())
        return QCoreApplication::translate("WebhookAddress", "Es ist keine Gilde gewählt.");
    const QString trimmed = text.trimmed();
    const QUrl address(trimmed, QUrl::StrictMode);
    // An empty text gets its own message before AddressRefusal would call it malformed.
    if (trimmed.isEmpty())
        return QCoreApplication::translate("WebhookAddress",
                                           "Es wurde keine Webhook-Adresse angegeben.");
    const QString refusal = AddressRefusal(address);
    if (!refusal.isEmpty())
        return refusal;
    // The address file lives in the home folder, which may not exist yet.
    core::MakeFolder(state.homeFolder());
    // A trailing newline is added here, and ReadWebhookAddress trims it off again.
    if (!writePrivately(WebhookAddressPath(state), trimmed.toUtf8() + '\n'))
        return QCoreApplication::translate(
                   "WebhookAddress", "Die Webhook-Adresse konnte nicht in %1 gespeichert werden.")
            .arg(QDir::toNativeSeparators(WebhookAddressPath(state)));
    return {};
}

QString ClearWebhookAddress(const core::GuildState& state) {
    const QString path = WebhookAddressPath(state);
    // A file that is already absent counts as cleared.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return QCoreApplication::translate(
                   "WebhookAddress",
                   "Die Datei %1 mit der Webhook-Adresse konnte nicht gelöscht werden.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

} // namespace kelvorn::notify
