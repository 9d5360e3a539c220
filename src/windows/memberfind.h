// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/memberlist.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvorn::windows {

// Text as the find box compares it: letter case and accents ignored
// ("Öskar" and "oskar" fold alike).
QString FoldedForFind(const QString& text);

// Finds characters of the member list by a piece of their name, last name,
// class or main character. The rows' texts are folded once, so each typed
// letter only scans them.
class MemberFinder final {
public:
    MemberFinder() = default;
    explicit MemberFinder(const std::vector<MemberListRow>& rows);

    // The indexes of the rows holding `text` (all rows for an empty text).
    std::vector<std::size_t> find(const QString& text) const;
    std::size_t size() const { return m_folded.size(); }

private:
    QStringList m_folded; // per row its four texts, folded, a line break between
};

// "12 von 2.000" beside the find box.
QString FindCountText(std::size_t found, std::size_t all);

} // namespace kelvorn::windows
