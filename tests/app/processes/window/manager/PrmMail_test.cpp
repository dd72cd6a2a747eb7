// Mail into a document folder against a POP3 server the test starts: the
// download window on its own, and "E-mail-ek fogadása" of the process
// manager, which files the messages and deletes only the filed ones.
#include "app/processes/rules/MailboxPassword.h"
#include "app/processes/window/PrmMailReceiving.h"
#include "app/processes/window/TFrmPrmMail.h"
#include "app/processes/window/TPrmItemModel.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/mail/TXPop3.h"
#include "tests/app/processes/window/manager/PrmWindowFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/Pop3Peer.h"
#include "tests/kit/WhenModal.h"

#include <QFileInfo>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace prmwindowtest;
using namespace processes;

namespace {

constexpr int32_t kMailBox = 4;
const char* const kMailUser = "posta";
const char* const kMailPassword = "Titok-2007";

QByteArray Message(int n)
{
    return "From: Feladó " + QByteArray::number(n) + " <felado" + QByteArray::number(n) +
           "@example.hu>\r\n"
           "To: iktato@example.hu\r\n"
           "Subject: =?UTF-8?Q?Aj=C3=A1nlat_" + QByteArray::number(n) + "?=\r\n"
           "Date: Thu, 17 Dec 2026 10:00:00 +0100\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n\r\n"
           "Levél " + QByteArray::number(n) + "\r\n";
}

// The target folder the other workstation gives the mail box.
QString MovedTarget() { return PrgIni().DataDir + QStringLiteral("uj-cel/"); }

// Another workstation files document 8 into the mail box and moves its
// target folder, after this one read its tree.
const bool kFilesIntoTheMailBox = otherworkstation::Register("files-into-the-mail-box", [] {
    TTopMan man;
    int32_t id = 0;
    if (!vouchers::CreateFilingRecord(kMailBox, 8, QByteArray(), QByteArrayLiteral("masik.txt"), man.Protet(), 2, id))
        return 1;
    auto box = Zero<schema::PROFEJ_Record>();
    uint8_t key[255] = {};
    const int32_t boxId = kMailBox;
    std::memcpy(key, &boxId, sizeof boxId);
    if (!QuietOp(*man.Profej(), engine::op::kGetEqual, &box, sizeof box, 1, key))
        return 2;
    const QByteArray folder = QFile::encodeName(MovedTarget());
    std::memset(box.celkonyvtar, ' ', sizeof box.celkonyvtar);
    std::memcpy(box.celkonyvtar, folder.constData(), size_t(folder.size()));
    return QuietOp(*man.Profej(), engine::op::kUpdate, &box, sizeof box, 1, key) ? 0 : 3;
});

template <size_t N>
QString ShortText(const uint8_t (&field)[N])
{
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(field + 1), std::min<int>(field[0], N - 1)));
}

class PrmMailTest : public PrmWindowTest {
protected:
    void SetUp() override
    {
        PrmWindowTest::SetUp();
        if (!Pop3Peer::Available())
            GTEST_SKIP() << "dovecot (dovecot-pop3d) is missing or the tests do not run as root";
        ASSERT_TRUE(peerDir_.isValid());
        ASSERT_TRUE(target_.isValid());
        peer_ = std::make_unique<Pop3Peer>(peerDir_.path(), QString::fromUtf8(kMailUser),
                                           QString::fromUtf8(kMailPassword));
        // The server's certificate is made for the test.
        systemAuthorities_ = qgetenv("SSL_CERT_FILE");
        qputenv("SSL_CERT_FILE", QFile::encodeName(peer_->CertificateFile()));
        Sysr().PopHost = QStringLiteral("127.0.0.1");
        Sysr().MailRecv = QString::number(peer_->Port());
    }
    void TearDown() override
    {
        if (systemAuthorities_.isEmpty())
            qunsetenv("SSL_CERT_FILE");
        else
            qputenv("SSL_CERT_FILE", systemAuthorities_);
        Sysr().PopHost.clear();
        Sysr().MailRecv.clear();
        PrmWindowTest::TearDown();
    }
    void Deliver(int count)
    {
        for (int n = 1; n <= count; ++n)
            peer_->Deliver(QStringLiteral("170000000%1.M1P1.test").arg(n), Message(n));
    }
    // The document folder with its mailbox, numbered up to 7.
    void MailBox(bool numbers = true)
    {
        Boxes({{.id = kMailBox, .name = "Beérkező levelek", .numbers = numbers}});
        Items({{.id = 1, .box = kMailBox, .number = 7}});
        auto box = StoredBox(man_.Profej(), kMailBox);
        const QByteArray folder = QFile::encodeName(Target());
        std::memset(box.celkonyvtar, ' ', sizeof box.celkonyvtar);
        std::memcpy(box.celkonyvtar, folder.constData(), size_t(folder.size()));
        std::memset(box.mailuser, ' ', sizeof box.mailuser);
        std::memcpy(box.mailuser, kMailUser, std::strlen(kMailUser));
        // Sealed, as the properties window keeps it.
        StoreMailboxPassword(box, QString::fromUtf8(kMailPassword));
        StoreBox(box);
    }
    void StoreBox(schema::PROFEJ_Record box)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &box.azon, sizeof box.azon);
        auto stored = Zero<schema::PROFEJ_Record>();
        ASSERT_TRUE(QuietOp(*man_.Profej(), engine::op::kGetEqual, &stored, sizeof stored, 1, key));
        ASSERT_TRUE(QuietOp(*man_.Profej(), engine::op::kUpdate, &box, sizeof box, 1, key));
    }
    QString Target() const { return target_.path() + u'/'; }
    std::unique_ptr<TPrM> OpenedAtMailBox()
    {
        auto window = Opened();
        window->PTree->setCurrentItem(Node(*window, kMailBox));
        return window;
    }
    // The documents of the mail box after the one numbered 7, by number.
    std::vector<vouchers::TDocumentItem> Received()
    {
        std::vector<vouchers::TDocumentItem> documents;
        for (const TItemImage& item : StoredItems(man_.Protet()))
            if (item.Head().folyamat == kMailBox && item.Head().iktszam > 7) {
                vouchers::TDocumentItem document{};
                std::memcpy(&document, item.bytes.data(), std::min(sizeof document, size_t(item.length)));
                documents.push_back(document);
            }
        std::sort(documents.begin(), documents.end(),
                  [](const auto& a, const auto& b) { return a.head.iktszam < b.head.iktszam; });
        return documents;
    }

    QTemporaryDir peerDir_{QStringLiteral("/tmp/pop3XXXXXX")};
    QTemporaryDir target_;
    std::unique_ptr<Pop3Peer> peer_;
    QByteArray systemAuthorities_;
};

// The download window alone: an empty mailbox, then three messages twice.
TEST_F(PrmMailTest, TheDownloadWindowCollectsEachMessageAndStartsEveryRunAfresh)
{
    QTemporaryDir save;
    ASSERT_TRUE(save.isValid());
    TFrmPrmMail mail(nullptr);
    mail.XPop3->SetSaveFolder(save.path());
    mail.SetUserName(QString::fromUtf8(kMailUser));
    mail.SetPassword(QString::fromUtf8(kMailPassword));

    EXPECT_EQ(ShowModalScripted(&mail), QDialog::Accepted) << mail.LogMemo->toPlainText().toStdString();
    EXPECT_TRUE(mail.MessageFiles.isEmpty());
    mail.QuitReader();
    const QString firstLog = mail.LogMemo->toPlainText();
    EXPECT_FALSE(firstLog.isEmpty());

    Deliver(3);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(ShowModalScripted(&mail), QDialog::Accepted) << mail.LogMemo->toPlainText().toStdString();
        const QString folder = save.path() + u'/';
        const QStringList files{folder + QStringLiteral("1.txt"), folder + QStringLiteral("2.txt"),
                                folder + QStringLiteral("3.txt")};
        EXPECT_EQ(mail.MessageFiles, files);
        EXPECT_EQ(mail.Subjects, (QStringList{QStringLiteral("Ajánlat 1"), QStringLiteral("Ajánlat 2"),
                                              QStringLiteral("Ajánlat 3")}));
        ASSERT_EQ(mail.Senders.size(), 3);
        EXPECT_TRUE(mail.Senders[1].contains(QStringLiteral("felado2@example.hu")));
        EXPECT_EQ(mail.Recipients.size(), 3);
        EXPECT_TRUE(mail.Recipients[2].contains(QStringLiteral("iktato@example.hu")));
        EXPECT_TRUE(mail.LogMemo->toPlainText().startsWith(firstLog));
        mail.QuitReader();
        EXPECT_EQ(peer_->MessagesLeft(), 3);
        for (const QString& file : files)
            QFile::remove(file);
    }
}

// A deletion once the connection is over deletes nothing and says so.
TEST_F(PrmMailTest, ADeletionWithoutTheConnectionFailsAndLeavesTheMessages)
{
    QTemporaryDir save;
    ASSERT_TRUE(save.isValid());
    Deliver(2);
    TFrmPrmMail mail(nullptr);
    mail.XPop3->SetSaveFolder(save.path());
    mail.SetUserName(QString::fromUtf8(kMailUser));
    mail.SetPassword(QString::fromUtf8(kMailPassword));
    ASSERT_EQ(ShowModalScripted(&mail), QDialog::Accepted) << mail.LogMemo->toPlainText().toStdString();
    ASSERT_EQ(mail.MessageNumbers, (QList<int>{1, 2}));
    mail.QuitReader();
    EXPECT_FALSE(mail.DeleteAllMessages());
    EXPECT_EQ(peer_->MessagesLeft(), 2);
}

// Three messages become documents 8, 9 and 10 with their files; the
// messages then leave the server, and the private download folder goes.
TEST_F(PrmMailTest, ReceivedMessagesBecomeDocumentsWithReadOnlyFilesAndLeaveTheServer)
{
    MailBox();
    Deliver(3);
    auto window = OpenedAtMailBox();
    QString saveFolder;
    QFileDevice::Permissions savePermissions;
    WhenModal<TFrmPrmMail>([&](TFrmPrmMail* mail) {
        saveFolder = mail->XPop3->SaveFolder();
        savePermissions = QFileInfo(saveFolder).permissions();
    });
    ReceiveBoxMail(*window);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();

    const std::vector<vouchers::TDocumentItem> documents = Received();
    ASSERT_EQ(documents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const vouchers::TDocumentItem& document = documents[size_t(i)];
        const QString file = Target() + QStringLiteral("4_%1.eml").arg(8 + i);
        EXPECT_EQ(document.head.iktszam, 8 + i);
        EXPECT_EQ(document.doktipus, 3);
        EXPECT_EQ(ShortText(document.filenev), file);
        EXPECT_EQ(ShortText(document.tema), QStringLiteral("Ajánlat %1").arg(i + 1));
        EXPECT_TRUE(ShortText(document.kitol).contains(QStringLiteral("felado%1@example.hu").arg(i + 1)));
        EXPECT_TRUE(ShortText(document.kinek).contains(QStringLiteral("iktato@example.hu")));
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0444u);
        QFile copy(file);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll().contains("Levél " + QByteArray::number(i + 1)));
    }
    EXPECT_EQ(peer_->MessagesLeft(), 0);
    EXPECT_EQ(savePermissions, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_FALSE(saveFolder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(saveFolder));
    // The list shows them.
    EXPECT_EQ(window->Model(TItemList::Documents)->rowCount(), 4);
}

// The second message's file cannot be written: the first stays filed and is
// deleted on the server, the second and third stay there unfiled.
TEST_F(PrmMailTest, AFailedCopyLeavesTheRestOnTheServer)
{
    MailBox();
    Deliver(3);
    {
        QFile taken(Target() + QStringLiteral("4_9.eml"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("korábbi");
    }
    auto window = OpenedAtMailBox();
    boxes_.Answer(mrOk);
    ReceiveBoxMail(*window);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Hiba az állomány másolásakor:")))
        << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral(" -> ") + Target() + QStringLiteral("4_9.eml")));

    const std::vector<vouchers::TDocumentItem> documents = Received();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].head.iktszam, 8);
    EXPECT_TRUE(QFileInfo::exists(Target() + QStringLiteral("4_8.eml")));
    QFile taken(Target() + QStringLiteral("4_9.eml"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("korábbi"));
    EXPECT_EQ(peer_->MessagesLeft(), 2);

    // The next run takes the two that stayed, the taken file moved away.
    QFile::remove(Target() + QStringLiteral("4_9.eml"));
    ReceiveBoxMail(*window);
    const std::vector<vouchers::TDocumentItem> all = Received();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(ShortText(all[1].tema), QStringLiteral("Ajánlat 2"));
    EXPECT_EQ(ShortText(all[2].tema), QStringLiteral("Ajánlat 3"));
    EXPECT_EQ(peer_->MessagesLeft(), 0);
}

// The window read the box before the other workstation changed it: the
// message takes the next number and the folder as they are stored now.
TEST_F(PrmMailTest, AMessageTakesTheNumberAndFolderAnotherWorkstationLeft)
{
    MailBox();
    Deliver(1);
    ASSERT_TRUE(QDir().mkpath(MovedTarget()));
    auto window = OpenedAtMailBox();
    ASSERT_EQ(otherworkstation::Run("files-into-the-mail-box"), 0);
    ReceiveBoxMail(*window);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    const std::vector<vouchers::TDocumentItem> documents = Received();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(ShortText(documents[0].filenev), QStringLiteral("masik.txt"));
    EXPECT_EQ(documents[1].head.iktszam, 9);
    EXPECT_EQ(ShortText(documents[1].filenev), MovedTarget() + QStringLiteral("4_9.eml"));
    EXPECT_TRUE(QFileInfo::exists(MovedTarget() + QStringLiteral("4_9.eml")));
    EXPECT_EQ(peer_->MessagesLeft(), 0);
}

// A refused login stays in the log until "&Pardon"; nothing is filed and
// the messages stay.
TEST_F(PrmMailTest, ARefusedLoginIsLoggedAndPardonFilesNothing)
{
    MailBox();
    auto box = StoredBox(man_.Profej(), kMailBox);
    StoreMailboxPassword(box, QStringLiteral("rossz-jelszo"));
    StoreBox(box);
    Deliver(2);
    auto window = OpenedAtMailBox();
    bool stayedOpen = false;
    WhenModal<TFrmPrmMail>([&](TFrmPrmMail* mail) {
        auto* poll = new QTimer(mail);
        QObject::connect(poll, &QTimer::timeout, mail, [&, mail, poll] {
            if (mail->LastError.isEmpty())
                return;
            poll->stop();
            stayedOpen = mail->isVisible();
            mail->BtnPardon->click();
        });
        poll->start(10);
    });
    ReceiveBoxMail(*window);
    EXPECT_TRUE(stayedOpen);
    TFrmPrmMail& mail = PrmMailWindow(*window);
    EXPECT_TRUE(mail.LogMemo->toPlainText().contains(mail.LastError));
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(peer_->MessagesLeft(), 2);
}

TEST_F(PrmMailTest, ABoxWithoutNumberingReceivesNothing)
{
    MailBox(false);
    Deliver(1);
    auto window = OpenedAtMailBox();
    boxes_.Answer(mrOk);
    ReceiveBoxMail(*window);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az iktatás nincs bekapcsolva!"));
    EXPECT_EQ(window->findChild<TFrmPrmMail*>(), nullptr);
    EXPECT_EQ(peer_->MessagesLeft(), 1);
    EXPECT_TRUE(Received().empty());
}

} // namespace
