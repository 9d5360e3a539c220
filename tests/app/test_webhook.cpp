// SPDX-License-Identifier: GPL-3.0-or-later
// The guild's notices from the program as a process: the address set from
// standard input and cleared, the unattended run telling the chat against the
// sample roster service and a webhook receiver, a failed delivery told
// without failing the run, and the address never outside its own file.
#include "core/guildstate.h"
#include "core/settings.h"
#include "core/sqlite.h"
#include "heraldfixture.h"
#include "programrun.h"
#include "webhookserver.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace kelvorn;
using kelvorn::test::WebhookServer;

namespace {

using test::ProgramRun;

class WebhookRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_herald = new roster::test::SampleHerald; }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }
    static roster::test::SampleHerald* s_herald;

    QTemporaryDir home;
    WebhookServer hook;
    QString everything; // every output of every run, for the secret check

    QString guildFolder() const { return home.filePath("Gilden/Silberne Eule"); }
    QString addressFile() const { return home.filePath("Silberne Eule.webhook"); }

    // The program as a scheduled job starts it, with `input` on standard input.
    ProgramRun run(const QStringList& arguments, const QByteArray& input = {},
                   const QString& tries = "3") {
        QProcessEnvironment environment = test::ScheduledJobEnvironment();
        environment.insert("KELVORN_WEBHOOK_TRIES", tries);
        const ProgramRun result =
            test::RunProgram(KELVORN_BINARY, QStringList{"--home", home.path()} + arguments,
                             environment, input, 120000);
        everything += result.output + result.errors;
        return result;
    }

    QStringList told() const {
        QStringList all;
        for (const WebhookServer::Request& r : hook.requests())
            all << QJsonDocument::fromJson(r.body).object()["content"].toString();
        return all;
    }

    // A stored character removed behind the program's back: the next run
    // takes it over again (the unattended run updates only after an import).
    void forgetOneMember() {
        core::GuildState state(home.path());
        state.setGuildName("Silberne Eule");
        core::SqlConnection db;
        ASSERT_TRUE(db.open(
            core::GuildPaths(state).settingsFile().replace(".ini", ".sqlite"), false));
        ASSERT_TRUE(db.execute("DELETE FROM tblMembers WHERE rowid=(SELECT MIN(rowid) FROM "
                               "tblMembers)"));
    }

    static QString readText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

roster::test::SampleHerald* WebhookRun::s_herald = nullptr;

TEST_F(WebhookRun, UnattendedRunsTellTheChatAndKeepTheAddressSecret) {
    // Set from standard input while choosing the guild; no run without "auto".
    const ProgramRun set = run({"--herald", s_herald->baseURL(), "--server", "Aldmoor", "--realm",
                                "alb", "--guild", "Silberne Eule", "--set-webhook", "-"},
                               hook.url().toUtf8() + "\n");
    ASSERT_EQ(set.status, 0) << set.errors.toStdString();
    EXPECT_EQ(set.output, QString::fromUtf8("Die Webhook-Adresse der Gilde Silberne Eule ist "
                                            "gespeichert: http://127.0.0.1/…\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(addressFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(QFile::exists(guildFolder() + "/Export"));

    // The first run takes everybody over and tells it in one message.
    const ProgramRun first = run({"auto"});
    ASSERT_EQ(first.status, 0) << first.errors.toStdString();
    EXPECT_TRUE(first.errors.isEmpty()) << first.errors.toStdString();
    ASSERT_EQ(hook.requests().size(), 1);
    EXPECT_EQ(told()[0].count("Neu in der Gilde: "), 7) << told()[0].toStdString();

    // Nothing changed: nothing sent.
    hook.clearRequests();
    ASSERT_EQ(run({"auto"}).status, 0);
    EXPECT_TRUE(hook.requests().isEmpty());

    // A change, and a receiver that fails: the run succeeds and says so once.
    forgetOneMember();
    hook.queueAnswers({{500, {}, false}});
    const ProgramRun failing = run({"auto"}, {}, "1");
    EXPECT_EQ(failing.status, 0);
    const QString line = QString::fromUtf8("Die Benachrichtigung an http://127.0.0.1/… ist "
                                           "fehlgeschlagen (Antwort 500); sie wird mit dem "
                                           "nächsten Lauf gesendet.");
    EXPECT_EQ(failing.errors, line + "\n");
    EXPECT_TRUE(failing.output.contains("1 neu übernommen")) << failing.output.toStdString();
    EXPECT_TRUE(readText(guildFolder() + "/auto.log").contains(line));
    EXPECT_TRUE(QFile::exists(guildFolder() + "/webhook-pending.json"));

    // The next run sends the kept digest.
    hook.clearRequests();
    const ProgramRun next = run({"auto"});
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(next.errors.isEmpty()) << next.errors.toStdString();
    ASSERT_EQ(told().size(), 1);
    EXPECT_EQ(told()[0].count("Neu in der Gilde: "), 1) << told()[0].toStdString();
    EXPECT_FALSE(QFile::exists(guildFolder() + "/webhook-pending.json"));

    // The token is in its own file only: not in the settings, pages, log or output.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().contains(WebhookServer::token()), path == addressFile())
            << path.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 5);
    EXPECT_FALSE(everything.contains(QString::fromLatin1(WebhookServer::token())));

    // Readable by others: not used, told, the run still succeeds.
    ASSERT_EQ(::chmod(QFile::encodeName(addressFile()).constData(), 0644), 0);
    hook.clearRequests();
    forgetOneMember();
    const ProgramRun open = run({"auto"});
    EXPECT_EQ(open.status, 0);
    EXPECT_TRUE(open.errors.contains("auch für andere lesbar")) << open.errors.toStdString();
    EXPECT_TRUE(hook.requests().isEmpty());

    const ProgramRun cleared = run({"--clear-webhook"});
    EXPECT_EQ(cleared.status, 0) << cleared.errors.toStdString();
    EXPECT_FALSE(QFile::exists(addressFile()));
    EXPECT_FALSE(QFile::exists(guildFolder() + "/webhook-pending.json"));
}

// Set in the same call as the run: the address is stored first, so the run
// already tells the chat.
TEST_F(WebhookRun, AnAddressSetWithTheRunIsUsedByIt) {
    const ProgramRun both = run({"--herald", s_herald->baseURL(), "--server", "Aldmoor", "--realm",
                                 "alb", "--guild", "Silberne Eule", "auto", "--set-webhook", "-"},
                                hook.url().toUtf8() + "\n");
    ASSERT_EQ(both.status, 0) << both.errors.toStdString();
    EXPECT_TRUE(both.output.contains("7 neu übernommen")) << both.output.toStdString();
    ASSERT_EQ(hook.requests().size(), 1);
    EXPECT_EQ(told()[0].count("Neu in der Gilde: "), 7) << told()[0].toStdString();
}

TEST_F(WebhookRun, AddressOnlyFromStandardInputAndOnlyWhereItIsSafe) {
    // A value on the command line would end in the shell history.
    const ProgramRun given = run({"--set-webhook", hook.url()});
    EXPECT_EQ(given.status, 2);
    EXPECT_FALSE(given.errors.contains(QString::fromLatin1(WebhookServer::token())));
    // No guild chosen yet.
    EXPECT_EQ(run({"--set-webhook", "-"}, hook.url().toUtf8()).status, 1);
    // Plain http beyond this machine is refused, and nothing is stored.
    const ProgramRun plain = run({"--herald", s_herald->baseURL(), "--server", "Aldmoor", "--realm",
                                  "alb", "--guild", "Silberne Eule", "--set-webhook", "-"},
                                 "http://chat.example/api/webhooks/1/abc\n");
    EXPECT_EQ(plain.status, 1);
    EXPECT_TRUE(plain.errors.contains("https://")) << plain.errors.toStdString();
    EXPECT_FALSE(QFile::exists(addressFile()));
}

} // namespace
