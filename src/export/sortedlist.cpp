// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sortedlist.h"

#include "core/vocabulary.h"

#include <QCollator>

namespace kelvorn::exporter {
namespace {

// Text comparison of the German locale that ignores letter case.
int compareText(const QString& a, const QString& b) {
    // Built on the first call and shared by every later comparison. It ignores case, so "Armsman"
    // and "armsman" compare as 0 and count as one element in AddItem and RemoveItem.
    static const QCollator collator = [] {
        QCollator c(core::germanLocale());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

} // namespace

const QString clsTarkelList::kMarker = QStringLiteral("*******TMP********");

bool clsTarkelList::isEmptyList() const {
    // A list counts as empty only when its single element is the marker. A longer list that
    // happens to contain the marker text is not empty.
    return m_items.size() == 1 && m_items.first() == kMarker;
}

void clsTarkelList::Clear() {
    // The list never holds zero elements. AddItem and RemoveItem overwrite first(), so there must
    // always be one element to overwrite.
    m_items = QStringList{kMarker};
}

int clsTarkelList::Count() const {
    return isEmptyList() ? 0 : int(m_items.size());
}

void clsTarkelList::AddItem(const QString& strItem) {
    // On an empty list this also compares with the marker, so the marker
    // itself is never added to an empty list.
    for (const QString& item : m_items)
        if (compareText(item, strItem) == 0)
            return;
    // The first real element takes the marker's place rather than following it, so Count goes from
    // 0 to 1.
    if (isEmptyList())
        m_items.first() = strItem;
    else
        m_items.append(strItem);
}

void clsTarkelList::RemoveItem(const QString& strItem) {
    const QStringList old = m_items;
    Clear();
    for (const QString& item : old) {
        if (compareText(item, strItem) == 0)
            continue;
        // This is the same test as isEmptyList. Each surviving element either replaces the marker
        // or is appended, so the survivors keep their old order.
        if (m_items.first() == kMarker && m_items.size() == 1)
            m_items.first() = item;
        else
            m_items.append(item);
    }
}

QString clsTarkelList::Item(int lngItem) const {
    if (lngItem < 0 || lngItem >= m_items.size())
        return QString();
    return m_items.at(lngItem);
}

bool clsTarkelList::Exists(const QString& strItem) const {
    const QString wanted = strItem.toLower();
    for (const QString& item : m_items)
        if (item.toLower() == wanted)
            return true;
    return false;
}

void clsTarkelList::Sort(bool boolAscending) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Each pass swaps only strict inversions, so equal texts never swap. Passes repeat until
        // one of them makes no swap.
        for (int i = 0; i + 1 < m_items.size(); ++i) {
            const int order = compareText(m_items.at(i), m_items.at(i + 1));
            if ((boolAscending && order > 0) || (!boolAscending && order < 0)) {
                m_items.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
}

} // namespace kelvorn::exporter
