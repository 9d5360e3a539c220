// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messageanswer.h"

#include <QString>

namespace kelvorn::session {

// Who decides about stored characters the roster no longer lists. The
// caller of a run supplies it: the window asks a person, the unattended run
// answers by its rules. Each question comes as its German text.
class DepartureDecisions {
public:
    virtual ~DepartureDecisions() = default;

    // "... Soll ich X von der Liste streichen?": Yes removes the character,
    // No keeps it, Cancel ends the run.
    virtual core::MessageAnswer removeDeparted(const QString& question) = 0;
    // The deletion's own question for a departed main character with alts
    // (who becomes the new main character): true removes and hands over.
    virtual bool handOverAlts(const QString& question) = 0;

    enum class BrokenRoster { Remove, KeepAll, Fail };
    // The roster lists far fewer characters than are stored: remove the
    // departed anyway, keep everybody, or keep everybody and fail the run.
    virtual BrokenRoster brokenRoster(const QString& question) = 0;
};

// The unattended run's rules: a departed character is removed (its alts
// handed over); a roster that looks broken removes nobody and fails the run.
class UnattendedDepartures final : public DepartureDecisions {
public:
    core::MessageAnswer removeDeparted(const QString&) override { return core::MessageAnswer::Yes; }
    bool handOverAlts(const QString&) override { return true; }
    BrokenRoster brokenRoster(const QString&) override { return BrokenRoster::Fail; }
};

} // namespace kelvorn::session
