// The manual page keeps step with --help: the names --help mentions are
// documented in the page's section for their kind. To add an option, write it
// into the help text and into the page's OPTIONEN section; nothing here changes.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <string>

#include <gtest/gtest.h>

namespace {

QString helpText() {
    QProcess program;
    program.start(QStringLiteral(KELVORN_BINARY), {QStringLiteral("--help")});
    if (!program.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(program.readAllStandardOutput());
}

// The text of one ".SH" section, with roff's escaped hyphens and font changes
// turned into plain text.
QString manSection(const QString& heading) {
    QFile page(QStringLiteral(KELVORN_MANPAGE));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    QString text;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH ")))
            inside = line.mid(4).trimmed().remove(QLatin1Char('"')) == heading;
        else if (inside)
            text += line + QLatin1Char('\n');
    }
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.remove(QRegularExpression(QStringLiteral(R"(\\f[BIRP])")));
    return text;
}

QSet<QString> namesIn(const QString& text, const QString& pattern) {
    QSet<QString> names;
    auto matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext())
        names.insert(matches.next().captured());
    return names;
}

std::string listed(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.join(QLatin1Char(' ')).toStdString();
}

TEST(ManualPage, DocumentsWhatHelpOffers) {
    struct Kind {
        const char* section;
        const char* pattern;
        // Whether the section may name only what --help names.
        bool onlyFromHelp;
    };
    const Kind kinds[] = {
        {"OPTIONEN", R"((?<![\w-])--[a-z][a-z0-9-]*)", true},
        {"UMGEBUNG", R"(\bKELVORN_[A-Z0-9_]+\b)", false},
    };
    const QString help = helpText();
    ASSERT_TRUE(help.contains(QLatin1String("--help"))) << help.toStdString();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.section);
        const QString section = manSection(QString::fromUtf8(kind.section));
        ASSERT_FALSE(section.isEmpty());
        const QString pattern = QString::fromLatin1(kind.pattern);
        const QSet<QString> inHelp = namesIn(help, pattern);
        const QSet<QString> inPage = namesIn(section, pattern);
        EXPECT_EQ(listed(inHelp - inPage), "") << "in --help, not in the manual page";
        if (kind.onlyFromHelp) {
            EXPECT_EQ(listed(inPage - inHelp), "") << "in the manual page, not in --help";
        }
    }
}

} // namespace
