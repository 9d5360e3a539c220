// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/leaverguard.h"

#include "core/settings.h"

#include <QCoreApplication>

namespace kelvorn::session {
namespace {


// "keinen der 12 gespeicherten Chars", "nur 3 der 40 gespeicherten Chars"
QString listedPhrase(const LeaverCount& count) {
    // With none listed, exactly one stored character gets its own wording; any other count reads
    // "keinen der N".
    if (count.listed == 0)
        return count.stored == 1
                   ? QCoreApplication::translate("LeaverGuard",
                                                 "den einzigen gespeicherten Char nicht")
                   : QCoreApplication::translate("LeaverGuard", "keinen der %1 gespeicherten Chars")
                         .arg(count.stored);
    // Reached whenever at least one stored character is listed.
    return QCoreApplication::translate("LeaverGuard", "nur %1 der %2 gespeicherten Chars")
        .arg(count.listed)
        .arg(count.stored);
}

// Exactly one leaver takes the singular; any other count, zero included, takes "%1 Chars".
QString leaversPhrase(int leavers) {
    return leavers == 1 ? QCoreApplication::translate("LeaverGuard", "1 Char")
                        : QCoreApplication::translate("LeaverGuard", "%1 Chars").arg(leavers);
}

} // namespace

// The guild's setting is parsed first; if that fails, the key's default text is parsed the same
// way, and 0 is used when even that is not a valid percent.
int MaxLeaverPercent(const core::GuildState& state) {
    const auto percentOf = [](const QString& text) {
        bool ok = false;
        const int percent = text.trimmed().toInt(&ok);
        // " 50 " gives 50, while "101" or "-1" gives nullopt.
        return (ok && percent >= 0 && percent <= 100) ? std::optional<int>(percent) : std::nullopt;
    };
    const core::GuildKey key = core::GuildKey::MaxLeaverPercent;
    return percentOf(core::GuildSettings(state).value(key))
        .value_or(percentOf(core::settingKey(key).defaultValue).value_or(0));
}

bool LooksBroken(const LeaverCount& count, int maxLeaverPercent) {
    // No stored characters, or no leavers (also when more are listed than stored), is never
    // broken.
    if (count.stored <= 0 || count.leavers() <= 0)
        return false;
    // Listing none of the stored characters is broken at any stored count.
    if (count.listed == 0)
        return true;
    // Example with share 50: 40 stored and 20 listed gives 2000 > 2000, false, so not broken; 19
    // listed gives 2100 > 2000, broken. The qint64 products cannot overflow.
    return count.stored >= 10 &&
           qint64(count.leavers()) * 100 > qint64(maxLeaverPercent) * count.stored;
}

QString BrokenRosterQuestion(const QString& guild, const LeaverCount& count) {
    // The same leavers phrase fills both %3 and %4.
    const QString leavers = leaversPhrase(count.leavers());
    return QCoreApplication::translate(
               "LeaverGuard",
               "Die XML Liste der Gilde %1 führt %2 auf; %3 wären demnach nicht mehr "
               "in der Gilde.\r\nVielleicht ist die Liste unvollständig oder kaputt."
               "\r\n\r\nSollen die %4 trotzdem von der Liste gestrichen werden?")
        .arg(guild, listedPhrase(count), leavers, leavers);
}

// Unlike the question, this asks nothing; ImportFromRoster passes {stored, 0} for an empty roster.
QString BrokenRosterLine(const QString& guild, const LeaverCount& count) {
    return QCoreApplication::translate(
               "LeaverGuard",
               "Die XML Liste der Gilde %1 führt %2 auf; sie ist wohl unvollständig, "
               "darum wurde niemand von der Liste gestrichen (%3 nicht gefunden).")
        .arg(guild, listedPhrase(count), leaversPhrase(count.leavers()));
}

} // namespace kelvorn::session
