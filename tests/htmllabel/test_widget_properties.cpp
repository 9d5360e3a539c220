// SPDX-License-Identifier: GPL-3.0-or-later
// The label's properties: starting values, stored values and their effects.
#include "htmllabel/labelproperties.h"
#include "test_widget_fixture.h"

namespace kelvorn::html::test {
namespace {

TEST(LabelProperties, startingValues) {
    HTMLLabel label(nullptr, QtSurface::Metrics::Fixed);
    // LabelSettings() is built fresh here and again later; the tests expect its ButtonFace to be
    // the same each time, both as the property and as the document's page colour.
    const Colour buttonFace = LabelSettings().ButtonFace;
    EXPECT_EQ(label.appearance(), 1);
    EXPECT_EQ(label.borderStyle(), 0);
    EXPECT_EQ(label.backColor(), buttonFace);
    EXPECT_FALSE(label.enableAnchors());
    EXPECT_FALSE(label.enableScroll());
    EXPECT_FALSE(label.enableTooltips());
    EXPECT_EQ(label.defaultFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(label.defaultFontSize(), 10);
    EXPECT_TRUE(label.underlineLinks());
    EXPECT_EQ(label.defaultPadding(), 4);
    EXPECT_EQ(label.defaultSpacing(), 4);
    EXPECT_TRUE(label.isEnabled());
    EXPECT_TRUE(label.documentHTML().isEmpty());
    EXPECT_EQ(HTMLLabel::version(), QStringLiteral("0.3.0"));
    EXPECT_EQ(label.document().backgroundColour(), buttonFace);
    EXPECT_EQ(label.document().textColour(), 0u);
    EXPECT_EQ(label.document().linkColour(), rgbColour(0, 0, 255));
    EXPECT_TRUE(label.vScroll()->isHidden());
    EXPECT_TRUE(label.hScroll()->isHidden());
}

TEST(LabelProperties, missingStoredValuesReadBackTheirDefaults) {
    HTMLLabel label(nullptr, QtSurface::Metrics::Fixed);
    // An empty map means every key is missing. The fallbacks used then differ from the
    // constructor's for the font name, tooltips and border style, so reading an empty map still
    // changes a fresh label.
    label.readStoredProperties({});
    EXPECT_EQ(label.defaultFontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(label.enableTooltips());
    EXPECT_EQ(label.borderStyle(), 1);
    EXPECT_EQ(label.appearance(), 1);
    EXPECT_EQ(label.backColor(), LabelSettings().ButtonFace);
    EXPECT_FALSE(label.enableAnchors());
    EXPECT_FALSE(label.enableScroll());
    EXPECT_EQ(label.defaultFontSize(), 10);
    EXPECT_TRUE(label.underlineLinks());
    EXPECT_EQ(label.defaultPadding(), 4);
    EXPECT_EQ(label.defaultSpacing(), 4);
}

TEST(LabelProperties, programSettingsAreStoredUnderTheirNames) {
    HTMLLabel label(nullptr, QtSurface::Metrics::Fixed);
    // applyProgramSettings changes anchors, scrolling, back colour and spacing (2 instead of 4)
    // from the starting values.
    label.applyProgramSettings();
    const QVariantMap stored = label.storedProperties();
    EXPECT_EQ(stored.size(), 11);
    EXPECT_EQ(stored.value("Appearance").toInt(), 1);
    EXPECT_EQ(stored.value("BorderStyle").toInt(), 0);
    // BackColor is stored as one packed integer: 255 + 255*256 + 245*65536 = 16121855, which
    // matches rgbColour(255, 255, 245) with red in the lowest byte.
    EXPECT_EQ(stored.value("BackColor").toLongLong(), 16121855);
    EXPECT_EQ(stored.value("EnableAnchors").toBool(), true);
    EXPECT_EQ(stored.value("EnableScroll").toBool(), true);
    EXPECT_EQ(stored.value("EnableTooltips").toBool(), false);
    EXPECT_EQ(stored.value("DefaultFontName").toString(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(stored.value("DefaultFontSize").toFloat(), 10.0f);
    EXPECT_EQ(stored.value("UnderlineLinks").toBool(), true);
    EXPECT_EQ(stored.value("DefaultPadding").toInt(), 4);
    EXPECT_EQ(stored.value("DefaultSpacing").toInt(), 2);
    EXPECT_EQ(label.backColor(), rgbColour(255, 255, 245));

    // Values as a settings file hands them back: texts.
    HTMLLabel other(nullptr, QtSurface::Metrics::Fixed);
    // Every value is turned into text. The equality below holds only if readStoredProperties turns
    // each text back into the type and value it was stored with, such as a bool or the float size.
    QVariantMap texts;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    other.readStoredProperties(texts);
    EXPECT_EQ(other.storedProperties(), stored);
}

TEST(LabelProperties, systemColoursResolve) {
    const LabelSettings settings;
    // Values with the top bit set are looked up in the settings; a plain packed colour such as
    // 16121855 comes back unchanged.
    EXPECT_EQ(resolveSystemColour(0x8000000Fu, settings), settings.ButtonFace);
    EXPECT_EQ(resolveSystemColour(0x80000010u, settings), settings.ButtonShadow);
    EXPECT_EQ(resolveSystemColour(0x80000005u, settings), rgbColour(255, 255, 255));
    EXPECT_EQ(resolveSystemColour(16121855u, settings), 16121855u);
}

using PropertyEffectTest = LabelFixture;

TEST_F(PropertyEffectTest, backColorOnAnEmptyLabelRepaintsAtOnce) {
    // This label has no page assigned. The host widget owns it as its Qt parent, so it is not
    // deleted here.
    auto* fresh = new HTMLLabel(host.get(), QtSurface::Metrics::Fixed);
    fresh->setGeometry(0, 210, 200, 80);
    fresh->show();
    // No refresh follows, so the grab shows that setting the colour alone repaints an empty label.
    fresh->setBackColor(rgbColour(10, 20, 30));
    const QImage shot = fresh->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(10, 20, 30));
    EXPECT_EQ(fresh->document().backgroundColour(), rgbColour(10, 20, 30));
}

TEST_F(PropertyEffectTest, backColorReassignsThePageButBodyColourWins) {
    show(QStringLiteral("Text"));
    label->setBackColor(rgbColour(1, 2, 3));
    EXPECT_EQ(label->document().backgroundColour(), rgbColour(1, 2, 3));
    // Pixel (290, 190) lies near the bottom right of the 300 x 200 viewport, away from the short
    // text, so it shows the page background.
    EXPECT_EQ(QColor(label->viewport()->grab().toImage().pixel(290, 190)), QColor(1, 2, 3));

    // This page has its own bgcolor: the property still takes the new value, but the document
    // keeps the body's red.
    show(QStringLiteral("<body bgcolor=\"#FF0000\">Text</body>"));
    label->setBackColor(rgbColour(4, 5, 6));
    EXPECT_EQ(label->backColor(), rgbColour(4, 5, 6));
    EXPECT_EQ(label->document().backgroundColour(), rgbColour(255, 0, 0));
}

TEST_F(PropertyEffectTest, fontSizeChangeParsesThePageAgain) {
    show(QStringLiteral("<font size=5>Gross</font>"));
    // Returns the computed size of the first font tag, or -1 when no such tag was parsed.
    const auto fontSize = [this] {
        for (const HTMLElement& e : label->document().elements()) {
            if (e.IsTag && e.Text.startsWith(QLatin1String("<font")))
                return double(e.FontSize);
        }
        return -1.0;
    };
    // Size 5 adds 2.4 to the default: 10 gives 12.4, and 12 gives 14.4 after the page is parsed
    // again.
    EXPECT_NEAR(fontSize(), 12.4, 1e-4);
    label->setDefaultFontSize(12);
    EXPECT_NEAR(fontSize(), 14.4, 1e-4);
    // A 32-bit float: the size reads back as stored.
    label->setDefaultFontSize(10.1);
    // double(10.1f) differs from 10.1, so this passes only if the size is kept as a float and not
    // handed back as the double that was passed in.
    EXPECT_EQ(label->defaultFontSize(), double(10.1f));
    EXPECT_EQ(label->storedProperties().value("DefaultFontSize").toFloat(), 10.1f);
    label->setDefaultFontName(QStringLiteral("Verdana"));
    EXPECT_EQ(label->document().settings().DefaultFontName, QStringLiteral("Verdana"));
}

} // namespace
} // namespace kelvorn::html::test
