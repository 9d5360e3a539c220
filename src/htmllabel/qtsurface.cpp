// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/qtsurface.h"

#include "htmllabel/fixedmetricsurface.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace kelvorn::html {

namespace {

// 96 dots per inch, in the dots per metre a QImage carries.
constexpr int DotsPerMetre96 = 3780;
constexpr qsizetype MaxCachedWidths = 50000;

QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

size_t qHash(const QtSurface::FontKey& key, size_t seed) {
    return qHashMulti(seed, key.name, key.size, key.bold, key.italic, key.underline);
}

QtSurface::QtSurface(Metrics metrics) : m_metrics(metrics) {
    m_font.name = QStringLiteral("Arial");
    if (m_metrics == Metrics::Fixed)
        m_fixed = std::make_unique<FixedMetricSurface>(0, 0);
}

QtSurface::~QtSurface() = default;

QImage QtSurface::makeImage(int width, int height) {
    QImage image(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre96);
    image.setDotsPerMeterY(DotsPerMetre96);
    return image;
}

void QtSurface::resize(int width, int height) {
    m_width = qMax(0, width);
    m_height = qMax(0, height);
}

bool QtSurface::growCleared(int width, int height) {
    const QRect cleared(0, 0, m_width, m_height);
    if (m_items.empty() || m_items.front().kind != ItemKind::Fill ||
        m_items.front().bounds != cleared || m_items.front().colour != m_backColour ||
        width < m_width || height < m_height)
        return false;
    resize(width, height);
    m_items.front().bounds = QRect(0, 0, m_width, m_height);
    return true;
}

void QtSurface::clear() {
    m_items.clear();
    m_pictures.clear();
    m_text.clear();
    filledBox(0, 0, m_width - 1, m_height - 1, m_backColour);
}

void QtSurface::setFontName(const QString& name) {
    m_font.name = name;
    fontChanged();
}

void QtSurface::setFontSize(double points) {
    m_font.size = points;
    fontChanged();
}

void QtSurface::setBold(bool on) {
    m_font.bold = on;
    fontChanged();
}

void QtSurface::setItalic(bool on) {
    m_font.italic = on;
    fontChanged();
}

void QtSurface::setUnderline(bool on) {
    m_font.underline = on;
    fontChanged();
}

QtSurface::FontCache& QtSurface::fontCache() {
    // Never destroyed, so no font is released after the application has gone.
    static FontCache* const cache = new FontCache;
    return *cache;
}

int QtSurface::currentFont() const {
    if (m_fontIndex >= 0)
        return m_fontIndex;
    FontCache& cache = fontCache();
    auto found = cache.indexes.constFind(m_font);
    if (found != cache.indexes.constEnd()) {
        m_fontIndex = found.value();
        return m_fontIndex;
    }
    auto entry = std::make_unique<FontEntry>();
    entry->key = m_font;
    cache.entries.push_back(std::move(entry));
    m_fontIndex = int(cache.entries.size()) - 1;
    cache.indexes.insert(m_font, m_fontIndex);
    return m_fontIndex;
}

QtSurface::FontEntry& QtSurface::fontEntry(int index) {
    return *fontCache().entries[size_t(index)];
}

void QtSurface::ensureQtFont(FontEntry& entry) {
    if (entry.font)
        return;
    static const QImage dpiDevice = makeImage(1, 1); // 96 dpi device the metrics are taken on
    entry.font = std::make_unique<QFont>(entry.key.name);
    // Points, taken on a 96 dpi device: the same pixels on every screen.
    entry.font->setPointSizeF(entry.key.size > 0 ? entry.key.size : 1);
    entry.font->setBold(entry.key.bold);
    entry.font->setItalic(entry.key.italic);
    entry.font->setUnderline(entry.key.underline);
    // Unhinted outlines: widths follow the font's design, not the machine's
    // hinting settings.
    entry.font->setHintingPreference(QFont::PreferNoHinting);
    entry.metrics = std::make_unique<QFontMetricsF>(*entry.font, &dpiDevice);
    // Whole pixels above and below the baseline, as a text cell on screen has;
    // a line's height thus compares equal to the text height it came from.
    entry.ascent = std::ceil(entry.metrics->ascent());
    entry.height = entry.ascent + std::ceil(entry.metrics->descent());
}

double QtSurface::summedWidth(FontEntry& entry, QStringView text) {
    const qsizetype length = text.size();
    if (length == 0 || length > 64)
        return -1;
    const QChar* letters = text.constData();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = letters[i].unicode();
        // Controls and the soft hyphen are shaped specially.
        if (c < 0x20 || c >= kSummedLetters || (c >= 0x7F && c < 0xA0) || c == 0xAD)
            return -1;
    }
    ensureQtFont(entry);
    if (entry.letterWidths.empty()) {
        entry.letterWidths.assign(kSummedLetters, -1.0);
        entry.pairKinds.assign(size_t(kSummedLetters) * kSummedLetters, 0);
    }
    const auto letterWidth = [&entry](char16_t c) {
        double& width = entry.letterWidths[c];
        if (width < 0)
            width = entry.metrics->horizontalAdvance(QString(QChar(c)));
        return width;
    };
    // Advances are whole 64ths of a pixel, so the sum is exact in a double.
    double sum = letterWidth(letters[0].unicode());
    for (qsizetype i = 1; i < length; ++i) {
        const char16_t before = letters[i - 1].unicode();
        const char16_t c = letters[i].unicode();
        const double width = letterWidth(c);
        quint8& kind = entry.pairKinds[size_t(before) * kSummedLetters + c];
        if (kind == 0) {
            const QChar pair[2] = {QChar(before), QChar(c)};
            const double pairWidth = entry.metrics->horizontalAdvance(QString(pair, 2));
            kind = pairWidth == letterWidth(before) + width ? 1 : 2;
        }
        if (kind != 1)
            return -1;
        sum += width;
    }
    return sum;
}

double QtSurface::textWidth(QStringView text) const {
    if (m_fixed) {
        m_fixed->setFontName(m_font.name);
        m_fixed->setFontSize(m_font.size);
        m_fixed->setBold(m_font.bold);
        m_fixed->setItalic(m_font.italic);
        m_fixed->setUnderline(m_font.underline);
        return m_fixed->textWidth(text);
    }
    FontEntry& entry = fontEntry(currentFont());
    // Most words of a page are plain Latin letters whose pairs the font
    // neither kerns nor joins: shaping them gives the sum of their letters.
    const double summed = summedWidth(entry, text);
    if (summed >= 0)
        return summed;
    // Looked up without copying the text; only a new width keeps a copy.
    auto cached = entry.widths.constFind(QString::fromRawData(text.data(), text.size()));
    if (cached != entry.widths.constEnd())
        return cached.value();
    ensureQtFont(entry);
    const QString copy = text.toString();
    const double width = entry.metrics->horizontalAdvance(copy);
    // The cache follows the words of the pages shown; a long run stays bounded.
    if (entry.widths.size() >= MaxCachedWidths)
        entry.widths.clear();
    entry.widths.insert(copy, width);
    return width;
}

double QtSurface::textHeight(QStringView text) const {
    if (m_fixed) {
        m_fixed->setFontName(m_font.name);
        m_fixed->setFontSize(m_font.size);
        m_fixed->setBold(m_font.bold);
        m_fixed->setItalic(m_font.italic);
        m_fixed->setUnderline(m_font.underline);
        return m_fixed->textHeight(text);
    }
    FontEntry& entry = fontEntry(currentFont());
    ensureQtFont(entry);
    return entry.height;
}

void QtSurface::print(QStringView text) {
    const double width = textWidth(text);
    const double height = textHeight(text);
    Item item{ItemKind::Text,
              m_foreColour,
              currentFont(),
              -1,
              {},
              QPointF(m_currentX, m_currentY),
              {},
              int(m_text.size()),
              int(text.size())};
    m_text.append(text);
    // Generous bounds: rendered glyphs may reach a little past their advance.
    const int x = int(std::floor(m_currentX - height));
    const int y = int(std::floor(m_currentY - 2));
    item.bounds = QRect(x, y, int(std::ceil(width + 3 * height)) + 2, int(std::ceil(height)) + 6);
    m_items.push_back(std::move(item));
    m_currentX += width;
}

void QtSurface::line(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2)
        return;
    // The end point is not drawn.
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dy == 0)
        x2 -= sign(dx);
    else if (dx == 0)
        y2 -= sign(dy);
    else if (std::abs(dx) >= std::abs(dy))
        x2 -= sign(dx);
    else
        y2 -= sign(dy);
    Item item{
        ItemKind::Line,  m_foreColour,   -1, -1, QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(),
        QPointF(x1, y1), QPoint(x2, y2), 0,  0};
    m_items.push_back(std::move(item));
}

void QtSurface::filledBox(int x1, int y1, int x2, int y2, Colour c) {
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (box.isEmpty())
        return;
    m_items.push_back(Item{ItemKind::Fill, c, -1, -1, box, {}, {}, 0, 0});
}

void QtSurface::drawPicture(const QImage& picture, int x, int y, int width, int height) {
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    m_pictures.push_back(picture);
    m_items.push_back(Item{ItemKind::Picture,
                           0,
                           -1,
                           int(m_pictures.size()) - 1,
                           QRect(x, y, width, height),
                           {},
                           {},
                           0,
                           0});
}

void QtSurface::render(QImage& target, const QPoint& window) const {
    const QRect visible(window, target.size());
    // The clear at the start of a pass usually paints the whole window already.
    const bool covered = !m_items.empty() && m_items.front().kind == ItemKind::Fill &&
                         m_items.front().bounds.contains(visible);
    if (!covered)
        target.fill(toQColor(m_backColour));
    QPainter painter(&target);
    painter.translate(-window);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Fonts and pens are set only when they change: setting them is costly.
    int lastFont = -1;
    Colour lastPen = 0;
    bool havePen = false;
    const auto usePen = [&](Colour colour) {
        if (havePen && lastPen == colour)
            return;
        painter.setPen(QPen(toQColor(colour), 0));
        lastPen = colour;
        havePen = true;
    };
    for (const Item& item : m_items) {
        if (!item.bounds.intersects(visible))
            continue;
        switch (item.kind) {
        case ItemKind::Fill:
            painter.fillRect(item.bounds, toQColor(item.colour));
            break;
        case ItemKind::Line:
            usePen(item.colour);
            painter.drawLine(item.point.toPoint(), item.end);
            break;
        case ItemKind::Text: {
            FontEntry& entry = fontEntry(item.font);
            ensureQtFont(entry);
            if (item.font != lastFont) {
                painter.setFont(*entry.font);
                lastFont = item.font;
            }
            usePen(item.colour);
            // The recorded text is read in place, not copied.
            painter.drawText(
                QPointF(item.point.x(), item.point.y() + entry.ascent),
                QString::fromRawData(m_text.constData() + item.textFrom, item.textLength));
            break;
        }
        case ItemKind::Picture:
            painter.drawImage(item.bounds, m_pictures[size_t(item.picture)]);
            break;
        }
    }
}

QImage QtSurface::toImage() const {
    QImage image = makeImage(m_width, m_height);
    render(image, QPoint(0, 0));
    return image;
}

} // namespace kelvorn::html
