// SPDX-License-Identifier: GPL-3.0-or-later
// "FN:" links: parsing the call and running the host window's method.
#include "htmllabel/hostcall.h"
#include "test_widget_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace kelvorn::html::test {
namespace {

TEST(HostCallParse, casesFromTheCallSyntax) {
    struct Case {
        const char* text;
        const char* name;
        QStringList arguments;
    };
    const Case cases[] = {
        {"Zeigen", "Zeigen", {}},
        {"  Zeigen  ", "Zeigen", {}},
        {"Zeigen()", "Zeigen", {}},
        {"Zeigen(a, b)", "Zeigen", {"a", "b"}},
        // The parenthesis after a space is text of the argument.
        {"Zeigen (a)", "Zeigen", {"(a"}},
        {"Zeigen a", "Zeigen", {"a"}},
        {"Zeigen(\"a, b\", c)", "Zeigen", {"a, b", "c"}},
        {"Zeigen('x(1)',y)", "Zeigen", {"x(1)", "y"}},
        // After a space the quote is ordinary text and the comma splits.
        {"Zeigen(a, \"b, c\")", "Zeigen", {"a", "\"b", "c\""}},
        // Empty arguments are dropped, quotes around a value removed.
        {"Zeigen(,, 'q' ,)", "Zeigen", {"q"}},
        // What is left after the last separator is the last argument.
        {"Zeigen(a, b", "Zeigen", {"a", "b"}},
        {"Zeigen(a) rest", "Zeigen", {"a", "rest"}},
        {"", "", {}},
        {"(a)", "a)", {}},
        // Trimming takes off blanks only; other white space stays.
        {"Zeigen(\u00a0a\t, b\u00a0)", "Zeigen", {"\u00a0a\t", "b\u00a0"}},
        {"Zeigen\t(a)", "Zeigen\t", {"a"}},
    };
    for (const Case& c : cases) {
        const HostCall call = parseHostCall(QString::fromUtf8(c.text));
        EXPECT_EQ(call.name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(call.arguments, c.arguments) << c.text;
    }
}

class HostWindow final : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE void mark() { calls << QStringLiteral("mark()"); }
    Q_INVOKABLE void pair(const QString& a, const QString& b) {
        calls << QStringLiteral("pair(%1|%2)").arg(a, b);
    }
    Q_INVOKABLE void eight(QString a, QString b, QString c, QString d, QString e, QString f,
                           QString g, QString h) {
        calls << QStringList{a, b, c, d, e, f, g, h}.join(u'|');
    }
    QStringList calls;
};

TEST(HostCallInvoke, namesArgumentCountsAndFailures) {
    HostWindow host;
    EXPECT_TRUE(invokeHostMethod(&host, {QStringLiteral("pair"), {"a", "b"}}));
    EXPECT_TRUE(invokeHostMethod(
        &host, {QStringLiteral("eight"), {"1", "2", "3", "4", "5", "6", "7", "8"}}));
    // More than eight arguments: called with none.
    EXPECT_TRUE(invokeHostMethod(
        &host, {QStringLiteral("mark"), {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}));
    EXPECT_FALSE(invokeHostMethod(&host, {QStringLiteral("pair"), {"a"}}));
    EXPECT_FALSE(invokeHostMethod(&host, {QStringLiteral("fehlt"), {}}));
    EXPECT_EQ(host.calls, (QStringList{"pair(a|b)", "1|2|3|4|5|6|7|8", "mark()"}));
}

// Only what the window declares for its pages runs: the slots and signals
// every widget inherits stay out of reach of a link built from a name.
TEST(HostCallInvoke, inheritedSlotsAndSignalsAreNoHostMethods) {
    HostWindow host;
    host.show();
    const HostCall refused[] = {
        {QStringLiteral("close"), {}},
        {QStringLiteral("hide"), {}},
        {QStringLiteral("deleteLater"), {}},
        {QStringLiteral("setWindowTitle"), {"x"}},
        {QStringLiteral("setStyleSheet"), {"x"}},
        {QStringLiteral("windowTitleChanged"), {"x"}},
        {QStringLiteral("destroyed"), {}},
    };
    for (const HostCall& call : refused)
        EXPECT_FALSE(invokeHostMethod(&host, call)) << call.name.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.isVisible());
    EXPECT_NE(host.windowTitle(), "x");
    EXPECT_TRUE(host.styleSheet().isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST(HostCallInvoke, fnLinkRunsTheMethodOfTheHoldingWindow) {
    HostWindow host;
    host.resize(400, 300);
    auto* label = new HTMLLabel(&host, QtSurface::Metrics::Fixed);
    label->applyProgramSettings();
    label->setGeometry(0, 0, 317, 200);
    host.show();
    QSignalSpy clicks(label, &HTMLLabel::hyperlinkClick);
    label->setDocumentHTML(QStringLiteral("<a href=\"fn:pair('x, y', z)\">Los</a>"));
    label->refresh();
    const HTMLElement& link = label->document().elements().at(label->document().links().at(0));
    const QPointF at((link.Left + link.Right) / 2.0, (link.Top + link.Bottom) / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label->viewport(), &release);
    QTRY_COMPARE(host.calls, QStringList{"pair(x, y|z)"});
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace
} // namespace kelvorn::html::test

#include "test_widget_hostcall.moc"
