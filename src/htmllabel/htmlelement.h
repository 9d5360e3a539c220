// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <string>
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
enum class TagKind : quint8 {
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

// A value that most elements do without, kept behind one pointer and copied
// with its element. Reading one that is not there gives the defaults.
template <typename T> class SparseValue final {
public:
    SparseValue() = default;
    SparseValue(const SparseValue& other)
        : m_value(other.m_value ? std::make_unique<T>(*other.m_value) : nullptr) {}
    SparseValue(SparseValue&&) noexcept = default;
    ~SparseValue() = default;
    SparseValue& operator=(const SparseValue& other) {
        if (this != &other)
            m_value = other.m_value ? std::make_unique<T>(*other.m_value) : nullptr;
        return *this;
    }
    SparseValue& operator=(SparseValue&&) noexcept = default;

    const T& get() const {
        static const T defaults{};
        return m_value ? *m_value : defaults;
    }
    T& edit() {
        if (!m_value)
            m_value = std::make_unique<T>();
        return *m_value;
    }
    bool isSet() const { return m_value != nullptr; }
    void reset() { m_value.reset(); }

private:
    std::unique_ptr<T> m_value;
};

// A string that most elements leave null, kept behind one pointer so that
// an element without it pays eight bytes instead of a whole QString. Reads
// as a const QString&; a null string is stored as no string at all.
class SparseString final {
public:
    SparseString() = default;
    SparseString& operator=(const QString& text) {
        if (text.isNull())
            m_text.reset();
        else
            m_text.edit() = text;
        return *this;
    }

    const QString& str() const { return m_text.get(); }
    operator const QString&() const { return str(); }
    bool isNull() const { return !m_text.isSet(); }
    bool isEmpty() const { return str().isEmpty(); }
    qsizetype size() const { return str().size(); }
    void clear() { m_text.reset(); }

    friend bool operator==(const SparseString& a, const QString& b) { return a.str() == b; }
    friend bool operator==(const QString& a, const SparseString& b) { return a == b.str(); }
    friend bool operator==(const SparseString& a, QLatin1String b) { return a.str() == b; }
    friend bool operator==(QLatin1String a, const SparseString& b) { return a == b.str(); }
    friend bool operator==(const SparseString& a, const SparseString& b) {
        return a.str() == b.str();
    }
    friend bool operator!=(const SparseString& a, const QString& b) { return !(a == b); }
    friend bool operator!=(const QString& a, const SparseString& b) { return !(a == b); }
    friend bool operator!=(const SparseString& a, QLatin1String b) { return !(a == b); }
    friend bool operator!=(QLatin1String a, const SparseString& b) { return !(a == b); }
    friend bool operator!=(const SparseString& a, const SparseString& b) { return !(a == b); }

private:
    SparseValue<QString> m_text;
};

// Sizes, spacing and table attributes: only pictures, tables, rows and cells
// (and tags written with such attributes) carry them.
struct BoxAttributes {
    SparseString Src;
    SparseString Alt;
    int ImageWidth = 0, ImageHeight = 0;
    int HSpace = 0, VSpace = 0;
    int Border = 0;
    int CellPadding = 0, CellSpacing = 0;
    int ColSpan = 0;
    int LayoutWidth = 0;
    int MeasuredHeight = 0;
    int RowHeight = 0;
    float Width = 0; // < 1 fraction, > 1 pixels, exactly 1 the default
    float Height = 0;
    Colour BgColor = 0;
    qint8 VAlign = 0; // 3 top, 4 centre, 5 bottom
    bool HasBgColor = false;
};

// What an element was written as: a slice of its document's stored text,
// or of a fixed text for an end tag the parser adds. Parsing thus copies no
// characters of a page; a slice stays valid while its document keeps that
// text (until the next assignment), so keep toString() to hold it longer.
class ElementText final {
public:
    ElementText() = default;
    explicit ElementText(QStringView text) : m_data(text.data()), m_size(text.size()) {}

    QStringView view() const { return QStringView(m_data, m_size); }
    QString toString() const { return view().toString(); }
    operator QString() const { return toString(); }
    std::string toStdString() const { return toString().toStdString(); }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    template <typename T>
    bool startsWith(const T& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return view().startsWith(text, cs);
    }
    template <typename T>
    bool endsWith(const T& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return view().endsWith(text, cs);
    }

    friend bool operator==(const ElementText& a, const ElementText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const ElementText& a, const QString& b) { return a.view() == b; }
    friend bool operator==(const QString& a, const ElementText& b) { return a == b.view(); }
    friend bool operator==(const ElementText& a, QLatin1String b) { return a.view() == b; }
    friend bool operator==(QLatin1String a, const ElementText& b) { return a == b.view(); }
    friend bool operator!=(const ElementText& a, const ElementText& b) { return !(a == b); }
    friend bool operator!=(const ElementText& a, const QString& b) { return !(a == b); }
    friend bool operator!=(const QString& a, const ElementText& b) { return !(a == b); }
    friend bool operator!=(const ElementText& a, QLatin1String b) { return !(a == b); }
    friend bool operator!=(QLatin1String a, const ElementText& b) { return !(a == b); }

private:
    const QChar* m_data = nullptr;
    qsizetype m_size = 0;
};

// One tag or text run of a parsed page. Indexes and counts are plain ints:
// the label has no 16-bit limits on documents. Long pages hold hundreds of
// thousands of elements, mostly text runs and inline tags, so what only some
// elements carry sits behind one pointer and the rest packs without gaps.
struct HTMLElement {
    ElementText Text; // tag from "<" to ">" as written, or the untrimmed text run
    // The words of a text run whose decoding changed its text (entities),
    // split at single spaces. Other runs keep no list: their words are Text
    // split at single spaces (see forEachWord()).
    SparseValue<QStringList> DecodedWords;
    SparseString Href;
    SparseString ID; // ID or NAME, the target of "#" links
    SparseString FontFace;
    SparseString Title;
    SparseValue<BoxAttributes> Box;
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    int LineIndent = 0;
    int ItemNumber = 0;
    // The children, end tag included, as a chain: the first child, and each
    // child's next sibling (-1 ends the chain).
    int FirstChild = -1;
    int NextSibling = -1;
    int ChildCount = 0; // children before the end tag
    int Parent = 0;
    int SiblingIndex = 0;
    int Index = 0;
    float FontSize = 0;
    Colour Color = 0;
    TagKind TagType = TagKind::Text;
    bool IsTag = false;
    bool Glued = false; // text run joins the text before it without a space
    bool AlignCenter = false, AlignRight = false;
    bool Numbered = false;

    // The decoded words of a text run in order, as views that live as long
    // as the element and its document text: f(QStringView word).
    template <typename F> void forEachWord(F&& f) const {
        if (DecodedWords.isSet()) {
            for (const QString& word : DecodedWords.get())
                f(QStringView(word));
            return;
        }
        const QStringView text = Text.view();
        if (text.isEmpty())
            return; // no run: a tag, or an element made by hand
        qsizetype from = 0;
        for (qsizetype space = text.indexOf(QLatin1Char(' ')); space >= 0;
             space = text.indexOf(QLatin1Char(' '), from)) {
            f(text.mid(from, space - from));
            from = space + 1;
        }
        f(text.mid(from));
    }
    int wordCount() const {
        if (IsTag)
            return 0;
        if (DecodedWords.isSet())
            return int(DecodedWords.get().size());
        return Text.isEmpty() ? 0 : int(Text.view().count(QLatin1Char(' '))) + 1;
    }
    QStringList words() const {
        QStringList list;
        if (IsTag)
            return list;
        forEachWord([&list](QStringView word) { list.append(word.toString()); });
        return list;
    }

    const BoxAttributes& box() const { return Box.get(); }
    BoxAttributes& editBox() { return Box.edit(); }
};

// The children of elements[index] in document order, the end tag that
// closed it included.
inline std::vector<int> childrenOf(const std::vector<HTMLElement>& elements, int index) {
    std::vector<int> children;
    for (int child = elements[size_t(index)].FirstChild; child >= 0;
         child = elements[size_t(child)].NextSibling)
        children.push_back(child);
    return children;
}

} // namespace kelvorn::html
