// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/drawsurface.h"

#include <vector>

namespace kelvorn::html {

// A surface with fixed text metrics for tests and tools: a text is its
// number of characters times round(0.8 x size) pixels wide and
// round(1.6 x size) pixels high, whatever the face or style. It draws no
// pixels but records every drawing request, unless told to keep none.
class FixedMetricSurface final : public DrawSurface {
public:
    // Checks that look only at the laid-out sizes need no record: a page
    // with a background picture draws up to a quarter million tiles, and
    // keeping them costs far more than the layout itself.
    enum class Recording { All, None };
    struct Text {
        QString text;
        int x = 0, y = 0;
        double fontSize = 0;
        bool bold = false, italic = false, underline = false;
        Colour colour = 0;
    };
    struct Line {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Colour colour = 0;
    };
    struct Box {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Colour colour = 0;
    };
    struct Picture {
        int x = 0, y = 0, width = 0, height = 0;
        QSize natural;
    };

    FixedMetricSurface(int width, int height, Recording recording = Recording::All)
        : m_width(width), m_height(height), m_recording(recording) {}
    void resize(int width, int height) {
        m_width = width;
        m_height = height;
    }

    // Drawing requests since the last clear (none with Recording::None).
    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Line>& lines() const { return m_lines; }
    const std::vector<Box>& boxes() const { return m_boxes; }
    const std::vector<Picture>& pictures() const { return m_pictures; }
    int clearCount() const { return m_clearCount; }

    void clear() override;
    void setBackColour(Colour c) override { m_backColour = c; }
    Colour backColour() const override { return m_backColour; }
    int innerWidth() const override { return m_width; }
    int innerHeight() const override { return m_height; }

    void setFontName(const QString& name) override { m_fontName = name; }
    QString fontName() const override { return m_fontName; }
    void setFontSize(double points) override { m_fontSize = points; }
    double fontSize() const override { return m_fontSize; }
    void setBold(bool on) override { m_bold = on; }
    bool bold() const override { return m_bold; }
    void setItalic(bool on) override { m_italic = on; }
    bool italic() const override { return m_italic; }
    void setUnderline(bool on) override { m_underline = on; }
    bool underline() const override { return m_underline; }
    void setForeColour(Colour c) override { m_foreColour = c; }
    Colour foreColour() const override { return m_foreColour; }

    double textWidth(QStringView text) const override;
    double textHeight(QStringView text) const override;

    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }

    void print(QStringView text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void filledBox(int x1, int y1, int x2, int y2, Colour c) override;
    void drawPicture(const QImage& picture, int x, int y, int width, int height) override;

private:
    int m_width;
    int m_height;
    Recording m_recording;
    Colour m_backColour = 0;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false, m_italic = false, m_underline = false;
    Colour m_foreColour = 0;
    double m_x = 0, m_y = 0;
    int m_clearCount = 0;
    std::vector<Text> m_texts;
    std::vector<Line> m_lines;
    std::vector<Box> m_boxes;
    std::vector<Picture> m_pictures;
};

} // namespace kelvorn::html
