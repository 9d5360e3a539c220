// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/exportoptions.h"

#include "core/commandwords.h"
#include "core/language.h"
#include "core/pagetext.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kelvorn::windows {
namespace {

using namespace core;

// The boxes below "Einstellungen", in the order they are shown.
constexpr int kSettingsOrder[] = {10, 11, 12, 14, 13, 15, 16};

// Target and text are inserted unescaped, so callers must pass ready markup, such as command words
// and translated labels.
QString link(const QString& target, const QString& text) {
    return QStringLiteral("<A href=\"") + target + QStringLiteral("\">") + text +
           QStringLiteral("</A>");
}

// Each box is a link whose target is the uncheck or check prefix plus the option number. Clicking
// a ticked box therefore asks to untick it. The picture source "1" or "0" is what the dialog's
// loadImage handler turns into a picture. The label sits after the link, outside it.
QString checkBoxLine(const exporter::ExportOptions& options, int n) {
    const bool on = options[n];
    return QStringLiteral("<A href=\"") + (on ? commands::UncheckPrefix : commands::CheckPrefix) +
           QString::number(n) + QStringLiteral("\"><img src=\"") +
           (on ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("\"></A>") +
           ExportOptionLabel(n) + QStringLiteral("<BR>");
}

// The language of the exported pages: the chosen one in bold, the other a
// link that chooses it.
QString pageLanguageLine(Language chosen) {
    QString line = QCoreApplication::translate("ExportOptions", "Sprache der Seiten: ");
    const struct {
        Language language;
        const char* name;
    } choices[] = {{Language::German, "Deutsch"}, {Language::English, "English"}};
    for (const auto& choice : choices) {
        // The separator goes before every choice except the first. The chosen language is bold
        // text; the other is a link whose target is the prefix plus languageCode, which frmExport
        // parses back with parseLanguage.
        if (choice.language != choices[0].language)
            line += QStringLiteral(" | ");
        const QString name = QString::fromUtf8(choice.name);
        line += choice.language == chosen
                    ? QStringLiteral("<B>") + name + QStringLiteral("</B>")
                    : link(commands::PageLanguagePrefix + languageCode(choice.language), name);
    }
    return line + QStringLiteral("<BR>");
}

// The page up to the last close link, where the result text goes.
QString pageBeforeCloseLink(const QString& normalisedPage) {
    // Only the last close link's opening tag is searched for, so a result replaces just the part
    // from there to the end. A page without a close link is kept whole, and the caller's
    // closeLinkAndEnd then adds one.
    const int at = normalisedPage.lastIndexOf(QStringLiteral("<A href=\"") + commands::CloseWindow);
    return at < 0 ? normalisedPage : normalisedPage.left(at);
}

// The closing font tag matches the size 3 tag that optionsPage opens. A result page built from the
// options page therefore ends with its tags balanced.
QString closeLinkAndEnd() {
    return QStringLiteral("<BR>") +
           link(commands::CloseWindow,
                QCoreApplication::translate("ExportOptions", "Fenster schließen")) +
           QStringLiteral("</FONT>");
}

// The options page of the sixteen options. With `extras`, the box of
// option 17 and the data links come as one block just before the close
// link, so every other part of the page stays as it is without them.
QString optionsPage(const exporter::ExportOptions& options, bool extras) {
    QString page = QStringLiteral("<FONT Size=\"3\">");
    // anyColumn is true once any of options 1 to 9 is ticked. It decides whether the set links,
    // the column links and, in the dialog, the data links appear.
    bool anyColumn = false;
    for (int n = 1; n <= 9; ++n)
        anyColumn = anyColumn || options.column(n);
    if (anyColumn) {
        page += QCoreApplication::translate(
            "ExportOptions", "Es können mehrere HTML Dateien erzeugt werden, so dass man durch "
                             "einen Klick auf eine Spalte die Sortierung anpassen kann.<br>");
        page += link(commands::CreateSet,
                     QCoreApplication::translate("ExportOptions",
                                                 "Für jede Spalte eine HTML Datei erzeugen.")) +
                QStringLiteral("<BR>");
        page +=
            link(commands::CreateFullSet,
                 QCoreApplication::translate("ExportOptions",
                                             "Für jede Spalte zwei HTML Dateien erzeugen.")) +
            QCoreApplication::translate(
                "ExportOptions", "<BR>(In einer Datei stehen die Nebenchars unter ihrem Hauptchar, "
                                 "in der anderen nicht)<BR><BR>");
        page += QCoreApplication::translate(
            "ExportOptions", "Um nur eine einzelne Datei zu erstellen, einfach auf die Spalte "
                             "klicken, nach der sortiert werden soll.<BR>");
        // Each column link's target is the bare option number; for example, ticking Level gives
        // the target "5".
        for (int n = 1; n <= 9; ++n)
            if (options.column(n))
                page += link(QString::number(n), ExportOptionLabel(n)) + QStringLiteral("<BR>");
    }
    page += QCoreApplication::translate(
        "ExportOptions", "<BR>Wählen Sie hier die Spalten aus, die exportiert werden sollen.<BR>");
    // All nine column boxes are shown whether or not they are ticked, unlike the column links
    // above.
    for (int n = 1; n <= 9; ++n)
        page += checkBoxLine(options, n);
    page += QCoreApplication::translate("ExportOptions", "<BR>Einstellungen<BR>");
    // The settings follow kSettingsOrder, so the box of option 14 appears above the box of option
    // 13.
    for (int n : kSettingsOrder)
        page += checkBoxLine(options, n);
    // The link targets go in by one pass over the markers.
    page +=
        QCoreApplication::translate(
            "ExportOptions", "<BR>Um die exportierte Liste farblich an das Design einer Homepage "
                             "anzupassen, kann das <a href=\"%1\">Style Sheet</a> bearbeitet "
                             "werden.<BR>(das ursprüngliche Style Sheet <a href=\"%2\">"
                             "wiederherstellen</a>)<BR>")
            .arg(commands::EditCss, commands::RestoreCss);
    // The extras block holds the boxes of options 17 and 18 and the page language line. The CSV
    // and JSON links are added only while a column is ticked.
    if (extras) {
        page += QStringLiteral("<BR>") + checkBoxLine(options, 17) + checkBoxLine(options, 18) +
                pageLanguageLine(options.language);
        if (anyColumn)
            page += QCoreApplication::translate(
                        "ExportOptions", "Die Spalten als Daten für Tabellenkalkulation, Bots und "
                                         "Webseiten:<BR>") +
                    link(commands::CreateDataCsv,
                         QCoreApplication::translate("ExportOptions", "Als CSV-Datei speichern")) +
                    QStringLiteral(" | ") +
                    link(commands::CreateDataJson,
                         QCoreApplication::translate("ExportOptions", "Als JSON-Datei speichern")) +
                    QStringLiteral("<BR>");
    }
    page += QStringLiteral("<BR>") + closeLinkAndEnd();
    return page;
}

} // namespace

QString ExportOptionLabel(int option) {
    // Labels are indexed by option - 1, so option 1 is "Name" and 18 is "Entwicklung der Gilde".
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the translation happens at return
    // time under the same context.
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("ExportOptions", "Name"),
        QT_TRANSLATE_NOOP("ExportOptions", "Nachname"),
        QT_TRANSLATE_NOOP("ExportOptions", "Volk"),
        QT_TRANSLATE_NOOP("ExportOptions", "Klasse"),
        QT_TRANSLATE_NOOP("ExportOptions", "Level"),
        QT_TRANSLATE_NOOP("ExportOptions", "Gildenrang"),
        QT_TRANSLATE_NOOP("ExportOptions", "Reichspunkte"),
        QT_TRANSLATE_NOOP("ExportOptions", "Hauptchar"),
        QT_TRANSLATE_NOOP("ExportOptions", "Zuletzt eingeloggt"),
        QT_TRANSLATE_NOOP("ExportOptions", "Auch inaktive Chars exportieren"),
        QT_TRANSLATE_NOOP("ExportOptions", "Gildenemblem anzeigen"),
        QT_TRANSLATE_NOOP("ExportOptions", "Nebenchars einrücken"),
        QT_TRANSLATE_NOOP("ExportOptions", "Statistik erstellen"),
        QT_TRANSLATE_NOOP("ExportOptions", "Nebenchars unter den Hauptchars anzeigen"),
        QT_TRANSLATE_NOOP("ExportOptions", "Zeit seit letztem Einloggen farblich darstellen"),
        QT_TRANSLATE_NOOP(
            "ExportOptions",
            "Zusätzlich eine Datei erzeugen, in der alle Nebenchars eines Hauptchars angezeigt "
            "werden"),
        QT_TRANSLATE_NOOP("ExportOptions", "Spieler mit einem aktiven Char gelten als aktiv"),
        QT_TRANSLATE_NOOP("ExportOptions", "Entwicklung der Gilde"),
    };
    // A number outside 1 to 18, including 0 or a negative value, gives an empty label without
    // touching the array.
    if (option < 1 || option > 18)
        return QString();
    return QCoreApplication::translate("ExportOptions", labels[option - 1]);
}

// Both entry points share optionsPage, so the dialog's page differs from this one only by the
// extras block before the close link.
QString ExportOptionsHTML(const exporter::ExportOptions& options) {
    return optionsPage(options, false);
}

QString ExportDialogOptionsHTML(const exporter::ExportOptions& options) {
    return optionsPage(options, true);
}

// With set, the show and print links target the set's commands; otherwise they target the single
// page's commands.
QString ExportResultHTML(const QString& normalisedPage, bool set) {
    const QString show = set ? commands::ShowSet : commands::ShowSingle;
    const QString print = set ? commands::PrintSet : commands::PrintSingle;
    return pageBeforeCloseLink(normalisedPage) +
           QCoreApplication::translate(
               "ExportOptions",
               "<B>Die Liste wurde exportiert. </B><BR><A HREF=\"%1\">Liste anzeigen</a> | "
               "<A HREF=\"%2\">Liste drucken</a> | <A HREF=\"%3\">"
               "Ordner öffnen</a>")
               .arg(show, print, commands::OpenFolder) +
           closeLinkAndEnd();
}

// Only the file names are listed, each one escaped. For "a/b/list.csv" the page shows "list.csv".
QString ExportDataResultHTML(const QString& normalisedPage, const QStringList& files) {
    QStringList names;
    for (const QString& file : files)
        names << EscapePageText(QFileInfo(file).fileName());
    return pageBeforeCloseLink(normalisedPage) +
           QCoreApplication::translate("ExportOptions",
                                       "<B>Die Daten wurden gespeichert. </B><BR>") +
           names.join(QStringLiteral(", ")) + QStringLiteral("<BR><A HREF=\"") +
           commands::OpenFolder + QStringLiteral("\">") +
           QCoreApplication::translate("ExportOptions", "Ordner öffnen") + QStringLiteral("</a>") +
           closeLinkAndEnd();
}

// The error text is escaped. The page has no show or print links, only the close link.
QString ExportFailedHTML(const QString& normalisedPage, const QString& error) {
    return pageBeforeCloseLink(normalisedPage) +
           QCoreApplication::translate("ExportOptions",
                                       "<B>Die Liste wurde nicht exportiert.</B><BR>") +
           EscapePageText(error) + QStringLiteral("<BR>") + closeLinkAndEnd();
}

} // namespace kelvorn::windows
