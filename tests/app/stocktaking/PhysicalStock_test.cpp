// The stock of the physical warehouses from the item rows that name a box:
// the day, the box and status filters, a row per box, a storno adding an
// issue back, serial numbers one piece each, unticked warehouses left out,
// and the listing's sheets with a logical warehouse that is no partner.
#include "app/stocktaking/rules/PhysicalStock.h"

#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stocktaking;

// Fills a fixed-width field the way the tables hold text: padded with spaces and without a
// terminator. Text longer than the field is cut, and an empty text gives all spaces, not zeros.
template <size_t N>
void PhysicalStockPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

constexpr uint16_t kPhysicalStockIn = 1, kPhysicalStockOut = 2;
// Century, year, month and day in a byte each: 30 June 2007, the last day that still counts.
constexpr uint8_t kPhysicalStockDay[4] = {20, 7, 6, 30};

// One voucher with a single item row. The defaults describe the plain case, a live voucher of type
// 0 in LOG1, so a test names just what departs from it.
struct TItem {
    const char* number;
    uint8_t day;  // of June 2007
    const char* article;
    int32_t box;
    float quantity;
    uint16_t code;
    const char* logical = "LOG1";
    uint8_t stat = 1;
    uint8_t type = 0;
    const char* reverses = "";  // a storno's reversed voucher (type 0, same day)
};

// Builds a small company with boxes 1 and 2 in FIZ1, box 3 in FIZ2, a plain article and one
// tracked by serial number. Tests add vouchers, then compare the collected stock or the listing
// written from it.
class PhysicalStockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZMIN.BDT"),
                             QStringLiteral("LOKBOX.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("MOZGAS.BDT"),
                             QStringLiteral("UGYFEL.BDT"), QStringLiteral("MENNYI.BDT"), QStringLiteral("SPECAR.BDT")});
        // The sign in keszlet decides whether an item adds to the stock or takes from it, so the
        // quantities themselves stay positive.
        for (const auto& [code, direction] : {std::pair{kPhysicalStockIn, 1}, std::pair{kPhysicalStockOut, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.keszlet = int8_t(direction);
            InsertRecord(man_.Mozgas(), movement);
        }
        // FIZ1 and FIZ2 get the same name, which the listing test needs to see how two equal sheet
        // names are kept apart.
        for (const char* code : {"FIZ1", "FIZ2", "LOG1"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            PhysicalStockPut(partner.kod, code);
            PhysicalStockPut(partner.nev, code[0] == 'F' ? "Fizikai" : "Logikai");
            InsertRecord(man_.Ugyfel(), partner);
        }
        for (const auto& [id, warehouse] : {std::pair{1, "FIZ1"}, std::pair{2, "FIZ1"}, std::pair{3, "FIZ2"}}) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = id;
            PhysicalStockPut(box.azon, "B");
            PhysicalStockPut(box.raktar, warehouse);
            InsertRecord(man_.Lokbox(), box);
        }
        Article("CIKK1", 0);
        Article("SOROS", 1);
    }
    // A tracking value of 1 makes the article one whose pieces are listed by serial number; 0
    // leaves its quantity as a single sum.
    void Article(const char* code, uint8_t tracking)
    {
        auto article = Zero<schema::CTORZS_Record>();
        PhysicalStockPut(article.ckod, code);
        PhysicalStockPut(article.cnev, code);
        PhysicalStockPut(article.mee, "db");
        article.isz = 5;
        article.kjel = 1;
        article.charge = tracking;
        InsertRecord(man_.Ctorzs(), article);
    }
    void Add(const TItem& item)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = item.type;
        PhysicalStockPut(header.bszam, item.number);
        const uint8_t date[4] = {20, 7, 6, item.day};
        // The voucher date has three bytes and skips the century, while tdatum holds all four.
        // Both come from the same array, so they cannot drift apart.
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        PhysicalStockPut(header.kulso_rakt, item.logical);
        PhysicalStockPut(header.hszam, item.reverses);
        // Only a storno names the date of the voucher it reverses; otherwise the field stays zero.
        if (*item.reverses)
            std::memcpy(header.hdatum, date, 4);
        header.stat = item.stat;
        header.tetdb = 1;
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // The first 12 bytes carry type, number and date over from the header. They tie the row to
        // its voucher, and nothing else here fills them in the row.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        row.kod = item.code;
        PhysicalStockPut(row.ckod, item.article);
        PhysicalStockPut(row.me, "db");
        row.menny = item.quantity;
        row.stat = item.stat;
        row.lokazon = item.box;
        InsertRecord(man_.Biztet(), row);
    }
    void Serial(const char* number, uint8_t day, const char* serial)
    {
        auto row = Zero<schema::BIZMIN_Record>();
        row.btip = 0;
        PhysicalStockPut(row.bszam, number);
        const uint8_t date[3] = {7, 6, day};
        std::memcpy(row.bdatum, date, 3);
        row.sor = 1;
        PhysicalStockPut(row.charge, serial);
        PhysicalStockPut(row.ckod, "SOROS");
        PhysicalStockPut(row.raktar, "");
        row.sarzstip = 1;
        InsertRecord(man_.Bizmin(), row);
    }
    // (physical, article, batch, box) -> quantity, trimmed.
    std::map<std::tuple<QByteArray, QByteArray, QByteArray, int32_t>, double> Stock(const QSet<QByteArray>& ticked)
    {
        std::map<std::tuple<QByteArray, QByteArray, QByteArray, int32_t>, double> trimmed;
        // The third part of the key is left out, so entries that differ in it alone add up.
        // Trimming removes the padding, which lets tests write the codes plainly.
        for (const auto& [key, quantity] : CollectPhysicalStock(man_, ticked, kPhysicalStockDay))
            trimmed[{std::get<0>(key).trimmed(), std::get<1>(key).trimmed(), std::get<3>(key).trimmed(),
                     std::get<4>(key)}] += quantity;
        return trimmed;
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(PhysicalStockTest, TheItemsOfTheTickedWarehousesBoxesUpToTheDayCount)
{
    // Each row that must not count has its own quantity (50, 70, 8), so a wrong total tells which
    // filter let it through.
    for (const TItem& item : std::vector<TItem>{
             {"B1", 10, "CIKK1", 1, 10, kPhysicalStockIn},
             {"B2", 30, "CIKK1", 1, 1, kPhysicalStockIn},         // on the day: counted
             {"B3", 30, "CIKK1", 2, 4, kPhysicalStockIn},         // a second box: a row of its own
             {"K1", 20, "CIKK1", 1, 3, kPhysicalStockOut},
             {"S1", 20, "CIKK1", 1, 3, kPhysicalStockOut, "LOG1", 1, 9, "K1"},  // the storno adds the 3 back
             {"B4", 30, "CIKK1", 0, 50, kPhysicalStockIn},        // no box
             {"B5", 15, "CIKK1", 1, 70, kPhysicalStockIn, "LOG1", 0},  // status 0
             {"B6", 30, "CIKK1", 3, 8, kPhysicalStockIn},         // FIZ2, not ticked
             {"SN", 12, "SOROS", 2, 3, kPhysicalStockIn}}) {
        Add(item);
    }
    Add({"B7", 30, "CIKK1", 1, 100, kPhysicalStockIn});
    // Dated after the day: moved by hand to July.
    {
        // Add fixes the month to June, so header and row are written out here. The date is 1 July,
        // a single day past the limit, and the quantity of 1000 would stand out in any total.
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 0;
        PhysicalStockPut(header.bszam, "NEXT");
        const uint8_t date[4] = {20, 7, 7, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        PhysicalStockPut(header.kulso_rakt, "LOG1");
        PhysicalStockPut(header.hszam, "");
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        row.kod = kPhysicalStockIn;
        PhysicalStockPut(row.ckod, "CIKK1");
        row.menny = 1000;
        row.stat = 1;
        row.lokazon = 1;
        InsertRecord(man_.Biztet(), row);
    }
    // Three serials match the item's quantity of 3; each becomes an entry of its own with 1 piece.
    for (const char* serial : {"SER1", "SER2", "SER3"})
        Serial("SN", 12, serial);
    using TKey = std::tuple<QByteArray, QByteArray, QByteArray, int32_t>;
    // Box 1 comes to 10 + 1 - 3 + 3 + 100 = 111. The storno carries the same issue code and
    // quantity as K1, yet it raises the stock because it reverses an issue.
    const std::map<TKey, double> want{{{"FIZ1", "CIKK1", "", 1}, 111},
                                      {{"FIZ1", "CIKK1", "", 2}, 4},
                                      {{"FIZ1", "SOROS", "SER1", 2}, 1},
                                      {{"FIZ1", "SOROS", "SER2", 2}, 1},
                                      {{"FIZ1", "SOROS", "SER3", 2}, 1}};
    EXPECT_EQ(Stock({"FIZ1"}), want);
    // An empty choice means no warehouse, not all of them.
    EXPECT_TRUE(Stock({}).empty());
}

TEST_F(PhysicalStockTest, TheListingHasASheetPerWarehouseAndNamesAnUnknownLogicalWarehouseByItsCode)
{
    // NINCS has no partner record and the next item names no logical warehouse at all: two ways in
    // which a name cannot be looked up.
    Add({"B1", 10, "CIKK1", 1, 10, kPhysicalStockIn, "NINCS"});
    Add({"B2", 10, "CIKK1", 2, 2, kPhysicalStockIn, ""});
    Add({"B3", 10, "CIKK1", 3, 5, kPhysicalStockIn});
    TF1Book6 book;
    WritePhysicalStock(book, man_, CollectPhysicalStock(man_, {"FIZ1", "FIZ2"}, kPhysicalStockDay), 9,
                       QStringLiteral("Fizikai raktárak aktuális készlete"), QStringLiteral("2007.06.30"));
    // Both sheets must exist before they are selected below, so a wrong number ends the test here.
    ASSERT_EQ(book.NumSheets(), 2);
    book.SetSheet(1);
    EXPECT_EQ(book.Text(7, 7), QStringLiteral("Nyilvántartási ár"));
    EXPECT_EQ(book.Text(4, 1), QStringLiteral("Fizikai (2007.06.30)"));
    // An empty logical warehouse is shown as "DEF". Its blank code sorts ahead of NINCS, so the 2
    // pieces of the second voucher come first although they were added later.
    EXPECT_EQ(book.Text(8, 3), QStringLiteral("DEF"));
    EXPECT_EQ(book.Number(8, 5), 2);
    EXPECT_EQ(book.Text(9, 3), QStringLiteral("NINCS"));
    // The total stands right under the last data row and spans just the rows written, here 8 and
    // 9.
    EXPECT_EQ(book.Formula(10, 8), QStringLiteral("SUM(H8:H9)"));
    // Both warehouses have one name: the second sheet takes its code.
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Fizikai"));
    EXPECT_EQ(book.SheetName(2), QStringLiteral("FIZ2"));
    book.SetSheet(2);
    // LOG1 does have a partner record, so its name appears and not its code.
    EXPECT_EQ(book.Text(8, 3), QStringLiteral("Logikai"));
    EXPECT_EQ(book.Number(8, 5), 5);
}

} // namespace
