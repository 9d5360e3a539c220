// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252codec.h"
#include "export/exportpages.h"
#include "htmllabel/htmllabel.h"
#include "session/exportrun.h"
#include "windows/frmexport.h"
#include "windows/qtdesktop.h"
#include "windowtestsupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// The text of a PDF file, read by pdftotext (poppler-utils).
QString pdfText(const QString& pdf) {
    // Without the tool the test fails with a hint about the package and gets empty text.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing (Debian package poppler-utils)";
        return {};
    }
    QProcess process;
    // "-layout" keeps columns in their visual order, and "-" sends the text to standard output.
    process.start(tool, {"-layout", pdf, "-"});
    // Waits at most 30 seconds for the tool.
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PagePrintTest : public WindowFixture {};

// An exported page printed to a PDF file keeps its names, umlauts included.
TEST_F(PagePrintTest, ExportedPagePrintsWithItsNames) {
    // Jörgen is Aldric's alt, so the exported page shows a non-ASCII name.
    storeMembers("Die Recken",
                 {{"Aldric", "", " ", "kürzlich", 2}, {"Jörgen", "", "Aldric", "kürzlich", 3}});
    session::GuildSession session(home.path());
    session.state().setGuildName("Die Recken");
    // Exports one page, and exactly one file has to be written.
    const session::ExportReport report = session::ExportSinglePage(session, 1);
    ASSERT_EQ(report.written.size(), 1);

    const QString pdf = home.filePath("liste.pdf");
    // The printer writes a PDF file instead of going to a device, so the output can be read back
    // as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(PrintPage(report.written.first(), printer));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Mitglieder der Gilde Die Recken")) << text.toStdString();
    EXPECT_TRUE(text.contains("Aldric"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Jörgen")));
    // "Reichs-" is taken from the header row, which shows the table heading was printed along with
    // the names.
    EXPECT_TRUE(text.contains("Reichs-")); // the header row
}

// For a file that does not exist, printing, opening and desktop printing all return false.
TEST_F(PagePrintTest, MissingPageIsNeitherOpenedNorPrinted) {
    QPrinter printer;
    EXPECT_FALSE(PrintPage(home.filePath("fehlt.htm"), printer));
    QtDesktop desktop;
    EXPECT_FALSE(desktop.open(home.filePath("fehlt.htm"), QString()));
    EXPECT_FALSE(desktop.print(home.filePath("fehlt.htm")));
}

// Without a display nobody could answer the print dialog: one German line.
TEST_F(PagePrintTest, WithoutADisplayPrintingIsSkippedWithALine) {
    const QString page = home.filePath("seite.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The page is written in CP1252, the same encoding the export writes.
    file.write(encodeCp1252("<HTML><BODY>Aldric</BODY></HTML>"));
    file.close();
    ::testing::internal::CaptureStderr();
    // The test run has no display, so printing is refused and the only stderr output is the German
    // line with the path.
    EXPECT_FALSE(QtDesktop().print(page));
    const std::string line = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(line, ("Ohne Bildschirm wird nicht gedruckt: " + page + "\n").toStdString());
}

// The dialog as the README shows it; written to a folder when
// KELVORN_SCREENSHOT_DIR is set (docs/export-dialog.png comes from here).
TEST_F(PagePrintTest, DialogRendersOffscreen) {
    // Renders the export dialog off screen with one member.
    storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 2}});
    session::GuildSession session(home.path());
    session.state().setGuildName("Die Recken");
    frmExport dialog(session);
    dialog.show();
    // Refreshes the dialog's HTML label and processes events so the grab shows the filled-in page.
    dialog.htmExport()->refresh(true, true);
    QCoreApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    // The grabbed image has to match the dialog's size.
    EXPECT_EQ(image.size(), dialog.size());
    const QString folder = qEnvironmentVariable("KELVORN_SCREENSHOT_DIR");
    // The PNG is written only when the variable is set, so normal runs produce no file.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + "/export-dialog.png", "PNG"));
    }
}

} // namespace
