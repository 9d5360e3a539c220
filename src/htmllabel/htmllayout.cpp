// SPDX-License-Identifier: GPL-3.0-or-later
// The layout pass: start, element loop, block effects and lists. Text
// runs are in textrunlayout.cpp, images in imagelayout.cpp, tables in
// tablelayout.cpp.
#include "htmllabel/htmllayout.h"
#include "htmllabel/pixels.h"

#include <cmath>

namespace kelvorn::html {

namespace {
// Every pixel position in the pass is rounded through the shared helper, so the layout and its
// parts agree on rounding.
int rounded(double v) {
    return roundedPixels(v);
}
} // namespace

// The layout writes straight into the document's elements and sizes and draws on the given
// surface. The loader answers image requests during the pass.
HtmlLayout::HtmlLayout(HtmlDocument& document, DrawSurface& surface, LayoutPass pass,
                       int viewportWidth, int viewportHeight, const ImageLoader& loadImage)
    : m_doc(document), m_surface(surface), m_settings(document.m_settings), m_pass(pass),
      m_viewportWidth(viewportWidth), m_viewportHeight(viewportHeight), m_loadImage(loadImage) {
}

// The tags that change only the text style and never start a new line.
bool HtmlLayout::isInlineTag(TagKind type) {
    switch (type) {
    case TagKind::Bold:
    case TagKind::BoldEnd:
    case TagKind::Italic:
    case TagKind::ItalicEnd:
    case TagKind::Underline:
    case TagKind::UnderlineEnd:
    case TagKind::Font:
    case TagKind::FontEnd:
    case TagKind::Anchor:
    case TagKind::AnchorEnd:
    case TagKind::Big:
    case TagKind::BigEnd:
    case TagKind::Small:
    case TagKind::SmallEnd:
    case TagKind::Sub:
    case TagKind::SubEnd:
    case TagKind::Sup:
    case TagKind::SupEnd:
        return true;
    default:
        return false;
    }
}

int HtmlLayout::parentOf(int index) const {
    const int parent = m_doc.m_elements[size_t(index)].Parent;
    // Index 0 and negative values both mean "no parent", so element 0 is never returned as a
    // parent.
    return parent > 0 ? parent : -1;
}

int HtmlLayout::firstChildOf(int index) const {
    const HTMLElement& e = m_doc.m_elements[size_t(index)];
    return e.ChildCount > 0 ? e.FirstChild : -1;
}

int HtmlLayout::nextSiblingOf(int index) const {
    const int parent = parentOf(index);
    if (parent < 0)
        return -1;
    const HTMLElement& e = m_doc.m_elements[size_t(index)];
    // The stored NextSibling counts only while the element's place is before its parent's last
    // child. The last child gets -1 whatever the field holds.
    return e.SiblingIndex + 1 < m_doc.m_elements[size_t(parent)].ChildCount ? e.NextSibling : -1;
}

int HtmlLayout::findAncestor(int index, TagKind type) const {
    for (int p = parentOf(index); p >= 0; p = parentOf(p)) {
        if (m_doc.m_elements[size_t(p)].TagType == type)
            return p;
    }
    return -1;
}

QImage HtmlLayout::loadImage(const QString& source) {
    // Requested sources are recorded only in the measuring-and-drawing pass, so a measuring-only
    // pass adds no duplicate entries.
    if (m_pass == LayoutPass::MeasuringAndDrawing)
        m_doc.m_picturesAsked.push_back(source);
    return m_loadImage ? m_loadImage(source) : QImage();
}

void HtmlLayout::resetFont() {
    m_doc.resetFont(m_surface);
}

void HtmlLayout::setFontSize(double points) {
    // Zero or negative sizes leave the current font size unchanged.
    if (points > 0)
        m_surface.setFontSize(points);
}

int HtmlLayout::freshLineHeight() const {
    // A fresh line is the height of "X" in the current font plus the default spacing, rounded. For
    // example, 15.4 + 2 gives 17.
    return rounded(m_surface.textHeight(QStringLiteral("X")) + m_settings.DefaultSpacing);
}

void HtmlLayout::takeIndentUnit() {
    // One indent step is twice the width of "W" in the font current when the pass starts.
    m_indentUnit = rounded(2 * m_surface.textWidth(QStringLiteral("W")));
}

void HtmlLayout::newLine() {
    // Moves down by the height of the line just finished, then measures the next line from the
    // font in effect now.
    m_y += m_lineHeight;
    takeLineHeight();
}

// The measuring pass only moves the pen; what it draws would not last.
void HtmlLayout::printText(QStringView text) {
    if (drawing())
        m_surface.print(text);
    else
        m_surface.setCurrentX(m_surface.currentX() + m_surface.textWidth(text));
}

void HtmlLayout::run() {
    const int padding = m_settings.DefaultPadding;

    // Start of the pass
    m_doc.m_picturesAsked.clear();
    // The page's background colour is set before clearing, so the clear fills with it.
    m_surface.setBackColour(m_doc.m_backgroundColour);
    m_surface.clear();
    m_surface.setCurrentX(0); // as after clearing a picture box
    m_surface.setCurrentY(0);
    // Only the measuring pass resets the content width. The height starts again at the viewport's
    // height in every pass and only grows from there.
    if (measuring())
        m_doc.m_contentWidth = m_viewportWidth;
    m_doc.m_contentHeight = m_viewportHeight;
    resetFont();
    m_runningFontSize = m_settings.DefaultFontSize;
    takeLineHeight();
    takeIndentUnit();
    m_leftMargin = padding;
    m_rightLimit = m_surface.innerWidth();
    m_x = m_y = padding;
    m_indent = m_lineIndent = 0;
    // Every list level is reset, so counters and kinds never carry over from the last pass.
    m_lists.fill(ListLevel{});
    m_listLevel = 0;
    if (!m_doc.m_backgroundSource.isEmpty())
        tileBackground();

    auto& elements = m_doc.m_elements;
    const int count = int(elements.size());
    int i = 1;
    // Elements before BODY (index 0 and the head) get no position.
    while (i < count && elements[size_t(i)].TagType != TagKind::Body)
        ++i;

    // The elements from BODY on
    while (i < count) {
        HTMLElement& e = el(i);
        e.Top = m_y;
        e.Left = m_x;
        e.LineIndent = 0;
        // Inside CENTER every element except a cell is marked centred. Cells keep their own
        // alignment.
        if (e.TagType != TagKind::Cell && m_centred)
            e.AlignCenter = true;
        if (!e.IsTag) {
            // Text inside SCRIPT or STYLE is skipped and keeps its rectangle at Top and Left only.
            if (m_hidden) {
                ++i;
            } else {
                e.LineIndent = m_lineIndent;
                i = layoutTextRun(i);
            }
        } else {
            blockEffect(i);
            // A failed block effect, such as lists nested too deep, ends the pass at once and
            // leaves later elements where the last pass put them.
            if (m_failed)
                return;
            if (e.TagType != TagKind::Comment) {
                // A comment gets no Bottom or Right. Every other tag spans the current line plus
                // spacing and ends at the x where the last link started.
                e.Bottom = m_y + m_lineHeight + m_settings.DefaultSpacing;
                e.Right = m_linkRightX;
            }
            ++i;
        }
        // Never shrinks: tiny or negative font sizes give tiny line heights.
        if (m_y > m_doc.m_contentHeight - 10)
            m_doc.m_contentHeight = qMax(m_doc.m_contentHeight, m_y + m_lineHeight);
    }
}

// Parents come before their children, so one sweep finds the nearest
// enclosing blocks of every element; deep pages stay linear. Done once per
// pass, at the first closed block: pages without one need no tables.
void HtmlLayout::findEnclosingBlocks() {
    // Built once per pass, the first time alignFromEnclosing needs it.
    if (m_enclosingFound)
        return;
    m_enclosingFound = true;
    const auto& elements = m_doc.m_elements;
    const size_t count = elements.size();
    m_enclosingDiv.assign(count, -1);
    m_enclosingCell.assign(count, -1);
    m_enclosingCenter.assign(count, -1);
    for (size_t i = 1; i < count; ++i) {
        const int parent = elements[i].Parent;
        // An element whose parent is 0, missing or not before it keeps -1 in all three tables.
        if (parent <= 0 || size_t(parent) >= i)
            continue;
        const TagKind type = elements[size_t(parent)].TagType;
        // Each element takes its parent's nearest DIV, cell and CENTER, unless the parent is one
        // itself. The parent's entries are already filled, because it comes earlier.
        m_enclosingDiv[i] = type == TagKind::Div ? parent : m_enclosingDiv[size_t(parent)];
        m_enclosingCell[i] = type == TagKind::Cell ? parent : m_enclosingCell[size_t(parent)];
        m_enclosingCenter[i] = type == TagKind::Center ? parent : m_enclosingCenter[size_t(parent)];
    }
}

// Alignment after a closed block: from the nearest DIV, else the nearest
// cell, else centring inside CENTER.
void HtmlLayout::alignFromEnclosing(int closed) {
    m_centred = false;
    m_rightAligned = false;
    // An end tag without a parent drops both centring and right alignment.
    if (closed < 0)
        return;
    findEnclosingBlocks();
    int from = m_enclosingDiv[size_t(closed)];
    if (from < 0)
        from = m_enclosingCell[size_t(closed)];
    if (from >= 0) {
        m_centred = el(from).AlignCenter;
        m_rightAligned = el(from).AlignRight;
    } else if (m_enclosingCenter[size_t(closed)] >= 0) {
        m_centred = true;
    }
}

void HtmlLayout::blockEffect(int index) {
    HTMLElement& e = el(index);
    const int padding = m_settings.DefaultPadding;
    // Font-style tags are handled there in full and take none of the block effects below.
    if (applyFontTag(e, TagPlace::Block))
        return;
    switch (e.TagType) {
    case TagKind::HeadingEnd:
        lineStart();
        newLine();
        endSizedText();
        break;
    case TagKind::Heading:
        lineStart();
        setFontSize(e.FontSize);
        m_surface.setBold(true);
        takeLineMetrics();
        // A heading adds a line only when text is already below the top padding, and never inside
        // a table.
        if (m_surface.currentY() > padding && !m_inTable)
            newLine();
        break;
    case TagKind::Paragraph:
    case TagKind::Div:
        lineStart();
        newLine();
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        m_rightAligned = e.AlignRight;
        m_centred = e.AlignCenter;
        // The right limit is pulled in by the padding only from the full inner width, so nested
        // paragraphs do not pull it in twice.
        if (m_rightLimit == m_surface.innerWidth())
            m_rightLimit = m_surface.innerWidth() - padding;
        break;
    case TagKind::ParagraphEnd:
    case TagKind::DivEnd:
        alignFromEnclosing(parentOf(index));
        lineStart();
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        // A line break just before the end tag already gave the gap. The end then adds no line and
        // clears the flag, so two blank lines never follow each other.
        if (m_lineBroken) {
            m_lineBroken = false;
        } else {
            newLine();
            m_lineBroken = true;
        }
        if (m_rightLimit == m_surface.innerWidth() - padding)
            m_rightLimit = m_surface.innerWidth();
        break;
    case TagKind::LineBreak:
        lineStart();
        newLine();
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        m_lineBroken = true;
        break;
    case TagKind::Rule:
        m_x = m_leftMargin;
        e.Top = m_y;
        if (drawing())
            m_surface.line(m_leftMargin, m_y, m_rightLimit - padding, m_y);
        m_y += m_settings.DefaultSpacing + 1;
        break;
    case TagKind::BulletList:
    case TagKind::NumberedList: {
        // Nesting deeper than the level table can hold stops the pass.
        if (m_listLevel >= kMaxLevels) {
            fail();
            return;
        }
        ++m_listLevel;
        // After stray list ends the level can be negative. The ++ from -1 brings it back to 0, and
        // levels below 0 are never stored.
        if (m_listLevel >= 0)
            m_lists[size_t(m_listLevel)] = ListLevel{e.TagType == TagKind::NumberedList, 0};
        const int oldIndent = m_indent;
        m_indent += m_indentUnit;
        // Items start two steps past the old indent. For example, with a step of 20 and indent 0,
        // the indent becomes 20 and item lines start at 40.
        m_lineIndent = oldIndent + 2 * m_indentUnit;
        e.LineIndent = m_lineIndent;
        // Only the outermost list opens with an empty line; nested lists start on the next item
        // line.
        if (m_listLevel == 1 && !m_lineBroken) {
            newLine();
            m_lineBroken = true;
        } else {
            m_lineBroken = false;
        }
        break;
    }
    case TagKind::BulletListEnd:
    case TagKind::NumberedListEnd:
        // The closed level is reset to unordered before the level goes down. The indent never
        // drops below 0.
        if (m_listLevel >= 0)
            m_lists[size_t(m_listLevel)].ordered = false;
        --m_listLevel;
        m_indent = qMax(0, m_indent - m_indentUnit);
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        if (m_listLevel == 0 && !m_lineBroken) {
            newLine();
            m_lineBroken = true;
        } else {
            m_lineBroken = false;
        }
        break;
    case TagKind::ListItem:
        listItem(e);
        break;
    case TagKind::Blockquote:
        // A quote always moves down one line, and one more when the line was not already broken.
        m_y += m_lineHeight;
        if (!m_lineBroken) {
            m_y += m_lineHeight;
            takeLineHeight();
        }
        m_x = m_leftMargin + m_indentUnit;
        m_indent += m_indentUnit;
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        break;
    case TagKind::BlockquoteEnd:
        newLine();
        // The end gives back the step without a floor at 0, unlike the end of a list.
        m_x -= m_indentUnit;
        m_indent -= m_indentUnit;
        m_lineIndent = m_indent;
        e.LineIndent = m_indent;
        break;
    case TagKind::Center:
        m_centred = true;
        break;
    case TagKind::CenterEnd:
        m_centred = false;
        break;
    case TagKind::Anchor:
        if (m_settings.EnableAnchors) {
            // Only an anchor with a target takes the link colour and underlining. A named anchor
            // still becomes the open link, so it gets a rectangle for jumps.
            if (!e.Href.isEmpty()) {
                m_surface.setForeColour(m_doc.m_linkColour);
                m_underlinePending = true;
            }
            m_openLink = index;
            // The link's right edge starts at the x where the anchor opens; text runs move it as
            // they print.
            m_linkRightX = m_x;
        }
        break;
    case TagKind::AnchorEnd:
        if (m_settings.EnableAnchors) {
            m_surface.setUnderline(false);
            m_underlinePending = false;
            m_surface.setForeColour(m_doc.m_textColour);
            if (m_openLink >= 0) {
                // The open anchor's final rectangle is set here. Its Bottom leaves out the spacing
                // that other tags add, and this replaces the values run() gave it.
                el(m_openLink).Bottom = m_y + m_lineHeight - m_settings.DefaultSpacing;
                el(m_openLink).Right = m_linkRightX;
                m_openLink = -1;
            }
        }
        break;
    case TagKind::Image:
        image(e);
        break;
    case TagKind::Script:
    case TagKind::Style:
        m_hidden = true;
        break;
    case TagKind::FormEnd:
    case TagKind::ScriptEnd:
    case TagKind::StyleEnd:
        // The end of a form also switches hidden text back on.
        m_hidden = false;
        break;
    case TagKind::Table:
        tableStart(e);
        break;
    case TagKind::TableEnd:
        tableEnd();
        break;
    case TagKind::Row:
        rowStart(e);
        break;
    case TagKind::RowEnd:
        rowEnd();
        break;
    case TagKind::Cell:
        cellStart(e);
        break;
    case TagKind::CellEnd:
        cellEnd(index);
        break;
    default:
        break;
    }
}

// Every number is followed by ". " and the item text starts after the
// width of "W. ", so items line up whatever the number's width.
void HtmlLayout::listItem(HTMLElement& e) {
    lineStart();
    newLine();
    e.Top = m_y;
    e.LineIndent = m_indent;
    m_surface.setCurrentX(m_leftMargin + m_indent);
    m_surface.setCurrentY(m_y);
    // Below level 0 (after a stray end of list) an item is outside any list.
    ListLevel none;
    // Outside any list the item is numbered in a throwaway level, so its counter is never kept.
    ListLevel& level = m_listLevel >= 0 ? m_lists[size_t(m_listLevel)] : none;
    if (level.ordered) {
        ++level.counter;
        e.Numbered = true;
        e.ItemNumber = level.counter;
        // For example, the third item prints "3. " at the indent.
        printText(QString::number(level.counter) + QStringLiteral(". "));
        // Text starts after the width of "W. " and not after the printed number's width, so
        // numbers from 1 to 9 line up their items.
        m_x += rounded(m_surface.textWidth(QStringLiteral("W. ")));
    } else {
        const QString marker = QString(QChar(0x2022)) + QStringLiteral("  ");
        printText(marker);
        m_x += rounded(m_surface.textWidth(marker));
    }
    // Wrapped lines of the item start where its text starts, under the first word and not under
    // the marker.
    m_lineIndent = m_x;
}

} // namespace kelvorn::html
