// The sending commands of the voucher window, run from its menu: the EDI
// message's file name in the data folder, the mail to a server the test
// starts, and the direct send into another company of the installation,
// which leaves the program's data folder and numbering as they were.
#include "app/wordreports/TfrmWordReport.h"
#include "tests/kit/WhenModal.h"
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/wordreports/TfrmWordReport.h"
#include "base/controls/TXButton.h"
#include "tests/kit/WhenModal.h"

#include "app/records/users/UserRestrictions.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/SmtpPeer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <filesystem>

namespace entrytest {
namespace {

namespace op = engine::op;

// The EDI writer of the tests: one line naming the voucher, extension "EDI".
class TEdiWindow : public TBizfejForm {
protected:
    // Stands in for the window's own writer, so the tests that pass this window look at the file's
    // name and place without needing a mask for the partner.
    bool WriteEdiMessage(const schema::BIZFEJ_Record& header, QList<QByteArray>& lines, QString& extension) override
    {
        // The number field has a fixed width and no terminator to rely on, so its size is passed
        // and its blanks stay: "AB" gives "UNH+AB" and six blanks. The line carries no line end;
        // the CR LF found in the file is added by the code that writes it.
        lines = {QByteArray("UNH+") + QByteArray(header.bszam, sizeof header.bszam)};
        extension = QStringLiteral("EDI");
        return true;
    }
};

class VoucherSendingTest : public HeaderTest {
protected:
    // QDir gives an empty list for a folder that does not exist as well, so a caller may ask about
    // a folder that must not have come into being.
    QStringList FilesIn(const QString& folder, const QString& pattern) const
    {
        return QDir(folder).entryList({pattern}, QDir::Files);
    }
};

// The same stored voucher is sent under both settings of edimasdos8. Ticked, the file name is the
// whole eight-character field, blanks included, so "AB" becomes "AB      .EDI"; otherwise it is
// the short identifier made with the letter B. The content has to be the same in both rounds,
// since the setting concerns the name only.
TEST_F(VoucherSendingTest, TheEdiFileIsNamedByTheNumberWithItsBlanksOrByTheShortIdentifier)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("AB"));
    for (bool dos8 : {true, false}) {
        SCOPED_TRACE(dos8);
        Sysr().edimasdos8 = dos8;
        TBizfejForm* form = OpenStored(stored, new TEdiWindow);
        form->Command(QStringLiteral("EDI üzenet"))->trigger();
        const QString name = dos8 ? QStringLiteral("AB      .EDI") : BizIdShortText(&stored, u'B') + QStringLiteral(".EDI");
        QFile file(PrgIni().DataDir + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString() << Boxes();
        EXPECT_EQ(file.readAll(), QByteArray("UNH+AB      \r\n"));
        // Each round opens its own window, so the second does not work on one opened under the
        // first setting.
        delete form;
    }
    Sysr().edimasdos8 = false;
}

// Joined to the data folder, the number "A/../B" would be a path through a subfolder and back up.
// The command must refuse it with a message and must not write under any reading of the path.
TEST_F(VoucherSendingTest, ANumberThatLeavesTheDataFolderWritesNoEdiFile)
{
    Sysr().edimasdos8 = true;
    THeaderStored stored = SaveVoucher(1, QStringLiteral("EDI00001"));
    // The voucher is saved under an ordinary number first and renamed in its record. ChangeStored
    // works on the record in the table, so the local copy gets the same number by hand; OpenStored
    // is handed that copy and has to find the renamed voucher.
    ChangeStored(stored, [](THeaderStored& h) { Put(h.bszam, "A/../B"); });
    Put(stored.bszam, "A/../B");
    TBizfejForm* form = OpenStored(stored, new TEdiWindow);
    form->Command(QStringLiteral("EDI üzenet"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("A bizonylatszámból nem képezhető fájlnév"))) << Boxes();
    // Three places are looked at: the data folder itself, the subfolder A that the number names,
    // and the folder above the data folder.
    EXPECT_TRUE(FilesIn(PrgIni().DataDir, QStringLiteral("*.EDI")).isEmpty());
    EXPECT_TRUE(FilesIn(PrgIni().DataDir + QStringLiteral("A"), QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(FilesIn(PrgIni().DataDir + QStringLiteral(".."), QStringLiteral("*.EDI")).isEmpty());
    Sysr().edimasdos8 = false;
}

// The demo's mask of V00001's invoices, through the window's own writer:
// the file in Windows-1250 with CR LF, its item group once per item row.
TEST_F(VoucherSendingTest, TheEdiMessageFollowsThePartnersMask)
{
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("EDI00002"));
    // No window is passed here, unlike in the tests above, so the message comes from the program's
    // own writer and the mask decides the extension, INV.
    TBizfejForm* form = OpenStored(stored);
    form->Command(QStringLiteral("EDI üzenet"))->trigger();
    QFile file(PrgIni().DataDir + BizIdShortText(&stored, u'B') + QStringLiteral(".INV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << Boxes();
    // The stored date is three numbers, year without century, month and day. Each is padded to two
    // digits: 24, 1, 5 gives "20240105".
    const QString date = QStringLiteral("20%1%2%3")
                             .arg(stored.bdatum[0], 2, 10, QLatin1Char('0'))
                             .arg(stored.bdatum[1], 2, 10, QLatin1Char('0'))
                             .arg(stored.bdatum[2], 2, 10, QLatin1Char('0'));
    const QByteArray head = ToCp1250(QStringLiteral("UNH 000000 INVOIC\r\nBGM EDI00002 %1\r\n"
                                                    "NAD BY 0000000000000  Alföldi Kereskedelmi Kft.\r\n").arg(date));
    const QByteArray firstItem("LIN 000001      1.000 cs\r\nPRI       100.00\r\nMOA       100.00\r\n");
    const QByteArray text = file.readAll();
    // Only the head and the first item group are compared byte for byte. The groups are then
    // counted against the header's row count, so the check holds however many rows the voucher
    // has.
    EXPECT_TRUE(text.startsWith(head + firstItem)) << text.toStdString();
    EXPECT_EQ(text.count("LIN "), stored.tetdb) << "one group a stored row";
    // A message that was written is not announced: no box may have come up.
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
}

TEST_F(VoucherSendingTest, WithoutAMaskForThePartnerTheCommandSaysSoAndWritesNothing)
{
    // The voucher is made out to V00002 instead of the default partner, whose mask the test above
    // uses.
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("EDI00003"), "V00002");
    TBizfejForm* form = OpenStored(stored);
    form->Command(QStringLiteral("EDI üzenet"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Nincs EDI maszk ehhez a partnerhez és bizonylattípushoz"))) << Boxes();
    EXPECT_TRUE(FilesIn(PrgIni().DataDir, QStringLiteral("*.INV")).isEmpty());
}

TEST_F(VoucherSendingTest, TheMailReportsSuccessOrTheServersError)
{
    // The mail server is an external tool, so its absence skips the test and does not fail it.
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "aiosmtpd is not installed";
    const THeaderStored stored = SaveVoucher(1, QStringLiteral("ML000001"));
    // Held by pointer so that the server can be stopped in the middle of the test while the rest
    // of the fixture lives on.
    auto peer = std::make_unique<SmtpPeer>(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    // The port is known only once the server is up, so the settings are filled in after its start.
    // MailSend takes the port as text.
    Sysr().MailSend = QString::number(peer->Port());
    Sysr().MailPlain = true;  // the test server offers no encryption
    Sysr().MailFrom = QStringLiteral("iroda@example.com");
    Sysr().MailTo = QStringLiteral("vevo@example.com");
    TBizfejForm* form = OpenStored(Reread(stored));
    form->Command(QStringLiteral("Mail üzenet"))->trigger();
    EXPECT_TRUE(Shown(QStringLiteral("Successful"))) << Boxes();
    ASSERT_EQ(peer->Messages().size(), 1);
    EXPECT_TRUE(peer->Messages().front().contains("vevo@example.com"));
    delete form;

    // The server stopped: its error, no success.
    peer.reset();
    ChangeStored(stored, [](THeaderStored& h) { h.stat = 1; }, true);
    // The "Successful" of the first mail is still among the recorded boxes. The count taken here
    // separates it from what the second run says.
    const size_t before = boxes_.Boxes().size();
    form = OpenStored(Reread(stored));
    form->Command(QStringLiteral("Mail üzenet"))->trigger();
    // There has to be at least one new box; without this the loop below would run over nothing and
    // a silent failure would pass.
    ASSERT_GT(boxes_.Boxes().size(), before) << Boxes();
    for (size_t i = before; i < boxes_.Boxes().size(); ++i)
        EXPECT_NE(boxes_.Boxes()[i].Text, QStringLiteral("Successful"));
}

TEST_F(VoucherSendingTest, WordAndLabelsAreOfferedWhileTheirFoldersExist)
{
    // The folder exists in both rounds. In the first one the settings alone, an empty template
    // folder name and a label folder that does not exist, keep the two commands disabled.
    QDir().mkpath(PrgIni().DataDir + QStringLiteral("sablonok"));
    for (bool folders : {false, true}) {
        SCOPED_TRACE(folders);
        // The template folder is given relative to the data folder, the label folder as a full
        // path. Both are set before the window opens, so that its menu is built with them in
        // force.
        Sysr().wrsutvonal = folders ? QStringLiteral("sablonok") : QString();
        Sysr().cutvonal = folders ? PrgIni().DataDir + QStringLiteral("sablonok") : QStringLiteral("nincs");
        TBizfejForm* form = OpenStored(SaveVoucher(1, folders ? QStringLiteral("WL000001") : QStringLiteral("WL000002")));
        QAction* word = form->Command(QStringLiteral("Word dokumentum..."));
        QAction* labels = form->Command(QStringLiteral("Cimke..."));
        EXPECT_EQ(word->isEnabled(), folders);
        EXPECT_EQ(labels->isEnabled(), folders);
        if (folders) {
            // The empty template folder: "Dokumentum sablonok" offers nothing to take.
            bool asked = false;
            // The watcher has to be in place before the command runs, because trigger() does not
            // return while the modal window is open.
            WhenModal<TfrmWordReport>([&asked](TfrmWordReport* choice) {
                asked = true;
                // The folder is there but holds no template, so the window can only be left by its
                // cancel button.
                EXPECT_FALSE(choice->BtnRendben->isEnabled());
                choice->BtnPardon->click();
            });
            word->trigger();
            EXPECT_TRUE(asked) << Boxes();
        }
        delete form;
    }
}

// Adds a second company folder to the installation and a way to look into it without moving the
// program's own data folder.
class DirectSendTest : public VoucherSendingTest {
protected:
    void SetUp() override
    {
        VoucherSendingTest::SetUp();
        // The target company: a copy of the demo company, made before the
        // vouchers to send are saved.
        man().CloseAll();
        // The tables were closed just above, so the copy is taken from files the fixture does not
        // hold open. As the copy knows none of the vouchers saved later, finding one in it proves
        // that the command sent it.
        target_ = PrgIni().RootDir + QStringLiteral("CEGKULD");
        std::filesystem::copy(PrgIni().DataDir.toStdString(), target_.toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    // Looks the voucher up through a table manager of its own. Its folders are set before its
    // first table is opened, and PrgIni().DataDir is not touched, so the look itself cannot
    // disturb what the tests check about that folder.
    bool InTarget(const THeaderStored& header, THeaderStored& found)
    {
        TTopMan target;
        target.DefaultFolder = target_ + u'/';
        target.Folder = target.DefaultFolder;
        uint8_t key[255] = {};
        // The first twelve bytes of the record serve as the key of index 0.
        std::memcpy(key, &header, 12);
        const bool there = target.Bizfej()->btrv(op::kGetEqual, &found, 0, key);
        target.CloseAll();
        return there;
    }
    // Runs the command in a window opened for this one send, after the caller has put the target
    // into bizkuldir.
    void Send(const THeaderStored& header)
    {
        TBizfejForm* form = OpenStored(header);
        form->Command(QStringLiteral("Közvetlen bizonylat küldés"))->trigger();
        delete form;
    }
    QString target_;
};

TEST_F(DirectSendTest, TheCopyKeepsItsNumberAndTheDataFolderAndNumberingStayAsTheyWere)
{
    const QString dataFolder = PrgIni().DataDir;
    const bool numbering = PrgIni().AutoNumbering;
    int n = 0;
    // The target may be written without a closing slash, with one, or with backslashes. The
    // replacement works on a copy of target_, since replace() changes the string it is called on.
    for (const QString& setting : {target_, target_ + u'/', QString(target_).replace(u'/', u'\\') + u'\\'}) {
        SCOPED_TRACE(setting.toStdString());
        Sysr().bizkuldir = setting;
        // Each round sends a new number, KU000001 to KU000003. With one number, the copy of the
        // first round would satisfy the lookups of the later ones.
        const THeaderStored stored = SaveVoucher(1, QStringLiteral("KU00000%1").arg(++n));
        Send(stored);
        EXPECT_TRUE(Shown(QStringLiteral("A művelet sikeresen befejeződött"))) << Boxes();
        THeaderStored copy{};
        ASSERT_TRUE(InTarget(stored, copy));
        EXPECT_EQ(FieldText(copy.bszam), QStringLiteral("KU00000%1").arg(n));
        EXPECT_EQ(copy.tetdb, Reread(stored).tetdb);
        // The command writes into another company's folder, yet the program must still point to
        // its own afterwards, with its automatic numbering as before.
        EXPECT_EQ(PrgIni().DataDir, dataFolder);
        EXPECT_EQ(PrgIni().AutoNumbering, numbering);
    }
}

TEST_F(DirectSendTest, AnUnknownVoucherOrATargetThatIsNoCompanyWritesNothing)
{
    const QString dataFolder = PrgIni().DataDir;
    const bool numbering = PrgIni().AutoNumbering;
    Sysr().bizkuldir = target_;
    THeaderStored missing = SaveVoucher(1, QStringLiteral("KU000010"));
    TBizfejForm* form = OpenStored(missing);
    // The window is opened on a stored voucher and its header is renamed only afterwards, so the
    // command meets a number that the tables do not hold.
    Put(form->Header.bszam, "NINCSILY");
    form->Command(QStringLiteral("Közvetlen bizonylat küldés"))->trigger();
    delete form;
    EXPECT_TRUE(Shown(QStringLiteral("Ismeretlen bizonylat a munkatáblán"))) << Boxes();
    // The local copy follows, so that the target is searched for the number the command was run
    // with.
    Put(missing.bszam, "NINCSILY");
    THeaderStored copy{};
    EXPECT_FALSE(InTarget(missing, copy));
    EXPECT_EQ(PrgIni().DataDir, dataFolder);
    EXPECT_EQ(PrgIni().AutoNumbering, numbering);

    const THeaderStored stored = SaveVoucher(1, QStringLiteral("KU000011"));
    // Two folders that are no company: the installation's "Null" folder, and a path that starts at
    // a real company but climbs above the installation's root.
    for (const QString& setting : {PrgIni().RootDir + QStringLiteral("Null"), target_ + QStringLiteral("/../..")}) {
        SCOPED_TRACE(setting.toStdString());
        Sysr().bizkuldir = setting;
        Send(stored);
        EXPECT_TRUE(Shown(QStringLiteral("A célmappa nem a felhasználó által megnyitható cég"))) << Boxes();
        EXPECT_FALSE(InTarget(stored, copy));
    }

    // A company taken away from the user.
    TTopFile restrictions(PrgIni().ProgramDir, QStringLiteral("USERSPER.DAT"), 0, nullptr);
    // The restriction record is built byte by byte: its kind in the first two bytes, the user
    // number in the next four, both little-endian whatever the host, then after the header the
    // company folder's name padded to eight.
    uint8_t record[76] = {};
    qToLittleEndian<int16_t>(rkCompany, record);
    qToLittleEndian<int32_t>(PrgIni().UserNumber, record + 2);
    std::memcpy(record + RestrictionHeaderLength, "CEGKULD ", 8);
    // The record length depends on the kind of restriction, so it is set before the insert; the
    // buffer is larger than what is stored.
    restrictions.DataLen = uint16_t(RestrictionRecordLength(rkCompany));
    uint8_t key[255] = {};
    ASSERT_TRUE(restrictions.btrv(op::kInsert, record, 0, key)) << restrictions.Status;
    Sysr().bizkuldir = target_;
    // The same message came up in the loop above, so searching all boxes would prove nothing.
    // Exactly one new box is expected, and it must be the refusal.
    const size_t before = boxes_.Boxes().size();
    Send(stored);
    ASSERT_EQ(boxes_.Boxes().size(), before + 1) << Boxes();
    EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QStringLiteral("A célmappa nem a felhasználó által megnyitható cég")));
    EXPECT_FALSE(InTarget(stored, copy));
}

} // namespace
} // namespace entrytest
