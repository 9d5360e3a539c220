// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "core/language.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace kelvorn::exporter {

struct MemberRecord;

// The statistics block of the last computation, reused by the pages of a set
// after the first; lives as long as the session. Counters are kept in memory.
class StatisticsCache final {
public:
    bool hasBlock() const { return m_valid; }
    QString block() const { return m_block; }
    void setBlock(const QString& block) {
        m_block = block;
        m_encoded.clear();
        m_valid = true;
    }
    void clear() {
        m_block.clear();
        m_encoded.clear();
        m_valid = false;
    }
    // The block as page bytes, encoded once for all the pages that show it.
    const QByteArray& encodedBlock();

private:
    QString m_block;
    QByteArray m_encoded;
    bool m_valid = false;
};

// The statistics block: one row per class with its plural, the active count,
// the inactive count in parentheses and a bar of one cell per character.
// includeInactive counts characters whose last login contains "tiv"; reuse
// returns the cached block when there is one; colours draws the bars by time
// of last login, with a legend. With playersActive (option 17) an inactive
// main character with an active alt counts once, as active, at its player's
// freshest last login. Attribute quotes are double quotes already. The
// texts, class plurals and last-login words are in the page language.
QString BuildStatistics(core::GuildStore* store, bool includeInactive, bool reuse, bool colours,
                        StatisticsCache& cache, const std::function<void()>& yield = {},
                        bool playersActive = false,
                        core::Language language = core::Language::German);
// The same from the characters already read, in storage order.
QString BuildStatistics(const std::vector<MemberRecord>& records, bool includeInactive, bool reuse,
                        bool colours, StatisticsCache& cache,
                        const std::function<void()>& yield = {}, bool playersActive = false,
                        core::Language language = core::Language::German);

} // namespace kelvorn::exporter
