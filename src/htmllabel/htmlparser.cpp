// From page text to element list and hierarchy.
#include "htmlparser.h"

namespace kelvorn::html {

namespace {

// A run of n spaces becomes n / 8 spaces rounded up: three rounds of
// halving the pairs, done in one sweep.
QString shortenSpaceRuns(const QString& text) {
    QString out;
    out.reserve(text.size());
    const int length = int(text.size());
    int i = 0;
    while (i < length) {
        if (text.at(i) != QLatin1Char(' ')) {
            out.append(text.at(i++));
            continue;
        }
        int run = 0;
        while (i < length && text.at(i) == QLatin1Char(' ')) {
            ++run;
            ++i;
        }
        out.append(QString((run + 7) / 8, QLatin1Char(' ')));
    }
    return out;
}

bool onlySpaces(const QString& text, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (text.at(i) != QLatin1Char(' '))
            return false;
    }
    return true;
}

HTMLElement impliedEndTag(const char* text, int type) {
    HTMLElement e;
    e.Text = QString::fromLatin1(text);
    e.IsTag = true;
    e.TagType = type;
    return e;
}

} // namespace

QString HtmlParser::normaliseText(const QString& html) {
    QString text = html;
    if (!text.toUpper().contains(QLatin1String("<BODY")))
        text = QStringLiteral("<BODY>") + text + QStringLiteral("</BODY>");
    if (!text.toUpper().contains(QLatin1String("<HTML>")))
        text = QStringLiteral("<HTML>") + text + QStringLiteral("</HTML>");
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));

    // "&amp;" follows the first five, so "&amp;lt;" ends as literal "&lt;".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "&#060;"},      {"&gt;", "&#062;"},     {"&quot;", "&#034;"},
        {"&copy;", "&#169;"},    {"&deg;", "&#176;"},    {"&amp;", "&#038;"},
        {"&middot;", "&#183;"},  {"&agrave;", "&#224;"}, {"&aacute;", "&#225;"},
        {"&egrave;", "&#232;"},  {"&eacute;", "&#233;"}, {"&euml;", "&#235;"},
    };
    if (text.contains(QLatin1Char('&'))) {
        for (const auto& [entity, reference] : entities)
            text.replace(QLatin1String(entity), QLatin1String(reference));
    }
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shortenSpaceRuns(text);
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
    bool glued = false;

    auto append = [&](int from, int to, bool isTextRun) {
        HTMLElement e;
        e.Text = text.mid(from, to - from);
        e.Index = int(elements.size());
        if (isTextRun)
            e.Glued = glued;
        elements.push_back(std::move(e));
    };

    int open = int(text.indexOf(QLatin1Char('<')));
    while (open >= 0) {
        int close = -1;
        if (QStringView(text).mid(open, 4) == QLatin1String("<!--")) {
            const int commentEnd = int(text.indexOf(QLatin1String("-->"), open));
            if (commentEnd < 0)
                return; // an unclosed comment ends the document here
            close = commentEnd + 2;
        } else {
            close = int(text.indexOf(QLatin1Char('>'), open + 1));
        }

        int textStart = open + 1; // without an end the "<" is dropped
        if (close >= 0) {
            append(open, close + 1, false);
            if (open > 0)
                glued = text.at(open - 1) != QLatin1Char(' ');
            textStart = close + 1;
        }
        const int next = int(text.indexOf(QLatin1Char('<'), textStart));
        if (next < 0)
            return; // text after the last tag is dropped
        if (!onlySpaces(text, textStart, next))
            append(textStart, next, true);
        open = next;
    }
}

void HtmlParser::classify(HTMLElement& e) {
    const LabelSettings& s = m_doc.m_settings;
    if (!(e.Text.startsWith(QLatin1Char('<')) && e.Text.endsWith(QLatin1Char('>')))) {
        e.IsTag = false;
        e.TagType = 0;
        e.Words = decodeText(e.Text).split(QLatin1Char(' '));
        return;
    }
    e.IsTag = true;
    const QString name = tagID(e.Text);
    e.TagType = tagTypeOf(name);
    switch (e.TagType) {
    case 6:
        m_doc.m_bodyIndex = e.Index;
        break;
    case 27:
        e.CellSpacing = 2;
        e.CellPadding = 2;
        e.Width = 1;
        break;
    case 37:
        e.ColSpan = 1;
        e.Width = 1;
        e.VAlign = 3;
        e.BgColor = s.BackColor;
        break;
    case 39:
        e.FontFace = s.DefaultFontName;
        e.Color = m_doc.m_textColour;
        e.FontSize = float(s.DefaultFontSize);
        break;
    case 41:
        e.Top = e.Left = e.Bottom = e.Right = -1;
        break;
    case 43:
        e.HSpace = 2;
        e.VSpace = 2;
        break;
    case 46:
        e.FontSize = float(s.DefaultFontSize + 1.2 * (7 - name.mid(1).toInt()));
        break;
    case 48:
        e.FontSize = float(s.DefaultFontSize + 1);
        break;
    case 50:
        e.FontSize = float(s.DefaultFontSize - 1);
        break;
    default:
        break;
    }
    applyTagAttributes(e);
}

// Three sweeps (P, then TR, then TD/TH), each building a new list so that
// long documents stay linear. Each open element is tracked per table
// nesting level, as its forward search only looks at its own level.
void HtmlParser::insertImpliedEndTags() {
    auto& elements = m_doc.m_elements;

    auto sweep = [&](auto&& handle) {
        std::vector<HTMLElement> out;
        out.reserve(elements.size() + elements.size() / 8 + 4);
        for (HTMLElement& e : elements)
            handle(e, out);
        elements.swap(out);
    };

    // P closes in front of a P, a TABLE or an end of cell.
    {
        bool open = false;
        sweep([&](HTMLElement& e, std::vector<HTMLElement>& out) {
            const int t = e.TagType;
            if (open && (t == 16 || t == 27 || t == 38)) {
                out.push_back(impliedEndTag("</P>", 17));
                open = false;
            } else if (open && t == 17) {
                open = false;
            }
            if (t == 16)
                open = true;
            out.push_back(std::move(e));
        });
    }

    // TR and cells: closed by the same kind or by ends at their own level.
    auto levelSweep = [&](int openType, int endType, bool (*closes)(int), const char* text) {
        std::vector<bool> open(1, false);
        size_t level = 0;
        sweep([&](HTMLElement& e, std::vector<HTMLElement>& out) {
            const int t = e.TagType;
            if (open[level] && closes(t)) {
                out.push_back(impliedEndTag(text, endType));
                open[level] = false;
            } else if (open[level] && t == endType) {
                open[level] = false;
            }
            if (t == 27) {
                ++level;
                if (open.size() <= level)
                    open.push_back(false);
                open[level] = false;
            } else if (t == 28 && level > 0) {
                --level;
            }
            if (t == openType)
                open[level] = true;
            out.push_back(std::move(e));
        });
    };
    levelSweep(35, 36, [](int t) { return t == 35 || t == 28; }, "</TR>");
    levelSweep(37, 38, [](int t) { return t == 37 || t == 36 || t == 28; }, "</TD>");

    for (size_t i = 0; i < elements.size(); ++i)
        elements[i].Index = int(i);
    // The BODY index follows the shift of inserted tags.
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].TagType == 6)
            m_doc.m_bodyIndex = int(i);
    }
}

void HtmlParser::buildLinkList() {
    m_doc.m_links.clear();
    if (!m_doc.m_settings.EnableAnchors)
        return;
    for (const HTMLElement& e : m_doc.m_elements) {
        if (e.TagType == 41)
            m_doc.m_links.push_back(e.Index);
    }
}

// Every end tag closes the innermost open element, whatever its name. An
// end tag at the root's level ends the hierarchy.
void HtmlParser::buildHierarchy() {
    auto& elements = m_doc.m_elements;
    if (elements.empty())
        return;
    std::vector<int> parents{0};
    for (size_t pos = 1; pos < elements.size(); ++pos) {
        HTMLElement& e = elements[pos];
        HTMLElement& parent = elements[size_t(parents.back())];
        e.Parent = parent.Index;
        e.SiblingIndex = int(parent.Children.size());
        parent.Children.push_back(e.Index);
        if (e.IsTag && isContainerType(e.TagType)) {
            parents.push_back(e.Index);
        } else if (e.IsTag && isEndTagType(e.TagType)) {
            parent.ChildCount = int(parent.Children.size()) - 1;
            parents.pop_back();
            if (parents.empty())
                return;
        }
    }
    for (int open : parents)
        elements[size_t(open)].ChildCount = int(elements[size_t(open)].Children.size());
}

} // namespace kelvorn::html
