// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <string>

namespace kelvorn::core {
class WholeFileWriter;
}

namespace kelvorn::exporter {

// A page as its file holds it, built piece by piece: Windows-1252 bytes
// (letters beyond it as numeric character references) with a line end
// after every "</TD>" and every "<BR>", which are found in any letter case
// and written in capitals. Encoding and line ends happen in one pass as the
// pieces arrive, so the page is never held as a whole text beside its bytes.
// Given its file (writeTo), the page goes there in chunks as it grows, so a
// page of a large guild is never held whole either.
class PageBytes final {
public:
    PageBytes();
    ~PageBytes();
    PageBytes(const PageBytes&) = delete;
    PageBytes& operator=(const PageBytes&) = delete;

    // Starts the page's file: from now on, each time kChunkBytes have
    // gathered they go to a temporary file beside `path`, which only
    // finishFile() puts in place. Drops an unfinished earlier file.
    void writeTo(const QString& path);
    bool writesToFile() const { return m_file != nullptr; }
    // Writes what is left, syncs the file and renames it over `path`: false
    // with the system's reason when any write, the sync or the rename failed,
    // and the old file is then left as it was.
    bool finishFile(QString* reason);
    // Drops the unfinished file; the old one stays.
    void dropFile();

    // A piece of markup or escaped text. A "</TD>" or "<BR>" must lie
    // within one piece; the pages never split one.
    void append(QStringView piece);
    // Bytes that are already encoded with their line ends.
    void appendEncoded(QByteArrayView bytes) {
        m_bytes.append(bytes.data(), size_t(bytes.size()));
        flushWhenFull();
    }
    void appendNumber(qint64 number);
    // The bytes held (those not yet in the file).
    qsizetype size() const { return qsizetype(m_bytes.size()); }
    // The bytes held, valid until the next change.
    QByteArrayView view() const { return QByteArrayView(m_bytes.data(), size()); }
    QByteArray take();
    // Empties the page (dropping an unfinished file) but keeps its memory
    // for the next one: fresh memory costs a page fault per 4 kB.
    void clear();

    // How many bytes gather before they go to the file.
    static constexpr size_t kChunkBytes = 256 * 1024;

    // One piece as its own bytes, for pieces that many pages repeat.
    static QByteArray encode(QStringView piece);

private:
    void appendText(QStringView text);
    void flushWhenFull() {
        if (m_file && m_bytes.size() >= kChunkBytes)
            flush();
    }
    void flush();

    // A standard string: its appends are cheaper than a QByteArray's, and
    // a page is tens of thousands of small appends.
    std::string m_bytes;
    std::unique_ptr<core::WholeFileWriter> m_file;
};

} // namespace kelvorn::exporter
