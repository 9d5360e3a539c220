// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace kelvorn::core {

// The program's state that every location and the guild connection follow:
// the current guild name (empty while none is chosen), the address of its
// roster, and the silent flag of the unattended run. The main window owns it.
// Only the windows and the command line set and read the silent flag (and
// the settings files' own warning, until it too gives its failure back);
// the layers between give failures back as values.
class GuildState final : public QObject {
    Q_OBJECT
public:
    explicit GuildState(const QString& homeFolder, QObject* parent = nullptr);

    // The program's home folder, without a trailing separator.
    QString homeFolder() const { return m_homeFolder; }

    QString guildName() const { return m_guildName; }
    // Emits guildNameChanged only when the text really changes.
    void setGuildName(const QString& name);

    QString guildURL() const { return m_guildURL; }
    void setGuildURL(const QString& url) { m_guildURL = url; }

    bool silentMode() const { return m_silentMode; }
    void setSilentMode(bool on) { m_silentMode = on; }

    // Base address of the roster service; empty when none is configured.
    QString heraldURL() const { return m_heraldURL; }
    void setHeraldURL(const QString& url) { m_heraldURL = url; }

signals:
    void guildNameChanged(const QString& name);

private:
    QString m_homeFolder;
    QString m_guildName;
    QString m_guildURL;
    QString m_heraldURL;
    bool m_silentMode = false;
};

// The home folder: the --home option when given, else KELVORN_HOME, else the
// per-user data folder ("kelvorn" below the XDG data home). Created when missing.
QString resolveHomeFolder(const QString& homeOption);
// The same folder, not created.
QString homeFolderPath(const QString& homeOption);

// The roster service base address: the --herald option when given, else
// KELVORN_HERALD, else Settings/Herald of the program settings file.
QString resolveHeraldURL(const QString& heraldOption, const QString& programSettingsFile);

} // namespace kelvorn::core
