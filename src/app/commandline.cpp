#include "app/commandline.h"

namespace kelvorn::app {

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    const struct {
        const char* name;
        QString CommandLine::*target;
    } valued[] = {{"--home", &CommandLine::home},
                  {"--herald", &CommandLine::herald},
                  {"--screenshot", &CommandLine::screenshot},
                  {"--show", &CommandLine::show}};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool consumed = false;
        for (const auto& option : valued) {
            const QString name = QLatin1String(option.name);
            if (argument == name) {
                if (i + 1 >= arguments.size()) {
                    line.error = QStringLiteral("Die Option %1 braucht einen Wert.").arg(name);
                    return line;
                }
                line.*option.target = arguments[++i];
                consumed = true;
            } else if (argument.startsWith(name + QLatin1Char('='))) {
                line.*option.target = argument.mid(name.size() + 1);
                consumed = true;
            }
        }
        if (consumed)
            continue;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            line.help = true;
        else if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            line.version = true;
        if (argument.contains(QLatin1String("auto")))
            line.autoRun = true;
    }
    return line;
}

QString usageText() {
    return QStringLiteral(
        "Aufruf: kelvorn [auto] [Optionen]\n"
        "\n"
        "DAoC Kelvorn verwaltet die Mitglieder einer Gilde von Dark Age of Camelot.\n"
        "\n"
        "  auto                 letzten Import und Export wiederholen und beenden\n"
        "                       (Umschalt oder Strg beim Start gedrückt: Fenster zeigen)\n"
        "  --home ORDNER        Datenordner (sonst KELVORN_HOME, sonst\n"
        "                       ~/.local/share/kelvorn)\n"
        "  --herald URL         Adresse des Herald-Dienstes (sonst KELVORN_HERALD,\n"
        "                       sonst Settings/Herald in kelvorn.ini)\n"
        "  --screenshot DATEI   Hauptfenster als PNG speichern und beenden\n"
        "  --show NAME          mit --screenshot: diesen Char im Infofeld zeigen\n"
        "  --help               diese Hilfe\n"
        "  --version            Version\n");
}

} // namespace kelvorn::app
