// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>

namespace kelvorn::exporter {

// A page as its file holds it, built piece by piece: Windows-1252 bytes
// (letters beyond it as numeric character references) with a line end
// after every "</TD>" and every "<BR>", which are found in any letter case
// and written in capitals. Encoding and line ends happen in one pass as the
// pieces arrive, so the page is never held as a whole text beside its bytes.
class PageBytes final {
public:
    // A piece of markup or escaped text. A "</TD>" or "<BR>" must lie
    // within one piece; the pages never split one.
    void append(QStringView piece);
    // Bytes that are already encoded with their line ends.
    void appendEncoded(const QByteArray& bytes) {
        m_bytes.append(bytes.constData(), size_t(bytes.size()));
    }
    void appendNumber(qint64 number);
    qsizetype size() const { return qsizetype(m_bytes.size()); }
    // The bytes so far, valid until the next change.
    QByteArrayView view() const { return QByteArrayView(m_bytes.data(), size()); }
    QByteArray take();
    // Empties the page but keeps its memory for the next one: the pages of
    // a large guild are megabytes each, and fresh memory costs a page fault
    // per 4 kB.
    void clear() { m_bytes.clear(); }

    // One piece as its own bytes, for pieces that many pages repeat.
    static QByteArray encode(QStringView piece);

private:
    void appendText(QStringView text);

    // A standard string: its appends are cheaper than a QByteArray's, and
    // a page is tens of thousands of small appends.
    std::string m_bytes;
};

} // namespace kelvorn::exporter
