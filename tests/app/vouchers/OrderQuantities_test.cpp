// Dispositions, reservations and invoiced quantities of an order row, and
// the batch counts of an article.
#include "app/vouchers/OrderQuantities.h"

#include "app/vouchers/BatchStock.h"
#include "base/tables/TTopMan.h"
#include "schema/records/DISZPO.h"
#include "schema/records/FOGLAL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// The quantity functions are all asked about one order row, row_, which is never stored itself.
// Each test stores the records around it and gives those that must not count a conspicuous
// quantity, mostly 100, so that a wrongly included one stands out in the sum.
class OrderQuantitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dictionary is installed before the company's tables are created, and only the five
        // tables these tests use are made.
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("DISZPO.BDT"),
                             QStringLiteral("FOGLAL.BDT"), QStringLiteral("BIZMIN.BDT")});
        row_ = Zero<TRow>();
        row_.btip = 12;
        SetText(row_.bszam, "SL1");
        row_.bdatum[0] = 7;
        row_.bdatum[1] = 3;
        row_.bdatum[2] = 1;
        // Row number 2 matters to the dispositions, which are matched by line. Invoices and
        // reservations are matched by article instead.
        row_.sor = 2;
        SetText(row_.ckod, "CIKK1");
    }

    // A voucher referring to the row's voucher with rows of these articles
    // and quantities.
    void Referring(int btip, const char* number, uint8_t stat, const std::vector<std::pair<const char*, float>>& rows)
    {
        // Stores the header first and then its rows. The reference fields carry the type, number
        // and date of row_'s voucher, which is how the sum finds its way from the order row to the
        // invoices.
        THeader header = ZeroHeader();
        header.btip = uint8_t(btip);
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 5;
        header.htip = row_.btip;
        std::memcpy(header.hszam, row_.bszam, 8);
        // The reference date has a century byte in front, the row's own date has not: 7,3,1
        // becomes 20,7,3,1.
        header.hdatum[0] = 20;
        std::memcpy(header.hdatum + 1, row_.bdatum, 3);
        header.stat = stat;
        header.tetdb = uint8_t(rows.size());
        InsertRecord(man_.Bizfej(), header);
        int line = 0;
        for (const auto& [article, quantity] : rows) {
            auto row = Zero<TRow>();
            // Header and row begin with the same key bytes, so copying them places the row under
            // its voucher.
            std::memcpy(&row, &header, kVoucherKeyLength);
            row.sor = uint8_t(++line);
            SetText(row.ckod, article);
            row.menny = quantity;
            InsertRecord(man_.Biztet(), row);
        }
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // works on.
    TTestInstallation installation_;
    TTopMan man_;
    TRow row_;
};

TEST_F(OrderQuantitiesTest, InvoicesOfTheDeliveryNoteAddUp)
{
    Referring(1, "SZ1", 1, {{"CIKK1", 3}, {"CIKK2", 50}});
    Referring(1, "SZ2", 1, {{"CIKK1", 4}});
    Referring(8, "PK1", 1, {{"CIKK1", 1}});
    Referring(1, "SZ3", 0, {{"CIKK1", 100}});  // void
    Referring(9, "ST1", 1, {{"CIKK1", 100}});  // a storno
    Referring(3, "JV1", 1, {{"CIKK1", 100}});  // a credit note
    // 3 + 4 from the invoices and 1 from the type 8 voucher make 8.
    EXPECT_DOUBLE_EQ(SumInvoicedQuantity(row_, *man_.Bizfej(), *man_.Biztet()), 8);
}

TEST_F(OrderQuantitiesTest, CountedDispositionsAndReservationsOfTheRow)
{
    struct TDisposition {
        const char* order;
        uint8_t line, sequence, state;
        double quantity;
    };
    for (const TDisposition& d : {TDisposition{"SL1", 2, 1, 1, 5}, TDisposition{"SL1", 2, 2, 1, 2.5},
                                  TDisposition{"SL1", 2, 3, 2, 100}, TDisposition{"SL1", 3, 1, 1, 100},
                                  TDisposition{"SL2", 2, 1, 1, 100}}) {
        auto record = Zero<schema::DISZPO_Record>();
        SetText(record.rszam, d.order);
        record.sorsz = d.line;
        record.dszam = d.sequence;
        record.dallapot = d.state;
        record.dmenny = d.quantity;
        InsertRecord(man_.Diszpo(), record);
    }
    EXPECT_DOUBLE_EQ(SumDiszpoQuantity(*man_.Diszpo(), row_), 7.5);

    struct TReservation {
        const char* holder;
        const char* article;
        float quantity;
    };
    // A reservation record is given no line number, so order and article decide: 4 + 1.5 = 5.5.
    // The other two differ in the article or in the order.
    for (const TReservation& r : {TReservation{"SL1", "CIKK1", 4}, TReservation{"SL1", "CIKK1", 1.5f},
                                  TReservation{"SL1", "CIKK2", 100}, TReservation{"SL2", "CIKK1", 100}}) {
        auto record = Zero<schema::FOGLAL_Record>();
        SetText(record.bszam, r.holder);
        SetText(record.cikk, r.article);
        SetText(record.raktar, "RAKT01");
        record.menny = r.quantity;
        InsertRecord(man_.Foglal(), record);
    }
    EXPECT_DOUBLE_EQ(SumReservedQuantity(row_, *man_.Foglal()), 5.5);
}

TEST_F(OrderQuantitiesTest, BatchesUntouchedPartlyAndFullyIssued)
{
    struct TBatch {
        const char* charge;
        uint8_t direction;
        double quantity;
        const char* article;
    };
    int n = 0;
    // Direction 2 brings a batch in and 1 issues it. B1 and B4 are untouched, 10 + 7 = 17. B2
    // keeps 10 - 4 = 6. B3 is left with 0.0005, which must count as fully issued and not as a
    // remainder. B5 belongs to another article.
    for (const TBatch& b : {TBatch{"B1", 2, 10, "CIKK1"}, TBatch{"B2", 2, 10, "CIKK1"}, TBatch{"B2", 1, 4, "CIKK1"},
                            TBatch{"B3", 2, 10, "CIKK1"}, TBatch{"B3", 1, 9.9995, "CIKK1"},
                            TBatch{"B4", 2, 7, "CIKK1"}, TBatch{"B5", 2, 50, "CIKK2"}}) {
        auto record = Zero<schema::BIZMIN_Record>();
        record.btip = 13;
        // A running number gives each record a voucher number of its own.
        SetText(record.bszam, QByteArray::number(++n).constData());
        SetText(record.charge, b.charge);
        record.irany = b.direction;
        SetText(record.ckod, b.article);
        SetText(record.raktar, "RAKT01");
        record.menny = b.quantity;
        InsertRecord(man_.Bizmin(), record);
    }
    // The article is passed as a full eight-character field, padded with blanks and without a
    // closing zero, as it stands in a record.
    const char article[8] = {'C', 'I', 'K', 'K', '1', ' ', ' ', ' '};
    const TBatchCounts counts = CountArticleBatches(article, *man_.Bizmin());
    EXPECT_EQ(counts.untouched, 2);
    EXPECT_DOUBLE_EQ(counts.untouchedTotal, 17);
    EXPECT_EQ(counts.partlyIssued, 1);
    EXPECT_DOUBLE_EQ(counts.partlyIssuedRemainder, 6);
}

} // namespace
