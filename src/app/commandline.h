// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kelvorn::app {

struct CommandLine {
    QString home;
    QString herald;
    QString screenshot;
    QString show;
    // The guild chosen by names before start-up; all three or none.
    QString server;
    QString realm;
    QString guild;
    // The member list as data into these files, then the program ends.
    QString exportCsv;
    QString exportJson;
    // Moves the guild to the PostgreSQL server of this connection line, then
    // the program ends.
    QString moveGuildTo;
    // The current guild's webhook address from standard input ("-"), or removed.
    bool setWebhook = false;
    bool clearWebhook = false;
    // An officer's list ("inactive", "promotions", "watch") to standard
    // output, then the program ends.
    QString report;
    // "de" or "en" (checked); empty when not given.
    QString language;
    bool help = false;
    bool version = false;
    // With auto: no summary line on standard output when the run succeeds.
    bool quiet = false;
    // "auto" in lower case anywhere in an argument that is not the value of
    // one of the options above.
    bool autoRun = false;
    QString error;

    bool choosesGuild() const { return !guild.isEmpty(); }
    bool changesWebhook() const { return setWebhook || clearWebhook; }
    bool wantsReport() const { return !report.isEmpty(); }
    bool wantsDataExport() const { return !exportCsv.isEmpty() || !exportJson.isEmpty(); }
    bool movesGuild() const { return !moveGuildTo.isEmpty(); }
};

// Reads the arguments after the program name. Every argument is an option
// the program knows, the value of one, or the word that asks for the
// unattended run; anything else is an error (`error`, German, one line).
CommandLine parseCommandLine(const QStringList& arguments);

// Texts are in the language installed when they are made (German source).
// The short form printed after an error: "Aufruf: kelvorn [auto] [Optionen], mehr mit --help."
QString usageLine();

QString usageText();

} // namespace kelvorn::app
