// The Windows menu, the toolbar menu and the marker menu.
#include "tools/kova/common/KovaMenuRoutines.h"

#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaConstants.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace kova::common;

namespace {

// The walk stops at the first separator, so a title is counted only if its item was put above the
// fixed part of the menu. A menu without a separator gives all its titles.
QStringList TitlesAboveSeparator(const QMenu& menu)
{
    QStringList titles;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            break;
        titles << action->text();
    }
    return titles;
}

} // namespace

TEST(KovaMenuRoutinesTest, TheWindowsMenuListsEachOtherShownWindowOnce)
{
    // Qt needs an application object before the first QWidget is constructed, so this call comes
    // before the windows.
    TestApplication();
    QWidget calling, second, third, manager, hidden;
    calling.setWindowTitle(QStringLiteral("Hívó"));
    second.setWindowTitle(QStringLiteral("Események"));
    third.setWindowTitle(QStringLiteral("Üzenetek"));
    manager.setWindowTitle(QStringLiteral("Kezelő"));
    hidden.setWindowTitle(QStringLiteral("Rejtett"));
    // The window named "Rejtett" is left out of this loop. Being unshown is all that sets it apart
    // from the two windows that must be listed.
    for (QWidget* window : {&calling, &second, &third, &manager})
        window->show();
    QMenu menu;
    // The separator and the item below it play the fixed end of the menu, which the filling has to
    // leave in place.
    menu.addSeparator();
    menu.addAction(QStringLiteral("Kezelő ablak"));

    FillWindowsMenu(&menu, &calling, &manager);
    // The second call repeats the first on purpose: if it added items without removing the earlier
    // ones, the counts below would be 2 instead of 1.
    FillWindowsMenu(&menu, &calling, &manager);
    const QStringList titles = TitlesAboveSeparator(menu);
    EXPECT_EQ(titles.count(QStringLiteral("Események")), 1);
    EXPECT_EQ(titles.count(QStringLiteral("Üzenetek")), 1);
    EXPECT_FALSE(titles.contains(QStringLiteral("Hívó")));
    // contains() compares whole strings, so the fixed item "Kezelő ablak" could not be mistaken
    // for the manager's title "Kezelő".
    EXPECT_FALSE(titles.contains(QStringLiteral("Kezelő")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Rejtett")));
    EXPECT_EQ(menu.actions().last()->text(), "Kezelő ablak");

    // An item brings its window up.
    second.showMinimized();
    for (QAction* action : menu.actions())
        if (action->text() == "Események")
            action->trigger();
    EXPECT_FALSE(second.isMinimized());
}

TEST(KovaMenuRoutinesTest, AnOpenEventEditorIsFoundByItsWindowsName)
{
    TestApplication();
    EXPECT_FALSE(IsReportEditorOpen());
    QWidget editor;
    // The editor is recognised by its object name and not by its class, so a plain QWidget will
    // do. Visibility counts too: the same widget is no longer found once it is hidden.
    editor.setObjectName(QLatin1String(ReportEditorName));
    editor.show();
    EXPECT_TRUE(IsReportEditorOpen());
    editor.hide();
    EXPECT_FALSE(IsReportEditorOpen());
}

TEST(KovaMenuRoutinesTest, TheToolbarMenuShowsAndTogglesTheToolbars)
{
    TestApplication();
    QMainWindow window;
    QToolBar* standard = window.addToolBar(QStringLiteral("Szokásos"));
    QToolBar* views = window.addToolBar(QStringLiteral("Nézetek"));
    // A toolbar is visible only while its window is, so the window has to be shown before any of
    // the checks.
    window.show();
    views->hide();
    QMenu menu;
    // A leftover item from an earlier filling. It must be gone afterwards, or the menu would hold
    // three items and not two.
    menu.addAction(QStringLiteral("régi"));
    std::vector<QToolBar*> clicked;
    FillToolbarMenu(&menu, {standard, views}, [&](QToolBar* toolbar) { clicked.push_back(toolbar); });
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), "Szokásos");
    EXPECT_EQ(menu.actions()[1]->text(), "Nézetek");
    // The check marks are read only after this separate step, which sets them from the toolbars'
    // present visibility.
    CheckToolbarMenu(&menu);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isChecked());
    menu.actions()[1]->trigger();
    EXPECT_EQ(clicked, (std::vector<QToolBar*>{views}));

    // The callback only recorded the click, so the second toolbar is still hidden here. That is
    // why hiding the first one is enough to turn the answer to false.
    EXPECT_TRUE(AnyBandVisible({standard, views}));
    standard->hide();
    EXPECT_FALSE(AnyBandVisible({standard, views}));
    EXPECT_FALSE(AnyBandVisible({}));
}

TEST(KovaMenuRoutinesTest, TheMarkerMenuHasEightMarkersWithTheirIcons)
{
    TestApplication();
    QList<QIcon> general;
    // Each icon carries its own index in the red channel, so a pixel tells which icon an item
    // received. The 33 icons have the indices 0 to 32, and marker 7 uses the last one: 25 + 7 =
    // 32.
    for (int i = 0; i < 33; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor(i, 0, 0));
        general << QIcon(pixmap);
    }
    QMenu menu;
    std::vector<int> clicked;
    FillMarkerMenu(&menu, general, [&](int marker) { clicked.push_back(marker); });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 8);
    for (int marker = 0; marker < 8; ++marker) {
        SCOPED_TRACE(marker);
        EXPECT_EQ(items[marker]->text(), kova::data::MarkerCaptions()[marker]);
        EXPECT_EQ(items[marker]->data().toInt(), marker);
        // Marker 0 is the one item without an icon.
        EXPECT_EQ(items[marker]->icon().isNull(), marker == 0);
        if (marker > 0) {
            EXPECT_EQ(items[marker]->icon().pixmap(16).toImage().pixelColor(8, 8).red(), 25 + marker);
        }
    }
    items[5]->trigger();
    EXPECT_EQ(clicked, (std::vector<int>{5}));

    CheckMarkerItem(&menu, 3);
    for (int marker = 0; marker < 8; ++marker)
        EXPECT_EQ(items[marker]->isChecked(), marker == 3) << marker;
    // The mask is 2 + 16 = 18, so markers 1 and 4 get the check. Marker 3, checked by the call
    // before, has to lose it.
    CheckMarkerItems(&menu, MaskToMarkerSet((1 << 1) | (1 << 4)));
    for (int marker = 0; marker < 8; ++marker)
        EXPECT_EQ(items[marker]->isChecked(), marker == 1 || marker == 4) << marker;

    // Too few general icons: the markers go without.
    FillMarkerMenu(&menu, general.mid(0, 27), nullptr);
    // The shortened list ends at index 26. Marker 1 needs 25 + 1 = 26 and still has its icon,
    // while marker 2 needs 27 and gets none. The actions are read from the menu again because the
    // earlier list was taken before this refill.
    EXPECT_FALSE(menu.actions()[1]->icon().isNull());
    EXPECT_TRUE(menu.actions()[2]->icon().isNull());
}

TEST(KovaMenuRoutinesTest, AMarkerSetIsTheMasksLowEightBits)
{
    // Bits above the eighth are dropped on the way in: 0x1ff comes back as 255 and 0x100 as 0. A
    // mask of -1 has all its bits set and gives the full set, 255.
    struct Case {
        int mask;
        int back;
    } cases[] = {{0, 0}, {1, 1}, {129, 129}, {255, 255}, {0x1ff, 255}, {0x100, 0}, {-1, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const TKovaMarkerSet markers = MaskToMarkerSet(c.mask);
        EXPECT_EQ(MarkerSetToMask(markers), c.back);
        // Shifting binds tighter than the bitwise and, so this reads the bit at the marker's
        // position. For 129 only markers 0 and 7 are set.
        for (int marker = 0; marker < 8; ++marker)
            EXPECT_EQ(markers.test(size_t(marker)), (c.mask >> marker & 1) != 0) << marker;
    }
}
