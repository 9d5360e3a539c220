// SPDX-License-Identifier: GPL-3.0-or-later
// From page text to element list and hierarchy.
#include "htmllabel/htmlparser.h"

#include <QHash>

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

bool onlySpaces(const QString& text, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (text.at(i) != QLatin1Char(' '))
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

UpperName upperTagName(const QString& tag) {
    UpperName name;
    const int space = int(tag.indexOf(QLatin1Char(' ')));
    QStringView id = space >= 0 ? QStringView(tag).mid(1, space - 1)
                                : HtmlParser::trimBlanks(tag).mid(1).chopped(1);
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
int headingLevel(const QString& tag) {
    const QString id = HtmlParser::tagID(tag);
    return id.mid(1).toInt();
}

HTMLElement impliedEndTag(const char* text, TagKind type) {
    HTMLElement e;
    e.Text = QString::fromLatin1(text);
    e.IsTag = true;
    e.TagType = type;
    return e;
}

} // namespace

// Line ends and tabs become spaces, the entities are rewritten and a run of
// n spaces becomes n / 8 spaces rounded up, in one sweep into one string:
// none of the rewrites makes or breaks a space run or an entity.
QString HtmlParser::normaliseText(const QString& html) {
    const bool hasBody = html.contains(QLatin1String("<BODY"), Qt::CaseInsensitive);
    // Wrapping in BODY can add no "<HTML>".
    const bool hasHtml = html.contains(QLatin1String("<HTML>"), Qt::CaseInsensitive);
    const QLatin1String prefix = hasHtml ? (hasBody ? QLatin1String("") : QLatin1String("<BODY>"))
                                         : (hasBody ? QLatin1String("<HTML>")
                                                    : QLatin1String("<HTML><BODY>"));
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

void HtmlParser::assign(const QString& html) {
    m_doc.m_text = normaliseText(html);
    m_doc.m_backgroundColour = m_doc.m_settings.BackColor;
    m_doc.m_textColour = rgbColour(0, 0, 0);
    m_doc.m_linkColour = rgbColour(0, 0, 255);

    tokenize();
    m_doc.m_bodyIndex = 0;
    m_doc.m_backgroundSource.clear();
    for (HTMLElement& e : m_doc.m_elements)
        classify(e);
    insertImpliedEndTags();
    buildLinkList();
    buildHierarchy();
}

void HtmlParser::tokenize() {
    const QString& text = m_doc.m_text;
    auto& elements = m_doc.m_elements;
    elements.clear();

    // The cuts first, so that the element list is taken from memory once and
    // at its exact size: long pages are the label's largest allocation.
    struct Cut {
        int from, to;
        bool isTextRun, glued;
    };
    std::vector<Cut> cuts;
    cuts.reserve(size_t(text.count(QLatin1Char('<'))) * 2 + 1);
    // A blank before any tag since the last text run keeps the next run
    // apart from it ("08:42 <a><b>Name" is two words, not one).
    bool blankSince = false;
    // Past the last ">" no tag can end; saves a search per stray "<".
    const int lastClose = int(text.lastIndexOf(QLatin1Char('>')));
    int open = int(text.indexOf(QLatin1Char('<')));
    while (open >= 0) {
        int close = -1;
        if (QStringView(text).mid(open, 4) == QLatin1String("<!--")) {
            close = int(text.indexOf(QLatin1String("-->"), open));
            if (close < 0)
                break; // an unclosed comment ends the document here
            close += 2;
        } else if (open < lastClose) {
            close = int(text.indexOf(QLatin1Char('>'), open + 1));
        }

        int textStart = open + 1; // without an end the "<" is dropped
        if (close >= 0) {
            cuts.push_back({open, close + 1, false, false});
            if (open > 0 && text.at(open - 1) == QLatin1Char(' '))
                blankSince = true;
            textStart = close + 1;
        }
        const int next = int(text.indexOf(QLatin1Char('<'), textStart));
        if (next < 0)
            break; // text after the last tag is dropped
        if (!onlySpaces(text, textStart, next)) {
            cuts.push_back({textStart, next, true, !blankSince});
            blankSince = false;
        }
        open = next;
    }

    // Long pages repeat the same few tags on every line: equal tags share
    // one string instead of each holding a copy of the same characters. The
    // repeated ones show up early; the table stays small on pages of links.
    constexpr qsizetype MaxSharedTags = 256;
    QHash<QStringView, QString> tagTexts;
    auto tagText = [&](int from, int to) {
        const QStringView tag = QStringView(text).mid(from, to - from);
        auto found = tagTexts.constFind(tag);
        if (found != tagTexts.constEnd())
            return found.value();
        const QString copy = tag.toString();
        if (tagTexts.size() < MaxSharedTags)
            tagTexts.insert(QStringView(copy), copy);
        return copy;
    };
    elements.resize(cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i) {
        const Cut& cut = cuts[i];
        HTMLElement& e = elements[i];
        e.Text = cut.isTextRun ? text.mid(cut.from, cut.to - cut.from) : tagText(cut.from, cut.to);
        e.Index = int(i);
        e.Glued = cut.glued;
    }
}

void HtmlParser::classify(HTMLElement& e) {
    const LabelSettings& s = m_doc.m_settings;
    if (!(e.Text.startsWith(QLatin1Char('<')) && e.Text.endsWith(QLatin1Char('>')))) {
        e.IsTag = false;
        e.TagType = TagKind::Text;
        const QString decoded = decodeText(e.Text);
        if (decoded.contains(QLatin1Char(' ')))
            e.Words = decoded.split(QLatin1Char(' '));
        else if (decoded == e.Text)
            e.WordIsText = true; // most runs of a long page: no list to keep
        else
            e.Words = QStringList{decoded};
        return;
    }
    e.IsTag = true;
    e.TagType = tagTypeOf(upperTagName(e.Text));
    switch (e.TagType) {
    case TagKind::Body:
        m_doc.m_bodyIndex = e.Index;
        break;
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
        e.FontSize = float(s.DefaultFontSize + 1.2 * (7 - headingLevel(e.Text)));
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

// The three rules (P, then TR, then TD/TH) run in one sweep. Each open
// element is tracked per table nesting level, as its forward search only
// looks at its own level. An inserted end of row also ends an open cell,
// and an inserted "</P>" comes first, as the rules run in that order.
namespace {

class ImpliedEndTags {
public:
    // Calls insert(text, type) in front of an element before passing it on.
    template <typename Insert> void next(TagKind type, Insert&& insert) {
        if (m_paragraph &&
            (type == TagKind::Paragraph || type == TagKind::Table || type == TagKind::CellEnd)) {
            insert("</P>", TagKind::ParagraphEnd);
            m_paragraph = false;
        } else if (m_paragraph && type == TagKind::ParagraphEnd) {
            m_paragraph = false;
        }
        if (type == TagKind::Paragraph)
            m_paragraph = true;

        if (m_levels[m_level].row && (type == TagKind::Row || type == TagKind::TableEnd)) {
            cell(TagKind::RowEnd, insert);
            insert("</TR>", TagKind::RowEnd);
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
            insert("</TD>", TagKind::CellEnd);
            level.cell = false;
        } else if (level.cell && type == TagKind::CellEnd) {
            level.cell = false;
        }
    }

    bool m_paragraph = false;
    std::vector<Level> m_levels{Level{}};
    size_t m_level = 0;
};

} // namespace

void HtmlParser::insertImpliedEndTags() {
    auto& elements = m_doc.m_elements;

    // Most pages close their tags: count first, rebuild only when needed.
    size_t inserts = 0;
    {
        ImpliedEndTags rules;
        for (const HTMLElement& e : elements)
            rules.next(e.TagType, [&](const char*, TagKind) { ++inserts; });
    }
    if (inserts == 0)
        return;

    std::vector<HTMLElement> out;
    out.reserve(elements.size() + inserts);
    ImpliedEndTags rules;
    for (HTMLElement& e : elements) {
        rules.next(e.TagType, [&](const char* text, TagKind type) {
            out.push_back(impliedEndTag(text, type));
        });
        out.push_back(std::move(e));
    }
    elements.swap(out);
    // The remembered BODY index stays as classified.
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i].Index = int(i);
}

void HtmlParser::buildLinkList() {
    m_doc.m_links.clear();
    if (!m_doc.m_settings.EnableAnchors)
        return;
    for (const HTMLElement& e : m_doc.m_elements) {
        if (e.TagType == TagKind::Anchor)
            m_doc.m_links.push_back(e.Index);
    }
}

// Every end tag closes the innermost open element, whatever its name. An
// end tag at the root's level ends the hierarchy.
void HtmlParser::buildHierarchy() {
    auto& elements = m_doc.m_elements;
    if (elements.empty())
        return;
    // Each open element with its last child so far and its number of children.
    struct Open {
        int index;
        int lastChild;
        int children;
    };
    std::vector<Open> open{{0, -1, 0}};
    for (size_t pos = 1; pos < elements.size(); ++pos) {
        HTMLElement& e = elements[pos];
        Open& parent = open.back();
        e.Parent = parent.index;
        e.SiblingIndex = parent.children++;
        if (parent.lastChild < 0)
            elements[size_t(parent.index)].FirstChild = e.Index;
        else
            elements[size_t(parent.lastChild)].NextSibling = e.Index;
        parent.lastChild = e.Index;
        if (e.IsTag && isContainerType(e.TagType)) {
            open.push_back({e.Index, -1, 0});
        } else if (e.IsTag && isEndTagType(e.TagType)) {
            elements[size_t(parent.index)].ChildCount = parent.children - 1;
            open.pop_back();
            if (open.empty())
                return;
        }
    }
    for (const Open& still : open)
        elements[size_t(still.index)].ChildCount = still.children;
}

} // namespace kelvorn::html
