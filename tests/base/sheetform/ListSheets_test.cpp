/*
 * Checks that list views, grids, record lists and data sets are turned into sheet windows. A test
 * fills a widget or a fake source, passes it to a converter and reads the workbook of the window
 * it gets back. The sheets share a layout: a head on top, column titles in row 5 and data from row
 * 6; an info line pushes titles and data down. For list views, type letters decide which columns
 * become numbers with a total. Windows that do not block are owned and freed by the test.
 */
#include "base/sheetform/ListSheets.h"

#include "base/sheetform/TF1Form.h"

#include "base/sheet/TF1Book6.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class ListSheetsTest : public ::testing::Test {
protected:
    // owner_ is a widget built together with the fixture object. Qt needs the application before
    // any widget, and this runs before the first fixture is built.
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override { owner_.setObjectName(QStringLiteral("TListaForm")); }

    QTreeWidgetItem* AddItem(QTreeWidget& view, const QStringList& texts)
    {
        // The constructor appends the item to the view, which then owns it; callers must not
        // delete it.
        auto* item = new QTreeWidgetItem(&view, texts);
        return item;
    }

    // Members are destroyed in reverse order, so owner_ goes before the installation and the
    // message box answerer.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QWidget owner_;
};

TEST_F(ListSheetsTest, ListViewWithTypedColumnsGetsASumRow)
{
    QTreeWidget view;
    view.setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Összeg"), QStringLiteral("Db")});
    view.setColumnWidth(0, 200);
    AddItem(view, {QStringLiteral("Első"), QStringLiteral("1234,50"), QStringLiteral("3")});
    AddItem(view, {QStringLiteral("Második"), QStringLiteral("10.25"), QStringLiteral("4")});
    // The letters type the columns from the left: s is text, R a number that gets a total. The
    // third column has no letter and gets no total. Amounts may use a comma or a point: 1234,50
    // and 10.25 add up to 1244.75.
    std::unique_ptr<TF1Form> form(
        ListViewToSheet(view, &owner_, QStringLiteral("Cím"), QStringLiteral("LV01"), QStringLiteral("sR"), false, {}, false));
    ASSERT_TRUE(form);
    TF1Book6& book = form->F1Book();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cím")) << "the window carries the list's title";
    // The page label stands in row 1 in the last column, here the third.
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("BORVIKA-LV01 / Lap=1"));
    EXPECT_EQ(book.Text(5, 2), QStringLiteral("Összeg"));
    // The tag is the number of the first row below the titles.
    EXPECT_EQ(book.Tag(), 6);
    EXPECT_EQ(book.ColWidth(1), 20 * 107);
    EXPECT_DOUBLE_EQ(book.Number(6, 2), 1234.5);
    EXPECT_EQ(book.CellKind(7, 3), TSheetCellKind::Text); // beyond the type letters
    EXPECT_EQ(book.Text(7, 3), QStringLiteral("4"));
    // Two items fill rows 6 and 7, so the total stands in row 8; its top line covers the text
    // column as well.
    EXPECT_EQ(book.Formula(8, 2).toUpper(), QStringLiteral("SUM(B6:B7)"));
    EXPECT_DOUBLE_EQ(book.Number(8, 2), 1244.75);
    EXPECT_EQ(book.CellKind(8, 3), TSheetCellKind::Empty);
    EXPECT_EQ(book.CellStyle(8, 1).TopStyle, SheetBorderThin);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("1 lap"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ListSheetsTest, AListWithoutRowsTotalsToZeroInsteadOfSummingItsOwnCell)
{
    QTreeWidget view;
    view.setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Összeg")});
    std::unique_ptr<TF1Form> form(
        ListViewToSheet(view, &owner_, QStringLiteral("Cím"), QStringLiteral("LV01"), QStringLiteral("sR"), false, {}, false));
    ASSERT_TRUE(form);
    TF1Book6& book = form->F1Book();
    EXPECT_EQ(book.Text(5, 2), QStringLiteral("Összeg"));
    // The total stands in row 6, directly under the titles, where a SUM starting at row 6 would
    // include its own cell. A plain 0 is written instead.
    EXPECT_EQ(book.CellKind(6, 2), TSheetCellKind::Number) << book.Formula(6, 2).toStdString();
    EXPECT_DOUBLE_EQ(book.Number(6, 2), 0);
}

TEST_F(ListSheetsTest, CheckBoxesAddAFirstColumnAndShiftTheTypes)
{
    QTreeWidget view;
    view.setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Összeg")});
    for (const bool ticked : {true, false}) {
        QTreeWidgetItem* item = AddItem(view, {QStringLiteral("x"), QStringLiteral("2.5")});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
    view.topLevelItem(1)->setSelected(true);
    std::unique_ptr<TF1Form> all(ListViewToSheet(view, &owner_, QStringLiteral("T"), QStringLiteral("K"),
                                                 QStringLiteral("sR"), false, {QStringLiteral("Info sor")}, false));
    // The info line takes row 5, so the titles move to row 7 and the items to 8 and 9. A ticked
    // item gets a star, an unticked one nothing. The type letters still count the list's own
    // columns, so R applies to sheet column 3.
    TF1Book6& book = all->F1Book();
    EXPECT_EQ(book.Text(5, 1), QStringLiteral("Info sor"));
    EXPECT_EQ(book.CellStyle(5, 3).PatternFG, 0xE3E3E3);
    EXPECT_EQ(book.Text(7, 2), QStringLiteral("Név"));
    EXPECT_EQ(book.Text(8, 1), QStringLiteral("*"));
    EXPECT_EQ(book.CellKind(9, 1), TSheetCellKind::Empty);
    EXPECT_EQ(book.CellKind(8, 3), TSheetCellKind::Number);
    EXPECT_EQ(book.Formula(10, 3).toUpper(), QStringLiteral("SUM(C6:C9)"));

    // The true limits the sheet to selected items, so the second item stands alone in row 6.
    // Without type letters there is no total either, and row 7 is empty.
    std::unique_ptr<TF1Form> selected(ListViewToSheet(view, &owner_, QStringLiteral("T"), QStringLiteral("K"),
                                                      QString(), true, {}, false));
    EXPECT_EQ(selected->F1Book().Text(6, 2), QStringLiteral("x"));
    EXPECT_EQ(selected->F1Book().CellKind(6, 3), TSheetCellKind::Text); // no types: text
    EXPECT_EQ(selected->F1Book().CellKind(7, 2), TSheetCellKind::Empty);

    // A list without columns opens no window, and the caller has to expect null.
    QTreeWidget empty;
    empty.setColumnCount(0);
    EXPECT_EQ(ListViewToSheet(empty, &owner_, QString(), QString(), QString(), false, {}, false), nullptr);
}

// Plays a list of three records with at_ as the cursor. First and Next move it and tell whether it
// stands on a record, so Next gives false on reaching 3. FillRow gives the texts of the current
// record, and firstPages_ counts the calls to FirstPage.
class FakeRecordList : public TSheetRecordList {
public:
    QString ParentCaption() const override { return QStringLiteral("Partnerek"); }
    int ColumnCount() const override { return 2; }
    int ColumnWidth(int col) const override { return col == 0 ? 50 : 100; }
    QString HeaderCell(int col) const override { return col == 0 ? QStringLiteral("Kód") : QStringLiteral("Név"); }
    bool ShowsImages() const override { return true; }
    bool First() override { return (at_ = 0) < 3; }
    bool Next() override { return ++at_ < 3; }
    QStringList FillRow() override { return {QString::number(at_ + 1), QStringLiteral("P%1").arg(at_ + 1)}; }
    void FirstPage() override { ++firstPages_; }
    int at_ = 0;
    int firstPages_ = 0;
};

TEST_F(ListSheetsTest, RecordListWritesEveryRecordAndReturnsToItsFirstPage)
{
    FakeRecordList list;
    std::unique_ptr<TF1Form> form(ListToSheet(list, &owner_, QStringLiteral("PART")));
    TF1Book6& book = form->F1Book();
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("Partnerek"));
    EXPECT_EQ(book.Text(5, 2), QStringLiteral("Név"));
    EXPECT_EQ(book.CellStyle(5, 3).LeftStyle, SheetBorderThin); // one more for the images
    EXPECT_EQ(book.Text(8, 2), QStringLiteral("P3"));
    // The codes look like numbers but are stored as text. Three records fill rows 6 to 8.
    EXPECT_EQ(book.CellKind(8, 1), TSheetCellKind::Text);
    EXPECT_EQ(book.ColWidth(2), 20 * 107);
    EXPECT_EQ(list.firstPages_, 1);
}

TEST_F(ListSheetsTest, QuickSheetsFollowTheColumnAlignments)
{
    QTreeWidget view;
    // The object name goes into the page label, where the other sheets have the code passed by the
    // caller.
    view.setObjectName(QStringLiteral("LvTetelek"));
    view.setHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    // The header's alignment decides that of the data cells below it; the first column sets none
    // and stays general.
    view.headerItem()->setTextAlignment(1, Qt::AlignRight);
    AddItem(view, {QStringLiteral("bal"), QStringLiteral("jobb")});
    std::unique_ptr<TF1Form> form(ShowListViewSheet(QStringLiteral("Gyors"), view));
    TF1Book6& book = form->F1Book();
    EXPECT_EQ(book.Text(1, 2), QStringLiteral("BORVIKA-LvTetelek / Lap=0"));
    EXPECT_EQ(book.Tag(), 6);
    EXPECT_EQ(book.CellStyle(6, 1).HAlign, SheetHAlignGeneral);
    EXPECT_EQ(book.CellStyle(6, 2).HAlign, SheetHAlignRight);

    QTableWidget grid(2, 2);
    grid.setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    // Setting the labels has created the header items; before that horizontalHeaderItem would give
    // null.
    grid.horizontalHeaderItem(1)->setTextAlignment(Qt::AlignHCenter);
    // The grid takes ownership of the item. Its indexes start at 0, so (1, 1) lands in sheet row 6
    // + 1 and column 1 + 1.
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("közép")));
    std::unique_ptr<TF1Form> gridForm(ShowGridSheet(QStringLiteral("Rács"), grid));
    EXPECT_EQ(gridForm->F1Book().Text(5, 2), QStringLiteral("Y"));
    EXPECT_EQ(gridForm->F1Book().Text(7, 2), QStringLiteral("közép"));
    EXPECT_EQ(gridForm->F1Book().CellStyle(7, 2).HAlign, SheetHAlignCenter);
}

// Plays a data set of two records and four fields of different kinds. It starts closed and on
// record 1, so a test can see that it was opened and that the position came back after the pass.
// disabled_ goes up and down with the control calls and is 0 when they balance.
class FakeDataSet : public TSheetDataSet {
public:
    QString Name() const override { return QStringLiteral("QrySzamlak"); }
    bool Active() const override { return active_; }
    void Open() override { active_ = true; }
    int FieldCount() const override { return 4; }
    QString FieldDisplayName(int field) const override { return QStringLiteral("M%1").arg(field); }
    TFieldKind FieldKind(int field) const override
    {
        // The array has four elements, so field must be from 0 to 3, in line with FieldCount.
        return std::array{TFieldKind::Float, TFieldKind::Integer, TFieldKind::DateTime, TFieldKind::Other}[size_t(field)];
    }
    double FieldNumber(int field) const override { return field == 0 ? 12.345 + at_ : 7 + at_; }
    QString FieldText(int) const override { return QStringLiteral("szöveg %1").arg(at_); }
    // The second record gives 0, which the sheet shows as 0000.00.00 and not as a day.
    double FieldDateTime(int) const override { return at_ == 0 ? 46000 : 0; }
    void DisableControls() override { ++disabled_; }
    void EnableControls() override { --disabled_; }
    int Position() const override { return at_; }
    void SetPosition(int position) override { at_ = position; }
    bool First() override { return (at_ = 0) < 2; }
    bool Next() override { return ++at_ < 2; }
    bool active_ = false;
    int at_ = 1;
    int disabled_ = 0;
};

TEST_F(ListSheetsTest, DataSetSheetTypesFieldsAndKeepsThePosition)
{
    FakeDataSet data;
    std::unique_ptr<TF1Form> form(ShowDataSetSheet(QStringLiteral("Számlák"), data, &owner_));
    TF1Book6& book = form->F1Book();
    EXPECT_TRUE(data.active_);
    EXPECT_EQ(data.at_, 1);
    EXPECT_EQ(data.disabled_, 0);
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("Adathalmaz (Számlák)"));
    EXPECT_EQ(book.Text(1, 4), QStringLiteral("BORVIKA-QrySzamlak / Lap=0"));
    EXPECT_EQ(book.Text(5, 3), QStringLiteral("M2"));
    // 12.345 is stored rounded to two decimals. In the second record the integer is 7 + 1 = 8. The
    // day count 46000 falls on 9 December 2025.
    EXPECT_DOUBLE_EQ(book.Number(6, 1), 12.35);
    EXPECT_DOUBLE_EQ(book.Number(7, 2), 8);
    EXPECT_EQ(book.Text(6, 3), QStringLiteral("2025.12.09"));
    EXPECT_EQ(book.Text(7, 3), QStringLiteral("0000.00.00"));
    EXPECT_EQ(book.Text(7, 4), QStringLiteral("szöveg 1"));
}

} // namespace

namespace {

TEST_F(ListSheetsTest, ModalSheetReturnsOnlyAfterTheWindowIsClosed)
{
    QTreeWidget view;
    view.setHeaderLabels({QStringLiteral("Név")});
    AddItem(view, {QStringLiteral("Első")});
    bool closedByTimer = false;
    // The call below blocks until its window is closed, so the closing has to be queued first. The
    // timer fires once an event loop runs, looks for a visible sheet window among the top-level
    // widgets and closes it.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TF1Form*>(widget); form && form->isVisible()) {
                closedByTimer = true;
                form->close();
            }
        }
    });
    // Kept as a raw pointer: the modal window is gone when the call returns, and nothing is left
    // to free.
    TF1Form* form = ListViewToSheet(view, &owner_, QStringLiteral("T"), QStringLiteral("K"), QString(), false,
                                    {}, true);
    EXPECT_TRUE(closedByTimer);
    EXPECT_EQ(form, nullptr);  // it frees itself on close
}

} // namespace
