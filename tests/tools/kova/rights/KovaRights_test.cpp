// The rights dialogs through the service object as the program wires them:
// function rights evaluated after a save, the visibility levels' order and
// renumbering, the object rights' rows and read flag, and saves refused when
// another workstation stored rights after the load.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "engine/RecordFiles.h"
#include "engine/SqlAccess.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/dialogs/TfrmSelectUser.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/rights/TfrmFunc.h"
#include "tools/kova/rights/TfrmGroups.h"
#include "tools/kova/rights/TfrmSecurity.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

using namespace kova::common;
using namespace kova::data;
using namespace kova::rights;

namespace {

// Thirty-one set bits, more than any of the dialogs lists. A value cut down to the listed bits
// therefore shows that a dialog has saved the row.
constexpr int AllRights = 0x7FFFFFFF;
// A bit's position, used both in 1 << DeleteProjectBit and as the row of the function list, since
// row n there stands for bit n.
constexpr int DeleteProjectBit = 12;

// The user picker's next showing chooses the row captioned so.
void PickInUserPicker(const QString& caption)
{
    // Only arms a handler and returns; the picker opens later, at the click on the button that
    // needs it. The caption is captured by value because the handler runs after this function has
    // ended.
    WhenModal<kova::dialogs::TfrmSelectUser>([caption](kova::dialogs::TfrmSelectUser* picker) {
        auto* list = picker->findChild<QTreeWidget*>(QStringLiteral("lvUsers"));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            if (list->topLevelItem(row)->text(0) == caption) {
                list->setCurrentItem(list->topLevelItem(row));
                // Choosing a row takes a double click, and the signal is emitted directly in its
                // place. Setting the current item alone would leave the picker open.
                emit list->itemDoubleClicked(list->topLevelItem(row), 0);
                return;
            }
        }
        ADD_FAILURE() << "no " << caption.toStdString() << " in the picker";
        // Without this the modal picker would stay open and the test would hang instead of
        // failing.
        picker->reject();
    });
}

QTreeWidget* List(QWidget* dialog, const char* name)
{
    return dialog->findChild<QTreeWidget*>(QString::fromLatin1(name));
}

// click() on a disabled button does nothing, without a word, so the enabled state is asserted
// first. Otherwise a test could go on as if the step had been taken.
void Click(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.append(list->topLevelItem(row)->text(column));
    return texts;
}

// Takes the first row whose text matches in the given column. The level dialog needs column 1, as
// its column 0 holds the level number. Returning from inside the loop is what skips the failure at
// the end.
void SelectRow(QTreeWidget* list, const QString& caption, int column = 0)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->text(column) == caption)
            return list->setCurrentItem(list->topLevelItem(row));
    ADD_FAILURE() << "no row " << caption.toStdString();
}

// The other workstation's changes, each in its own process on user 2.
int OtherWorkstation(const std::function<void(TKovaDM& dm)>& change)
{
    // Two processes work on one store here, so this one waits up to 30 seconds for a lock before
    // giving up.
    engine::SetBusyTimeout(30000);
    TestApplication();
    try {
        TKovaCom com;
        com.SetSession(2, "07", true);
        change(com.DM());
    } catch (const Exception& error) {
        fprintf(stderr, "other workstation: %s\n", qPrintable(error.Message()));
        // The calling test sees only the exit code and expects 0. The reason for a failure is
        // therefore printed to stderr before 4 is returned.
        return 4;
    }
    return 0;
}

// Registers the changes by name before the first test runs; the tests start them with
// otherworkstation::Run under the same names. Each changes the very table that the calling test
// has loaded into a dialog.
class RightsTasks : public ::testing::Environment {
public:
    void SetUp() override
    {
        otherworkstation::Register("kova-rights-func", [] {
            return OtherWorkstation([](TKovaDM& dm) { TKovaRights(dm).InsertFuncRights(3, 1, 0, 0); });
        });
        otherworkstation::Register("kova-rights-levels", [] {
            return OtherWorkstation([](TKovaDM& dm) {
                // Moves G2 to level 7, a number the dialog wouldn't give with two groups, so it is
                // easy to recognise afterwards. The row for user 11 must already exist, or the
                // update changes nothing.
                dm.GetQuery(QStringLiteral("update kova.RTLEVGR set LevelID = 7 where UserID = 11"), true)->Exec();
            });
        });
        otherworkstation::Register("kova-rights-area", [] {
            // The area is given by the fixed number 1, since the other process can't see the
            // test's fields. It must be the ID that area_ gets in KovaObjectRightsTest.
            return OtherWorkstation([](TKovaDM& dm) { TKovaRights(dm).AddAreaRight(1, 4, 5, 0); });
        });
    }
};

::testing::Environment* const kRightsTasks = ::testing::AddGlobalTestEnvironment(new RightsTasks);

}  // namespace

// Gives the tests three groups, with IDs 10 to 12, that as yet have no rights and no level. Each
// test stores the rows it needs, runs a dialog through com_ or by itself, and checks the tables
// afterwards.
class KovaRightsTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        kova::projects::InstallAdminWindows(*com_);
        AddUser(10, QStringLiteral("G1"), true);
        AddUser(11, QStringLiteral("G2"), true);
        AddUser(12, QStringLiteral("G3"), true);
    }

    // Despite its name it returns the single number of any query, so it also reads flags, levels
    // and user IDs.
    int Count(const QString& sql, const std::vector<int>& values = {})
    {
        return kovatest::Scalar(dm(), sql, values);
    }

    // The store itself refuses an insert into the table (RTLEVGR, RTPROJ)
    // of a row for the user: a failure of the database, where the save
    // reaches it. The trigger is made past the data module, as an
    // administrator of the store would.
    void RefuseInsertsFor(const QString& table, int user)
    {
        const QString root = dm().InstallationRoot();
        // The store is either a server or a file, and a trigger is written differently for each.
        // Both variants refuse only rows for the given user, so the save's other inserts go
        // through.
        if (engine::SqlDialectOf(QFile::encodeName(root).toStdString()) == engine::SqlDialect::Server) {
            // The function body is itself a quoted string, hence the doubled quotes around
            // refused. arg(table) fills every %1 at once and arg(user) then fills %2.
            Exec(QStringLiteral("create function kova.refuse_%1() returns trigger language plpgsql as 'begin "
                                "if new.UserID = %2 then raise exception ''refused''; end if; return new; end'")
                     .arg(table)
                     .arg(user));
            Exec(QStringLiteral("create trigger refuse_%1 before insert on kova.%1 for each row execute function "
                                "kova.refuse_%1()")
                     .arg(table));
            return;
        }
        sqlite3* store = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(root).filePath(QStringLiteral("kova.db"))).constData(), &store),
                  SQLITE_OK);
        // Opened directly, the file's tables carry no kova prefix. raise(abort) undoes just the
        // failing statement in SQLite, so the earlier rows of a save vanish only if the save rolls
        // back its own transaction.
        const QByteArray sql = QStringLiteral("create trigger refuse_%1 before insert on %1 when new.UserID = %2 "
                                              "begin select raise(abort, 'refused'); end")
                                   .arg(table)
                                   .arg(user)
                                   .toUtf8();
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(store, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message is allocated by SQLite and has to be freed by it; after a success the
        // pointer is null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(store);
    }

    // The current user's rights as the service object evaluates them.
    bool HasRight(int bit)
    {
        // The rights are read again first, so the answer reflects rows the test has just inserted
        // and not those loaded with the session.
        com_->LoadUserRights();
        return com_->HasFuncRight(1 << bit, 0);
    }
};

// A user's rights are the bitwise AND of the groups' flags. User 4 is in G1, which has bit 12, and
// in G2, which lacks it, so the result is false, while bit 11 is set in both. A user in no group
// has nothing taken away.
TEST_F(KovaRightsTest, FunctionRightsAreGrantedOnlyWhereEveryGroupOfTheUserGrantsThem)
{
    TKovaRights rights(dm());
    rights.InsertFuncRights(10, AllRights, AllRights, AllRights);
    rights.InsertFuncRights(11, AllRights & ~(1 << DeleteProjectBit), AllRights, AllRights);
    AddMembership(6, 10, 3);
    AddMembership(6, 10, 4);
    AddMembership(6, 11, 4);
    struct Case {
        const char* what;
        int user;
        bool expected;
    } cases[] = {
        {"in no group", 2, true},
        {"in G1 only", 3, true},
        {"in G1 and G2", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changing the session's user also evaluates that user's rights, so no separate load is
        // needed here.
        com_->SetSession(c.user, QStringLiteral("07"), true);
        EXPECT_EQ(com_->HasFuncRight(1 << DeleteProjectBit, 0), c.expected);
        EXPECT_TRUE(com_->HasFuncRight(1 << 11, 0));  // granted by both
    }
}

TEST_F(KovaRightsTest, TheFunctionRightsDialogShowsBitsAsChecksAndSavesEveryGroupAsEdited)
{
    TKovaRights rights(dm());
    rights.InsertFuncRights(10, AllRights, AllRights, AllRights);
    rights.InsertFuncRights(11, AllRights & ~(1 << DeleteProjectBit), 0, 0);
    AddMembership(6, 10, 1);
    AddMembership(6, 11, 1);
    // User 1 is in both groups and G2 lacks bit 12. Without this check the grant expected after
    // the save might have been there from the start.
    ASSERT_FALSE(HasRight(DeleteProjectBit));

    // G2's "Projekt törlése" checked, G1's "Projekt felvétele" unchecked,
    // then G3 added and left as it came.
    WhenModal<TfrmFunc>([](TfrmFunc* dialog) {
        QTreeWidget* groups = List(dialog, "lvUsers");
        QTreeWidget* funcs = List(dialog, "lvFunc");
        EXPECT_EQ(Column(groups, 0), QStringList({"G1", "G2"}));
        EXPECT_EQ(funcs->topLevelItemCount(), 26);
        EXPECT_EQ(funcs->topLevelItem(DeleteProjectBit)->text(0), "Projekt törlése");
        EXPECT_EQ(groups->currentItem(), groups->topLevelItem(0));
        EXPECT_EQ(funcs->topLevelItem(DeleteProjectBit)->checkState(0), Qt::Checked);
        // This edit exists only in the dialog until Ok. It must survive showing G2 and coming
        // back, which is checked a few lines below.
        funcs->topLevelItem(10)->setCheckState(0, Qt::Unchecked);
        SelectRow(groups, "G2");
        EXPECT_EQ(funcs->topLevelItem(DeleteProjectBit)->checkState(0), Qt::Unchecked);
        funcs->topLevelItem(DeleteProjectBit)->setCheckState(0, Qt::Checked);
        SelectRow(groups, "G1");
        EXPECT_EQ(funcs->topLevelItem(10)->checkState(0), Qt::Unchecked);  // kept when left
        PickInUserPicker(QStringLiteral("G3"));
        Click(dialog, "btnNew");
        EXPECT_EQ(groups->currentItem()->text(0), "G3");
        for (int p = 0; p < 26; ++p)
            EXPECT_EQ(funcs->topLevelItem(p)->checkState(0), Qt::Checked) << p;
        PickInUserPicker(QStringLiteral("G3"));  // listed already: ignored
        Click(dialog, "btnNew");
        EXPECT_EQ(groups->topLevelItemCount(), 3);
        Click(dialog, "btnOk");
    });
    // Opens the dialog, runs the handler above and saves. The two checks after it call
    // HasFuncRight without loading, so the session's own rights must be refreshed by the save as
    // well.
    com_->ExecuteFuncRights();
    EXPECT_TRUE(com_->HasFuncRight(1 << DeleteProjectBit, 0));
    EXPECT_FALSE(com_->HasFuncRight(1 << 10, 0));
    // A shown group keeps the 26 listed bits; a new one shown and left as
    // it came grants all 26.
    EXPECT_EQ(Count(QStringLiteral("select Flag0 from kova.RTFUNC where UserID = 10")),
              (1 << 26) - 1 - (1 << 10));
    // Flag1 was stored with all its bits set, but no row of the list stands for them, so the save
    // writes 0.
    EXPECT_EQ(Count(QStringLiteral("select Flag1 from kova.RTFUNC where UserID = 10")), 0);
    EXPECT_EQ(Count(QStringLiteral("select Flag0 from kova.RTFUNC where UserID = 12")), (1 << 26) - 1);
}

TEST_F(KovaRightsTest, EveryGroupRemovedLeavesRtfuncEmptyAndEveryRightGranted)
{
    TKovaRights rights(dm());
    // G1 grants nothing, so user 1 starts with no rights and a grant seen at the end can come only
    // from the row's removal.
    rights.InsertFuncRights(10, 0, 0, 0);
    AddMembership(6, 10, 1);
    ASSERT_FALSE(HasRight(3));
    WhenModal<TfrmFunc>([](TfrmFunc* dialog) {
        // The first group is current when the dialog opens, so it can be deleted without selecting
        // it. With no group left there is nothing to edit, and the list and the button are
        // disabled.
        Click(dialog, "btnDelete");
        EXPECT_FALSE(List(dialog, "lvFunc")->isEnabled());
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnDelete"))->isEnabled());
        Click(dialog, "btnOk");
    });
    com_->ExecuteFuncRights();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTFUNC")), 0);
    // User 1 is still a member of G1. It is the empty table that lifts the restriction, not a
    // change of membership.
    for (int bit = 0; bit < 26; ++bit)
        EXPECT_TRUE(com_->HasFuncRight(1 << bit, 0)) << bit;
}

TEST_F(KovaRightsTest, TheRightsListsPopupChecksUnchecksAndInverts)
{
    TKovaRights(dm()).InsertFuncRights(10, 0b101, 0, 0);
    // The dialog is used without being shown, so Load has to be called by hand before its rows can
    // be read.
    TfrmFunc dialog(*com_, nullptr);
    dialog.Load();
    QTreeWidget* funcs = List(&dialog, "lvFunc");
    auto trigger = [funcs](const char* name) {
        for (QAction* action : funcs->actions())
            if (action->objectName() == QLatin1String(name))
                action->trigger();
    };
    // Inverting comes first, as it needs the mixed start: bits 0 and 2 set become the other 24 of
    // the 26, 67108858. Uncheck and check then give the two extremes, 0 and 67108863.
    trigger("aInvertChecks");
    EXPECT_EQ(dialog.Rows()[0].Flags[0], ((1 << 26) - 1) & ~0b101);
    trigger("aUncheckAll");
    EXPECT_EQ(dialog.Rows()[0].Flags[0], 0);
    trigger("aCheckAll");
    EXPECT_EQ(dialog.Rows()[0].Flags[0], (1 << 26) - 1);
}

TEST_F(KovaRightsTest, FunctionRightsStoredElsewhereAfterTheLoadAreNotOverwritten)
{
    TKovaRights(dm()).InsertFuncRights(10, AllRights, AllRights, AllRights);
    TfrmFunc dialog(*com_, nullptr);
    dialog.Load();
    // Removes G1 in the dialog only. The store still has the row when the other workstation adds
    // its own.
    Click(&dialog, "btnDelete");
    ASSERT_EQ(otherworkstation::Run("kova-rights-func"), 0);
    // Save compares the store with what was loaded and refuses if they differ. Writing the
    // dialog's rows anyway would wipe out the row for user 3.
    EXPECT_THROW(dialog.Save(), EKovaStoredMeanwhile);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTFUNC")), 2);  // both rows as stored
    dialog.Load();  // what the reload offered after the refusal does
    // After the reload user 3's row is listed too, so G1 has to be selected by name. Once it is
    // deleted the query finds a single row, that of user 3.
    SelectRow(List(&dialog, "lvUsers"), "G1");
    Click(&dialog, "btnDelete");
    dialog.Save();
    EXPECT_EQ(Count(QStringLiteral("select UserID from kova.RTFUNC")), 3);
}

TEST_F(KovaRightsTest, TheLevelDialogMovesDeletesAndRenumbersTheGroups)
{
    struct Case {
        const char* what;
        std::function<void(TfrmGroups*)> act;
        // The position in the vector is the level. Starting from {10, 11, 12}, moving the top down
        // gives {11, 10, 12}, and deleting the middle gives {10, 12} at levels 0 and 1, with no
        // gap.
        std::vector<int> expected;  // UserID of level 0, 1, ...
    } cases[] = {
        {"top moved down swaps levels 0 and 1",
         [](TfrmGroups* dialog) {
             EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnUp"))->isEnabled());
             Click(dialog, "btnDown");
         },
         {11, 10, 12}},
        {"a middle group deleted closes the gap",
         [](TfrmGroups* dialog) {
             SelectRow(List(dialog, "lvGroups"), "G2", 1);
             Click(dialog, "btnDeleteGroup");
             EXPECT_EQ(Column(List(dialog, "lvGroups"), 0), QStringList({"0", "1"}));
         },
         {10, 12}},
        {"the bottom moved up",
         [](TfrmGroups* dialog) {
             SelectRow(List(dialog, "lvGroups"), "G3", 1);
             EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnDown"))->isEnabled());
             Click(dialog, "btnUp");
         },
         {10, 12, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case has saved its own order, so each one starts again from G1, G2, G3 at
        // levels 0, 1 and 2.
        Exec(QStringLiteral("delete from kova.RTLEVGR"));
        for (int level = 0; level < 3; ++level)
            Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (?, ?)"), {level, 10 + level});
        WhenModal<TfrmGroups>([&c](TfrmGroups* dialog) {
            c.act(dialog);
            Click(dialog, "btnOk");
        });
        com_->ExecuteLevelRights();
        for (size_t level = 0; level < c.expected.size(); ++level)
            EXPECT_EQ(Count(QStringLiteral("select UserID from kova.RTLEVGR where LevelID = ?"), {int(level)}),
                      c.expected[level])
                << level;
        // The loop looks only at the expected levels. The count catches a row left over beyond
        // them, such as a deleted group's.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTLEVGR")), int(c.expected.size()));
    }
}

TEST_F(KovaRightsTest, ElevenLevelsStayInNumericOrderAndANewGroupGoesToTheBottom)
{
    for (int level = 0; level < 11; ++level) {
        AddUser(20 + level, QStringLiteral("L%1").arg(level), true);
        Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (?, ?)"), {level, 20 + level});
    }
    AddMembership(5, 30, 1);
    WhenModal<TfrmGroups>([](TfrmGroups* dialog) {
        QTreeWidget* groups = List(dialog, "lvGroups");
        // Sorted as text, 10 would come right after 1 and the last three would be L7, L8 and L9.
        // Eleven levels are the fewest that show the difference.
        EXPECT_EQ(Column(groups, 1).mid(8), QStringList({"L8", "L9", "L10"}));
        SelectRow(groups, "L10", 1);
        EXPECT_EQ(Column(List(dialog, "lvUsers"), 0), QStringList({"user1"}));
        PickInUserPicker(QStringLiteral("L3"));  // listed: only selected
        Click(dialog, "btnNewGroup");
        EXPECT_EQ(groups->currentItem()->text(1), "L3");
        PickInUserPicker(QStringLiteral("G1"));
        Click(dialog, "btnNewGroup");
        // The levels in use are 0 to 10, so a new group at the bottom gets 11.
        EXPECT_EQ(groups->currentItem()->text(0), "11");
        Click(dialog, "btnOk");
    });
    com_->ExecuteLevelRights();
    // User 1 belongs only to L10, and adding a group below it must not shift that level.
    EXPECT_EQ(com_->VisibilityLevel(), 10);  // user 1 in L10
    EXPECT_EQ(Count(QStringLiteral("select LevelID from kova.RTLEVGR where UserID = 10")), 11);
}

TEST_F(KovaRightsTest, ALevelBatchFailingAtItsLastRowLeavesTheLevelsAsTheyWere)
{
    for (int level = 0; level < 3; ++level)
        Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (?, ?)"), {level, 10 + level});
    RefuseInsertsFor(QStringLiteral("RTLEVGR"), 12);  // G3 stays last
    WhenModal<TfrmGroups>([](TfrmGroups* dialog) {
        // Swaps G1 and G2, so the save would store 11, 10, 12. The rows for 11 and 10 are accepted
        // before the one for 12 is refused, which makes a half-finished save visible if it isn't
        // undone.
        Click(dialog, "btnDown");
        Click(dialog, "btnOk");
    });
    EXPECT_ANY_THROW(com_->ExecuteLevelRights());
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(Count(QStringLiteral("select UserID from kova.RTLEVGR where LevelID = ?"), {level}), 10 + level)
            << level;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTLEVGR")), 3);
}

TEST_F(KovaRightsTest, LevelsStoredElsewhereAfterTheLoadAreNotOverwritten)
{
    Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (0, 10)"));
    Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (1, 11)"));
    TfrmGroups dialog(*com_, nullptr);
    dialog.Load();
    // Leaves a swap unsaved in the dialog. Had the save gone through, G1 would be at level 1 and
    // G2 at 0; the store must keep 0 for G1 and the other workstation's 7 for G2.
    Click(&dialog, "btnDown");
    ASSERT_EQ(otherworkstation::Run("kova-rights-levels"), 0);
    EXPECT_THROW(dialog.Save(), EKovaStoredMeanwhile);
    EXPECT_EQ(Count(QStringLiteral("select LevelID from kova.RTLEVGR where UserID = 10")), 0);
    EXPECT_EQ(Count(QStringLiteral("select LevelID from kova.RTLEVGR where UserID = 11")), 7);
}

// Adds one project and one area, whose rights are stored per user in RTPROJ and RTAREA and edited
// in the same dialog.
class KovaObjectRightsTest : public KovaRightsTest {
protected:
    void SetUp() override
    {
        KovaRightsTest::SetUp();
        TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        area_ = projects.InsertArea(project_, QStringLiteral("Beszerzés"), {}, NoDate(), -1, 1);
    }
    int project_ = -1;
    int area_ = -1;
};

// The ninth check of an area is stored twice: as bit 8 of Rights and, inverted, in PrvIndex, where
// 0 means that reading is allowed. User 2 goes from 0 to 1 and user 3 from 1 to 0.
TEST_F(KovaObjectRightsTest, AnAreasReadCheckStoresThePrivilegeAndEveryEditedUserIsKept)
{
    TKovaRights rights(dm());
    rights.AddAreaRight(area_, 2, AllRights, 0);
    rights.AddAreaRight(area_, 3, 0, 1);
    WhenModal<TfrmSecurity>([](TfrmSecurity* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Jogosultságok beállítása - Beszerzés");
        QTreeWidget* users = List(dialog, "lvUsers");
        QTreeWidget* checks = List(dialog, "lvRights");
        EXPECT_EQ(Column(users, 0), QStringList({"user2", "user3"}));
        ASSERT_EQ(checks->topLevelItemCount(), 9);
        EXPECT_EQ(checks->topLevelItem(8)->text(0), "Események olvasása");
        EXPECT_EQ(checks->topLevelItem(8)->checkState(0), Qt::Checked);  // user2: PrvIndex 0
        checks->topLevelItem(8)->setCheckState(0, Qt::Unchecked);
        checks->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        SelectRow(users, "user3");
        EXPECT_EQ(checks->topLevelItem(8)->checkState(0), Qt::Unchecked);
        // Space toggles every selected right.
        checks->setFocus();
        checks->clearSelection();
        checks->topLevelItem(8)->setSelected(true);
        checks->topLevelItem(1)->setSelected(true);
        // The key press goes through the list's own key handling. Both selected rows were
        // unchecked, so both must come out checked, not only the current one.
        QTest::keyClick(checks, Qt::Key_Space);
        EXPECT_EQ(checks->topLevelItem(8)->checkState(0), Qt::Checked);
        EXPECT_EQ(checks->topLevelItem(1)->checkState(0), Qt::Checked);
        Click(dialog, "btnOk");
    });
    ASSERT_TRUE(com_->EditAreaRights(area_));
    EXPECT_EQ(Count(QStringLiteral("select PrvIndex from kova.RTAREA where UserID = 2")), 1);
    // From the nine listed bits 0 and 8 were unchecked, which leaves 254. User 3 started with 0
    // and got bits 1 and 8, so 2 + 256 = 258.
    EXPECT_EQ(Count(QStringLiteral("select Rights from kova.RTAREA where UserID = 2")), 0b011111110);
    EXPECT_EQ(Count(QStringLiteral("select PrvIndex from kova.RTAREA where UserID = 3")), 0);
    EXPECT_EQ(Count(QStringLiteral("select Rights from kova.RTAREA where UserID = 3")), 0b100000010);
}

TEST_F(KovaObjectRightsTest, ANewUserStartsWithEveryRightAndADuplicateIsRefused)
{
    WhenModal<TfrmSecurity>([this](TfrmSecurity* dialog) {
        QTreeWidget* users = List(dialog, "lvUsers");
        QTreeWidget* checks = List(dialog, "lvRights");
        EXPECT_EQ(checks->topLevelItemCount(), 7);
        // Without a user there is nobody to give rights to, so the checks stay disabled until the
        // first one is added.
        EXPECT_FALSE(checks->isEnabled());
        PickInUserPicker(QStringLiteral("user4"));
        Click(dialog, "btnNewUser");
        EXPECT_TRUE(checks->isEnabled());
        EXPECT_EQ(checks->topLevelItem(6)->checkState(0), Qt::Checked);
        PickInUserPicker(QStringLiteral("user4"));
        Click(dialog, "btnNewUser");
        // The second attempt opens a message box, which the fixture answers. Asserting that there
        // is one comes first, since back() on an empty list is undefined.
        ASSERT_FALSE(boxes_->Boxes().empty());
        EXPECT_EQ(boxes_->Boxes().back().Text, "user4 felhasználó már létezik a listában");
        EXPECT_EQ(users->topLevelItemCount(), 1);
        Click(dialog, "btnOk");
    });
    ASSERT_TRUE(com_->EditProjectRights(project_));
    EXPECT_EQ(Count(QStringLiteral("select Rights from kova.RTPROJ where UserID = 4 and PrID = ?"), {project_}),
              0x7F);  // the seven rights of a project
}

TEST_F(KovaObjectRightsTest, AFailingInsertLeavesTheProjectsRightsAsTheyWere)
{
    TKovaRights(dm()).AddProjectRight(project_, 2, AllRights);
    RefuseInsertsFor(QStringLiteral("RTPROJ"), 4);
    WhenModal<TfrmSecurity>([](TfrmSecurity* dialog) {
        // Makes the save carry a change to an existing row besides the insert that will be
        // refused. Both belong to one save and have to fail together.
        List(dialog, "lvRights")->topLevelItem(0)->setCheckState(0, Qt::Unchecked);  // user2 changed
        PickInUserPicker(QStringLiteral("user4"));
        Click(dialog, "btnNewUser");
        Click(dialog, "btnOk");
    });
    EXPECT_ANY_THROW(com_->EditProjectRights(project_));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTPROJ where PrID = ?"), {project_}), 1);
    // Even the stored bits beyond the seven listed must still be there. A partly kept save would
    // have cut the value to those seven, less the unchecked one.
    EXPECT_EQ(Count(QStringLiteral("select Rights from kova.RTPROJ where UserID = 2 and PrID = ?"), {project_}),
              AllRights);
}

TEST_F(KovaObjectRightsTest, ObjectRightsStoredElsewhereAfterTheLoadAreNotOverwritten)
{
    TKovaRights(dm()).AddAreaRight(area_, 2, AllRights, 0);
    WhenModal<TfrmSecurity>([](TfrmSecurity* dialog) {
        Click(dialog, "btnDelete");
        // EditAreaRights loads, shows and saves in one call, so the other workstation's change has
        // to be made from inside the handler to fall between the load and the save.
        ASSERT_EQ(otherworkstation::Run("kova-rights-area"), 0);
        Click(dialog, "btnOk");
    });
    EXPECT_THROW(com_->EditAreaRights(area_), EKovaException);
    // User 2's row, deleted only in the dialog, and the row the other workstation added for user
    // 4.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.RTAREA where AreaID = ?"), {area_}), 2);
}
