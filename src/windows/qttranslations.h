#pragma once

class QCoreApplication;
class QTranslator;

namespace kelvorn::windows {

// Loads Qt's own German texts (file and print dialogs, standard buttons) from
// Qt's translation folder into the application, so they speak the program's
// language whatever the system's is. The installed translator (owned by the
// application), or null when Qt's translations are not on the machine.
QTranslator* InstallQtTranslations(QCoreApplication& application);

} // namespace kelvorn::windows
