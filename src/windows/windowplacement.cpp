// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/windowplacement.h"

#include "core/settings.h"

namespace kelvorn::windows {
namespace {

using core::ProgramKey;

// Reads and writes the main window's stored geometry and member list width through
// ProgramSettings, and fits a wanted geometry onto a screen area. Reading accepts a placement only
// when all four geometry keys parse as integers and width and height are positive. Storing writes
// all five keys in one store call and returns its SettingsWrite result. FitIntoScreen clamps the
// outer rectangle, frame included, and converts back to the inner one at the end.
std::optional<int> readNumber(const core::ProgramSettings& settings, ProgramKey key) {
    bool ok = false;
    // toInt reports an empty or non-numeric value through ok, and such a value then becomes
    // nullopt rather than 0.
    const int value = settings.value(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const core::GuildState& state) {
    const core::ProgramSettings settings(state);
    const auto left = readNumber(settings, ProgramKey::WindowLeft);
    const auto top = readNumber(settings, ProgramKey::WindowTop);
    const auto width = readNumber(settings, ProgramKey::WindowWidth);
    const auto height = readNumber(settings, ProgramKey::WindowHeight);
    // Any missing or unparsable coordinate discards the whole placement, and so does a width or
    // height of 0 or below; a negative left or top is kept.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    WindowPlacement placement;
    placement.geometry = QRect(*left, *top, *width, *height);
    // The list width is optional: a missing or unreadable value gives 0, and a negative stored
    // value is raised to 0.
    placement.memberListWidth = qMax(0, readNumber(settings, ProgramKey::MemberListWidth).value_or(0));
    return placement;
}

core::SettingsWrite StoreWindowPlacement(const core::GuildState& state,
                                         const WindowPlacement& placement) {
    const QRect& g = placement.geometry;
    return core::ProgramSettings(state).store({
        {ProgramKey::WindowLeft, QString::number(g.x())},
        {ProgramKey::WindowTop, QString::number(g.y())},
        {ProgramKey::WindowWidth, QString::number(g.width())},
        {ProgramKey::WindowHeight, QString::number(g.height())},
        {ProgramKey::MemberListWidth, QString::number(placement.memberListWidth)},
    });
}

QRect FitIntoScreen(const QRect& wanted, const QRect& available, const QMargins& frame) {
    QRect outer = wanted.marginsAdded(frame);
    // Shrinking comes first so that the bounds below stay ordered: once outer is no wider than
    // available, right − width + 1 is never below left.
    outer.setWidth(qMin(outer.width(), available.width()));
    outer.setHeight(qMin(outer.height(), available.height()));
    // right() is left + width − 1, hence the + 1. With available 0..1919 and an outer rectangle
    // 800 wide at x 1500, x is bounded to 1120, so the frame ends at 1919.
    const int x = qBound(available.left(), outer.x(), available.right() - outer.width() + 1);
    const int y = qBound(available.top(), outer.y(), available.bottom() - outer.height() + 1);
    outer.moveTo(x, y);
    // Removing the same margins yields the inner geometry: with a 31-pixel top margin and the
    // outer top moved to 0, the inner top is 31.
    return outer.marginsRemoved(frame);
}

} // namespace kelvorn::windows
