// "Lokáció" opened by its menu code after a login: the tree of the
// warehouses holding boxes, a new box, its change, and the capacity of
// several boxes written together or not at all, and the box list.
#include "app/menu/TMenuFile.h"
#include "app/stock/boxes/TframeTree.h"
#include "app/stock/boxes/TfrmBoxList.h"
#include "app/stock/boxes/TfrmLokCluster.h"
#include "app/stock/boxes/TfrmLokMain.h"
#include "app/stock/boxes/TfrmNewBox.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/LOKCLS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Fills a fixed-width record field: blanks first, then the text, cut at N and without a closing
// zero. "A-01" in a 12 wide field is followed by 8 blanks. The width comes from the array type, so
// it works on a record's own fields and not on a char pointer.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

class LocationWindowTest : public DemoLoginTest {
protected:
    // The menu rows go in before the test body calls LoggedIn. The second row names 9820, the
    // first one's number, as its parent and carries the code LOCATION that Open runs. The checks
    // are EXPECT because a constructor can't use ASSERT.
    LocationWindowTest()
    {
        for (const QByteArray& record :
             {MenuEntryRecord(0, 9820, QString(), QString(), QStringLiteral("Készlet"), QString()),
              MenuEntryRecord(9820, 9821, QStringLiteral("LOCATION"), QString(), QStringLiteral("Lokáció"), QString())}) {
            TTopFile menu(ProgramDir(), TMenuFile::FileName(), 0, nullptr);
            // btrv wants a writable buffer and its length in DataLen, so the const record is
            // copied first.
            QByteArray bytes = record;
            uint8_t key[255] = {};
            menu.DataLen = uint16_t(bytes.size());
            EXPECT_TRUE(menu.btrv(engine::op::kInsert, bytes.data(), 0, key)) << menu.Status;
        }
        // The capacity settings are global to the process. They are kept here because tests
        // overwrite them, and the destructor puts them back.
        keptUnits_ = Sysr().helyfelt;
        keptNames_ = Sysr().helyfeltme;
    }
    // The windows are collected first and deleted afterwards, since deleting changes the list of
    // top-level widgets. A window that disappears with an earlier one leaves a null QPointer, and
    // deleting null does nothing.
    ~LocationWindowTest() override
    {
        Sysr().helyfelt = keptUnits_;
        Sysr().helyfeltme = keptNames_;
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stock::TfrmLokMain"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // The physical warehouse FIZ1 with boxes 1 (empty) and 2, and the
    // logical warehouse LOG1 keeping its stock there.
    void AddWarehouses()
    {
        // Made here and not in the constructor, because no company is open before the login. A
        // test must therefore call LoggedIn, then this method, before it uses man_ or Box.
        man_ = std::make_unique<TTopMan>();  // of the company logged into
        auto partner = Zero<schema::UGYFEL_Record>();
        // Blanks, not zeros, go into the whole record, so text fields left alone read as empty.
        // The number fields are filled with blank bytes too, which is why kapcs and ervenyes are
        // set explicitly below.
        std::memset(&partner, ' ', sizeof partner);
        for (const auto& [code, kapcs, physical] :
             {std::tuple{"FIZ1", 32, ""}, std::tuple{"LOG1", 48, "FIZ1"}}) {
            Put(partner.kod, code);
            Put(partner.nev, code);
            partner.kapcs = uint8_t(kapcs);
            partner.ervenyes = 1;
            // The same record serves both rounds. Put rewrites the full width, so nothing of an
            // earlier text stays: FIZ1 gets a blank raktar, LOG1 gets "FIZ1".
            Put(partner.raktar, physical);
            InsertRecord(man_->Ugyfel(), partner);
        }
        for (int32_t id : {1, 2}) {
            auto box = Zero<schema::LOKBOX_Record>();
            box.kod = id;
            Put(box.azon, id == 1 ? "A-01" : "A-02");
            Put(box.nev, id == 1 ? "Polc 1" : "Polc 2");
            Put(box.raktar, "FIZ1");
            // -1 is a box in no group. The zeroed record would leave 0 here, which is another
            // value.
            box.csoport = -1;
            InsertRecord(man_->Lokbox(), box);
        }
    }
    // The check is EXPECT because the method returns a value, so a null window still reaches the
    // caller. Each test asserts the pointer again before using it.
    stock::TfrmLokMain* Open()
    {
        auto* window = Run<stock::TfrmLokMain>("LOCATION");
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Reads the box from the table on every call, so a test sees what the window has written and
    // not a kept copy. The key is the 4 bytes of the id. The read also makes the box the current
    // record of man_'s table, which the updates in the group tests build on.
    schema::LOKBOX_Record Box(int32_t id)
    {
        schema::LOKBOX_Record box{};
        uint8_t key[255] = {};
        std::memcpy(key, &id, 4);
        man_->Lokbox()->btrv(engine::op::kGetEqual, &box, 0, key);
        return box;
    }

    // Null until AddWarehouses. As a member it is destroyed before the base fixture, so its tables
    // are closed before the login's company is taken down.
    std::unique_ptr<TTopMan> man_;
    int keptUnits_ = 0;
    QString keptNames_;
};

TEST_F(LocationWindowTest, TheWindowShowsTheBoxesOfItsWarehousesAndItsCapacityOnlyWithUnits)
{
    LoggedIn();
    AddWarehouses();
    struct Case {
        int units;
        int columns;
        bool capacity;
    };
    // With no units the tree has 3 columns; with two it has 7, so 4 more. The unit names are the
    // same in both rounds, so it is the number in helyfelt that decides, not the names.
    for (const Case& c : {Case{0, 3, false}, Case{2, 7, true}}) {
        SCOPED_TRACE(c.units);
        // Both settings must be in place before Open, as the columns and the button are checked on
        // the window just opened.
        Sysr().helyfelt = c.units;
        Sysr().helyfeltme = QStringLiteral("db;kg");
        stock::TfrmLokMain* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->frameTree->columnCount(), c.columns);
        EXPECT_EQ(window->BtnKapacitas->isVisibleTo(window), c.capacity);
        ASSERT_EQ(window->frameTree->topLevelItemCount(), 1);
        QTreeWidgetItem* warehouse = window->frameTree->topLevelItem(0);
        EXPECT_EQ(warehouse->text(0), QStringLiteral("FIZ1"));
        EXPECT_EQ(warehouse->childCount(), 0) << "the boxes are read when the warehouse opens";
        // Opening the row is what reads the boxes: 0 children before, 2 after. Code that wants
        // child(i) of a warehouse has to expand it first.
        window->frameTree->expandItem(warehouse);
        ASSERT_EQ(warehouse->childCount(), 2);
        EXPECT_EQ(warehouse->child(1)->text(1), QStringLiteral("A-02"));
        // The modify is for one box row only.
        EXPECT_FALSE(window->aModify->isEnabled());
        window->frameTree->setCurrentItem(warehouse->child(0));
        EXPECT_TRUE(window->aModify->isEnabled());
        // setCurrentItem above selected the first box; this adds the second to the selection, and
        // two rows switch the modify off again.
        warehouse->child(1)->setSelected(true);
        EXPECT_FALSE(window->aModify->isEnabled());
        // The pending events are handled before the next round opens its own window with other
        // settings.
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(LocationWindowTest, ANewBoxNeedsAFreeCodeAndTheCapacityOfTwoBoxesIsWrittenTogether)
{
    InstallHotKeyHook();  // as the program's start does: the buttons' keys
    LoggedIn();
    AddWarehouses();
    Sysr().helyfelt = 2;
    Sysr().helyfeltme = QStringLiteral("db;kg");
    stock::TfrmLokMain* window = Open();
    ASSERT_NE(window, nullptr);
    QTreeWidgetItem* warehouse = window->frameTree->topLevelItem(0);
    // The new box goes into the warehouse of the current row, so the row is chosen before aNew is
    // triggered.
    window->frameTree->setCurrentItem(warehouse);

    // A taken code is refused and the dialog comes back with what was typed.
    int shown = 0;
    // A std::function and not auto, because the callback arms itself again by name for the second
    // dialog. It holds the locals by reference, which is fine as trigger returns only after both
    // dialogs are over.
    std::function<void(stock::TfrmNewBox*)> fill = [&](stock::TfrmNewBox* dialog) {
        ++shown;
        if (shown == 1) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új box"));
            // One limit field for each unit set above. Limits are numbered from 1, so 3 is
            // outside: reading it gives 0, and writing 9 to it changes nothing.
            EXPECT_EQ(dialog->LimitFields.size(), 2u);
            EXPECT_EQ(dialog->height(), 48 + 144);
            EXPECT_EQ(dialog->Limit(3), 0);
            dialog->SetLimit(3, 9);
            EXPECT_EQ(dialog->Limit(3), 0);
            dialog->ioBoxAzon->SetText(QStringLiteral("A-01"));
            dialog->ioBoxNev->SetText(QStringLiteral("Polc 3"));
            dialog->SetLimit(1, 30);
            // Armed before the click: the refused code opens the dialog again while the trigger is
            // still running, and no other code could answer it then.
            WhenModal<stock::TfrmNewBox>(fill);
            dialog->btnOk->click();
        } else {
            // The name typed the first time is still there, so only the code has to be changed.
            EXPECT_EQ(dialog->BoxName(), QStringLiteral("Polc 3"));
            dialog->ioBoxAzon->SetText(QStringLiteral("A-03"));
            dialog->btnOk->click();
        }
    };
    WhenModal<stock::TfrmNewBox>(fill);
    window->aNew->trigger();
    // Two showings prove both halves: the taken code was refused once, and the free one was
    // accepted at once.
    EXPECT_EQ(shown, 2);
    // Boxes 1 and 2 exist, so the new one is numbered 3. Comparing kod also tells a found box from
    // the zeroed record Box starts with.
    EXPECT_EQ(Box(3).kod, 3);
    EXPECT_EQ(QByteArray(Box(3).azon, 12), QByteArray("A-03        "));
    // Limit 1 of the dialog is korlat[0] of the record: the dialog counts from 1, the array from
    // 0. The 30 was typed before the refusal and lived through it.
    EXPECT_EQ(Box(3).korlat[0], 30);
    ASSERT_EQ(warehouse->childCount(), 3);
    // The new row becomes the current one, and the F2 below works on it without another selection.
    EXPECT_EQ(window->frameTree->currentItem()->text(1), QStringLiteral("A-03"));

    // F2 on the box: its name (not the capacity, whose button takes Ctrl+F2).
    WhenModal<stock::TfrmNewBox>([](stock::TfrmNewBox* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmNewBox"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Módosítás"));
        EXPECT_EQ(dialog->BoxCode(), QStringLiteral("A-03"));
        dialog->ioBoxNev->SetText(QStringLiteral("Felső polc"));
        dialog->btnOk->click();
    });
    // Qt gives shortcuts only to the active window, so the key is sent after the activation has
    // really happened.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->frameTree, Qt::Key_F2);
    // The record holds the name in code page 1250 and padded with blanks, so it is converted and
    // trimmed before the compare. The "ő" would show a wrong conversion.
    EXPECT_EQ(FromCp1250(QByteArrayView(Box(3).nev, 40)).trimmed(), QStringLiteral("Felső polc"));
    EXPECT_EQ(window->frameTree->currentItem()->text(2), QStringLiteral("Felső polc"));

    // Ctrl+F2 on two box rows: both take the limits; a warehouse row is skipped.
    window->frameTree->clearSelection();
    // setCurrentItem selects the first box and setSelected adds to it. In the other order the
    // current item's change would drop the rows selected before.
    window->frameTree->setCurrentItem(warehouse->child(0));
    warehouse->child(1)->setSelected(true);
    warehouse->setSelected(true);
    WhenModal<stock::TfrmNewBox>([](stock::TfrmNewBox* dialog) {
        dialog->SetLimit(1, 12);
        dialog->SetLimit(2, 4);
        dialog->btnOk->click();
    });
    // The dialog is answered once, and its limits 12 and 4 are expected in both records as
    // korlat[0] and korlat[1].
    QTest::keyClick(window->frameTree, Qt::Key_F2, Qt::ControlModifier);
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Box(id).korlat[0], 12);
        EXPECT_EQ(Box(id).korlat[1], 4);
    }
    EXPECT_EQ(Box(3).korlat[0], 30) << "a box not selected";
}

TEST_F(LocationWindowTest, AnEmptyBoxDroppedOnABoxOfAnotherWarehouseMovesThere)
{
    LoggedIn();
    AddWarehouses();
    auto partner = Zero<schema::UGYFEL_Record>();
    std::memset(&partner, ' ', sizeof partner);
    Put(partner.kod, "FIZ2");
    Put(partner.nev, "FIZ2");
    // raktar is still blank from the memset here. It is filled only for LOG2 further down, so the
    // physical warehouse must be inserted first.
    partner.kapcs = 32;
    partner.ervenyes = 1;
    InsertRecord(man_->Ugyfel(), partner);
    Put(partner.kod, "LOG2");
    Put(partner.nev, "LOG2");
    partner.kapcs = 48;
    Put(partner.raktar, "FIZ2");
    InsertRecord(man_->Ugyfel(), partner);
    // The box that serves as the target: a drop needs a box row in the other warehouse.
    auto box = Zero<schema::LOKBOX_Record>();
    box.kod = 3;
    Put(box.azon, "B-01");
    Put(box.nev, "Masik polc");
    Put(box.raktar, "FIZ2");
    box.csoport = -1;
    InsertRecord(man_->Lokbox(), box);
    stock::TfrmLokMain* window = Open();
    ASSERT_NE(window, nullptr);
    stock::TframeTree* tree = window->frameTree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    QTreeWidgetItem* second = tree->topLevelItem(1);
    // Both warehouses are opened before the drop, since their box rows don't exist until then.
    tree->expandItem(first);
    tree->expandItem(second);
    ASSERT_EQ(first->childCount(), 2);
    // Box 1 counts as empty because the test gives it no stock at all.
    QTreeWidgetItem* empty = first->child(0);
    // Not on a warehouse row, nor on itself.
    EXPECT_FALSE(tree->DropBox(empty, second));
    EXPECT_FALSE(tree->DropBox(empty, empty));
    EXPECT_TRUE(tree->DropBox(empty, second->child(0)));
    // The move is checked in the table first, then in the tree; either one alone could be right
    // while the other is not.
    EXPECT_EQ(QByteArray(Box(1).raktar, 6), QByteArray("FIZ2  "));
    // The same item is moved, not a new one made, so the pointer taken before the drop stays good.
    EXPECT_EQ(empty->parent(), second);
    EXPECT_EQ(second->indexOfChild(empty), 0) << "before the row it was dropped on";
    EXPECT_EQ(first->childCount(), 1);
}

// The box list over the logged-in company's boxes, opened from the
// "Lokáció" window: one box, several rows, and the cancel.
TEST_F(LocationWindowTest, TheBoxListGivesBackTheChosenBoxOrRowsAndNothingOnCancel)
{
    LoggedIn();
    AddWarehouses();
    stock::TfrmLokMain* window = Open();
    ASSERT_NE(window, nullptr);

    // One box: the OK waits for a box row; the code comes back 12 wide.
    WhenModal<stock::TfrmBoxList>([](stock::TfrmBoxList* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Boxlista"));
        ASSERT_EQ(dialog->Frame->topLevelItemCount(), 1);
        QTreeWidgetItem* warehouse = dialog->Frame->topLevelItem(0);
        dialog->Frame->setCurrentItem(warehouse);
        EXPECT_FALSE(dialog->aOk->isEnabled());
        // Qt ignores the trigger of a disabled action, so the dialog must still be open
        // afterwards.
        dialog->aOk->trigger();
        EXPECT_TRUE(dialog->isVisible()) << "a warehouse row is no box";
        dialog->Frame->expandItem(warehouse);
        ASSERT_EQ(warehouse->childCount(), 2);
        dialog->Frame->setCurrentItem(warehouse->child(1));
        EXPECT_TRUE(dialog->aOk->isEnabled());
        dialog->btnOk->click();
    });
    int32_t box = 0;
    // Filled beforehand, so the compares below show that both texts were really replaced.
    QString code = QStringLiteral("x"), name = QStringLiteral("x");
    EXPECT_TRUE(stock::SelectBoxFromList(box, code, name));
    EXPECT_EQ(box, 2);
    // The code keeps its blanks, "A-02" and 8 more, while the name comes back trimmed. A caller
    // that compares codes has to reckon with the width.
    EXPECT_EQ(code, QStringLiteral("A-02        "));
    EXPECT_EQ(name, QStringLiteral("Polc 2"));

    // Cancelled: false, the texts emptied.
    WhenModal<stock::TfrmBoxList>([](stock::TfrmBoxList* dialog) { dialog->btnCancel->click(); });
    // The variables still hold the choice of the first call, so empty texts here prove that the
    // cancel clears them.
    EXPECT_FALSE(stock::SelectBoxFromList(box, code, name));
    EXPECT_TRUE(code.isEmpty());
    EXPECT_TRUE(name.isEmpty());

    // Several rows: a warehouse row selected with the boxes comes back with
    // an empty code and box -1.
    WhenModal<stock::TfrmBoxList>([](stock::TfrmBoxList* dialog) {
        QTreeWidgetItem* warehouse = dialog->Frame->topLevelItem(0);
        dialog->Frame->expandItem(warehouse);
        dialog->Frame->setCurrentItem(warehouse->child(0));
        warehouse->child(1)->setSelected(true);
        warehouse->setSelected(true);
        dialog->btnOk->click();
    });
    // An old entry that must not survive: the chosen rows replace the list and are not added to
    // it.
    std::vector<stock::TListedBox> boxes{{7, QStringLiteral("régi")}};
    EXPECT_TRUE(stock::SelectBoxesFromList(boxes));
    std::vector<std::pair<int32_t, QString>> got;
    for (const stock::TListedBox& each : boxes)
        got.emplace_back(each.box, each.code);
    // Sorted so that the test doesn't depend on the order of the rows. The warehouse's -1 comes to
    // the front.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, QString>>{
                       {-1, QString()}, {1, QStringLiteral("A-01")}, {2, QStringLiteral("A-02")}}));

    // Cancelled: the list is emptied.
    WhenModal<stock::TfrmBoxList>([](stock::TfrmBoxList* dialog) { dialog->btnCancel->click(); });
    // The list goes in with the three entries of the call before, so its being empty is the work
    // of the cancel.
    EXPECT_FALSE(stock::SelectBoxesFromList(boxes));
    EXPECT_TRUE(boxes.empty());
}

// "Csoportok..." of the window: a group with a sub-group, and boxes chosen
// from the box list into the sub-group (the warehouse row chosen with them
// is skipped).
TEST_F(LocationWindowTest, TheGroupsWindowMakesGroupsAndPutsChosenBoxesIntoALeaf)
{
    LoggedIn();
    AddWarehouses();
    stock::TfrmLokMain* window = Open();
    ASSERT_NE(window, nullptr);
    window->aCluster->trigger();
    // The trigger has returned with the window still open, so it isn't modal. It is a child of the
    // location window and is found through it.
    auto* groups = window->findChild<stock::TfrmLokCluster*>();
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->windowTitle(), QStringLiteral("Csoportképzés"));
    ASSERT_EQ(groups->Tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = groups->Tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Csoportok"));
    EXPECT_FALSE(groups->aNewBox->isEnabled()) << "no box under the root";

    // Arms the answer to the next name dialog, so it has to be called before the action that opens
    // it. The text is captured by value, because the callback runs after this helper has returned.
    auto name = [](const QString& text) {
        WhenModal<QDialog>([text](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Csoport"));
            dialog->findChild<TSuperIO*>(QStringLiteral("SIO"))->SetText(text);
            dialog->findChild<TBtnRendben*>(QStringLiteral("BtnRendben"))->click();
        });
    };
    name(QStringLiteral("Raktár eleje"));
    groups->aNewCluster->trigger();
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem* top = root->child(0);
    // A new group goes under the current node. Without this line the test would not say which
    // parent the second group gets.
    groups->Tree->setCurrentItem(top);
    name(QStringLiteral("Első sor"));
    groups->aNewCluster->trigger();
    ASSERT_EQ(top->childCount(), 1);
    QTreeWidgetItem* leaf = top->child(0);
    groups->Tree->setCurrentItem(top);
    // The name's change reaches the record and the node.
    name(QStringLiteral("Eleje"));
    groups->aModifyCluster->trigger();
    EXPECT_EQ(top->text(0), QStringLiteral("Eleje"));
    {
        schema::LOKCLS_Record group{};
        uint8_t groupKey[255] = {};
        // Groups are numbered in the order they are made: "Raktár eleje", now "Eleje", is 1, and
        // "Első sor" is 2. The checks further down rely on both numbers.
        int32_t first = 1;
        std::memcpy(groupKey, &first, 4);
        ASSERT_TRUE(man_->Lokcls()->btrv(engine::op::kGetEqual, &group, 0, groupKey));
        EXPECT_EQ(FromCp1250(QByteArrayView(group.nev, 60)).trimmed(), QStringLiteral("Eleje"));
    }
    EXPECT_FALSE(groups->aNewBox->isEnabled()) << "a group with a sub-group takes no box";
    EXPECT_FALSE(groups->aDeleteCluster->isEnabled());
    groups->Tree->setCurrentItem(leaf);
    ASSERT_TRUE(groups->aNewBox->isEnabled());

    // Box 2 is another group's: it is asked for, and kept there on No; box 1
    // had no group and is asked nothing.
    schema::LOKBOX_Record other = Box(2);
    // Any number other than -1 and the leaf's own 2 makes the box another group's; no group record
    // 9 is needed.
    other.csoport = 9;
    uint8_t boxKey[255] = {};
    // The update writes to the current record, which Box(2) has just set. That is why the key can
    // be left empty, and why no other read of this table may come between.
    ASSERT_TRUE(man_->Lokbox()->btrv(engine::op::kUpdate, &other, 0, boxKey));
    TMessageBoxAnswerer answerer;
    answerer.Answer(mrNo);
    WhenModal<stock::TfrmBoxList>([](stock::TfrmBoxList* dialog) {
        QTreeWidgetItem* warehouse = dialog->Frame->topLevelItem(0);
        dialog->Frame->expandItem(warehouse);
        dialog->Frame->setCurrentItem(warehouse->child(0));
        warehouse->child(1)->setSelected(true);
        warehouse->setSelected(true);
        dialog->btnOk->click();
    });
    groups->aNewBox->trigger();
    // Three rows were chosen but one question is asked: the warehouse row is skipped and box 1
    // goes in without asking.
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.LastBox().Text,
              QStringLiteral("A box már másik csoporthoz is hozzá van rendelve. Kívánja megváltoztatni?"));
    ASSERT_EQ(groups->LV->topLevelItemCount(), 1);
    // The boxes store the number of the group itself, 2 for the leaf, while the group's szulo
    // below leads to its parent, 1.
    EXPECT_EQ(Box(1).csoport, 2);
    EXPECT_EQ(Box(2).csoport, 9);
    schema::LOKCLS_Record record{};
    uint8_t key[255] = {};
    int32_t id = 2;
    std::memcpy(key, &id, 4);
    ASSERT_TRUE(man_->Lokcls()->btrv(engine::op::kGetEqual, &record, 0, key));
    EXPECT_EQ(record.szulo, 1);
    EXPECT_EQ(FromCp1250(QByteArrayView(record.nev, 60)).trimmed(), QStringLiteral("Első sor"));

    // Ctrl+Del takes the focused box out of the group.
    groups->LV->setCurrentItem(groups->LV->topLevelItem(0));
    // The first column of the list is the box's number. It is read before the deletion, as the
    // item is gone afterwards.
    const int32_t taken = groups->LV->topLevelItem(0)->text(0).toInt();
    EXPECT_EQ(taken, 1);
    groups->aDeleteBox->trigger();
    // Taken out of the group, the box is back at -1, the value of a box that never had one.
    EXPECT_EQ(Box(taken).csoport, -1);
    EXPECT_EQ(Box(taken).kod, taken) << "the box itself stays";
    EXPECT_EQ(groups->LV->topLevelItemCount(), 0);
}

// "Listakészítés...": under "A" the sub-group "B"; box 1 in A, box 2 in B.
TEST_F(LocationWindowTest, TheGroupListGivesEachBoxWithItsGroupAndTheGroupsPath)
{
    LoggedIn();
    AddWarehouses();
    // Group A has -1 for its parent, so it stands at the top; B names A's number 1.
    for (const auto& [id, parent, name] : {std::tuple{1, -1, "A"}, std::tuple{2, 1, "B"}}) {
        auto group = Zero<schema::LOKCLS_Record>();
        group.kod = id;
        group.szulo = parent;
        Put(group.nev, name);
        InsertRecord(man_->Lokcls(), group);
    }
    for (const auto& [id, group] : {std::pair{1, 1}, std::pair{2, 2}}) {
        // Box reads the whole record and makes it the current one, so the update changes csoport
        // and keeps the other fields.
        schema::LOKBOX_Record box = Box(id);
        box.csoport = group;
        uint8_t key[255] = {};
        ASSERT_TRUE(man_->Lokbox()->btrv(engine::op::kUpdate, &box, 0, key));
    }
    stock::TfrmLokMain* window = Open();
    ASSERT_NE(window, nullptr);
    window->aCluster->trigger();
    auto* groups = window->findChild<stock::TfrmLokCluster*>();
    ASSERT_NE(groups, nullptr);
    // Called directly and not through the action, since the test needs its bool.
    ASSERT_TRUE(groups->aListExecute());
    auto* viewer = groups->findChild<TF1Form*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    TF1Book6& book = viewer->F1Book();
    // Rows are counted from 1, so 0 can mean that the head was not found. The search ends at the
    // first match, and the data rows are taken relative to it.
    int head = 0;
    for (int row = 1; row <= book.LastRow() && !head; ++row)
        if (book.Text(row, 1) == QStringLiteral("Csoport"))
            head = row;
    ASSERT_GT(head, 0);
    EXPECT_EQ(book.Text(head, 2), QStringLiteral("Útvonal"));
    EXPECT_EQ(book.Text(head, 5), QStringLiteral("Boxnév"));
    // The path holds the groups above the box's own and not that group itself: empty for A, "A"
    // for B.
    const QStringList wanted[] = {{"A", "", "1", "A-01", "Polc 1"}, {"B", "A", "2", "A-02", "Polc 2"}};
    for (int i = 0; i < 2; ++i)
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(book.Text(head + 1 + i, col), wanted[i][col - 1]) << i << ' ' << col;
    // The row after the two boxes is empty, so no box is listed twice.
    EXPECT_TRUE(book.Text(head + 3, 1).isEmpty());
}

} // namespace
