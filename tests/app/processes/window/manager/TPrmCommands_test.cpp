// The process manager's commands by the box's kind and the user's rights on
// it, and the box moves of the tree.
#include "app/processes/window/TPrmCommands.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace processes;

namespace {

// User n has the word at index n - 1, so this user's rights are in jogok[2].
constexpr int kCommandsUser = 3;

// Builds a zeroed record in which one user holds the given right numbers: {1, 3} gives 2 | 8 = 10.
// The other users' words stay 0, and an empty list means no rights.
schema::PROFEJ_Record Box(uint8_t kind, std::initializer_list<int> rights, int32_t id = 10)
{
    schema::PROFEJ_Record box{};
    box.azon = id;
    box.allapot = kind;
    int32_t word = 0;
    for (int right : rights)
        word |= 1 << right;
    box.jogok[kCommandsUser - 1] = word;
    return box;
}

} // namespace

// Each row checks one flag of the result, mostly in pairs that differ in a single condition, so a
// failing row points to the condition that broke.
TEST(PrmCommands, EachCommandFollowsItsRightKindAndSelection)
{
    struct TCase {
        const char* name;
        uint8_t kind;
        std::initializer_list<int> rights;
        bool itemSelected;
        // A pointer to member lets a row name the flag it is about, and the loop reads that flag
        // from the result with the .* operator.
        bool TPrmCommandStates::*state;
        bool expected;
    };
    using S = TPrmCommandStates;
    // Rows with an empty rights list show flags that follow the kind alone, such as the date
    // filter. The status row with right 6 has no item selected, so status does not need one.
    const TCase cases[] = {
        {"box commands with right 1", 1, {1, 3}, false, &S::newBox, true},
        {"box commands without right 1", 1, {3}, false, &S::newBox, false},
        {"box delete with right 1", 2, {1}, false, &S::deleteBox, true},
        {"box delete without right 1", 2, {3, 4, 6, 7}, false, &S::deleteBox, false},
        {"sub-project in a project", 0, {1}, false, &S::newSubProject, true},
        {"no sub-project in a folder", 1, {1}, false, &S::newSubProject, false},
        {"new item with right 4", 1, {4}, false, &S::newItem, true},
        {"no new item without right 4", 1, {3, 6, 7}, false, &S::newItem, false},
        {"delete item with right 7 and a row", 2, {7}, true, &S::deleteItem, true},
        {"no delete item without a row", 2, {7}, false, &S::deleteItem, false},
        {"no delete item without right 7", 2, {4, 6}, true, &S::deleteItem, false},
        {"status with right 6", 1, {6}, false, &S::status, true},
        {"no status without right 6", 1, {3, 4, 7}, true, &S::status, false},
        {"item commands with a row", 2, {3}, true, &S::itemCommands, true},
        {"no item commands without a row", 2, {3, 6}, false, &S::itemCommands, false},
        {"date filter in a document folder", 1, {}, false, &S::dateFilter, true},
        {"no date filter in a collector", 2, {}, false, &S::dateFilter, false},
        {"folder item menu in a collector", 2, {}, false, &S::folderItems, true},
        {"no project item menu in a folder", 1, {}, false, &S::projectItems, false},
        {"project item menu in a project", 0, {}, false, &S::projectItems, true},
        {"no folder item menu in a project", 0, {}, false, &S::folderItems, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const schema::PROFEJ_Record box = Box(c.kind, c.rights);
        EXPECT_EQ(PrmCommandStates(&box, false, kCommandsUser, c.itemSelected).*c.state, c.expected);
    }
}

TEST(PrmCommands, UserZeroHoldsEveryRightAndOnlyUserZeroCopiesATopBox)
{
    // The box grants nobody anything, so whatever is enabled for user 0 comes from the user
    // number. A row is passed as selected because deleting an item needs one.
    const schema::PROFEJ_Record box = Box(0, {});
    const TPrmCommandStates all = PrmCommandStates(&box, true, 0, true);
    EXPECT_TRUE(all.newBox && all.deleteBox && all.newItem && all.deleteItem && all.status && all.copyStructure);
    // Copying the structure needs both the top box, told by the second argument, and user 0. These
    // two lines take away one condition each.
    EXPECT_FALSE(PrmCommandStates(&box, false, 0, true).copyStructure);
    EXPECT_FALSE(PrmCommandStates(&box, true, kCommandsUser, true).copyStructure);
    // User 127 holds the rights of its own word.
    schema::PROFEJ_Record last = Box(1, {});
    // 127 is the highest user with a word, at index 126. User 128 must get no right, rather than
    // one read from beyond that word.
    last.jogok[126] = 1 << 4;
    EXPECT_TRUE(PrmCommandStates(&last, false, 127, false).newItem);
    EXPECT_FALSE(PrmCommandStates(&last, false, 128, false).newItem);
}

TEST(PrmCommands, WithoutABoxNothingIsEnabled)
{
    // The other arguments are the most permissive ones, user 0, a top box and a selected row, and
    // still every flag keeps its default.
    EXPECT_EQ(PrmCommandStates(nullptr, true, 0, true), TPrmCommandStates{});
}

TEST(PrmBoxMoves, OnlyUserZeroMovesNeverOntoItselfAndOnlyAProjectToTheTop)
{
    // User 3 holds rights 1 and 3 on all three boxes, so the refusals for that user are due to the
    // user number, not to a missing right.
    const schema::PROFEJ_Record project = Box(0, {1, 3}, 1);
    const schema::PROFEJ_Record folder = Box(1, {1, 3}, 2);
    const schema::PROFEJ_Record other = Box(0, {1, 3}, 3);
    struct TCase {
        const char* name;
        int user;
        const schema::PROFEJ_Record* dragged;
        const schema::PROFEJ_Record* target;
        // Whether the target lies below the dragged box is told by the caller, since the records
        // passed here have no tree around them.
        bool inSubtree;
        bool expected;
    };
    // The type is spelled out in each element because a range-for over a braced list must deduce
    // its element type.
    for (const TCase& c : {
             TCase{"a folder onto a project", 0, &folder, &project, false, true},
             TCase{"onto itself", 0, &folder, &folder, false, false},
             TCase{"into its own subtree", 0, &project, &other, true, false},
             TCase{"a project to empty space", 0, &project, nullptr, false, true},
             TCase{"a folder to empty space", 0, &folder, nullptr, false, false},
             TCase{"by user 3", kCommandsUser, &folder, &project, false, false},
             TCase{"by user 3 to empty space", kCommandsUser, &project, nullptr, false, false},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrmBoxMoveAllowed(c.user, *c.dragged, c.target, c.inSubtree), c.expected);
    }
}
