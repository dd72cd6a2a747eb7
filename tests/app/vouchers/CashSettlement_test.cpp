// Settling an invoice in cash: the open amount decides the type and the
// accounts, a settled invoice saves nothing, an advance invoice is voided
// with the cash voucher in one transaction.
#include "app/vouchers/CashSettlement.h"

#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>

namespace vouchertest {
namespace {

using vouchers::SetText;

// SetUp inserts one movement record for each of these four codes. A code outside them, such as the
// 999 used further down, has no record.
constexpr uint16_t kSettlement = 50;
constexpr uint16_t kAdvanceSale = 60;
constexpr uint16_t kAdvanceCash = 61;
constexpr uint16_t kCashSettlementVat = 70;
constexpr const char* kCashDesk = "381";

// A test saves an invoice, may pay towards it with Receipt, calls Settle, and then looks up the
// outcome with CashVoucher. The fixture sets up movements, articles and settings so that an
// ordinary invoice settles on kSettlement and an advance invoice on kAdvanceCash.
class CashSettlementTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("MUSZAM.BDT")});
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, kCashDesk);
        account.tipus = 2;
        InsertRecord(man_.Szamla(), account);
        // All four movements carry the same kDebit and kCredit accounts. A settlement row that
        // shows the cash desk on one side therefore did not simply copy its accounts from the
        // movement.
        for (uint16_t code : {kSettlement, kAdvanceSale, kAdvanceCash, kCashSettlementVat}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, kDebit);
            SetText(movement.fk2, kCredit);
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        for (const char* code : {"TCKOD", "ELOLEG", "AFA"}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.mee, "db");
            article.afa = 27;
            InsertRecord(man_.Ctorzs(), article);
        }
        // These two codes are reached through Sysr() and Ert(), not through settings_. The tests
        // expect the first on an ordinary settlement row and the second on an advance row.
        Sysr().tfkv = kSettlement;
        Ert().eloleg7 = kAdvanceCash;
        settings_ = Settings();
        SetPenztar(settings_);
        // Article codes are padded with spaces to 8 characters, the width of the record field. The
        // comparison in isAdvanceItem takes the whole byte array, so an unpadded "ELOLEG" would
        // not match.
        settings_.tckod = "TCKOD   ";
        settings_.afakod = "AFA     ";
        settings_.isAdvanceItem = [](int, const QByteArray& article, int) { return article == "ELOLEG  "; };
        // Every entry gets the same two pairs, which tie the advance sale code and the advance
        // cash code to the same VAT movement.
        for (auto& pairs : settings_.kindPairs) {
            pairs[0] = {kAdvanceSale, kCashSettlementVat};
            pairs[1] = {kAdvanceCash, kCashSettlementVat};
        }
    }
    void TearDown() override
    {
        // Ert() outlives the fixture object, so it goes back to its default; otherwise eloleg7,
        // including the 999 set by one test, would carry over into later tests.
        Ert() = Tert();
        VoucherTest::TearDown();
    }

    // "381" becomes "381" followed by five spaces, matching the 8-character account field.
    static void SetPenztar(vouchers::TVoucherSettings& settings) { settings.penztar = QByteArray(kCashDesk).leftJustified(8, ' '); }

    // A saved customer invoice of the amount; its row is an advance when asked.
    THeader SavedInvoice(const char* number, double amount, bool advance = false)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 1}}, items);
        if (advance) {
            items[0].kod = kAdvanceSale;
            SetText(items[0].ckod, "ELOLEG");
        }
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        // EXPECT is used because a gtest ASSERT needs a function returning void. A failed save is
        // reported, but the helper still goes on to read the header back.
        EXPECT_TRUE(SaveNew(saver, header, items, 1));
        return Stored(header);
    }

    // A receipt of the amount referring to the invoice, on the partner account.
    void Receipt(const THeader& invoice, const char* number, double amount)
    {
        TItems items;
        THeader header = Invoice(number, {{amount, 0}}, items);
        header.btip = 7;
        // The receipt is tied to its invoice by type, number and date, while its own type and
        // number stay different from the invoice's.
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, 8);
        // hdatum is one byte longer than the part taken from bdatum: 20 goes first and the three
        // bytes of the invoice date follow it.
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        items[0].kod = kSettlement;
        // The cash desk is debited and the partner account credited, the same sides the test
        // expects of a type 7 settlement.
        SetText(items[0].fk1, kCashDesk);
        SetText(items[0].fk2, kDebit);
        SetText(items[0].ckod, "TCKOD");
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        ASSERT_TRUE(SaveNew(saver, header, items, 1));
    }

    // The cash voucher referring to the invoice and its rows.
    bool CashVoucher(const THeader& invoice, THeader& cash, std::vector<vouchers::TRow>& rows)
    {
        THeader voucher{};
        uint8_t key[255] = {};
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        // Walks the whole header table from its first record, because the voucher is sought by
        // what it refers to and its own number is not known here.
        for (bool found = man_.Bizfej()->btrv(engine::op::kGetFirst, &voucher, 0, key); found;
             found = man_.Bizfej()->btrv(engine::op::kGetNext, &voucher, 0, key)) {
            // A receipt made by Receipt also has type 7 and refers to the same invoice, but res71
            // is not set there. The value 99 tells the settlement voucher apart from it.
            if ((voucher.btip == 7 || voucher.btip == 8) && voucher.htip == invoice.btip
                && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0 && voucher.res71 == 99) {
                cash = voucher;
                rows.clear();
                // Row numbers start at 1 and run up to tetdb. Each row is read by its full key, so
                // a row missing from the table fails the EXPECT.
                for (int line = 1; line <= voucher.tetdb; ++line) {
                    vouchers::TRow row{};
                    uint8_t rowKey[255] = {};
                    vouchers::RowKeyOf(voucher, uint8_t(line), *reinterpret_cast<uint8_t(*)[13]>(rowKey));
                    EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, rowKey));
                    rows.push_back(row);
                }
                return true;
            }
        }
        return false;
    }

    bool Settle(const THeader& invoice, int* printed = nullptr)
    {
        vouchers::TTetelSave saver(settings_);
        saver.BindTables(&man_);
        // The callback runs when the voucher is to be printed, so printed counts the calls and
        // stays 0 when nothing was saved.
        return vouchers::CreateCashSettlementVoucher(man_, invoice, &saver, [&](const THeader&) {
            EXPECT_FALSE(InTransaction());  // printed after the commit
            if (printed)
                ++*printed;
        });
    }

    vouchers::TVoucherSettings settings_;
};

TEST_F(CashSettlementTest, TheOpenAmountGivesTheTypeAndTheAccounts)
{
    struct TCase {
        const char* invoice;
        double value, paid;
        int type;
        const char* debit;
        const char* credit;
        double amount;
    };
    // SZ1 leaves 1000 - 750 = 250 open: type 7, with the cash desk debited. SZ2 is overpaid, 1000
    // - 1040 = -40: type 8, with the two accounts swapped and the amount stored as a positive 40.
    for (const TCase& c : {TCase{"SZ1", 1000, 750, 7, kCashDesk, kDebit, 250},
                           TCase{"SZ2", 1000, 1040, 8, kDebit, kCashDesk, 40}}) {
        const THeader invoice = SavedInvoice(c.invoice, c.value);
        Receipt(invoice, (QByteArray("PB") + c.invoice).constData(), c.paid);
        int printed = 0;
        ASSERT_TRUE(Settle(invoice, &printed)) << c.invoice;
        EXPECT_EQ(printed, 1);
        THeader cash{};
        std::vector<vouchers::TRow> rows;
        ASSERT_TRUE(CashVoucher(invoice, cash, rows)) << c.invoice;
        EXPECT_EQ(cash.btip, c.type) << c.invoice;
        EXPECT_EQ(cash.fizmo, 3);
        EXPECT_EQ(cash.stat, 1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(QByteArray(rows[0].fk1, 8).trimmed(), c.debit) << c.invoice;
        EXPECT_EQ(QByteArray(rows[0].fk2, 8).trimmed(), c.credit) << c.invoice;
        EXPECT_EQ(QByteArray(rows[0].ckod, 8).trimmed(), "TCKOD");
        EXPECT_EQ(Unpacked(rows[0].kod), kSettlement);
        EXPECT_DOUBLE_EQ(rows[0].ertek, c.amount) << c.invoice;
    }
}

TEST_F(CashSettlementTest, ASettledInvoiceSavesNothing)
{
    const THeader invoice = SavedInvoice("SZ1", 1000);
    Receipt(invoice, "PB1", 1000);
    // Copied after the receipt is saved, so that any difference later can only come from Settle.
    const TStoreCopy before = CopyOfStore();
    int printed = 0;
    EXPECT_FALSE(Settle(invoice, &printed));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Kiegyenlítve"));
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(CashSettlementTest, AnAdvanceInvoiceIsVoidedWithItsSettlement)
{
    const THeader invoice = SavedInvoice("EL1", 100, true);
    ASSERT_TRUE(Settle(invoice));
    THeader cash{};
    std::vector<vouchers::TRow> rows;
    ASSERT_TRUE(CashVoucher(invoice, cash, rows));
    EXPECT_EQ(cash.btip, 7);
    // ASSERT, not EXPECT, because rows[0] and rows[1] are read below and a shorter vector would be
    // indexed out of range.
    ASSERT_GE(rows.size(), 2u);  // the advance row and its VAT row
    EXPECT_EQ(Unpacked(rows[0].kod), kAdvanceCash);
    EXPECT_EQ(QByteArray(rows[0].ckod, 8).trimmed(), "ELOLEG");
    EXPECT_DOUBLE_EQ(rows[0].ertek, 100);
    EXPECT_EQ(rows[1].tettip, 3);
    // Reads the invoice from the table again: Settle has set its status to 0, which marks a voided
    // voucher.
    EXPECT_EQ(Stored(invoice).stat, 0);
}

TEST_F(CashSettlementTest, AnAdvanceWithoutItsMovementSavesNothing)
{
    const THeader invoice = SavedInvoice("EL1", 100, true);
    // Changed only after the invoice is saved, so that the failure falls in the settlement and not
    // in the invoice's own save.
    Ert().eloleg7 = 999;  // no movement record: the advance row cannot be resolved
    const TStoreCopy before = CopyOfStore();
    int printed = 0;
    EXPECT_FALSE(Settle(invoice, &printed));
    EXPECT_EQ(printed, 0);
    // The copies must be equal as a whole: neither a cash voucher nor a voided invoice may remain
    // from the failed attempt.
    EXPECT_EQ(CopyOfStore(), before);
    EXPECT_EQ(Stored(invoice).stat, 1);
}

} // namespace
} // namespace vouchertest
