// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/downloadevents.h"

#include <QString>
#include <vector>

namespace kelvorn::roster::test {

// A waiting window that records its Wait calls.
class FakeWindow final : public WaitingWindow {
public:
    // Defaults to a shown window with an empty tag; tests then set visible and windowTag directly
    // to model each dialog state.
    explicit FakeWindow(bool shown = true, const QString& tag = QString())
        : visible(shown), windowTag(tag) {}
    // Appends each progress in call order, so a test compares the whole sequence, e.g. {0.25} or
    // {1}.
    void Wait(double progress) override { waits.push_back(progress); }
    bool isVisible() const override { return visible; }
    QString tag() const override { return windowTag; }
    // Only sets the flag, so a test can still inspect the window after the router drops it.
    void discard() override { discarded = true; }

    bool visible;
    QString windowTag;
    bool discarded = false;
    std::vector<double> waits;
};

} // namespace kelvorn::roster::test
