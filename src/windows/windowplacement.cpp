// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/windowplacement.h"

#include "core/settings.h"

namespace kelvorn::windows {
namespace {

const QString kSection = QStringLiteral("Window");
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kMemberListWidth = QStringLiteral("MemberListWidth");

std::optional<int> readNumber(const core::GuildState& state, const QString& key) {
    const QString file = core::GetFilePath(state, core::ProgramSettingsFile);
    bool ok = false;
    const int value = core::GetIniValue(state, kSection, key, QString(), file).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const core::GuildState& state) {
    const auto left = readNumber(state, kLeft);
    const auto top = readNumber(state, kTop);
    const auto width = readNumber(state, kWidth);
    const auto height = readNumber(state, kHeight);
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    WindowPlacement placement;
    placement.geometry = QRect(*left, *top, *width, *height);
    placement.memberListWidth = qMax(0, readNumber(state, kMemberListWidth).value_or(0));
    return placement;
}

bool StoreWindowPlacement(const core::GuildState& state, const WindowPlacement& placement) {
    const QString file = core::GetFilePath(state, core::ProgramSettingsFile);
    const QRect& g = placement.geometry;
    const std::pair<const QString*, int> values[] = {
        {&kLeft, g.x()},
        {&kTop, g.y()},
        {&kWidth, g.width()},
        {&kHeight, g.height()},
        {&kMemberListWidth, placement.memberListWidth},
    };
    for (const auto& [key, value] : values) {
        if (!core::SetIniValue(state, kSection, *key, QString::number(value), file))
            return false;
    }
    return true;
}

QRect FitIntoScreen(const QRect& wanted, const QRect& available, const QMargins& frame) {
    QRect outer = wanted.marginsAdded(frame);
    outer.setWidth(qMin(outer.width(), available.width()));
    outer.setHeight(qMin(outer.height(), available.height()));
    const int x = qBound(available.left(), outer.x(), available.right() - outer.width() + 1);
    const int y = qBound(available.top(), outer.y(), available.bottom() - outer.height() + 1);
    outer.moveTo(x, y);
    return outer.marginsRemoved(frame);
}

} // namespace kelvorn::windows
