// A run's bank file written whole and its vouchers marked after it, over a
// voucher header file of the company.
#include "app/banking/transfers/rules/TransferFileRun.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using transfers::TransferFileResult;
using transfers::TransferItem;
using transfers::WriteTransferFile;

// Fixed, so the expected marks do not depend on the clock: month 12 and day 20 are what a marked
// voucher holds in res72.
const QDate kToday(2026, 12, 20);

// The constructor stores these headers and Stored() builds its search key from the same call, so
// equal numbers must give equal key fields.
vouchers::THeader Invoice(const char* number)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = 2;
    std::memcpy(header.bszam, QByteArray(number).leftJustified(8, ' ').constData(), 8);
    header.bdatum[0] = 26;
    header.bdatum[1] = 12;
    header.bdatum[2] = 1;
    header.stat = 1;
    return header;
}

// A run complete for the formats used here except the CitiBank one, whose identifier and date
// format that test fills in. ownFirstPart is the first sixteen digits of ownAccount.
TransferRun PayingRun()
{
    TransferRun run;
    run.today = kToday;
    run.orderingName = "Minta Kft.";
    run.ownAccount = "117730161111111800000000";
    run.ownFirstPart = "1177301611111118";
    run.ownBankName = "Bank";
    return run;
}

// The voucher text is what a refusal is reported by, and the serial 7 turns up again in the
// CitiBank file's opening lines.
TransferOrder Order(const char* voucher, double amount)
{
    TransferOrder order;
    order.voucher = QString::fromLatin1(voucher);
    order.serial = 7;
    order.amount = amount;
    order.valueDate = kToday;
    order.voucherDate = kToday;
    order.bankPart = "10700024";
    order.payeePart = "22222222";
    order.payeeName = "Szállító";
    order.note = "SZLA";
    return order;
}

// Each test gets two unmarked invoices in a voucher file and an empty bank folder. The tests write
// through Write(), then compare the result, the files in the folder and the headers read back by
// Stored().
class TransferFileRunTest : public ::testing::Test {
protected:
    TransferFileRunTest()
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
        bizfej_ = std::make_unique<TTopFile>(installation_.CompanyDir(),
                                             QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
        for (const char* number : {"00000001", "00000002"}) {
            vouchers::THeader header = Invoice(number);
            InsertRecord(bizfej_.get(), header);
        }
        // The closing slash matters: file names are simply appended to this string.
        bank_ = installation_.CompanyDir() + QStringLiteral("bank/");
        QDir().mkpath(bank_);
    }
    // Reads the voucher afresh from the record file, so a test sees what was really stored and not
    // its own copy. The header first supplies the key and is then the buffer the record is read
    // into. If the record is not found the test fails, but the header is still returned.
    vouchers::THeader Stored(const char* number)
    {
        vouchers::THeader header = Invoice(number);
        // The engine gets a buffer of the greatest key length, with the shorter voucher key copied
        // to its start.
        uint8_t key[engine::kMaxKeyLength] = {};
        uint8_t voucherKey[vouchers::kVoucherKeyLength];
        vouchers::VoucherKeyOf(header, voucherKey);
        std::memcpy(key, voucherKey, sizeof voucherKey);
        bizfej_->DataLen = sizeof header;
        EXPECT_TRUE(bizfej_->btrv(engine::op::kGetEqual, &header, 0, key));
        return header;
    }
    // A file that cannot be opened gives the same empty array as an empty file, so a missing file
    // shows up as a wrong size or content.
    QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The first invoice paid in full, the second in part.
    std::vector<TransferItem> TwoItems()
    {
        // The header in an item is what asks for marking. The second order has none, so it is
        // written to the file while its voucher stays as it was.
        return {{Order("2/00000001", 1000), Invoice("00000001")}, {Order("2/00000002", 50), {}}};
    }
    // A default argument cannot name a member, so an empty folder stands for bank_. CEG becomes
    // the file name in mode 6, as CEG.IMP.
    TransferFileResult Write(int mode, const std::vector<TransferItem>& items,
                             const QString& folder = {}, const TransferRun& run = PayingRun(),
                             const QString& group = {})
    {
        return WriteTransferFile({folder.isEmpty() ? bank_ : folder, QStringLiteral("CEG"), u'.', group},
                                 mode, run, items, *bizfej_);
    }
    // lstat describes the path itself, not what a link there points to. After a failure the zeroed
    // status is returned, which matches none of the expected modes.
    static struct stat Status(const QString& path)
    {
        struct stat status{};
        EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        return status;
    }

    // Members are destroyed in reverse order, so the record file is closed before the installation
    // that holds it goes.
    TTestInstallation installation_;
    std::unique_ptr<TTopFile> bizfej_;
    QString bank_;
};

TEST_F(TransferFileRunTest, TheFileIsWrittenAndOnlyAFullTransferMarksItsVoucher)
{
    const TransferFileResult result = Write(3, TwoItems());
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(result.fileName, bank_ + QStringLiteral("atutal.txt"));
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(result.marked, 1);
    const QByteArray file = Bytes(result.fileName);
    // One 362-byte record for each order, two more for the run, and two closing 0x1A bytes: 4 *
    // 362 + 2 = 1450.
    EXPECT_EQ(file.size(), 4 * 362 + 2);
    EXPECT_TRUE(file.endsWith("\x1a\x1a"));
    const vouchers::THeader paid = Stored("00000001");
    // Marking sets bit 0x02 of fejjel and puts the run's month and day in the first two bytes of
    // res72.
    EXPECT_EQ(paid.fejjel & 0x02, 0x02);
    EXPECT_EQ(paid.res72[0], 12);
    EXPECT_EQ(paid.res72[1], 20);
    const vouchers::THeader partial = Stored("00000002");
    EXPECT_EQ(partial.fejjel, 0);
    EXPECT_EQ(partial.res72[0], 0);
}

TEST_F(TransferFileRunTest, ARefusedTransferIsNeitherWrittenNorMarked)
{
    // 1e14 is more than the format takes. The order carries its header, so it would have been
    // marked had it been written.
    const std::vector<TransferItem> items = {{Order("2/00000001", 1e14), Invoice("00000001")},
                                             {Order("2/00000002", 50), {}}};
    const TransferFileResult result = Write(3, items);
    ASSERT_EQ(result.refused.size(), 1);
    EXPECT_TRUE(result.refused[0].contains(u"2/00000001"));
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.marked, 0);
    EXPECT_EQ(Stored("00000001").fejjel, 0);
    // The other order still goes out: one order and the run's two records, 3 * 362 + 2 = 1088
    // bytes.
    EXPECT_EQ(Bytes(result.fileName).size(), 3 * 362 + 2);
}

TEST_F(TransferFileRunTest, ACitiBankRunWithoutTheAccountsIdentifierWritesAndMarksNothing)
{
    // Blanks count as no identifier. The case that succeeds has to come last, since the mark it
    // leaves on the voucher stays and would spoil a later check for an unmarked one.
    const struct {
        const char* name;
        QByteArray identifier;
        bool written;
    } cases[] = {
        {"none", "", false},
        {"blanks", "   ", false},
        {"an identifier", "CITI0042", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, so that the file's existence tells about this case alone.
        QFile::remove(bank_ + QStringLiteral("CEG.IMP"));
        TransferRun run = PayingRun();
        run.citiIdentifier = c.identifier;
        // Set in all the cases, leaving the identifier as the one difference between them.
        run.citiDateFormat = QStringLiteral("YYMMDD");
        const TransferFileResult result = Write(6, TwoItems(), {}, run);
        EXPECT_EQ(result.error.isEmpty(), c.written) << result.error.toStdString();
        EXPECT_EQ(QFile::exists(bank_ + QStringLiteral("CEG.IMP")), c.written);
        EXPECT_EQ(result.marked, c.written ? 1 : 0);
        EXPECT_EQ(Stored("00000001").fejjel & 0x02, c.written ? 0x02 : 0);
        if (c.written) {
            EXPECT_TRUE(Bytes(result.fileName).startsWith("0\r\n11\r\n1\r\n         7\r\n2\r\nCITI0042\r\n"));
        } else {
            EXPECT_EQ(result.error, QStringLiteral("A bankszámlához nincs CitiBank azonosító"));
        }
    }
}

TEST_F(TransferFileRunTest, AFolderThatCannotBeWrittenNamesTheFileAndMarksNothing)
{
    const vouchers::THeader stored = Stored("00000001");
    // The whole record is kept as bytes, so a change to any field would show, not just one to the
    // mark.
    const QByteArray before(reinterpret_cast<const char*>(&stored), sizeof stored);
    // Never created, so the file cannot be opened there. The error must give the full path that
    // was tried.
    const QString missing = installation_.CompanyDir() + QStringLiteral("nincs/ilyen/");
    const TransferFileResult result = Write(1, TwoItems(), missing);
    EXPECT_TRUE(result.error.contains(missing + QStringLiteral("atutal.txt")))
        << result.error.toStdString();
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(result.marked, 0);
    const vouchers::THeader after = Stored("00000001");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&after), sizeof after), before);
}

TEST_F(TransferFileRunTest, AnAppendingFormatKeepsWhatTheFileHeld)
{
    QFile old(bank_ + QStringLiteral("atutal.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier\r\n");
    old.close();
    const TransferFileResult result = Write(1, TwoItems());
    const QByteArray file = Bytes(result.fileName);
    EXPECT_TRUE(file.startsWith("earlier\r\n"));
    // 9 bytes of "earlier" with its line end, 293 for each of the two orders and one closing byte:
    // 596.
    EXPECT_EQ(file.size(), 9 + 2 * 293 + 1);
}

// Account numbers and amounts are the user's: every file of a run, new,
// appended to or written over, is readable by its user alone, or by the
// group the setting names.
TEST_F(TransferFileRunTest, TheFilesAreTheUsersAloneOrTheNamedGroups)
{
    // The process's own group, because an ordinary user may hand a file just to a group he belongs
    // to. A group id need not have a name, hence the check.
    const struct group* own = getgrgid(getgid());
    ASSERT_NE(own, nullptr);
    const QString ownGroup = QString::fromLocal8Bit(own->gr_name);
    struct Case {
        const char* Name;
        int Mode;
        bool Existing;  // a file readable by all stands there
        QString Group;
        mode_t Expected;
    };
    // The cases share one folder and the files stay, so the new file has to come first. Mode 3
    // replaces atutal.txt, mode 1 appends to it, and mode 8 writes a pair under other names.
    const Case cases[] = {
        {"a new file", 3, false, {}, 0600},
        {"written over", 3, true, {}, 0600},
        {"appended to", 1, true, {}, 0600},
        {"the named group", 1, true, ownGroup, 0660},
        {"both files of a pair", 8, false, {}, 0600},
    };
    QFile old(bank_ + QStringLiteral("atutal.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Existing) {
            // Append creates the file if need be and keeps what is there. The permissions are then
            // widened to 0644, so the expected mode can come only from the run itself.
            ASSERT_TRUE(old.open(QIODevice::Append));
            old.write("earlier\r\n");
            old.close();
            ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther));
        }
        const TransferFileResult result = Write(c.Mode, TwoItems(), {}, PayingRun(), c.Group);
        ASSERT_EQ(result.error, QString());
        QStringList files = {result.fileName};
        // In mode 8 the result names the T file, so its C partner is added by hand.
        if (c.Mode == 8)
            files << bank_ + QStringLiteral("C00.DAT");
        for (const QString& file : files) {
            const struct stat status = Status(file);
            // The mask drops the file type and keeps the permission bits with the set-id and
            // sticky ones.
            EXPECT_EQ(status.st_mode & 07777, c.Expected) << file.toStdString();
            if (!c.Group.isEmpty()) {
                EXPECT_EQ(status.st_gid, own->gr_gid);
            }
        }
    }
    // An unknown group stops the run with an error naming it. The run does not fall back to the
    // user's own permissions.
    const TransferFileResult unknown = Write(3, TwoItems(), {}, PayingRun(), QStringLiteral("nincs-ilyen-csoport"));
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("nincs-ilyen-csoport"))) << unknown.error.toStdString();
    EXPECT_EQ(unknown.written, 0);
    EXPECT_EQ(unknown.marked, 0);
}

// A link in the bank folder where the run's file goes is refused, in the
// appending formats and the others: the file it names stays as it was and
// no voucher is marked.
TEST_F(TransferFileRunTest, ALinkInPlaceOfTheFileIsRefusedAndNothingIsMarked)
{
    // Outside the bank folder, so a write that followed the link would change a file elsewhere.
    const QString victim = installation_.RootDir() + QStringLiteral("mas.txt");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("valaki mase\r\n");
    file.close();
    const QString link = bank_ + QStringLiteral("atutal.txt");
    ASSERT_TRUE(QFile::link(victim, link));
    // Mode 1 would append through the link and mode 3 would write over it. Both have to refuse and
    // leave the link itself in place.
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        const TransferFileResult result = Write(mode, TwoItems());
        EXPECT_TRUE(result.error.contains(link)) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QStringLiteral("hivatkozás"))) << result.error.toStdString();
        EXPECT_EQ(result.written, 0);
        EXPECT_EQ(Stored("00000001").fejjel, 0);
        EXPECT_EQ(Bytes(victim), QByteArray("valaki mase\r\n"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST_F(TransferFileRunTest, OtpPairsAreNumberedOnAndEarlierPairsKept)
{
    // Without a header, so these runs mark nothing and the other voucher is still untouched for
    // the last check.
    const std::vector<TransferItem> items = {{Order("2/00000002", 50), {}}};
    EXPECT_EQ(Write(8, items).fileName, bank_ + QStringLiteral("T00.DAT"));
    EXPECT_EQ(Write(8, items).fileName, bank_ + QStringLiteral("T01.DAT"));
    for (const char* name : {"C00.DAT", "T00.DAT", "C01.DAT", "T01.DAT"})
        EXPECT_TRUE(QFile::exists(bank_ + QString::fromLatin1(name))) << name;
    // The C file holds just the ordering account and a line end. The T file has the orders, 180
    // bytes for one.
    EXPECT_EQ(Bytes(bank_ + QStringLiteral("C01.DAT")), QByteArray("117730161111111800000000\r\n"));
    EXPECT_EQ(Bytes(bank_ + QStringLiteral("T01.DAT")).size(), 180);

    // Numbering goes on from the highest pair, not into the first gap: 02 is free, but after 99 no
    // two-digit number is left and the run ends in an error.
    QFile last(bank_ + QStringLiteral("C99.DAT"));
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.close();
    // This order does carry its header, so an unmarked voucher afterwards shows that the failed
    // run left it alone.
    const TransferFileResult full = Write(8, {{Order("2/00000001", 1000), Invoice("00000001")}});
    EXPECT_FALSE(full.error.isEmpty());
    EXPECT_EQ(full.written, 0);
    EXPECT_EQ(Stored("00000001").fejjel, 0);
    // The two pairs and the empty C99.DAT: the failed run left no file behind.
    EXPECT_EQ(QDir(bank_).entryList(QDir::Files).size(), 5);
}

} // namespace
