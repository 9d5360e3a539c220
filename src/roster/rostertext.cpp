// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/rostertext.h"

#include "core/cp1252codec.h"

#include <utility>

namespace kelvorn::roster {
namespace {

struct Repair {
    const char16_t* sequence;
    const char16_t* letter;
};

// UTF-8 letters read as Windows-1252 arrive as two characters.
constexpr Repair kRepairs[] = {
    {u"&apos;", u"'"}, {u"Ã¼", u"ü"}, {u"Ã¶", u"ö"}, {u"Ã¤", u"ä"}, {u"ÃŸ", u"ß"}, {u"Ãº", u"ú"},
    {u"Ã¢", u"â"},     {u"Ã½", u"ý"}, {u"Ã³", u"ó"}, {u"Ã©", u"é"}, {u"Ã¡", u"á"}, {u"Â´", u"´"},
};

QString withoutLineEnds(QString text) {
    // One pass, in place: a roster of a large guild is megabytes.
    text.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return text;
}

} // namespace

QString repairRosterText(QString text) {
    for (const Repair& row : kRepairs)
        text.replace(QString::fromUtf16(row.sequence), QString::fromUtf16(row.letter),
                     Qt::CaseInsensitive);
    return text;
}

QString decodeRosterBytes(const QByteArray& bytes) {
    // A body cut inside a letter counts as not UTF-8 instead of losing its
    // last bytes.
    if (std::optional<QString> decoded = core::decodeStrictUtf8(bytes))
        return withoutLineEnds(std::move(*decoded)).replace(QStringLiteral("&apos;"), QStringLiteral("'"),
                                                 Qt::CaseInsensitive);
    // The byte-order mark is no text in this reading either.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    return repairRosterText(withoutLineEnds(core::decodeCp1252(body)));
}

bool looksLikeXml(const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        return c == QLatin1Char('<');
    }
    return false;
}

} // namespace kelvorn::roster
