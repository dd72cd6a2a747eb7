// The history of an article on a box over a company's vouchers: the order
// of the lines, the running stock and the box code look-up.
#include "app/stock/boxwork/rules/LocationHistory.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Fills a fixed-width record field: blanks first, then the text over them. The size comes from the
// array type, so a longer text is cut at N, and no terminating zero is written because the fields
// are compared with their padding.
template <size_t N>
void LocationHistoryPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

constexpr uint16_t kTakeOut = 12;  // a decreasing movement

class LocationHistoryTest : public ::testing::Test {
protected:
    // Sets up what the history needs besides vouchers: the partners that tell a location warehouse
    // from an ordinary one, box 4 with the code A-01, and the movement that the voucher lines
    // refer to.
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("BIZTET.BDT"),
                             QStringLiteral("BIZFEJ.BDT"), QStringLiteral("MOZGAS.BDT")});
        Partner("FIZ1", "");
        Partner("LOK1", "FIZ1");  // a location warehouse over FIZ1
        Partner("RAK1", "");      // an ordinary warehouse
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 4;
        LocationHistoryPut(box.azon, "A-01");
        LocationHistoryPut(box.nev, "A-01");
        LocationHistoryPut(box.raktar, "FIZ1");
        box.csoport = -1;
        InsertRecord(man_.Lokbox(), box);
        auto movement = Zero<schema::MOZGAS_Record>();
        // The lines carry this same code in their own kod, so the record has to exist with it. Its
        // keszlet of -1 is the sign expected on the take-out line below.
        movement.kod = kTakeOut;
        LocationHistoryPut(movement.nev, "Kiadas");
        movement.keszlet = -1;
        movement.ervenyes = 1;
        InsertRecord(man_.Mozgas(), movement);
    }
    void Partner(const char* code, const char* physical)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Blanks over the whole record leave every text field that is not set afterwards padded,
        // as a real record would have it.
        std::memset(&partner, ' ', sizeof partner);
        LocationHistoryPut(partner.kod, code);
        LocationHistoryPut(partner.nev, code);
        LocationHistoryPut(partner.raktar, physical);
        InsertRecord(man_.Ugyfel(), partner);
    }
    // A voucher of type 12 from warehouse with one line per quantity on box.
    void Voucher(const char* number, uint8_t day, int32_t id, const char* warehouse,
                 std::initializer_list<double> quantities, int32_t box = 4, bool withHeader = true)
    {
        // The header is filled even when it is not to be stored, because each line copies its
        // beginning.
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 12;
        LocationHistoryPut(header.bszam, number);
        header.bdatum[0] = 26;
        header.bdatum[1] = 12;
        header.bdatum[2] = day;
        header.iktszam = id;
        LocationHistoryPut(header.kulso_rakt, warehouse);
        LocationHistoryPut(header.ugyf, warehouse);
        if (withHeader)
            InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (double quantity : quantities) {
            auto item = Zero<schema::BIZTET_Record>();
            // A line starts with the same 12 bytes as its header, which ties it to the voucher.
            // The header's type, number and date must therefore be set before this copy.
            std::memcpy(&item, &header, 12);
            item.sor = ++line;
            LocationHistoryPut(item.ugyf, warehouse);
            LocationHistoryPut(item.ckod, "C1");
            LocationHistoryPut(item.me, "db");
            item.kod = kTakeOut;
            item.menny = float(quantity);
            item.lokazon = box;
            InsertRecord(man_.Biztet(), item);
        }
    }
    std::vector<stock::THistoryLine> History(const char* article = "C1")
    {
        return stock::CollectLocationHistory(man_, 4, QString::fromLatin1(article));
    }

    // The order of these two matters: members are destroyed in reverse, so man_ goes before the
    // installation whose tables it uses.
    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(LocationHistoryTest, ABoxNeverMovedHasNoLinesAndAShortCodeFindsTheLines)
{
    EXPECT_TRUE(History().empty());
    Voucher("P1", 1, 1, "RAK1", {5});
    // The voucher differs from the first in its box, so the count of one below shows that the
    // history is limited to the box asked for.
    Voucher("P2", 1, 2, "RAK1", {7}, 9);  // another box
    EXPECT_EQ(History("C1").size(), 1u);
    EXPECT_EQ(History("C1      ").size(), 1u);
    // C is the beginning of C1 but another article; the code has to match over its full padded
    // width and not as a prefix.
    EXPECT_TRUE(History("C").empty());
}

TEST_F(LocationHistoryTest, LinesGoByDateVoucherIdAndLineWithTheRunningStock)
{
    // Entered out of order: a take-out of the re-arrangement from the
    // location warehouse on day 3, two put-away vouchers on day 2 (the
    // higher id first), two lines of one put-away on day 1.
    Voucher("KI1", 3, 9, "LOK1", {4});
    // P3 is entered before P2 on the same day, but its id 8 is above 5, so it must come second.
    // The id decides only within a day: P1 has id 7 and still precedes P2 through its earlier
    // date.
    Voucher("P3", 2, 8, "RAK1", {1});
    Voucher("P2", 2, 5, "RAK1", {2});
    Voucher("P1", 1, 7, "RAK1", {3, 6});
    Voucher("X1", 1, 1, "RAK1", {50}, 4, false);  // no header: left out
    const auto lines = History();
    // The running stock is 3, 3 + 6 = 9, 9 + 2 = 11, 11 + 1 = 12 and 12 - 4 = 8. All lines use the
    // same decreasing movement: taken from the ordinary RAK1 it fills the box, taken from LOK1 it
    // empties it. Had X1 been counted, its 50 pieces on day 1 would shift the rows.
    struct Row {
        const char* number;
        uint8_t line;
        double running;
    } expected[] = {{"P1      ", 1, 3}, {"P1      ", 2, 9}, {"P2      ", 1, 11}, {"P3      ", 1, 12}, {"KI1     ", 1, 8}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].number, QByteArray(expected[i].number));
        EXPECT_EQ(lines[i].line, expected[i].line);
        EXPECT_DOUBLE_EQ(lines[i].running, expected[i].running);
        EXPECT_EQ(lines[i].boxCode.trimmed(), QByteArray("A-01"));
    }
    // The physical warehouse comes from the partner record of LOK1, the voucher's warehouse, and
    // keeps its padding to six characters.
    EXPECT_EQ(lines.back().warehousePhysical, QByteArray("FIZ1  "));
    EXPECT_EQ(lines.back().sign, -1);
}

TEST_F(LocationHistoryTest, ABoxCodeIsLookedUpPaddedAndAMissingOneIsNamed)
{
    EXPECT_EQ(stock::BoxIdOfCode(man_, QStringLiteral("A-01")), 4);
    try {
        // The refusal repeats the code as it was typed, without the blanks added for the look-up.
        stock::BoxIdOfCode(man_, QStringLiteral("Z-9"));
        FAIL() << "no refusal";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található box (Z-9)"));
    }
}

} // namespace
