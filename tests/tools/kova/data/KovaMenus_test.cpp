// The popup menus of KOVA's links and the marker combo: each item reaches
// its command with the ID its owner put on the menu and the item's own tag.
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/TKovaDM.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <mutex>

using namespace kova::data;

namespace {

// Checks the popup menus and the marker combo without opening a database. A test fills
// TKovaMenuCommands with lambdas that record their arguments, hands them over with SetCommands,
// sets the record's ID with SetMenuTag or the date edit with SetMenuDateEdit, and triggers items
// by caption. What the lambdas recorded shows which command ran and with what. The members are
// destroyed in reverse order, so the menus go before the images, and the images before the mutex
// they were given.
class KovaMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made, and the menus are
        // widgets.
        TestApplication();
        images_ = std::make_unique<TKovaImages>(dm_, lock_);
        menus_ = std::make_unique<TKovaMenus>(images_->GeneralIcons());
    }

    // Looks an item up by its exact caption, dots and accents included; the first match is taken.
    QAction* Item(QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        ADD_FAILURE() << "no item " << caption.toStdString() << " in " << menu->objectName().toStdString();
        return nullptr;
    }

    // Separators are written as "-", so one list comparison covers the captions, their order and
    // the grouping of a whole menu.
    QStringList Captions(QMenu* menu)
    {
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    TKovaDM dm_;
    std::mutex lock_;
    std::unique_ptr<TKovaImages> images_;
    std::unique_ptr<TKovaMenus> menus_;
};

} // namespace

TEST_F(KovaMenusTest, ProjectAndAreaItemsCarryTheirTags)
{
    std::vector<std::pair<int, int>> project, area;
    TKovaMenuCommands commands;
    commands.ProjectCommand = [&](int id, int command) { project.push_back({id, command}); };
    commands.AreaCommand = [&](int id, int command) { area.push_back({id, command}); };
    menus_->SetCommands(commands);

    // Set once, the tag serves both items triggered below. The first number of a recorded pair is
    // this ID, the second the item's own tag, hence {12, 4} and then {12, 0}.
    TKovaMenus::SetMenuTag(menus_->PopupProject(), 12);
    Item(menus_->PopupProject(), "Állományok...")->trigger();
    Item(menus_->PopupProject(), "Projekt módosítása...")->trigger();
    EXPECT_EQ(project, (std::vector<std::pair<int, int>>{{12, 4}, {12, 0}}));

    TKovaMenus::SetMenuTag(menus_->PopupArea(), 7);
    Item(menus_->PopupArea(), "Témák...")->trigger();
    EXPECT_EQ(area, (std::vector<std::pair<int, int>>{{7, 3}}));
    EXPECT_EQ(Captions(menus_->PopupArea()), (QStringList{"Terület módosítása...", "Jogosultság...",
                                                          "Értesítések...", "Témák...", "Állományok..."}));
}

TEST_F(KovaMenusTest, GoingToThePartnerOnlyWhileAPartnerCanBePicked)
{
    bool canSelect = false;
    TKovaMenuCommands commands;
    // The callback reads canSelect by reference, so changing the variable later is enough and the
    // commands need not be set again.
    commands.CanSelectPartner = [&] { return canSelect; };
    menus_->SetCommands(commands);
    QAction* goToPartner = Item(menus_->PopupProject(), "Ugrás az ügyfélre");
    // The item's state is worked out when the menu is about to show; emitting the signal does this
    // without putting a menu on the screen.
    emit menus_->PopupProject()->aboutToShow();
    EXPECT_FALSE(goToPartner->isEnabled());
    canSelect = true;
    emit menus_->PopupProject()->aboutToShow();
    EXPECT_TRUE(goToPartner->isEnabled());
    // canSelect is still true at this point, so the item can be disabled only because the callback
    // is gone.
    menus_->SetCommands({});
    emit menus_->PopupProject()->aboutToShow();
    EXPECT_FALSE(goToPartner->isEnabled()) << "no partner callback";
}

TEST_F(KovaMenusTest, EventAndUserItemsNameTheirRecord)
{
    std::vector<std::pair<std::string, int>> calls;
    // The inner lambda copies "what", which is a parameter of the outer one and is gone when an
    // item is triggered later. It refers to "calls", which lives until the end of the test.
    auto record = [&calls](const char* what) { return [&calls, what](int id) { calls.push_back({what, id}); }; };
    TKovaMenuCommands commands;
    commands.OpenReport = record("open");
    // Two similar items have separate commands: "Szerkesztés..." calls EditReportFromPopup and
    // "Módosítás..." calls EditReport. The different words recorded would show them swapped.
    commands.EditReportFromPopup = record("edit");
    commands.EditReport = record("modify");
    commands.SendMailToUser = record("mail");
    commands.ShowActiveReports = record("active");
    commands.ShowTodayReports = record("today");
    menus_->SetCommands(commands);

    TKovaMenus::SetMenuTag(menus_->PopupReport(), 31);
    Item(menus_->PopupReport(), "Megnyitás")->trigger();
    Item(menus_->PopupReport(), "Szerkesztés...")->trigger();
    Item(menus_->PopupReport(), "Módosítás...")->trigger();
    TKovaMenus::SetMenuTag(menus_->PopupUser(), 4);
    Item(menus_->PopupUser(), "Levélküldés")->trigger();
    Item(menus_->PopupUser(), "Aktív feladatok...")->trigger();
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{
                         {"open", 31}, {"edit", 31}, {"modify", 31}, {"mail", 4}, {"active", 4}}));
    // The item is disabled even though ShowTodayReports was given, which is why no "today" call is
    // expected above.
    EXPECT_FALSE(Item(menus_->PopupUser(), "Mai események...")->isEnabled());
    for (QAction* action : menus_->PopupReport()->actions())
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
}

TEST_F(KovaMenusTest, DateItemsSetTheEditTheMenuWasShownFor)
{
    std::vector<std::pair<QWidget*, int>> calls;
    TKovaMenuCommands commands;
    commands.DateCommand = [&](QWidget* edit, int command) { calls.push_back({edit, command}); };
    menus_->SetCommands(commands);
    EXPECT_EQ(Captions(menus_->PopupDate()), (QStringList{"Ma", "Tegnap", "Tegnapelőtt", "Holnap", "Holnapután",
                                                          "Egy hét múlva", "-", "Törlés", "Adott nap..."}));
    QWidget edit;
    menus_->SetMenuDateEdit(&edit);
    Item(menus_->PopupDate(), "Egy hét múlva")->trigger();
    Item(menus_->PopupDate(), "Törlés")->trigger();
    Item(menus_->PopupDate(), "Adott nap...")->trigger();
    // The tags do not follow the places in the menu: "Egy hét múlva" stands before "Törlés" but
    // sends 7, while "Törlés" sends 5 and "Adott nap..." sends 6.
    EXPECT_EQ(calls, (std::vector<std::pair<QWidget*, int>>{{&edit, 7}, {&edit, 5}, {&edit, 6}}));
    {
        QWidget gone;
        // The edit is destroyed at the end of this block while the menu still has it as its
        // target. The trigger that follows must notice this and leave the callback uncalled, so
        // the count stays at 3.
        menus_->SetMenuDateEdit(&gone);
    }
    Item(menus_->PopupDate(), "Ma")->trigger();
    EXPECT_EQ(calls.size(), 3u) << "an edit that is gone is not set";
}

// Row n of the list draws marker n - 1's icon at its left edge; row 0, "no
// marker", draws none.
TEST_F(KovaMenusTest, MarkerComboDrawsEachMarkerWithItsIcon)
{
    QComboBox combo;
    SetupMarkerCombo(&combo, images_->FlagIcons());
    // Seven markers and the "no marker" row in front of them make eight.
    ASSERT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(1), "Piros jelölő");
    EXPECT_EQ(combo.itemText(7), "Kész");

    // Paints one row through the combo's own delegate into an image of the row's size, so single
    // pixels can be checked without showing the list.
    auto drawn = [&combo](int row) {
        QImage image(120, 18, QImage::Format_ARGB32);
        // Black stands for "not painted": a delegate that did not fill the row would leave it at
        // the corner pixel.
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 120, 18);
        option.palette = combo.palette();
        combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
        painter.end();
        return image;
    };
    const QColor base = combo.palette().color(QPalette::Base);
    const QImage none = drawn(0);
    EXPECT_EQ(none.pixelColor(0, 0), base) << "the row is filled first";
    // Pixel (8, 5) lies inside the icon, as the red and blue rows below show; in row 0 it must not
    // have a marker's red.
    EXPECT_NE(none.pixelColor(8, 5), QColor(Qt::red));
    EXPECT_EQ(drawn(1).pixelColor(8, 5), QColor(Qt::red));
    EXPECT_EQ(drawn(2).pixelColor(8, 5), QColor(Qt::blue));
    EXPECT_EQ(combo.view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), combo.model()->index(3, 0)).height(),
              18);
}
