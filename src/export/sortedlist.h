// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace kelvorn::exporter {

// A list of unique strings in the order they were added, compared without
// regard to case by the German locale, with a stable in-place sort. The
// statistics collect class names and order their rows with it.
class clsTarkelList final {
public:
    clsTarkelList() { Clear(); }

    // Appends the text unless an equal one is stored.
    void AddItem(const QString& strItem);
    // Removes every equal element; the rest keeps its order.
    void RemoveItem(const QString& strItem);
    // The element at a position from 0; empty text outside the list.
    QString Item(int lngItem) const;
    bool Exists(const QString& strItem) const;
    // Number of stored strings; 0 for an empty list.
    int Count() const;
    void Clear();
    // Bubble sort: equal elements keep their order.
    void Sort(bool boolAscending);

    // An empty list holds this one element and nothing else.
    static const QString kMarker;

private:
    bool isEmptyList() const;

    QStringList m_items;
};

} // namespace kelvorn::exporter
