// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/drawsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

class QPainter;

namespace kelvorn::html {

class FixedMetricSurface;

// The label's drawing surface on Qt. Fonts are sized in points at 96 dots per
// inch whatever the screen reports, so a page lays out alike on every machine.
//
// Drawing is recorded, not rasterised at once: the surface reports the full
// content size while the viewport renders only the window it shows. Memory
// thus follows the number of drawn items, never the page's height in pixels.
// clear() drops what was recorded, so every pass starts afresh.
//
// Fonts and their text widths are kept for the whole process and shared by
// every surface: the program shows the same few fonts all day, so a new label
// or a new page measures most words from the cache. Surfaces belong to the
// window thread.
//
// With Metrics::Fixed the text metrics come from FixedMetricSurface (tests and
// headless tools); no font is then touched until something is rendered, so
// layout needs no QGuiApplication.
class QtSurface final : public DrawSurface {
public:
    enum class Metrics { Font, Fixed };

    explicit QtSurface(Metrics metrics = Metrics::Font);
    ~QtSurface();
    Q_DISABLE_COPY_MOVE(QtSurface)

    // Sets the inner size; what was drawn stays recorded.
    void resize(int width, int height);
    // Grows the surface after a pass that began with clear(): the clearing
    // fill grows with it, as if the pass had been drawn at the new size.
    // False (and nothing changed) when the drawing does not start with that fill.
    bool growCleared(int width, int height);

    // Renders the surface's rectangle `window` into `target` at (0, 0); the
    // target is filled with the background first. Needs a QGuiApplication.
    void render(QImage& target, const QPoint& window) const;
    // The whole surface as one image (for export and tools).
    QImage toImage() const;
    // A 96 dpi image of the given size, ready for render().
    static QImage makeImage(int width, int height);
    // Number of items drawn since the last clear (benchmarks and tests).
    int itemCount() const { return int(m_items.size()); }

    void clear() override;
    void setBackColour(Colour c) override { m_backColour = c; }
    Colour backColour() const override { return m_backColour; }
    int innerWidth() const override { return m_width; }
    int innerHeight() const override { return m_height; }

    void setFontName(const QString& name) override;
    QString fontName() const override { return m_font.name; }
    void setFontSize(double points) override;
    double fontSize() const override { return m_font.size; }
    void setBold(bool on) override;
    bool bold() const override { return m_font.bold; }
    void setItalic(bool on) override;
    bool italic() const override { return m_font.italic; }
    void setUnderline(bool on) override;
    bool underline() const override { return m_font.underline; }
    void setForeColour(Colour c) override { m_foreColour = c; }
    Colour foreColour() const override { return m_foreColour; }

    double textWidth(QStringView text) const override;
    double textHeight(QStringView text) const override;

    void setCurrentX(double x) override { m_currentX = x; }
    void setCurrentY(double y) override { m_currentY = y; }
    double currentX() const override { return m_currentX; }
    double currentY() const override { return m_currentY; }

    void print(QStringView text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void filledBox(int x1, int y1, int x2, int y2, Colour c) override;
    void drawPicture(const QImage& picture, int x, int y, int width, int height) override;

private:
    struct FontKey {
        QString name;
        double size = 10;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const FontKey& o) const {
            return name == o.name && size == o.size && bold == o.bold && italic == o.italic &&
                   underline == o.underline;
        }
    };
    friend size_t qHash(const FontKey& key, size_t seed);

    // Letters of the Latin blocks (below U+0180) are measured once each,
    // and every pair once, for the sum of a word's letters (see textWidth).
    static constexpr int kSummedLetters = 0x180;

    // A font in use, with its metrics once a window system is there.
    struct FontEntry {
        FontKey key;
        std::unique_ptr<QFont> font;
        std::unique_ptr<QFontMetricsF> metrics;
        QHash<QString, double> widths;
        // Advance of each letter alone, negative until measured.
        std::vector<double> letterWidths;
        // Per pair of letters: 0 not yet measured, 1 the pair is as wide as
        // its letters, 2 it is not (kerning or a ligature).
        std::vector<quint8> pairKinds;
        double ascent = 0; // whole pixels
        double height = 0; // whole pixels
    };

    // Long pages record hundreds of thousands of items: an item keeps only
    // what its kind draws, pictures apart in their own list and the texts
    // end to end in one string.
    enum class ItemKind : quint8 { Fill, Line, Text, Picture };
    struct Item {
        ItemKind kind;
        Colour colour = 0;
        int font = -1;    // text
        int picture = -1; // index into m_pictures
        QRect bounds;     // for skipping items outside the rendered window
        QPointF point;    // line start, text top left
        QPoint end;       // line end
        int textFrom = 0; // text: where in m_text, and how long
        int textLength = 0;
    };

    // The process-wide fonts, each with its text widths.
    struct FontCache {
        std::vector<std::unique_ptr<FontEntry>> entries;
        QHash<FontKey, int> indexes;
    };
    static FontCache& fontCache();

    int currentFont() const;
    static FontEntry& fontEntry(int index);
    static void ensureQtFont(FontEntry& entry);
    // The width as the sum of its letters' widths, or a negative value when
    // shaping the whole text could give another width.
    static double summedWidth(FontEntry& entry, QStringView text);
    void fontChanged() { m_fontIndex = -1; }

    Metrics m_metrics;
    std::unique_ptr<FixedMetricSurface> m_fixed;
    int m_width = 0;
    int m_height = 0;
    Colour m_backColour = rgbColour(255, 255, 255);
    Colour m_foreColour = 0;
    FontKey m_font;
    double m_currentX = 0;
    double m_currentY = 0;
    mutable int m_fontIndex = -1;
    // A deque grows without copying and without the spare half a vector keeps.
    std::deque<Item> m_items;
    std::vector<QImage> m_pictures;
    QString m_text;
};

} // namespace kelvorn::html
