// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloadevents.h"
#include "fakewindows.h"
#include "roster/downloadresult.h"
#include "heraldfixture.h"

#include <gtest/gtest.h>
#include <optional>

using kelvorn::roster::DownloadEventRouter;
using namespace kelvorn::roster::test;

namespace {

using Waits = std::vector<double>;

// The main window and the two dialogs; a dialog given as nullopt does not exist.
struct Windows {
    FakeWindow main;
    FakeWindow chooser;
    FakeWindow import;
    // The router is declared after the three windows, so main already exists when the router takes
    // it as its fallback window.
    DownloadEventRouter router{main};

    // A nullopt dialog is never registered with the router; otherwise its visibility and tag are
    // set before it is registered.
    Windows(std::optional<std::pair<bool, const char*>> chooserState,
            std::optional<std::pair<bool, const char*>> importState) {
        if (chooserState) {
            chooser.visible = chooserState->first;
            chooser.windowTag = QString::fromLatin1(chooserState->second);
            router.setGuildChooser(&chooser);
        }
        if (importState) {
            import.visible = importState->first;
            import.windowTag = QString::fromLatin1(importState->second);
            router.setImportDialog(&import);
        }
    }
};

// "WAIT" marks a window that waits for the transfer; kShownIdle is visible with an empty tag, and
// kHidden carries the tag but is not visible.
const std::pair<bool, const char*> kShownWaiting{true, "WAIT"};
const std::pair<bool, const char*> kShownIdle{true, ""};
const std::pair<bool, const char*> kHidden{false, "WAIT"};

TEST(DownloadEvents, ProgressGoesToTheWaitingWindow) {
    struct Case {
        const char* label;
        std::optional<std::pair<bool, const char*>> chooser, import;
        Waits main, toChooser, toImport;
    };
    // Progress ignores the tag: a shown chooser gets it first, then a shown import dialog, else
    // main. 250 of 1000 arrives as 0.25.
    const Case cases[] = {
        {"no dialogs", std::nullopt, std::nullopt, {0.25}, {}, {}},
        {"chooser shown", kShownIdle, kShownIdle, {}, {0.25}, {}},
        {"import shown", kHidden, kShownIdle, {}, {}, {0.25}},
        {"dialogs hidden", kHidden, kHidden, {0.25}, {}, {}},
    };
    for (const Case& c : cases) {
        Windows w(c.chooser, c.import);
        w.router.onTransferProgress(250, 1000);
        w.router.onTransferProgress(250, 0); // total unknown: ignored
        EXPECT_EQ(w.main.waits, c.main) << c.label;
        EXPECT_EQ(w.chooser.waits, c.toChooser) << c.label;
        EXPECT_EQ(w.import.waits, c.toImport) << c.label;
    }
}

TEST(DownloadEvents, CompleteFillsTheBarOfTheWindowThatWaits) {
    struct Case {
        const char* label;
        std::optional<std::pair<bool, const char*>> chooser, import;
        Waits main, toChooser, toImport;
    };
    // Completion needs a shown dialog tagged "WAIT"; a shown chooser that is idle takes the bar
    // away from main, so nobody gets 1. Only with no shown dialog does main get it.
    const Case cases[] = {
        {"no dialogs", std::nullopt, std::nullopt, {1}, {}, {}},
        {"chooser waits", kShownWaiting, kShownWaiting, {}, {1}, {}},
        {"import waits", kShownIdle, kShownWaiting, {}, {}, {1}},
        {"chooser shown, not waiting", kShownIdle, std::nullopt, {}, {}, {}},
        {"both hidden", kHidden, kHidden, {1}, {}, {}},
    };
    for (const Case& c : cases) {
        Windows w(c.chooser, c.import);
        w.router.onTransferComplete();
        EXPECT_EQ(w.main.waits, c.main) << c.label;
        EXPECT_EQ(w.chooser.waits, c.toChooser) << c.label;
        EXPECT_EQ(w.import.waits, c.toImport) << c.label;
    }
}

// A failure ends the overlay of the window that waits and shows nothing: the
// message comes back to the requester in its result.
TEST(DownloadEvents, FailureHidesTheOverlayAndShowsNothing) {
    // Message boxes are recorded instead of shown, so an empty texts list proves the failure
    // showed nothing.
    RecordingDialogs dialogs;
    Windows w(std::nullopt, std::nullopt);
    w.router.onTransferFailed();
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // The failure sends 0 to the window that waits, which ends its overlay.
    EXPECT_EQ(w.main.waits, Waits{0});

    Windows waiting(kShownWaiting, std::nullopt);
    waiting.router.onTransferFailed();
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_EQ(waiting.chooser.waits, Waits{0});
    EXPECT_TRUE(waiting.main.waits.empty());
}

TEST(DownloadEvents, FailureMessage) {
    using kelvorn::roster::DownloadResult;
    // The message is "Fehler beim Downloaden!", two CRLFs, then "code: description"; a default
    // result has an empty message.
    EXPECT_EQ(DownloadResult::failure(
                  QStringLiteral("Das Dokument wurde auf dem Server nicht gefunden."), 404,
                  QStringLiteral("http://127.0.0.1/x"))
                  .message(),
              QStringLiteral("Fehler beim Downloaden!\r\n\r\n404: Das Dokument "
                             "wurde auf dem Server nicht gefunden."));
    DownloadResult timedOut = DownloadResult::failure(QStringLiteral("TimeOut"), -255, QString());
    // The status changes only after failure() builds the result, and the message keeps the same
    // shape with code -255.
    timedOut.status = kelvorn::roster::DownloadStatus::TimedOut;
    EXPECT_EQ(timedOut.message(), QStringLiteral("Fehler beim Downloaden!\r\n\r\n-255: TimeOut"));
    EXPECT_EQ(DownloadResult().message(), QString());
}

TEST(DownloadEvents, ErrorDiscardsDialogsThatAreNotOnScreen) {
    RecordingDialogs dialogs;
    // The chooser is hidden, so it is discarded and unregistered; the import dialog is shown, so
    // it is kept and receives 0.
    Windows w(kHidden, kShownWaiting);
    w.router.onTransferFailed();
    EXPECT_TRUE(w.chooser.discarded);
    EXPECT_EQ(w.router.guildChooser(), nullptr);
    EXPECT_FALSE(w.import.discarded);
    EXPECT_EQ(w.router.importDialog(), &w.import);
    EXPECT_EQ(w.import.waits, Waits{0});
}

} // namespace
