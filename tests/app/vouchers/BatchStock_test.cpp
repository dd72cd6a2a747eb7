// The stock of a batch or serial number counted from the batch rows, as of a
// day and by group number, and whether a row is tied up.
#include "app/vouchers/BatchStock.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/LABFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Builds batch rows together with the item rows they hang on, because the fulfilment date and the
// qualification are read from the item row and not from the batch row.
class BatchStockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZMIN.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("LABFEJ.BDT"),
                             QStringLiteral("FOGLAL.BDT")});
    }

    // A batch row of voucher number on line 1 with its item row fulfilled on
    // the day of March (none when day is 0).
    schema::BIZMIN_Record Batch(const char* number, uint8_t direction, double quantity, int day = 1,
                                const char* article = "CIKK1", const char* charge = "B1", int32_t group = 0,
                                uint8_t itemQualification = 0)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        // Direction 2 is a receipt and is booked on voucher type 13; the issues go on type 12.
        row.btip = direction == 2 ? 13 : 12;
        SetText(row.bszam, number);
        row.bdatum[0] = 7;
        row.bdatum[1] = 3;
        row.bdatum[2] = 1;
        row.sor = 1;
        SetText(row.charge, charge);
        row.irany = direction;
        SetText(row.ckod, article);
        SetText(row.raktar, "RAKT01");
        row.menny = quantity;
        row.lokazon = group;
        InsertRecord(man_.Bizmin(), row);
        if (day != 0) {
            auto item = Zero<TRow>();
            // The item row takes over the full row key, line number included; this is the link by
            // which the stock finds the date. The date has four bytes, century first, unlike the
            // three of bdatum.
            std::memcpy(&item, &row, kRowKeyLength);
            const uint8_t fulfilled[4] = {20, 7, 3, uint8_t(day)};
            std::memcpy(item.tdatum, fulfilled, 4);
            item.stat = 1;
            item.etip = itemQualification;
            InsertRecord(man_.Biztet(), item);
        }
        return row;
    }

    // Clears committed before the call, so a true afterwards comes from this count and not from an
    // earlier one.
    double Stock(const schema::BIZMIN_Record& row, int mode, bool& committed)
    {
        committed = false;
        return GetChargeStock(row, committed, man_.Labfej(), mode, *man_.Bizmin(), *man_.Biztet(), man_.Foglal());
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(BatchStockTest, ReceiptsAddAndIssuesSubtract)
{
    const schema::BIZMIN_Record in = Batch("BE1", 2, 10);
    // The direction alone decides the sign: the stored -4 is still taken off, giving 10 - 4 = 6.
    // Adding it as stored would give 14.
    Batch("KI1", 1, -4);  // whatever the sign stored
    Batch("KI2", 1, 3, 1, "CIKK2");      // another article
    Batch("KI3", 1, 3, 1, "CIKK1", "B2"); // another batch
    bool committed = true;
    EXPECT_DOUBLE_EQ(Stock(in, kSumQuantities, committed), 6);
    EXPECT_FALSE(committed);
    // Counted as serial numbers: one in and one out.
    EXPECT_DOUBLE_EQ(Stock(in, kCountPieces, committed), 0);
}

TEST_F(BatchStockTest, TheDatedStockLeavesOutLaterRows)
{
    // The limit day itself counts: up to 10 March the issue of 4 is in and 6 remain, while a day
    // earlier it is still the full 10. The label and reservation tables may be null here.
    const schema::BIZMIN_Record in = Batch("BE1", 2, 10, 1);
    Batch("KI1", 1, 4, 10);
    Batch("KI2", 1, 2, 20);
    Batch("KI3", 1, 1, 0);  // no item row: not counted
    bool committed = false;
    EXPECT_DOUBLE_EQ(GetChargeStockToDate(in, committed, nullptr, QStringLiteral("2007.03.10"), kSumQuantities,
                                          *man_.Bizmin(), *man_.Biztet(), nullptr),
                     6);
    EXPECT_DOUBLE_EQ(GetChargeStockToDate(in, committed, nullptr, QStringLiteral("2007.03.09"), kSumQuantities,
                                          *man_.Bizmin(), *man_.Biztet(), nullptr),
                     10);
}

TEST_F(BatchStockTest, TotalsByGroupNumber)
{
    const schema::BIZMIN_Record in = Batch("BE1", 2, 10, 1, "CIKK1", "B1", 7);
    Batch("BE2", 2, 5, 2, "CIKK1", "B1", 8);
    Batch("KI1", 1, 4, 3, "CIKK1", "B1", 7);
    Batch("KI2", 1, 1, 25, "CIKK1", "B1", 8);  // after the limit
    TGroupTotals totals;
    bool committed = false;
    // The article is passed as the bare eight bytes of the field, blank-padded and without a
    // terminating zero.
    const char article[8] = {'C', 'I', 'K', 'K', '1', ' ', ' ', ' '};
    const double limit = TPrfStdDates::DatumToDate(PackedDate{20, 7, 3, 20});
    SumChargeQuantitiesByGroup(in, article, totals, committed, limit, kSumQuantities, *man_.Bizmin(), *man_.Biztet(),
                               nullptr, nullptr);
    // Group 7 has 10 - 4 = 6. Group 8 keeps its 5, because the issue of 25 March lies after the
    // limit of the 20th. The total is the sum of both groups.
    EXPECT_DOUBLE_EQ(totals.groups[QStringLiteral("7")], 6);
    EXPECT_DOUBLE_EQ(totals.groups[QStringLiteral("8")], 5);
    EXPECT_DOUBLE_EQ(totals.total, 11);

    // Here a batch row without its item row is an error that throws, whereas the dated stock above
    // simply leaves such a row out.
    Batch("KI3", 1, 1, 0);  // a row without its item row
    TGroupTotals again;
    EXPECT_THROW(SumChargeQuantitiesByGroup(in, article, again, committed, 0, kSumQuantities, *man_.Bizmin(),
                                            *man_.Biztet(), nullptr, nullptr),
                 EBorvikaException);
}

TEST_F(BatchStockTest, ARowIsTiedByAnOpenDeliveryNoteOrAReservedLabel)
{
    // Qualification 1 ties the row by itself, so the check succeeds even with the label and
    // reservation tables null. With qualification 2 it depends on those two tables.
    const schema::BIZMIN_Record open = Batch("SL1", 1, 1, 1, "CIKK1", "B1", 0, 1);
    const schema::BIZMIN_Record invoiced = Batch("SL2", 1, 1, 1, "CIKK1", "B2", 0, 2);
    EXPECT_TRUE(IsBatchRowCommitted(open, nullptr, nullptr, *man_.Biztet()));
    EXPECT_FALSE(IsBatchRowCommitted(invoiced, man_.Labfej(), man_.Foglal(), *man_.Biztet()));

    auto label = Zero<schema::LABFEJ_Record>();
    std::memcpy(label.azon, "00000005", sizeof label.azon);
    // From btip on, the label carries the key of the batch row, which is how a row leads to its
    // label.
    std::memcpy(&label.btip, &invoiced, kRowKeyLength);
    InsertRecord(man_.Labfej(), label);
    // A label alone does not tie the row; a reservation of that label has to exist as well.
    EXPECT_FALSE(IsBatchRowCommitted(invoiced, man_.Labfej(), man_.Foglal(), *man_.Biztet()));
    auto reservation = Zero<schema::FOGLAL_Record>();
    // The reservation names the label by the first eight bytes of its record.
    std::memcpy(reservation.minta, &label, 8);
    InsertRecord(man_.Foglal(), reservation);
    EXPECT_TRUE(IsBatchRowCommitted(invoiced, man_.Labfej(), man_.Foglal(), *man_.Biztet()));
    // The way to the reservation leads through the label, so without the label table it cannot be
    // found.
    EXPECT_FALSE(IsBatchRowCommitted(invoiced, nullptr, man_.Foglal(), *man_.Biztet()));

    bool committed = false;
    // The batch B2 has a single issue and no receipt, so the count falls to -1; it is not held at
    // 0. The same pass also reports that the row is tied.
    EXPECT_DOUBLE_EQ(Stock(invoiced, kCountPieces, committed), -1);
    EXPECT_TRUE(committed);
}

// A delivery-note row of the article on line 1 with batch rows of its own.
TEST_F(BatchStockTest, TheBatchOnOpenDeliveryNotesByGroup)
{
    // The item quantity of 6 differs from the expected total of 5, so a sum taken from the item
    // rows instead of the batch rows would show.
    const auto note = [&](const char* number, uint8_t qualification) {
        auto item = Zero<TRow>();
        item.btip = 12;
        SetText(item.bszam, number);
        item.bdatum[0] = 7;
        item.bdatum[1] = 3;
        item.bdatum[2] = 1;
        item.sor = 1;
        SetText(item.ckod, "CIKK1");
        item.stat = 1;
        item.etip = qualification;
        item.menny = 6;
        InsertRecord(man_.Biztet(), item);
        return item;
    };
    // komp tells apart the batch rows that share one item row; without it their keys would be the
    // same.
    const auto batch = [&](const TRow& item, uint8_t komp, const char* charge, const char* warehouse,
                           uint8_t direction, double quantity, int32_t group) {
        auto row = Zero<schema::BIZMIN_Record>();
        std::memcpy(&row, &item, kRowKeyLength);
        row.komp = komp;
        SetText(row.charge, charge);
        SetText(row.raktar, warehouse);
        SetText(row.ckod, "CIKK1");
        row.irany = direction;
        row.menny = quantity;
        row.lokazon = group;
        InsertRecord(man_.Bizmin(), row);
    };
    const TRow open = note("SZ1", 1);
    batch(open, 0, "B1", "RAKT01", 1, 4, 1);
    batch(open, 1, "B1", "RAKT01", 1, 2, 2);
    batch(open, 2, "B1", "RAKT01", 2, 1, 2);   // a return subtracts
    batch(open, 3, "B2", "RAKT01", 1, 5, 1);   // another batch
    batch(open, 4, "B1", "RAKT02", 1, 7, 1);   // another warehouse
    const TRow invoiced = note("SZ2", 2);       // qualification 2: invoiced already
    batch(invoiced, 0, "B1", "RAKT01", 1, 3, 1);

    // Group 1 has the 4, group 2 has 2 - 1 = 1, together 5. The rows of the other batch, the other
    // warehouse and the invoiced note would each raise the total if they were let in.
    TGroupTotals quantities;
    SumDeliveryNoteBatchQuantities("CIKK1", "RAKT01", "B1", quantities, kSumQuantities, *man_.Biztet(), *man_.Bizmin());
    EXPECT_DOUBLE_EQ(quantities.total, 5);
    EXPECT_DOUBLE_EQ(quantities.groups[QStringLiteral("1")], 4);
    EXPECT_DOUBLE_EQ(quantities.groups[QStringLiteral("2")], 1);
    TGroupTotals pieces;
    // The same three rows counted as pieces give 1 + 1 - 1 = 1, whatever their quantities.
    SumDeliveryNoteBatchQuantities("CIKK1", "RAKT01", "B1", pieces, kCountPieces, *man_.Biztet(), *man_.Bizmin());
    EXPECT_DOUBLE_EQ(pieces.total, 1);
    // The article's filter is put back.
    EXPECT_TRUE(man_.Biztet()->Where().isEmpty());
}

} // namespace
