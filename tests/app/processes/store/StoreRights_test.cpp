// Which store operations the access level and the box rights allow.
#include "app/processes/store/StoreRights.h"

#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using processes::StoreSwitches;
using processes::TStoreBoxRights;
using S = TSFSManagerSwitch;

struct TMatrixCase {
    const char* name;
    int level;
    bool existed;
    bool item;
    TStoreBoxRights rights;
    bool newGroup, change, approve, versions, stamps;
};

} // namespace

// The switches by level, whether the store existed, whether an item is
// given and the rights 6, 8 and 9. A store is never made or opened by hand
// here, and whatever can be seen can be saved, printed and opened.
TEST(StoreRights, TheSwitchesFollowTheLevelTheStoreAndTheBoxRights)
{
    const TStoreBoxRights none{};
    const TStoreBoxRights all{true, true, true};
    const TMatrixCase cases[] = {
        {"view only", 1, true, true, all, false, false, false, false, false},
        {"fill new, an existing store", 2, true, true, all, false, false, false, false, false},
        {"fill new, a new store without rights", 2, false, true, none, true, false, false, false, false},
        {"fill new, a new store with 6", 2, false, true, {true, false, false}, true, true, false, false, true},
        {"fill new, a new store with 8", 2, false, true, {false, true, false}, true, false, true, false, false},
        {"fill new, a new store with 9", 2, false, true, {false, false, true}, true, false, false, true, false},
        {"full without rights", 3, true, true, none, false, false, false, false, false},
        {"full with 6", 3, true, true, {true, false, false}, true, true, false, false, true},
        {"full with 6 and no item", 3, true, false, {true, false, false}, true, true, false, false, false},
        {"full, a new store, every right", 3, false, true, all, true, true, true, true, true},
    };
    for (const TMatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto switches = StoreSwitches(c.level, c.existed, c.item, c.rights);
        ASSERT_TRUE(switches.has_value());
        const auto on = [&](S which) { return (*switches)[size_t(which)]; };
        EXPECT_FALSE(on(S::AllowNewStore));
        EXPECT_FALSE(on(S::AllowOpenStore));
        EXPECT_EQ(on(S::AllowNewGroup), c.newGroup);
        for (S which : {S::AllowAddFile, S::AllowScan, S::AllowCheckOut, S::AllowUndoCheckOut, S::AllowCheckIn,
                        S::AllowDelete, S::AllowImageSave})
            EXPECT_EQ(on(which), c.change) << int(which);
        EXPECT_EQ(on(S::AllowApprove), c.approve);
        EXPECT_EQ(on(S::ShowVersions), c.versions);
        EXPECT_EQ(on(S::AllowStamps), c.stamps);
        for (S which : {S::AllowSaveToFile, S::AllowPrint, S::AllowRun})
            EXPECT_TRUE(on(which)) << int(which);
    }
    EXPECT_FALSE(StoreSwitches(4, true, true, all).has_value());
}

// User 0 holds every right of a box, another user its own bits; without a
// box nobody holds any, user 0 neither.
TEST(StoreRights, TheBoxRightsOfTheUser)
{
    auto box = Zero<schema::PROFEJ_Record>();
    box.jogok[4] = (1 << 6) | (1 << 9);
    const TStoreBoxRights supervisor = processes::StoreBoxRights(&box, 0);
    EXPECT_TRUE(supervisor.modify && supervisor.approve && supervisor.earlierVersions);
    const TStoreBoxRights user = processes::StoreBoxRights(&box, 5);
    EXPECT_TRUE(user.modify);
    EXPECT_FALSE(user.approve);
    EXPECT_TRUE(user.earlierVersions);
    const TStoreBoxRights other = processes::StoreBoxRights(&box, 6);
    EXPECT_FALSE(other.modify || other.approve || other.earlierVersions);
    for (int number : {0, 5}) {
        const TStoreBoxRights without = processes::StoreBoxRights(nullptr, number);
        EXPECT_FALSE(without.modify || without.approve || without.earlierVersions) << number;
    }
}
