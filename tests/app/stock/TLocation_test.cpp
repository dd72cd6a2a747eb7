// The location object over a company's tables: bookings, new boxes, the
// box codes, the roots of the tree, room and box stock.
#include "app/stock/TLocation.h"
#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

namespace {

namespace op = engine::op;

// Record fields are fixed width, blank padded and carry no terminating zero. "A8" in a 12 byte
// field becomes A8 and ten spaces; a text longer than the field is cut at N bytes, which can split
// a UTF-8 letter.
template <size_t N>
void LocationPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The logical mask is 48 and holds the physical bit (32) too, so bit 4 is what tells the two kinds
// of partner apart.
constexpr uint8_t kLocationLogical = (1 << 4) | (1 << 5);
constexpr uint8_t kLocationPhysical = 1 << 5;
constexpr char kArticle[8] = {'C', 'I', 'K', 'K', '1', ' ', ' ', ' '};

class TLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"), QStringLiteral("LOKCLS.BDT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("MENNYI.BDT")});
    }
    // The memset turns the whole record to spaces, numeric members included, so a member not set
    // below holds bytes of 0x20 and not 0. An empty name falls back to the code.
    void Partner(const char* code, uint8_t kapcs, const char* physical, const char* name = "", bool flag = true)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        LocationPut(partner.kod, code);
        LocationPut(partner.nev, *name ? name : code);
        partner.kapcs = kapcs;
        partner.ervenyes = flag ? 1 : 0;
        LocationPut(partner.raktar, physical);
        LocationPut(partner.gy1, "");
        LocationPut(partner.gy2, "");
        InsertRecord(man_.Ugyfel(), partner);
    }
    // Inserts the record directly, past AddBox and its checks, so a test can pick the id itself
    // and leave gaps. A limit of 0 stands for unlimited room, and -1 in csoport for a box in no
    // group.
    void Box(int32_t id, const char* code, const char* warehouse, double limit1 = 0, double limit2 = 0)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        LocationPut(box.azon, code);
        LocationPut(box.nev, code);
        LocationPut(box.raktar, warehouse);
        box.csoport = -1;
        box.korlat[0] = limit1;
        box.korlat[1] = limit2;
        InsertRecord(man_.Lokbox(), box);
    }
    void Article(const char* code, const char* unit)
    {
        auto article = Zero<schema::CTORZS_Record>();
        LocationPut(article.ckod, code);
        LocationPut(article.cnev, code);
        LocationPut(article.mee, unit);
        article.kjel = 1;
        article.lokacio = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    // The stored quantity and date, or nothing for a missing record.
    std::optional<std::pair<double, double>> InBox(int32_t box)
    {
        schema::LOKCIK_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, kArticle, 8);
        if (!man_.Lokcik()->btrv(op::kGetEqual, &record, 0, key))
            return std::nullopt;
        return std::pair{record.menny, record.datum};
    }
    // Returns the message of the raised exception, or an empty string when the work went through,
    // so one comparison covers both outcomes. Other exception types are not caught here and fail
    // the test.
    static QString Raised(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return {};
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(TLocationTest, BookingsKeepZeroRecordsRoundAtTheDecimalsAndRefuseGoingBelowZero)
{
    stock::TLocation location(man_, 2);
    // +5 then -5 keeps a record of 0; the next booking takes its date.
    location.AddArticleToBox(1, kArticle, 5, 45000, false);
    // The last argument is must-exist. This booking brings the quantity to 0 and carries 45001,
    // yet the record is expected to keep 45000.
    location.AddArticleToBox(1, kArticle, -5, 45001, true);
    EXPECT_EQ(InBox(1), std::pair(0.0, 45000.0));
    // Must-exist is true here as well, so this booking also proves that the record of 0 was kept
    // and not deleted.
    location.AddArticleToBox(1, kArticle, 3, 45010, true);
    EXPECT_EQ(InBox(1), std::pair(3.0, 45010.0));

    struct Case {
        double start, change;
        bool allowNegative;
        double stored;      // when nothing is raised
        const char* error;  // otherwise
    };
    // With two decimals 1 - 1.004 = -0.004 rounds to 0 and is accepted, while 1 - 1.006 = -0.006
    // rounds to -0.01 and is refused, leaving the 1. The same -8 is refused or stored as -7
    // depending on AllowNegative alone.
    const Case cases[] = {
        {1, -1.004, false, 0, nullptr},
        {1, -1.006, false, 1, "A CIKK1 cikkből a mennyiség negatív értékre csökkent (0)"},
        {1, -8, false, 1, "A CIKK1 cikkből a mennyiség negatív értékre csökkent (-7)"},
        {1, -8, true, -7, nullptr},
    };
    // Each case books into a box number of its own, 11 to 14, so no case sees the quantity another
    // one left.
    int32_t box = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        location.AllowNegative = false;
        location.AddArticleToBox(++box, kArticle, c.start, 45000, false);
        location.AllowNegative = c.allowNegative;
        EXPECT_EQ(Raised([&] { location.AddArticleToBox(box, kArticle, c.change, 45001, true); }),
                  c.error ? QString::fromUtf8(c.error) : QString());
        // The record has to be there after every case: a refusal leaves the starting quantity, and
        // a result of 0 stays as a record.
        ASSERT_TRUE(InBox(box));
        EXPECT_NEAR(InBox(box)->first, c.stored, 1e-12);
    }
    // The last case left this true, and with it the -1 below would be accepted.
    location.AllowNegative = false;

    // A first -1: refused and nothing written, with must-exist the missing record is told.
    EXPECT_EQ(Raised([&] { location.AddArticleToBox(30, kArticle, -1, 45000, false); }),
              QStringLiteral("A CIKK1 cikkből a mennyiség negatív értékre csökkent (-1)"));
    // With must-exist the missing record is reported before the sign of the result matters: the
    // same -1 gives another message.
    EXPECT_EQ(Raised([&] { location.AddArticleToBox(30, kArticle, -1, 45000, true); }),
              QStringLiteral("A CIKK1 cikk nem található a 30 kódú boxban"));
    EXPECT_FALSE(InBox(30));
}

TEST_F(TLocationTest, NewBoxesTakeTheNextIdAndTheirCodesAreFilledAndFreeInTheWarehouse)
{
    stock::TLocation location(man_, 2);
    Partner("FIZ1", kLocationPhysical, "");
    Partner("FIZ2", kLocationPhysical, "");
    EXPECT_EQ(location.AddBox("A1", "Első", "FIZ1", {}).kod, 1);
    // Ids 2 and 7 leave a gap from 3 to 6. The next box is expected to get 8, the highest id plus
    // one, so gaps are not filled.
    Box(2, "A2", "FIZ1");
    Box(7, "A7", "FIZ1");
    const schema::LOKBOX_Record added = location.AddBox("A8", "Nyolcadik", "FIZ1", {10, 0, 0, 0});
    EXPECT_EQ(added.kod, 8);
    EXPECT_EQ(added.csoport, -1);
    EXPECT_EQ(QByteArray(added.azon, 12), QByteArray("A8          "));

    // The same code in another warehouse is a box of its own.
    EXPECT_EQ(location.AddBox("A1", "Másik", "FIZ2", {}).kod, 9);
    // The two boxes coded A1 are told apart by warehouse. Ids run over all warehouses, hence 9 for
    // the one in FIZ2, and a warehouse with no box of that code gives 0 and raises nothing.
    EXPECT_EQ(location.FindBoxByCode("FIZ1", "A1"), 1);
    EXPECT_EQ(location.FindBoxByCode("FIZ2", "A1"), 9);
    EXPECT_EQ(location.FindBoxByCode("FIZ3", "A1"), 0);

    struct Case {
        const char* code;
        int32_t box;  // 0: a new box of FIZ1
        const char* error;
    };
    // The cases run in order on the same table. The refused ones must leave no trace, and the last
    // one renames box 8 from A8 to A9, which the lookups after the loop rely on.
    const Case cases[] = {
        {"", 0, "Hiányzó box azonosító"},
        {"  ", 8, "Hiányzó box azonosító"},
        {"A2", 0, "A box azonosító ebben a raktárban már létezik"},
        {"A2", 8, "A box azonosító ebben a raktárban már létezik"},
        {"A8", 8, nullptr},  // its own code
        {"A9", 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString error = Raised([&] {
            if (c.box == 0)
                location.AddBox(c.code, "Új", "FIZ1", {});
            else
                location.UpdateBox(c.box, c.code, "Módosított", {5, 0, 0, 0});
        });
        EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
    }
    EXPECT_EQ(location.FindBoxByCode("FIZ1", ""), 0) << "a box without a code was written";
    EXPECT_EQ(location.FindBoxByCode("FIZ1", "A9"), 8);
    EXPECT_EQ(location.FindBoxByCode("FIZ1", "A8"), 0);
    // Boxes 1, 2, 7, 8 and 9: the refused additions wrote nothing and the updates made no new
    // record.
    EXPECT_EQ(man_.Lokbox()->RecordCount(), 5);
    // No box has id 99, and code 4 in the text is the engine's answer for a key it does not find.
    EXPECT_EQ(Raised([&] { location.UpdateBox(99, "X", "X", {}); }),
              QStringLiteral("Hiba a frissítés közben (%1, Hibakód: 4)").arg(man_.Lokbox()->FileName));
}

TEST_F(TLocationTest, TheLimitsOfSeveralBoxesAreWrittenTogetherOrNotAtAll)
{
    Partner("FIZ1", kLocationPhysical, "");
    // The code is built from one digit, so this works for ids up to 9. Each box starts with a
    // first limit of 5.
    for (int32_t id : {1, 2, 3})
        Box(id, QByteArray("B").append(char('0' + id)).constData(), "FIZ1", 5);
    stock::TLocation location(man_, 2);
    const QStringList tables{QStringLiteral("LOKBOX.BDT")};
    // A copy of the whole table, so that the comparison after the failed call also notices a
    // change in a box or field that the test does not read.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    // The third update fails: the first two are rolled back.
    EXPECT_EQ(Raised([&] { location.SetBoxLimits({1, 2, 9}, {7, 0, 0, 0}); }),
              QStringLiteral("Hiba a frissítés közben (%1, Hibakód: 4) - 9").arg(man_.Lokbox()->FileName));
    EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), tables) == before);
    // Box 2 is not in this list and has to keep its 5, while 1 and 3 take the 7.
    location.SetBoxLimits({1, 3}, {7, 2, 0, 0});
    schema::LOKBOX_Record box{};
    for (const auto& [id, limit] : {std::pair{1, 7.0}, std::pair{2, 5.0}, std::pair{3, 7.0}}) {
        location.FindBox(id, box);
        EXPECT_EQ(box.korlat[0], limit) << id;
    }
}

TEST_F(TLocationTest, OnlyABoxHoldingNothingMovesToAnotherWarehouse)
{
    Partner("FIZ1", kLocationPhysical, "");
    Partner("FIZ2", kLocationPhysical, "");
    struct Case {
        double held;  // of the one article in the box; -1: none
        bool moves;
    };
    // A missing record and a record of 0 both count as empty. A negative quantity does not: -0.5
    // blocks the move just as 1 does.
    const Case cases[] = {{-1, true}, {0, true}, {1, false}, {-0.5, false}};
    int32_t id = 0;
    stock::TLocation location(man_, 2);
    // The case of -0.5 is reached by booking below zero, which is refused without this.
    location.AllowNegative = true;
    const QStringList tables{QStringLiteral("LOKBOX.BDT")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ++id;
        Box(id, QByteArray("M").append(char('0' + id)).constData(), "FIZ1");
        // Two bookings leave the wanted quantity: for 0 it is +2 then -2, which gives a stored
        // record of 0, unlike the -1 case that has no record; for -0.5 it is +2 then -2.5.
        if (c.held != -1) {
            location.AddArticleToBox(id, kArticle, 2, 45000, false);
            location.AddArticleToBox(id, kArticle, c.held - 2, 45000, true);
        }
        EXPECT_EQ(location.BoxIsEmpty(id), c.moves);
        const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
        const QString error = Raised([&] { location.MoveEmptyBox(id, "FIZ2"); });
        EXPECT_EQ(error, c.moves ? QString() : QStringLiteral("A box nem üres, nem helyezhető át"));
        schema::LOKBOX_Record moved{};
        location.FindBox(id, moved);
        EXPECT_EQ(QByteArray(moved.raktar, 6), QByteArray(c.moves ? "FIZ2  " : "FIZ1  "));
        // A successful move changes the table, so the comparison with the copy applies to the
        // refused ones.
        if (!c.moves) {
            EXPECT_TRUE(CopyOfCompanyTables(installation_, QStringLiteral("07"), tables) == before);
        }
    }
    // The lookup by warehouse and code must follow the move: M1 is found under the new warehouse
    // and no longer under the old one.
    EXPECT_EQ(location.FindBoxByCode("FIZ2", "M1"), 1);
    EXPECT_EQ(location.FindBoxByCode("FIZ1", "M1"), 0);
}

TEST_F(TLocationTest, TheRootsTakeEachPhysicalWarehouseFromItsFirstPartner)
{
    // The names sort the other way round than the codes, so the expected order, Also raktar before
    // Zold raktar, shows that the roots are ordered by name and not by code.
    Partner("FIZ1", kLocationPhysical, "", "Zold raktar");
    Partner("FIZ2", kLocationPhysical, "", "Also raktar");
    Partner("FIZ3", kLocationPhysical, "", "Harmadik");
    Partner("LOG1", kLocationLogical, "FIZ1");
    Partner("LOG2", kLocationLogical, "FIZ2");
    // FIZ3's first partner by key 8 is not location-managed; the later one is.
    Partner("AAA3", kLocationLogical, "FIZ3", "", false);
    Partner("ZZZ3", kLocationLogical, "FIZ3");
    Partner("LOG9", kLocationLogical, "NINCS");  // no such partner: no root
    stock::TLocation location(man_, 2);
    std::vector<std::pair<QString, QByteArray>> roots;
    for (const stock::TWarehouseEntry& root : location.GetWarehouseRoots())
        roots.emplace_back(root.text, root.code);
    // FIZ3 is missing although ZZZ3 points to it, because AAA3 comes first and decides. The codes
    // come back padded to six characters.
    EXPECT_EQ(roots, (std::vector<std::pair<QString, QByteArray>>{{"Also raktar", "FIZ2  "},
                                                                   {"Zold raktar", "FIZ1  "}}));
}

TEST_F(TLocationTest, RoomIsCountedPerCapacityUnitAndAMoveThatDoesNotFitChangesNothing)
{
    Article("CIKK1", "db");
    Partner("FIZ1", kLocationPhysical, "");
    Box(1, "B1", "FIZ1", 10, 0);  // 10 db, kg unlimited
    Box(2, "B2", "FIZ1", 4, 0);
    // The settings name the units in the order of the limits: korlat[0] is for db and korlat[1]
    // for kg.
    stock::TLocation location(man_, 2, stock::TRoomUnits::FromSettings(2, QStringLiteral("db;kg")));
    location.AddArticleToBox(1, kArticle, 4, 45000, false);
    location.AddArticleToBox(2, kArticle, 4, 45000, false);  // full

    // A limit of 10 less the 4 already in the box leaves 6. The second limit is 0, so that unit is
    // reported as unlimited.
    const stock::TBoxRoom room = location.GetFreeRoom(1);
    EXPECT_DOUBLE_EQ(room.free[0], 6);
    EXPECT_FALSE(room.unlimited[0]);
    EXPECT_TRUE(room.unlimited[1]);
    // The bound is inclusive: exactly 6 fits, 7 does not.
    EXPECT_TRUE(location.QuantityFits(1, "CIKK1", 6));
    EXPECT_FALSE(location.QuantityFits(1, "CIKK1", 7));
    EXPECT_FALSE(location.ReserveBoxRoom(1, "CIKK1", 7));
    EXPECT_TRUE(location.RoomTable().empty()) << "a refused reservation was kept";

    // Into the full box: the move is refused and the room table stays,
    // with no row left for the source either.
    EXPECT_FALSE(location.MoveBoxRoom(1, 2, 1, "CIKK1"));
    EXPECT_TRUE(location.RoomTable().empty());
    // Leaves 10 - 4 - 2 = 4 free in box 1 and gives the table a row, so the next refusal is tried
    // with something to spoil.
    ASSERT_TRUE(location.ReserveBoxRoom(1, "CIKK1", 2));
    const std::map<int32_t, stock::TBoxRoom> before = location.RoomTable();
    EXPECT_FALSE(location.MoveBoxRoom(1, 2, 1, "CIKK1"));
    // An equal size means the refused move left no row for box 2 either, and it has to hold before
    // at(1) is read.
    ASSERT_EQ(location.RoomTable().size(), before.size());
    EXPECT_EQ(location.RoomTable().at(1).free, before.at(1).free);
    // A move that fits: the room goes from one box to the other.
    EXPECT_TRUE(location.ReleaseBoxRoom(2, "CIKK1", 3));
    // Box 1 goes from 4 free to 6. Box 2 was full, had 3 free after the release, and has 1 left
    // once it takes in the 2.
    EXPECT_TRUE(location.MoveBoxRoom(1, 2, 2, "CIKK1"));
    EXPECT_DOUBLE_EQ(location.GetFreeRoom(1).free[0], 6);
    EXPECT_DOUBLE_EQ(location.GetFreeRoom(2).free[0], 1);
    EXPECT_EQ(Raised([&] { location.GetFreeRoom(5); }), QStringLiteral("Nem található box (Kód: 5)"));
    location.ClearBoxRoom();
    EXPECT_TRUE(location.RoomTable().empty());
}

TEST_F(TLocationTest, TakingFromTheBoxStockGivesWhatIsStillFree)
{
    Article("CIKK1", "db");
    Partner("FIZ1", kLocationPhysical, "");
    Box(1, "B1", "FIZ1");
    stock::TLocation location(man_, 2);
    location.AddArticleToBox(1, kArticle, 10, 45000, false);
    struct Case {
        double wanted, given;
    };
    // Of the 10 in the box 4 are taken first, which leaves 6. A request for 8 is cut to 6, and a
    // request for 3 is met in full.
    for (const Case& c : {Case{8, 6}, Case{3, 3}}) {
        SCOPED_TRACE(c.wanted);
        // Starts each case from the stored 10 again. Without it the second case would find the
        // stock used up by the first, and the take of 4 would fail.
        location.BuildBoxStock();
        ASSERT_EQ(location.TakeFromBoxStock(1, "CIKK1", 4), 4);
        EXPECT_DOUBLE_EQ(location.TakeFromBoxStock(1, "CIKK1", c.wanted), c.given);
    }
    // Continues from the last case: 10 - 4 - 3 = 3 is the rest, and a second call finds nothing
    // more.
    EXPECT_DOUBLE_EQ(location.TakeRestFromBoxStock(1, "CIKK1"), 3);
    EXPECT_DOUBLE_EQ(location.TakeRestFromBoxStock(1, "CIKK1"), 0);
    EXPECT_DOUBLE_EQ(location.TakeFromBoxStock(2, "CIKK1", 1), 0);
    // The key is article, warehouse and box id, the codes padded to field width. The row is still
    // there although its whole quantity has been taken.
    const auto row = location.BoxStock().find({QByteArray("CIKK1   "), QByteArray("FIZ1  "), 1});
    ASSERT_NE(row, location.BoxStock().end());
    EXPECT_EQ(row->second.boxCode, QByteArray("B1          "));
}

// Groups hold sub-groups or boxes, never both; new groups take the next id.
TEST_F(TLocationTest, AGroupHoldsSubGroupsOrBoxesNeverBoth)
{
    stock::TLocation location(man_, 2);
    Partner("FIZ1", kLocationPhysical, "");
    Box(1, "A1", "FIZ1");
    Box(2, "A2", "FIZ1");
    // A parent of -1 makes a group at the top of the tree.
    const schema::LOKCLS_Record top = location.AddGroup(-1, "Felső");
    EXPECT_EQ(top.kod, 1);
    EXPECT_EQ(top.szulo, -1);
    EXPECT_EQ(QByteArray(top.nev, 60), QByteArray("Felső").leftJustified(60, ' '));
    const schema::LOKCLS_Record shelf = location.AddGroup(top.kod, "Polc");
    EXPECT_EQ(shelf.kod, 2);
    EXPECT_EQ(shelf.szulo, 1);
    location.AssignBoxToGroup(1, shelf.kod);

    struct Case {
        const char* step;
        std::function<void()> work;
        const char* error;
    };
    // The order matters: the three refusals must leave the tree as it was, and the last case,
    // whose empty text means no error, puts box 2 into the leaf for the checks after the loop.
    const Case cases[] = {
        {"a box into a group with sub-groups", [&] { location.AssignBoxToGroup(2, top.kod); },
         "A csoporthoz nem rendelhető box, ha van alcsoportja."},
        {"a sub-group under a group with boxes", [&] { location.AddGroup(shelf.kod, "Alpolc"); },
         "A csoport nem bontható tovább, ha van hozzátartozó box."},
        {"the delete of a group with boxes", [&] { location.DeleteGroup(shelf.kod); },
         "A csoport nem törölhető, ha van hozzátartozó box"},
        {"another box into the leaf", [&] { location.AssignBoxToGroup(2, shelf.kod); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Raised(c.work), QString::fromUtf8(c.error));
    }
    schema::LOKBOX_Record box{};
    location.FindBox(2, box);
    EXPECT_EQ(box.csoport, shelf.kod);

    // Emptied, the leaf goes; the next group takes the highest id + 1.
    for (int32_t id : {1, 2})
        location.AssignBoxToGroup(id, -1);
    // The same call was refused while the group held a box, so the two assignments to -1 have to
    // come first.
    location.DeleteGroup(shelf.kod);
    uint8_t key[255] = {};
    int32_t id = shelf.kod;
    std::memcpy(key, &id, 4);
    schema::LOKCLS_Record record{};
    EXPECT_FALSE(man_.Lokcls()->btrv(op::kGetEqual, &record, 0, key));
    // With group 2 gone the highest id is 1, so id 2 is given out again.
    EXPECT_EQ(location.AddGroup(top.kod, "Új polc").kod, 2);
}

} // namespace
