// SPDX-License-Identifier: GPL-3.0-or-later
// Tag names, tag types, attributes, colour values and text decoding.
#include "htmllabel/htmlparser.h"

#include "core/cp1252codec.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelvorn::html {

namespace {

// One tag name as it appears after the "<", in upper case and with the slash for end tags,
// together with its kind. Several names can share a kind, as B and STRONG do.
struct TagEntry {
    const char* name;
    TagKind type;
};

// Sorted by name for a binary search.
const std::vector<TagEntry>& tagTable() {
    // Built once on first use. Because the list is sorted here, the entries may be written in any
    // order.
    static const std::vector<TagEntry> table = [] {
        std::vector<TagEntry> t = {
            {"HEAD", TagKind::Head},
            {"/HEAD", TagKind::HeadEnd},
            {"TITLE", TagKind::Title},
            {"/TITLE", TagKind::TitleEnd},
            {"BODY", TagKind::Body},
            {"NOFRAMES", TagKind::Body},
            {"/BODY", TagKind::BodyEnd},
            {"/NOFRAMES", TagKind::BodyEnd},
            {"!--", TagKind::Comment},
            {"--", TagKind::CommentEnd},
            {"STRONG", TagKind::Bold},
            {"B", TagKind::Bold},
            {"/STRONG", TagKind::BoldEnd},
            {"/B", TagKind::BoldEnd},
            {"EM", TagKind::Italic},
            {"I", TagKind::Italic},
            {"/EM", TagKind::ItalicEnd},
            {"/I", TagKind::ItalicEnd},
            {"U", TagKind::Underline},
            {"/U", TagKind::UnderlineEnd},
            {"P", TagKind::Paragraph},
            {"/P", TagKind::ParagraphEnd},
            {"DIV", TagKind::Div},
            {"/DIV", TagKind::DivEnd},
            {"BR", TagKind::LineBreak},
            {"HR", TagKind::Rule},
            {"UL", TagKind::BulletList},
            {"/UL", TagKind::BulletListEnd},
            {"OL", TagKind::NumberedList},
            {"/OL", TagKind::NumberedListEnd},
            {"LI", TagKind::ListItem},
            {"TABLE", TagKind::Table},
            {"/TABLE", TagKind::TableEnd},
            {"THEAD", TagKind::TableHead},
            {"/THEAD", TagKind::TableHeadEnd},
            {"TBODY", TagKind::TableBody},
            {"/TBODY", TagKind::TableBodyEnd},
            {"TFOOT", TagKind::TableFoot},
            {"/TFOOT", TagKind::TableFootEnd},
            {"TR", TagKind::Row},
            {"/TR", TagKind::RowEnd},
            {"TD", TagKind::Cell},
            {"TH", TagKind::Cell},
            {"/TD", TagKind::CellEnd},
            {"/TH", TagKind::CellEnd},
            {"FONT", TagKind::Font},
            {"/FONT", TagKind::FontEnd},
            {"A", TagKind::Anchor},
            {"/A", TagKind::AnchorEnd},
            {"IMG", TagKind::Image},
            {"BLOCKQUOTE", TagKind::Blockquote},
            {"/BLOCKQUOTE", TagKind::BlockquoteEnd},
            {"H1", TagKind::Heading},
            {"H2", TagKind::Heading},
            {"H3", TagKind::Heading},
            {"H4", TagKind::Heading},
            {"H5", TagKind::Heading},
            {"H6", TagKind::Heading},
            {"/H1", TagKind::HeadingEnd},
            {"/H2", TagKind::HeadingEnd},
            {"/H3", TagKind::HeadingEnd},
            {"/H4", TagKind::HeadingEnd},
            {"/H5", TagKind::HeadingEnd},
            {"/H6", TagKind::HeadingEnd},
            {"BIG", TagKind::Big},
            {"/BIG", TagKind::BigEnd},
            {"SMALL", TagKind::Small},
            {"/SMALL", TagKind::SmallEnd},
            {"CENTER", TagKind::Center},
            {"/CENTER", TagKind::CenterEnd},
            {"SUB", TagKind::Sub},
            {"/SUB", TagKind::SubEnd},
            {"SUP", TagKind::Sup},
            {"/SUP", TagKind::SupEnd},
            {"FORM", TagKind::Form},
            {"/FORM", TagKind::FormEnd},
            {"SCRIPT", TagKind::Script},
            {"/SCRIPT", TagKind::ScriptEnd},
            {"STYLE", TagKind::Style},
            {"/STYLE", TagKind::StyleEnd},
        };
        // strcmp gives byte order, and tagTypeOf's lower_bound must search with the same
        // comparison or it will miss entries.
        std::sort(t.begin(), t.end(), [](const TagEntry& a, const TagEntry& b) {
            return std::strcmp(a.name, b.name) < 0;
        });
        return t;
    }();
    return table;
}

// References to 128..159 mean the Windows-1252 letters, as browsers read them.
QChar characterOfCode(int code) {
    // As an example, &#150; gives the Windows-1252 character for byte 150 rather than the control
    // code 150. Other codes become one UTF-16 unit unchanged; decodeText never passes more than
    // 999.
    if (code >= 128 && code < 160)
        return core::cp1252Character(static_cast<unsigned char>(code));
    return QChar(char16_t(code));
}

// Numbers beyond any page's size read as no number, as an overflow would.
constexpr double kMaxNumber = 1.0e6;

bool readNumber(QStringView value, double& number) {
    // Surrounding whitespace is trimmed. The text must read as a finite number within plus or
    // minus a million; otherwise `number` is left untouched and false is returned.
    const QStringView text = value.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > kMaxNumber)
        return false;
    number = v;
    return true;
}

// A whole number: rounded to nearest, halves to even; out of range fails.
bool readWholeNumber(QStringView value, int& number) {
    double v = 0;
    if (!readNumber(value, v))
        return false;
    // nearbyint follows the current rounding mode, which is to nearest even by default: 2.5 gives
    // 2 and 3.5 gives 4. The million limit keeps the cast inside int.
    number = int(std::nearbyint(v));
    return true;
}

// WIDTH and HEIGHT of tags other than IMG: percent as a fraction.
bool readExtent(QStringView written, bool dropPx, float& extent) {
    QString value = written.toString();
    double v = 0;
    // A "%" anywhere marks a percentage, and every percent sign is removed before reading: "50%"
    // gives 0.5.
    if (value.contains(QLatin1Char('%'))) {
        value.remove(QLatin1Char('%'));
        if (!readNumber(value, v))
            return false;
        extent = float(v / 100.0);
        return true;
    }
    // applyTagAttributes passes true for WIDTH and false for HEIGHT. With false, a "px" suffix
    // leaves text that is no number, so reading fails.
    if (dropPx)
        value.remove(QStringLiteral("px"));
    if (!readNumber(value, v))
        return false;
    extent = float(v);
    return true;
}

bool isHexDigits(const QString& text) {
    // One to eight hex digits. colourValue looks up anything else as a colour name.
    if (text.isEmpty() || text.size() > 8)
        return false;
    for (QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// f(name, value) for each attribute of a tag, in order, until f returns
// false: the name with its blanks trimmed (letter case and tabs as
// written), the value without blanks around it and without its opening quote.
template <typename F> void forEachAttribute(QStringView tag, F&& f) {
    // Attributes begin after the first blank, so a tag with no blank yields nothing. Each round
    // looks for the next "=" and takes the text before it as the name.
    qsizetype pos = tag.indexOf(QLatin1Char(' '));
    if (pos < 0)
        return;
    const qsizetype length = tag.size();
    while (pos < length) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='), pos);
        if (equals < 0)
            break;
        const QStringView name = HtmlParser::trimBlanks(tag.mid(pos, equals - pos));

        qsizetype start = equals + 1;
        while (start < length && tag[start] == QLatin1Char(' '))
            ++start;
        // An unquoted value ends at the next blank, and a quoted one at the next copy of its
        // opening quote.
        QChar delimiter = QLatin1Char(' ');
        if (start < length && (tag[start] == QLatin1Char('"') || tag[start] == QLatin1Char('\'')))
            delimiter = tag[start];

        // The value ends before the next delimiter, else before the ">".
        const qsizetype close = start < length ? tag.indexOf(delimiter, start + 1) : -1;
        // Without a closing delimiter the value runs up to the tag's last character, which is left
        // out. In "<FONT SIZE=3>" the value is "3", and in `<A HREF="x y">` it is "x y".
        const qsizetype end = close >= 0 ? close : length - 1;
        QStringView value = HtmlParser::trimBlanks(tag.mid(start, qMax<qsizetype>(0, end - start)));
        // For an unquoted value the delimiter is a blank, which trimming has already removed, so
        // only an opening quote is stripped here.
        if (value.startsWith(delimiter))
            value = value.mid(1);

        if (!f(name, value))
            return;
        // The search resumes just past the closing delimiter. Without one, this attribute is the
        // tag's last.
        pos = close >= 0 ? close + 1 : length;
    }
}

// An attribute name as the tag's rules compare it: upper case, tabs taken out.
QString upperAttributeName(QStringView name) {
    // Full Unicode upper-casing is used both for the names extractTagAttributes hands out and for
    // non-ASCII names in attributeOf, so both see the same form.
    QString upper = name.toString().toUpper();
    upper.remove(QLatin1Char('\t'));
    return upper;
}

// ID and NAME map to one value. Other stands for every name applyTagAttributes ignores.
enum class Attribute {
    Other,
    Align,
    Alt,
    Background,
    BgColor,
    Border,
    CellPadding,
    CellSpacing,
    Color,
    ColSpan,
    Face,
    Height,
    Href,
    HSpace,
    Id, // ID or NAME
    Link,
    Size,
    Src,
    Text,
    Title,
    VAlign,
    VSpace,
    Width,
};

// Takes a name that is already upper case with its tabs removed, as attributeOf builds it. The
// byte comparison is exact, and a scan over all 23 entries with no match gives Other.
Attribute attributeOfUpperName(QLatin1String name) {
    static const std::pair<QLatin1String, Attribute> names[] = {
        {QLatin1String("ALIGN"), Attribute::Align},
        {QLatin1String("ALT"), Attribute::Alt},
        {QLatin1String("BACKGROUND"), Attribute::Background},
        {QLatin1String("BGCOLOR"), Attribute::BgColor},
        {QLatin1String("BORDER"), Attribute::Border},
        {QLatin1String("CELLPADDING"), Attribute::CellPadding},
        {QLatin1String("CELLSPACING"), Attribute::CellSpacing},
        {QLatin1String("COLOR"), Attribute::Color},
        {QLatin1String("COLSPAN"), Attribute::ColSpan},
        {QLatin1String("FACE"), Attribute::Face},
        {QLatin1String("HEIGHT"), Attribute::Height},
        {QLatin1String("HREF"), Attribute::Href},
        {QLatin1String("HSPACE"), Attribute::HSpace},
        {QLatin1String("ID"), Attribute::Id},
        {QLatin1String("NAME"), Attribute::Id},
        {QLatin1String("LINK"), Attribute::Link},
        {QLatin1String("SIZE"), Attribute::Size},
        {QLatin1String("SRC"), Attribute::Src},
        {QLatin1String("TEXT"), Attribute::Text},
        {QLatin1String("TITLE"), Attribute::Title},
        {QLatin1String("VALIGN"), Attribute::VAlign},
        {QLatin1String("VSPACE"), Attribute::VSpace},
        {QLatin1String("WIDTH"), Attribute::Width},
    };
    // Lengths first: most names are told apart without comparing letters.
    for (const auto& entry : names) {
        if (entry.first.size() == name.size() &&
            std::memcmp(entry.first.data(), name.data(), size_t(name.size())) == 0)
            return entry.second;
    }
    return Attribute::Other;
}

// Which attribute a name as written is. ASCII names are upper-cased in a
// buffer; others go through Qt's full case mapping, as their upper-case
// form can be ASCII.
Attribute attributeOf(QStringView name) {
    // The longest names, CELLPADDING and CELLSPACING, have eleven letters, so the buffer is never
    // too small for a name that can match.
    constexpr qsizetype Longest = 12; // no attribute's name is longer
    char upper[Longest];
    qsizetype length = 0;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == u'\t')
            continue;
        // At the first non-ASCII character the whole name is redone with Qt's mapping. toLatin1
        // turns characters outside Latin-1 into "?", which rules the name out, and so does a NUL.
        if (u > 127) {
            const QString mapped = upperAttributeName(name);
            const QByteArray latin = mapped.toLatin1();
            if (mapped.size() > Longest || latin.contains('?') || latin.contains('\0'))
                return Attribute::Other;
            return attributeOfUpperName(QLatin1String(latin.constData()));
        }
        // A NUL or a thirteenth character (tabs not counted) makes the name Other.
        if (u == 0 || length == Longest)
            return Attribute::Other;
        // Only a to z are changed. Tabs were skipped above, which matches upperAttributeName.
        upper[length++] = char(u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u);
    }
    return attributeOfUpperName(QLatin1String(upper, length));
}

// Whether a value's upper-case form is `upper` (upper-case ASCII).
bool upperIs(QStringView value, QLatin1String upper) {
    // A pure ASCII value is compared case-insensitively without building a string. Any non-ASCII
    // character falls back to Qt's full upper-casing of the whole value.
    for (QChar c : value) {
        if (c.unicode() > 127)
            return value.toString().toUpper() == upper;
    }
    return value.compare(upper, Qt::CaseInsensitive) == 0;
}

} // namespace

// Names that are empty, longer than 12 characters or non-ASCII are Unknown before any search. The
// match is case-sensitive, so callers must pass the upper-case form that tagID produces: "b" finds
// nothing.
TagKind HtmlParser::tagTypeOf(QStringView tagName) {
    // Every name in the table is short upper-case ASCII.
    char name[16];
    const qsizetype length = tagName.size();
    if (length == 0 || length > 12)
        return TagKind::Unknown;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = tagName[i].unicode();
        if (c == 0 || c > 127)
            return TagKind::Unknown;
        name[i] = char(c);
    }
    // With at most 12 characters, the terminator always fits in the 16-byte buffer.
    name[length] = 0;
    const auto& table = tagTable();
    // lower_bound finds the first entry not less than the name, which is a hit only when it is
    // equal.
    const auto found = std::lower_bound(
        table.begin(), table.end(), name,
        [](const TagEntry& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
    return found != table.end() && std::strcmp(found->name, name) == 0 ? found->type
                                                                       : TagKind::Unknown;
}

// The kinds that open a scope. List items, images, rules, line breaks, the table sections and SUB,
// SUP, FORM, SCRIPT and STYLE are not among them.
bool HtmlParser::isContainerType(TagKind type) {
    switch (type) {
    case TagKind::Head:
    case TagKind::Title:
    case TagKind::Body:
    case TagKind::Bold:
    case TagKind::Italic:
    case TagKind::Underline:
    case TagKind::Paragraph:
    case TagKind::Div:
    case TagKind::BulletList:
    case TagKind::NumberedList:
    case TagKind::Table:
    case TagKind::Row:
    case TagKind::Cell:
    case TagKind::Font:
    case TagKind::Anchor:
    case TagKind::Blockquote:
    case TagKind::Heading:
    case TagKind::Big:
    case TagKind::Small:
    case TagKind::Center:
        return true;
    default:
        return false;
    }
}

// These end kinds match the 20 kinds of isContainerType one for one, and the two lists must be
// changed together.
bool HtmlParser::isEndTagType(TagKind type) {
    switch (type) {
    case TagKind::HeadEnd:
    case TagKind::TitleEnd:
    case TagKind::BodyEnd:
    case TagKind::BoldEnd:
    case TagKind::ItalicEnd:
    case TagKind::UnderlineEnd:
    case TagKind::ParagraphEnd:
    case TagKind::DivEnd:
    case TagKind::BulletListEnd:
    case TagKind::NumberedListEnd:
    case TagKind::TableEnd:
    case TagKind::RowEnd:
    case TagKind::CellEnd:
    case TagKind::FontEnd:
    case TagKind::AnchorEnd:
    case TagKind::BlockquoteEnd:
    case TagKind::HeadingEnd:
    case TagKind::BigEnd:
    case TagKind::SmallEnd:
    case TagKind::CenterEnd:
        return true;
    default:
        return false;
    }
}

// Only the space character is trimmed; tabs and line breaks stay.
QStringView HtmlParser::trimBlanks(QStringView text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

// With a blank, the name is what lies between the first character and the first blank. Without
// one, the tag is trimmed and its first and last characters are dropped. So "<td width=5>" gives
// "TD", "</b>" gives "/B" and "<!-- x -->" gives "!--".
QString HtmlParser::tagID(const QString& tag) {
    const int space = tag.indexOf(QLatin1Char(' '));
    QStringView id;
    if (space >= 0) {
        id = QStringView(tag).mid(1, space - 1);
    } else {
        const QStringView trimmed = trimBlanks(tag);
        id = trimmed.mid(1, trimmed.size() - 2);
    }
    return trimBlanks(id).toString().toUpper();
}

// Both lists are cleared first. Names come back in upper case without tabs, and values as
// forEachAttribute cuts them. The return value is the number of attributes.
int HtmlParser::extractTagAttributes(const QString& tag, QStringList& names, QStringList& values) {
    names.clear();
    values.clear();
    forEachAttribute(tag, [&](QStringView name, QStringView value) {
        names.append(upperAttributeName(name));
        values.append(value.toString());
        return true;
    });
    return int(names.size());
}

// The sixteen basic colour names, with letter case ignored. An unknown name gives colour value 0.
Colour HtmlParser::colourFromName(const QString& name) {
    static const QHash<QString, Colour> names = {
        {QStringLiteral("BLACK"), rgbColour(0, 0, 0)},
        {QStringLiteral("GREEN"), rgbColour(0, 128, 0)},
        {QStringLiteral("SILVER"), rgbColour(192, 192, 192)},
        {QStringLiteral("LIME"), rgbColour(0, 255, 0)},
        {QStringLiteral("GRAY"), rgbColour(128, 128, 128)},
        {QStringLiteral("OLIVE"), rgbColour(128, 128, 0)},
        {QStringLiteral("WHITE"), rgbColour(255, 255, 255)},
        {QStringLiteral("YELLOW"), rgbColour(255, 255, 0)},
        {QStringLiteral("MAROON"), rgbColour(128, 0, 0)},
        {QStringLiteral("NAVY"), rgbColour(0, 0, 128)},
        {QStringLiteral("RED"), rgbColour(255, 0, 0)},
        {QStringLiteral("BLUE"), rgbColour(0, 0, 255)},
        {QStringLiteral("PURPLE"), rgbColour(128, 0, 128)},
        {QStringLiteral("TEAL"), rgbColour(0, 128, 128)},
        {QStringLiteral("FUCHSIA"), rgbColour(255, 0, 255)},
        {QStringLiteral("AQUA"), rgbColour(0, 255, 255)},
    };
    return names.value(name.toUpper(), 0);
}

// Every "#" is removed, wherever it stands. A value that is not one to eight hex digits is looked
// up as a name and always succeeds, while hex values shorter than three digits fail. For example,
// "#FF8000" gives red 255, green 128 and blue 0.
bool HtmlParser::colourValue(const QString& value, Colour& colour) {
    QString v = value;
    v.remove(QLatin1Char('#'));
    if (!isHexDigits(v)) {
        colour = colourFromName(v);
        return true;
    }
    if (v.size() < 3)
        return false;
    const int red = v.left(2).toInt(nullptr, 16);
    const int green = v.mid(2, 2).toInt(nullptr, 16);
    const int blue = v.right(2).toInt(nullptr, 16);
    colour = rgbColour(red, green, blue);
    return true;
}

// Only an ampersand, CR, LF or tab calls for decoding; any other text is returned as it is.
bool HtmlParser::needsDecoding(QStringView text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '&' || u == '\r' || u == '\n' || u == '\t')
            return true;
    }
    return false;
}

QString HtmlParser::decodeText(const QString& text) {
    // When nothing needs decoding, the same QString is returned, sharing its data.
    return needsDecoding(text) ? decodeText(QStringView(text)) : text;
}

QString HtmlParser::decodeText(QStringView text) {
    if (!needsDecoding(text))
        return text.toString();
    QString out;
    // Only numeric references are decoded, and only when "&#" occurs somewhere. Named entities
    // such as &amp; stay as written.
    if (text.contains(QLatin1String("&#"))) {
        out.reserve(text.size());
        const int length = int(text.size());
        // A reference is recognised only if some ";" follows it anywhere in the text, not
        // necessarily right after its digits.
        const int lastSemicolon = int(text.lastIndexOf(QLatin1Char(';')));
        int i = 0;
        while (i < length) {
            if (text.at(i) == QLatin1Char('&') && i + 1 < length &&
                text.at(i + 1) == QLatin1Char('#') && lastSemicolon > i) {
                int j = i + 2;
                int code = 0;
                // Only ASCII digits count. The code is built from at most the first four digits,
                // and a reference that long is dropped below anyway.
                while (j < length && text.at(j).isDigit() && text.at(j).unicode() < 128) {
                    if (j - (i + 2) < 4)
                        code = code * 10 + (text.at(j).unicode() - '0');
                    ++j;
                }
                const int digits = j - (i + 2);
                // References of four or more digits yield nothing.
                if (digits >= 1 && digits <= 3)
                    out.append(characterOfCode(code));
                // The character just past the digits is always skipped, whether or not it is the
                // ";".
                i = j + 1;
                continue;
            }
            out.append(text.at(i));
            ++i;
        }
    } else {
        out = text.toString();
    }
    // CR LF pairs are replaced first, so that a pair becomes one blank and not two. Then each LF
    // and each tab become a blank.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

// Reads the tag text kept in e. Each known attribute is written into e, into its box, or into the
// document: BACKGROUND, BGCOLOR on BODY, LINK and TEXT go to the document.
void HtmlParser::applyTagAttributes(HTMLElement& e) {
    const LabelSettings& s = m_doc.m_settings;
    // IMG reads WIDTH and HEIGHT as whole pixels, while other tags read them as extents.
    const bool isImage = e.TagType == TagKind::Image;
    // A value that is no number ends the tag's attributes; earlier ones stay.
    forEachAttribute(e.Text.view(), [&](QStringView name, QStringView value) {
        bool ok = true;
        switch (attributeOf(name)) {
        case Attribute::Align:
            // Only CENTER and RIGHT set a flag. Any other value leaves both flags as they are, and
            // a second ALIGN in the same tag can set the other flag too.
            if (upperIs(value, QLatin1String("CENTER")))
                e.AlignCenter = true;
            else if (upperIs(value, QLatin1String("RIGHT")))
                e.AlignRight = true;
            break;
        case Attribute::Alt:
            // ALT, HREF and SRC have their character references decoded, while ID and TITLE are
            // kept as written.
            e.editBox().Alt = decodeText(value);
            break;
        case Attribute::Background:
            // Stored on the document whatever tag carries it, and the last one read wins.
            m_doc.m_backgroundSource = value.toString();
            break;
        case Attribute::BgColor: {
            Colour c = 0;
            // A hex colour of one or two digits fails and ends the attributes. On BODY the colour
            // becomes the page background; elsewhere it fills the element's box and marks it as
            // set.
            ok = colourValue(value.toString(), c);
            if (ok && e.TagType == TagKind::Body) {
                m_doc.m_backgroundColour = c;
            } else if (ok) {
                e.editBox().BgColor = c;
                e.editBox().HasBgColor = true;
            }
            break;
        }
        case Attribute::Border:
            // If reading fails, the field keeps its earlier value and the attributes stop here.
            ok = readWholeNumber(value, e.editBox().Border);
            break;
        case Attribute::CellPadding:
            ok = readWholeNumber(value, e.editBox().CellPadding);
            break;
        case Attribute::CellSpacing:
            ok = readWholeNumber(value, e.editBox().CellSpacing);
            break;
        case Attribute::Color:
            ok = colourValue(value.toString(), e.Color);
            break;
        case Attribute::ColSpan:
            ok = readWholeNumber(value, e.editBox().ColSpan);
            break;
        case Attribute::Face: {
            const qsizetype comma = value.indexOf(QLatin1Char(','));
            // Only the first face of a list is kept: "Arial, Helvetica" gives "Arial". A comma at
            // the very start keeps the whole value.
            e.FontFace = (comma >= 1 ? value.left(comma) : value).toString();
            break;
        }
        case Attribute::Height:
            ok = isImage ? readWholeNumber(value, e.editBox().ImageHeight)
                         : readExtent(value, false, e.editBox().Height);
            break;
        case Attribute::Href:
            e.Href = decodeText(value);
            break;
        case Attribute::HSpace:
            ok = readWholeNumber(value, e.editBox().HSpace);
            break;
        case Attribute::Id:
            e.ID = value.toString();
            break;
        case Attribute::Link:
            ok = colourValue(value.toString(), m_doc.m_linkColour);
            break;
        case Attribute::Size: {
            double size = 0;
            // A SIZE that does not read is skipped without ending the attributes. An absolute size
            // counts from 3: with a default of 10 points, SIZE=5 gives 10 + 1.2 x 2 = 12.4, and a
            // relative SIZE=+1 gives 11.2.
            if (readNumber(value, size)) {
                const bool relative =
                    value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-'));
                e.FontSize = float(s.DefaultFontSize + 1.2 * (relative ? size : size - 3));
            }
            break;
        }
        case Attribute::Src:
            e.editBox().Src = decodeText(value);
            break;
        case Attribute::Text:
            ok = colourValue(value.toString(), m_doc.m_textColour);
            break;
        case Attribute::Title:
            e.Title = value.toString();
            break;
        case Attribute::VAlign:
            // Only CENTER and BOTTOM set VAlign; any other value, TOP included, leaves it
            // unchanged.
            if (upperIs(value, QLatin1String("CENTER")))
                e.editBox().VAlign = 4;
            else if (upperIs(value, QLatin1String("BOTTOM")))
                e.editBox().VAlign = 5;
            break;
        case Attribute::VSpace:
            ok = readWholeNumber(value, e.editBox().VSpace);
            break;
        case Attribute::Width:
            ok = isImage ? readWholeNumber(value, e.editBox().ImageWidth)
                         : readExtent(value, true, e.editBox().Width);
            break;
        case Attribute::Other:
            break;
        }
        // Returning false stops forEachAttribute, so the attributes after a failed one are not
        // read.
        return ok;
    });
}

} // namespace kelvorn::html
