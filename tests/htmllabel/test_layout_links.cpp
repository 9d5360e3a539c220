// SPDX-License-Identifier: GPL-3.0-or-later
// Links with their hit rectangles, images and the background picture.
#include "layout_fixture.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;
using kelvorn::html::testing::LaidOutPage;

namespace {
const Colour kBlue = rgbColour(0, 0, 255);
}

TEST(LayoutLinks, LinkAtBlockLevel) {
    LaidOutPage page(QStringLiteral("<A href='GUILD'>Gilde wechseln</A> rest"));
    EXPECT_EQ(page.texts(), "Gilde@4,4 _@44,4 wechseln@52,4 _@116,4 rest@124,4");
    EXPECT_EQ(LaidOutPage::rect(page.element(QStringLiteral("<A href='GUILD'>"))), "4,4-116,24");
    const auto& t = page.surface().texts();
    ASSERT_EQ(t.size(), 5u);
    // The link's words and the space between them: link colour, underlined.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[size_t(i)].colour, kBlue) << i;
        EXPECT_TRUE(t[size_t(i)].underline) << i;
    }
    EXPECT_EQ(t[3].colour, 0u);
    EXPECT_FALSE(t[3].underline);
    EXPECT_FALSE(t[4].underline);
}

TEST(LayoutLinks, SpaceBeforeALinkIsSkippedAndCounted) {
    LaidOutPage page(QStringLiteral("Text <A href=x>Link</A>"));
    EXPECT_EQ(page.texts(), "Text@4,4 Link@44,4");
    EXPECT_EQ(LaidOutPage::rect(page.element(QStringLiteral("<A href=x>"))), "36,4-76,24");
}

TEST(LayoutLinks, LinkRectangleStartsAtTheTextAfterAnImage) {
    LaidOutPage page(QStringLiteral("<A href='x'><img src='green'>Name</A>"));
    EXPECT_EQ(page.texts(), "Name@18,4");
    EXPECT_EQ(LaidOutPage::rect(page.element(QStringLiteral("<A href='x'>"))), "18,4-50,24");
    ASSERT_EQ(page.surface().pictures().size(), 1u);
    const auto& p = page.surface().pictures()[0];
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(6, 6, 10, 10));
    EXPECT_EQ(page.imageRequests(),
              (QStringList{QStringLiteral("green"), QStringLiteral("green")}));
}

TEST(LayoutLinks, NamedAnchors) {
    // Inside running text a NAME-only A looks like a link.
    LaidOutPage inText(QStringLiteral("a <A name=n>b</A> c"));
    EXPECT_EQ(inText.texts(), "a@4,4 b@20,4 _@28,4 c@36,4");
    EXPECT_EQ(inText.surface().texts()[1].colour, kBlue);
    EXPECT_TRUE(inText.surface().texts()[1].underline);
    EXPECT_EQ(LaidOutPage::rect(inText.element(QStringLiteral("<A name=n>"))), "12,4-28,24");
    EXPECT_EQ(inText.doc().links().size(), 1u);
    // Directly after a block tag it keeps the text colour.
    LaidOutPage afterBreak(QStringLiteral("x<BR><A name=n>b</A>"));
    EXPECT_EQ(afterBreak.texts(), "x@4,4 b@4,22");
    EXPECT_EQ(afterBreak.surface().texts()[1].colour, 0u);
    EXPECT_FALSE(afterBreak.surface().texts()[1].underline);
}

TEST(LayoutLinks, LinksWithoutAnchorsAreNotPlaced) {
    HtmlDocument doc;
    FixedMetricSurface surface(400, 300);
    doc.setDocumentHTML(QStringLiteral("<A href=x>a</A>"));
    doc.layout(surface, LayoutPass::Measuring, 400, 300, {});
    doc.layout(surface, LayoutPass::Drawing, 400, 300, {});
    EXPECT_TRUE(doc.links().empty());
    EXPECT_EQ(doc.elements()[2].Right, 0); // link right x never moved
}

TEST(LayoutLinks, MissingPictureIsAFramedBox) {
    LaidOutPage page(QStringLiteral("<img src='none'>x"));
    EXPECT_EQ(page.lines(), "6,6-31,6 6,6-6,31 31,6-31,31 6,31-32,31");
    const auto& frame = page.surface().lines();
    EXPECT_EQ(frame[0].colour, page.doc().settings().ButtonShadow); // sunken: dark top
    EXPECT_EQ(frame[2].colour, rgbColour(255, 255, 255));
    const HTMLElement& img = page.element(QStringLiteral("<img src='none'>"));
    EXPECT_EQ(img.box().ImageWidth, 24);
    EXPECT_EQ(img.box().Border, 1);
    EXPECT_TRUE(page.surface().pictures().empty());
    EXPECT_EQ(page.texts(), "x@34,4");
    // The line grew to the box: 24 + 2 x border + 2 x VSPACE.
    EXPECT_EQ(img.Bottom, 4 + 30 + 2);
}

TEST(LayoutLinks, ImagesStartALineUnlessJustBroken) {
    LaidOutPage page(QStringLiteral("a<BR>b<img src='big'>"));
    const HTMLElement& img = page.element(QStringLiteral("<img src='big'>"));
    EXPECT_EQ(img.Top, 40);
    ASSERT_EQ(page.surface().pictures().size(), 1u);
    EXPECT_EQ(page.surface().pictures()[0].x, 6);
    EXPECT_EQ(page.surface().pictures()[0].y, 42);
    EXPECT_EQ(page.surface().pictures()[0].width, 12);

    LaidOutPage broken(QStringLiteral("a<BR><img src='big'>"));
    EXPECT_EQ(broken.element(QStringLiteral("<img src='big'>")).Top, 22);

    LaidOutPage sized(QStringLiteral("<img src='green' width=20 height=5 hspace=0 vspace=1>"));
    const auto& p = sized.surface().pictures().at(0);
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(4, 5, 20, 5));
}

TEST(LayoutLinks, CentredImage) {
    LaidOutPage page(QStringLiteral("<CENTER><img src='green'></CENTER>"));
    ASSERT_EQ(page.surface().pictures().size(), 1u);
    EXPECT_EQ(page.surface().pictures()[0].x, 199); // (400 - 4 - 10) / 2 + 4 + HSPACE
    EXPECT_TRUE(page.element(QStringLiteral("<img src='green'>")).AlignCenter);
}

TEST(LayoutLinks, BackgroundIsTiled) {
    LaidOutPage page(QStringLiteral("<BODY background='green'>x</BODY>"));
    const auto& pictures = page.surface().pictures();
    // rows 0 to 300 / 10 + 1, columns 0 to 400 / 10
    ASSERT_EQ(pictures.size(), 32u * 41u);
    EXPECT_EQ(pictures.back().x, 400);
    EXPECT_EQ(pictures.back().y, 310);
    // Under a page grown huge the tiles stop at a quarter million.
    LaidOutPage huge(
        QStringLiteral("<BODY background='green'><IMG src=none height=200000><BR></BODY>"));
    EXPECT_EQ(huge.surface().pictures().size(), 250000u / 41u * 41u);
    LaidOutPage missing(QStringLiteral("<BODY background='none'>x</BODY>"));
    EXPECT_TRUE(missing.surface().pictures().empty());
}

TEST(LayoutLinks, DocumentBackgroundFillsTheSurface) {
    LaidOutPage page(QStringLiteral("<BODY bgcolor=white>x</BODY>"));
    EXPECT_EQ(page.surface().backColour(), rgbColour(255, 255, 255));
    LaidOutPage plain(QStringLiteral("x"));
    EXPECT_EQ(plain.surface().backColour(), Colour(16121855));
}

TEST(LayoutLinks, LinkWrappedOverTwoLines) {
    LaidOutPage page(QStringLiteral("xxxxxxxx <A href=x>aa bbbbbb</A>"), 100);
    EXPECT_EQ(page.texts(), "xxxxxxxx@4,4 aa@76,4 bbbbbb@4,22");
    // From where the skipped space before its first word begins, at the top
    // of the A's line, to the end of its last word, at the bottom of the end
    // tag's line: here left of where it starts.
    EXPECT_EQ(LaidOutPage::rect(page.element(QStringLiteral("<A href=x>"))), "68,4-52,42");
}
