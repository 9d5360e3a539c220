// SPDX-License-Identifier: GPL-3.0-or-later
// Text runs: the words of consecutive text runs and inline tags, fitted
// into lines, then drawn line by line.
#include "htmllabel/htmllayout.h"
#include "htmllabel/pixels.h"

#include <cmath>

namespace kelvorn::html {

namespace {

int rounded(double v) {
    return roundedPixels(v);
}

// A word as shown: "&nbsp;" written in it shows as a blank.
class ShownWord final {
public:
    // Views the word itself unless it holds '&'. In that case it views an owned copy with each
    // "&nbsp;" replaced, so the view must not outlive the object.
    explicit ShownWord(QStringView word) : m_view(word) {
        if (word.contains(QLatin1Char('&'))) {
            m_replaced = word.toString().replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            m_view = m_replaced;
        }
    }
    // A copy would leave m_view pointing into the other object's m_replaced.
    Q_DISABLE_COPY_MOVE(ShownWord)
    QStringView view() const { return m_view; }

private:
    QString m_replaced;
    QStringView m_view;
};

// firstToken is the index in m_tokens where the line begins, and endX is where its text ends, with
// any trailing space taken off.
struct MeasuredLine {
    size_t firstToken;
    double endX;
};

} // namespace

// Returns true when the tag was a font tag and has been handled, so callers try other tags only on
// false. FONT sets the running size that the ends of BIG and SMALL go back to, and place decides
// when line metrics are taken again.
bool HtmlLayout::applyFontTag(const HTMLElement& e, TagPlace place) {
    switch (e.TagType) {
    case TagKind::Bold:
        m_surface.setBold(true);
        return true;
    case TagKind::BoldEnd:
        m_surface.setBold(false);
        return true;
    case TagKind::Italic:
        m_surface.setItalic(true);
        return true;
    case TagKind::ItalicEnd:
        m_surface.setItalic(false);
        return true;
    case TagKind::Underline:
        m_surface.setUnderline(true);
        return true;
    case TagKind::UnderlineEnd:
        m_surface.setUnderline(false);
        return true;
    case TagKind::Font:
        m_surface.setFontName(e.FontFace);
        setFontSize(e.FontSize);
        m_surface.setForeColour(e.Color);
        m_runningFontSize = e.FontSize;
        if (place == TagPlace::InRun)
            takeLineMetrics();
        return true;
    case TagKind::FontEnd:
        resetFont();
        m_runningFontSize = m_settings.DefaultFontSize;
        if (place == TagPlace::Block)
            takeLineMetrics();
        return true;
    case TagKind::Big:
    case TagKind::Small:
        setFontSize(e.FontSize);
        return true;
    case TagKind::BigEnd:
    case TagKind::SmallEnd:
        if (place == TagPlace::Block) {
            lineStart();
            newLine();
        }
        endSizedText();
        return true;
    default:
        return false;
    }
}

// Goes back to the running size from FONT, or to the default after its end, and turns bold off.
void HtmlLayout::endSizedText() {
    setFontSize(m_runningFontSize);
    m_surface.setBold(false);
    takeLineMetrics();
}

// A link's underline is deferred: m_underlinePending holds it until layoutTextRun prints the
// link's first non-blank word.
void HtmlLayout::applyInlineTag(const HTMLElement& e) {
    if (applyFontTag(e, TagPlace::InRun))
        return;
    if (e.TagType == TagKind::Anchor) {
        m_surface.setForeColour(m_doc.m_linkColour);
        m_underlinePending = true;
    } else if (e.TagType == TagKind::AnchorEnd) {
        m_surface.setUnderline(false);
        m_surface.setForeColour(m_doc.m_textColour);
        m_underlinePending = false;
    }
}

// Lays out the run from first and returns the index where gathering stopped, which is the block
// tag that ended the run when there is one. Lines are measured first while the tags change the
// font. The font state is then restored and the tags replayed while drawing, so both passes see
// the same widths.
int HtmlLayout::layoutTextRun(int first) {
    const auto& elements = m_doc.m_elements;
    const int count = int(elements.size());
    const int spacing = m_settings.DefaultSpacing;
    const bool inTable = m_inTable && !m_tables.empty();
    // Inside a table, lines are inset by half the cell spacing and the right gap is that same
    // half; outside a table, the gap is DefaultSpacing.
    const int halfSpacing = inTable ? m_tables.back().Spacing / 2 : 0;
    // Lines start at lineLeft plus indent and end rightGap before the right limit.
    const int lineLeft = m_leftMargin + halfSpacing;
    const int rightGap = inTable ? halfSpacing : spacing;
    int indent = elements[size_t(first)].LineIndent;

    // Gather the run: text runs and inline tags; SCRIPT is skipped whole.
    m_tokens.clear();
    int next = first;
    while (next < count) {
        const HTMLElement& e = elements[size_t(next)];
        if (!e.IsTag) {
            int word = 0;
            // Each word becomes one token, numbered from 0 within its element; tags get word -1.
            e.forEachWord([&](QStringView text) { m_tokens.push_back({next, word++, text}); });
        } else if (e.TagType == TagKind::Script) {
            // Stops on the ScriptEnd, which the ++next below then steps past, so the ScriptEnd is
            // dropped too.
            while (next < count && elements[size_t(next)].TagType != TagKind::ScriptEnd)
                ++next;
        } else if (isInlineTag(e.TagType) || e.TagType == TagKind::Unknown) {
            m_tokens.push_back({next, -1, {}});
        } else {
            // Any other tag ends the run unconsumed, and next still points at it.
            break;
        }
        ++next;
    }

    // Measuring the lines
    const QString savedName = m_surface.fontName();
    const double savedSize = m_surface.fontSize();
    const bool savedBold = m_surface.bold();
    const bool savedItalic = m_surface.italic();
    const bool savedUnderline = m_surface.underline();
    const Colour savedColour = m_surface.foreColour();
    const bool savedPending = m_underlinePending;

    std::vector<MeasuredLine> lines;
    double endX = m_x;
    bool textEmpty = true;
    bool endsInSpace = false;
    auto closeLine = [&]() {
        if (endsInSpace)
            endX -= m_surface.textWidth(QStringLiteral(" "));
        lines.back().endX = endX;
    };
    // The first line starts at m_x, since the run may continue a line.
    lines.push_back({0, 0});
    for (size_t token = 0; token < m_tokens.size(); ++token) {
        const HTMLElement& e = elements[size_t(m_tokens[token].element)];
        if (m_tokens[token].word < 0) {
            applyInlineTag(e);
            continue;
        }
        const QStringView word = m_tokens[token].text;
        const double spaceWidth = m_surface.textWidth(QStringLiteral(" "));
        bool needsSpace = !e.Glued && !textEmpty && !endsInSpace;
        const double fit = m_surface.textWidth(word) + (needsSpace ? spaceWidth : 0);
        // Breaks when the word and its space reach the limit less rightGap: endX 540 and fit 60
        // reach 604 against a limit of 600 with a gap of 4. An empty line never breaks, so an
        // over-long word overflows alone.
        if (endX + fit + rightGap >= m_rightLimit && !textEmpty) {
            closeLine();
            lines.push_back({token, 0});
            endX = lineLeft + indent;
            textEmpty = true;
            endsInSpace = false;
            needsSpace = false;
        }
        // The later words of an element always take a space; Glued only affects the first word.
        if (m_tokens[token].word > 0 || needsSpace) {
            endX += spaceWidth;
            textEmpty = false;
            endsInSpace = true;
        }
        endX += m_surface.textWidth(ShownWord(word).view());
        // An empty word adds no text, so a pending space stays.
        if (!word.isEmpty()) {
            textEmpty = false;
            endsInSpace = false;
        }
    }
    closeLine();

    m_surface.setFontName(savedName);
    m_surface.setFontSize(savedSize);
    m_surface.setBold(savedBold);
    m_surface.setItalic(savedItalic);
    m_surface.setUnderline(savedUnderline);
    m_surface.setForeColour(savedColour);
    m_underlinePending = savedPending;

    // Drawing the lines
    bool spacePending = false;
    for (size_t line = 0; line < lines.size(); ++line) {
        const size_t from = lines[line].firstToken;
        const size_t to = line + 1 < lines.size() ? lines[line + 1].firstToken : m_tokens.size();
        // A line starts fresh unless it is the first line and m_x is past the line start. Right
        // alignment with limit 600, lineLeft 10, endX 400 and gap 4 gives 206; centring gives (600
        // - 400) / 2 + 10 = 110.
        if (line > 0 || m_x == lineLeft || m_x == lineLeft - rightGap) {
            if (m_rightAligned)
                m_x = rounded(m_rightLimit + lineLeft - lines[line].endX - rightGap);
            else if (m_centred)
                m_x = rounded((m_rightLimit - lines[line].endX) / 2 + lineLeft);
            else
                m_x = lineLeft + indent;
        } else {
            // The first line continues mid-line; later lines start at the first element's
            // LineIndent less rightGap.
            indent = elements[size_t(first)].LineIndent - rightGap;
        }
        // This is where the line began; an aligned line prints no space before a word that is
        // still within a pixel of it.
        const int placement = m_x;

        for (size_t token = from; token < to; ++token) {
            HTMLElement& e = el(m_tokens[token].element);
            if (m_tokens[token].word < 0) {
                // A tag takes a zero-width box at the current point, one line tall plus spacing.
                e.Left = m_x;
                e.Top = m_y;
                e.LineIndent = m_lineIndent;
                e.Bottom = m_y + m_lineHeight + spacing;
                e.Right = m_x;
                applyInlineTag(e);
                // With anchors enabled, the link's box is closed on its end tag, using the right
                // edge of its last printed word.
                if (m_settings.EnableAnchors && e.TagType == TagKind::Anchor) {
                    m_openLink = m_tokens[token].element;
                    m_linkRightX = m_x;
                    e.Left = m_x;
                } else if (m_settings.EnableAnchors && e.TagType == TagKind::AnchorEnd &&
                           m_openLink >= 0) {
                    el(m_openLink).Bottom = m_y + m_lineHeight + spacing;
                    el(m_openLink).Right = m_linkRightX;
                    m_openLink = -1;
                }
                continue;
            }
            const QStringView word = m_tokens[token].text;
            const bool blank = word.isEmpty();
            m_surface.setCurrentX(m_x);
            m_surface.setCurrentY(m_y);
            // A space goes before a word past the line start, unless it is the glued first word of
            // its element. In a link not yet underlined, the space is skipped by moving x instead,
            // so the underline will not cover it.
            if (m_x > lineLeft + indent && !(m_tokens[token].word == 0 && e.Glued)) {
                if (!m_underlinePending) {
                    const bool aligned = m_rightAligned || m_centred;
                    if (!blank && !spacePending && !(aligned && placement >= m_x - 1)) {
                        printText(QStringLiteral(" "));
                        // spacePending stops a second space until a word is printed.
                        spacePending = true;
                    }
                } else if (!spacePending) {
                    m_surface.setCurrentX(m_surface.currentX() +
                                          m_surface.textWidth(QStringLiteral(" ")));
                    spacePending = true;
                }
            }
            if (m_openLink >= 0 && m_underlinePending)
                el(m_openLink).Left = m_x;
            if (!blank) {
                if (m_underlinePending) {
                    m_surface.setUnderline(m_settings.UnderlineLinks);
                    m_underlinePending = false;
                }
                printText(ShownWord(word).view());
                spacePending = false;
            }
            m_x = rounded(m_surface.currentX());
            if (m_openLink >= 0)
                m_linkRightX = m_x;
            // The run's last word in this line
            const bool lastOfRun =
                token + 1 >= to || m_tokens[token + 1].element != m_tokens[token].element;
            if (lastOfRun) {
                // Right is set at the element's last word on this line; Bottom sits two line
                // heights plus spacing below this line's top.
                e.Bottom = m_y + 2 * m_lineHeight + spacing;
                e.Right = m_x;
            }
        }
        m_y += m_lineHeight;
        m_surface.setCurrentY(m_surface.currentY() + m_lineHeight);
        m_x = lineLeft + indent;
    }
    // m_y is left on the last line's top, so what follows continues on that line.
    m_y -= m_lineHeight;
    m_lineBroken = false;
    return next;
}

} // namespace kelvorn::html
