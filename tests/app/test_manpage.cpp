// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages keep step with --help: the names --help mentions are
// documented in each page's section for their kind, the German page against
// the German help, the English page against the English one. To add an
// option, write it into the help text and into both pages' option sections;
// nothing here changes.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <string>

#include <gtest/gtest.h>

namespace {

QString helpText(const char* language) {
    QProcess program;
    program.start(
        QStringLiteral(KELVORN_BINARY),
        {QStringLiteral("--lang"), QString::fromLatin1(language), QStringLiteral("--help")});
    if (!program.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(program.readAllStandardOutput());
}

// The text of one ".SH" section, with roff's escaped hyphens and font changes
// turned into plain text.
QString manSection(const char* file, const QString& heading) {
    QFile page(QString::fromUtf8(file));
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
        const char* pattern;
        // Whether the section may name only what --help names.
        bool onlyFromHelp;
    };
    const Kind options{R"((?<![\w-])--[a-z][a-z0-9-]*)", true};
    const Kind environment{R"(\bKELVORN_[A-Z0-9_]+\b)", false};
    const struct {
        const char* file;
        const char* language;
        const char* section;
        Kind kind;
    } checks[] = {
        {KELVORN_MANPAGE, "de", "OPTIONEN", options},
        {KELVORN_MANPAGE, "de", "UMGEBUNG", environment},
        {KELVORN_MANPAGE_EN, "en", "OPTIONS", options},
        {KELVORN_MANPAGE_EN, "en", "ENVIRONMENT", environment},
    };
    for (const auto& check : checks) {
        const Kind& kind = check.kind;
        SCOPED_TRACE(check.file);
        SCOPED_TRACE(check.section);
        const QString help = helpText(check.language);
        ASSERT_TRUE(help.contains(QLatin1String("--help"))) << help.toStdString();
        const QString section = manSection(check.file, QString::fromUtf8(check.section));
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
