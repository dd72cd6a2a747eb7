// A voucher made and saved from a template and plain rows: the given
// movement code, the payment mode and due date, VAT-exempt kinds and the
// 255-row limit.
#include "app/vouchers/VoucherFromRows.h"

#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/helpers/WorkCalendar.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchertest {
namespace {

using vouchers::SetText;

// These codes must differ from those of the base fixture (10 and 11) and from the ones single
// tests add (61 to 66 and 70), as all of them are records of the same table.
constexpr uint16_t kTransferMove = 50;
constexpr uint16_t kExemptMove = 51;

// Adds two movement codes, an article without stock and a work calendar to the base company, and
// keeps one saver bound to the same tables the helpers read. The saver is a member of the derived
// class, so it is destroyed before man_.
class VoucherFromRowsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        for (uint16_t code : {kTransferMove, kExemptMove}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, kDebit);
            SetText(movement.fk2, kCredit);
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            // This field is the only difference between the two movements apart from their code,
            // so the VAT result of the exempt test comes from it.
            movement.ado = code == kExemptMove ? 25 : 0;
            InsertRecord(man_.Mozgas(), movement);
        }
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "TCKOD");
        InsertRecord(man_.Ctorzs(), article);
        // The due date in work days is counted on this calendar, so it has to cover the year of
        // the template's date, 2007.
        SaveWorkCalendar(WorkCalendarPath(installation_.ProgramDir(), QStringLiteral("07")), DefaultWorkCalendar(2007));
        settings_ = Settings();
        saver_ = std::make_unique<vouchers::TTetelSave>(settings_);
        saver_->BindTables(&man_);
    }

    // The type stays 0 here because the options carry the wanted one: with options.btip = 8 the
    // saved voucher has type 8. The century bytes are set by hand, since the header starts from
    // ZeroHeader and not from InitVoucherHeader.
    THeader Template() const
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = 0;
        SetText(header.bszam, "KIV1");
        const uint8_t date[3] = {7, 3, 9};  // a Friday
        std::memcpy(header.bdatum, date, 3);
        header.tdatum[0] = header.kdatum[0] = 20;
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        SetText(header.ugyf, kCustomer);
        SetText(header.bszam, "KIV1");
        header.stat = 1;
        return header;
    }

    // Each row asks for VAT code 27, so a stored code of 0 can only come from the movement kind.
    // Equal VAT codes also mean that many rows together need a single VAT row.
    static vouchers::TVoucherRowInput Row(double amount)
    {
        vouchers::TVoucherRowInput row{};
        SetText(row.ckod, "TCKOD");
        SetText(row.deviza, "");
        SetText(row.muszam, "");
        SetText(row.me, "");
        SetText(row.szoveg, "Automatikus kp átvezetés");
        row.ertek = amount;
        row.afa = 27;
        row.tettip = 2;
        return row;
    }

    void TearDown() override
    {
        // Ert() is shared by the whole process, so the movement codes a test puts in it would
        // reach later tests without this reset.
        Ert() = Tert();
        VoucherTest::TearDown();
    }

    vouchers::TVoucherSettings settings_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
};

TEST_F(VoucherFromRowsTest, ACashTransferTakesTheGivenCodeAndTheCashTerm)
{
    Sysr().fiztoltmod = false;
    // Element 3 belongs to payment mode 3, the one the saved voucher is expected to have.
    Sysr().fizhatn[3] = 5;
    vouchers::TVoucherFromRows options;
    options.btip = 8;
    options.movementCode = kTransferMove;
    options.vatRows = false;
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    ASSERT_TRUE(vouchers::CreateVoucherFromRows(man_, Template(), {Row(1500), Row(200)}, options, saver_.get(), key));
    THeader saved{};
    // Only the key comes back from the call. Copied to the front of an empty header, it is enough
    // for Stored to read the full record.
    std::memcpy(&saved, key, sizeof key);
    saved = Stored(saved);
    EXPECT_EQ(saved.btip, 8);
    EXPECT_EQ(saved.fizmo, 3);
    // Five calendar days from the template's 9 March give the 14th. Counting from the fixture's
    // today, the 15th, would give the 20th.
    const uint8_t due[4] = {20, 7, 3, 14};
    EXPECT_EQ(std::memcmp(saved.fdatum, due, 4), 0);
    EXPECT_EQ(saved.htip, 0);
    EXPECT_EQ(QByteArray(saved.hszam, 4), "KIV1");
    EXPECT_EQ(RowCount(saved), 2);
    EXPECT_DOUBLE_EQ(saved.ertek, 1700);

    // Work days only: five of them after Friday 9 March.
    Sysr().fizhatmod = true;
    // The same term of five now skips the weekend of the 10th and 11th and runs over 12, 13, 14,
    // 15 and 16 March.
    ASSERT_TRUE(vouchers::CreateVoucherFromRows(man_, Template(), {Row(10)}, options, saver_.get(), key));
    std::memcpy(&saved, key, sizeof key);
    saved = Stored(saved);
    const uint8_t workDue[4] = {20, 7, 3, 16};
    EXPECT_EQ(std::memcmp(saved.fdatum, workDue, 4), 0);
}

// No movement code is given in the options, so the choice falls to the settings. Each setting has
// a code of its own, so the stored code tells which one was taken. No case expects 65; it is there
// to show up if the wrong setting is read.
TEST_F(VoucherFromRowsTest, RowsWithoutAnAssignmentTakeTheQualificationsAndTheDeliveryNoteCodes)
{
    Tert& ert = Ert();
    ert.vevojovair = 61;
    ert.szallszla1 = 62;
    ert.szalljov1 = 63;
    ert.szallszld1 = 64;
    ert.kiszallito = 65;
    ert.kpszallito = 66;
    // Whichever code is chosen, it has a movement record with both accounts.
    for (uint16_t code = 61; code <= 66; ++code) {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        SetText(movement.fk1, kDebit);
        SetText(movement.fk2, kCredit);
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        InsertRecord(man_.Mozgas(), movement);
    }
    // Type 12 with etip 0, 3 and 2 leads to 62, 63 and 61. The foreign case repeats etip 3 and
    // differs only in its currency, so 64 instead of 63 shows that the currency decides there.
    struct Case {
        const char* id;
        uint8_t btip, etip;
        const char* currency;
        uint16_t expected;
    } cases[] = {
        {"note", 12, 0, "", 62},
        {"note qualified 3", 12, 3, "", 63},
        {"note qualified 2: the credit code wins", 12, 2, "", 61},
        {"foreign note", 12, 3, "EUR", 64},
        {"cash debit: its default", 8, 0, "", 66},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        vouchers::TVoucherFromRows options;
        options.btip = c.btip;
        options.vatRows = false;
        // The cases are about movement codes only, so the payment terms are kept out of them.
        options.setPaymentAndDueDate = false;
        THeader tmpl = Template();
        tmpl.etip = c.etip;
        // Each case gets its own number, KIV1 to KIV5, as all five vouchers are saved into the
        // same company.
        SetText(tmpl.bszam, QByteArray("KIV" + QByteArray::number(++number)).constData());
        vouchers::TVoucherRowInput row = Row(100);
        SetText(row.deviza, c.currency);
        row.devertek = 1;
        uint8_t key[vouchers::kVoucherKeyLength] = {};
        ASSERT_TRUE(vouchers::CreateVoucherFromRows(man_, tmpl, {row}, options, saver_.get(), key));
        vouchers::TRow stored{};
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, key, sizeof key);
        // Byte 12 follows the voucher's part of the key and selects the row, here the first. The
        // lookup asks for an exact match, so it has to be filled.
        rowKey[12] = 1;
        ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &stored, 0, rowKey));
        EXPECT_EQ(Unpacked(stored.kod), c.expected);
    }
}

// The input row carries VAT code 27 and the movement kind has ado 25; the stored row must have
// code 0 and still keep the given movement code.
TEST_F(VoucherFromRowsTest, AVatExemptMovementKindSavesVatCodeZero)
{
    vouchers::TVoucherFromRows options;
    options.movementCode = kExemptMove;
    options.vatRows = false;
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    ASSERT_TRUE(vouchers::CreateVoucherFromRows(man_, Template(), {Row(100)}, options, saver_.get(), key));
    vouchers::TRow row{};
    uint8_t rowKey[255] = {};
    std::memcpy(rowKey, key, sizeof key);
    rowKey[12] = 1;
    ASSERT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, rowKey));
    EXPECT_EQ(row.afa, 0);
    EXPECT_EQ(Unpacked(row.kod), kExemptMove);
}

// Checks the limit from both sides: 256 plain rows are refused, 255 rows plus one VAT row also
// make 256 and are refused, and 254 plus one make 255 and are saved.
TEST_F(VoucherFromRowsTest, MoreThan255RowsAreRefusedAndNothingIsSaved)
{
    // A VAT movement for the invoice's rows and the VAT article of its rows.
    constexpr uint16_t kVatMove = 70;
    auto vat = Zero<schema::MOZGAS_Record>();
    vat.kod = kVatMove;
    SetText(vat.fk1, kDebit);
    SetText(vat.fk2, kCredit);
    SetText(vat.fk3, "");
    SetText(vat.fk4, "");
    InsertRecord(man_.Mozgas(), vat);
    auto vatArticle = Zero<schema::CTORZS_Record>();
    SetText(vatArticle.ckod, "AFA");
    // The same code as in Row, so this article fits the VAT of the test's rows.
    vatArticle.afa = 27;
    vatArticle.afakapcs = 2;
    InsertRecord(man_.Ctorzs(), vatArticle);
    saver_->Settings.afakod = "AFA     ";
    // Pairs the rows' movement 50 with movement 70 for their VAT row.
    saver_->Settings.kindPairs[0][0] = {kTransferMove, kVatMove};

    const struct {
        const char* name;
        size_t rows;
        bool vatRows;
        const char* message;
    } cases[] = {
        {"256 rows", 256, false, "Tételszám: 256"},
        {"255 rows and their VAT row", 255, true, "Az ÁFA sorok képzéséhez törölni kell a tételekből"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vouchers::TVoucherFromRows options;
        options.btip = 1;
        options.movementCode = kTransferMove;
        options.vatRows = c.vatRows;
        const std::vector<vouchers::TVoucherRowInput> rows(c.rows, Row(1));
        // Taken anew in each round and after the master records are inserted, so the comparison
        // covers nothing but the refused call.
        const TStoreCopy before = CopyOfStore();
        uint8_t key[vouchers::kVoucherKeyLength] = {};
        EXPECT_FALSE(vouchers::CreateVoucherFromRows(man_, Template(), rows, options, saver_.get(), key));
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.message));
        EXPECT_EQ(CopyOfStore(), before);
    }

    // 254 rows take their VAT row as the 255th.
    vouchers::TVoucherFromRows options;
    options.btip = 1;
    // vatRows keeps its default here; the 255 stored rows from 254 given ones show that the VAT
    // row was added.
    options.movementCode = kTransferMove;
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    ASSERT_TRUE(vouchers::CreateVoucherFromRows(man_, Template(), std::vector<vouchers::TVoucherRowInput>(254, Row(1)),
                                                options, saver_.get(), key))
        << boxes_.LastBox().Text.toStdString();
    THeader saved{};
    std::memcpy(&saved, key, sizeof key);
    EXPECT_EQ(RowCount(Stored(saved)), 255);

    // An empty list does nothing and succeeds.
    const TStoreCopy before = CopyOfStore();
    // The copy before this call already contains the 255-row voucher, so equality means that this
    // call alone wrote nothing.
    EXPECT_TRUE(vouchers::CreateVoucherFromRows(man_, Template(), {}, options, saver_.get(), key));
    EXPECT_EQ(CopyOfStore(), before);
}

} // namespace
} // namespace vouchertest
