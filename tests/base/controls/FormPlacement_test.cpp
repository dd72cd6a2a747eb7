/*
 * Checks that a window's position, size, state, column widths and a small data block survive being
 * saved and loaded again. Most round trips save one window and load into a second built alike by
 * the same helper, so a value that matches must have come out of the store and not out of the
 * object. Further tests cover placements that no longer fit the screen, centring on an owner or on
 * the screen, and the length check of the binary values.
 */
#include "base/controls/FormPlacement.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QTreeWidget>

#include <memory>

namespace {

class FormPlacementTest : public WidgetTest {};

// Each call gives the same object names, headers and 400 x 300 size, so a later window can stand
// for the earlier one reopened. It is returned unshown, and the form owns the list.
std::unique_ptr<QMainWindow> MakeWindow()
{
    auto form = std::make_unique<QMainWindow>();
    form->setObjectName("TfrmLista");
    auto* list = new QTreeWidget(form.get());
    list->setObjectName("lvLista");
    list->setHeaderLabels({"Kód", "Megnevezés", "Összeg"});
    form->setCentralWidget(list);
    form->resize(400, 300);
    return form;
}

QTreeWidget* List(QMainWindow& form) { return form.findChild<QTreeWidget*>("lvLista"); }

TEST_F(FormPlacementTest, AWindowReopensWithItsSizeStateAndColumnWidths)
{
    QPoint saved;
    {
        auto form = MakeWindow();
        form->show();
        form->setGeometry(30, 40, 420, 310);
        // Read back instead of assumed: setGeometry places the client area, while pos gives the
        // corner of the frame, which can differ by the title bar and border.
        saved = form->pos();
        List(*form)->header()->resizeSection(0, 55);
        List(*form)->header()->resizeSection(1, 160);
        std::int32_t settings = 1234;
        ASSERT_TRUE(SaveFormPlacement(form.get(), &settings, sizeof settings));
    }
    auto form = MakeWindow();
    // Starts at 0 so that 1234 can come from nowhere but the store.
    std::int32_t settings = 0;
    ASSERT_TRUE(LoadFormPlacement(form.get(), &settings, sizeof settings));
    EXPECT_EQ(form->pos(), saved);
    EXPECT_EQ(form->size(), QSize(420, 310));
    EXPECT_EQ(List(*form)->header()->sectionSize(0), 55);
    EXPECT_EQ(List(*form)->header()->sectionSize(1), 160);
    EXPECT_EQ(settings, 1234);
    EXPECT_FALSE(form->isMaximized());
}

TEST_F(FormPlacementTest, AMaximisedStateComesBack)
{
    {
        auto form = MakeWindow();
        form->show();
        form->showMaximized();
        // Gives the window system the chance to carry out the maximising before the state is
        // saved.
        QCoreApplication::processEvents();
        ASSERT_TRUE(SaveFormPlacement(form.get()));
    }
    auto form = MakeWindow();
    ASSERT_TRUE(LoadFormPlacement(form.get()));
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
}

TEST_F(FormPlacementTest, ChangedColumnCountKeepsTheDesignWidths)
{
    {
        auto form = MakeWindow();
        List(*form)->header()->resizeSection(0, 77);
        ASSERT_TRUE(SaveFormPlacement(form.get()));
    }
    auto form = MakeWindow();
    List(*form)->setColumnCount(4);
    // Taken after the column count changes and before the load, so the comparison shows whether
    // the load touched the widths: three were saved, four columns are there now.
    const int design = List(*form)->header()->sectionSize(0);
    LoadFormPlacement(form.get());
    EXPECT_EQ(List(*form)->header()->sectionSize(0), design);
}

TEST_F(FormPlacementTest, APlacementOffEveryScreenIsCentredInstead)
{
    auto form = MakeWindow();
    form->move(-5000, -5000);
    ASSERT_TRUE(SaveFormPlacement(form.get()));
    auto again = MakeWindow();
    LoadFormPlacement(again.get());
    const QRect screen = again->screen()->availableGeometry();
    // On a screen 1000 wide starting at 0, the 400 wide window goes to x = 300.
    EXPECT_EQ(again->x(), screen.left() + (screen.width() - again->width()) / 2);
}

TEST_F(FormPlacementTest, APlacementReachingPastTheScreensEdgeComesBackOntoIt)
{
    auto form = MakeWindow();
    const QRect screen = form->screen()->availableGeometry();
    // Roughly 300 of the 400 pixels of width and 200 of the 300 of height hang over the edge; the
    // load must shift the window and not shrink it.
    form->move(screen.right() - 100, screen.bottom() - 100);
    ASSERT_TRUE(SaveFormPlacement(form.get()));
    auto again = MakeWindow();
    LoadFormPlacement(again.get());
    EXPECT_TRUE(screen.contains(again->frameGeometry())) << again->x() << ", " << again->y();
    EXPECT_EQ(again->size(), QSize(400, 300));
}

TEST_F(FormPlacementTest, AFormOfAnOwnerNotShownYetIsCentredOnTheScreen)
{
    QWidget owner;  // never shown: its geometry is a default one at 0, 0
    QDialog form(&owner);
    form.resize(560, 380);
    CentreForm(&form);
    const QRect screen = form.screen()->availableGeometry();
    // On a 1000 x 800 screen at 0, 0 this gives 220, 210.
    EXPECT_EQ(form.pos(), QPoint(screen.left() + (screen.width() - 560) / 2, screen.top() + (screen.height() - 380) / 2));

    owner.setGeometry(screen.left() + 10, screen.top() + 10, 800, 600);
    owner.show();
    CentreForm(&form);
    // Once shown, the owner is what counts: 800 x 600 puts the form 120 right of and 110 below its
    // corner.
    const QRect area = owner.geometry();
    EXPECT_EQ(form.pos(), QPoint(area.left() + (area.width() - 560) / 2, area.top() + (area.height() - 380) / 2));
}

TEST_F(FormPlacementTest, AFormCentredOnANarrowerOwnerAtTheScreensEdgeStaysOnTheScreen)
{
    QWidget owner;
    const QRect screen = owner.screen()->availableGeometry();
    owner.setGeometry(screen.left(), screen.top(), 300, 100);
    owner.show();
    QDialog form(&owner);
    form.resize(500, 300);
    CentreForm(&form);
    // Plain centring would give left + (300 - 500) / 2, 100 pixels off the screen, and the same
    // upwards, so both coordinates are held at the corner.
    EXPECT_EQ(form.pos(), QPoint(screen.left(), screen.top())) << "not at " << form.x() << ", " << form.y();
}

TEST_F(FormPlacementTest, BinaryValuesNeedTheirExactLength)
{
    const char data[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(WriteBinaryValue("TfrmX.FormDatas", data, 6));
    // The nines show that a refused read leaves the caller's buffer as it was.
    char four[4] = {9, 9, 9, 9};
    EXPECT_FALSE(ReadBinaryValue("TfrmX.FormDatas", four, 4));
    EXPECT_EQ(four[0], 9);
    char six[6] = {};
    EXPECT_TRUE(ReadBinaryValue("TfrmX.FormDatas", six, 6));
    EXPECT_EQ(six[5], 6);
    EXPECT_FALSE(ReadBinaryValue("TfrmMissing.FormDatas", six, 6));
    EXPECT_FALSE(WriteBinaryValue("TfrmX.FormDatas", data, 0));
}

}  // namespace
