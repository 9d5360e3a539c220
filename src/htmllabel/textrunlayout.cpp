// Text runs: the words of consecutive text runs and inline tags, fitted
// into lines, then drawn line by line.
#include "htmllabel/htmllayout.h"
#include "htmllabel/pixels.h"

#include <cmath>

namespace kelvorn::html {

namespace {

int rounded(double v) { return roundedPixels(v); }

QString shownWord(const QString& word) {
    if (!word.contains(QLatin1Char('&')))
        return word;
    return QString(word).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
}

struct MeasuredLine {
    size_t firstToken;
    double endX;
};

} // namespace

bool HtmlLayout::applyStyleTag(int tagType) {
    switch (tagType) {
    case 10: m_surface.setBold(true); return true;
    case 11: m_surface.setBold(false); return true;
    case 12: m_surface.setItalic(true); return true;
    case 13: m_surface.setItalic(false); return true;
    case 14: m_surface.setUnderline(true); return true;
    case 15: m_surface.setUnderline(false); return true;
    default: return false;
    }
}

void HtmlLayout::applyFontTag(const HTMLElement& e) {
    m_surface.setFontName(e.FontFace);
    setFontSize(e.FontSize);
    m_surface.setForeColour(e.Color);
    m_runningFontSize = e.FontSize;
}

void HtmlLayout::applyInlineTag(const HTMLElement& e) {
    switch (e.TagType) {
    case 10: case 11: case 12: case 13: case 14: case 15:
        applyStyleTag(e.TagType);
        break;
    case 39:
        applyFontTag(e);
        takeLineHeight();
        takeIndentUnit();
        break;
    case 40:
        resetFont();
        m_runningFontSize = m_settings.DefaultFontSize;
        break;
    case 41:
        m_surface.setForeColour(m_doc.m_linkColour);
        m_underlinePending = true;
        break;
    case 42:
        m_surface.setUnderline(false);
        m_surface.setForeColour(m_doc.m_textColour);
        m_underlinePending = false;
        break;
    case 48:
    case 50:
        setFontSize(e.FontSize);
        break;
    case 49:
    case 51:
        setFontSize(m_runningFontSize);
        m_surface.setBold(false);
        takeLineHeight();
        takeIndentUnit();
        break;
    default:
        break;
    }
}

int HtmlLayout::layoutTextRun(int first) {
    const auto& elements = m_doc.m_elements;
    const int count = int(elements.size());
    const int spacing = m_settings.DefaultSpacing;
    const bool inTable = m_inTable && !m_tables.empty();
    const int halfSpacing = inTable ? m_tables.back().Spacing / 2 : 0;
    const int L = m_leftMargin + halfSpacing;
    const int D = inTable ? halfSpacing : spacing;
    int E = elements[size_t(first)].LineIndent;

    // Gather the run: text runs and inline tags; SCRIPT is skipped whole.
    m_tokens.clear();
    int next = first;
    while (next < count) {
        const HTMLElement& e = elements[size_t(next)];
        if (!e.IsTag) {
            for (int w = 0; w < int(e.Words.size()); ++w)
                m_tokens.push_back({next, w});
        } else if (e.TagType == 60) {
            while (next < count && elements[size_t(next)].TagType != 61)
                ++next;
        } else if (isInlineTag(e.TagType) || e.TagType == 1) {
            m_tokens.push_back({next, -1});
        } else {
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
    lines.push_back({0, 0});
    for (size_t t = 0; t < m_tokens.size(); ++t) {
        const HTMLElement& e = elements[size_t(m_tokens[t].element)];
        if (m_tokens[t].word < 0) {
            applyInlineTag(e);
            continue;
        }
        const QString& word = e.Words.at(m_tokens[t].word);
        const double spaceWidth = m_surface.textWidth(QStringLiteral(" "));
        bool needsSpace = !e.Glued && !textEmpty && !endsInSpace;
        const double fit = m_surface.textWidth(word) + (needsSpace ? spaceWidth : 0);
        if (endX + fit + D >= m_rightLimit && !textEmpty) {
            closeLine();
            lines.push_back({t, 0});
            endX = L + E;
            textEmpty = true;
            endsInSpace = false;
            needsSpace = false;
        }
        if (m_tokens[t].word > 0 || needsSpace) {
            endX += spaceWidth;
            textEmpty = false;
            endsInSpace = true;
        }
        endX += m_surface.textWidth(shownWord(word));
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
    for (size_t k = 0; k < lines.size(); ++k) {
        const size_t from = lines[k].firstToken;
        const size_t to = k + 1 < lines.size() ? lines[k + 1].firstToken : m_tokens.size();
        if (k > 0 || m_x == L || m_x == L - D) {
            if (m_rightAligned)
                m_x = rounded(m_rightLimit + L - lines[k].endX - D);
            else if (m_centred)
                m_x = rounded((m_rightLimit - lines[k].endX) / 2 + L);
            else
                m_x = L + E;
        } else {
            E = elements[size_t(first)].LineIndent - D;
        }
        const int placement = m_x;

        for (size_t t = from; t < to; ++t) {
            HTMLElement& e = el(m_tokens[t].element);
            if (m_tokens[t].word < 0) {
                e.Left = m_x;
                e.Top = m_y;
                e.LineIndent = m_lineIndent;
                e.Bottom = m_y + m_lineHeight + spacing;
                e.Right = m_x;
                applyInlineTag(e);
                if (m_settings.EnableAnchors && e.TagType == 41) {
                    m_openLink = m_tokens[t].element;
                    m_linkRightX = m_x;
                    e.Left = m_x;
                } else if (m_settings.EnableAnchors && e.TagType == 42 && m_openLink >= 0) {
                    el(m_openLink).Bottom = m_y + m_lineHeight + spacing;
                    el(m_openLink).Right = m_linkRightX;
                    m_openLink = -1;
                }
                continue;
            }
            const QString& word = e.Words.at(m_tokens[t].word);
            const bool blank = word.isEmpty();
            m_surface.setCurrentX(m_x);
            m_surface.setCurrentY(m_y);
            if (m_x > L + E && !(m_tokens[t].word == 0 && e.Glued)) {
                if (!m_underlinePending) {
                    const bool aligned = m_rightAligned || m_centred;
                    if (!blank && !spacePending && !(aligned && placement >= m_x - 1)) {
                        printText(QStringLiteral(" "));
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
                printText(shownWord(word));
                spacePending = false;
            }
            m_x = rounded(m_surface.currentX());
            if (m_openLink >= 0)
                m_linkRightX = m_x;
            // The run's last word in this line
            const bool lastOfRun = t + 1 >= to || m_tokens[t + 1].element != m_tokens[t].element;
            if (lastOfRun) {
                e.Bottom = m_y + 2 * m_lineHeight + spacing;
                e.Right = m_x;
            }
        }
        m_y += m_lineHeight;
        m_surface.setCurrentY(m_surface.currentY() + m_lineHeight);
        m_x = L + E;
    }
    m_y -= m_lineHeight;
    m_lineBroken = false;
    return next;
}

} // namespace kelvorn::html
