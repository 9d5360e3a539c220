// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/namelinks.h"

#include "core/commandwords.h"
#include "core/pagetext.h"

#include <QByteArray>
#include <QCoreApplication>

namespace kelvorn::core {
namespace {

// The label acts on "FN:" in any letter case; every other word is compared
// exactly, as the windows compare clicks.
QString commandAtStart(const QString& name) {
    // Returns the first word of commands::all() that matches, in that list's order. So when one
    // word is the start of another, the order decides which word the refusal names.
    for (const QString& word : commands::all()) {
        const Qt::CaseSensitivity cs =
            word == commands::HostCallPrefix ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (name.startsWith(word, cs))
            return word;
    }
    return {};
}

} // namespace

// A blank is added only when the text built so far does not already end in one. For example, "
// Bob   Smith" becomes " Bob Smith". A leading run stays as one blank, and tabs are left alone.
QString CollapseBlankRuns(const QString& text) {
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') || !collapsed.endsWith(QLatin1Char(' ')))
            collapsed += c;
    return collapsed;
}

QString NameRefusal(const QString& name) {
    // The checks run in this order, so a name that starts with a command word and also holds a tab
    // is refused for the command word.
    const QString command = commandAtStart(name);
    if (!command.isEmpty())
        return QCoreApplication::translate(
                   "NameLinks",
                   "Der Name \"%1\" kann nicht angelegt werden: er beginnt mit \"%2\", "
                   "einem Befehlswort des Programms.")
            .arg(name, command);
    if (name.contains(QLatin1Char('\t')))
        return QCoreApplication::translate(
            "NameLinks", "Der Name kann nicht angelegt werden: er enthält einen Tabulator.");
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return QCoreApplication::translate(
            "NameLinks", "Der Name kann nicht angelegt werden: er enthält einen Zeilenumbruch.");
    // A trailing blank is refused here as well, although the add box's first word can never end in
    // one.
    if (name.startsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char(' ')))
        return QCoreApplication::translate(
                   "NameLinks", "Der Name \"%1\" kann nicht angelegt werden: er beginnt oder endet "
                                "mit einem Leerzeichen.")
            .arg(name);
    return {};
}

QString NameLinkTarget(const QString& name) {
    // An empty name or one with two blanks in a row is not ordinary even when NameRefusal accepts
    // it. So "Bob  Smith" becomes the prefix followed by "Bob%20%20Smith", while "Bob" stays
    // "Bob".
    const bool ordinary =
        !name.isEmpty() && NameRefusal(name).isEmpty() && !name.contains(QLatin1String("  "));
    if (ordinary)
        return name;
    // Percent-encoding yields only ASCII bytes, so reading them as Latin-1 keeps them exactly.
    return commands::NameLinkPrefix + QString::fromLatin1(name.toUtf8().toPercentEncoding());
}

bool IsEncodedNameTarget(const QString& target) {
    return target.startsWith(commands::NameLinkPrefix);
}

QString NameFromLinkTarget(const QString& target) {
    if (!IsEncodedNameTarget(target))
        return target;
    // This reverses NameLinkTarget: it drops the prefix, decodes the percent escapes to bytes and
    // reads them as UTF-8.
    return QString::fromUtf8(
        QByteArray::fromPercentEncoding(target.mid(commands::NameLinkPrefix.size()).toLatin1()));
}

QString LinkedCharacterName(const QString& target) {
    // An encoded target keeps its inner blanks as part of the name, while a plain one is cut at
    // its first blank.
    return IsEncodedNameTarget(target) ? NameFromLinkTarget(target) : FirstWord(target);
}

} // namespace kelvorn::core
