// The opening stock by serial number and charge, and the charges' opening
// values: every sheet but the last posts "GYN" vouchers of 250 items, a
// serial one piece, each item's number and box on its batch row; then the
// workbook of charges values only the "GYN" receipt items of the row's
// article, and an article without a price keeps its items and is named.
#include "app/stocktaking/rules/SerialOpening.h"

#include "app/stocktaking/rules/BlindCount.h"
#include "app/stocktaking/rules/StocktakingValues.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/SPECAR.h"
#include "tests/app/stocktaking/StocktakingRulesFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

using namespace stocktaking;
using namespace stocktakingtest;
using namespace vouchertest;
using vouchers::SetText;

// Voucher copies this byte for byte into bdatum, so its three fields must stand in the order the
// stored key has them.
constexpr Date3 kSerialOpeningOpening{7, 1, 1};
// PostChargeValues takes 0 for the price that Price() stores in ar[5]: the two numberings differ,
// so change them together.
constexpr int kStockPrice = 0;  // "Készlet ár"

// Each test fills book_, posts it through the rule, then reads the store back by key: Voucher for
// a header, Item for a line, Batch and ValuesOfCharge by serial number or charge.
class SerialOpeningTest : public StocktakingRulesTest {
protected:
    void SetUp() override
    {
        StocktakingRulesTest::SetUp();
        // The base TearDown clears Kesz() as a whole, so this setting needs no saving here.
        Kesz().nyito = kIn;
        // LOK1 keeps its stock in box 7 of FIZ1.
        AddPartner("FIZ1", 1 << 5);
        AddPartner("LOK1", (1 << 4) | (1 << 5), "FIZ1");
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 7;
        SetText(box.azon, "B7");
        SetText(box.raktar, "FIZ1");
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
        // The number goes into the article's charge field: 1 for an article kept by serial number,
        // posted as one piece whatever the sheet says, 2 for a charge, posted with the sheet's
        // quantity.
        for (const auto& [code, mode] : {std::pair{"SER1", 1}, std::pair{"CHG1", 2}, std::pair{"CHG2", 2}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.rkod, kWarehouse);
            SetText(article.mee, "db");
            article.kjel = 1;
            article.charge = uint8_t(mode);
            article.lokacio = 1;
            InsertRecord(man_.Ctorzs(), article);
        }
        settings_ = Settings();
        settings_.bizmin = true;
        settings_.rakthely = true;
        // Sysr() outlives the test, so the firm code is kept here for TearDown to put back.
        savedFirm_ = Sysr().ugyf;
        Sysr().ugyf = QByteArray(kPlainPartner).leftJustified(6, ' ');
    }
    void TearDown() override
    {
        Sysr().ugyf = savedFirm_;
        StocktakingRulesTest::TearDown();
    }
    // Writes on whichever sheet is selected, so call SetSheet first. The quantity goes in as text,
    // which lets a test use a decimal comma, and box 0 stands for stock outside any box.
    void Line(int row, const char* article, const char* number, const char* quantity, int box = 0)
    {
        book_.SetText(row, 1, QString::fromLatin1(article));
        book_.SetText(row, 3, QString::fromLatin1(number));
        book_.SetNumber(row, 4, box);
        book_.SetText(row, 6, QString::fromLatin1(quantity));
    }
    // The opening workbook: RAKT01 with a charge of 5 and 250 serials, LOK1
    // with a charge of 2.5 in box 7, and a last sheet that is never read.
    void OpeningWorkbook()
    {
        book_.SetNumSheets(3);
        book_.SetSheetName(1, QString::fromLatin1(kWarehouse));
        book_.SetSheetName(2, QStringLiteral("LOK1"));
        book_.SetSheetName(3, QStringLiteral("Maradék"));
        book_.SetSheet(1);
        Line(6, "CHG1", "CH-1", "5");
        for (int n = 1; n <= 250; ++n) {
            char serial[16];
            std::snprintf(serial, sizeof serial, "S%05d", n);
            Line(6 + n, "SER1", serial, "7");
        }
        book_.SetSheet(2);
        Line(6, "CHG1", "CH-2", "2,5", 7);
        // Neither this row, without an article, nor the next, with an article not in the table,
        // may give an item: GYN00003 is expected to hold CH-2 alone.
        Line(7, "", "CH-X", "1");
        Line(8, "NINCS", "CH-X", "1");
        book_.SetSheet(3);
        Line(6, "CHG2", "CH-9", "4");
        book_.SetSheet(1);
    }
    // Finds a header by number and opening date. The key is the leading kVoucherKeyLength bytes of
    // a header, so a ZeroHeader is filled in and cut to that length, leaving its other key fields
    // as ZeroHeader sets them.
    THeader Voucher(const char* number)
    {
        THeader key = vouchers::ZeroHeader();
        SetText(key.bszam, number);
        std::memcpy(key.bdatum, &kSerialOpeningOpening, 3);
        THeader header{};
        uint8_t buffer[255] = {};
        std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, buffer)) << number;
        return header;
    }
    // An item's key is its voucher's key with the line number as one more byte, so the header is
    // read first to supply the beginning. Lines count from 1, and 250 still fits in the byte.
    schema::BIZTET_Record Item(const char* number, int line)
    {
        THeader header = Voucher(number);
        uint8_t key[255] = {};
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        key[vouchers::kVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record item{};
        EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, key)) << number << " " << line;
        return item;
    }
    // Looks up index 1, whose key is the charge padded with spaces to 15 characters and then the
    // direction, 2 for a receipt. Where several rows share that key, only the first is returned;
    // use ValuesOfCharge for those.
    schema::BIZMIN_Record Batch(const char* charge)
    {
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(charge).leftJustified(15, ' ').constData(), 15);
        key[15] = 2;
        schema::BIZMIN_Record batch{};
        EXPECT_TRUE(man_.Bizmin()->btrv(engine::op::kGetEqual, &batch, 1, key)) << charge;
        return batch;
    }
    // The values of the receipt items carrying the charge, by voucher.
    std::map<QByteArray, double> ValuesOfCharge(const char* charge)
    {
        std::map<QByteArray, double> values;
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(charge).leftJustified(15, ' ').constData(), 15);
        key[15] = 2;
        schema::BIZMIN_Record batch{};
        // GetEqual sets the position and GetNext goes on from it, so both need the same index and
        // key buffer.
        for (bool found = man_.Bizmin()->btrv(engine::op::kGetEqual, &batch, 1, key); found;
             found = man_.Bizmin()->btrv(engine::op::kGetNext, &batch, 1, key)) {
            // GetNext does not stop at the last row with this key but runs on into the next charge
            // or direction, whose values would otherwise get into the map.
            if (QByteArray(batch.charge, 15).trimmed() != charge || batch.irany != 2)
                break;
            uint8_t itemKey[255] = {};
            // A batch row begins with the key of its item, so these bytes lead straight from the
            // charge to the item's value.
            std::memcpy(itemKey, &batch, vouchers::kRowKeyLength);
            schema::BIZTET_Record item{};
            EXPECT_TRUE(man_.Biztet()->btrv(engine::op::kGetEqual, &item, 0, itemKey));
            values[QByteArray(batch.bszam, 8).trimmed()] = item.ertek;
        }
        return values;
    }
    // An article counts as unpriced until this is called for it, as SER1 does below.
    void Price(const char* article, float price)
    {
        auto record = Zero<schema::SPECAR_Record>();
        SetText(record.cikk, article);
        record.ar[5] = price;  // "Készlet ár"
        InsertRecord(man_.Specar(), record);
    }

    vouchers::TVoucherSettings settings_;
    TF1Book6 book_;
    QByteArray savedFirm_;
};

TEST_F(SerialOpeningTest, EverySheetButTheLastPostsGynVouchersWithTheirBatchRows)
{
    OpeningWorkbook();
    const TOpeningRun run = PostSerialOpening(book_, man_, settings_, kSerialOpeningOpening);
    ASSERT_EQ(run.Failure, QString()) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(run.Vouchers, (QStringList{QStringLiteral("GYN00001"), QStringLiteral("GYN00002"),
                                         QStringLiteral("GYN00003")}));
    const THeader first = Voucher("GYN00001");
    EXPECT_EQ(first.tetdb, 250);
    EXPECT_EQ(QByteArray(first.kulso_rakt, 6), QByteArray(kWarehouse).leftJustified(6, ' '));
    EXPECT_EQ(Voucher("GYN00002").tetdb, 1);
    EXPECT_EQ(Voucher("GYN00003").tetdb, 1);
    EXPECT_EQ(QByteArray(Voucher("GYN00003").kulso_rakt, 6), QByteArray("LOK1  "));
    EXPECT_FLOAT_EQ(Item("GYN00001", 1).menny, 5);
    EXPECT_FLOAT_EQ(Item("GYN00001", 2).menny, 1) << "a serial is one piece";
    EXPECT_FLOAT_EQ(Item("GYN00003", 1).menny, 2.5);
    const schema::BIZMIN_Record charge = Batch("CH-1");
    EXPECT_EQ(QByteArray(charge.bszam, 8), QByteArray("GYN00001"));
    EXPECT_EQ(charge.lokazon, 0);
    EXPECT_DOUBLE_EQ(charge.menny, 5);
    const schema::BIZMIN_Record boxed = Batch("CH-2");
    EXPECT_EQ(QByteArray(boxed.bszam, 8), QByteArray("GYN00003"));
    EXPECT_EQ(boxed.lokazon, 7);
    EXPECT_DOUBLE_EQ(boxed.menny, 2.5);
    // The 251st item of the first sheet, one past what a voucher holds.
    EXPECT_EQ(QByteArray(Batch("S00250").bszam, 8), QByteArray("GYN00002"));
    EXPECT_TRUE(ValuesOfCharge("CH-9").empty()) << "the last sheet is never read";
}

TEST_F(SerialOpeningTest, ASheetNamingNoPartnerStopsKeepingTheVouchersBefore)
{
    OpeningWorkbook();
    // Both vouchers expected below come from the first sheet, 250 items and 1; the failure on the
    // second sheet must not take them back.
    book_.SetSheetName(2, QStringLiteral("NINCS"));
    const TOpeningRun run = PostSerialOpening(book_, man_, settings_, kSerialOpeningOpening);
    EXPECT_EQ(run.Failure, QStringLiteral("Nem található ügyfél (NINCS)"));
    EXPECT_EQ(run.Vouchers, (QStringList{QStringLiteral("GYN00001"), QStringLiteral("GYN00002")}));
}

// The charge values: CH-1 of CHG1 at its stock price 4 (5 pieces: 20); the
// row naming CH-1 under CHG2 changes nothing; CH-1 received on a voucher of
// its own keeps its value; SER1 has no price and is named.
TEST_F(SerialOpeningTest, ChargeValuesGoOnlyOnTheGynItemsOfTheRowsArticle)
{
    OpeningWorkbook();
    ASSERT_EQ(PostSerialOpening(book_, man_, settings_, kSerialOpeningOpening).Failure, QString());
    TBlindDifference receipt;
    receipt.Key = {QByteArray(kWarehouse).leftJustified(6, ' '), 0, QByteArray("CH-1").leftJustified(15, ' '),
                   QByteArray("CHG1").leftJustified(8, ' ')};
    // A negative difference is posted as a receipt, so CH-1 then stands on two receipt vouchers,
    // which the size check below confirms.
    receipt.Difference = -3;
    ASSERT_EQ(PostBlindDifferences(man_, settings_, {receipt}).Failure, QString());
    // Taken before the values are posted, so the other voucher's value is compared with what it
    // was, and only GYN00001 is changed to 5 × 4 = 20.
    std::map<QByteArray, double> expected = ValuesOfCharge("CH-1");
    ASSERT_EQ(expected.size(), 2u);
    expected["GYN00001"] = 20;
    Price("CHG1", 4);
    // Matching by charge alone would take this price for row 7 and give CH-1 5 × 100 = 500.
    Price("CHG2", 100);

    TF1Book6 values;
    values.SetNumSheets(2);
    values.SetSheet(1);
    values.SetText(6, 1, QStringLiteral("CHG1"));
    values.SetText(6, 3, QStringLiteral("CH-1"));
    values.SetText(7, 1, QStringLiteral("CHG2"));
    values.SetText(7, 3, QStringLiteral("CH-1"));
    values.SetText(8, 1, QStringLiteral("SER1"));
    values.SetText(8, 3, QStringLiteral("S00001"));
    // A priced article with a charge that was never received: it must neither fail the run nor be
    // listed as unpriced.
    values.SetText(9, 1, QStringLiteral("CHG1"));
    values.SetText(9, 3, QStringLiteral("NINCS"));
    values.SetSheet(2);
    values.SetText(3, 1, QStringLiteral("CHG1"));
    values.SetText(3, 3, QStringLiteral("CH-2"));
    const double serialBefore = Item("GYN00001", 2).ertek;
    const TValueRun run = PostChargeValues(values, *man_.Bizmin(), *man_.Biztet(), *man_.Specar(), kStockPrice);
    ASSERT_EQ(run.Failure, QString());
    EXPECT_EQ(run.Vouchers, 1);
    EXPECT_EQ(run.Unpriced, QStringList{QStringLiteral("SER1")});
    EXPECT_EQ(ValuesOfCharge("CH-1"), expected);
    EXPECT_DOUBLE_EQ(Item("GYN00001", 2).ertek, serialBefore);
    EXPECT_DOUBLE_EQ(Item("GYN00003", 1).ertek, 0) << "a row above 6 is not read";
}

} // namespace
