// Saving the memberships keeps what another workstation saved meanwhile:
// only the views changed here are replaced in the file.
#include "tests/app/users/UsersFixture.h"

#include "app/users/TfrmUserMain.h"
#include "tests/kit/OtherWorkstation.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The other workstation: the table read, view 5 given a group with a
// member, saved. Registered once the program's main runs, when the record
// engine's statics are made.
int OtherSavesView5()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        TUserRights& rights = UserRights();
        rights.AddLink(5, -1, 50);
        rights.AddLink(5, 50, 3);
        rights.Save();
    } catch (const Exception& error) {
        fprintf(stderr, "other workstation: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

// The other workstation saves view 0 through its own table: a group at the
// top with a member.
int OtherSavesView0()
{
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        TUserRights& rights = UserRights();
        rights.AddLink(0, -1, 20);
        rights.AddLink(0, 20, 1);
        rights.Save();
    } catch (const Exception& error) {
        fprintf(stderr, "other workstation: %s\n", qPrintable(error.Message()));
        return 4;
    }
    return 0;
}

class RightsViewsTasks : public ::testing::Environment {
public:
    void SetUp() override
    {
        otherworkstation::Register("users-view5", OtherSavesView5);
        otherworkstation::Register("users-view0", OtherSavesView0);
    }
};

::testing::Environment* const kRightsViewsTasks = ::testing::AddGlobalTestEnvironment(new RightsViewsTasks);

bool Holds(const std::vector<TUserRights::TLink>& links, const TUserRights::TLink& link)
{
    return std::find(links.begin(), links.end(), link) != links.end();
}

}  // namespace

using RightsViews = UsersTest;

TEST_F(RightsViews, AViewSavedElsewhereAfterTheLoadStaysBesideTheOneSavedHere)
{
    AddLink(0, -1, 20);
    AddLink(5, -1, 40);
    TUserRights& rights = UserRights();  // read now, before the other save
    rights.AddLink(0, 20, 1);
    ASSERT_EQ(otherworkstation::Run("users-view5"), 0);
    rights.Save();
    const std::vector<TUserRights::TLink> stored = StoredLinks();
    EXPECT_TRUE(Holds(stored, {0, -1, 20}));
    EXPECT_TRUE(Holds(stored, {0, 20, 1}));   // this workstation's view 0
    EXPECT_TRUE(Holds(stored, {5, -1, 50}));  // the other's view 5
    EXPECT_TRUE(Holds(stored, {5, 50, 3}));
    EXPECT_TRUE(Holds(stored, {5, -1, 40}));
    EXPECT_EQ(stored.size(), 5u);
    EXPECT_TRUE(rights.IsMember(5, 50, 3));  // memory holds the file after the save
}

TEST_F(RightsViews, ACopiedViewReplacesItsTargetOnlyAndAClearedViewIsEmptied)
{
    AddLink(0, -1, 20);
    AddLink(0, 20, 1);
    AddLink(6, -1, 60);
    AddLink(2, -1, 70);
    TUserRights& rights = UserRights();
    rights.CopyView(0, 6);
    rights.ClearView(2);
    rights.Save();
    const std::vector<TUserRights::TLink> stored = StoredLinks();
    EXPECT_TRUE(Holds(stored, {6, 20, 1}));
    EXPECT_FALSE(Holds(stored, {6, -1, 60}));
    EXPECT_FALSE(Holds(stored, {2, -1, 70}));
    EXPECT_TRUE(Holds(stored, {0, 20, 1}));
    EXPECT_EQ(stored.size(), 4u);
}

// The levels dialog's way in: the editor on view 5, shown, while another
// workstation saves view 0; the editor's store keeps that view 0.
TEST_F(RightsViews, TheEditorStoringView5KeepsView0SavedElsewhereMeanwhile)
{
    AddUser({1, "anna", "x"});
    AddUser({20, "csoport", "x", 1});
    AddUser({50, "szint", "x", 1});
    AddLink(5, -1, 50);
    TfrmUserMain editor;
    editor.SetView(5);
    editor.show();
    ASSERT_EQ(editor.Tree->topLevelItem(0)->childCount(), 1);
    ASSERT_EQ(otherworkstation::Run("users-view0"), 0);
    editor.AddEntry(editor.Tree->topLevelItem(0)->child(0), 1);
    editor.accept();
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{0, -1, 20}, {0, 20, 1}, {5, -1, 50}, {5, 50, 1}}));
}

// A view only looked at is not stored again: leaving it keeps what another
// workstation saved in it meanwhile.
TEST_F(RightsViews, AViewShownAndLeftUnchangedKeepsWhatAnotherSavedInItMeanwhile)
{
    AddUser({3, "anna", "x"});
    AddUser({40, "regi", "x", 1});
    AddUser({50, "szint", "x", 1});
    AddLink(5, -1, 40);
    TfrmUserMain editor;
    editor.SetView(5);
    editor.show();
    ASSERT_EQ(otherworkstation::Run("users-view5"), 0);
    for (QAction* action : editor.ViewMenu->actions())
        if (action->data().toInt() == 0)
            action->trigger();
    editor.accept();
    EXPECT_EQ(StoredLinks(), (std::vector<TUserRights::TLink>{{5, -1, 40}, {5, -1, 50}, {5, 50, 3}}));
}
