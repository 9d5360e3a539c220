// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes as roster text; the first line holds a name.
// Besides not crashing, the character index must answer exactly as the plain
// scan does wherever no reference is involved (it compares decoded names),
// and the letter-case search exactly as QString does.
#include "roster/rosterindex.h"
#include "roster/rostertext.h"
#include "roster/xmlscan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelvorn::roster;

namespace {

void expectSame(const QString& a, const QString& b) {
    if (a != b)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = bytes.indexOf('\n');
    const QString name = QString::fromUtf8(lineEnd < 0 ? QByteArray() : bytes.left(lineEnd));
    const QString text = decodeRosterBytes(lineEnd < 0 ? bytes : bytes.mid(lineEnd + 1));

    const RosterIndex index(text);
    const QString found = index.findCharacterElement(name);
    const bool plain = !text.contains(QLatin1Char('&')) && !name.contains(QLatin1Char('"')) &&
                       !name.contains(QLatin1Char(' ')) && !name.isEmpty();
    if (plain) {
        QString scanned = GetXmlElement(
            text, QStringLiteral("character name=\"") + name + QLatin1Char('"'), true, true);
        if (scanned.isEmpty())
            scanned = GetXmlElement(
                text, QStringLiteral("character name=\"") + name + QLatin1Char(' '), true, true);
        expectSame(found, scanned);
    }

    for (qsizetype from : {qsizetype(0), text.size() / 2})
        if (indexOfNoCase(text, name, from) != text.indexOf(name, from, Qt::CaseInsensitive))
            std::abort();

    (void)GetXmlElement(text, name, false, false);
    (void)GetXmlAttribute(text, name, QString(), true);
    (void)GetXmlAttribute(text, name, QStringLiteral("guild"), false);
    return 0;
}
