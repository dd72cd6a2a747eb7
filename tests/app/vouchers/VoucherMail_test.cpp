#include "app/vouchers/VoucherMail.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "schema/records/EXTEND.h"
#include "schema/records/MAILXX.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTest>
#include <QRegularExpression>

#include <cstring>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::TTetelSave;

class VoucherMailTest : public VoucherTest {
public:
    void SetUp() override
    {
        VoucherTest::SetUp();
        if (!SmtpPeer::Available())
            GTEST_SKIP() << "aiosmtpd is not installed";
        // The zip component keeps its log window.
        TestApplication();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MAILXX.BDT")});
        for (const char* table : {"BIZFEJ.BDT", "BIZTET.BDT", "BIZDEV.BDT", "BIZMIN.BDT"})
            CreateRecordFile(installation_.NullDir(), QString::fromLatin1(table));
        peer_ = std::make_unique<SmtpPeer>(installation_.RootDir() + QStringLiteral("mail"));
        Sysr().SmtpHost = QStringLiteral("127.0.0.1");
        Sysr().MailSend = QString::number(peer_->Port());
        Sysr().MailPlain = true;  // the test server offers no encryption
        Sysr().MailFrom = QStringLiteral("iroda@example.com");
    }

    void AddRule(uint8_t kind, const char* partner, uint16_t kod, const char* article, uint8_t btip = 1)
    {
        auto rule = Zero<schema::MAILXX_Record>();
        rule.jel = 1;
        rule.btip = btip;
        rule.fajta = kind;
        if (kind == 1) {
            SetText(rule.ugyf, partner);
            SetText(rule.cim, "vevo@example.com");
        }
        rule.kod = kod;
        if (kind == 4)
            SetText(rule.ckod, article);
        InsertRecord(man_.Mailxx(), rule);
    }
    void AddCoveringRules()
    {
        AddRule(1, kCustomer, 0, "");
        AddRule(3, "", 0, "");
        AddRule(4, "", 0, "        ");
    }

    std::unique_ptr<SmtpPeer> peer_;
};

TEST_F(VoucherMailTest, ARuledVoucherIsMailedAsAZipOfItsRecordFilesShowsAsSentAndLeavesNoCopy)
{
    AddCoveringRules();
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}, {50, 2}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 2));
    const QList<QByteArray> messages = peer_->Messages();
    ASSERT_EQ(messages.size(), 1);
    const QRegularExpression zipName(QStringLiteral("Biz[0-9A-F]{32}\\.zip"));
    const auto match = zipName.match(QString::fromLatin1(messages[0]));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_TRUE(messages[0].contains("vevo@example.com"));

    const THeader stored = Stored(header);
    EXPECT_EQ(stored.stat, 2);

    // Nothing of the voucher stays in the work folder every user reads.
    const QString workDir = installation_.CompanyDir() + QStringLiteral("munka/");
    const QString id = match.captured(0).mid(3, 32);
    EXPECT_EQ(QDir(workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(id), QStringList());
    for (const char* kind : {"FEJ", "TET", "DEV", "MIN"})
        EXPECT_FALSE(engine::RecordFileExists((workDir + QLatin1String(kind) + id + QStringLiteral(".BDT")).toStdString()))
            << kind;

    // The files of the mail's zip import back to the voucher's rows as they were sent.
    const TMimeMessage mail = ParseMimeMessage(messages[0]);
    ASSERT_EQ(mail.Attachments.size(), 1);
    const QString sentZip = installation_.WriteFile(installation_.RootDir() + match.captured(0), mail.Attachments[0].Data);
    const QString back = installation_.RootDir() + QStringLiteral("back/");
    TXZip unzip;
    unzip.ZipFilename = sentZip;
    unzip.UnzipToFolder = back;
    ASSERT_EQ(unzip.Unzip(), TXZip::ResultOk);
    const QStringList files = QDir(back).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    const QString imported = installation_.RootDir() + QStringLiteral("imported/");
    QDir().mkpath(imported);
    ASSERT_EQ(engine::ImportRecordFile((back + QStringLiteral("fej") + id + QStringLiteral(".bdt")).toStdString(),
                                       (imported + QStringLiteral("BIZFEJ.BDT")).toStdString()),
              0);
    ASSERT_EQ(engine::ImportRecordFile((back + QStringLiteral("tet") + id + QStringLiteral(".bdt")).toStdString(),
                                       (imported + QStringLiteral("BIZTET.BDT")).toStdString()),
              0);
    TTopFile headers(imported, QStringLiteral("BIZFEJ.BDT"), 0, nullptr);
    THeader sent;
    uint8_t key[255] = {};
    ASSERT_TRUE(headers.btrv(op::kGetFirst, &sent, 0, key));
    THeader expected = stored;
    expected.stat = 1;  // as it was when it went out
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof sent), 0);
    TTopFile rows(imported, QStringLiteral("BIZTET.BDT"), 0, nullptr);
    vouchers::TRow row;
    int count = 0;
    for (bool more = rows.btrv(op::kGetFirst, &row, 0, key); more; more = rows.btrv(op::kGetNext, &row, 0, key)) {
        vouchers::TRow mine;
        ASSERT_TRUE(man_.Biztet()->btrv(op::kGetEqual, &mine, 0, &row));
        EXPECT_EQ(mine.stat, 2);
        mine.stat = row.stat;
        EXPECT_EQ(std::memcmp(&mine, &row, sizeof row), 0);
        ++count;
    }
    EXPECT_EQ(count, 2);
}

TEST_F(VoucherMailTest, WithoutACoveringRuleNothingIsMailed)
{
    struct TCase {
        const char* name;
        std::function<void(VoucherMailTest&)> rules;
    };
    const std::vector<TCase> cases = {
        {"no rule", [](VoucherMailTest&) {}},
        {"another type's rules",
         [](VoucherMailTest& t) {
             t.AddRule(1, kCustomer, 0, "", 2);
             t.AddRule(3, "", 0, "", 2);
             t.AddRule(4, "", 0, "        ", 2);
         }},
        {"no article rule",
         [](VoucherMailTest& t) {
             t.AddRule(1, kCustomer, 0, "");
             t.AddRule(3, "", 0, "");
             t.AddRule(4, "", 0, "MASIK");
         }},
    };
    int number = 0;
    for (const TCase& c : cases) {
        c.rules(*this);
        TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice(("SZ" + std::to_string(++number)).c_str(), {{100, 1}}, items);
        ASSERT_TRUE(SaveNew(saver, header, items, 1)) << c.name;
        EXPECT_TRUE(peer_->Messages().isEmpty()) << c.name;
        EXPECT_EQ(Stored(header).stat, 1) << c.name;
    }
}

TEST_F(VoucherMailTest, ARefusedSaveSendsNothingAndAStoppedServerLeavesTheSaveStanding)
{
    AddCoveringRules();
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    saver.OnSave = [](THeader&, bool) { return false; };
    TItems items;
    THeader refused = Invoice("SZ1", {{100, 1}}, items);
    EXPECT_FALSE(SaveNew(saver, refused, items, 1));
    EXPECT_TRUE(peer_->Messages().isEmpty());

    saver.OnSave = nullptr;
    peer_->Stop();
    THeader header = Invoice("SZ2", {{100, 1}}, items);
    EXPECT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_EQ(Stored(header).stat, 1);
}

TEST_F(VoucherMailTest, InACallersTransactionTheMailWaitsForTheCallersCommit)
{
    AddCoveringRules();
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    ASSERT_TRUE(BeginTransaction());
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    ASSERT_TRUE(saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, 1, header));
    EXPECT_TRUE(peer_->Messages().isEmpty());
    ASSERT_TRUE(EndTransaction());
    saver.MailCommittedVoucher(header);
    EXPECT_EQ(peer_->Messages().size(), 1);
    EXPECT_EQ(Stored(header).stat, 2);
}

TEST_F(VoucherMailTest, AReservationNoticeGoesToMailFoglalAndAFailureIsIgnored)
{
    TItems items;
    THeader order = Invoice("VR1", {{100, 1}}, items);
    order.btip = 10;
    vouchers::TVoucherMail mail(man_);
    mail.MailReservationNotice(order);  // no MailFoglal: nothing
    EXPECT_TRUE(peer_->Messages().isEmpty());

    Sysr().MailFoglal = QStringLiteral("raktar@example.com");
    mail.MailReservationNotice(order);
    const QList<QByteArray> messages = peer_->Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("raktar@example.com"));
    // Subject and body: the order's identity; the body adds the partner.
    EXPECT_TRUE(messages[0].contains("Subject: 10-VR1     -2007.03.10")) << messages[0].toStdString();
    const qsizetype at = messages[0].indexOf("base64");
    ASSERT_GE(at, 0);
    const QByteArray body = QByteArray::fromBase64(messages[0].mid(at + 6).trimmed().split('\n').value(0).trimmed());
    EXPECT_EQ(body, "10-VR1     -2007.03.10 [VEVO01] VEVO01");

    peer_->Stop();
    const size_t shown = boxes_.Boxes().size();
    mail.MailReservationNotice(order);
    EXPECT_EQ(boxes_.Boxes().size(), shown);
    Sysr().MailFoglal.clear();
}

class VoucherNoteTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("EXTEND.BDT")});
    }
};

TEST_F(VoucherNoteTest, ANewVouchersNoteIsStoredQuotedAndItsNumberReachesTheHeader)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    saver.NoteText = QStringLiteral("Átvétel a raktárban");
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    const THeader stored = Stored(header);
    ASSERT_NE(Unpacked(stored.extazon), 0);
    QStringList lines;
    vouchers::LoadExtensionTexts(man_.Extend(), stored.extazon, lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("\"Átvétel a raktárban\"")});
}

TEST_F(VoucherNoteTest, ANoteOverItsAreaRefusesTheSaveAndWritesNothing)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    saver.NoteText = QString(2100, u'x');
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    EXPECT_EQ(CopyOfStore(), before);
    EXPECT_EQ(saver.NoteText.size(), 2100) << "the text stays for the editor";
}


// A login without a kept password is asked; the one the user asks to keep is
// kept sealed and taken the next time without asking.
TEST_F(VoucherMailTest, ARememberedMailPasswordIsKeptSealed)
{
    if (!SmtpPeer::OpensslAvailable())
        GTEST_SKIP() << "openssl is missing: scripts/install-deps.sh installs it";
    SmtpPeer tls(installation_.RootDir() + QStringLiteral("tls"), SmtpPeer::TLogin{u"elado"_qs, u"titok-987"_qs});
    const QByteArray system = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(tls.CertificateFile()));
    Sysr().MailSend = QString::number(tls.Port());
    vouchers::StoreMailPassword(QString());
    int asked = 0;
    const auto answer = [&asked] {
        WhenModal<QDialog>([&asked](QDialog* dialog) {
            ++asked;
            dialog->findChild<QCheckBox*>(u"cbPass"_qs)->setChecked(true);
            auto* password = dialog->findChild<QLineEdit*>(u"edPassword"_qs);
            QTest::keyClicks(password, u"titok-987"_qs);
            QTest::keyClick(password, Qt::Key_Return);
        });
    };
    const vouchers::TMailMessage message{u"vevo@example.com"_qs, u"Értesítés"_qs, u"elado"_qs,
                                         u"iroda@example.com"_qs, {u"Szöveg"_qs}, {}};
    QString error;
    answer();
    EXPECT_TRUE(vouchers::SendSystemMail(message, true, error)) << error.toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(vouchers::LoadMailPassword(), u"titok-987"_qs);
    EXPECT_TRUE(vouchers::SendSystemMail(message, true, error)) << error.toStdString();
    EXPECT_EQ(asked, 1) << "the kept password is taken";
    if (system.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", system);
    tls.Stop();
    EXPECT_EQ(tls.Messages().size(), 2);
    QFile store(RegistryStore::UserStoreFileName());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("MailPassword"));
    QDirIterator files(installation_.RootDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths{store.fileName()};
    while (files.hasNext())
        paths << files.next();
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("titok-987")) << file.fileName().toStdString();
    }
    vouchers::StoreMailPassword(QString());
}

} // namespace
} // namespace vouchertest
