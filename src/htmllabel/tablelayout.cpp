// SPDX-License-Identifier: GPL-3.0-or-later
// Tables: column widths, the block effects of TABLE, TR, TD/TH and their
// ends, and the backgrounds and frames of tables and cells.
#include "htmllabel/htmllayout.h"
#include "htmllabel/pixels.h"

#include <cmath>

namespace kelvorn::html {

namespace {
// Local short name for roundedPixels, used wherever a double pixel value here becomes an int.
int rounded(double v) {
    return roundedPixels(v);
}
} // namespace

// Sets each cell's LayoutWidth from the table's LayoutWidth and returns false when the columns
// pass kMaxColumns. The widths come from the first row whose children all span at most one column,
// or from an equal split if no row qualifies. A total above the table grows a table with a pixel
// Width, and a total below is scaled up.
bool HtmlLayout::computeColumnWidths(HTMLElement& table) {
    const auto& elements = m_doc.m_elements;
    // The counted children: the end tag that closed the element is left out.
    auto countedChildren = [&](const HTMLElement& e) {
        std::vector<int> children;
        children.reserve(size_t(e.ChildCount));
        for (int child = e.FirstChild; int(children.size()) < e.ChildCount;
             child = elements[size_t(child)].NextSibling)
            children.push_back(child);
        return children;
    };
    const std::vector<int> rows = [&] {
        std::vector<int> r;
        for (int child : countedChildren(table)) {
            if (elements[size_t(child)].TagType == TagKind::Row)
                r.push_back(child);
        }
        return r;
    }();
    if (rows.empty())
        return true;

    // Column count from the first row; the reference row has no spans.
    long long columns = 0;
    // Only Cell children add their ColSpan, summed in a long long so a large total is checked
    // before it narrows to int.
    for (int cell : countedChildren(elements[size_t(rows.front())])) {
        if (elements[size_t(cell)].TagType == TagKind::Cell)
            columns += elements[size_t(cell)].box().ColSpan;
    }
    if (columns > kMaxColumns)
        return false;
    const int n = int(columns);
    int reference = -1;
    for (int row : rows) {
        bool noSpans = true;
        for (int child : countedChildren(elements[size_t(row)]))
            noSpans = noSpans && elements[size_t(child)].box().ColSpan <= 1;
        if (noSpans) {
            reference = row;
            break;
        }
    }

    const double W = table.box().LayoutWidth;
    const double s = table.box().CellSpacing;
    // This is the width left after n + 1 spacings, one at each side and one between neighbours: W
    // 600, s 2 and n 3 give c 592.
    const double c = W - (n + 1) * s;
    // Zero-initialised, so columns the reference row has no cell for stay 0 wide.
    std::array<float, kMaxColumns> widths{};
    if (n > 0) {
        if (reference < 0) {
            for (int k = 0; k < n; ++k)
                widths[size_t(k)] = float(c / n);
        } else {
            double fixed = 0;
            int column = 0;
            for (int child : countedChildren(elements[size_t(reference)])) {
                const HTMLElement& cell = elements[size_t(child)];
                if (cell.TagType != TagKind::Cell)
                    continue;
                // The reference row may hold more cells than the first row's spans counted.
                if (column >= kMaxColumns)
                    return false;
                // A Width below 1 is a fraction of c (0.25 of 592 gives 148), a Width above 1 is
                // pixels, and exactly 1 means automatic. It is kept as the marker 1 until the
                // share below replaces it.
                float w = 1;
                if (cell.box().Width < 1)
                    w = float(cell.box().Width * c);
                else if (cell.box().Width > 1)
                    w = cell.box().Width;
                if (cell.box().Width != 1)
                    fixed += w;
                widths[size_t(column++)] = w;
            }
            int automatic = 0;
            for (int k = 0; k < n; ++k)
                automatic += widths[size_t(k)] == 1 ? 1 : 0;
            if (automatic > 0) {
                // The rest is rounded once and divided as an int, so a remainder is dropped: 444
                // left for two automatic columns gives 222 each, and 445 also gives 222.
                const int share = rounded(c - fixed) / automatic;
                for (int k = 0; k < n; ++k) {
                    if (widths[size_t(k)] == 1)
                        widths[size_t(k)] = float(share);
                }
            }
        }
        double total = 0;
        for (int k = 0; k < n; ++k)
            total += widths[size_t(k)];
        if (total > 1 && table.box().Width > 1 && W < total) {
            table.editBox().LayoutWidth = rounded(total);
        } else if (total < W && total != 0) { // columns all 0 wide stay so
            // Scaling by c / total makes the columns sum to c: a total of 500 with c 592
            // multiplies each by 1.184, and a total between c and W shrinks.
            for (int k = 0; k < n; ++k)
                widths[size_t(k)] = float(widths[size_t(k)] * (c / total));
        }
    }

    // Cell widths: the spanned columns without the spacing between them.
    for (int row : rows) {
        int column = 0;
        for (int child : countedChildren(elements[size_t(row)])) {
            HTMLElement& cell = el(child);
            if (cell.TagType != TagKind::Cell)
                continue;
            int width = 0;
            for (int k = 0; k < cell.box().ColSpan; ++k) {
                // A row whose spans run past kMaxColumns fails, and columns past n read 0.
                if (column >= kMaxColumns)
                    return false;
                // Rounded after each added column: two columns of 197.33 give 197, then
                // rounded(394.33) = 394.
                width = rounded(width + double(widths[size_t(column++)]));
            }
            cell.editBox().LayoutWidth = width;
        }
    }
    return true;
}

// Fails when kMaxLevels tables are already open. On the measuring pass the height starts from
// Height or twice the border, and rowEnd adds each row. The drawing pass uses the MeasuredHeight
// stored by tableEnd, so measuring must run first.
void HtmlLayout::tableStart(HTMLElement& e) {
    const int padding = m_settings.DefaultPadding;
    if (int(m_tables.size()) >= kMaxLevels) {
        fail();
        return;
    }
    // Outside a table, a new line starts when m_y is past the padding, or at it with something
    // already on the line; Top then follows that line.
    if (!m_inTable) {
        if (m_y > padding) {
            newLine();
            e.Top = m_y;
        } else if (m_y == padding && m_surface.currentX() > m_leftMargin) {
            newLine();
            e.Top = m_y;
        }
    }
    m_inTable = true;

    // Unlike a column Width, a table Width of exactly 1 is a fraction here: the whole available
    // width.
    TableContext t;
    // A share of the block is a 32-bit float like the fraction it comes from,
    // so that 15% of 590 is 88.5 and rounds to even, not 88.500004.
    t.Width =
        e.box().Width <= 1
            ? rounded(float((m_rightLimit - 2 * padding - m_leftMargin) * double(e.box().Width)))
            : rounded(e.box().Width);
    // computeColumnWidths reads this as the width to divide and may enlarge it.
    e.editBox().LayoutWidth = t.Width;
    if (!computeColumnWidths(e)) {
        fail();
        return;
    }
    t.Top = m_y;
    t.RowTop = m_y + e.box().Border + e.box().CellSpacing;
    t.RowHeight = 0;
    t.Border = e.box().Border;
    t.Padding = e.box().CellPadding;
    t.Spacing = e.box().CellSpacing;
    t.TableIndex = e.Index;
    if (drawing())
        t.Height = e.box().MeasuredHeight;
    else
        t.Height = e.box().Height > 1 ? rounded(e.box().Height) : 2 * e.box().Border;

    // A nested table keeps its cell padding from the cell's left margin.
    const int margin = m_leftMargin + (m_tables.empty() ? 0 : e.box().CellPadding);
    if (e.AlignCenter) {
        // A right limit of 600, margin 10 and width 300 give 155. A table wider than the space
        // would start left of the margin, so it takes the plain margin instead.
        const int centred = (m_rightLimit - m_leftMargin - t.Width) / 2 + m_leftMargin;
        t.Left = centred < m_leftMargin ? margin : centred;
    } else {
        t.Left = margin;
    }

    if (drawing()) {
        if (e.box().HasBgColor)
            m_surface.filledBox(t.Left, t.Top, t.Left + t.Width - 1,
                                t.Top + t.Height + t.Spacing - 1, e.box().BgColor);
        if (t.Border > 0)
            drawFrame3D(false, t.Left, t.Top, t.Left + t.Width + 1,
                        t.Top + t.Height + t.Spacing - 1);
    }
    // tableEnd restores m_centred from this when a table nested in this one closes. Clearing
    // m_centred keeps the table's centring from reaching its cells.
    t.SavedCenter = e.AlignCenter && m_centred;
    m_centred = false;
    m_tables.push_back(t);
    if (!drawing() && m_settings.EnableScroll)
        m_doc.m_contentWidth = qMax(m_doc.m_contentWidth, e.box().LayoutWidth + padding);
}

// RowHeight starts at the row's Height or one Spacing, and cellEnd grows it. CellX, relative to
// Left, starts after the border and one spacing.
void HtmlLayout::rowStart(HTMLElement& e) {
    if (m_tables.empty())
        return;
    TableContext& t = m_tables.back();
    m_x = m_leftMargin + m_indent;
    e.LineIndent = m_indent;
    t.RowHeight = e.box().Height > 1 ? rounded(e.box().Height) : t.Spacing;
    t.CellX = t.Border + t.Spacing;
    t.CellCount = 0;
    t.RowIndex = e.Index;
}

// Narrows the margins to the cell and records its edges for rowEnd's frames. The drawing pass
// fills the background over the row height that rowEnd stored, then places the content using the
// cell's MeasuredHeight.
void HtmlLayout::cellStart(HTMLElement& e) {
    if (m_tables.empty())
        return;
    TableContext& t = m_tables.back();
    // CellLeft and CellRight are indexed by CellCount, so the count is capped.
    if (t.CellCount >= kMaxColumns) {
        fail();
        return;
    }
    const int cellWidth = e.box().LayoutWidth;
    m_centred = e.AlignCenter;
    m_rightAligned = e.AlignRight;
    // Border 1, spacing 2, padding 2 and Left 10 give CellX 3 for the first cell and a margin of
    // 16.
    m_leftMargin = t.Left + t.CellX + t.Border + t.Padding;
    m_rightLimit = rounded(double(t.Left) + t.CellX + cellWidth - 2 * t.Border - t.Padding);
    t.CellRightLimit = m_rightLimit;
    m_x = m_leftMargin;

    t.CellLeft[size_t(t.CellCount)] = t.Left + t.CellX;
    t.CellRight[size_t(t.CellCount)] = m_rightLimit + t.Padding + t.Border;
    if (t.Width < t.CellRight[size_t(t.CellCount)] - t.Left)
        t.Width = t.CellRight[size_t(t.CellCount)] - t.Left;
    ++t.CellCount;

    if (!drawing()) {
        if (m_settings.EnableScroll)
            m_doc.m_contentWidth = qMax(m_doc.m_contentWidth, t.Width);
        m_y = t.RowTop + t.Border + t.Padding;
        e.editBox().MeasuredHeight = m_y; // the start until the cell ends
        return;
    }

    const int parent = parentOf(e.Index);
    int h = parent >= 0 && el(parent).TagType == TagKind::Row ? el(parent).box().RowHeight
                                                              : t.RowHeight;
    if (t.Border == 0)
        h -= 1;
    if (e.box().HasBgColor)
        m_surface.filledBox(t.Left + t.CellX + t.Border, t.RowTop + t.Border,
                            m_rightLimit + t.Padding - (t.Border == 0 ? 1 : 0),
                            t.RowTop + h - t.Border, e.box().BgColor);
    switch (e.box().VAlign) {
    case 4:
        // VAlign 4 centres the content in h: with h 60 and content 20, it starts 20 below RowTop.
        m_y = t.RowTop + (h - e.box().MeasuredHeight) / 2;
        break;
    case 5:
        // VAlign 5 puts the content against the bottom, less half a spacing and two paddings.
        m_y = rounded(t.RowTop + h - e.box().MeasuredHeight - t.Spacing / 2.0 - 2 * t.Padding);
        break;
    default:
        m_y = rounded(t.RowTop + t.Spacing / 2.0 + t.Padding);
        break;
    }
}

// index is the cell's end tag, whose parent is the cell. On the measuring pass, the start stored
// by cellStart becomes the content height, and the row grows to fit.
void HtmlLayout::cellEnd(int index) {
    if (m_tables.empty())
        return;
    TableContext& t = m_tables.back();
    const int parent = parentOf(index);
    const int cell = parent >= 0 && el(parent).TagType == TagKind::Cell ? parent : -1;
    // Start 100, last line at 140, line height 16 and spacing 4 give 140 + 16 - 100 - 4 = 52.
    if (!drawing() && cell >= 0)
        el(cell).editBox().MeasuredHeight =
            m_y + m_lineHeight - el(cell).box().MeasuredHeight - m_settings.DefaultSpacing;

    // An image or a FONT made the line taller than text.
    if (m_lineHeight != freshLineHeight()) {
        m_surface.setCurrentY(qMax(m_surface.currentY(), double(m_y + m_lineHeight)));
        takeLineHeight();
    }
    if (!drawing()) {
        const double grown = m_surface.currentY() - t.RowTop;
        if (grown > t.RowHeight)
            t.RowHeight = rounded(grown);
    } else if (t.RowIndex >= 0) {
        t.RowHeight = el(t.RowIndex).box().RowHeight;
    }
    if (t.CellCount > 0)
        t.CellX = t.CellRight[size_t(t.CellCount - 1)] + t.Spacing + t.Border - t.Left;
    alignFromEnclosing(cell >= 0 ? cell : -1);
}

void HtmlLayout::rowEnd() {
    if (m_tables.empty())
        return;
    TableContext& t = m_tables.back();
    // If nothing was laid out below the row top, it moves down one line, so an empty row still
    // takes space.
    if (t.RowTop >= m_y)
        m_y += m_lineHeight;
    m_x = m_leftMargin + m_indent;
    if (!drawing())
        t.Height += t.RowHeight + t.Spacing + t.Border;
    if (t.Border > 0 && drawing()) {
        for (int k = 0; k < t.CellCount; ++k)
            drawFrame3D(true, t.CellLeft[size_t(k)], t.RowTop, t.CellRight[size_t(k)],
                        t.RowTop + t.RowHeight);
    }
    // Read back on the drawing pass by cellStart and cellEnd.
    if (!drawing() && t.RowIndex >= 0)
        el(t.RowIndex).editBox().RowHeight = t.RowHeight;
    t.RowTop += t.RowHeight + t.Spacing + t.Border;
}

void HtmlLayout::tableEnd() {
    if (m_tables.empty())
        return;
    // Copied because pop_back below destroys the stack entry.
    const TableContext closed = m_tables.back();
    HTMLElement& table = el(closed.TableIndex);
    // Top 20, height 100, line height 16 and spacing 4 give a Bottom of 139.
    table.Bottom = closed.Top + closed.Height + m_lineHeight + m_settings.DefaultSpacing - 1;
    if (!drawing())
        table.editBox().MeasuredHeight = closed.Height;
    m_tables.pop_back();
    newLine();
    // An outer table gives back its cell's margins and limit; otherwise the page's margins and
    // limit return.
    if (!m_tables.empty()) {
        const TableContext& outer = m_tables.back();
        m_leftMargin = outer.Left + outer.CellX + outer.Padding;
        m_x = m_leftMargin + m_indent;
        m_centred = outer.SavedCenter;
        m_rightLimit = outer.CellRightLimit;
    } else {
        m_leftMargin = m_x = m_settings.DefaultPadding;
        m_rightLimit = m_surface.innerWidth();
        m_inTable = false;
    }
    m_y = closed.Top + closed.Height - closed.Spacing / 2;
    takeLineHeight();
}

} // namespace kelvorn::html
