// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/pagebytes.h"

#include "core/cp1252codec.h"
#include "core/wholefile.h"

namespace kelvorn::exporter {
namespace {

char lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char(c - u'A' + 'a') : char(c);
}

// The length of "</TD>" or "<BR>" (any letter case) at position i, else 0.
qsizetype breakAt(QStringView text, qsizetype i) {
    const auto is = [&](qsizetype at, const char* word) {
        for (qsizetype k = 0; word[k]; ++k)
            if (at + k >= text.size() || lower(text[at + k].unicode()) != word[k])
                return false;
        return true;
    };
    if (is(i, "</td>"))
        return 5;
    if (is(i, "<br>"))
        return 4;
    return 0;
}

} // namespace

PageBytes::PageBytes() = default;
PageBytes::~PageBytes() = default;

void PageBytes::writeTo(const QString& path) {
    m_file = std::make_unique<core::WholeFileWriter>(path);
    // Bytes gathered before the file was given go out at once if they already fill a chunk.
    flushWhenFull();
}

// Needs a file; it is reached only through flushWhenFull and finishFile, which both check for one.
void PageBytes::flush() {
    // After a failed write the rest is dropped: finishFile() reports it.
    m_file->write(view());
    m_bytes.clear();
}

bool PageBytes::finishFile(QString* reason) {
    // Without a file there is nothing to finish, and reason is left untouched.
    if (!m_file)
        return false;
    flush();
    const bool written = m_file->commit(reason);
    m_file.reset();
    return written;
}

void PageBytes::dropFile() {
    m_file.reset();
}

void PageBytes::clear() {
    m_bytes.clear();
    m_file.reset();
}

void PageBytes::appendText(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // cp1252Byte gives a negative value for characters outside Windows-1252; those are written
        // as decimal references.
        const int b = core::cp1252Byte(text[i].unicode());
        if (b >= 0) {
            m_bytes.push_back(char(b));
            continue;
        }
        // A surrogate pair is one character.
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Joining the halves gives one reference per character: U+1F600 becomes "&#128512;"
            // rather than two references for its halves.
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        m_bytes += "&#" + std::to_string(quint32(code)) + ';';
    }
}

void PageBytes::append(QStringView piece) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece[i] != u'<')
            continue;
        const qsizetype length = breakAt(piece, i);
        if (length == 0)
            continue;
        // The break is written in capitals, whatever its letter case was.
        appendText(piece.mid(start, i - start));
        // So "a</td>b" yields "a</TD>\r\nb", with the text before the break encoded first.
        m_bytes += length == 5 ? "</TD>\r\n" : "<BR>\r\n";
        start = i + length;
        i += length - 1;
    }
    appendText(piece.mid(start));
    // The chunk check runs once per piece, so the held bytes may pass kChunkBytes by about one
    // piece before they go out.
    flushWhenFull();
}

void PageBytes::appendNumber(qint64 number) {
    // No flush check here; the next append or appendEncoded catches up.
    m_bytes += std::to_string(number);
}

QByteArray PageBytes::take() {
    QByteArray bytes(m_bytes.data(), qsizetype(m_bytes.size()));
    // Assigning a fresh string releases the memory, unlike clear(), which keeps it.
    m_bytes = std::string();
    return bytes;
}

QByteArray PageBytes::encode(QStringView piece) {
    // A fresh PageBytes has no file, so nothing is flushed and take() returns every byte.
    PageBytes bytes;
    bytes.append(piece);
    return bytes.take();
}

} // namespace kelvorn::exporter
