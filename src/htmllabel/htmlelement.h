#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace kelvorn::html {

// A colour: red in the low byte, then green, then blue.
using Colour = quint32;

constexpr Colour rgbColour(int red, int green, int blue) {
    return Colour(red & 0xFF) | (Colour(green & 0xFF) << 8) | (Colour(blue & 0xFF) << 16);
}
constexpr int redOf(Colour c) { return int(c & 0xFF); }
constexpr int greenOf(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return int((c >> 16) & 0xFF); }

// One tag or text run of a parsed page. Indexes and counts are plain ints:
// the label has no 16-bit limits on documents.
struct HTMLElement {
    QString Text;          // tag from "<" to ">" as written, or the untrimmed text run
    bool IsTag = false;
    int TagType = 0;       // 0 text run, 1 unknown tag, otherwise the tag table's type
    QString ID;            // ID or NAME, the target of "#" links
    bool Glued = false;    // text run joins the text before it without a space
    bool HasBgColor = false;
    QStringList Words;     // decoded text split at single spaces
    QString FontFace;
    float FontSize = 0;
    Colour Color = 0;
    QString Href;
    QString Title;
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    int LineIndent = 0;
    bool AlignCenter = false, AlignRight = false;
    QString Src;
    QString Alt;
    int ImageWidth = 0, ImageHeight = 0;
    int HSpace = 0, VSpace = 0;
    bool Numbered = false;
    int ItemNumber = 0;
    float Width = 0;       // < 1 fraction, > 1 pixels, exactly 1 the default
    int LayoutWidth = 0;
    float Height = 0;
    int Border = 0;
    int CellPadding = 0, CellSpacing = 0;
    int ColSpan = 0;
    int MeasuredHeight = 0;
    int RowHeight = 0;
    int VAlign = 0;        // 3 top, 4 centre, 5 bottom
    Colour BgColor = 0;
    int ChildCount = 0;
    std::vector<int> Children;
    int Parent = 0;
    int SiblingIndex = 0;
    int Index = 0;
};

} // namespace kelvorn::html
