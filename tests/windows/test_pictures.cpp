// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/picturestore.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace kelvorn::windows;

namespace {

// Indexes 0–2 give 12×12 images and 3–7 give 10×10 images. Anything outside 0–7 gives a null
// image.
TEST(PictureStore, SizesAndRange) {
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(StorePicture(i).size(), QSize(12, 12)) << i;
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(StorePicture(i).size(), QSize(10, 10)) << i;
    EXPECT_TRUE(StorePicture(-1).isNull());
    EXPECT_TRUE(StorePicture(8).isNull());
}

TEST(PictureStore, SourcesOfEachPage) {
    // Each of the members, info and exportOptions fields holds the StorePicture index expected for
    // source, or -1 for a null image.
    struct Case {
        const char* source;
        int members;
        int info;
        int exportOptions;
    };
    // The member list and the info panel map the colour names to 3–7, and only the info panel maps
    // "x.bmp" to 2. Export options take digit strings 0–7. Names are matched with letter case, so
    // "Green" finds nothing.
    const Case cases[] = {
        {"green", 3, 3, -1},   {"yellow", 4, 4, -1}, {"orange", 5, 5, -1}, {"red", 6, 6, -1},
        {"grey", 7, 7, -1},    {"x.bmp", -1, 2, -1}, {"0", -1, -1, 0},     {"1", -1, -1, 1},
        {"Green", -1, -1, -1}, {"blue", -1, -1, -1}, {"", -1, -1, -1},     {"2", -1, -1, 2},
        {"7", -1, -1, 7},      {"8", -1, -1, -1},    {"-1", -1, -1, -1},
    };
    const auto expected = [](int index) { return index < 0 ? QImage() : StorePicture(index); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(MemberListPicture(c.source), expected(c.members));
        EXPECT_EQ(InfoPanelPicture(c.source), expected(c.info));
        EXPECT_EQ(ExportOptionPicture(c.source), expected(c.exportOptions));
    }
}

TEST(PictureStore, LampsShowTheirColourAndAreRound) {
    // Expected hues of lamps 3–6, each checked at the centre pixel within 12 degrees.
    const int hues[] = {120, 55, 33, 0};
    for (int i = 0; i < 4; ++i) {
        const QColor centre = StorePicture(3 + i).pixelColor(5, 5);
        EXPECT_NEAR(centre.hsvHue(), hues[i], 12) << i;
        EXPECT_GT(centre.hsvSaturation(), 120) << i;
    }
    // Lamp 7 has nearly no saturation, so it reads as grey.
    const QColor grey = StorePicture(7).pixelColor(5, 5);
    EXPECT_LT(grey.hsvSaturation(), 30);
    // A transparent corner shows that each lamp is drawn round within its square.
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(StorePicture(i).pixelColor(0, 0).alpha(), 0) << "corner of lamp " << i;
}

TEST(PictureStore, BoxesAndCross) {
    // Picture 0 has a near-white face. Picture 1 has at least six greenish pixels from its tick.
    const QImage empty = StorePicture(0);
    const QImage ticked = StorePicture(1);
    const QColor face = empty.pixelColor(6, 6);
    EXPECT_GT(qMin(face.red(), qMin(face.green(), face.blue())), 230);
    int green = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const QColor c = ticked.pixelColor(x, y);
            green += c.green() > 100 && c.red() < 100 && c.blue() < 120;
        }
    EXPECT_GE(green, 6);
    // Picture 2 has a red centre and a transparent pixel at the top edge.
    const QColor cross = StorePicture(2).pixelColor(6, 6);
    EXPECT_GT(cross.red(), 150);
    EXPECT_LT(cross.green(), 60);
    EXPECT_EQ(StorePicture(2).pixelColor(6, 0).alpha(), 0);
}

} // namespace
