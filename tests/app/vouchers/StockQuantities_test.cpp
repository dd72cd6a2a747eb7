// The stock, reservation and delivery-note sums over a small company: an
// article in plain, foreign-stock and reservation-free warehouses, a group
// warehouse, reservations and delivery notes of every kind beside the open
// ones, and a neighbouring article that must never leak into the sums.
#include "app/vouchers/StockQuantities.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vouchers::SetText;

// The first two bits go into kapcs of the partner record, the other two into kapcs2. kGroupKind
// and kNoReservations share the value 0x02, so passing one in the other's place compiles and
// quietly means something else.
constexpr uint8_t kWarehouseKind = 0x20;
constexpr uint8_t kGroupKind = 0x02;
constexpr uint8_t kStockOfOthers = 0x01;
constexpr uint8_t kNoReservations = 0x02;

// Gives the day as a TDateTime without a time of day. The packed form splits the year into century
// and year: 2007 becomes 20 and 7.
TDateTime StockQuantitiesDay(int year, int month, int day)
{
    PackedDate date{uint8_t(year / 100), uint8_t(year % 100), uint8_t(month), uint8_t(day)};
    return TPrfStdDates::DatumToDate(date);
}

// Gives each test its own installation with the same basic stock; reservations, notes and group
// warehouses are added by the tests that need them. The quantities are whole or half numbers,
// which float holds exactly, so the sums can be compared as doubles.
class StockQuantitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dictionary and the table files must exist before the first insert. A test that needs
        // a further table has to have its file added to the list below.
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("AKESZL.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("FOGLAL.BDT"),
                             QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT")});
        // R1, R2 plain; ID holds stock of others; NF takes no reservations;
        // NP has stock but no partner record.
        Warehouse("R1", kWarehouseKind, 0);
        Warehouse("R2", kWarehouseKind, 0);
        Warehouse("ID", kWarehouseKind, kStockOfOthers);
        Warehouse("NF", kWarehouseKind, kNoReservations);
        Stock("A", "R1", 0, 10);
        Stock("A", "R2", 0, 5);
        Stock("A", "R2", 1, 3);  // a closed sub-row: never counted
        Stock("A", "ID", 0, 7);
        Stock("A", "NF", 0, 2);
        Stock("A", "NP", 0, 1);
        // The code begins with that of article A, so a search that matched only the start of the
        // code would add 100 to A's sums.
        Stock("AA", "R1", 0, 100);
        Stock("C", "NF", 0, 2);
    }

    // A warehouse is a partner record: kind and kind2 are its flag bytes, and the two links name
    // the groups it belongs to. By default it is active and has no links.
    void Warehouse(const char* code, uint8_t kind, uint8_t kind2, const char* link1 = "", const char* link2 = "",
                   uint8_t active = 1)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.nev, code);
        SetText(partner.gy1, link1);
        SetText(partner.gy2, link2);
        partner.kapcs = kind;
        partner.kapcs2 = kind2;
        partner.ervenyes = active;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // Sub-row 0 holds the stock that counts; rows with another number stay out of the sums.
    void Stock(const char* article, const char* warehouse, uint16_t subRow, float quantity)
    {
        auto row = Zero<schema::AKESZL_Record>();
        SetText(row.cikk, article);
        SetText(row.raktar, warehouse);
        row.kod = subRow;
        row.menny = quantity;
        InsertRecord(man_.Akeszl(), row);
    }

    void Reserve(const char* article, const char* warehouse, const char* holder, float quantity)
    {
        auto row = Zero<schema::FOGLAL_Record>();
        SetText(row.cikk, article);
        SetText(row.raktar, warehouse);
        SetText(row.bszam, holder);
        row.menny = quantity;
        InsertRecord(man_.Foglal(), row);
    }

    // The defaults describe an open delivery note of article A in R1, so a test names only what
    // differs. The names must follow the order of the fields here, as designated initializers
    // require.
    struct TNote {
        uint8_t type = 12;
        const char* number = "";
        uint8_t stat = 1;
        uint8_t qualification = 1;
        const char* warehouse = "R1";
        const char* article = "A";
        PackedDate date{20, 7, 3, 10};
        float quantity = 0;
    };
    // Writes a header and one row that share type, number and the first date byte, by which they
    // belong together. The warehouse stands only in the header, while article, date and quantity
    // stand only in the row, so a sum by warehouse needs both files.
    void Note(const TNote& note)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = note.type;
        SetText(header.bszam, note.number);
        header.bdatum[0] = 7;
        header.stat = note.stat;
        header.etip = note.qualification;
        SetText(header.kulso_rakt, note.warehouse);
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        row.btip = note.type;
        SetText(row.bszam, note.number);
        row.bdatum[0] = 7;
        row.sor = 1;
        row.stat = note.stat;
        row.etip = note.qualification;
        SetText(row.ckod, note.article);
        // Copied as raw bytes without a check, so a test can also store a date that does not
        // exist.
        std::memcpy(row.tdatum, &note.date, 4);
        row.menny = note.quantity;
        InsertRecord(man_.Biztet(), row);
    }

    // Only SZL1 and SZL2 are open notes of A, together 7. The others carry 100 each, so one
    // counted by mistake is plain to see in the sum.
    void Notes()
    {
        Note({.number = "SZL1", .warehouse = "R1", .date = {20, 7, 3, 10}, .quantity = 3});
        Note({.number = "SZL2", .warehouse = "R2", .date = {20, 7, 3, 20}, .quantity = 4});
        Note({.number = "SZL3", .qualification = 2, .quantity = 100});  // invoiced
        Note({.number = "SZL4", .stat = 0, .quantity = 100});           // void
        Note({.type = 1, .number = "SZL5", .quantity = 100});           // an invoice
        Note({.number = "SZL6", .article = "AA", .quantity = 100});
    }

    // Members are destroyed in reverse order, so man_ goes before the installation whose tables it
    // uses.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
};

TEST_F(StockQuantitiesTest, StockSumsCountOnlyTheWarehousesTheyAskFor)
{
    TTopFile& stock = *man_.Akeszl();
    TTopFile& partners = *man_.Ugyfel();
    // 10 + 5 + 7 + 2 + 1 = 25. Leaving out ID takes off 7, leaving out NF takes off 2. NP counts
    // in all three sums, although it has no partner record whose flags could be read.
    EXPECT_DOUBLE_EQ(SumArticleStock("A", stock), 25);
    EXPECT_DOUBLE_EQ(SumArticleStockEx("A", stock, partners), 18) << "without the stock of others";
    EXPECT_DOUBLE_EQ(SumArticleStockOwn("A", stock, partners), 23) << "without the reservation-free one";
    EXPECT_DOUBLE_EQ(SumArticleStock("B", stock), 0);

    struct Case {
        const char* article;
        const char* warehouse;
        double stock;
    };
    // An empty warehouse code finds no stock here; it does not mean all warehouses, as it does for
    // reservations.
    for (const Case& c : {Case{"A", "R1", 10}, Case{"A", "R2", 5}, Case{"A", "R9", 0}, Case{"AA", "R1", 100},
                          Case{"A", "", 0}})
        EXPECT_DOUBLE_EQ(GetWarehouseStock(c.article, c.warehouse, stock), c.stock) << c.article << c.warehouse;
}

// A warehouse is summed through its members only if it is active and has both the warehouse and
// the group bit. Otherwise its own stock is returned, also when it has no partner record.
TEST_F(StockQuantitiesTest, AGroupWarehouseSumsItsMembersAndAnInactiveOneOnlyItself)
{
    Warehouse("G", kWarehouseKind | kGroupKind, 0);
    Warehouse("GI", kWarehouseKind | kGroupKind, 0, "", "", 0);
    Warehouse("GP", kGroupKind, 0);  // a partner group, no warehouse
    Warehouse("M1", kWarehouseKind, 0, "G", "GI");
    Warehouse("M2", kWarehouseKind, 0, "GP", "G");
    // A member found by both links is counted once for each of them, so M3 adds 2 to the sum of G.
    Warehouse("M3", kWarehouseKind, 0, "G", "G");  // linked twice
    Warehouse("M4", kWarehouseKind, 0, "X");
    for (const char* member : {"M1", "M2", "M3", "M4"})
        Stock("A", member, 0, 1);
    // The groups' own stock differs widely from the members' 1 each, which shows which of the two
    // was used: G gives 4 and leaves out its own 50, while GI and GP give only their own 60 and
    // 70.
    Stock("A", "G", 0, 50);
    Stock("A", "GI", 0, 60);
    Stock("A", "GP", 0, 70);

    struct Case {
        const char* warehouse;
        double stock;
    };
    // G: M1 and M3 by the first link, M2 and M3 again by the second.
    for (const Case& c : {Case{"G", 4}, Case{"GI", 60}, Case{"GP", 70}, Case{"M1", 1}, Case{"NP", 1}})
        EXPECT_DOUBLE_EQ(GetWarehouseGroupStock("A", c.warehouse, *man_.Akeszl(), *man_.Ugyfel()), c.stock)
            << c.warehouse;
}

TEST_F(StockQuantitiesTest, ReservationsPerWarehouseAndTheFreeStock)
{
    Reserve("A", "R1", "H1", 1.5F);
    Reserve("A", "R1", "H2", 2.5F);
    Reserve("A", "R2", "H3", 7);
    Reserve("AA", "R1", "H4", 50);
    Reserve("C", "R1", "H5", 5);
    TTopFile& reservations = *man_.Foglal();
    struct Case {
        const char* warehouse;
        double reserved;
    };
    // R1 has 1.5 + 2.5 = 4. An empty code and one of blanks alone both mean all warehouses: 4 + 7
    // = 11.
    for (const Case& c : {Case{"R1", 4}, Case{"R2", 7}, Case{"R9", 0}, Case{"", 11}, Case{"      ", 11}})
        EXPECT_DOUBLE_EQ(SumArticleReservations("A", reservations, c.warehouse), c.reserved) << c.warehouse;

    TTopFile& stock = *man_.Akeszl();
    TTopFile& partners = *man_.Ugyfel();
    // The flag leaves the reservation-free warehouse out of the stock, 23 for 25; the reservations
    // taken off are the same 11 either way.
    EXPECT_DOUBLE_EQ(GetFreeStock("A", stock, partners, false, reservations), 25 - 11);
    EXPECT_DOUBLE_EQ(GetFreeStock("A", stock, partners, true, reservations), 23 - 11);
    // C lies only in the reservation-free warehouse: its free stock is below zero.
    EXPECT_DOUBLE_EQ(GetFreeStock("C", stock, partners, true, reservations), -5);
    EXPECT_DOUBLE_EQ(GetWarehouseAvailableStock("A", stock, "R1", reservations), 10 - 4);
    // More may be reserved than there is in stock: the result is then negative, here -2, and is
    // not raised to 0.
    EXPECT_DOUBLE_EQ(GetWarehouseAvailableStock("A", stock, "R2", reservations), 5 - 7);
}

TEST_F(StockQuantitiesTest, OpenDeliveryNotesCountByWarehouseAndDate)
{
    Notes();
    TTopFile& rows = *man_.Biztet();
    TTopFile& headers = *man_.Bizfej();
    struct Case {
        const char* warehouse;
        TDateTime limit;
        double quantity;
    };
    // A limit of 0 means no limit and an empty warehouse means all of them. On 15 March only the 3
    // of SZL1 count, as SZL2 is dated 20 March. A limit with a time of day still takes in the
    // notes of its day.
    const Case cases[] = {
        {"", 0, 7},
        {"R1", 0, 3},
        {"R2", 0, 4},
        {"R9", 0, 0},
        {"", StockQuantitiesDay(2007, 3, 15), 3},
        {"", StockQuantitiesDay(2007, 3, 20), 7},  // a note of the limit's day counts
        {"", StockQuantitiesDay(2007, 3, 20) + 0.75, 7},
        {"R2", StockQuantitiesDay(2007, 3, 19), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SumOpenDeliveryNoteQuantity("A", rows, headers, c.limit, c.warehouse), c.quantity)
            << c.warehouse << " " << c.limit;
    EXPECT_DOUBLE_EQ(SumOpenDeliveryNoteQuantity("B", rows, headers, 0, ""), 0);

    Reserve("A", "R1", "H1", 1.5F);
    // Committed is what is reserved in R1 plus what its open delivery notes hold. The 4 of SZL2
    // belongs to R2 and stays out.
    EXPECT_DOUBLE_EQ(GetWarehouseCommittedQuantity("A", rows, *man_.Foglal(), "R1", headers), 1.5 + 3);
}

// The sum sets a filter of its own on the row file it is given and must put the caller's back on
// each way out: after a full walk, a refused code or an error halfway.
TEST_F(StockQuantitiesTest, TheRowFileKeepsItsFilterHoweverTheWalkEnds)
{
    Notes();
    TTopFile& rows = *man_.Biztet();
    // This filter would hide the delivery notes, which have type 12. The sum still finds 7, so it
    // replaces the caller's filter for the walk and does not add to it.
    const QString own = QStringLiteral("(btip=1)");
    rows.SetWhere(own);

    EXPECT_DOUBLE_EQ(SumOpenDeliveryNoteQuantity("A", rows, *man_.Bizfej(), 0, ""), 7);
    EXPECT_EQ(rows.Where(), own);

    // A code with a quote would end the quoted value early: it is refused
    // before the filter is touched.
    EXPECT_THROW(SumOpenDeliveryNoteQuantity("A') or (", rows, *man_.Bizfej(), 0, ""), EBorvikaException);
    EXPECT_EQ(rows.Where(), own);

    // A row whose date cannot be read stops the walk with an error.
    Note({.number = "SZL7", .date = {20, 7, 13, 40}, .quantity = 1});
    EXPECT_THROW(SumOpenDeliveryNoteQuantity("A", rows, *man_.Bizfej(), StockQuantitiesDay(2007, 3, 31), ""), Exception);
    // The error came in the middle of the walk, with the sum's own filter set, and the caller's
    // filter is back all the same.
    EXPECT_EQ(rows.Where(), own);
}

}  // namespace
