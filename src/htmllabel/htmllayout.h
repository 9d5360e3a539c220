// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"

#include <array>
#include <vector>

namespace kelvorn::html {

// One layout pass over a parsed document: walks the elements from BODY on,
// breaks text into lines, applies block and inline tags, places images and
// tables, and writes back where each element went.
class HtmlLayout final {
public:
    HtmlLayout(HtmlDocument& document, DrawSurface& surface, LayoutPass pass, int viewportWidth,
               int viewportHeight, const ImageLoader& loadImage);

    void run();

    // Navigation over the hierarchy; -1 when there is no such element.
    int parentOf(int index) const;
    int firstChildOf(int index) const;
    int nextSiblingOf(int index) const;
    int findAncestor(int index, TagKind type) const;

    static bool isInlineTag(TagKind type);
    static constexpr int kMaxLevels = 16;
    static constexpr int kMaxColumns = 17;

private:
    struct ListLevel {
        bool ordered = false;
        int counter = 0;
    };
    struct TableContext {
        bool SavedCenter = false;
        int Border = 0;
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
        int RowTop = 0;
        int RowHeight = 0;
        int CellX = 0;
        int CellRightLimit = 0;
        int CellCount = 0;
        std::array<int, kMaxColumns> CellLeft{};
        std::array<int, kMaxColumns> CellRight{};
        int Padding = 0;
        int Spacing = 0;
        int TableIndex = 0;
        int RowIndex = -1;
    };
    struct RunToken {
        int element;
        int word;         // -1 for a tag
        QStringView text; // the word, into the element's text or words
    };

    bool drawing() const { return m_pass != LayoutPass::Measuring; }
    bool measuring() const { return m_pass != LayoutPass::Drawing; }
    HTMLElement& el(int index) { return m_doc.m_elements[size_t(index)]; }

    // Font and line state.
    void resetFont();
    // A size no font can have is ignored: the surface keeps the size it has.
    void setFontSize(double points);
    int freshLineHeight() const;
    void takeLineHeight() { m_lineHeight = freshLineHeight(); }
    void takeIndentUnit();
    void takeLineMetrics() {
        takeLineHeight();
        takeIndentUnit();
    }
    void newLine();
    void lineStart() { m_x = m_leftMargin + m_indent; }
    void findEnclosingBlocks();
    void alignFromEnclosing(int closed);
    void printText(QStringView text);
    void fail() { m_failed = true; }

    void blockEffect(int index);
    void applyInlineTag(const HTMLElement& e);
    // Where a font tag is met: in the walk over the elements, or inside a
    // text run (where FONT and its end change the line metrics differently).
    enum class TagPlace { Block, InRun };
    // Bold, italic, underline, FONT, BIG, SMALL and their ends, for both
    // places; false for any other kind.
    bool applyFontTag(const HTMLElement& e, TagPlace place);
    // The end of BIG, SMALL or a heading: the running size, not bold.
    void endSizedText();
    int layoutTextRun(int first);
    void listItem(HTMLElement& e);
    void image(HTMLElement& e);
    void drawFrame3D(bool sunken, int x1, int y1, int x2, int y2);
    void tileBackground();
    QImage loadImage(const QString& source);

    // Tables.
    void tableStart(HTMLElement& e);
    void tableEnd();
    void rowStart(HTMLElement& e);
    void rowEnd();
    void cellStart(HTMLElement& e);
    void cellEnd(int index);
    bool computeColumnWidths(HTMLElement& table);

    HtmlDocument& m_doc;
    DrawSurface& m_surface;
    const LabelSettings& m_settings;
    LayoutPass m_pass;
    int m_viewportWidth;
    int m_viewportHeight;
    const ImageLoader& m_loadImage;

    int m_x = 0;
    int m_y = 0;
    int m_leftMargin = 0;
    int m_rightLimit = 0;
    int m_lineHeight = 0;
    int m_indentUnit = 0;
    int m_indent = 0;
    int m_lineIndent = 0;
    double m_runningFontSize = 0;
    bool m_centred = false;
    bool m_rightAligned = false;
    bool m_lineBroken = false;
    bool m_hidden = false;
    bool m_underlinePending = false;
    int m_openLink = -1;
    int m_linkRightX = 0;
    // Levels 0 (outside lists) to 16. An end of list outside any list takes
    // the level below 0, where no level's mark or counter is kept.
    std::array<ListLevel, kMaxLevels + 1> m_lists{};
    int m_listLevel = 0;
    bool m_inTable = false;
    std::vector<TableContext> m_tables;
    bool m_failed = false;
    std::vector<RunToken> m_tokens; // scratch of the text run being laid out
    // Nearest enclosing DIV, cell and CENTER of every element, or -1.
    std::vector<int> m_enclosingDiv;
    std::vector<int> m_enclosingCell;
    std::vector<int> m_enclosingCenter;
    bool m_enclosingFound = false;
};

} // namespace kelvorn::html
