// The item commands of the process manager window: a new item with its
// properties window, deleting, statuses and forwarding.
#include "tests/app/processes/window/manager/PrmWindowFixture.h"

#include "app/processes/window/TBizProp.h"
#include "app/processes/window/TDokuProp.h"
#include "app/processes/window/TPrmItemModel.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "schema/records/PROLOG.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace prmwindowtest;
using namespace processes;

namespace {

// See, new items, forward, statuses and delete.
constexpr int32_t kItemRights = (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6) | (1 << 7);

int StatusLogCount(TTopFile* prolog)
{
    int count = 0;
    auto record = Zero<schema::PROLOG_Record>();
    uint8_t key[255] = {};
    for (bool more = QuietOp(*prolog, engine::op::kGetFirst, &record, sizeof record, 0, key); more;
         more = QuietOp(*prolog, engine::op::kGetNext, &record, sizeof record, 0, key))
        ++count;
    return count;
}

// The window's document window once it shows.
void WhenDocumentWindow(TPrM& window, std::function<void(TDokuProp*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &window, act] {
        if (window.DokuProp->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(window.DokuProp);
        }
    });
    timer->start();
}

} // namespace

// A new document whose window is cancelled leaves nothing, and the box's
// filing number goes to the next one, which is stored on "&Rendben".
TEST_F(PrmWindowTest, ACancelledNewDocumentLeavesNothingAndItsNumberGoesToTheNext)
{
    Boxes({{.id = 1, .name = "Bejövő", .numbers = true, .rights = kItemRights}});
    auto window = Opened();
    WhenDocumentWindow(*window, [](TDokuProp* properties) { properties->BtnPardon1->click(); });
    EXPECT_FALSE(window->NewItem(vouchers::kDocumentItem));
    EXPECT_EQ(window->Model(TItemList::Documents)->rowCount(), 0);
    EXPECT_TRUE(StoredItems(man_.Protet()).empty());

    // Stored, then the window is left.
    WhenDocumentWindow(*window, [](TDokuProp* properties) {
        properties->BtnRendben1->click();
        properties->BtnPardon1->click();
    });
    EXPECT_TRUE(window->NewItem(vouchers::kDocumentItem, QStringLiteral("/tmp/level.pdf")));
    const std::vector<TItemImage> stored = StoredItems(man_.Protet());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Head().iktszam, 1);
    EXPECT_EQ(stored[0].Head().folyamat, 1);
    ASSERT_EQ(window->Model(TItemList::Documents)->rowCount(), 1);
    EXPECT_EQ(window->SelectedBlock()->Id(), stored[0].Head().azon);
}

TEST_F(PrmWindowTest, AForwardedItemIsNotDeletedAndTheOthersAre)
{
    Boxes({{.id = 1, .name = "Bejövő", .rights = kItemRights}, {.id = 2, .name = "Kimenő", .rights = kItemRights}});
    Items({{.id = 10, .box = 1, .title = "Elküldött"}, {.id = 11, .box = 1, .title = "Maradó"},
           {.id = 20, .box = 2, .from = 10}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    ASSERT_EQ(window->Model(TItemList::Documents)->rowCount(), 2);
    window->LvDok->selectAll();
    boxes_.Answer(mrYes);
    window->DeleteItems();
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[1].Text,
              QStringLiteral("Nem törölhető: a tételből már továbbított példány készült, előbb azt kell törölni!"));
    std::vector<int32_t> left;
    for (const TItemImage& item : StoredItems(man_.Protet()))
        left.push_back(item.Head().azon);
    EXPECT_EQ(left, std::vector<int32_t>({10, 20}));
    ASSERT_EQ(window->Model(TItemList::Documents)->rowCount(), 1);
    EXPECT_EQ(window->Model(TItemList::Documents)->Block(0).Id(), 10);
}

// A status is set with right 6 on the box only; the change is logged.
TEST_F(PrmWindowTest, TheStatusMenuSetsAndLogsTheStatusOnlyWithTheStatusRight)
{
    Boxes({{.id = 1, .name = "Olvasó", .rights = 1 << 3}, {.id = 2, .name = "Ellenőr", .rights = kItemRights}});
    Items({{.id = 10, .box = 1}, {.id = 20, .box = 2}});
    auto window = Opened();
    window->Action("MnuFeldolgozott")->setChecked(true);
    for (int32_t box : {1, 2}) {
        SCOPED_TRACE(box);
        window->PTree->setCurrentItem(Node(*window, box));
        window->SelectRow(0);
        window->SetStatus(vouchers::kItemAccepted);
    }
    TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 10, item));
    EXPECT_EQ(item.Head().jelzo, 0);
    ASSERT_TRUE(ReadItem(man_.Protet(), 20, item));
    EXPECT_EQ(item.Head().jelzo, vouchers::kItemAccepted);
    EXPECT_EQ(StatusLogCount(man_.Prolog()), 1);
}

// An item dropped onto a box of the tree is forwarded there, along that
// box's forwarding list too.
TEST_F(PrmWindowTest, AnItemForwardedOntoABoxArrivesThereAndInItsListedBoxes)
{
    Boxes({{.id = 1, .name = "Bejövő", .rights = kItemRights},
           {.id = 2, .name = "Ügyintéző", .forwardsTo = {3}, .rights = kItemRights},
           {.id = 3, .name = "Irattár", .rights = kItemRights}});
    Items({{.id = 10, .box = 1}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    EXPECT_TRUE(window->ForwardInto(2));
    std::map<int32_t, int32_t> sourceInBox;
    for (const TItemImage& item : StoredItems(man_.Protet()))
        sourceInBox[item.Head().folyamat] = item.Head().tovabb;
    ASSERT_EQ(sourceInBox.size(), 3u);
    EXPECT_EQ(sourceInBox[2], 10);
    EXPECT_NE(sourceInBox[3], 0);
    EXPECT_NE(sourceInBox[3], 10);
}

// "Továbbítás" offers the boxes of the current box's kind the user may
// forward into and forwards into the ticked ones.
TEST_F(PrmWindowTest, ForwardingGoesIntoTheBoxesTickedInThePicker)
{
    Boxes({{.id = 1, .name = "Bejövő", .rights = kItemRights},
           {.id = 2, .name = "Jogos", .rights = kItemRights},
           {.id = 3, .name = "Jogtalan", .rights = 1 << 3},
           {.id = 4, .name = "Gyűjtő", .rights = kItemRights, .kind = 2}});
    Items({{.id = 10, .box = 1}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    std::map<int32_t, bool> offered;
    WhenModal<TPrM>([&offered](TPrM* picker) {
        for (QTreeWidgetItemIterator it(picker->PTree); *it; ++it) {
            schema::PROFEJ_Record record{};
            NodeRecord(*it, record);
            offered[record.azon] = (*it)->flags() & Qt::ItemIsUserCheckable;
            if (record.azon == 2)
                picker->ToggleTick(*it);
        }
        picker->BtnRendben->click();
    });
    window->Forward();
    EXPECT_EQ(offered, (std::map<int32_t, bool>{{1, true}, {2, true}, {3, false}, {4, false}}));
    std::vector<int32_t> boxes;
    for (const TItemImage& item : StoredItems(man_.Protet()))
        boxes.push_back(item.Head().folyamat);
    EXPECT_EQ(boxes, std::vector<int32_t>({1, 2}));
}

// The item commands answer their keys: Ctrl+S the status details of the
// selected item.
TEST_F(PrmWindowTest, CtrlSShowsTheStatusDetailsOfTheSelectedItem)
{
    Boxes({{.id = 1, .name = "Bejövő", .rights = kItemRights}});
    Items({{.id = 10, .box = 1}});
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    window->LvDok->setFocus();
    QString shown;
    WhenModal<QDialog>([&shown](QDialog* dialog) {
        shown = dialog->windowTitle();
        dialog->reject();
    });
    QTest::keyClick(window->LvDok, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown, QStringLiteral("Státusz részletező"));
}

// Opening a document whose file is missing says so, with the name, and
// opens nothing.
TEST_F(PrmWindowTest, OpeningADocumentWhoseFileIsMissingNamesTheFile)
{
    Boxes({{.id = 1, .name = "Bejövő", .rights = kItemRights}});
    Items({{.id = 10, .box = 1}});  // its file is "level.txt", which is nowhere
    auto window = Opened();
    window->PTree->setCurrentItem(Node(*window, 1));
    window->SelectRow(0);
    window->OpenItem();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az állomány nem található (2) (level.txt)"));
    EXPECT_GE(boxes_.Beeps(), 1);
}
