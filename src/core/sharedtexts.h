// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>

namespace kelvorn::core {

// One copy of each text for the rows that repeat it (a race, a class, a
// last login): tens of thousands of rows read from the database would
// otherwise each hold their own.
class SharedTexts final {
public:
    // An empty text is given back as it is: a null and an empty text are
    // equal in the set, yet not the same to every reader.
    QString shared(const QString& text) {
        if (text.isEmpty())
            return text;
        auto found = m_texts.constFind(text);
        if (found == m_texts.cend())
            found = m_texts.insert(text);
        return *found;
    }

private:
    QSet<QString> m_texts;
};

} // namespace kelvorn::core
