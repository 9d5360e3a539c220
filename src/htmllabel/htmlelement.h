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
constexpr int redOf(Colour c) {
    return int(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
    return int((c >> 16) & 0xFF);
}

// The kinds of element, numbered as the tag table numbers them; the element
// list reports these numbers. Every end tag is its start tag's number plus one.
enum class TagKind : int {
    Text = 0,
    Unknown = 1,
    Head = 2,
    HeadEnd = 3,
    Title = 4,
    TitleEnd = 5,
    Body = 6,
    BodyEnd = 7, // also NOFRAMES
    Comment = 8,
    CommentEnd = 9,
    Bold = 10,
    BoldEnd = 11, // B, STRONG
    Italic = 12,
    ItalicEnd = 13, // I, EM
    Underline = 14,
    UnderlineEnd = 15,
    Paragraph = 16,
    ParagraphEnd = 17,
    Div = 18,
    DivEnd = 19,
    LineBreak = 20,
    Rule = 21,
    BulletList = 22,
    BulletListEnd = 23,
    NumberedList = 24,
    NumberedListEnd = 25,
    ListItem = 26,
    Table = 27,
    TableEnd = 28,
    TableHead = 29,
    TableHeadEnd = 30,
    TableBody = 31,
    TableBodyEnd = 32,
    TableFoot = 33,
    TableFootEnd = 34,
    Row = 35,
    RowEnd = 36,
    Cell = 37,
    CellEnd = 38, // TD, TH
    Font = 39,
    FontEnd = 40,
    Anchor = 41,
    AnchorEnd = 42,
    Image = 43,
    Blockquote = 44,
    BlockquoteEnd = 45,
    Heading = 46,
    HeadingEnd = 47, // H1 to H6
    Big = 48,
    BigEnd = 49,
    Small = 50,
    SmallEnd = 51,
    Center = 52,
    CenterEnd = 53,
    Sub = 54,
    SubEnd = 55,
    Sup = 56,
    SupEnd = 57,
    Form = 58,
    FormEnd = 59,
    Script = 60,
    ScriptEnd = 61,
    Style = 62,
    StyleEnd = 63,
};

// One tag or text run of a parsed page. Indexes and counts are plain ints:
// the label has no 16-bit limits on documents.
struct HTMLElement {
    QString Text; // tag from "<" to ">" as written, or the untrimmed text run
    bool IsTag = false;
    TagKind TagType = TagKind::Text;
    QString ID;         // ID or NAME, the target of "#" links
    bool Glued = false; // text run joins the text before it without a space
    bool HasBgColor = false;
    QStringList Words; // decoded text split at single spaces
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
    float Width = 0; // < 1 fraction, > 1 pixels, exactly 1 the default
    int LayoutWidth = 0;
    float Height = 0;
    int Border = 0;
    int CellPadding = 0, CellSpacing = 0;
    int ColSpan = 0;
    int MeasuredHeight = 0;
    int RowHeight = 0;
    int VAlign = 0; // 3 top, 4 centre, 5 bottom
    Colour BgColor = 0;
    int ChildCount = 0;
    std::vector<int> Children;
    int Parent = 0;
    int SiblingIndex = 0;
    int Index = 0;
};

} // namespace kelvorn::html
