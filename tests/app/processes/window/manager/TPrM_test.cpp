// The process manager window: its commands by the user's rights, its empty
// tree, its selection windows and its box moves.
#include "tests/app/processes/window/manager/PrmWindowFixture.h"

#include "app/processes/TPrMD.h"
#include "app/processes/window/TPrmItemModel.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"

#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>

using namespace prmwindowtest;
using namespace processes;

namespace {

// See, change boxes, new items, statuses, delete items.
constexpr int32_t kRead = 1 << 3;

// Counts the model of whichever list is current, so the result depends on the box selected before
// the call.
int Rows(TPrM& window) { return window.Model(window.CurrentList())->rowCount(); }

} // namespace

// Each case gets a box and one item of its own, and one window then walks the four boxes, so the
// commands have to be worked out anew on each change of box and row.
TEST_F(PrmWindowTest, TheItemCommandsFollowTheRightsOnTheSelectedBox)
{
    struct TCase {
        const char* name;
        int32_t rights;
        bool newItem, deleteItem, status;
    };
    // Right n is bit n of the word: the filer holds 8 | 16 = 24, the checker 8 | 64 = 72 and the
    // deleter 8 | 128 = 136. All four hold bit 3, as without it their items would not be listed.
    const TCase cases[] = {
        {"reader", kRead, false, false, false},
        {"filer", kRead | 1 << 4, true, false, false},
        {"checker", kRead | 1 << 6, false, false, true},
        {"deleter", kRead | 1 << 7, false, true, false},
    };
    // A case's box and item share one id, 10 to 13 in table order. The second loop starts at 10
    // again to meet the boxes in the same order, so the two loops must step alike.
    int32_t id = 10;
    for (const TCase& c : cases) {
        Boxes({{.id = id, .name = c.name, .rights = c.rights, .kind = 2}});
        Items({{.id = id, .box = id, .kind = vouchers::kVoucherItem}});
        ++id;
    }
    auto window = Opened();
    id = 10;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        window->PTree->setCurrentItem(Node(*window, id++));
        ASSERT_EQ(Rows(*window), 1);
        // The row is selected by its index, so the list must already hold the item when the box
        // becomes current.
        window->SelectRow(0);
        EXPECT_EQ(window->Action("MnuUj")->isEnabled(), c.newItem);
        EXPECT_EQ(window->Action("MnuTorles")->isEnabled(), c.deleteItem);
        EXPECT_EQ(window->Action("MnuStatusz")->isEnabled(), c.status);
        EXPECT_TRUE(window->Action("MnuTovabbitas")->isEnabled());
        // Without a box right 1 no box is made here.
        EXPECT_FALSE(window->Action("MnuUjDoboz")->isEnabled());
        // Row -1 clears the selection while the box stays current. Deleting and forwarding need a
        // row and go off, even for the deleter, who still holds right 7.
        window->SelectRow(-1);
        EXPECT_FALSE(window->Action("MnuTorles")->isEnabled());
        EXPECT_FALSE(window->Action("MnuTovabbitas")->isEnabled());
    }
}

TEST_F(PrmWindowTest, AProjectShowsTheProjectItemMenuAndItsPopupLeavesOutTheMenuOnlyItems)
{
    // Kind 0 is a project. The rights word is 8 | 2 = 10, and its bit 1 is what enables the new
    // box command below.
    Boxes({{.id = 1, .name = "Projekt", .rights = kRead | 1 << 1, .kind = 0}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    EXPECT_TRUE(window->ProjectItemsMenu->menuAction()->isVisible());
    EXPECT_FALSE(window->FolderItemsMenu->menuAction()->isVisible());
    EXPECT_TRUE(window->Action("MnuUjDoboz")->isEnabled());
    // Actions are compared by object name, so the check does not depend on their captions.
    QStringList popup;
    for (QAction* action : window->TreePopup->actions())
        popup << action->objectName();
    EXPECT_TRUE(popup.contains(QStringLiteral("MnuUjDoboz")));
    for (const char* name : {"MnuStrukturaMasolas", "MnuDobozTorles", "MnuKilepes"})
        EXPECT_FALSE(popup.contains(QLatin1String(name))) << name;
}

// A user who may read no top box is asked the empty tree's question: No
// closes the window, Yes makes the main project.
TEST_F(PrmWindowTest, AnEmptyTreeAsksForAMainProjectAndNoClosesTheWindow)
{
    // The unreadable box still occupies id 4, which is why the project made after Yes is looked up
    // under 5.
    Boxes({{.id = 4, .name = "Titkos", .rights = 0, .kind = 0}});
    {
        // The question comes up while the window opens, so the answer has to be set before
        // Opened() is called.
        boxes_.Answer(mrNo);
        auto window = Opened();
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs megjeleníthető doboz. Létrehozza a főprojectet?"));
        // Pending events run before the visibility is checked, here and in the Yes case, so that a
        // close or show still waiting in the queue has taken effect.
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->PTree->topLevelItemCount(), 0);
    }
    boxes_.Answer(mrYes);
    auto window = Opened();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->PTree->topLevelItemCount(), 1);
    // A parent of 0 puts the new box at the top of the tree, and an allapot of 0 makes it a
    // project.
    const schema::PROFEJ_Record made = StoredBox(man_.Profej(), 5);
    EXPECT_EQ(ProcessName(made), QStringLiteral("Új főproject"));
    EXPECT_EQ(made.szulo, 0);
    EXPECT_EQ(made.allapot, 0);
    EXPECT_EQ(window->PTree->currentItem(), window->PTree->topLevelItem(0));
}

TEST_F(PrmWindowTest, AUserAbove127IsToldAndTheWindowCloses)
{
    Boxes({{.id = 1, .name = "Posta", .kind = 1}});
    // 128 is the first number above the limit. It is set before the window opens because the check
    // belongs to the opening.
    PrgIni().UserNumber = 128;
    auto window = Opened();
    QApplication::processEvents();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Felhasználói azonosító nem lehet nagyobb mint 127!"));
    EXPECT_FALSE(window->isVisible());
}

// Item selection shows every box of the tree, but lists the items of a box
// only to a user who may read it.
TEST_F(PrmWindowTest, ItemSelectionListsNoItemsOfABoxTheUserMayNotRead)
{
    Boxes({{.id = 1, .name = "Iktatás", .kind = 0},
           {.id = 2, .name = "Olvasható", .parent = 1},
           {.id = 3, .name = "Zárt", .parent = 1, .rights = 0}});
    Items({{.id = 21, .box = 2}, {.id = 31, .box = 3}});
    // The two flags choose the mode: false, true selects items, while true, false in the tests
    // below selects boxes.
    std::unique_ptr<TPrM> window = TPrM::CreateSelectForm(nullptr, false, true);
    // The unreadable box must have a node. Otherwise the empty list below could come from a box
    // that was never selected.
    ASSERT_NE(Node(*window, 3), nullptr);
    window->PTree->setCurrentItem(Node(*window, 3));
    EXPECT_EQ(Rows(*window), 0);
    window->PTree->setCurrentItem(Node(*window, 2));
    EXPECT_EQ(Rows(*window), 1);
    // "&Rendben" hands back the selected item.
    window->SelectRow(0);
    window->BtnRendben->click();
    EXPECT_EQ(window->ChosenItem(), 21);
}

TEST_F(PrmWindowTest, LocateItemSelectsTheBoxAndTheRowOfTheItem)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Kimenő"}});
    // Item 22 is in the second row of the second box, so a window that merely selected the first
    // box or the first row would fail.
    Items({{.id = 11, .box = 1}, {.id = 21, .box = 2, .title = "Első"}, {.id = 22, .box = 2, .title = "Második"}});
    auto window = Opened();
    ASSERT_TRUE(window->LocateItem(22));
    schema::PROFEJ_Record box{};
    ASSERT_TRUE(window->SelectedBox(box));
    EXPECT_EQ(box.azon, 2);
    ASSERT_NE(window->SelectedBlock(), nullptr);
    EXPECT_EQ(window->SelectedBlock()->Id(), 22);
    // No item has id 99, and a search that finds nothing returns false.
    EXPECT_FALSE(window->LocateItem(99));
}

// Box selection: Space ticks a box, "&Rendben" hands back the ticked ones,
// "&Pardon" none.
TEST_F(PrmWindowTest, BoxSelectionHandsBackTheTickedBoxes)
{
    Boxes({{.id = 1, .name = "A"}, {.id = 2, .name = "B"}, {.id = 3, .name = "C"}});
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        std::unique_ptr<TPrM> window = TPrM::CreateSelectForm(nullptr, true, false);
        // The window is never shown, so isVisible() would be false for any child. isVisibleTo()
        // tells whether the lists are hidden within the window itself.
        EXPECT_FALSE(window->Lists->isVisibleTo(window.get()));
        // Box 3 is ticked and unticked again, which leaves boxes 1 and 2. The same ticks are made
        // before "&Pardon", so its empty result shows that they are dropped.
        window->ToggleTick(Node(*window, 1));
        window->ToggleTick(Node(*window, 3));
        window->ToggleTick(Node(*window, 3));
        window->ToggleTick(Node(*window, 2));
        (confirm ? window->BtnRendben : window->BtnPardon)->click();
        EXPECT_EQ(window->TickedBoxes(), confirm ? std::vector<int32_t>({1, 2}) : std::vector<int32_t>{});
    }
}

TEST_F(PrmWindowTest, TickingABoxWhoseNotifiedUserIsAwayTellsWhenTheyAreBack)
{
    AddUser(man_, 7, "Kovács Anna", "anna@ceg.hu");
    Boxes({{.id = 1, .name = "A", .notifies = 7}});
    auto user = Zero<schema::USERSNAM_Record>();
    // The key is a raw buffer with the id in its first four bytes.
    uint8_t key[255] = {};
    int32_t id = 7;
    std::memcpy(key, &id, sizeof id);
    // The whole record is read first, so the update below writes the other fields back unchanged.
    ASSERT_TRUE(QuietOp(*man_.Usersnam(), engine::op::kGetEqual, &user, sizeof user, 0, key));
    // 2030.01.15 in 100-ns units since 1601.
    const int64_t away = (int64_t(QDate(1601, 1, 1).daysTo(QDate(2030, 1, 15))) * 86400) * 10000000;
    std::memcpy(user.tavol, &away, sizeof away);
    ASSERT_TRUE(QuietOp(*man_.Usersnam(), engine::op::kUpdate, &user, sizeof user, 0, key));
    FreeUsersNames();
    std::unique_ptr<TPrM> window = TPrM::CreateSelectForm(nullptr, true, false);
    window->ToggleTick(Node(*window, 1));
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Kovács Anna 2030.01.15 -ig irodán kívűl van!")))
        << boxes_.LastBox().Text.toStdString();
    // Unticking tells nothing.
    const size_t shown = boxes_.Boxes().size();
    window->ToggleTick(Node(*window, 1));
    EXPECT_EQ(boxes_.Boxes().size(), shown);
}

TEST_F(PrmWindowTest, BoxMovesAreRefusedOntoThemselvesToTheTopForAFolderAndForOtherUsers)
{
    Boxes({{.id = 1, .name = "Fő", .kind = 0},
           {.id = 2, .name = "Másik", .kind = 0},
           {.id = 3, .name = "Iratok", .parent = 1, .kind = 1}});
    // User 0 is the one allowed to move boxes, so the refusals that follow come from the source
    // and target alone.
    PrgIni().UserNumber = 0;
    auto window = Opened();
    // In turn: a box onto itself, a folder to the top, and project 1 into its own child 3, which
    // would cut the branch off from the tree.
    EXPECT_FALSE(window->MoveBox(Node(*window, 3), Node(*window, 3)));
    EXPECT_FALSE(window->MoveBox(Node(*window, 3), nullptr));
    EXPECT_FALSE(window->MoveBox(Node(*window, 1), Node(*window, 3)));
    EXPECT_EQ(StoredBox(man_.Profej(), 3).szulo, 1);
    EXPECT_EQ(StoredBox(man_.Profej(), 1).szulo, 0);

    // An accepted move has to change both the stored parent and the tree node, or the two would
    // disagree until the next opening.
    EXPECT_TRUE(window->MoveBox(Node(*window, 3), Node(*window, 2)));
    EXPECT_EQ(StoredBox(man_.Profej(), 3).szulo, 2);
    EXPECT_EQ(Node(*window, 3)->parent(), Node(*window, 2));
    // Box 2 starts at the top, so it is first put under box 1. Only then does a parent of 0 prove
    // that the move to the top was stored.
    EXPECT_TRUE(window->MoveBox(Node(*window, 2), Node(*window, 1)));
    EXPECT_TRUE(window->MoveBox(Node(*window, 2), nullptr));
    EXPECT_EQ(StoredBox(man_.Profej(), 2).szulo, 0);

    window.reset();
    PrgIni().UserNumber = 3;
    window = Opened();
    // Box 3 now lies under box 2, so this would be a real move and one that user 0 could make. The
    // user number alone refuses it.
    EXPECT_FALSE(window->MoveBox(Node(*window, 3), Node(*window, 1)));
    EXPECT_EQ(StoredBox(man_.Profej(), 3).szulo, 2);
}

// The window keeps its views and the selected box for the next one in the
// same data folder.
TEST_F(PrmWindowTest, TheNextWindowOpensAtTheBoxAndViewsTheLastOneLeft)
{
    Boxes({{.id = 1, .name = "A"}, {.id = 2, .name = "B"}, {.id = 3, .name = "C"}});
    {
        // The block destroys the first window before the second one opens, so the state must have
        // been saved by then.
        auto window = Opened();
        window->PTree->setCurrentItem(Node(*window, 3));
        window->Action("MnuFeldolgozott")->setChecked(true);
        window->Action("MnuHivatkozoNezet")->setChecked(true);
    }
    auto window = Opened();
    schema::PROFEJ_Record box{};
    ASSERT_TRUE(window->SelectedBox(box));
    EXPECT_EQ(box.azon, 3);
    EXPECT_TRUE(window->Action("MnuFeldolgozott")->isChecked());
    EXPECT_TRUE(window->Action("MnuHivatkozoNezet")->isChecked());
    // This view was never switched on, which shows that the views are restored one by one and not
    // all set together.
    EXPECT_FALSE(window->Action("MnuMegjegyzes")->isChecked());
}

// The box chooser shares the manager's placement, but its tree fills the
// window, and the manager opened after it still shows its item area.
TEST_F(PrmWindowTest, ABoxSelectionLeavesTheManagersItemAreaAsItWas)
{
    Boxes({{.id = 1, .name = "A"}});
    int treeWidth = 0;
    {
        auto window = Opened();
        window->resize(800, 600);
        QApplication::processEvents();
        window->Splitter->setSizes({220, 580});
        QApplication::processEvents();
        // The width is read back instead of taking 220, because the splitter fits the requested
        // sizes to the room it has beside its handle.
        treeWidth = window->Splitter->sizes().at(0);
    }
    {
        std::unique_ptr<TPrM> chooser = TPrM::CreateSelectForm(nullptr, true, false);
        chooser->resize(800, 600);
        chooser->show();
        QApplication::processEvents();
        // Its tree shows, filling the window.
        EXPECT_GT(chooser->PTree->width(), 700);
        ASSERT_FALSE(chooser->Splitter->sizes().isEmpty());
        EXPECT_GT(chooser->Splitter->sizes().at(0), 700);
        chooser->BtnPardon->click();
    }
    auto window = Opened();
    // The width is the same 800 as before, so the splitter sizes can be compared directly.
    window->resize(800, 600);
    QApplication::processEvents();
    ASSERT_EQ(window->Splitter->sizes().size(), 2);
    EXPECT_EQ(window->Splitter->sizes().at(0), treeWidth);
    // Had the chooser's full-width tree been taken over as the manager's layout, the item area
    // would have no width left.
    EXPECT_GT(window->Splitter->sizes().at(1), 0);
}
