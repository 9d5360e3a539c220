// SPDX-License-Identifier: GPL-3.0-or-later
// The quick paths of a page's layout on real fonts: a page measured and drawn
// in one pass, and words measured as the sum of their letters, give exactly
// what the two passes and shaping the whole word give.
#include "htmllabel/labelproperties.h"
#include "htmllabel/pagelayout.h"
#include "htmllabel/qtsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace kelvorn::html::test {
namespace {

QImage picture(const QString& source) {
    if (source == QLatin1String("none"))
        return {};
    QImage image(source == QLatin1String("wide") ? 900 : 12, 12, QImage::Format_RGB32);
    image.fill(source == QLatin1String("wide") ? Qt::blue : Qt::green);
    return image;
}

struct Laid {
    HtmlDocument document;
    QtSurface surface;
};

void expectSameLayout(const QString& html, int width, int height) {
    SCOPED_TRACE(html.left(60).toStdString());
    Laid quick, twoPasses;
    for (Laid* laid : {&quick, &twoPasses}) {
        laid->document.settings() = programLabelSettings();
        laid->document.setDocumentHTML(html);
        laid->document.resetFont(laid->surface);
    }
    // The host is asked for the same pictures in the same order.
    QStringList askedQuick, askedTwice;
    const auto asking = [](QStringList& asked) {
        return [&asked](const QString& source) {
            asked << source;
            return picture(source);
        };
    };
    layOutPage(quick.document, quick.surface, width, height, asking(askedQuick));

    twoPasses.surface.resize(width, height);
    twoPasses.document.layout(twoPasses.surface, LayoutPass::Measuring, width, height,
                              asking(askedTwice));
    twoPasses.surface.resize(std::max(width, twoPasses.document.contentWidth()),
                             std::max(height, twoPasses.document.contentHeight()));
    twoPasses.document.layout(twoPasses.surface, LayoutPass::Drawing, width, height,
                              asking(askedTwice));
    EXPECT_EQ(askedQuick, askedTwice);

    EXPECT_EQ(quick.document.contentWidth(), twoPasses.document.contentWidth());
    EXPECT_EQ(quick.document.contentHeight(), twoPasses.document.contentHeight());
    EXPECT_EQ(quick.surface.itemCount(), twoPasses.surface.itemCount());
    const auto& a = quick.document.elements();
    const auto& b = twoPasses.document.elements();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(QRect(QPoint(a[i].Left, a[i].Top), QPoint(a[i].Right, a[i].Bottom)),
                  QRect(QPoint(b[i].Left, b[i].Top), QPoint(b[i].Right, b[i].Bottom)))
            << "element " << i;
        EXPECT_EQ(a[i].LineIndent, b[i].LineIndent) << "element " << i;
    }
    EXPECT_TRUE(quick.surface.toImage() == twoPasses.surface.toImage());
}

TEST(OnePassLayout, givesWhatTheTwoPassesGive) {
    QString members = QStringLiteral("<FONT Size=\"3\"><A href=\"FN:add\">(Char hinzufügen)</A><BR>");
    for (int i = 0; i < 60; ++i)
        members += QStringLiteral("<b><A href=\"n%1\"><IMG src=\"green\">Tyraëlwyn%1 "
                                  "Ävårfoss</A><BR></b>")
                       .arg(i);
    members += QStringLiteral("</FONT>");
    const QString pages[] = {
        members,
        QStringLiteral("<h1>Überschrift</h1><p align=center>mittig gesetzter Text, der "
                       "umbricht, weil er lang genug ist</p><hr><ul><li>eins<li>zwei<ol>"
                       "<li>drei</ol></ul><blockquote>Zitat&nbsp;mit&nbsp;Leerstellen</blockquote>"),
        QStringLiteral("<div align=right>rechts <i>kursiv</i> <u>unter</u> <big>groß</big> "
                       "<small>klein</small></div><center><img src=\"none\"> Bild fehlt</center>"),
        // Wider than the viewport: laid out again on the grown surface.
        QStringLiteral("oben<br><img src=\"wide\"><br>unten"),
        // Tables and a background picture keep the two passes.
        QStringLiteral("<table border=1><tr><td>a</td><td>lange Zelle mit Text</td></tr></table>"),
        QStringLiteral("<body background=\"green\">Text auf Kacheln</body>"),
    };
    for (const QString& html : pages) {
        expectSameLayout(html, 300, 200);
        expectSameLayout(html, 90, 40);
    }
}

// The font the surface measures with, made the way the surface makes it.
QFontMetricsF metricsOf(const QString& name, double size, bool bold, bool italic) {
    static const QImage device = QtSurface::makeImage(1, 1);
    QFont font(name);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font, &device);
}

TEST(TextWidths, summedLettersEqualTheShapedWord) {
    // Kerning pairs (AV, Ty, We), ligatures (fi, ffl), Latin-1 and Latin
    // Extended-A letters, a soft hyphen, signs, and scripts that are shaped.
    const QString words[] = {
        QStringLiteral("AVATAR"),      QStringLiteral("Tyrwen"),
        QStringLiteral("Wegelagerer"), QStringLiteral("office"),
        QStringLiteral("Waffle"),      QStringLiteral("Ærøskøbing"),
        QStringLiteral("Łódźko"),      QStringLiteral("naïve"),
        QStringLiteral("Kü\u00ADche"), QStringLiteral("Mc'Lyr-Ost"),
        QStringLiteral("a  b"),        QStringLiteral("(12.345)"),
        QStringLiteral("Ωmega"),       QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
        QStringLiteral("e\u0301"),     QStringLiteral("x"),
        QStringLiteral(" "),           QStringLiteral("To"),
    };
    struct Style {
        const char* name;
        double size;
        bool bold, italic;
    };
    for (const Style& style : {Style{"Arial", 10, false, false}, Style{"Arial", 12, true, false},
                               Style{"Arial", 8, false, true}, Style{"Courier New", 10, true, true},
                               Style{"Times New Roman", 14, false, false}}) {
        QtSurface surface;
        surface.setFontName(QLatin1String(style.name));
        surface.setFontSize(style.size);
        surface.setBold(style.bold);
        surface.setItalic(style.italic);
        const QFontMetricsF metrics =
            metricsOf(QLatin1String(style.name), style.size, style.bold, style.italic);
        // Twice over: first measured, then from what the surface keeps.
        for (int round = 0; round < 2; ++round) {
            for (const QString& word : words)
                EXPECT_EQ(surface.textWidth(word), metrics.horizontalAdvance(word))
                    << style.name << " " << word.toStdString();
        }
    }
}

} // namespace
} // namespace kelvorn::html::test
