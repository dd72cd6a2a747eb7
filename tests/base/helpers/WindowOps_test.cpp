/*
 * Checks the wait cursor, form and panel helpers, icons, list comparison, and the popup menus and
 * tool bars derived from a main menu. The menu tests build a source menu, derive a copy, trigger
 * the copy and count the calls that reach the source action. Later changes to the source are
 * carried over by the Sync functions, which find the copies made earlier. The wait cursor is state
 * of the whole application, so its test starts and ends with NormalCursor.
 */
#include "base/helpers/MenuOps.h"
#include "base/helpers/WindowOps.h"
#include "tests/kit/TestApplication.h"


#include <QAction>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// Without an override cursor Qt returns null, which counts here as the arrow.
Qt::CursorShape Shown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(WindowOps, NestedWaitCursor)
{
    TestApplication();
    NormalCursor();
    BeginWaitCursor();
    BeginWaitCursor();
    EndWaitCursor();
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    EndWaitCursor();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    // One end too many must not be remembered: if the depth fell below zero, the next begin would
    // not show the wait cursor.
    EndWaitCursor();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
    BeginWaitCursor();
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    EndWaitCursor();
    HourGlass();
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    NormalCursor();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
}

TEST(WindowOps, PanelsCaptionsNamesAndStatusPanels)
{
    TestApplication();
    QWidget panel;
    auto* label = new QLabel("Név", &panel);
    auto* edit = new QLineEdit(&panel);
    DisableControls(&panel);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EnableControls(&panel);
    EXPECT_TRUE(edit->isEnabled());

    QWidget form;
    form.setWindowTitle("Számlák - Győr");
    // The part after " - " is replaced, not added to; an empty suffix removes the separator as
    // well.
    SetCaptionSuffix(&form, "Pécs");
    EXPECT_EQ(form.windowTitle(), "Számlák - Pécs");
    SetCaptionSuffix(&form, "");
    EXPECT_EQ(form.windowTitle(), "Számlák");

    QWidget owner;
    for (const char* name : {"frmLista", "frmLista1", "frmMas"}) {
        auto* child = new QWidget(&owner, Qt::Window);
        child->setObjectName(name);
    }
    // "frmLista" and "frmLista1" are taken, so the first free number is 2. A free name comes back
    // unchanged.
    EXPECT_EQ(UniqueFormName("frmLista", &owner), "frmLista2");
    EXPECT_EQ(UniqueFormName("frmUj", &owner), "frmUj");

    QStatusBar bar;
    auto* first = new QLabel("Tételek: 12");
    auto* second = new QLabel("Állapot");
    bar.addWidget(first);
    bar.addWidget(second);
    // The label up to the colon stays and only the value changes. A panel without a colon is
    // replaced whole, with a leading blank, and an index past the last panel is ignored.
    SetStatusPanelValue(&bar, 0, "13");
    SetStatusPanelValue(&bar, 1, "kész");
    SetStatusPanelValue(&bar, 5, "nincs");
    EXPECT_EQ(first->text(), "Tételek: 13");
    EXPECT_EQ(second->text(), " kész");

    QWidget big, small;
    big.setGeometry(100, 50, 400, 300);
    small.resize(100, 100);
    // 100 + (400 - 100) / 2 = 250 and 50 + (300 - 100) / 2 = 150.
    CenterOn(&small, &big);
    EXPECT_EQ(small.pos(), QPoint(250, 150));
}

TEST(WindowOps, UnknownIconsChangeNothing)
{
    TestApplication();
    QWidget form;
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    form.setWindowIcon(QIcon(pixmap));
    SetFormIcon(&form, "nincsilyen");
    SetFormIcon(&form, "");
    EXPECT_FALSE(form.windowIcon().isNull());
    QList<QIcon> images;
    // Nothing is appended on failure, so the indexes of the icons in the list do not shift.
    EXPECT_FALSE(AddResourceIcon(images, "nincsilyen"));
    EXPECT_TRUE(images.isEmpty());
}

TEST(WindowOps, ListSortAndContrast)
{
    QTreeWidgetItem nine(QStringList{"9", "b"});
    QTreeWidgetItem ten(QStringList{"10", "a"});
    // The last argument selects comparison by number: 9 comes before 10. As texts "9" comes after
    // "10", so the next line gives 1.
    EXPECT_EQ(CompareListItems(&nine, &ten, 0, true), -1);
    EXPECT_EQ(CompareListItems(&nine, &ten, 0, false), 1);
    EXPECT_EQ(CompareListItems(&nine, &ten, 1, false), 1);
    EXPECT_EQ(CompareListItems(&nine, &nine, 1, false), 0);
    EXPECT_EQ(ContrastColor(QColor(Qt::white)), QColor(Qt::black));
    EXPECT_EQ(ContrastColor(QColor(0, 0, 128)), QColor(Qt::white));
}

// The text equals the object name, so a test can tell by either one which item a copy came from.
QAction* Item(QMenu* menu, const QString& name, int tag = 0)
{
    QAction* item = menu->addAction(name);
    item->setObjectName(name);
    SetMenuTag(item, tag);
    return item;
}

TEST(MenuOps, PopupsFollowTheMainMenu)
{
    TestApplication();
    QMenu mainMenu;
    QAction* root = mainMenu.addMenu(new QMenu("Bizonylat", &mainMenu));
    root->setObjectName("mnBizonylat");
    QMenu* sub = root->menu();
    QAction* add = Item(sub, "mnUj");
    // The tag PopupTagLimit keeps this item out of the popup, which is why two of the three items
    // are expected.
    QAction* hidden = Item(sub, "mnRejtett", PopupTagLimit);
    QAction* remove = Item(sub, "mnTorol");
    int opened = 0, added = 0;
    QObject::connect(root, &QAction::triggered, [&] { ++opened; });
    QObject::connect(add, &QAction::triggered, [&] { ++added; });
    (void)hidden;

    QMenu popup;
    BuildPopup(root, &popup);
    ASSERT_EQ(popup.actions().size(), 2);
    EXPECT_EQ(popup.actions()[0]->text(), "mnUj");
    EXPECT_EQ(popup.actions()[1]->text(), "mnTorol");
    popup.actions()[0]->trigger();
    EXPECT_EQ(added, 1);
    // Showing the popup triggers the source menu's own action, so a handler that prepares the menu
    // runs for the popup too.
    emit popup.aboutToShow();
    EXPECT_EQ(opened, 1);

    remove->setEnabled(false);
    remove->setText("Törlés");
    // Copies are found by "PopUp" plus the source name, so the object names must stay as they are
    // between building and syncing.
    SyncPopup(root, &popup);
    EXPECT_EQ(popup.actions()[1]->objectName(), "PopUpmnTorol");
    EXPECT_EQ(popup.actions()[1]->text(), "Törlés");
    EXPECT_FALSE(popup.actions()[1]->isEnabled());
    // A second connection made by the sync would run the handler twice and give 3.
    popup.actions()[0]->trigger();
    EXPECT_EQ(added, 2) << "a synchronised copy keeps one handler";

    QMenu target;
    // This copy takes every item, the tagged one included, hence three.
    CopyMenuToPopup(&target, sub);
    ASSERT_EQ(target.actions().size(), 3);
    EXPECT_EQ(target.actions()[2]->objectName(), "PopUpmnTorol");
}

TEST(MenuOps, ToolBarButtonsForItemsWithIcons)
{
    TestApplication();
    QMenu menu;
    QAction* root = menu.addMenu(new QMenu("Lista", &menu));
    QAction* print = Item(root->menu(), "mnNyomtat");
    // An item without an icon gets no button.
    Item(root->menu(), "mnNincsKep");
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    print->setIcon(QIcon(pixmap));
    int printed = 0;
    QObject::connect(print, &QAction::triggered, [&] { ++printed; });

    QToolBar bar;
    BuildToolBar(root, &bar);
    // The button's name is "Tb" plus the name of the action.
    auto* button = bar.findChild<QToolButton*>("TbmnNyomtat");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(bar.findChild<QToolButton*>("TbmnNincsKep"), nullptr);
    EXPECT_EQ(button->toolTip(), "mnNyomtat");
    button->click();
    EXPECT_EQ(printed, 1);
    print->setEnabled(false);
    // Disabling the action is followed by a sync before the button is checked.
    SyncToolBar(root, &bar);
    EXPECT_FALSE(button->isEnabled());
}

} // namespace
