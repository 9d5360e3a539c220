// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "core/language.h"
#include "session/officerreports.h"

#include <QCoreApplication>

namespace kelvorn::app {

// Arguments are read left to right. Each is matched first against the valued options, then the
// webhook options, then the flags and the auto word. The first error returns the line as filled so
// far, with `error` set. Checks across options run only after the loop.
CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    // Member pointers let one loop store any valued option into its own field.
    const struct {
        const char* name;
        QString CommandLine::*target;
        bool file; // an empty value names no file
    } valued[] = {{"--home", &CommandLine::home, false},
                  {"--herald", &CommandLine::herald, false},
                  {"--screenshot", &CommandLine::screenshot, false},
                  {"--show", &CommandLine::show, false},
                  {"--server", &CommandLine::server, false},
                  {"--realm", &CommandLine::realm, false},
                  {"--guild", &CommandLine::guild, false},
                  {"--export-csv", &CommandLine::exportCsv, true},
                  {"--export-json", &CommandLine::exportJson, true},
                  {"--move-guild-to", &CommandLine::moveGuildTo, false},
                  {"--report", &CommandLine::report, false},
                  {"--lang", &CommandLine::language, false}};
    // Names of the valued options seen, in order, so the checks after the loop can tell which of
    // the guild options were given.
    QStringList given;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool consumed = false;
        for (const auto& option : valued) {
            const QString name = QLatin1String(option.name);
            // Two spellings are accepted. "--guild X" takes the next argument. "--guild=X" takes
            // the text after '=': for "--guild=Die Recken", mid(8) gives "Die Recken".
            if (argument == name) {
                // A valued option as the last argument has no value to take.
                if (i + 1 >= arguments.size()) {
                    line.error = QCoreApplication::translate("CommandLine",
                                                             "Die Option %1 braucht einen Wert.")
                                     .arg(name);
                    return line;
                }
                // The next argument is taken whatever it looks like: "--home --quiet" makes the
                // home folder "--quiet".
                line.*option.target = arguments[++i];
                consumed = true;
            } else if (argument.startsWith(name + QLatin1Char('='))) {
                line.*option.target = argument.mid(name.size() + 1);
                consumed = true;
            } else {
                // Only a non-matching entry moves on to the next table entry. A match falls
                // through to the value checks and then leaves the loop.
                continue;
            }
            // A repeated option overwrites its value, so the last one wins, and its name is
            // recorded again.
            given << name;
            // A guild cannot be found by an empty name.
            const bool choice = option.target == &CommandLine::server ||
                                option.target == &CommandLine::realm ||
                                option.target == &CommandLine::guild ||
                                option.target == &CommandLine::moveGuildTo;
            if (choice && (line.*option.target).isEmpty()) {
                line.error =
                    QCoreApplication::translate("CommandLine", "Die Option %1 braucht einen Wert.")
                        .arg(name);
                return line;
            }
            // The parsed kind is only a check here; the word itself stays in `report`.
            session::OfficerReport kind;
            if (option.target == &CommandLine::report &&
                !session::OfficerReportFromWord(line.report, &kind)) {
                line.error = QCoreApplication::translate("CommandLine",
                                                         "Unbekannte Liste „%1“ für --report; es "
                                                         "gibt inactive, promotions und watch.")
                                 .arg(line.report);
                return line;
            }
            // The word is only checked here; the unparsed text stays in `language`.
            if (option.target == &CommandLine::language && !core::parseLanguage(line.language)) {
                line.error = QCoreApplication::translate("CommandLine",
                                                         "Unbekannte Sprache „%1“ für --lang; es "
                                                         "gibt de und en.")
                                 .arg(line.language);
                return line;
            }
            // "--export-csv=" or an empty next argument would give an empty path, which names no
            // file.
            if (option.file && (line.*option.target).isEmpty()) {
                line.error = QCoreApplication::translate("CommandLine",
                                                         "Die Option %1 braucht einen Dateinamen.")
                                 .arg(name);
                return line;
            }
            // One argument matches at most one option, so the table is not searched further.
            break;
        }
        if (consumed)
            continue;
        // The test is a case-sensitive substring test, so "auto", "--auto" and "autorun" all ask
        // for the unattended run, while "AUTO" falls through to the error. The flags below are
        // compared first.
        const bool autoWord = argument.contains(QLatin1String("auto"));
        // "--set-webhook=-" takes the text after the first '='. The bare form consumes the next
        // argument; with none left, value() gives an empty string, which is refused below.
        if (argument == QLatin1String("--set-webhook") ||
            argument.startsWith(QLatin1String("--set-webhook="))) {
            // The address only from standard input: on the command line it
            // would stay in the shell history and show in the process list.
            const QString value = argument.contains(QLatin1Char('='))
                                      ? argument.section(QLatin1Char('='), 1)
                                      : arguments.value(++i);
            // Only "-" is accepted, so the address itself never comes from the command line.
            if (value != QLatin1String("-")) {
                line.error = QCoreApplication::translate(
                    "CommandLine", "Die Option --set-webhook liest die Adresse von der "
                                   "Standardeingabe und nimmt nur den Wert „-“.");
                return line;
            }
            line.setWebhook = true;
            continue;
        }
        if (argument == QLatin1String("--clear-webhook")) {
            line.clearWebhook = true;
            continue;
        }
        // Flags may repeat; each only sets its field to true.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.help = true;
        } else if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            line.version = true;
        } else if (argument == QLatin1String("--quiet")) {
            line.quiet = true;
        } else if (autoWord) {
            line.autoRun = true;
        } else {
            // A mistyped option or a stray word would otherwise be ignored
            // silently, and a scheduled run would do something else than its
            // author meant.
            line.error = argument.startsWith(QLatin1Char('-')) && argument.size() > 1
                             ? QCoreApplication::translate("CommandLine", "Unbekannte Option „%1“.")
                                   .arg(argument)
                             : QCoreApplication::translate("CommandLine", "Unerwartetes Wort „%1“.")
                                   .arg(argument);
            return line;
        }
    }
    // A guild is named by all three; any one alone names nothing.
    QStringList missing;
    // Presence is judged from `given`; empty values were already refused in the loop.
    for (const char* name : {"--server", "--realm", "--guild"})
        if (!given.contains(QLatin1String(name)))
            missing << QLatin1String(name);
    // None missing means all three were given, and three missing means none was. Otherwise the
    // missing names are joined: with only --server given, the message ends in "--realm und
    // --guild".
    if (!missing.isEmpty() && missing.size() < 3) {
        line.error =
            QCoreApplication::translate("CommandLine", "Die Optionen --server, --realm und --guild "
                                                       "gehören zusammen; es fehlt %1.")
                .arg(missing.join(QCoreApplication::translate("CommandLine", " und ")));
        return line;
    }
    // The run and the data use the stored guild at its stored roster address;
    // a service address given for them would be ignored without a word.
    if (given.contains(QLatin1String("--herald")) && !line.choosesGuild() &&
        (line.autoRun || line.wantsDataExport()))
        line.error = QCoreApplication::translate("CommandLine",
                                                 "Die Option --herald gilt mit auto, --export-csv "
                                                 "und --export-json nur zusammen mit --server, "
                                                 "--realm und --guild; sonst gilt die "
                                                 "gespeicherte Adresse der Gilde.");
    // On success `error` stays empty, which is how callers tell a good parse.
    return line;
}

// Translated at each call, so the text follows the language installed at that time.
QString usageLine() {
    return QCoreApplication::translate("CommandLine",
                                       "Aufruf: kelvorn [auto] [Optionen], mehr mit --help.");
}

// The whole help is one translatable string with its columns aligned by spaces, so a translation
// has to keep that alignment itself.
QString usageText() {
    return QCoreApplication::translate(
        "CommandLine",
        "Aufruf: kelvorn [auto] [Optionen]\n"
        "\n"
        "DAoC Kelvorn verwaltet die Mitglieder einer Gilde von Dark Age of Camelot.\n"
        "\n"
        "  auto                 letzten Import und Export wiederholen und beenden\n"
        "                       (Umschalt oder Strg beim Start gedrückt: Fenster zeigen)\n"
        "  --home ORDNER        Datenordner (sonst KELVORN_HOME, sonst\n"
        "                       ~/.local/share/kelvorn)\n"
        "  --herald URL         Adresse des Herald-Dienstes (sonst KELVORN_HERALD,\n"
        "                       sonst Settings/Herald in kelvorn.ini); mit auto,\n"
        "                       --export-csv oder --export-json nur zusammen mit\n"
        "                       --server, --realm und --guild\n"
        "  --screenshot DATEI   Hauptfenster als PNG speichern und beenden\n"
        "  --show NAME          mit --screenshot: diesen Char im Infofeld zeigen\n"
        "  --server NAME --realm REALM --guild NAME\n"
        "                       vor dem Start diese Gilde wählen, ohne Fenster: Server\n"
        "                       und Gilde wie im Herald (Groß-/Kleinschreibung egal),\n"
        "                       Realm Albion, Hibernia, Midgard oder alb, hib, mid;\n"
        "                       nur alle drei zusammen. Unbekannter Server, Realm oder\n"
        "                       Gilde, zwei Gilden des Namens oder ein Downloadfehler:\n"
        "                       eine Zeile auf der Fehlerausgabe, Status 2, keine\n"
        "                       Datei geändert\n"
        "  --export-csv DATEI   Mitgliederliste der Gilde als CSV-Datei speichern und\n"
        "                       beenden (mit auto: nach dem Makro)\n"
        "  --export-json DATEI  dasselbe als JSON-Datei\n"
        "  --move-guild-to URI  die Gilde mit allen Tabellen auf einen PostgreSQL-Server\n"
        "                       kopieren und dann dort weiterführen (URI ohne Benutzer\n"
        "                       und Kennwort, die stehen in ~/.pgpass), und beenden\n"
        "  --set-webhook -      Webhook-Adresse der Gilde für Benachrichtigungen von der\n"
        "                       Standardeingabe lesen und geschützt speichern (nur\n"
        "                       https://, http:// nur für 127.0.0.1 und localhost)\n"
        "  --clear-webhook      Webhook-Adresse der Gilde löschen\n"
        "  --quiet              mit auto: keine Zeile auf der Standardausgabe, wenn der\n"
        "                       Lauf gelingt (cron schickt dann nur Fehler)\n"
        "  --report LISTE       eine Liste der Gilde mit Tabulatoren und Kopfzeile\n"
        "                       ausgeben und beenden, ohne Fenster: inactive\n"
        "                       (Aufräumen), promotions (Beförderungen), watch\n"
        "                       (Nicht wieder aufnehmen); ohne Gilde Status 1\n"
        "  --lang SPRACHE       Sprache der Texte: de oder en (sonst KELVORN_LANG,\n"
        "                       sonst Settings/Language in kelvorn.ini, sonst die\n"
        "                       Sprache des Systems: LC_ALL, LC_MESSAGES, LANG)\n"
        "  --help               diese Hilfe\n"
        "  --version            Version\n"
        "\n"
        "Umgebung: KELVORN_HOME, KELVORN_HERALD wie oben; KELVORN_TIMEOUT: Sekunden\n"
        "ohne Antwort, nach denen ein Download abbricht (sonst Settings/TimeOut in\n"
        "kelvorn.ini, sonst 30). KELVORN_WEBHOOK_TRIES, KELVORN_WEBHOOK_TIMEOUT:\n"
        "Versuche je Benachrichtigung (sonst 3) und Sekunden für alle Benachrichtigungen\n"
        "eines Laufs (sonst 30).\n"
        "\n"
        "Der automatische Lauf (auto) wiederholt den letzten Import\n"
        "(Settings/Import, sonst IMPORT_ACTIVE) mit Aktualisieren und den letzten\n"
        "Export (Settings/Export, sonst 1) der gewählten Gilde, ohne Rückfragen:\n"
        "Chars, die nicht mehr in der Liste stehen, werden entfernt. Ohne Anzeige\n"
        "wird kein Fenster geöffnet. Am Ende steht eine Zeile mit dem Ergebnis auf der\n"
        "Standardausgabe, jede Fehlermeldung als eine Zeile auf der Fehlerausgabe.\n"
        "Ergebnis und Meldungen werden mit Datum und Uhrzeit an die Datei auto.log im\n"
        "Ordner der Gilde angehängt (UTF-8, eine Zeile je Meldung, z. B.\n"
        "\"2026-12-13 06:00:04 Die Recken: 16 Chars in der Liste, 3 neu übernommen,\n"
        "1 entfernt, 19 Seiten geschrieben nach ...\"). Ist sie etwa 1 MB groß, wird\n"
        "sie zu auto.log.1 (eine ältere auto.log.1 entfällt), und auto.log beginnt neu.\n"
        "Ist eine Webhook-Adresse gespeichert, geht nach jedem gelungenen Lauf mit\n"
        "Änderungen eine Benachrichtigung an sie; scheitert sie, steht eine Zeile auf\n"
        "der Fehlerausgabe und in auto.log, der Rückgabewert bleibt, und sie wird mit\n"
        "dem nächsten Lauf gesendet.\n"
        "\n"
        "Rückgabewert:\n"
        "  0  Import und Export sind gelungen (und die Dateien von --export-csv und\n"
        "     --export-json geschrieben)\n"
        "  1  ein Download, das Schreiben der Datenbank oder einer Seite ist\n"
        "     fehlgeschlagen (dann ist nichts exportiert), oder es ist keine Gilde\n"
        "     gewählt\n"
        "  2  falscher Aufruf (unbekannte Option, fehlender Wert) oder eine Gilde,\n"
        "     die sich nicht wählen lässt\n"
        "\n"
        "Beispiel für crontab (täglich um 6 Uhr):\n"
        "  0 6 * * * kelvorn --home $HOME/kelvorn auto >>$HOME/kelvorn/cron.txt 2>&1\n");
}

} // namespace kelvorn::app
