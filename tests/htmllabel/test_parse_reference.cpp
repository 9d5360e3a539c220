// SPDX-License-Identifier: GPL-3.0-or-later
// Implied end tags and the hierarchy against a step-by-step model of the
// three insertion passes and of the recursive child collection.
#include "htmllabel/htmldocument.h"
#include "htmllabel/htmlparser.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelvorn::html;

namespace {

// One element of the model list: type is the integer value of its TagKind (0 for a text run), and
// text is the page text it stands for.
struct Token {
    int type;
    QString text;
};

// Inserting at position at moves the token there one place right, so the trigger that caused the
// insertion is then found at at + 1.
void insertEnd(std::vector<Token>& list, size_t at, const char* text, int type) {
    list.insert(list.begin() + std::ptrdiff_t(at), Token{type, QString::fromLatin1(text)});
}

// One pass for TR or TD: search after each opener, passing over nested tables.
void closeAfterEach(std::vector<Token>& list, int opener, int end, std::vector<int> triggers,
                    const char* endText) {
    size_t i = 0;
    while (i < list.size()) {
        if (list[i].type != opener) {
            ++i;
            continue;
        }
        // While nested is above zero, only TABLE (27) and /TABLE (28) are counted. Triggers inside
        // an inner table therefore never close the outer row or cell.
        int nested = 0;
        for (size_t j = i + 1; j < list.size(); ++j) {
            const int t = list[j].type;
            if (nested > 0) {
                nested += t == 27 ? 1 : t == 28 ? -1 : 0;
            } else if (t == end) {
                break;
            } else if (t == 27) {
                nested = 1;
            } else if (std::find(triggers.begin(), triggers.end(), t) != triggers.end()) {
                insertEnd(list, j, endText, end);
                break;
            }
        }
        // Each opener is one of its own triggers. An opener right after another always gets an end
        // tag between them, so stepping two lands on the second opener and never skips it.
        i += 2; // resumes two elements after the opener
    }
}

void modelInsertions(std::vector<Token>& list) {
    size_t i = 0;
    while (i < list.size()) {
        if (list[i].type != 16) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < list.size(); ++j) {
            const int t = list[j].type;
            // A P, a TABLE or a /TD ends the paragraph with an inserted /P. A /P already present
            // ends the scan with nothing inserted.
            if (t == 16 || t == 27 || t == 38)
                insertEnd(list, j, "</P>", 17);
            if (t == 16 || t == 27 || t == 38 || t == 17)
                break;
        }
        // After an insertion, j holds the new /P, so i lands on the token that stopped the scan.
        i = j + 1; // right after the end tag found or inserted
    }
    // TR runs before TD because the TD pass also treats /TR as a trigger, including the ones just
    // inserted.
    closeAfterEach(list, 35, 36, {35, 28}, "</TR>");
    closeAfterEach(list, 37, 38, {37, 36, 28}, "</TD>");
}

// children holds every element placed under the node, including the end tag that closed it.
// childCount leaves that end tag out, and sibling is the node's place in its parent's children.
struct Node {
    std::vector<int> children;
    int childCount = 0;
    int parent = 0;
    int sibling = 0;
};

int modelChildren(const std::vector<Token>& list, std::vector<Node>& nodes, size_t& pos,
                  int parent) {
    int count = 0;
    for (;;) {
        // pos is shared with the callers. After a container's call returns, it points at the end
        // tag that closed the container, and the caller goes on from there.
        ++pos;
        if (pos >= list.size())
            return count;
        Node& node = nodes[pos];
        nodes[size_t(parent)].children.push_back(int(pos));
        node.parent = parent;
        node.sibling = int(nodes[size_t(parent)].children.size()) - 1;
        const int type = list[pos].type;
        if (HtmlParser::isEndTagType(TagKind(type)))
            return count;
        if (HtmlParser::isContainerType(TagKind(type))) {
            const size_t self = pos;
            nodes[self].childCount = modelChildren(list, nodes, pos, int(self));
        }
        ++count;
    }
}

} // namespace

TEST(ParseReference, RandomMarkupMatchesTheStepwiseModel) {
    const char* pieces[] = {"<P>",   "</P>", "<TABLE>", "</TABLE>", "<TR>", "</TR>", "<TD>",
                            "</TD>", "<TH>", "x",       "<B>",      "</B>", "<DIV>", "</DIV>"};
    // The fixed seed makes every run check the same 3000 pages.
    std::mt19937 random(20261212);
    for (int round = 0; round < 3000; ++round) {
        QString html;
        const int count = int(random() % 16);
        for (int i = 0; i < count; ++i)
            html += QString::fromLatin1(pieces[random() % std::size(pieces)]);

        HtmlDocument doc;
        doc.setDocumentHTML(html);

        // The tokens before insertion: every piece is a tag or a text run.
        std::vector<Token> list;
        const QString text = doc.documentHTML();
        // Everything from a '<' up to the next '>' is one tag. Characters between a '>' and the
        // next '<' become a text run of type 0.
        for (qsizetype open = text.indexOf(QLatin1Char('<')); open >= 0;) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), open);
            const QString tag = text.mid(open, close - open + 1);
            list.push_back({int(HtmlParser::tagTypeOf(HtmlParser::tagID(tag))), tag});
            open = text.indexOf(QLatin1Char('<'), close);
            if (open > close + 1)
                list.push_back({0, text.mid(close + 1, open - close - 1)});
        }
        modelInsertions(list);
        std::vector<Node> nodes(list.size());
        size_t pos = 0;
        // Token 0 is the root. It is passed in as the parent and is never added as its own child.
        nodes[0].childCount = modelChildren(list, nodes, pos, 0);

        const auto& elements = doc.elements();
        ASSERT_EQ(elements.size(), list.size()) << html.toStdString();
        for (size_t i = 0; i < list.size(); ++i) {
            const HTMLElement& e = elements[i];
            ASSERT_EQ(e.Text, list[i].text) << html.toStdString() << " at " << i;
            ASSERT_EQ(int(e.TagType), list[i].type) << html.toStdString() << " at " << i;
            ASSERT_EQ(e.Index, int(i));
            ASSERT_EQ(childrenOf(elements, int(i)), nodes[i].children)
                << html.toStdString() << " at " << i;
            ASSERT_EQ(e.ChildCount, nodes[i].childCount) << html.toStdString() << " at " << i;
            ASSERT_EQ(e.Parent, nodes[i].parent) << html.toStdString() << " at " << i;
            ASSERT_EQ(e.SiblingIndex, nodes[i].sibling) << html.toStdString() << " at " << i;
        }
    }
}
