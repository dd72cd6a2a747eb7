// Lookups of combo boxes and string lists by the IDs their records carry,
// and where a popup menu goes.
#include "tools/kova/common/KovaLookups.h"

#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/KovaUsers.h"

#include <QComboBox>
#include <QCursor>

#include <gtest/gtest.h>

using namespace kova::common;

namespace {

// "(Nincs)" without a record, the integers 10 and 20, a user of ID 7 and an
// event type of ID 30.
void FillRecords(QComboBox& combo)
{
    // Carries no data, so it has no ID; at index 0 it is also the item a failed lookup falls back
    // to.
    combo.addItem(QStringLiteral("(Nincs)"));
    combo.addItem(QStringLiteral("tíz"), 10);
    combo.addItem(QStringLiteral("húsz"), 20);
    // The whole record goes into the item, not its ID, so a lookup has to take the ID out of each
    // kind of record.
    kova::data::TKovaUser user;
    user.ID = 7;
    combo.addItem(QStringLiteral("hét"), QVariant::fromValue(user));
    kova::data::TReportType type;
    type.ID = 30;
    combo.addItem(QStringLiteral("harminc"), QVariant::fromValue(type));
}

} // namespace

TEST(KovaLookupsTest, AComboFindsTheItemOfAnIDOrItsFirst)
{
    // Qt needs an application object before the first widget is made.
    TestApplication();
    QComboBox combo;
    FillRecords(combo);
    struct Case {
        int id;
        int index;
    } cases[] = {{10, 1}, {20, 2}, {7, 3}, {30, 4}, {99, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ComboIndexOfID(&combo, c.id), c.index);
        // Moves the selection away first, so that a call that changes nothing shows up in every
        // case but that of ID 7, whose item this is.
        combo.setCurrentIndex(3);
        ComboSelectID(&combo, c.id);
        EXPECT_EQ(combo.currentIndex(), c.index);
    }
    QComboBox empty;
    // Without items there is no first one to fall back to, so the index stays at -1.
    ComboSelectID(&empty, 10);
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST(KovaLookupsTest, TheSelectedIDIsMinusOneWithoutASelectionOrARecord)
{
    TestApplication();
    QComboBox combo;
    FillRecords(combo);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(ComboSelectedID(&combo), -1);
    combo.setCurrentIndex(0);
    EXPECT_EQ(ComboSelectedID(&combo), -1);
    combo.setCurrentIndex(3);
    EXPECT_EQ(ComboSelectedID(&combo), 7);
    combo.setCurrentIndex(4);
    EXPECT_EQ(ComboSelectedID(&combo), 30);
}

TEST(KovaLookupsTest, AnObjectsIndexFallsToTheDefaultAndPastTheItemsToMinusOne)
{
    TestApplication();
    QComboBox combo;
    combo.addItem(QStringLiteral("a"), 5);
    combo.addItem(QStringLiteral("b"), 6);
    combo.addItem(QStringLiteral("c"), 7);
    // With three items, value 8 is missing: default 2 is still an item and is returned, while 3 is
    // one past the last and gives -1. Value 7 is found at 2, so its default of 10 does not matter.
    struct Case {
        int value;
        int defaultIndex;
        int index;
    } cases[] = {{6, 0, 1}, {8, 2, 2}, {8, 10, -1}, {8, 3, -1}, {7, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.defaultIndex);
        EXPECT_EQ(ComboIndexOfObject(&combo, c.value, c.defaultIndex), c.index);
    }
}

TEST(KovaLookupsTest, StringsFindTheirIDAfterANoneItem)
{
    TStringObjects strings{{QStringLiteral("egy"), 1}, {QStringLiteral("kettő"), 2}};
    // Goes in at the front and moves the others down by one, so ID 2 is found at index 2 rather
    // than 1.
    InsertNoneItem(strings);
    ASSERT_EQ(strings.size(), 3);
    EXPECT_EQ(strings[0].Text, "(Nincs)");
    EXPECT_FALSE(strings[0].Object.isValid());
    EXPECT_EQ(StringsIndexOfID(strings, 2), 2);
    // An unknown ID lands on the item just inserted, which reads as no choice.
    EXPECT_EQ(StringsIndexOfID(strings, 3), 0);

    TestApplication();
    QComboBox combo;
    combo.addItem(QStringLiteral("egy"), 1);
    InsertNoneItem(&combo);
    EXPECT_EQ(combo.itemText(0), "(Nincs)");
    EXPECT_EQ(ComboIndexOfID(&combo, 1), 1);
}

TEST(KovaLookupsTest, AFramesFormNameAndThePointBelowAControl)
{
    TestApplication();
    QWidget form;
    form.setObjectName(QStringLiteral("frmKovaMain"));
    QWidget frame(&form);
    // The name comes from the parent; a widget without one, or no widget, gives the fixed name
    // below.
    EXPECT_EQ(GetParentFormName(&frame), "frmKovaMain");
    QWidget alone;
    EXPECT_EQ(GetParentFormName(&alone), "UnknownForm");
    EXPECT_EQ(GetParentFormName(nullptr), "UnknownForm");

    form.setGeometry(100, 50, 300, 200);
    frame.setGeometry(10, 20, 80, 25);
    // The frame starts at 20 and is 25 high, so its lower left corner is (10, 45) in the form,
    // then mapped to the screen.
    EXPECT_EQ(PopupPointBelow(&frame), form.mapToGlobal(QPoint(10, 45)));
    // Without a control the menu goes to the mouse pointer.
    EXPECT_EQ(PopupPointBelow(nullptr), QCursor::pos());
}
