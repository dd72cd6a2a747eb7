// Transfer of a saved voucher into another company of the installation by
// the transport rules of PARAM.
#include "app/vouchers/VoucherTransfer.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/core/CodePage.h"
#include "base/settings/TParamIni.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <filesystem>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

constexpr uint16_t kMirrorCode = 30;

// CEG02 is a copy of the company with its own movement code 30; VEVO01
// stands for CEG02, and invoices to it go there as type 2 vouchers of
// partner VEVO02 into warehouse RAKT01 with movement code 30 (or the
// code the rule names).
class VoucherTransferTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // The source tables are closed before their folder is copied file by file, so the copy is
        // not taken from files this manager holds open.
        man_.CloseAll();
        const std::filesystem::path root = installation_.RootDir().toStdString();
        std::filesystem::copy(root / "CEG01", root / "CEG02", std::filesystem::copy_options::recursive);
        // A second table manager pointed at the copy, so that the tests can look into the target
        // without switching the folder of man_.
        target_.DefaultFolder = installation_.RootDir() + QStringLiteral("CEG02/");
        target_.Folder = target_.DefaultFolder;
        // The target numbers its supplier invoices with a prefix of its own.
        installation_.WriteParameterFile(target_.Folder, QStringLiteral("SYSTEM.INI"),
                                         {QStringLiteral("bizazonmod=igen"), QStringLiteral("bizazon2=BE")});
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kMirrorCode;
        movement.ervenyes = 1;
        SetText(movement.fk1, kCredit);
        SetText(movement.fk2, kDebit);
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        // Inserted after the copy and into the target alone, so the source company does not get
        // this code from here. Its credit account stands first, which lets a test tell from fk1
        // that the mirror's accounts came from this record.
        InsertRecord(target_.Mozgas(), movement);
    }
    void TearDown() override
    {
        // The target's tables are closed before the base class takes the installation down.
        target_.CloseAll();
        FreeParamIni();
        VoucherTest::TearDown();
    }
    // code 0: a PARAM file without rules.
    void Rules(int code, const char* targetPartner = kPlainPartner)
    {
        // Each arg() fills the lowest marker left, so the calls run customer, code, partner
        // although %3 stands before %2 in the text. Rules(30) gives "p=VEVO01,CEG02" and
        // "r=CEG01,CEG02,1,2,VEVO02,RAKT01,30".
        const QString rules = code == 0 ? QString()
                                        : QStringLiteral("[PARTNER_CEG]\r\np=%1,CEG02\r\n[BIZTRANSPORT]\r\n"
                                                         "r=CEG01,CEG02,1,2,%3,RAKT01,%2\r\n")
                                              .arg(QString::fromLatin1(kCustomer))
                                              .arg(code)
                                              .arg(QString::fromLatin1(targetPartner));
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), ToCp1250(rules));
        // Comes after the write, so that rules read earlier are let go and the next transfer works
        // by the new file; the case loop below rewrites it every round.
        FreeParamIni();
    }
    int Vouchers(TTopMan& man)
    {
        THeader header;
        uint8_t key[255] = {};
        int count = 0;
        // Walks the table until a read does not succeed, so an empty table counts 0. The tests
        // compare counts from before and after a transfer, as the target starts as a copy with
        // whatever vouchers that brought.
        for (bool more = man.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = man.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            ++count;
        return count;
    }
    TTopMan target_;
};

TEST_F(VoucherTransferTest, ATransferWritesTheMirrorAndMarksTheSourceInOneGo)
{
    Rules(kMirrorCode);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{500, 2}}, items);
    // The source has to be stored first, because the transfer also marks it in the tables.
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    ASSERT_TRUE(vouchers::TransferVoucher(man_, Settings(), header, items, 1))
        << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());

    THeader mirrorKey = header;
    mirrorKey.btip = 2;
    THeader mirror;
    uint8_t key[255] = {};
    // The target chooses the mirror's number, so the full key is not known yet. Only the type byte
    // is set and the rest stays zero, which finds the first voucher of type 2 or higher; the check
    // of btip then rules out a higher one.
    std::memcpy(key, &mirrorKey, 1);
    ASSERT_TRUE(target_.Bizfej()->btrv(op::kGetGreaterOrEqual, &mirror, 0, key));
    EXPECT_EQ(mirror.btip, 2);
    // The prefix BE and six digits fill the eight bytes of the number.
    EXPECT_EQ(QByteArray(mirror.bszam, 8), "BE000001") << "numbered by the target's settings";
    EXPECT_EQ(QByteArray(mirror.ugyf, 6), "VEVO02");
    EXPECT_EQ(QByteArray(mirror.kulso_rakt, 6), "RAKT01");
    EXPECT_EQ(mirror.stat, 2);
    EXPECT_DOUBLE_EQ(mirror.ertek, 500);
    vouchers::TRow row;
    // Now the whole voucher key is known; followed by line number 1 it is the key of the mirror's
    // first row.
    std::memcpy(key, &mirror, vouchers::kVoucherKeyLength);
    key[vouchers::kVoucherKeyLength] = 1;
    ASSERT_TRUE(target_.Biztet()->btrv(op::kGetEqual, &row, 0, key));
    EXPECT_EQ(Unpacked(row.kod), kMirrorCode);
    EXPECT_EQ(QByteArray(row.fk1, 8), QByteArray(kCredit).leftJustified(8));

    // Read back from the table, so the checks see the stored mark and not just the header in
    // memory.
    const THeader source = Stored(header);
    EXPECT_EQ(source.stat, 2);
    // The source keeps the mirror's identification, cut to 25 characters; both sides are trimmed
    // because blanks at the ends do not matter.
    EXPECT_EQ(FromCp1250(QByteArrayView(source.LBszam, sizeof source.LBszam)).trimmed(),
              BizIdText(&mirror, u'b').left(25).trimmed());
}

// The mirror commits only with the source's mark: a source voucher that
// cannot be read again leaves no mirror behind.
TEST_F(VoucherTransferTest, AMirrorWhoseSourceCannotBeMarkedIsNotKept)
{
    Rules(kMirrorCode);
    TItems items;
    THeader header = Invoice("SZ1", {{500, 2}}, items);  // never saved
    const int targetVouchers = Vouchers(target_);
    EXPECT_FALSE(vouchers::TransferVoucher(man_, Settings(), header, items, 1));
    EXPECT_EQ(Vouchers(target_), targetVouchers);
    // The refusal must also end its transaction, not just leave the mirror out.
    EXPECT_FALSE(InTransaction());
}

TEST_F(VoucherTransferTest, WithoutARuleOrWithAMovementCodeTheTargetLacksNothingIsWritten)
{
    struct Case {
        const char* what;
        int code;
        const char* partner;
        const char* targetPartner;
        bool result;
    };
    // Having nothing to transfer counts as success, so the first two cases expect true; the last
    // two have a rule that cannot be carried out and expect false. In all four both companies must
    // stay as they were.
    const Case cases[] = {
        {"a partner that stands for no company", kMirrorCode, kPlainPartner, kPlainPartner, true},
        {"no rules at all", 0, kCustomer, kPlainPartner, true},
        {"a movement code missing in the target", 99, kCustomer, kPlainPartner, false},
        // Refused when it writes its rows: the rule's partner is not there.
        {"a save the target refuses", kMirrorCode, kCustomer, "NINCS1", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules(c.code, c.targetPartner);
        vouchers::TTetelSave saver(Settings());
        saver.BindTables(&man_);
        TItems items;
        // SZ1 to SZ4: the rounds share one source company, so each needs a voucher number of its
        // own.
        const QByteArray number = "SZ" + QByteArray::number(++n);
        THeader header = Invoice(number.constData(), {{500, 2}}, items);
        SetText(header.ugyf, c.partner);
        ASSERT_TRUE(SaveNew(saver, header, items, 1));
        // Taken after the save and before the transfer, so a difference at the end, a mark on the
        // source included, can only come from the transfer.
        const TStoreCopy source = CopyOfStore();
        const int targetVouchers = Vouchers(target_);
        EXPECT_EQ(vouchers::TransferVoucher(man_, Settings(), header, items, 1), c.result);
        EXPECT_EQ(Vouchers(target_), targetVouchers);
        EXPECT_FALSE(InTransaction());
        EXPECT_EQ(CopyOfStore(), source);
    }
}

} // namespace
} // namespace vouchertest
