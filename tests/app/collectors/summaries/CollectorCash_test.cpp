// Cash settlement of a collector's selected vouchers: only valid invoices
// of which nothing is settled get a cash voucher, and only where the
// numbering of the cash voucher allows one.
#include "app/collectors/summaries/rules/CollectorCash.h"

#include "app/vouchers/TTetelSave.h"
#include "base/core/TSysr.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/collectors/summaries/CollectorFixture.h"

namespace collectortest {
namespace {

// Builds invoices in different states of payment, settles a selection of them in cash and reads
// the resulting vouchers back from the tables. SetUp stores the partner, articles, accounts and
// the movement that a settlement needs, and points the system settings at them. Invoice() and
// Receipt() then produce the open, settled and partly settled cases. The second test checks only
// the numbering rule, on system settings of its own.
constexpr uint16_t kSettlement = 50;

class CollectorCashTest : public CollectorTest {
protected:
    void SetUp() override
    {
        CollectorTest::SetUp();
        AddPartner("P1", "Vevő Kft");
        AddArticle("ALMA", "Alma");
        AddArticle("TCKOD", "Pénztár");
        for (const char* code : {"381", "311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            Put(account.kod, code);
            account.tipus = 2;
            InsertRecord(man_.Szamla(), account);
        }
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kSettlement;
        Put(movement.fk1, "311");
        Put(movement.fk2, "911");
        Put(movement.fk3, "");
        Put(movement.fk4, "");
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
        // The settings name the movement by code, so this has to be the code stored just above;
        // its accounts 311 and 911 are also the ones Invoice() puts on its rows.
        Sysr().tfkv = kSettlement;
        Sysr().bizazonmod = false;
        Sysr().bizfill = true;
        // Padded with blanks to eight characters, like the article code below it.
        settings_.penztar = "381     ";
        settings_.tckod = "TCKOD   ";
        settings_.bizfill = true;
    }
    void TearDown() override
    {
        // The system settings are shared by the whole program, so they are replaced by default
        // ones as a whole and none of the values set here reach another test.
        Sysr() = TSysr();
        CollectorTest::TearDown();
    }

    // An invoice row on the partner account 311.
    vouchers::THeader Invoice(uint8_t btip, const char* number, double value, uint8_t stat = 1)
    {
        vouchers::THeader header = AddVoucher(btip, number, "P1", 5, {{"T1", "ALMA", 1, value}}, value, stat);
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, 1, key);
        vouchers::TRow row{};
        // The row key is copied into a buffer of the engine's largest key length, since the engine
        // is handed a key buffer and not a length.
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key, sizeof key);
        // The read also makes the row the current record, which is the one the update below
        // rewrites; without it the update would have no row to work on.
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &row, 0, buffer));
        Put(row.fk1, "311");
        Put(row.fk2, "911");
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kUpdate, &row, 0, buffer));
        return header;
    }

    // A cash voucher of the amount referring to the invoice.
    void Receipt(const vouchers::THeader& invoice, const char* number, double amount)
    {
        vouchers::THeader header = AddVoucher(7, number, "P1", 0, {}, amount);
        header = Stored(header);
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, 8);
        // The reference holds the century in front of the date, the invoice only year, month and
        // day, so its three bytes go in one place further on.
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        uint8_t key[engine::kMaxKeyLength] = {};
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
    }

    // The numbers of the cash vouchers that refer to an invoice.
    QStringList CashVouchersFor()
    {
        // Collects the number of the invoice referred to, not the cash voucher's own. Receipt()
        // does not set res71 to 99, so its vouchers P1 and P2 are left out and only those made by
        // the settlement count.
        QStringList invoices;
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool found = man_.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); found;
             found = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (header.btip == 7 && header.res71 == 99)
                invoices << QString::fromLatin1(header.hszam, 8).trimmed();
        return invoices;
    }

    vouchers::TVoucherSettings settings_;
};

TEST_F(CollectorCashTest, OnlyValidInvoicesWithNothingSettledAreSettled)
{
    const vouchers::THeader open = Invoice(1, "NYITOTT", 1000);
    const vouchers::THeader settled = Invoice(1, "RENDEZETT", 1000);
    Receipt(settled, "P1", 1000);
    const vouchers::THeader part = Invoice(1, "RESZBEN", 1000);
    Receipt(part, "P2", 400);
    // Nothing is settled on a voided invoice, so its state is the same as that of the open one.
    // Leaving it out of the settlement therefore has to rest on its validity and not on the
    // settlement state.
    const vouchers::THeader voided = Invoice(1, "SZTORNO", 1000, 0);
    const vouchers::THeader note = Invoice(12, "SZLEV", 1000);

    struct TCase {
        const vouchers::THeader* voucher;
        collectors::TSettlementState state;
    };
    for (const TCase& c : {TCase{&open, collectors::TSettlementState::Nothing},
                           TCase{&settled, collectors::TSettlementState::Settled},
                           TCase{&part, collectors::TSettlementState::Partly},
                           TCase{&voided, collectors::TSettlementState::Nothing},
                           TCase{&note, collectors::TSettlementState::NoInvoice}}) {
        SCOPED_TRACE(QString::fromLatin1(c.voucher->bszam, 8).toStdString());
        EXPECT_EQ(collectors::SettlementStateOf(man_, *c.voucher), c.state);
    }

    std::vector<collectors::TVoucherKey> selected;
    // The open invoice comes last, so the four before it must be passed over without ending the
    // run.
    for (const vouchers::THeader* header : {&settled, &part, &voided, &note, &open}) {
        collectors::TVoucherKey key{};
        // Takes the key from the first bytes of the header, which requires the key fields to stand
        // at the start of the record in key order.
        std::memcpy(key.data(), header, key.size());
        selected.push_back(key);
    }
    boxes_.Answer(mrYes);
    vouchers::TTetelSave saver(settings_);
    // Gives the saver the fixture's tables, the same ones that CashVouchersFor() and
    // SettlementStateOf() read afterwards.
    saver.BindTables(&man_);
    EXPECT_EQ(collectors::SettleInCash(man_, selected, &saver), 1);
    // One box for five selected vouchers: the four that cannot be settled are passed over without
    // a question.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Számla kiegyenlítése pénztárba?")));
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("NYITOTT"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(CashVouchersFor(), QStringList{QStringLiteral("NYITOTT")});
    EXPECT_EQ(collectors::SettlementStateOf(man_, open), collectors::TSettlementState::Settled);
}

TEST_F(CollectorCashTest, TheNumberingOfTheCashVoucherDecidesWhetherItMayBeMade)
{
    struct TCase {
        const char* id;
        bool prefixMode;
        bool series;
        const char* prefix7;
        const char* prefix8;
        bool customer, supplier;
    };
    // Without prefix mode the series flag alone decides, so "series off" refuses both sides
    // although both prefixes are filled. In prefix mode the flag has no say: the third case allows
    // customers with the series off. A prefix of blanks counts as none.
    const std::vector<TCase> cases = {
        {"series on", false, true, "", "", true, true},
        {"series off", false, false, "PK", "PT", false, false},
        {"prefix of cash receipts only", true, false, "PK", "  ", true, false},
        {"prefix of cash payments only", true, true, "", "PT", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A local object, so the cases leave the shared system settings alone.
        TSysr system;
        system.bizazonmod = c.prefixMode;
        system.bizfill = c.series;
        system.bizazon[7] = c.prefix7;
        system.bizazon[8] = c.prefix8;
        // Voucher type 1 follows prefix 7 and type 2 follows prefix 8, so with only "PK" at 7 a
        // customer invoice may be settled and a supplier's may not.
        EXPECT_EQ(collectors::CanSettleInCash(system, 1), c.customer);
        EXPECT_EQ(collectors::CanSettleInCash(system, 2), c.supplier);
    }
}

} // namespace
} // namespace collectortest
