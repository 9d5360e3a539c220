// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kelvorn::html {

// Turns a page text into the document's element list: normalising, tokens,
// classification with attributes, implied end tags, links and hierarchy.
class HtmlParser final {
public:
    explicit HtmlParser(HtmlDocument& document) : m_doc(document) {}

    // The assignment of a page text, from wrapping to the hierarchy.
    void assign(const QString& html);

    // Wrapping, line breaks, tabs, entities and space runs as stored.
    static QString normaliseText(const QString& html);
    // Attribute names (upper case) and values of one tag, in order.
    static int extractTagAttributes(const QString& tag, QStringList& names, QStringList& values);
    static QString tagID(const QString& tag);
    // Trimming of names and values takes off blanks only; other white space stays.
    static QStringView trimBlanks(QStringView text);
    // The tag table's kind of an upper-case name; Unknown for any other.
    static TagKind tagTypeOf(QStringView tagName);
    // Numeric references as their characters, line ends and tabs as blanks;
    // text that needs none of this comes back shared, not copied.
    static QString decodeText(const QString& text);
    static QString decodeText(QStringView text);
    // Whether decodeText can give anything but the text itself.
    static bool needsDecoding(QStringView text);
    // False when the value is a colour of one or two hexadecimal digits.
    static bool colourValue(const QString& value, Colour& colour);
    static Colour colourFromName(const QString& name);
    static bool isContainerType(TagKind type);
    static bool isEndTagType(TagKind type);

private:
    // Cuts, classifies and adds the implied end tags in one pass, building
    // each element once in a list taken at its exact size.
    void buildElements();
    void classify(HTMLElement& element);
    void applyTagAttributes(HTMLElement& element);

    HtmlDocument& m_doc;
};

} // namespace kelvorn::html
