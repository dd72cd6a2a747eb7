// The users' rights: who may see an area's events, the rights on an event
// without a row of its own, function rights and visibility levels over a
// list of users and groups (an empty list giving nothing), the members of
// groups, saving a set of rights, and a leaving user's contacts.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/USERSSTR.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaViews.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kova::data;
using namespace kovatest;

namespace {

// Stores rights through the Add calls of TKovaRights and checks what its queries and access checks
// give back. Rows drains a query into lists of integers and sorts them, so a comparison regards
// the content and not the order; a test of the order has to read the query itself. The current
// user and the settings live on dm_ and take part in the answers, so the tests set them before
// they ask. Group links are the exception to the store: they are written into a record file, and
// the second fixture makes the views for it.
std::vector<std::vector<int>> Rows(const KovaQueryPtr& query)
{
    query->Open();
    std::vector<std::vector<int>> rows;
    for (; !query->Eof(); query->Next()) {
        std::vector<int> row;
        for (int column = 0; column < query->FieldCount(); ++column)
            row.push_back(query->Int(column));
        rows.push_back(row);
    }
    query->Close();
    std::sort(rows.begin(), rows.end());
    return rows;
}

using RowList = std::vector<std::vector<int>>;

class KovaRightsTest : public KovaTest {
protected:
    // Made before a test sets its user. A later SetUserID or a changed setting on dm_ still
    // counts, because the answers go by the state of dm_ at the time of the call.
    TKovaRights rights_{dm_};
};

}  // namespace

TEST_F(KovaRightsTest, AnAreasEventsAreSeenByARowWithPrivilegeZeroOrWithoutARowAsTheSettingSays)
{
    dm_.SetUserID(7);
    struct Case {
        bool visibility;  // Lathatosag
        int privilege;    // -1: no row of the user
        bool allowed;
    };
    // Without a row the answer is the setting itself. With a row the setting no longer matters:
    // privilege 0 allows and 1 refuses under both of its values.
    const Case cases[] = {
        {true, -1, true}, {false, -1, false}, {true, 0, true}, {false, 0, true}, {true, 1, false}, {false, 1, false},
    };
    int area = 100;
    for (const Case& test : cases) {
        // Each case gets an area of its own, 101 to 106, so rows of earlier cases cannot answer
        // for it. The rows added at area + 50 land on 151 to 156, which are never asked about.
        ++area;
        // Another user's row, and the user's row on another area, decide nothing.
        rights_.AddAreaRight(area, 8, 0, test.privilege == 0 ? 1 : 0);
        // Both decoy rows carry the opposite privilege, 1 where the case has 0 and otherwise 0.
        // Taking one of them for the user's own row would turn the answer in every case but the
        // first, where the setting allows access anyway.
        rights_.AddAreaRight(area + 50, 7, 0, test.privilege == 0 ? 1 : 0);
        if (test.privilege != -1)
            rights_.AddAreaRight(area, 7, 0, test.privilege);
        dm_.Settings.Lathatosag = test.visibility;
        EXPECT_EQ(rights_.CanAccessArea(area), test.allowed)
            << "Lathatosag " << test.visibility << ", PrvIndex " << test.privilege;
        EXPECT_EQ(rights_.CanAccessArea(area, 7), test.allowed) << "the same user named";
    }
    dm_.Settings.Lathatosag = false;
    // Only user 9 gets a row here. With the setting off, the current user 7 is refused on the same
    // area.
    rights_.AddAreaRight(300, 9, 0, 0);
    EXPECT_TRUE(rights_.CanAccessArea(300, 9));
    EXPECT_FALSE(rights_.CanAccessArea(300)) << "the current user has no row";
}

TEST_F(KovaRightsTest, AnEventWithoutARowGivesNoRightsBeforeAUserIsSetAndEveryRightAfter)
{
    // The fallback hangs on whether a current user is set, not on the user asked about: user 3 is
    // named here and still gets 0.
    EXPECT_EQ(rights_.GetReportRights(1, 3), 0) << "connected, no user set";
    dm_.SetUserID(3);
    EXPECT_EQ(rights_.GetReportRights(1), TKovaDM::AllReportRights);
    rights_.AddReportRight(1, 3, 5);
    rights_.AddReportRight(2, 4, 6);
    // A stored row replaces the fallback, even when it grants less: user 3 drops to 5 on event 1.
    // User 4 has a row on event 2 only, so event 1 still gives that user every right.
    EXPECT_EQ(rights_.GetReportRights(1), 5);
    EXPECT_EQ(rights_.GetReportRights(1, 4), TKovaDM::AllReportRights);
    EXPECT_EQ(rights_.GetReportRights(2, 4), 6);

    // A user set before connecting: the rights follow the connect.
    TKovaDM later;
    later.SetUserID(3);
    // Setting the user is not enough by itself. The default stays 0 until the connection is there
    // too, whichever of the two comes first.
    EXPECT_EQ(later.DefaultReportRights, 0);
    later.Connect(true);
    EXPECT_EQ(TKovaRights(later).GetReportRights(9), TKovaDM::AllReportRights);
}

TEST_F(KovaRightsTest, ASetOfRightsIsSavedByItsClearAndAdds)
{
    rights_.AddProjectRight(1, 3, 7);
    rights_.AddProjectRight(1, 4, 1);
    rights_.AddProjectRight(2, 3, 2);
    rights_.AddAreaRight(1, 3, 9, 1);
    rights_.AddAreaRight(2, 3, 8, 0);
    rights_.AddReportRight(1, 5, 4);
    rights_.AddReportRight(2, 5, 3);
    // The columns are the user and then the rights. Area rows have the privilege as a third
    // column, so {3, 9, 1} is user 3 with rights 9 and privilege 1.
    EXPECT_EQ(Rows(rights_.OpenProjectRights(1)), (RowList{{3, 7}, {4, 1}}));
    EXPECT_EQ(Rows(rights_.OpenAreaRights(1)), (RowList{{3, 9, 1}}));
    EXPECT_EQ(Rows(rights_.OpenReportRights(1)), (RowList{{5, 4}}));

    // Saving means clearing the old rows and adding the new ones. One transaction holds both, so a
    // failure between them cannot leave a project without its rights.
    dm_.StartTransaction();
    rights_.ClearProjectRights(1);
    rights_.AddProjectRight(1, 6, 3);
    rights_.ClearAreaRights(1);
    rights_.ClearReportRights(1);
    dm_.Commit();
    EXPECT_EQ(Rows(rights_.OpenProjectRights(1)), (RowList{{6, 3}}));
    // A clear takes the rows of the one ID it is given. Project 2, and below it area 2 and event
    // 2, must come through untouched.
    EXPECT_EQ(Rows(rights_.OpenProjectRights(2)), (RowList{{3, 2}}));
    EXPECT_EQ(Rows(rights_.OpenAreaRights(1)), RowList{});
    EXPECT_EQ(Rows(rights_.OpenAreaRights(2)), (RowList{{3, 8, 0}}));
    EXPECT_EQ(Rows(rights_.OpenReportRights(1)), RowList{});
    EXPECT_EQ(Rows(rights_.OpenReportRights(2)), (RowList{{5, 3}}));
}

TEST(KovaIDCondition, TheIdsAreBoundAndAnEmptyListHoldsForNoRow)
{
    struct Case {
        std::vector<int> ids;
        const char* text;
    };
    // One placeholder is written for each ID. An IN with nothing between its brackets is not
    // standard SQL, so the empty list becomes a condition that is false for every row.
    const Case cases[] = {
        {{}, "1 = 0"},
        {{3}, "UserID IN (?)"},
        {{3, 8}, "UserID IN (?, ?)"},
        {{3, 8, 12}, "UserID IN (?, ?, ?)"},
    };
    for (const Case& test : cases) {
        const TIDCondition condition = BuildIDCondition(test.ids, QStringLiteral("UserID"));
        EXPECT_EQ(condition.Text, QString::fromLatin1(test.text));
        // The IDs travel beside the text in the order of the placeholders, and whoever runs the
        // query has to bind them in that order.
        EXPECT_EQ(condition.IDs, test.ids);
    }
}

TEST_F(KovaRightsTest, FunctionRightsAndTheHighestLevelOfTheListedUsersAndGroupsOnly)
{
    dm_.StartTransaction();
    rights_.ClearFuncRights();
    rights_.InsertFuncRights(8, 1, 2, 3);
    rights_.InsertFuncRights(3, 4, 5, 6);
    rights_.InsertFuncRights(20, 7, 8, 9);
    dm_.Commit();
    KovaQueryPtr all = rights_.OpenAllFuncRights();
    all->Open();
    std::vector<int> order;
    // Read without Rows, whose sorting would hide the order. The rows went in as 8, 3, 20 and have
    // to come out by user as 3, 8, 20.
    for (; !all->Eof(); all->Next())
        order.push_back(all->Int(0));
    all->Close();
    EXPECT_EQ(order, (std::vector<int>{3, 8, 20}));
    EXPECT_EQ(Rows(rights_.OpenFuncRights({3, 8})), (RowList{{3, 4, 5, 6}, {8, 1, 2, 3}}));
    EXPECT_EQ(Rows(rights_.OpenFuncRights({20})), (RowList{{20, 7, 8, 9}}));
    EXPECT_EQ(Rows(rights_.OpenFuncRights({})), RowList{}) << "an empty list gives none, not every row";
    rights_.ClearFuncRights();
    EXPECT_EQ(Rows(rights_.OpenAllFuncRights()), RowList{});

    // Each pair is a level and its user: 3 gets level 2, 8 gets 5 and 20 gets 9. Parameters are
    // bound from position 1, while result columns are read from 0.
    for (const auto& [level, user] : {std::pair{2, 3}, {5, 8}, {9, 20}}) {
        KovaQueryPtr insert = dm_.GetQuery(QStringLiteral("INSERT INTO kova.RTLEVGR (LevelID, UserID) VALUES (?, ?)"));
        insert->BindInt(1, level);
        insert->BindInt(2, user);
        insert->Exec();
    }
    struct Case {
        std::vector<int> ids;
        int level;
    };
    // The highest level among the listed IDs counts, so {3, 8} gives 5 although 20 holds 9. IDs
    // without a level and an empty list both give 0 and no error.
    const Case cases[] = {{{3}, 2}, {{3, 8}, 5}, {{3, 8, 20}, 9}, {{4, 5}, 0}, {{}, 0}};
    for (const Case& test : cases)
        EXPECT_EQ(rights_.GetMaxLevel(test.ids), test.level) << test.ids.size() << " IDs";
}

TEST_F(KovaRightsTest, ALeavingUsersAreasAndProjectsGoToTheNewContact)
{
    TKovaProjects projects(dm_);
    const int left = projects.InsertProject(QStringLiteral("Régi"), 3, QString(), QString());
    const int kept = projects.InsertProject(QStringLiteral("Másé"), 4, QString(), QString());
    const int leftArea = projects.InsertArea(left, QStringLiteral("A"), QString(), NoDate(), -1, 3);
    const int keptArea = projects.InsertArea(left, QStringLiteral("B"), QString(), NoDate(), -1, 4);
    dm_.StartTransaction();
    // Areas and projects are moved by separate calls, so a full handover needs both. Area B
    // belongs to the moved project but has contact 4 of its own and keeps it: a project's contact
    // does not pass down to its areas.
    rights_.TransferAreaContact(3, 9);
    rights_.TransferProjectContact(3, 9);
    dm_.Commit();
    EXPECT_EQ(projects.GetProjectContact(left), 9);
    EXPECT_EQ(projects.GetProjectContact(kept), 4);
    EXPECT_EQ(projects.GetAreaContact(leftArea), 9);
    EXPECT_EQ(projects.GetAreaContact(keptArea), 4);
}

namespace {

class KovaGroupMembersTest : public KovaTest {
protected:
    // The views read the four record files.
    KovaGroupMembersTest()
        : KovaTest({QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT"), QStringLiteral("USERSNAM.DAT"),
                    QStringLiteral("USERSSTR.DAT")})
    {
    }

    void SetUp() override
    {
        // The base set-up runs before the views are made, and TearDown goes the other way round,
        // so the views exist only while the base fixture is up.
        KovaTest::SetUp();
        views_ = std::make_unique<TKovaViews>(KovaViewSources{installation_.RootDir(), installation_.CompanyDir(),
                                                              installation_.ProgramDir(), QStringLiteral("07")});
    }

    void TearDown() override
    {
        views_.reset();
        KovaTest::TearDown();
    }

    // Writes one link straight into the record file. The assertion needs a void function and
    // leaves only this helper when it fails; the calling test goes on with its next line.
    void AddLink(int32_t kind, int32_t group, int32_t member)
    {
        // The braces set the whole record to zero, so the fields not filled in below hold no stray
        // bytes.
        schema::USERSSTR_Record record{};
        record.nezet = kind;
        record.szulo = group;
        record.tag = member;
        TTopFile plain(nullptr);
        plain.Open(installation_.ProgramDir(), QStringLiteral("USERSSTR.DAT"), UsersFileOwnerName(), 0);
        uint8_t key[engine::kMaxKeyLength] = {};
        plain.DataLen = sizeof record;
        ASSERT_TRUE(plain.btrv(engine::op::kInsert, &record, 0, key)) << plain.Status;
    }

    std::unique_ptr<TKovaViews> views_;
};

}  // namespace

TEST_F(KovaGroupMembersTest, TheMembersOfTheListedGroupsEachOnce)
{
    AddLink(5, 10, 1);
    AddLink(5, 10, 2);
    AddLink(5, 11, 1);
    AddLink(5, 11, 3);
    AddLink(5, 12, 4);
    AddLink(4, 10, 6);  // another kind of membership
    TKovaRights rights(dm_);
    struct Case {
        std::vector<int> groups;
        RowList members;
    };
    // Member 1 is linked to groups 10 and 11 but comes once for {10, 11}. Group 99 has no links
    // and adds nothing to {12, 99}. Member 6 does not appear for group 10, as that link has kind 4
    // instead of 5.
    const Case cases[] = {
        {{10}, {{1}, {2}}},
        {{10, 11}, {{1}, {2}, {3}}},
        {{12, 99}, {{4}}},
        {{}, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Rows(rights.OpenGroupsMembers(test.groups)), test.members) << test.groups.size() << " groups";
}
