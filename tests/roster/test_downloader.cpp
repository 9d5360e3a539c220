// SPDX-License-Identifier: GPL-3.0-or-later
#include "heraldfixture.h"
#include "roster/downloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using kelvorn::roster::Downloader;
using kelvorn::roster::DownloadResult;
using kelvorn::roster::DownloadStatus;
using namespace kelvorn::roster::test;

namespace {

const QString kSmallRoster = QStringLiteral("servers/Aldmoor/guilds/1001.xml");
const QString kLargeRoster = QStringLiteral("servers/Brynholt/guilds/2101.xml");

struct Progress {
    qint64 bytes;
    qint64 total;
    QString remainingTime;
    int speed;
};

// A downloader with every event recorded.
class DownloaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_herald = std::make_unique<SampleHerald>(); }
    static void TearDownTestSuite() { s_herald.reset(); }

    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QObject::connect(&m_downloader, &Downloader::TransferProgress, &m_downloader,
                         [this](qint64 bytes, qint64 total, const QString&,
                                const QString& remainingTime, int speed) {
                             m_progress.push_back({bytes, total, remainingTime, speed});
                         });
        QObject::connect(&m_downloader, &Downloader::TransferComplete, &m_downloader,
                         [this] { ++m_completed; });
        QObject::connect(&m_downloader, &Downloader::TransferFailed, &m_downloader,
                         [this] { ++m_failed; });
    }

    QString url(const QString& document, const QString& query = QString()) const {
        return s_herald->baseURL() + QStringLiteral("/herald/") + document + query;
    }
    QString target(const QString& name) const { return m_folder.filePath(name); }
    bool finish() {
        return waitUntil([this] { return !m_downloader.Downloading(); }, 15000);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static std::unique_ptr<SampleHerald> s_herald;
    QTemporaryDir m_folder;
    Downloader m_downloader;
    std::vector<Progress> m_progress;
    int m_failed = 0;
    int m_completed = 0;
};

std::unique_ptr<SampleHerald> DownloaderTest::s_herald;

TEST_F(DownloaderTest, SlowDownloadReportsProgressAndCreatesFolders) {
    const QString path = target(QStringLiteral("eins/zwei/drei/Guild.xml"));
    m_downloader.DownloadFile(url(kLargeRoster, QStringLiteral("?fault=slow")), path);
    EXPECT_TRUE(m_downloader.Downloading());
    EXPECT_TRUE(m_downloader.currentRequestName().startsWith(QStringLiteral("File|")));
    ASSERT_TRUE(finish());

    const QByteArray expected = sampleBytes(kLargeRoster);
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_failed, 0);
    EXPECT_EQ(m_downloader.result().status, DownloadStatus::Completed);
    EXPECT_EQ(m_downloader.result().body, expected);
    EXPECT_EQ(m_downloader.result().message(), QString());
    EXPECT_EQ(read(path), expected);
    ASSERT_GE(m_progress.size(), 5u);
    for (const Progress& p : m_progress)
        EXPECT_EQ(p.total, expected.size());
    EXPECT_EQ(m_progress.back().bytes, expected.size());
    // Three meter calls per event: the first three events fall in the warm-up.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_progress[i].speed, 0) << i;
        EXPECT_EQ(m_progress[i].remainingTime, QString()) << i;
    }
    EXPECT_TRUE(std::any_of(m_progress.begin(), m_progress.end(),
                            [](const Progress& p) { return p.speed > 0; }));
    // Nothing left beside the target (the temporary file was renamed).
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("Guild.xml")});
}

TEST_F(DownloaderTest, ExistingTargetIsReplaced) {
    const QString path = target(QStringLiteral("Guild.xml"));
    write(path, "<alt/>");
    m_downloader.DownloadFile(url(kSmallRoster), path);
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(read(path), sampleBytes(kSmallRoster));
}

TEST_F(DownloaderTest, SecondDownloadWhileOneRunsIsIgnored) {
    const QString first = target(QStringLiteral("first.xml"));
    const QString second = target(QStringLiteral("second.xml"));
    m_downloader.DownloadFile(url(kSmallRoster, QStringLiteral("?fault=slow")), first);
    const QString name = m_downloader.currentRequestName();
    m_downloader.DownloadFile(url(QStringLiteral("servers.xml")), second);
    EXPECT_EQ(m_downloader.currentRequestName(), name);
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_completed, 1);
    // A transfer of the same document started now ends after any the ignored
    // call could have started, at once or queued behind the first.
    const QString third = target(QStringLiteral("third.xml"));
    m_downloader.DownloadFile(url(QStringLiteral("servers.xml")), third);
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_completed, 2);
    EXPECT_EQ(m_failed, 0);
    EXPECT_EQ(read(first), sampleBytes(kSmallRoster));
    EXPECT_EQ(read(third), sampleBytes(QStringLiteral("servers.xml")));
    EXPECT_FALSE(QFile::exists(second));
}

// Every failure: one event for the overlay, the result with its code, the
// old file untouched.
TEST_F(DownloaderTest, FailuresAreMappedByMeaning) {
    struct Case {
        const char* fault;
        int code;
        const char* description;
    };
    const Case cases[] = {
        {"notfound", 404, "Das Dokument wurde auf dem Server nicht gefunden."},
        {"forbidden", 403, "Der Server verweigert den Zugriff."},
        {"unauthorized", 401, "Der Server verlangt eine Anmeldung."},
        {"servererror", 500, "Der Server meldet den Fehler 500."},
        {"close", 0, "Der Server hat die Verbindung vorzeitig geschlossen."},
        {"truncate", 0, nullptr},
    };
    const QString path = target(QStringLiteral("Guild.xml"));
    write(path, "<alt/>");
    for (const Case& c : cases) {
        m_failed = 0;
        const QString address =
            url(kSmallRoster, QStringLiteral("?fault=") + QLatin1String(c.fault));
        m_downloader.DownloadFile(address, path);
        ASSERT_TRUE(finish()) << c.fault;
        EXPECT_EQ(m_failed, 1) << c.fault;
        const DownloadResult& result = m_downloader.result();
        EXPECT_EQ(result.status, DownloadStatus::Failed) << c.fault;
        EXPECT_EQ(result.code, c.code) << c.fault;
        if (c.description) {
            EXPECT_EQ(result.description, QString::fromUtf8(c.description)) << c.fault;
        }
        EXPECT_EQ(result.url, address);
        EXPECT_TRUE(result.body.isEmpty()) << c.fault;
        EXPECT_EQ(read(path), QByteArray("<alt/>")) << c.fault;
    }
    EXPECT_EQ(m_completed, 0);
}

// A server's error page is not the document: its bytes raise no progress (the
// overlay's bar stays as it was), only the failure at the end; the same for a
// size query.
TEST_F(DownloaderTest, ErrorPageRaisesNoProgress) {
    const char* const faults[] = {"notfound", "forbidden", "unauthorized", "servererror"};
    for (const char* fault : faults) {
        m_progress.clear();
        m_failed = 0;
        const QString address = url(kSmallRoster, QStringLiteral("?fault=") + QLatin1String(fault));
        m_downloader.DownloadFile(address, target(QStringLiteral("Guild.xml")));
        ASSERT_TRUE(finish()) << fault;
        EXPECT_TRUE(m_progress.empty()) << fault;
        EXPECT_EQ(m_failed, 1) << fault;

        m_progress.clear();
        m_failed = 0;
        DownloadResult outcome;
        EXPECT_EQ(m_downloader.GetFileSize(address, &outcome), 0) << fault;
        EXPECT_TRUE(m_progress.empty()) << fault;
        EXPECT_EQ(m_failed, 1) << fault;
        EXPECT_EQ(outcome.status, DownloadStatus::Failed) << fault;
    }
}

TEST_F(DownloaderTest, RefusedConnection) {
    const QString address =
        QStringLiteral("http://127.0.0.1:%1/herald/servers.xml").arg(closedPort());
    const DownloadResult result = m_downloader.Fetch(address, target(QStringLiteral("Servers.xml")));
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(result.status, DownloadStatus::Failed);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.description, QStringLiteral("Der Server hat die Verbindung abgelehnt."));
    EXPECT_EQ(result.message(),
              QStringLiteral(
                  "Fehler beim Downloaden!\r\n\r\n0: Der Server hat die Verbindung abgelehnt."));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("Servers.xml"))));
}

TEST_F(DownloaderTest, StallEndsWithTimeOut) {
    const QString path = target(QStringLiteral("Guild.xml"));
    write(path, "<alt/>");
    m_downloader.setTimeOutMilliseconds(100);
    m_downloader.setTimeOutInterval(10);
    // The downloader's own time-out timer, to count its ticks.
    QTimer* const ticker = m_downloader.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(ticker, nullptr);
    int ticks = 0;
    QObject::connect(ticker, &QTimer::timeout, &m_downloader, [&ticks] { ++ticks; });
    const QString address = url(kSmallRoster, QStringLiteral("?fault=stall"));
    m_downloader.DownloadFile(address, path);
    ASSERT_TRUE(finish());
    // Ten further ticks must stay quiet.
    const int ended = ticks;
    ASSERT_TRUE(waitUntil([&] { return ticks >= ended + 10; }));
    EXPECT_EQ(m_failed, 1);
    const DownloadResult& result = m_downloader.result();
    EXPECT_EQ(result.status, DownloadStatus::TimedOut);
    EXPECT_TRUE(result.failed());
    EXPECT_EQ(result.description, QStringLiteral("TimeOut"));
    EXPECT_EQ(result.code, -255);
    EXPECT_EQ(result.url, address);
    EXPECT_EQ(result.message(), QStringLiteral("Fehler beim Downloaden!\r\n\r\n-255: TimeOut"));
    EXPECT_EQ(read(path), QByteArray("<alt/>"));
    EXPECT_EQ(m_completed, 0);
}

TEST_F(DownloaderTest, CancelRaisesNothing) {
    m_downloader.DownloadFile(url(kLargeRoster, QStringLiteral("?fault=stall")),
                              target(QStringLiteral("Guild.xml")));
    const QPointer<QNetworkReply> reply = m_downloader.findChild<QNetworkReply*>();
    ASSERT_FALSE(reply.isNull());
    m_downloader.CancelTransfer();
    EXPECT_FALSE(m_downloader.Downloading());
    EXPECT_EQ(m_downloader.result().status, DownloadStatus::Cancelled);
    EXPECT_FALSE(m_downloader.result().failed());
    EXPECT_EQ(m_downloader.result().message(), QString());
    // The event loop deletes the cancelled reply; once it is gone, nothing of
    // it can reach the downloader any more.
    if (reply) {
        QEventLoop loop;
        QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ASSERT_TRUE(reply.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_failed, 0);
    EXPECT_EQ(m_completed, 0);
    EXPECT_EQ(m_downloader.result().status, DownloadStatus::Cancelled);
}

// Fetch waits for the end and gives it back as a value: the body of a good
// transfer (handed over, not kept), else the status with its German message; the local copy is
// written only by a good one.
TEST_F(DownloaderTest, FetchReturnsHowTheTransferEnded) {
    m_downloader.setTimeOutInterval(10);
    const QString refused =
        QStringLiteral("http://127.0.0.1:%1/herald/servers.xml").arg(closedPort());
    struct Case {
        const char* label;
        QString address;
        DownloadStatus status;
        const char* message;
    };
    const Case cases[] = {
        {"good", url(kSmallRoster), DownloadStatus::Completed, ""},
        {"not found", url(kSmallRoster, QStringLiteral("?fault=notfound")), DownloadStatus::Failed,
         "Fehler beim Downloaden!\r\n\r\n404: Das Dokument wurde auf dem Server nicht gefunden."},
        {"refused", refused, DownloadStatus::Failed,
         "Fehler beim Downloaden!\r\n\r\n0: Der Server hat die Verbindung abgelehnt."},
        {"stalled", url(kSmallRoster, QStringLiteral("?fault=stall")), DownloadStatus::TimedOut,
         "Fehler beim Downloaden!\r\n\r\n-255: TimeOut"},
    };
    for (const Case& c : cases) {
        const QString path = target(QStringLiteral("fetch.xml"));
        QFile::remove(path);
        // Short only where the time-out is the case: a busy machine may keep
        // a good answer waiting.
        m_downloader.setTimeOutMilliseconds(c.status == DownloadStatus::TimedOut ? 150 : 30000);
        const DownloadResult result = m_downloader.Fetch(c.address, path);
        EXPECT_FALSE(m_downloader.Downloading()) << c.label;
        EXPECT_EQ(result.status, c.status) << c.label;
        EXPECT_EQ(result.message(), QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(result.url, c.address) << c.label;
        const bool good = c.status == DownloadStatus::Completed;
        EXPECT_EQ(result.body, good ? sampleBytes(kSmallRoster) : QByteArray()) << c.label;
        // The body went to the caller; the downloader keeps how it ended, not a copy.
        EXPECT_EQ(m_downloader.result().status, c.status) << c.label;
        EXPECT_TRUE(m_downloader.result().body.isEmpty()) << c.label;
        EXPECT_EQ(QFile::exists(path), good) << c.label;
    }
}

// A transfer cancelled while Fetch waits ends it at once, as Cancelled with
// nothing to tell and nothing written.
TEST_F(DownloaderTest, FetchCancelled) {
    const QString path = target(QStringLiteral("Guild.xml"));
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, &m_downloader, [this] {
        if (m_downloader.Downloading())
            m_downloader.CancelTransfer();
    });
    canceller.start(20);
    const DownloadResult result =
        m_downloader.Fetch(url(kLargeRoster, QStringLiteral("?fault=stall")), path);
    EXPECT_EQ(result.status, DownloadStatus::Cancelled);
    EXPECT_FALSE(result.failed());
    EXPECT_EQ(result.message(), QString());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(m_failed, 0);
}

TEST_F(DownloaderTest, GetFileSize) {
    EXPECT_EQ(m_downloader.GetFileSize(url(kLargeRoster)), sampleBytes(kLargeRoster).size());
    EXPECT_FALSE(m_downloader.Downloading());
    EXPECT_EQ(m_failed, 0);

    // The server's error page is not the document: no size, and the failure
    // comes back like that of a download.
    const QString missing = url(kSmallRoster, QStringLiteral("?fault=notfound"));
    DownloadResult outcome;
    EXPECT_EQ(m_downloader.GetFileSize(missing, &outcome), 0);
    EXPECT_FALSE(m_downloader.Downloading());
    EXPECT_EQ(m_failed, 1);
    EXPECT_EQ(outcome.status, DownloadStatus::Failed);
    EXPECT_EQ(outcome.code, 404);
    EXPECT_EQ(outcome.url, missing);
}

// Without a length the total stays unknown: progress is passed on with total 0
// and no remaining time, and the transfer still completes.
TEST_F(DownloaderTest, UnknownTotalIsPassedOnAsZero) {
    const QString path = target(QStringLiteral("Guild.xml"));
    m_downloader.DownloadFile(url(kSmallRoster, QStringLiteral("?fault=unsized")), path);
    ASSERT_TRUE(finish());
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_failed, 0);
    EXPECT_EQ(read(path), sampleBytes(kSmallRoster));
    // Qt tells the total once the body has ended, with the last progress.
    ASSERT_GE(m_progress.size(), 2u);
    for (size_t i = 0; i + 1 < m_progress.size(); ++i) {
        EXPECT_EQ(m_progress[i].total, 0) << i;
        EXPECT_EQ(m_progress[i].remainingTime, QString()) << i;
    }
    EXPECT_EQ(m_progress.back().bytes, sampleBytes(kSmallRoster).size());
}

// A size query passes on its progress while the total is unknown; the size
// then comes from the whole body.
TEST_F(DownloaderTest, GetFileSizeWithoutALength) {
    EXPECT_EQ(m_downloader.GetFileSize(url(kSmallRoster, QStringLiteral("?fault=unsized"))),
              sampleBytes(kSmallRoster).size());
    EXPECT_FALSE(m_downloader.Downloading());
    EXPECT_EQ(m_failed, 0);
    ASSERT_FALSE(m_progress.empty());
    for (const Progress& p : m_progress)
        EXPECT_EQ(p.total, 0);
    // With a length the query ends at its first progress and passes none on.
    m_progress.clear();
    EXPECT_EQ(m_downloader.GetFileSize(url(kLargeRoster, QStringLiteral("?fault=slow"))),
              sampleBytes(kLargeRoster).size());
    EXPECT_TRUE(m_progress.empty());
}

TEST(DownloaderCodes, ByMeaning) {
    using E = QNetworkReply::NetworkError;
    EXPECT_EQ(Downloader::transferErrorCode(E::ContentNotFoundError, 404), 404);
    EXPECT_EQ(Downloader::transferErrorCode(E::ContentAccessDenied, 403), 403);
    EXPECT_EQ(Downloader::transferErrorCode(E::AuthenticationRequiredError, 401), 401);
    EXPECT_EQ(Downloader::transferErrorCode(E::HostNotFoundError, 0), 1);
    EXPECT_EQ(Downloader::transferErrorCode(E::ConnectionRefusedError, 0), 0);
    // Every other error status of the server shows as itself, as 404 does.
    EXPECT_EQ(Downloader::transferErrorCode(E::InternalServerError, 500), 500);
    EXPECT_EQ(Downloader::transferErrorCode(E::UnknownContentError, 410), 410);
    EXPECT_EQ(Downloader::transferErrorText(E::HostNotFoundError, 0, QString()),
              QStringLiteral("Der Name des Servers ist unbekannt."));
}

} // namespace
