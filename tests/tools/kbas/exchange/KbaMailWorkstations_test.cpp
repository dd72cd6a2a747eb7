// Receiving workstations in processes of their own: "Üzenetek fogadása..."
// killed (SIGKILL) while it merges the mailbox, again and again, at
// whatever point the kill lands, leaves the messages on the server, and the
// run that finally ends merges each of them once; two workstations merging
// the same messages at once merge each once between them. The workstations
// are this program started again on the parent's installation.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/Pop3Peer.h"
#include "tests/kit/SelfChild.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/KbaExchangeCommands.h"
#include "tools/kbas/exchange/KbaMail.h"
#include "tools/kbas/exchange/TfrmRcv.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace kbas;

namespace {

constexpr const char* kFoldersVariable = "KBAS_MAIL_WORKSTATION_FOLDERS";
constexpr const char* kRoleVariable = "KBAS_MAIL_WORKSTATION_ROLE";
constexpr int kMessages = 150;

QByteArray Mail(int n)
{
    const QByteArray number = QByteArray::number(n);
    return "From: Kovács <kovacs@ceg.hu>\r\nTo: tudastar@ceg.hu\r\nSubject: Téma " + number + "\r\nMessage-ID: <level"
           + number + "@ceg.hu>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n"
           + "<START>\r\n<REPLY: 00000000>\r\n<CAPTION: Téma " + number + ">\r\nszöveg " + number
           + "\r\n<KEYWORDS>\r\nkulcs\r\n<STOP>\r\n<START>\r\n<REPLY: 00000000>\r\n<CAPTION: Válasz " + number
           + ">\r\n<STOP>\r\n";
}

QString GoFile(const QString& dataDir) { return dataDir + QStringLiteral("go"); }

// The workstation: the parent's folders; "receive" runs the receive
// command as the menu runs it, to its end unless killed; "merge" waits for
// the parent's go and merges every message as the receive does, by its id.
TEST(KbaMailWorkstation, Works)
{
    const char* folders = std::getenv(kFoldersVariable);
    if (folders == nullptr)
        GTEST_SKIP() << "run by the workstation tests";
    const QStringList parts = QString::fromLocal8Bit(folders).split(u'|');
    ASSERT_EQ(parts.size(), 3);
    TPrgIni& settings = PrgIni();
    settings.RootDir = parts[0];
    settings.ProgramDir = parts[1];
    settings.DataDir = parts[2];
    if (const char* installation = std::getenv(TTestInstallation::RootVariable))
        engine::NameInstallationRoot(installation);
    engine::NameInstallationRoot(QFile::encodeName(settings.RootDir).toStdString());
    TestApplication();
    TMessageBoxAnswerer boxes;
    UseKnowledgeBaseDictionary();
    TKbaFiles files;
    files.OpenUsers(settings.ProgramDir);
    files.OpenDatabase(settings.DataDir);
    if (std::string(std::getenv(kRoleVariable)) == "receive") {
        RunReceiveMail(nullptr, files);
        return;
    }
    // Both write as fast as they can: on a loaded machine one may wait for
    // the other's commits longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(GoFile(settings.DataDir)) && !deadline.hasExpired())
        QThread::msleep(2);
    TMailMerge merge;
    for (int n = 1; n <= kMessages; ++n)
        ASSERT_TRUE(MergeMailMessage(files, QStringLiteral("<level%1@ceg.hu>").arg(n), QStringLiteral("kovacs@ceg.hu"),
                                     QString::fromUtf8(Mail(n)).split(QStringLiteral("\r\n")), merge))
            << n;
}

class KbaMailWorkstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        kbas_.Installation.SyncStoresAsTheProgram();
        kbas_.Open(files_);
        EnsureAdministrator(*files_.Users, QStringLiteral("KAVOT"));
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"),
                                      QStringLiteral("kovacs@ceg.hu"), 0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files_.Users, editor));
    }
    testkit::TSelfChild StartWorkstation(const char* role)
    {
        const std::string folders =
            QStringList{kbas_.RootDir(), kbas_.ProgramDir(), kbas_.HelpDir()}.join(u'|').toStdString();
        return testkit::StartSelf(
            {{kFoldersVariable, folders}, {kRoleVariable, role}, {"GTEST_FILTER", "KbaMailWorkstation.*"}});
    }
    // The captions of the top-level topics, each with how often it stands.
    QMap<QString, int> Captions()
    {
        QMap<QString, int> captions;
        for (const TTopicHead& head : ReadChildren(*files_.TopicsRead, TopLevelParent(), true))
            ++captions[FieldText(head.Caption, sizeof head.Caption)];
        return captions;
    }
    void ExpectEachMessageOnce()
    {
        const QMap<QString, int> captions = Captions();
        EXPECT_EQ(captions.size(), 2 * kMessages);
        for (int n = 1; n <= kMessages; ++n)
            for (const QString& caption : {QStringLiteral("Téma %1").arg(n), QStringLiteral("Válasz %1").arg(n)})
                EXPECT_EQ(captions.value(caption), 1) << caption.toStdString();
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    TKbaFiles files_;
};

TEST_F(KbaMailWorkstations, TwoMergingTheSameMessagesAtOnceMergeEachOnce)
{
    testkit::TSelfChild first = StartWorkstation("merge");
    testkit::TSelfChild second = StartWorkstation("merge");
    ASSERT_GT(first.pid, 0);
    ASSERT_GT(second.pid, 0);
    QFile(GoFile(kbas_.HelpDir())).open(QIODevice::WriteOnly);
    for (const testkit::TSelfChild& child : {first, second}) {
        int status = 0;
        EXPECT_EQ(waitpid(child.pid, &status, 0), child.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        close(child.output);
        close(child.input);
    }
    ExpectEachMessageOnce();
}

class KbaMailKill : public KbaMailWorkstations {
protected:
    void SetUp() override
    {
        KbaMailWorkstations::SetUp();
        if (!Pop3Peer::Available())
            GTEST_SKIP() << "dovecot (dovecot-pop3d) is missing or the tests do not run as root";
        peer_ = std::make_unique<Pop3Peer>(peerDir_.path(), QStringLiteral("tudastar"), QStringLiteral("posta"));
        authorities_ = qgetenv("SSL_CERT_FILE");
        qputenv("SSL_CERT_FILE", QFile::encodeName(peer_->CertificateFile()));
        WriteMailAccount({QStringLiteral("127.0.0.1"), QString::number(peer_->Port()), QStringLiteral("tudastar"),
                          QStringLiteral("posta")});
        for (int n = 1; n <= kMessages; ++n)
            peer_->Deliver(QStringLiteral("1700000%1.M1P1.test").arg(n, 3, 10, QLatin1Char('0')), Mail(n));
    }
    void TearDown() override
    {
        if (authorities_.isEmpty())
            qunsetenv("SSL_CERT_FILE");
        else
            qputenv("SSL_CERT_FILE", authorities_);
    }
    // Starts the receiver and kills it once `more` topics more than now are
    // committed (the ids run on from A0000000); false when it ended by
    // itself first. The receiver is stopped for each look, so that the
    // looks neither wait for its writes nor hold them up.
    bool KillAfter(int more)
    {
        const QByteArray awaited = "A" + QByteArray::number(Captions().size() + more - 1).rightJustified(7, '0');
        const testkit::TSelfChild child = StartWorkstation("receive");
        if (child.pid <= 0)
            return false;
        engine::SetBusyTimeout(20);
        bool killed = false;
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            QThread::msleep(2);
            kill(child.pid, SIGSTOP);
            int status = 0;
            if (waitpid(child.pid, &status, WUNTRACED) != child.pid || !WIFSTOPPED(status))
                break;  // it ended
            TTopicHead head{};
            if (ReadTopicHead(*files_.TopicsRead, awaited, head)) {
                kill(child.pid, SIGKILL);
                waitpid(child.pid, nullptr, 0);
                killed = true;
                break;
            }
            kill(child.pid, SIGCONT);
        }
        engine::SetBusyTimeout(3000);
        close(child.output);
        close(child.input);
        return killed;
    }

    QTemporaryDir peerDir_{QStringLiteral("/tmp/pop3XXXXXX")};
    std::unique_ptr<Pop3Peer> peer_;
    QByteArray authorities_;
};

TEST_F(KbaMailKill, KilledDuringTheMergeTheRerunMergesEachMessageOnce)
{
    // Each kill lands a few messages further on: inside a message's
    // transaction or between two of them, wherever the timing puts it.
    for (const int more : {1, 10, 20})
        EXPECT_TRUE(KillAfter(more)) << "the receiver ended before the kill after " << more;
    EXPECT_EQ(peer_->MessagesLeft(), kMessages) << "nothing deleted before the merge ended";
    const qsizetype merged = Captions().size();
    ASSERT_LT(merged, 2 * kMessages);

    ASSERT_TRUE(RunReceiveMail(nullptr, files_));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("%1 új üzenet").arg(2 * kMessages - merged));
    ExpectEachMessageOnce();
    EXPECT_EQ(peer_->MessagesLeft(), 0);
}

} // namespace
