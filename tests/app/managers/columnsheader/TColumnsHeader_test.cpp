/*
 * Drives the column dialog through its list, buttons and keys, and checks the rows it reports. A
 * fresh dialog starts with the default order and ticks; the move buttons reorder it, a modal
 * showing either confirms the new rows or puts the former ones back, and RestoreRows takes over a
 * saved list or refuses it. Small helpers reduce Rows() to kind numbers, so that a case can
 * compare a whole order at once. The tests share no dialog: each builds its own after the fixture
 * has made the application.
 */
#include "app/managers/columnsheader/TColumnsHeader.h"

#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QTest>

namespace {

using TRow = TColumnsHeader::TRow;

QList<int> Kinds(const TColumnsHeader& dialog)
{
    QList<int> kinds;
    for (const TRow& row : dialog.Rows())
        kinds << row.Kind;
    return kinds;
}

// Keeps the list order, so after a move the ticked kinds may come out unsorted.
QList<int> ShownKinds(const TColumnsHeader& dialog)
{
    QList<int> kinds;
    for (const TRow& row : dialog.Rows())
        if (row.Shown)
            kinds << row.Kind;
    return kinds;
}

// In the default order row n holds kind n + 1, which is why the caption check reads row Kind - 1.
QList<int> KindOrder()
{
    QList<int> kinds;
    for (int kind = 1; kind <= TColumnsHeader::KindCount; ++kind)
        kinds << kind;
    return kinds;
}

// SetUp runs before each test of the same process, so both calls are repeated. The application has
// to exist before a test constructs its first widget.
class ColumnsHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallHotKeyHook();
    }
};

TEST_F(ColumnsHeaderTest, ANewDialogListsTheKindsInOrderWithTheFiveDefaultsTicked)
{
    TColumnsHeader dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tétel fejléc"));
    EXPECT_EQ(Kinds(dialog), KindOrder());
    EXPECT_EQ(ShownKinds(dialog), (QList<int>{1, 3, 4, 10, 18}));
    EXPECT_FALSE(dialog.Confirmed());
    const struct {
        int Kind;
        const char* Caption;
    } captions[] = {
        {1, "Mozgáskód"}, {2, "Mozgás neve"}, {10, "Cikkód"}, {18, "Érték"},
        {21, "Fedezet%"}, {25, "Érkezési dátum"}, {0, ""}, {26, ""},
    };
    for (const auto& expected : captions) {
        SCOPED_TRACE(expected.Kind);
        EXPECT_EQ(dialog.Caption(expected.Kind), QString::fromUtf8(expected.Caption));
        // Kinds 0 and 26 would ask for rows -1 and 25, which the list does not have; for them only
        // the empty caption is checked.
        if (expected.Kind >= 1 && expected.Kind <= TColumnsHeader::KindCount) {
            EXPECT_EQ(dialog.XListView->Item(expected.Kind - 1).Caption, QString::fromUtf8(expected.Caption));
        }
    }
    EXPECT_FALSE(dialog.ShownByDefault(0));
    EXPECT_FALSE(dialog.ShownByDefault(26));
}

// The buttons move the selected row with its tick and keep it selected; at
// the ends and with nothing selected they change nothing.
TEST_F(ColumnsHeaderTest, TheMoveButtonsMoveTheSelectedRowWithItsTick)
{
    const struct {
        const char* Case;
        int Selected;  // -1: no row selected
        bool Up;
        QList<int> Order;
        int SelectedAfter;
    } cases[] = {
        {"first row up", 0, true, KindOrder(), 0},
        {"last row down", 24, false, KindOrder(), 24},
        {"nothing selected, up", -1, true, KindOrder(), -1},
        {"nothing selected, down", -1, false, KindOrder(), -1},
        {"a ticked row down", 2, false, {1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                         23, 24, 25}, 3},
        {"a ticked row up", 17, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 17, 19, 20, 21, 22,
                                       23, 24, 25}, 16},
        {"the last row up", 24, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                       23, 25, 24}, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TColumnsHeader dialog;
        dialog.XListView->SetItemIndex(c.Selected);
        (c.Up ? dialog.BtnElore : dialog.BtnHatra)->click();
        EXPECT_EQ(Kinds(dialog), c.Order);
        EXPECT_EQ(ShownKinds(dialog).size(), 5);
        // The tick belongs to the kind and not to the row. Raising row 17 puts the ticked kind 18
        // into row 16 and the unticked 17 below it; the count of five alone would not notice a
        // tick that stayed behind.
        for (const TRow& row : dialog.Rows())
            EXPECT_EQ(row.Shown, dialog.ShownByDefault(row.Kind)) << row.Kind;
        if (c.SelectedAfter < 0)
            EXPECT_FALSE(dialog.XListView->selectionModel()->hasSelection());
        else
            EXPECT_EQ(dialog.XListView->ItemIndex(), c.SelectedAfter);
        // The visible list is checked apart from Rows(), since a move has to change both alike.
        for (int row = 0; row < TColumnsHeader::KindCount; ++row)
            EXPECT_EQ(dialog.XListView->Item(row).Caption, dialog.Caption(c.Order[row]));
    }
}

// F10 confirms and keeps what was changed; a later showing left with Esc or
// "&Pardon" reports no confirmation and leaves the rows as confirmed.
TEST_F(ColumnsHeaderTest, ACancelledShowingLeavesTheRowsAsConfirmedBefore)
{
    TColumnsHeader dialog;
    // The steps are handed over before Execute, which returns only when the showing ends;
    // registered afterwards they would come too late to close it.
    WhenModal<TColumnsHeader>([](TColumnsHeader* shown) {
        shown->XListView->setFocus();
        shown->XListView->SetItemIndex(2);
        shown->BtnHatra->click();
        QTest::keyClick(shown->XListView, Qt::Key_F10);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.Confirmed());
    const QList<TRow> confirmed = dialog.Rows();
    EXPECT_EQ(Kinds(dialog).mid(0, 4), (QList<int>{1, 2, 4, 3}));

    const struct {
        const char* Case;
        bool ByButton;
    } cancels[] = {{"Esc", false}, {"&Pardon", true}};
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.Case);
        WhenModal<TColumnsHeader>([&c](TColumnsHeader* shown) {
            shown->XListView->setFocus();
            shown->XListView->SetItemIndex(1);
            // The space bar ticks the selected row, as a user ticks one.
            QTest::keyClick(shown->XListView, Qt::Key_Space);
            shown->BtnElore->click();
            // Kind 2 is now ticked and stands in row 0. Raising the last row too changes both ends
            // of the list, so a restore that covers only part of it is noticed.
            shown->XListView->SetItemIndex(24);
            shown->BtnElore->click();
            if (c.ByButton)
                shown->BtnPardon->click();
            else
                QTest::keyClick(shown->XListView, Qt::Key_Escape);
        });
        EXPECT_FALSE(dialog.Execute());
        // The confirmation of the first showing must not linger: Confirmed() was true before this
        // loop and has to turn false with the first cancel.
        EXPECT_FALSE(dialog.Confirmed());
        EXPECT_EQ(dialog.Rows(), confirmed);
        for (int row = 0; row < TColumnsHeader::KindCount; ++row)
            EXPECT_EQ(dialog.XListView->Item(row).Caption, dialog.Caption(confirmed[row].Kind));
    }
}

TEST_F(ColumnsHeaderTest, SavedRowsComeBackAndDamagedOnesLeaveTheDefaults)
{
    QList<TRow> saved;
    // The saved order runs backwards: row n holds kind 25 - n, so row 18 shows kind 7 and row 24
    // kind 1.
    for (int kind = TColumnsHeader::KindCount; kind >= 1; --kind)
        saved.append({kind, kind == 7 || kind == 22});
    {
        TColumnsHeader dialog;
        ASSERT_TRUE(dialog.RestoreRows(saved));
        EXPECT_EQ(dialog.Rows(), saved);
        EXPECT_EQ(dialog.XListView->Item(0).Caption, QStringLiteral("Érkezési dátum"));
        EXPECT_EQ(dialog.XListView->Item(18).Caption, QStringLiteral("Munkaszám"));
        EXPECT_EQ(dialog.XListView->Item(24).Caption, QStringLiteral("Mozgáskód"));
    }
    QList<TRow> twice = saved;
    // Row 3 held kind 22 and takes over the 21 of row 4. The length stays 25 and every number is
    // in range, so only a check for duplicates can refuse this list.
    twice[3].Kind = twice[4].Kind;
    QList<TRow> outside = saved;
    outside[0].Kind = 26;
    QList<TRow> unset = saved;
    unset[24].Kind = 0;
    const struct {
        const char* Case;
        QList<TRow> Rows;
    } damaged[] = {
        {"a kind twice", twice}, {"a kind beyond 25", outside}, {"a kind 0", unset},
        {"a row short", saved.mid(1)}, {"nothing saved", {}},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.Case);
        TColumnsHeader dialog;
        EXPECT_FALSE(dialog.RestoreRows(c.Rows));
        EXPECT_EQ(Kinds(dialog), KindOrder());
        EXPECT_EQ(ShownKinds(dialog), (QList<int>{1, 3, 4, 10, 18}));
    }
}

}  // namespace
