// SPDX-License-Identifier: GPL-3.0-or-later
// From page text to element list and hierarchy.
#include "htmllabel/htmlparser.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kelvorn::html {

namespace {

// Entities rewritten to numeric references. "&amp;" is rewritten after the
// first five, so "&amp;lt;" ends as the literal "&lt;". Each entity starts
// with the only "&" it holds and ends with ";", so rewriting all of them in
// one sweep gives the same text.
const std::pair<QLatin1String, QLatin1String> kEntities[] = {
    {QLatin1String("&lt;"), QLatin1String("&#060;")},
    {QLatin1String("&gt;"), QLatin1String("&#062;")},
    {QLatin1String("&quot;"), QLatin1String("&#034;")},
    {QLatin1String("&copy;"), QLatin1String("&#169;")},
    {QLatin1String("&deg;"), QLatin1String("&#176;")},
    {QLatin1String("&amp;"), QLatin1String("&#038;")},
    {QLatin1String("&middot;"), QLatin1String("&#183;")},
    {QLatin1String("&agrave;"), QLatin1String("&#224;")},
    {QLatin1String("&aacute;"), QLatin1String("&#225;")},
    {QLatin1String("&egrave;"), QLatin1String("&#232;")},
    {QLatin1String("&eacute;"), QLatin1String("&#233;")},
    {QLatin1String("&euml;"), QLatin1String("&#235;")},
};
// No rewrite adds more than two characters.
constexpr qsizetype kMostEntityGrowth = 2;

QChar* copyLatin1(QLatin1String text, QChar* to) {
    for (char c : text)
        *to++ = QLatin1Char(c);
    return to;
}

// Whether `start` (a "<" and ASCII letters) is written anywhere, in any
// letter case. Searching the "<"s first finds the same as a case-insensitive
// search of the whole page, and much faster on long pages.
bool containsTagStart(QStringView text, QLatin1String start) {
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        if (text.mid(at, start.size()).compare(start, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool onlySpaces(QStringView text, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] != QLatin1Char(' '))
            return false;
    }
    return true;
}

// The tag's name as tagID gives it, without allocating for short names.
struct UpperName {
    QChar buffer[16];
    qsizetype length = 0;
    QString longName;
    operator QStringView() const {
        return longName.isNull() ? QStringView(buffer, length) : QStringView(longName);
    }
};

UpperName upperTagName(QStringView tag) {
    UpperName name;
    const qsizetype space = tag.indexOf(QLatin1Char(' '));
    QStringView id =
        space >= 0 ? tag.mid(1, space - 1) : HtmlParser::trimBlanks(tag).mid(1).chopped(1);
    id = HtmlParser::trimBlanks(id);
    if (id.size() > 12) {
        name.longName = id.toString().toUpper();
        return name;
    }
    for (QChar c : id)
        name.buffer[name.length++] = c.toUpper();
    return name;
}

// n of a Hn tag.
int headingLevel(QStringView tag) {
    return QStringView(upperTagName(tag)).mid(1).toInt();
}

} // namespace

// Line ends and tabs become spaces, the entities are rewritten and a run of
// n spaces becomes n / 8 spaces rounded up, in one sweep into one string:
// none of the rewrites makes or breaks a space run or an entity.
QString HtmlParser::normaliseText(const QString& html) {
    const bool hasBody = containsTagStart(html, QLatin1String("<BODY"));
    // Wrapping in BODY can add no "<HTML>".
    const bool hasHtml = containsTagStart(html, QLatin1String("<HTML>"));
    const QLatin1String prefix =
        hasHtml ? (hasBody ? QLatin1String("") : QLatin1String("<BODY>"))
                : (hasBody ? QLatin1String("<HTML>") : QLatin1String("<HTML><BODY>"));
    const QLatin1String suffix =
        hasHtml ? (hasBody ? QLatin1String("") : QLatin1String("</BODY>"))
                : (hasBody ? QLatin1String("</HTML>") : QLatin1String("</BODY></HTML>"));
    const qsizetype ampersands = html.count(QLatin1Char('&'));
    QString out(prefix.size() + html.size() + kMostEntityGrowth * ampersands + suffix.size(),
                Qt::Uninitialized);
    QChar* to = copyLatin1(prefix, out.data());
    const QChar* in = html.constData();
    const QChar* const end = in + html.size();
    int spaces = 0;
    const auto endSpaceRun = [&] {
        for (int kept = (spaces + 7) / 8; kept > 0; --kept)
            *to++ = QLatin1Char(' ');
        spaces = 0;
    };
    while (in < end) {
        const char16_t c = in->unicode();
        if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\t') {
            ++spaces;
            ++in;
            continue;
        }
        if (spaces > 0)
            endSpaceRun();
        if (c == u'&') {
            const QStringView rest(in, end - in);
            const auto entity =
                std::find_if(std::begin(kEntities), std::end(kEntities),
                             [&rest](const auto& e) { return rest.startsWith(e.first); });
            if (entity != std::end(kEntities)) {
                to = copyLatin1(entity->second, to);
                in += entity->first.size();
                continue;
            }
        }
        *to++ = *in++;
    }
    if (spaces > 0)
        endSpaceRun();
    to = copyLatin1(suffix, to);
    out.truncate(to - out.constData());
    return out;
}

// The three rules (P, then TR, then TD/TH) run in one sweep. Each open
// element is tracked per table nesting level, as its forward search only
// looks at its own level. An inserted end of row also ends an open cell,
// and an inserted "</P>" comes first, as the rules run in that order.
namespace {

class ImpliedEndTags {
public:
    // Calls insert(text, type) for each end tag to put in front of an
    // element of the given type, then takes that element.
    template <typename Insert> void next(TagKind type, Insert&& insert) {
        if (m_paragraph &&
            (type == TagKind::Paragraph || type == TagKind::Table || type == TagKind::CellEnd)) {
            insert(u"</P>", TagKind::ParagraphEnd);
            m_paragraph = false;
        } else if (m_paragraph && type == TagKind::ParagraphEnd) {
            m_paragraph = false;
        }
        if (type == TagKind::Paragraph)
            m_paragraph = true;

        if (m_levels[m_level].row && (type == TagKind::Row || type == TagKind::TableEnd)) {
            cell(TagKind::RowEnd, insert);
            insert(u"</TR>", TagKind::RowEnd);
            m_levels[m_level].row = false;
        } else if (m_levels[m_level].row && type == TagKind::RowEnd) {
            m_levels[m_level].row = false;
        }
        cell(type, insert);

        if (type == TagKind::Table) {
            ++m_level;
            if (m_levels.size() <= m_level)
                m_levels.emplace_back();
            m_levels[m_level] = Level{};
        } else if (type == TagKind::TableEnd && m_level > 0) {
            --m_level;
        }
        if (type == TagKind::Row)
            m_levels[m_level].row = true;
        if (type == TagKind::Cell)
            m_levels[m_level].cell = true;
    }

private:
    struct Level {
        bool row = false;
        bool cell = false;
    };

    template <typename Insert> void cell(TagKind type, Insert&& insert) {
        Level& level = m_levels[m_level];
        if (level.cell &&
            (type == TagKind::Cell || type == TagKind::RowEnd || type == TagKind::TableEnd)) {
            insert(u"</TD>", TagKind::CellEnd);
            level.cell = false;
        } else if (level.cell && type == TagKind::CellEnd) {
            level.cell = false;
        }
    }

    bool m_paragraph = false;
    std::vector<Level> m_levels{Level{}};
    size_t m_level = 0;
};

// Every end tag closes the innermost open element, whatever its name. An
// end tag at the root's level ends the hierarchy. Takes the elements in
// order as they are made, so the long list is not walked again.
class Hierarchy {
public:
    explicit Hierarchy(std::vector<HTMLElement>& elements) : m_elements(elements) {}

    void add(int index) {
        if (m_ended || index == 0)
            return; // the root is open from the start
        HTMLElement& e = m_elements[size_t(index)];
        Open& parent = m_open.back();
        e.Parent = parent.index;
        e.SiblingIndex = parent.children++;
        if (parent.lastChild < 0)
            m_elements[size_t(parent.index)].FirstChild = index;
        else
            m_elements[size_t(parent.lastChild)].NextSibling = index;
        parent.lastChild = index;
        if (e.IsTag && HtmlParser::isContainerType(e.TagType)) {
            m_open.push_back({index, -1, 0});
        } else if (e.IsTag && HtmlParser::isEndTagType(e.TagType)) {
            m_elements[size_t(parent.index)].ChildCount = parent.children - 1;
            m_open.pop_back();
            m_ended = m_open.empty();
        }
    }

    // The elements still open count all their children.
    void finish() {
        if (m_ended || m_elements.empty())
            return;
        for (const Open& still : m_open)
            m_elements[size_t(still.index)].ChildCount = still.children;
    }

private:
    // An open element with its last child so far and its number of children.
    struct Open {
        int index;
        int lastChild;
        int children;
    };
    std::vector<HTMLElement>& m_elements;
    std::vector<Open> m_open{{0, -1, 0}};
    bool m_ended = false;
};

} // namespace

void HtmlParser::assign(const QString& html) {
    m_doc.m_text = normaliseText(html);
    m_doc.m_backgroundColour = m_doc.m_settings.BackColor;
    m_doc.m_textColour = rgbColour(0, 0, 0);
    m_doc.m_linkColour = rgbColour(0, 0, 255);
    m_doc.m_backgroundSource.clear();

    buildElements();
}

void HtmlParser::buildElements() {
    const QStringView text = m_doc.m_text;
    auto& elements = m_doc.m_elements;

    // The cuts with their kinds first, so that the element list is taken
    // from memory once and at its exact size, every element built in place
    // once: long pages are the label's largest allocation. (A list taken
    // larger than needed would also be too large for the allocator to keep
    // for the next page: every page would then take fresh memory.)
    struct Cut {
        int from, to;
        TagKind type; // Text for a text run
        bool glued;
    };
    std::vector<Cut> cuts;
    cuts.reserve(size_t(text.count(QLatin1Char('<'))) * 2 + 1);
    // A blank before any tag since the last text run keeps the next run
    // apart from it ("08:42 <a><b>Name" is two words, not one).
    bool blankSince = false;
    // Past the last ">" no tag can end; saves a search per stray "<".
    const qsizetype lastClose = text.lastIndexOf(QLatin1Char('>'));
    qsizetype open = text.indexOf(QLatin1Char('<'));
    while (open >= 0) {
        qsizetype close = -1;
        if (text.mid(open, 4) == QLatin1String("<!--")) {
            close = text.indexOf(QLatin1String("-->"), open);
            if (close < 0)
                break; // an unclosed comment ends the document here
            close += 2;
        } else if (open < lastClose) {
            close = text.indexOf(QLatin1Char('>'), open + 1);
        }

        qsizetype textStart = open + 1; // without an end the "<" is dropped
        if (close >= 0) {
            const QStringView tag = text.mid(open, close + 1 - open);
            cuts.push_back({int(open), int(close + 1), tagTypeOf(upperTagName(tag)), false});
            if (open > 0 && text[open - 1] == QLatin1Char(' '))
                blankSince = true;
            textStart = close + 1;
        }
        const qsizetype next = text.indexOf(QLatin1Char('<'), textStart);
        if (next < 0)
            break; // text after the last tag is dropped
        if (!onlySpaces(text, textStart, next)) {
            cuts.push_back({int(textStart), int(next), TagKind::Text, !blankSince});
            blankSince = false;
        }
        open = next;
    }

    // Most pages close their tags: the implied end tags are only counted here.
    size_t inserts = 0;
    {
        ImpliedEndTags rules;
        for (const Cut& cut : cuts)
            rules.next(cut.type, [&inserts](const char16_t*, TagKind) { ++inserts; });
    }

    // A list much longer than needed (a long page before) is given back.
    const size_t count = cuts.size() + inserts;
    if (elements.capacity() > 2 * count + 1024)
        std::vector<HTMLElement>().swap(elements);
    else
        elements.clear();
    elements.reserve(count);

    // Links and the hierarchy are taken as the elements are made.
    auto& links = m_doc.m_links;
    links.clear();
    const bool anchors = m_doc.m_settings.EnableAnchors;
    m_doc.m_hasTable = false;
    Hierarchy hierarchy(elements);
    ImpliedEndTags rules;
    const auto append = [&](QStringView written, TagKind type, bool glued) {
        HTMLElement& e = elements.emplace_back();
        const int index = int(elements.size()) - 1;
        e.Text = ElementText(written);
        e.Index = index;
        e.TagType = type;
        e.IsTag = type != TagKind::Text;
        e.Glued = glued;
        classify(e);
        if (anchors && type == TagKind::Anchor)
            links.push_back(index);
        if (type == TagKind::Table)
            m_doc.m_hasTable = true;
        hierarchy.add(index);
    };
    for (const Cut& cut : cuts) {
        rules.next(cut.type, [&append](const char16_t* written, TagKind type) {
            append(QStringView(written), type, false);
        });
        append(text.mid(cut.from, cut.to - cut.from), cut.type, cut.glued);
    }
    hierarchy.finish();
}

void HtmlParser::classify(HTMLElement& e) {
    const LabelSettings& s = m_doc.m_settings;
    if (!e.IsTag) {
        // Most runs of a long page decode to themselves: their words are
        // then slices of their text, and no list is kept.
        const QStringView written = e.Text.view();
        if (needsDecoding(written)) {
            const QString decoded = decodeText(written);
            if (decoded != written)
                e.DecodedWords.edit() = decoded.split(QLatin1Char(' '));
        }
        return;
    }
    switch (e.TagType) {
    case TagKind::Table: {
        BoxAttributes& box = e.editBox();
        box.CellSpacing = 2;
        box.CellPadding = 2;
        box.Width = 1;
        break;
    }
    case TagKind::Cell: {
        BoxAttributes& box = e.editBox();
        box.ColSpan = 1;
        box.Width = 1;
        box.VAlign = 3;
        box.BgColor = s.BackColor;
        break;
    }
    case TagKind::Font:
        e.FontFace = s.DefaultFontName;
        e.Color = m_doc.m_textColour;
        e.FontSize = float(s.DefaultFontSize);
        break;
    case TagKind::Anchor:
        e.Top = e.Left = e.Bottom = e.Right = -1;
        break;
    case TagKind::Image: {
        BoxAttributes& box = e.editBox();
        box.HSpace = 2;
        box.VSpace = 2;
        break;
    }
    case TagKind::Heading:
        e.FontSize = float(s.DefaultFontSize + 1.2 * (7 - headingLevel(e.Text.view())));
        break;
    case TagKind::Big:
        e.FontSize = float(s.DefaultFontSize + 1);
        break;
    case TagKind::Small:
        e.FontSize = float(s.DefaultFontSize - 1);
        break;
    default:
        break;
    }
    applyTagAttributes(e);
}

} // namespace kelvorn::html
