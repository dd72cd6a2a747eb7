// Which warehouses keep their stock per box, and bookings on a box.
#include "app/stock/Locations.h"
#include "app/stock/TLocation.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace op = engine::op;

// Builds partners, boxes and box stock in a company of year 07 and checks the location functions
// and TLocation against them. Partner rows carry the warehouse kind in bits, a physical warehouse
// code and two collector codes, and a box names the warehouse that owns it; the answers follow
// from these links. Bookings go through TLocation and are read back straight from LOKCIK.
// LocationsPut pads a text field with blanks and cuts what is too long.
template <size_t N>
void LocationsPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

class LocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT")});
    }
    // The whole record is blanked first, so fields not set here hold spaces, not zeros. The flag
    // goes into ervenyes, which a logical warehouse needs besides its kind bits, as LOG4 shows
    // below.
    void Partner(const char* code, uint8_t kapcs, const char* physical, const char* group1 = "", bool flag = true,
                 const char* group2 = "")
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        LocationsPut(partner.kod, code);
        partner.kapcs = kapcs;
        partner.ervenyes = flag ? 1 : 0;
        LocationsPut(partner.raktar, physical);
        LocationsPut(partner.gy1, group1);
        LocationsPut(partner.gy2, group2);
        InsertRecord(man_.Ugyfel(), partner);
    }
    // The boxes share the name B and differ by id and owning warehouse.
    void Box(int32_t id, const char* warehouse)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        LocationsPut(box.azon, "B");
        LocationsPut(box.raktar, warehouse);
        InsertRecord(man_.Lokbox(), box);
    }
    // The key is the four raw bytes of the box id followed by the article padded to eight
    // characters. A missing record gives -999, so it cannot be taken for a stock of 0 or -1.
    double InBox(int32_t box, const char* article)
    {
        schema::LOKCIK_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memset(key + 4, ' ', 8);
        std::memcpy(key + 4, article, std::strlen(article));
        return man_.Lokcik()->btrv(op::kGetEqual, &record, 0, key) ? record.menny : -999;
    }

    TTestInstallation installation_;
    TTopMan man_;
};

// Bit 4 marks a logical warehouse and bit 1 a group, while bit 5 is set in all three: 16 + 32 =
// 48, 2 + 32 = 34, and 32 alone.
constexpr uint8_t kLogical = (1 << 4) | (1 << 5);
constexpr uint8_t kGroup = (1 << 1) | (1 << 5);
constexpr uint8_t kPhysical = 1 << 5;

// LOG3 fails at first because TAG2, one of the two members of its group, has no box; the box of
// TAG1 is not enough.
TEST_F(LocationsTest, ALogicalWarehouseQualifiesByItsPhysicalWarehousesBoxesOrItsGroup)
{
    Partner("LOG1", kLogical, "FIZ1");
    Partner("FIZ1", kPhysical, "");
    Box(1, "FIZ1");
    Partner("LOG2", kLogical, "");            // blank physical code, no box under it
    Partner("LOG3", kLogical, "CSOP");        // physical warehouse is a group
    Partner("CSOP", kGroup, "");
    Partner("TAG1", kPhysical, "", "CSOP");
    Box(2, "TAG1");
    Partner("TAG2", kPhysical, "", "CSOP");   // no box yet
    Partner("LOG4", kLogical, "FIZ1", "", false);
    Partner("NEM1", kPhysical, "FIZ1");
    TTopFile* partners = man_.Ugyfel();
    TTopFile* boxes = man_.Lokbox();
    struct Case {
        const char* code;
        TTopFile* partners;
        TTopFile* boxes;
        bool expected;
    };
    // LOG2 is false with both files but true when either is left out, since the check that needs
    // the file is then skipped. LOG4 differs from LOG1 only in its flag, and NEM1 names a physical
    // warehouse without being logical itself.
    const Case cases[] = {
        {"LOG1", partners, boxes, true},  {"LOG2", partners, boxes, false}, {"LOG2", nullptr, boxes, true},
        {"LOG2", partners, nullptr, true}, {"LOG3", partners, boxes, false}, {"LOG4", partners, boxes, false},
        {"NEM1", partners, boxes, false}, {"NINCS", partners, boxes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memset(key, ' ', 6);
        std::memcpy(key, c.code, std::strlen(c.code));
        // Without the partner file the code cannot be looked up by the function, so the test reads
        // the record itself and passes it in.
        if (c.partners) {
            EXPECT_EQ(stock::IsLocationWarehouse(c.partners, c.boxes, c.code), c.expected);
        } else if (partners->btrv(op::kGetEqual, &partner, 0, key)) {
            EXPECT_EQ(stock::IsLocationWarehouseRec(nullptr, c.boxes, partner), c.expected);
        }
    }
    // The group's second member gets a box: the group now serves LOG3.
    Box(3, "TAG2");
    EXPECT_TRUE(stock::IsLocationWarehouse(partners, boxes, "LOG3"));
    EXPECT_TRUE(stock::IsLocationGroup(partners, boxes, "CSOP"));
    Partner("URES", kGroup, "");
    EXPECT_TRUE(stock::IsLocationGroup(partners, boxes, "URES")) << "a group without members is usable";
}

// Members linked through gy1 come first and those linked through gy2 after them, hence TAG3 before
// TAG2 although TAG2 was added earlier.
TEST_F(LocationsTest, AGroupsMembersAreListedByBothCollectorLinksAfterWhatTheListHeld)
{
    Partner("CS", kGroup, "");               // a code shorter than six characters
    Partner("TAG1", kPhysical, "", "CS");
    Partner("TAG2", kPhysical, "", "", true, "CS");
    Partner("TAG3", kPhysical, "", "CS");
    // CSX begins with CS, so this row shows that the whole padded code is compared and not just
    // its first letters.
    Partner("MAS", kPhysical, "", "CSX");    // another group's member
    Partner("FIZ", kPhysical, "");
    TTopFile* partners = man_.Ugyfel();
    QStringList members{QStringLiteral("ELOBB")};
    // Without a box file the members are listed whether or not they own a box.
    EXPECT_TRUE(stock::ListGroupMembers(partners, nullptr, "CS", &members));
    EXPECT_EQ(members, (QStringList{"ELOBB", "TAG1", "TAG3", "TAG2"}));
    // With no list to fill, the call still answers whether the group qualifies.
    EXPECT_TRUE(stock::ListGroupMembers(partners, nullptr, "CS", nullptr));

    // Not a group, or a group whose member has no box: the list stays.
    for (const char* code : {"FIZ", "NINCS", "CS"}) {
        SCOPED_TRACE(code);
        QStringList unchanged{QStringLiteral("ELOBB")};
        // CS succeeded above without a box file; here its members are checked against the boxes,
        // and none owns one.
        EXPECT_FALSE(stock::ListGroupMembers(partners, man_.Lokbox(), code, &unchanged));
        EXPECT_EQ(unchanged, QStringList{QStringLiteral("ELOBB")});
    }
}

TEST_F(LocationsTest, BookingsOnABoxNeverGoBelowZeroUnlessAllowed)
{
    stock::TLocation location(man_, 2);
    // The code fills all eight characters and has no terminating zero.
    const char article[8] = {'C', 'I', 'K', 'K', '1', ' ', ' ', ' '};
    // With the last argument false a missing record is created; with true it has to exist already,
    // as box 8 shows below.
    location.AddArticleToBox(7, article, 10, 45000, false);
    EXPECT_DOUBLE_EQ(InBox(7, "CIKK1"), 10);
    location.AddArticleToBox(7, article, -4, 45001, true);
    EXPECT_DOUBLE_EQ(InBox(7, "CIKK1"), 6);
    try {
        // 6 - 7 gives -1, the value the message quotes.
        location.AddArticleToBox(7, article, -7, 45002, true);
        ADD_FAILURE() << "a quantity below zero was booked";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A CIKK1 cikkből a mennyiség negatív értékre csökkent (-1)"));
    }
    // The refused booking leaves the stored quantity as it was.
    EXPECT_DOUBLE_EQ(InBox(7, "CIKK1"), 6);
    // A remainder that rounds to zero at the quantity decimals is zero.
    location.AddArticleToBox(7, article, -6.001, 45003, true);
    // 6 - 6.001 is -0.001, which is stored as 0 instead of being refused.
    EXPECT_DOUBLE_EQ(InBox(7, "CIKK1"), 0);
    try {
        location.AddArticleToBox(8, article, 1, 45004, true);
        ADD_FAILURE() << "a missing record was booked";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A CIKK1 cikk nem található a 8 kódú boxban"));
    }
    // A record that would be created is held to the same limit: box 9 would start at -1.
    EXPECT_THROW(location.AddArticleToBox(9, article, -1, 45004, false), EBorvikaException);
    location.AllowNegative = true;
    // The booking refused just before now goes through and creates the record at -1.
    location.AddArticleToBox(9, article, -1, 45004, false);
    EXPECT_DOUBLE_EQ(InBox(9, "CIKK1"), -1);
}

TEST_F(LocationsTest, TheLocationWarehouseListTakesLogicalOrBoxOwningPhysicalWarehouses)
{
    Partner("FIZ2", kPhysical, "");          // no box
    Partner("LOG2", kLogical, "FIZ2");       // its physical warehouse has no box
    // Nothing qualifies yet: the list stays and the answer is false.
    for (bool physical : {false, true}) {
        QStringList list{QStringLiteral("ELOBB")};
        // The last argument chooses the kind: false asks for logical warehouses, true for those
        // that own a box themselves.
        EXPECT_FALSE(stock::ListLocationWarehouses(man_.Ugyfel(), man_.Lokbox(), list, physical));
        EXPECT_EQ(list, QStringList{QStringLiteral("ELOBB")});
    }
    Partner("FIZ1", kPhysical, "");          // owns a box
    Box(1, "FIZ1");
    Partner("FIZ3", kPhysical, "", "", false);  // no location flag, owns a box
    Box(2, "FIZ3");
    // A group lacks the logical bit, so with a box of its own it is listed among the physical
    // ones.
    Partner("CSOP", kGroup, "");             // a group owning a box of its own
    Box(3, "CSOP");
    Partner("LOG1", kLogical, "FIZ1");
    Partner("LOG3", kLogical, "FIZ1", "", false);  // the flag is not asked for logical ones
    struct Case {
        bool physical;
        QStringList expected;
    };
    const Case cases[] = {
        {false, {"LOG1"}},
        {true, {"CSOP", "FIZ1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.physical);
        QStringList list{QStringLiteral("ELOBB")};
        EXPECT_TRUE(stock::ListLocationWarehouses(man_.Ugyfel(), man_.Lokbox(), list, c.physical));
        // The found codes are appended in code order: CSOP precedes FIZ1 though it was added
        // later.
        EXPECT_EQ(list, QStringList{"ELOBB"} + c.expected);
    }
}

} // namespace
