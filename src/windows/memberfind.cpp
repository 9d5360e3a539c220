// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/memberfind.h"

#include "core/vocabulary.h"

#include <QCoreApplication>

namespace kelvorn::windows {

QString FoldedForFind(const QString& text) {
    // Letters beyond ASCII are split into base letter and accents, and the
    // accents dropped; plain ASCII text (the usual name) skips that work.
    bool plain = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text.toCaseFolded();
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded.toCaseFolded();
}

MemberFinder::MemberFinder(const std::vector<MemberListRow>& rows) {
    m_folded.reserve(qsizetype(rows.size()));
    const QChar apart = QLatin1Char('\n'); // never typed into the one-line box
    for (const MemberListRow& row : rows)
        m_folded << FoldedForFind(row.name + apart + row.lastName + apart + row.characterClass +
                                  apart + row.mainChar);
}

std::vector<std::size_t> MemberFinder::find(const QString& text) const {
    std::vector<std::size_t> found;
    const QString needle = FoldedForFind(text);
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (needle.isEmpty() || m_folded[i].contains(needle))
            found.push_back(std::size_t(i));
    }
    return found;
}

QString FindCountText(std::size_t found, std::size_t all) {
    return QCoreApplication::translate("MemberFind", "%1 von %2")
        .arg(core::FormatNumber(qint64(found)), core::FormatNumber(qint64(all)));
}

} // namespace kelvorn::windows
