// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The command words and link prefixes of the pages, in one place: the page
// builders write them as link targets and the windows compare clicks with
// them (exactly, letter case included).
namespace kelvorn::core::commands {

// Status page of the main window.
inline const QString Guild = QStringLiteral("GUILD");
inline const QString Update = QStringLiteral("UPDATE");
inline const QString Import = QStringLiteral("IMPORT");
inline const QString Export = QStringLiteral("EXPORT");
inline const QString Ranks = QStringLiteral("RANKS");
inline const QString Macro = QStringLiteral("MACRO");
// A guild on a database server: connect anew; a local guild: move it there.
inline const QString Reload = QStringLiteral("%RELOAD%");
inline const QString MoveToServer = QStringLiteral("%MOVETOSERVER%");

// Member list and info panel.
inline const QString AddNew = QStringLiteral("%ADDNEW%");
inline const QString DeletePrefix = QStringLiteral("DELETE-");
inline const QString MainCharPrefix = QStringLiteral("MAINCHAR-");

// History and former members: the status page's two words, and prefixes of
// the info panel's links followed by a name link target or a number. The
// prefixes end with a blank, which no name the add box or the import stores
// holds; names of the pages link through NameLinkTarget like every name.
inline const QString Events = QStringLiteral("%EVENTS%");
inline const QString FormerMembers = QStringLiteral("%FORMER%");
inline const QString HistoryPrefix = QStringLiteral("%HISTORY% ");
inline const QString RestorePrefix = QStringLiteral("%RESTORE% ");

// Notices to the guild's chat: the status page's word, and the prefix of the
// notice page's links (in the info panel) followed by one of the words below.
inline const QString Notices = QStringLiteral("%NOTICES%");
inline const QString WebhookPrefix = QStringLiteral("%WEBHOOK% ");
inline const QString WebhookAddress = QStringLiteral("ADDRESS");
inline const QString WebhookClear = QStringLiteral("CLEAR");
inline const QString WebhookChat = QStringLiteral("CHAT");
inline const QString WebhookData = QStringLiteral("DATA");
inline const QString WebhookEveryLevel = QStringLiteral("LEVEL-ALL");
inline const QString WebhookLevel50 = QStringLiteral("LEVEL-50");
inline const QString WebhookTest = QStringLiteral("TEST");

// The officer's pages: the trend (followed by its range: "30", "365",
// "ALL"), the cleanup and promotion lists, the watch list, and marking or
// unmarking a player (followed by a name link target).
inline const QString TrendPrefix = QStringLiteral("%TREND% ");
inline const QString Cleanup = QStringLiteral("%CLEANUP%");
inline const QString Promotions = QStringLiteral("%PROMOTIONS%");
inline const QString WatchList = QStringLiteral("%WATCHLIST%");
inline const QString WatchPrefix = QStringLiteral("%WATCH% ");
inline const QString UnwatchPrefix = QStringLiteral("%UNWATCH% ");
// Main character chooser.
inline const QString NoMainChar = QStringLiteral("%NONE%");

// Import dialog.
inline const QString ImportActive = QStringLiteral("IMPORT_ACTIVE");
inline const QString ImportAll = QStringLiteral("IMPORT_ALL");

// Export dialog.
inline const QString CheckPrefix = QStringLiteral("CHECK-");
inline const QString UncheckPrefix = QStringLiteral("UNCHECK-");
inline const QString CreateSet = QStringLiteral("CREATE_SET");
inline const QString CreateFullSet = QStringLiteral("CREATE_FULL_SET");
inline const QString CreateCompact = QStringLiteral("CREATE_COMPACT");
// The member list as data: both files, and the links that write one of them.
// Either link stores CREATE_DATA as the last export, so the macro writes both.
inline const QString CreateData = QStringLiteral("CREATE_DATA");
inline const QString CreateDataCsv = QStringLiteral("CREATE_DATA_CSV");
inline const QString CreateDataJson = QStringLiteral("CREATE_DATA_JSON");
inline const QString ShowSingle = QStringLiteral("SHOW_SINGLE");
inline const QString PrintSingle = QStringLiteral("PRINT_SINGLE");
inline const QString ShowSet = QStringLiteral("SHOW_SET");
inline const QString PrintSet = QStringLiteral("PRINT_SET");
inline const QString OpenFolder = QStringLiteral("OPEN_FOLDER");
// The language of the exported pages, followed by its code ("de", "en").
inline const QString PageLanguagePrefix = QStringLiteral("PAGE_LANGUAGE-");
inline const QString EditCss = QStringLiteral("EDIT_CSS");
inline const QString RestoreCss = QStringLiteral("RESTORE_CSS");

// Every dialog with a close link.
inline const QString CloseWindow = QStringLiteral("CLOSE_WINDOW");

// The wait tag of a dialog whose request fills its bar.
inline const QString WaitTag = QStringLiteral("WAIT");

// Targets the label itself acts on: "FN:" (any letter case) calls a method
// of the window, "#" scrolls to an anchor.
inline const QString HostCallPrefix = QStringLiteral("FN:");
inline const QString AnchorPrefix = QStringLiteral("#");

// A name link whose name could be taken for a command carries this prefix
// and the name percent-encoded (core/namelinks.h).
inline const QString NameLinkPrefix = QStringLiteral("%NAME%");

// Every word and prefix above: a link target that begins with one of them
// is a command, never a plain name.
inline const QStringList& all() {
    static const QStringList words = {
        Guild,         Update,         Import,         Export,         Ranks,         Macro,
        AddNew,        DeletePrefix,   MainCharPrefix, NoMainChar,     ImportActive,  ImportAll,
        CheckPrefix,   UncheckPrefix,  CreateSet,      CreateFullSet,  CreateCompact, ShowSingle,
        PrintSingle,   ShowSet,        PrintSet,       OpenFolder,     EditCss,       RestoreCss,
        CloseWindow,   HostCallPrefix, AnchorPrefix,   NameLinkPrefix, Events,        FormerMembers,
        HistoryPrefix, RestorePrefix,  Reload,         MoveToServer,   Notices,       WebhookPrefix,
        TrendPrefix,   Cleanup,        Promotions,     WatchList,      WatchPrefix,   UnwatchPrefix,
        PageLanguagePrefix};
    return words;
}

} // namespace kelvorn::core::commands
