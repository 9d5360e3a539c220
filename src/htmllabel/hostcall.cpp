// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/hostcall.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <array>

namespace kelvorn::html {

namespace {

// Trimming takes off blanks only, as everywhere in page texts.
QString trimmedBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

QString withoutEnclosingQuotes(const QString& text) {
    if (text.size() >= 2) {
        const QChar first = text.front();
        if ((first == u'"' || first == u'\'') && text.back() == first)
            return text.mid(1, text.size() - 2);
    }
    return text;
}

// An argument opened by a quote right after the separator runs on to its
// closing quote.
bool insideQuotes(const QString& collected) {
    for (QChar quote : {QChar(u'"'), QChar(u'\'')}) {
        if (collected.startsWith(quote) && !collected.endsWith(quote))
            return true;
    }
    return false;
}

} // namespace

HostCall parseHostCall(const QString& text) {
    HostCall call;
    bool haveName = false;
    QString collected;
    for (const QChar c : text) {
        if (!haveName) {
            if (c == u' ' || c == u'(') {
                const QString name = trimmedBlanks(collected);
                if (!name.isEmpty()) {
                    call.name = name;
                    haveName = true;
                }
                collected.clear();
            } else {
                collected += c;
            }
            continue;
        }
        if ((c == u',' || c == u')') && !insideQuotes(collected)) {
            const QString argument = withoutEnclosingQuotes(trimmedBlanks(collected));
            if (!argument.isEmpty())
                call.arguments.append(argument);
            collected.clear();
        } else {
            collected += c;
        }
    }
    const QString rest = trimmedBlanks(collected);
    if (rest.isEmpty())
        return call;
    if (!haveName)
        call.name = rest;
    else
        call.arguments.append(withoutEnclosingQuotes(rest));
    return call;
}

bool invokeHostMethod(QObject* host, const HostCall& call) {
    if (!host || call.name.isEmpty())
        return false;
    const QStringList arguments =
        call.arguments.size() > 8 ? QStringList() : call.arguments;
    std::array<QGenericArgument, 8> generic{};
    for (int i = 0; i < arguments.size(); ++i)
        generic[size_t(i)] = Q_ARG(QString, arguments[i]);
    const QByteArray name = call.name.toUtf8();
    // Looked up first: a page naming a method the host lacks is no error.
    QByteArray signature = name + '(';
    for (int i = 0; i < arguments.size(); ++i)
        signature += i == 0 ? "QString" : ",QString";
    signature += ')';
    // Only what the host declares Q_INVOKABLE: the slots and signals every
    // widget inherits (close, deleteLater, ...) are no operations for pages.
    const int index = host->metaObject()->indexOfMethod(signature.constData());
    if (index < 0 || host->metaObject()->method(index).methodType() != QMetaMethod::Method)
        return false;
    return QMetaObject::invokeMethod(host, name.constData(), Qt::DirectConnection, generic[0],
                                     generic[1], generic[2], generic[3], generic[4],
                                     generic[5], generic[6], generic[7]);
}

} // namespace kelvorn::html
