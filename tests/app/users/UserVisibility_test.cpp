// What the logged-in user may see: closed warehouses of the company, other
// users' records, hidden manager entries and the other users logged in.
#include "tests/app/users/UsersFixture.h"

#include "app/records/users/UserVisibility.h"
#include "app/users/UserPicking.h"
#include "base/core/CodePage.h"
#include "schema/records/USERS.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

// User 3 shares group 10 with user 4 in view 1 only, since view 0 links just user 3 to it. User 5
// belongs to no group, and view 2 has no links at all. The cases below rely on exactly this
// layout.
class UserVisibilityTest : public UsersTest {
protected:
    void SetUp() override
    {
        UsersTest::SetUp();
        AddUser({3, "kata"});
        AddUser({4, "bela"});
        AddUser({5, "geza"});
        AddUser({10, "raktar", "", 1});
        AddLink(0, 10, 3);
        AddLink(1, 10, 3);
        AddLink(1, 10, 4);
        PrgIni().DataDir = installation_->CompanyDir();
        PrgIni().UserNumber = 3;
        // AddLink writes to the file only, so the shared table is dropped here to make the next
        // UserRights call read these links.
        FreeUserRights();
    }
    static QByteArray Warehouse(const char* company, const char* code)
    {
        // The payload is two blank-padded columns, 8 bytes of company and 6 of code: CEG01 with R1
        // gives "CEG01   R1    ", 14 bytes.
        return QByteArray(company).leftJustified(8, ' ') + QByteArray(code).leftJustified(6, ' ');
    }
};

TEST_F(UserVisibilityTest, OnlyTheCurrentCompanysWarehousesOfTheUserAndHisGroupsAreClosed)
{
    AddRestriction(rkWarehouse, 3, Warehouse("CEG01", "R1"));
    AddRestriction(rkWarehouse, 3, Warehouse("MASIK", "R2"));
    // The lower-case company still matches CEG01, and the record reaches user 3 through group 10.
    // R2 drops out for its company and R4 because it belongs to user 4.
    AddRestriction(rkWarehouse, 10, Warehouse("ceg01", "R3"));
    AddRestriction(rkWarehouse, 4, Warehouse("CEG01", "R4"));
    EXPECT_EQ(LoadUserWarehouseRestrictions(), (TRaktarJog{"R1    ", "R3    "}));
    PrgIni().UserNumber = 0;
    EXPECT_TRUE(LoadUserWarehouseRestrictions().isEmpty()) << "the supervisor is never closed out";
}

TEST_F(UserVisibilityTest, AnotherUsersRecordIsSeenOnlyThroughAGroupOfTheView)
{
    struct Case {
        int user;
        uint8_t view, owner;
        bool seen;
    };
    // With user 3 in view 1, owner 4 is seen through group 10 and owner 5 is not. Owner 0 is seen
    // without any link, and user 0 sees everybody.
    for (const Case& c : {Case{3, 1, 3, true}, Case{3, 1, 4, true}, Case{3, 1, 5, false}, Case{3, 1, 0, true},
                          Case{3, 2, 5, true},  // view 2 has no links
                          Case{0, 1, 5, true}}) {
        PrgIni().UserNumber = c.user;
        EXPECT_EQ(CanSeeUserRecord(c.view, c.owner), c.seen) << c.user << " " << int(c.view) << " " << int(c.owner);
    }
}

TEST_F(UserVisibilityTest, OnlyASecondProgramCountsAsAnotherUser)
{
    CreateCompanyTables(*installation_, QStringLiteral("07"), {QStringLiteral("USERS.DAT")});
    TTopFile users(ProgramDir(), QStringLiteral("USERS.DAT"), 0, nullptr);
    EXPECT_FALSE(OtherUsersLoggedIn());
    for (int32_t id : {11, 12}) {
        schema::USERS_Record record{};
        record.id = id;
        uint8_t key[255] = {};
        users.DataLen = sizeof record;
        ASSERT_TRUE(users.btrv(engine::op::kInsert, &record, 0, key));
        // The file starts empty, so the record with id 11 stands for the caller alone and gives
        // false. The one with id 12 makes two and gives true.
        EXPECT_EQ(OtherUsersLoggedIn(), id == 12) << "the caller alone: " << id;
    }
}

TEST_F(UserVisibilityTest, AGroupsRecordHidesAManagerPageFromAUserWithoutOwnRecords)
{
    AddRestriction(rkPartnerPage, 10, ToCp1250(QStringLiteral("Kapcsolatok")).leftJustified(40, ' '));
    QTabWidget pages;
    for (const char* caption : {"&Kapcsolatok", "&Egyenleg", "Harmadik"})
        pages.addTab(new QWidget(&pages), QString::fromLatin1(caption));
    QMenu menu;
    std::vector<int> clicked;
    // The count 2 limits the switches to the first two pages, so "Harmadik" gets none and stays
    // visible. The stored name has no ampersand, yet it matches the caption "&Kapcsolatok".
    HideManagerEntries(rkPartnerPage, 2, pages, [&](int page) { clicked.push_back(page); }, menu);
    ASSERT_EQ(menu.actions().size(), 2) << "one switch for each of the first two pages";
    EXPECT_FALSE(menu.actions()[0]->isVisible());
    EXPECT_TRUE(menu.actions()[1]->isVisible());
    EXPECT_FALSE(pages.isTabVisible(0));
    EXPECT_TRUE(pages.isTabVisible(1) && pages.isTabVisible(2));
    menu.actions()[1]->trigger();
    EXPECT_EQ(clicked, std::vector<int>{1});
}

} // namespace
