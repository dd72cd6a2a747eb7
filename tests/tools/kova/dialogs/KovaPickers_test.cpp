// The small pickers through the service object's members: the date picker's
// month change, the user picker's kinds, the visibility-level picker's
// entries and members, and the new contribution emptied on every use.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/dialogs/TfrmLevel.h"
#include "tools/kova/dialogs/TfrmNewItem.h"
#include "tools/kova/dialogs/TfrmSelectDate.h"
#include "tools/kova/dialogs/TfrmSelectUser.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace kova::common;
using namespace kova::dialogs;

namespace {

// Rows are read in the order shown, so comparing the result with an expected list checks the order
// as well as the texts. An empty list gives an empty QStringList.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Reads column 0 of the top-level rows only: the address in column 1 stays out of the comparison,
// and so would child rows.
QStringList Captions(const QTreeWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.append(list->topLevelItem(row)->text(0));
    return texts;
}

}  // namespace

using KovaPickersTest = KovaSessionTest;

// WhenModal gets its handler before PickDate is called, because PickDate returns only once the
// dialog is closed, and it is the handler that closes it. The date goes in as the start and comes
// back as the choice.
TEST_F(KovaPickersTest, TheDatePickerMovesToTheShownMonthKeepingTheDayItHas)
{
    struct Case {
        QDate start;
        int year;
        int month;
        QDate expected;
    } cases[] = {
        {QDate(2026, 1, 31), 2026, 2, QDate(2026, 2, 1)},   // no 31 February: the 1st
        {QDate(2026, 1, 15), 2026, 3, QDate(2026, 3, 15)},
        {QDate(2024, 3, 29), 2023, 2, QDate(2023, 2, 1)},   // stepped to a year without 29 February
        {QDate(2024, 2, 29), 2028, 2, QDate(2028, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        QDate date = c.start;
        WhenModal<TfrmSelectDate>([&c](TfrmSelectDate* dialog) {
            auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
            EXPECT_EQ(calendar->selectedDate(), c.start);
            // The year is set before the month. From 29 March 2024 the year step gives 29 March
            // 2023, a real day; the month step then asks for 29 February 2023, which does not
            // exist, and the 1st is taken. From 29 February 2024 the year jumps straight to 2028,
            // so no year without that day comes between. The month list counts from 0, hence
            // c.month - 1.
            dialog->findChild<QSpinBox*>(QStringLiteral("edYear"))->setValue(c.year);
            dialog->findChild<QComboBox*>(QStringLiteral("cbMonth"))->setCurrentIndex(c.month - 1);
            EXPECT_EQ(calendar->yearShown(), c.year);
            EXPECT_EQ(calendar->monthShown(), c.month);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        ASSERT_TRUE(com_->Windows.PickDate(date));
        EXPECT_EQ(date, c.expected);
    }
}

// Three ways through the picker: no date given, left with btnClose, and chosen from the keyboard.
// The second and third share one variable, so the third also starts from a date that leaving the
// dialog did not touch.
TEST_F(KovaPickersTest, TheDatePickerStartsTodayWithoutADateAndKeepsTheDateWhenLeft)
{
    TfrmSelectDate dialog(nullptr);
    dialog.SetDate(QDate());
    EXPECT_EQ(dialog.Date(), QDate::currentDate());
    auto* year = dialog.findChild<QSpinBox*>(QStringLiteral("edYear"));
    EXPECT_EQ(year->minimum(), 1899);
    EXPECT_EQ(year->maximum(), 9999);

    QDate date(2026, 5, 5);
    WhenModal<TfrmSelectDate>([](TfrmSelectDate* shown) {
        // Moves the dialog to January before leaving it, so that an unchanged 5 May proves the
        // caller's date is written only on a choice. Without the move the check would pass even if
        // the date were copied back.
        shown->findChild<QComboBox*>(QStringLiteral("cbMonth"))->setCurrentIndex(0);
        shown->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    });
    EXPECT_FALSE(com_->Windows.PickDate(date));
    EXPECT_EQ(date, QDate(2026, 5, 5));

    // Enter on the calendar chooses.
    WhenModal<TfrmSelectDate>([](TfrmSelectDate* shown) {
        auto* calendar = shown->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        calendar->setSelectedDate(QDate(2026, 5, 20));
        // QTest sends the key straight to the widget it is given, not to the one in focus. The
        // calendar may pass its focus on to an inner widget, which is then the one that must get
        // Return.
        QWidget* days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
        QTest::keyClick(days, Qt::Key_Return);
    });
    ASSERT_TRUE(com_->Windows.PickDate(date));
    EXPECT_EQ(date, QDate(2026, 5, 20));
}

// The kinds are flags that can be combined. The group with the lower ID, "Fejlesztők", is expected
// after "Adminok", so a list in ID order or in the order of adding would fail. With both kinds
// asked for, the groups stand before the users.
TEST_F(KovaPickersTest, TheUserPickerListsTheKindsAsked)
{
    AddUser(10, QStringLiteral("Fejlesztők"), true, QStringLiteral("dev@example.com"));
    AddUser(11, QStringLiteral("Adminok"), true);
    const QStringList users{"user0", "user1", "user2", "user3", "user4"};
    const QStringList groups{"Adminok", "Fejlesztők"};
    struct Case {
        int kinds;
        QStringList listed;
    } cases[] = {
        {SelectUsers, users},
        {SelectGroups, groups},
        {SelectUsers | SelectGroups, QStringList{"Adminok", "Fejlesztők"} + users},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        TfrmSelectUser dialog(com_->Caches().Users, c.kinds, nullptr);
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvUsers"));
        EXPECT_EQ(Captions(list), c.listed);
        EXPECT_EQ(dialog.SelectedUser().DisplayName, c.listed.first());  // the first row selected
    }

    int userId = -1;
    QString name;
    WhenModal<TfrmSelectUser>([](TfrmSelectUser* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvUsers"));
        ASSERT_EQ(list->topLevelItem(1)->text(0), "Fejlesztők");
        ASSERT_EQ(list->topLevelItem(1)->text(1), "dev@example.com");
        // Emitting the signal by hand selects nothing, as a real double-click would, so the row is
        // selected and made current first. Row 1 is not the row selected at the start, and its ID
        // is 10, so an answer taken from the first row or from the row number would show.
        list->topLevelItem(1)->setSelected(true);
        list->setCurrentItem(list->topLevelItem(1));
        emit list->itemDoubleClicked(list->topLevelItem(1), 0);
    });
    ASSERT_TRUE(com_->SelectUser(SelectGroups, userId, name));
    EXPECT_EQ(userId, 10);
    EXPECT_EQ(name, "Fejlesztők");
}

// The fixture adds users 0-4 but no group, so asking for groups alone leaves nothing to select.
// FAIL is reached only if SelectedUser returns instead of throwing.
TEST_F(KovaPickersTest, TheUserPickerWithoutARowSelectedHasNoAnswer)
{
    TfrmSelectUser dialog(com_->Caches().Users, SelectGroups, nullptr);  // no groups: an empty list
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    try {
        dialog.SelectedUser();
        FAIL() << "a record without a row";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nincs kiválasztott felhasználó");
    }
}

// Ties a group to each of levels 1, 2, 3 and 9 and spreads the users over them. User 1 is in the
// groups of levels 1 and 3 and counts with the higher; user 2 has level 1, user 3 level 2, user 4
// level 3. User 0 is only in the group of level 9.
class KovaLevelPickerTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        AddUser(10, QStringLiteral("Alap"), true);
        AddUser(11, QStringLiteral("Közép"), true);
        AddUser(12, QStringLiteral("Vezetők"), true);
        AddUser(13, QStringLiteral("Titkos"), true);
        for (auto [level, group] : {std::pair{1, 10}, std::pair{2, 11}, std::pair{3, 12}, std::pair{9, 13}})
            Exec(QStringLiteral("insert into kova.RTLEVGR (LevelID, UserID) values (?, ?)"), {level, group});
        for (auto [group, member] : {std::pair{10, 1}, std::pair{10, 2}, std::pair{11, 3}, std::pair{12, 4},
                                     std::pair{12, 1}, std::pair{13, 0}})
            AddMembership(5, group, member);
        // The base SetUp opened the session before these groups existed, so the level has to be
        // loaded again after the rows are written.
        com_->LoadVisibilityLevel();  // user 1: level 3 through "Vezetők"
    }
};

// An entry entitles the users whose level is at least its own. Index 1 is level 2: users 1 and 4
// with level 3 and user 3 with level 2 may read, user 2 with level 1 may not. User 0, who is only
// in "Titkos", is expected in neither list.
TEST_F(KovaLevelPickerTest, EntriesUpToTheUsersLevelAndWhoEachLetsRead)
{
    struct Case {
        int index;
        QStringList entitled;
        QStringList excluded;
    } cases[] = {
        {0, {"user1", "user2", "user3", "user4"}, {}},
        {1, {"user1", "user3", "user4"}, {"user2"}},
        {2, {"user1", "user4"}, {"user2", "user3"}},
        {7, {"user1", "user2", "user3", "user4"}, {}},  // no such entry: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TfrmLevel dialog(*com_, nullptr);
        auto* level = dialog.findChild<QComboBox*>(QStringLiteral("cbLevel"));
        ASSERT_EQ(level->count(), 3);  // "Titkos" lies above the user's level
        EXPECT_EQ(level->itemText(0), "Alap");
        dialog.SelectIndex(c.index);
        EXPECT_EQ(Texts(dialog.findChild<QListWidget*>(QStringLiteral("lbEntitled"))), c.entitled);
        EXPECT_EQ(Texts(dialog.findChild<QListWidget*>(QStringLiteral("lbExcluded"))), c.excluded);
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    }

    int index = 0;
    WhenModal<TfrmLevel>([](TfrmLevel* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("cbLevel"))->setCurrentIndex(2);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ASSERT_TRUE(com_->Windows.RunLevelDialog(index));
    EXPECT_EQ(index, 2);
}

TEST_F(KovaLevelPickerTest, AUserBelowEveryLevelGetsNoEntryAndCannotConfirm)
{
    com_->SetSession(2, QStringLiteral("07"), true);  // only in "Alap"
    // With its level row gone, "Alap" gives user 2 nothing, though the membership itself stays.
    // The level must be loaded again afterwards, and it falls to 0, below the levels 2, 3 and 9
    // that remain.
    Exec(QStringLiteral("delete from kova.RTLEVGR where LevelID = 1"));
    com_->LoadVisibilityLevel();
    ASSERT_EQ(com_->VisibilityLevel(), 0);
    TfrmLevel dialog(*com_, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbLevel"))->count(), 0);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("lbEntitled"))->count(), 0);
}

TEST_F(KovaPickersTest, ANewContributionStartsEmptyOnEveryUse)
{
    kova::data::TKovaTopics topics(dm());
    topics.InsertTopic(QStringLiteral("Bevezetés"), QString(), -1, -1, -1);
    kova::data::KovaQueryPtr max = dm().GetQuery(QStringLiteral("select max(ID) from kova.TOPICS"));
    max->Open();
    const int topic = max->Int(0);
    max->Close();

    // Set by the first run of the handler and compared in the second. As the same dialog serves
    // both, the first text would still be in the edit if it were not emptied.
    TfrmNewItem* first = nullptr;
    for (const QString& text : {QStringLiteral("Első gondolat"), QStringLiteral("Második")}) {
        SCOPED_TRACE(text.toStdString());
        WhenModal<TfrmNewItem>([&first, text](TfrmNewItem* dialog) {
            if (first == nullptr)
                first = dialog;
            EXPECT_EQ(dialog, first);  // the one instance
            auto* edit = dialog->findChild<QTextEdit*>(QStringLiteral("edText"));
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
            EXPECT_TRUE(edit->document()->isEmpty());
            EXPECT_FALSE(ok->isEnabled());
            edit->setPlainText(text);
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
        EXPECT_GT(com_->AddTopicItem(topic), 0);
    }
    // Never shown, only a target to render into. Finding both texts proves that the second
    // contribution was added beside the first and did not replace it.
    QTextEdit shown;
    com_->RenderTopicItems(topic, shown);
    EXPECT_TRUE(shown.toPlainText().contains("Első gondolat"));
    EXPECT_TRUE(shown.toPlainText().contains("Második"));

    WhenModal<TfrmNewItem>([](TfrmNewItem* dialog) {
        dialog->findChild<QTextEdit*>(QStringLiteral("edText"))->setPlainText(QStringLiteral("Mégsem"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    EXPECT_EQ(com_->AddTopicItem(topic), -1);
    // The dialog outlives the calls that run it, so the test deletes it, and only after the last
    // AddTopicItem.
    delete first;
}
