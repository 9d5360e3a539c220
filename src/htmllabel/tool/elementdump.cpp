// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/tool/elementdump.h"

#include <QStringList>

namespace kelvorn::html::tool {

namespace {

// Escapes tab, newline and carriage return so each element stays one tab-separated line;
// backslashes pass through as they are.
QString escaped(QString text) {
    text.replace(u'\t', QLatin1String("\\t"));
    text.replace(u'\n', QLatin1String("\\n"));
    text.replace(u'\r', QLatin1String("\\r"));
    return text;
}

} // namespace

// Lines follow the order of the element vector, and the first field is the position in it. TagType
// is printed as its underlying integer, so the listing depends on the enum's order.
QString dumpElements(const HtmlDocument& document) {
    QString out;
    const std::vector<HTMLElement>& elements = document.elements();
    for (size_t index = 0; index < elements.size(); ++index) {
        const HTMLElement& e = elements[index];
        const QStringList fields{
            QString::number(index),  QString::number(int(e.TagType)),
            e.IsTag ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(e.Parent), QString::number(e.ChildCount),
            QString::number(e.Left),   QString::number(e.Top),
            QString::number(e.Right),  QString::number(e.Bottom),
            escaped(e.Href),           escaped(e.Text),
        };
        out += fields.join(u'\t');
        out += u'\n';
    }
    out += QStringLiteral("content\t%1\t%2\n")
               .arg(document.contentWidth())
               .arg(document.contentHeight());
    return out;
}

} // namespace kelvorn::html::tool
