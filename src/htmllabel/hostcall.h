// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace kelvorn::html {

// A link target "FN:name(arg, ...)" taken apart: the name of a method of the
// window holding the label, and its text arguments.
struct HostCall {
    QString name;
    QStringList arguments;
};

// Parses the text after the "FN:" prefix. An argument keeps commas and
// parentheses only when its opening quote follows the separator directly.
HostCall parseHostCall(const QString& text);

// Runs the named method of `host` with the arguments as QStrings: a
// Q_INVOKABLE method (never a slot or signal) taking as many `const QString&`
// or `QString` parameters. With more than eight arguments it is called with none. Returns
// whether the call was made; a failing call is otherwise ignored.
bool invokeHostMethod(QObject* host, const HostCall& call);

} // namespace kelvorn::html
