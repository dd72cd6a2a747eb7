/*
 * Tests a list view in its two ways of working: with items of its own, and in owner data mode,
 * where rows come from DataList or from the OnData callback. The fixture builds a fresh view with
 * three columns for each test, and the tests then sort by header clicks or by code, type to
 * search, and delete or move rows. Most checks compare the texts of a whole column from top to
 * bottom, so they state the order in full.
 */
#include "base/grids/TXListView.h"

#include "tests/base/controls/WidgetTestKit.h"

#include <QHeaderView>

namespace {

class ListViewTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        view = std::make_unique<TXListView>();
        view->resize(400, 300);
        for (const char* caption : {"Név", "Kód", "Összeg"})
            view->AddColumn(QString::fromUtf8(caption), 100);
        // One letter for each column: the two with "s" sort as text, the one with "d" by numeric
        // value.
        view->ColumnType = "ssd";
        ShowActive(*view);
    }
    void TearDown() override
    {
        view.reset();
        WidgetTest::TearDown();
    }
    void ClickHeader(int column)
    {
        QHeaderView* header = view->header();
        // Ten pixels in from the left edge, so the press lands on the column's title and not on
        // the border that resizes it. The viewport position allows for scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < view->ItemCount(); ++row)
            texts << view->ItemText(row, column);
        return texts;
    }
    void AddData(const QString& caption, const QStringList& subItems)
    {
        view->DataList().append(TXListDataItem{caption, TXListView::JoinSubItems(subItems)});
        // The record was appended straight to the list, so the view has to be told the new number
        // of rows.
        view->SetItemCount(static_cast<int>(view->DataList().size()));
    }

    std::unique_ptr<TXListView> view;
};

TEST_F(ListViewTest, HeaderClicksSortNumericColumnsByValueAndToggleTheDirection)
{
    view->AddItem("b", {"x", "9"});
    view->AddItem("B", {"y", "10"});
    view->AddItem("a", {"z", "2,5"});
    ClickHeader(2);
    // The comma is read as a decimal sign, giving 2.5, 9, 10. As text, "10" would come first.
    EXPECT_EQ(Column(2), (QStringList{"2,5", "9", "10"}));
    ClickHeader(2);
    EXPECT_EQ(Column(2), (QStringList{"10", "9", "2,5"}));
    EXPECT_FALSE(view->SortAscending());
    // A text column compares bytes, capitals first.
    ClickHeader(0);
    EXPECT_EQ(Column(0), (QStringList{"B", "a", "b"}));
    // Clicking another column starts in ascending order again, although the last sort was
    // descending.
    EXPECT_TRUE(view->SortAscending());

    // A window's own compare replaces the rule.
    view->OnCompare = [](const TXListItem& a, const TXListItem& b, int) {
        // The arguments are swapped, so an ascending sort gives z, y, x.
        return QString::compare(b.SubItems[0], a.SubItems[0]);
    };
    ClickHeader(1);
    EXPECT_EQ(Column(1), (QStringList{"z", "y", "x"}));
}

TEST_F(ListViewTest, VirtualModeShowsAndSortsTheDataList)
{
    view->SetOwnerData(true);
    AddData("beta", {"k2", "10"});
    AddData("Alfa", {"k1", "9"});
    AddData("gamma", {"k3"});  // no amount: its column stays empty
    EXPECT_EQ(view->ItemCount(), 3);
    EXPECT_EQ(view->ItemText(0, 1), "k2");
    EXPECT_EQ(view->ItemText(2, 2), "");
    ClickHeader(2);
    EXPECT_EQ(Column(2), (QStringList{"", "9", "10"}));
    ClickHeader(0);
    EXPECT_EQ(Column(0), (QStringList{"Alfa", "beta", "gamma"}));
    ClickHeader(0);
    EXPECT_EQ(Column(0), (QStringList{"gamma", "beta", "Alfa"}));
}

TEST_F(ListViewTest, CompositeKeysPadEachPartToItsWidth)
{
    view->SetOwnerData(true);
    AddData("Bb", {"1"});
    AddData("A", {"2"});
    AddData("Ab", {"1"});
    // Each pair is a column and a width. "Ab" and "Bb" both have 1 in the first part, so the
    // caption decides between them, and "A" with 2 comes last.
    view->SortByColumns({{1, 2}, {0, 3}});
    EXPECT_EQ(Column(0), (QStringList{"Ab", "Bb", "A"}));
    // At width 1 only the first letter counts, so the keys are B1, A2 and A1. With whole captions,
    // "A" would come before "Ab".
    view->SortByColumns({{0, 1}, {1, 1}});
    EXPECT_EQ(Column(0), (QStringList{"Ab", "A", "Bb"}));
}

TEST_F(ListViewTest, TypingFindsARecordByTheStartOfItsCaption)
{
    view->SetOwnerData(true);
    for (const char* caption : {"Alma", "Barack", "Citrom", "Zeller"})
        AddData(caption, {});
    view->setFocus();
    view->SetItemIndex(0);
    QTest::keyClick(view.get(), 'z');
    EXPECT_EQ(view->ItemIndex(), 3);
    // Waits until the typing interval is over, so that "q" starts a new search and does not extend
    // the first to "zq".
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClick(view.get(), 'q');
    EXPECT_EQ(view->ItemIndex(), 3);
    // The search starts at row 3 and finds "Citrom" in row 2 only when it may go round to the top.
    // Case does not matter.
    EXPECT_EQ(view->FindDataItem("ci", 3, false), -1);
    EXPECT_EQ(view->FindDataItem("ci", 3, true), 2);
}

TEST_F(ListViewTest, TheWindowCanGiveTheVirtualRowsAndAnswerTheTyping)
{
    view->SetOwnerData(true);
    const QStringList names{"Alma", "Barack", "Citrom"};
    view->OnData = [&names](int row, TXListDataItem& item) {
        // value() gives an empty string for a row outside the list, where indexing would not be
        // allowed.
        item.Caption = names.value(row);
        item.SubItems = TXListView::JoinSubItems({QString::number(row * 10)});
    };
    QString typed;
    view->OnDataFind = [&typed](const QString& text, int) {
        typed = text;
        // The answer is taken as the row to select, even though no caption begins with "x".
        return 2;
    };
    view->SetItemCount(3);
    EXPECT_TRUE(view->DataList().isEmpty());
    EXPECT_EQ(Column(0), names);
    EXPECT_EQ(Column(1), (QStringList{"0", "10", "20"}));
    view->setFocus();
    view->SetItemIndex(0);
    QTest::keyClick(view.get(), 'x');
    EXPECT_EQ(typed, QStringLiteral("x"));
    EXPECT_EQ(view->ItemIndex(), 2);
}

TEST_F(ListViewTest, DataItemsAreDeletedAndCleared)
{
    view->SetOwnerData(true);
    AddData("Alma", {});
    AddData("Barack", {});
    view->GetDataItem(1).Data = QByteArray("block");
    view->DeleteDataItem(0);
    EXPECT_EQ(view->ItemCount(), 1);
    EXPECT_EQ(view->ItemText(0, 0), "Barack");
    view->ClearData();
    EXPECT_EQ(view->ItemCount(), 0);
    view->SortByColumn(0);  // nothing to sort
}

TEST_F(ListViewTest, MoveItemPutsTheItemAfterTheTarget)
{
    view->SetCheckboxes(true);
    for (const char* caption : {"A", "B", "C", "D"})
        view->AddItem(caption);
    view->Item(0).Checked = true;
    // Taking out "A" moves "C" up to 1, so "A" lands at 2, just after it. The moved item becomes
    // the current one and loses its check mark.
    view->MoveItem(0, 2);
    EXPECT_EQ(Column(0), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(view->ItemIndex(), 2);
    EXPECT_FALSE(view->Item(2).Checked);
    // Moving upwards puts the item in the target's place, before "B". In both directions it ends
    // at the target's index.
    view->MoveItem(3, 0);
    EXPECT_EQ(Column(0), (QStringList{"D", "B", "C", "A"}));
    // A negative target leaves the order as it is.
    view->MoveItem(1, -1);
    EXPECT_EQ(Column(0), (QStringList{"D", "B", "C", "A"}));
}

TEST_F(ListViewTest, AClickWithNothingSelectedSelectsTheFocusedItem)
{
    for (const char* caption : {"A", "B", "C"})
        view->AddItem(caption);
    const QPoint below(20, view->viewport()->height() - 5);
    // NoUpdate makes row 1 current without selecting it, and the click then falls in the empty
    // space below the three rows.
    view->selectionModel()->setCurrentIndex(view->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    view->FocusToSelect = true;
    view->selectionModel()->setCurrentIndex(view->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, below);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(1, {}));
}

}  // namespace
