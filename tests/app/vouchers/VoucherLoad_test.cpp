#include "app/vouchers/VoucherLoad.h"

#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cmath>
#include <cstring>

using namespace vouchertest;
using namespace vouchers;

namespace {

namespace op = engine::op;

constexpr uint16_t kNamedCode = 20;

struct TStoredRow {
    uint8_t line;
    double amount;
    float quantity;
    uint8_t kind = 2;
    const char* article = kArticle;
    uint16_t kod = kNamedCode;
    uint8_t stat = 1;
};

class VoucherLoadTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        schema::MOZGAS_Record movement{};
        movement.kod = kNamedCode;
        SetText(movement.nev, "Eladás");
        Insert(man_.Mozgas(), movement);
    }
    void TearDown() override
    {
        Sysr() = TSysr();
        VoucherTest::TearDown();
    }

    template <typename Record>
    void Insert(TTopFile* file, Record& record)
    {
        uint8_t key[255] = {};
        ASSERT_TRUE(file->btrv(op::kInsert, &record, 0, key)) << file->Status;
    }

    static THeader Header(uint8_t type, const char* number, const char* partner, uint8_t tetdb)
    {
        THeader header = ZeroHeader();
        header.btip = type;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 10;
        SetText(header.ugyf, partner);
        header.stat = 1;
        header.tetdb = tetdb;
        return header;
    }

    TRow Row(const THeader& header, const TStoredRow& r)
    {
        TRow row{};
        std::memcpy(&row, &header, kVoucherKeyLength);
        row.sor = r.line;
        row.kod = r.kod;
        SetText(row.fk1, kDebit);
        SetText(row.fk2, kCredit);
        SetText(row.fk3, "F3");
        SetText(row.fk4, "F4");
        row.ertek = r.amount;
        SetText(row.ckod, r.article);
        row.vjel = 1;
        SetText(row.me, "kg");
        row.menny = r.quantity;
        row.afa = 27;
        SetText(row.szoveg, "sor szövege");
        row.stat = r.stat;
        row.tettip = r.kind;
        row.res143 = 1.5f;
        row.res147 = 47;
        row.res148 = 148148;
        char job[13];
        std::snprintf(job, sizeof job, "MUNKA%d", r.line);
        SetText(row.muszam, job);
        row.lar = float(r.line * 11);
        row.res169 = 16.9f;
        row.res181 = 81;
        row.res186 = 86;
        row.res187 = -187;
        row.tdatum[0] = 20;
        row.tdatum[1] = 7;
        row.tdatum[2] = 4;
        row.tdatum[3] = r.line;
        return row;
    }

    void Store(THeader header, const std::vector<TStoredRow>& rows)
    {
        Insert(man_.Bizfej(), header);
        for (const TStoredRow& r : rows) {
            TRow row = Row(header, r);
            Insert(man_.Biztet(), row);
        }
    }

    void StoreCurrency(const THeader& header, uint8_t line, const char* code, double foreign)
    {
        schema::BIZDEV_Record currency{};
        std::memcpy(&currency, &header, kVoucherKeyLength);
        currency.sor = line;
        currency.devertek = foreign;
        std::memcpy(currency.dev, code, 3);
        Insert(man_.Bizdev(), currency);
    }

    struct TLoaded {
        bool ok = false;
        bool splitRows = true;
        bool currency = true;
        QByteArray firstJob = "unchanged";
        int count = -1;
        THeader header{};
        TItems items{};
        TListPrices prices{};
    };

    TLoaded Load(const THeader& stored, bool withMovements = true)
    {
        TLoaded loaded;
        std::memset(loaded.items.data(), 0x5A, sizeof loaded.items);
        loaded.prices.fill(-1);
        loaded.header = ZeroHeader();
        std::memcpy(&loaded.header, &stored, kVoucherKeyLength);
        loaded.ok = LoadVoucherImageWithListPrices(
            man_.Bizfej(), man_.Biztet(), man_.Bizdev(), loaded.splitRows, loaded.firstJob, loaded.items,
            loaded.currency, loaded.count, loaded.header, man_.Ctorzs(),
            withMovements ? man_.Mozgas() : nullptr, loaded.prices);
        return loaded;
    }
};

QByteArray Text(const char* field, int length) { return QByteArray(field, length); }

TEST_F(VoucherLoadTest, AMissingLineIsSkippedAndTheRowsAfterItMoveUp)
{
    const THeader header = Header(1, "A1", kCustomer, 3);
    Store(header, {{1, 100, 4}, {3, 300, 0}});

    const TLoaded loaded = Load(header);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.count, 2);
    EXPECT_EQ(loaded.header.tetdb, 3);
    EXPECT_EQ(Text(loaded.header.ugyf, 6), QByteArray("VEVO01"));
    EXPECT_EQ(loaded.firstJob, QByteArray("MUNKA1      "));
    EXPECT_FALSE(loaded.currency);
    EXPECT_FALSE(loaded.splitRows);

    const TItemImage& first = loaded.items[0];
    EXPECT_EQ(Unpacked(first.kod), kNamedCode);
    EXPECT_EQ(Text(first.mozgasNev, 40), QByteArray("Eladás").leftJustified(40, ' '));
    EXPECT_EQ(Text(first.fk1, 32), QByteArray("311     911     F3      F4      "));
    EXPECT_EQ(Text(first.muszam, 12), QByteArray("MUNKA1      "));
    EXPECT_EQ(Text(first.deviza, 3), QByteArray("   "));
    EXPECT_EQ(Unpacked(first.arfolyam), 0);
    EXPECT_EQ(Unpacked(first.devertek), 0);
    EXPECT_EQ(Text(first.ckod, 8), QByteArray("CIKK1   "));
    EXPECT_EQ(Text(first.cikkNev, 40), QByteArray(40, '\0'));  // the fixture's article has no name
    EXPECT_EQ(Unpacked(first.vjel), 1);
    EXPECT_FLOAT_EQ(Unpacked(first.menny), 4);
    EXPECT_FLOAT_EQ(Unpacked(first.egysegar), 25);
    EXPECT_EQ(Text(first.me, 2), QByteArray("kg"));
    EXPECT_FLOAT_EQ(Unpacked(first.carried156), 1.5f);
    EXPECT_EQ(Unpacked(first.afa), 27);
    EXPECT_DOUBLE_EQ(Unpacked(first.ertek), 100);
    EXPECT_EQ(Text(first.szoveg, 40).trimmed(), QByteArray("sor szövege"));
    EXPECT_EQ(Unpacked(first.tettip), 2);
    EXPECT_EQ(Unpacked(first.carried218), 47);
    EXPECT_EQ(Unpacked(first.carried219), 81);
    EXPECT_EQ(Unpacked(first.sideList), 0u);
    const uint8_t date[3] = {7, 4, 1};
    EXPECT_EQ(std::memcmp(first.tdatum, date, 3), 0);
    EXPECT_EQ(Unpacked(first.carried231), 86);
    EXPECT_EQ(Unpacked(first.carried232), 148148);
    EXPECT_FLOAT_EQ(Unpacked(first.carried236), 16.9f);
    EXPECT_EQ(Unpacked(first.carried240), -187);

    // Line 3 sits at position 2; a zero quantity has no unit price.
    const TItemImage& second = loaded.items[1];
    EXPECT_DOUBLE_EQ(Unpacked(second.ertek), 300);
    EXPECT_EQ(second.tdatum[2], 3);
    EXPECT_EQ(Unpacked(second.egysegar), 0);
    // The rest of the array is cleared.
    const TItemImage zero{};
    EXPECT_EQ(std::memcmp(&loaded.items[2], &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&loaded.items[254], &zero, sizeof zero), 0);

    // List prices move up with their rows.
    EXPECT_FLOAT_EQ(loaded.prices[0], 11);
    EXPECT_FLOAT_EQ(loaded.prices[1], 33);
    EXPECT_FLOAT_EQ(loaded.prices[2], 0);
}

// A code missing from its master file is marked; a ledger row that names no
// article and no movement code shows blank names, not marks.
TEST_F(VoucherLoadTest, MissingNamesAreQuestionMarksAndARowWithoutCodesHasBlankNames)
{
    const THeader header = Header(1, "A2", kCustomer, 3);
    Store(header, {{1, 10, 1, 2, "NINCS", 999}, {2, 10, 1}, {3, 10, 0, 2, "", 0}});
    const QByteArray unknown(40, '?');

    const TLoaded loaded = Load(header);
    EXPECT_EQ(Text(loaded.items[0].cikkNev, 40), unknown);
    EXPECT_EQ(Text(loaded.items[0].mozgasNev, 40), unknown);
    EXPECT_EQ(Text(loaded.items[1].mozgasNev, 40).trimmed(), QByteArray("Eladás"));
    EXPECT_EQ(Text(loaded.items[2].cikkNev, 40), QByteArray(40, ' '));
    EXPECT_EQ(Text(loaded.items[2].mozgasNev, 40), QByteArray(40, ' '));

    const TLoaded withoutMovements = Load(header, false);
    EXPECT_EQ(Text(withoutMovements.items[1].mozgasNev, 40), unknown);
}

TEST_F(VoucherLoadTest, ACurrencyRowGivesTheRateAndTheForeignAmount)
{
    const THeader header = Header(1, "A3", kCustomer, 2);
    Store(header, {{1, 39000, 1}, {2, 500, 1}});
    StoreCurrency(header, 1, "EUR", 100);
    StoreCurrency(header, 2, "USD", 0);

    const TLoaded loaded = Load(header);
    EXPECT_TRUE(loaded.currency);
    EXPECT_EQ(Text(loaded.items[0].deviza, 3), QByteArray("EUR"));
    EXPECT_DOUBLE_EQ(loaded.items[0].arfolyam, 390);
    EXPECT_DOUBLE_EQ(loaded.items[0].devertek, 100);
    EXPECT_DOUBLE_EQ(loaded.items[0].ertek, 39000);
    // A zero foreign amount has no rate rather than an infinite one.
    EXPECT_EQ(Text(loaded.items[1].deviza, 3), QByteArray("USD"));
    EXPECT_EQ(loaded.items[1].arfolyam, 0);
}

TEST_F(VoucherLoadTest, SplitRowsAreThoseOfState2OnAValidOrSecondStateVoucher)
{
    struct Case {
        uint8_t headerStat;
        uint8_t rowStat;
        bool split;
    };
    int n = 0;
    for (const Case& c : {Case{1, 2, true}, Case{3, 2, true}, Case{2, 2, false}, Case{1, 1, false},
                          Case{0, 2, false}}) {
        THeader header = Header(1, ("S" + std::to_string(++n)).c_str(), kCustomer, 2);
        header.stat = c.headerStat;
        Store(header, {{1, 10, 1, 2, kArticle, kNamedCode, 1}, {2, 10, 1, 2, kArticle, kNamedCode, c.rowStat}});
        EXPECT_EQ(Load(header).splitRows, c.split) << int(c.headerStat) << "/" << int(c.rowStat);
    }
}

TEST_F(VoucherLoadTest, AMissingHeaderLoadsNothing)
{
    const TLoaded loaded = Load(Header(1, "NINCS", kCustomer, 1));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.count, 0);
    const TItemImage zero{};
    EXPECT_EQ(std::memcmp(&loaded.items[0], &zero, sizeof zero), 0);
    EXPECT_FLOAT_EQ(loaded.prices[0], 0);
}

class PartnerSalesTest : public VoucherLoadTest {
protected:
    void StoreReference(uint8_t type, const char* number, const THeader& referred)
    {
        THeader reference = Header(type, number, kCustomer, 0);
        reference.htip = referred.btip;
        std::memcpy(reference.hszam, referred.bszam, 8);
        reference.hdatum[0] = 20;
        std::memcpy(reference.hdatum + 1, referred.bdatum, 3);
        Insert(man_.Bizfej(), reference);
    }
    double Sales(uint8_t invoiceType = 1)
    {
        return SumPartnerSales(man_.Bizfej(), man_.Biztet(), Header(invoiceType, "X", kCustomer, 0), 7);
    }
};

TEST_F(PartnerSalesTest, InvoicesAndType7VouchersCountWithoutVatRowsStornosAndMarkedOnes)
{
    Store(Header(1, "A", kCustomer, 3), {{1, 100, 1}, {2, 27, 0, 3}, {3, 40, 1, 0}});
    const THeader cancelled = Header(1, "B", kCustomer, 1);
    Store(cancelled, {{1, 1000, 1}});
    StoreReference(9, "STORNO1", cancelled);
    // A credit note before the storno does not hide it.
    const THeader creditedThenCancelled = Header(1, "C", kCustomer, 1);
    Store(creditedThenCancelled, {{1, 2000, 1}});
    StoreReference(5, "JOV1", creditedThenCancelled);
    StoreReference(9, "STORNO2", creditedThenCancelled);
    // A credit note alone leaves the invoice in.
    const THeader credited = Header(1, "D", kCustomer, 1);
    Store(credited, {{1, 5, 1}});
    StoreReference(5, "JOV2", credited);
    THeader marked = Header(1, "E", kCustomer, 1);
    marked.res71 = 99;
    Store(marked, {{1, 4000, 1}});
    Store(Header(1, "F", kCustomer, 2), {{2, 7, 1}});  // line 1 missing
    Store(Header(7, "G", kCustomer, 1), {{1, 30, 1}});
    Store(Header(3, "H", kCustomer, 1), {{1, 8000, 1}});
    Store(Header(2, "I", kCustomer, 1), {{1, 16000, 1}});
    Store(Header(1, "J", kPlainPartner, 1), {{1, 32000, 1}});

    EXPECT_DOUBLE_EQ(Sales(), 100 + 40 + 5 + 7 + 30);

    Sysr().nlofkv = true;
    EXPECT_DOUBLE_EQ(Sales(), 8000 + 30);
}

} // namespace
