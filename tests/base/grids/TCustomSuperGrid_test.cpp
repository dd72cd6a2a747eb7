#include "base/grids/TCustomSuperGrid.h"

#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QVBoxLayout>

#include <cstring>
#include <map>
#include <string>

namespace {

#pragma pack(push, 1)
struct TItem {
    char Code[6];
    char Name[20];
    double Amount;
    int32_t Quantity;
    char Tail[2];  // no column covers it
};
#pragma pack(pop)
static_assert(sizeof(TItem) == 40);

TItem Item(const char* code, const char* name, double amount, int32_t quantity)
{
    TItem item;
    std::memset(&item, ' ', sizeof item);
    std::memcpy(item.Code, code, std::strlen(code));
    std::memcpy(item.Name, name, std::strlen(name));
    item.Amount = amount;
    item.Quantity = quantity;
    item.Tail[0] = 'T';
    item.Tail[1] = '!';
    return item;
}

// A form with a field before the grid, the grid with four typed columns
// (code, name, amount, quantity) and its four buttons.
class GridWindow : public QWidget {
public:
    GridWindow()
    {
        auto* layout = new QVBoxLayout(this);
        before = new TSuperIO(this);
        before->setObjectName("Before");
        before->SetEditEnabled(true);
        layout->addWidget(before);
        grid = new TSuperGrid(this);
        grid->setObjectName("Tetelek");
        grid->SetColCount(4);
        const struct { const char* Caption; char Type; int Position; int Size; } layout4[] = {
            {"Kód", 'c', 1, 6}, {"Név", 'c', 7, 20}, {"Összeg", 'd', 27, 8}, {"Menny.", 'l', 35, 4}};
        for (int c = 0; c < 4; ++c) {
            TSuperGridColumn& column = grid->Columns()[c];
            column.SetCaption(QString::fromUtf8(layout4[c].Caption));
            column.SetWidth(90);
            column.ValueType = QChar(layout4[c].Type);
            column.Position = layout4[c].Position;
            column.Size = layout4[c].Size;
        }
        grid->Columns()[0].MaxLength = 6;
        grid->Columns()[2].ValueDec = 2;
        grid->Columns()[2].Separator = true;
        grid->Columns()[2].Alignment = Qt::AlignRight;
        grid->resize(420, 200);
        layout->addWidget(grid);
        btnNew = new TBtnUj(this);
        btnMod = new TBtnModos(this);
        btnDel = new TBtnTorol(this);
        btnOK = new TBtnRendben(this);
        for (TXButton* b : {static_cast<TXButton*>(btnNew), static_cast<TXButton*>(btnMod),
                            static_cast<TXButton*>(btnDel), static_cast<TXButton*>(btnOK)})
            layout->addWidget(b);
        grid->SetBtnNew(btnNew);
        grid->SetBtnMod(btnMod);
        grid->SetBtnDel(btnDel);
        grid->SetBtnOK(btnOK);
        resize(500, 400);
    }

    TSuperIO* before;
    TSuperGrid* grid;
    TBtnUj* btnNew;
    TBtnModos* btnMod;
    TBtnTorol* btnDel;
    TBtnRendben* btnOK;
};

class SuperGridTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        window = std::make_unique<GridWindow>();
        grid = window->grid;
        ShowActive(*window);
        Record();
    }
    void TearDown() override
    {
        window.reset();
        WidgetTest::TearDown();
    }

    // Every row and cell event is written to the log as "Name col,row" and
    // answered from the answers map (true when not there).
    void Record()
    {
        const auto query = [this](const char* name) {
            return [this, name](int col, int row) {
                const std::string entry = std::string(name) + " " + std::to_string(col) + "," + std::to_string(row);
                log.push_back(entry);
                const auto answer = answers.find(name);
                return answer == answers.end() || answer->second;
            };
        };
        const auto note = [this](const char* name) {
            return [this, name](int col, int row) {
                log.push_back(std::string(name) + " " + std::to_string(col) + "," + std::to_string(row));
            };
        };
        grid->OnNewBegin = query("NewBegin");
        grid->OnNewEnd = query("NewEnd");
        grid->OnModBegin = note("ModBegin");
        grid->OnModEnd = query("ModEnd");
        grid->OnCellEnter = note("CellEnter");
        grid->OnCellExit = query("CellExit");
        grid->OnDelRow = query("DelRow");
        grid->OnOK = query("OK");
    }

    void Load(std::initializer_list<TItem> items)
    {
        std::vector<TItem> records(items);
        grid->LoadFromBuffer(records.data(), static_cast<int>(records.size()), sizeof(TItem));
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Types into whatever has the focus, key by key, as a person would.
    static void Type(const QString& text)
    {
        for (QChar c : text) {
            const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, Focused(), key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, Focused(), key, QString(c), Qt::NoModifier);
        }
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), key, modifiers);
    }
    bool EditorFocused() const { return grid->Editor()->isAncestorOf(Focused()) || grid->Editor() == Focused(); }
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << grid->GetCell(c, row);
        return cells;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::unique_ptr<GridWindow> window;
    TSuperGrid* grid = nullptr;
    std::vector<std::string> log;
    std::map<std::string, bool> answers;
};

using Log = std::vector<std::string>;

TEST_F(SuperGridTest, NewRowIsTypedCellByCellWithEnter)
{
    Load({Item("A1", "Alma", 10, 1), Item("B2", "Barack", 20, 2)});
    grid->setFocus();
    TakeLog();
    QTest::mouseClick(window->btnNew, Qt::LeftButton);
    ASSERT_FALSE(grid->ReadOnly());
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 0);
    ASSERT_TRUE(EditorFocused());
    Type("X1");
    Key(Qt::Key_Return);
    Type("Körte");
    Key(Qt::Key_Return);
    Type("12,5");
    Key(Qt::Key_Return);
    Type("7");
    // The amount typed by the locale lands in its cell as the converter writes it.
    EXPECT_EQ(Row(3), (QStringList{"X1", "Körte", "12.5", "7"}));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_TRUE(EditorFocused());
    const Log log = TakeLog();
    const Log expected = {"NewBegin 0,3", "CellEnter 0,3", "CellExit 0,3", "CellEnter 1,3",
                          "CellExit 1,3", "CellEnter 2,3", "CellExit 2,3", "CellEnter 3,3"};
    // The button took the focus first: leaving the grid closed the row it was on.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(Log(log.end() - static_cast<long>(expected.size()), log.end()), expected);
}

TEST_F(SuperGridTest, EnterInTheLastCellAppendsARowThatOnNewBeginMayRefuse)
{
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    ASSERT_TRUE(grid->MoveTo(3, 1));
    ASSERT_TRUE(grid->ShowEditor(true));
    TakeLog();
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(TakeLog(), (Log{"CellExit 3,1", "ModEnd 3,1", "NewBegin 0,2", "CellEnter 0,2"}));

    // The added row is left back upwards: OnNewEnd closes it.
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(TakeLog(), (Log{"CellExit 0,2", "NewEnd 0,2", "ModBegin 0,1", "CellEnter 0,1"}));

    answers["NewBegin"] = false;
    ASSERT_TRUE(grid->MoveTo(3, 2));
    ASSERT_TRUE(grid->ShowEditor(true));
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 3);
}

TEST_F(SuperGridTest, RefusedRowEndKeepsCursorAndEditorInTheOldCell)
{
    Load({Item("A1", "Alma", 10, 1), Item("B2", "Barack", 20, 2)});
    grid->SetReadOnly(false);
    grid->setFocus();
    ASSERT_TRUE(grid->ShowEditor(true));
    Type("Z9");
    answers["ModEnd"] = false;
    TakeLog();
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_TRUE(EditorFocused());
    EXPECT_EQ(grid->Editor()->Text(), "Z9");
    EXPECT_EQ(TakeLog(), (Log{"CellExit 0,1", "ModEnd 0,1"}));

    // A refused cell exit keeps the user in the cell within the row too.
    answers["ModEnd"] = true;
    answers["CellExit"] = false;
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 0);
    answers["CellExit"] = true;
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->GetCell(0, 1), "Z9");
}

TEST_F(SuperGridTest, DeleteRemovesTheRowAndEmptiesTheOnlyOne)
{
    Load({Item("A1", "Alma", 10, 1), Item("B2", "Barack", 20, 2), Item("C3", "Cseresznye", 30, 3)});
    ASSERT_TRUE(grid->MoveTo(1, 2));
    QTest::mouseClick(window->btnDel, Qt::LeftButton);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->GetCell(0, 2), "C3");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);

    answers["DelRow"] = false;
    grid->RemoveRow(1);
    EXPECT_EQ(grid->RowCount(), 3);

    answers["DelRow"] = true;
    grid->RemoveRow(2);
    grid->RemoveRow(1);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Row(1), (QStringList{"", "", "", ""}));
    grid->RemoveRow(0);  // the header is never deleted
    EXPECT_EQ(grid->GetCell(0, 0), "Kód");
}

TEST_F(SuperGridTest, OkButtonEndsEditModeUnlessOnOKRefuses)
{
    Load({Item("A1", "Alma", 10, 1)});
    QTest::mouseClick(window->btnMod, Qt::LeftButton);
    ASSERT_FALSE(grid->ReadOnly());
    EXPECT_TRUE(grid->EditorOpen());
    answers["OK"] = false;
    QTest::mouseClick(window->btnOK, Qt::LeftButton);
    EXPECT_FALSE(grid->ReadOnly());
    answers["OK"] = true;
    QTest::mouseClick(window->btnOK, Qt::LeftButton);
    EXPECT_TRUE(grid->ReadOnly());
    EXPECT_FALSE(grid->EditorOpen());
    // Browse mode has no editor.
    EXPECT_FALSE(grid->ShowEditor(true));
}

TEST_F(SuperGridTest, EscAndF2CloseTheEditorAndACharacterOpensIt)
{
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(1, 1));
    Type("K");
    EXPECT_TRUE(grid->EditorOpen());
    Type("örte");
    EXPECT_EQ(grid->GetCell(1, 1), "Körte");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid->EditorOpen());
    EXPECT_EQ(Focused(), grid);
    Key(Qt::Key_F2);
    EXPECT_TRUE(grid->EditorOpen());
    Key(Qt::Key_F2);
    EXPECT_FALSE(grid->EditorOpen());
    // A number column takes only its own characters.
    Key(Qt::Key_Right);
    Type("x5");
    EXPECT_EQ(grid->GetCell(2, 1), "5");
}

TEST_F(SuperGridTest, ClipboardCopiesAndPastesTabText)
{
    Load({Item("A1", "Alma", 10, 1), Item("B2", "Barack", 20.5, 2)});
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    grid->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "A1\tAlma\t10.00\r\nB2\tBarack\t20.50\r\n");

    // Two lines from the second column, the last one without CR LF; what
    // does not fit the columns is dropped and no row is added.
    QGuiApplication::clipboard()->setText("x\ty\tz\r\nu\tv\tw\tq");
    grid->PasteFromClipboard();
    grid->setCurrentCell(0, 1);
    grid->PasteFromClipboard();
    EXPECT_EQ(Row(1), (QStringList{"x", "x", "y", "z"}));
    EXPECT_EQ(Row(2), (QStringList{"u", "u", "v", "w"}));
    EXPECT_EQ(grid->RowCount(), 3);

    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 3), true);
    grid->CutToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "u\tv\tw\r\n");
    EXPECT_EQ(Row(2), (QStringList{"u", "", "", ""}));
}

TEST_F(SuperGridTest, BufferRoundTripKeepsUncoveredBytes)
{
    TItem items[4] = {Item("A1", "Alma", 10.25, 1), Item("B2", "Barack", -3, 2), Item("C3", "Cs\xe9", 123456789.12, 2147483647),
                      Item("", "", 0, 0)};
    grid->LoadFromBuffer(items, 3, sizeof(TItem));
    EXPECT_EQ(Row(3), (QStringList{"C3", "Csé", "123456789.12", "2147483647"}));

    TItem saved[4];
    std::memcpy(saved, items, sizeof items);
    int count = 0;
    grid->SaveToBuffer(saved, 4, count, sizeof(TItem));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::memcmp(saved, items, sizeof items), 0);

    grid->SetCell(1, 2, "Banán");
    grid->SetCell(2, 2, "1,5");
    grid->SaveToBuffer(saved, 4, count, sizeof(TItem));
    EXPECT_EQ(QByteArray(saved[1].Name, 20), QByteArray("Ban\xe1n               "));
    const double amount = saved[1].Amount;  // EXPECT_EQ binds a reference, which a packed field cannot take
    EXPECT_EQ(amount, 1.5);
    EXPECT_EQ(QByteArray(saved[1].Tail, 2), "T!");
    EXPECT_EQ(std::memcmp(&saved[3], &items[3], sizeof(TItem)), 0);

    grid->LoadFromBuffer(items, 0, sizeof(TItem));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Row(1), (QStringList{"", "", "", ""}));
}

TEST_F(SuperGridTest, RowsThatDoNotFitTheBufferAreRefusedAndNothingIsWritten)
{
    TItem items[3] = {Item("A1", "Alma", 1, 1), Item("B2", "Barack", 2, 2), Item("C3", "Citrom", 3, 3)};
    grid->LoadFromBuffer(items, 3, sizeof(TItem));
    grid->SetCell(0, 1, "NEW");
    TItem small[2] = {Item("", "", 0, 0), Item("", "", 0, 0)};
    TItem untouched[2];
    std::memcpy(untouched, small, sizeof small);
    int count = -1;
    EXPECT_THROW(grid->SaveToBuffer(small, 2, count, sizeof(TItem)), EBorvikaException);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(std::memcmp(small, untouched, sizeof small), 0);

    // A column whose field reaches past the record is refused both ways.
    grid->Columns()[3].Size = 8;
    EXPECT_THROW(grid->SaveToBuffer(items, 3, count, sizeof(TItem)), EBorvikaException);
    EXPECT_THROW(grid->LoadFromBuffer(items, 3, sizeof(TItem)), EBorvikaException);
    EXPECT_EQ(grid->GetCell(0, 1), "NEW");
}

TEST_F(SuperGridTest, ThousandSeparatorsShowTheStoredNumberWholly)
{
    TItem items[1] = {Item("A1", "Alma", 123456789.25, 1)};
    grid->LoadFromBuffer(items, 1, sizeof(TItem));
    QString digits = grid->DisplayText(2, 1);
    digits.remove(QRegularExpression("[^0-9]"));
    // Through a 4-byte float the amount would read 123456792.
    EXPECT_EQ(digits, "12345678925");
    EXPECT_EQ(grid->DisplayText(1, 1), "Alma");
    grid->SetCell(2, 1, "");
    EXPECT_EQ(grid->DisplayText(2, 1), "");
}

// Without separators a loaded amount is drawn with the display locale's
// decimal point, while the cell keeps the converter's text it is saved from.
TEST_F(SuperGridTest, AnAmountWithoutSeparatorsIsDrawnWithTheLocalesPointAndSavedAsLoaded)
{
    grid->Columns()[2].Separator = false;
    TItem items[1] = {Item("A1", "Alma", 2490.5, 1)};
    grid->LoadFromBuffer(items, 1, sizeof(TItem));
    ASSERT_EQ(grid->GetCell(2, 1), QStringLiteral("2490.50"));
    EXPECT_EQ(grid->DisplayText(2, 1), QStringLiteral("2490") + QLocale().decimalPoint() + QStringLiteral("50"));
    EXPECT_EQ(grid->DisplayText(3, 1), QStringLiteral("1")) << "a whole number as it is";
    TItem saved[1] = {Item("", "", 0, 0)};
    int count = 0;
    grid->SaveToBuffer(saved, 1, count, sizeof(TItem));
    ASSERT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(saved[0].Amount, 2490.5);
}

TEST_F(SuperGridTest, AFillTellsTheViewsOnceAndTheCellsChangeOneByOneAfterIt)
{
    grid->SetRowCount(4);
    int cellSignals = 0;
    std::vector<std::pair<QModelIndex, QModelIndex>> ranges;
    QObject::connect(grid, &QTableWidget::cellChanged, [&cellSignals](int, int) { ++cellSignals; });
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged,
                     [&ranges](const QModelIndex& from, const QModelIndex& to) { ranges.emplace_back(from, to); });
    grid->BeginFill();
    for (int row = 1; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            grid->SetCellText(col, row, QStringLiteral("%1/%2").arg(col).arg(row));
    EXPECT_EQ(cellSignals, 0);
    EXPECT_TRUE(ranges.empty());
    grid->EndFill();
    ASSERT_EQ(ranges.size(), 1u) << "the whole grid at once";
    EXPECT_EQ(ranges[0].first, grid->model()->index(0, 0));
    EXPECT_EQ(ranges[0].second, grid->model()->index(2, 3));
    EXPECT_EQ(cellSignals, 0) << "no cell named for the whole fill";
    EXPECT_EQ(Row(3), QStringList({"0/3", "1/3", "", ""}));

    grid->SetCellText(0, 1, QStringLiteral("más"));
    EXPECT_EQ(cellSignals, 1) << "the signals are back";
    EXPECT_EQ(ranges.size(), 2u);
}

TEST_F(SuperGridTest, DropDownColumnWithoutEditPartTakesALineByItsFirstLetter)
{
    TSuperGridColumn& column = grid->Columns()[1];
    column.EditEnabled = false;
    column.DropDownEnabled = true;
    column.Items = QStringList{"Alma", "Barack", "Birs", "Citrom"};
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(1, 1));
    EXPECT_TRUE(grid->IsEditableColumn(1));
    Type("c");
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_EQ(grid->GetCell(1, 1), "Citrom");
}

TEST_F(SuperGridTest, ColumnsFollowTheColumnCount)
{
    EXPECT_EQ(grid->GetCell(2, 0), "Összeg");
    grid->Columns()[2].SetCaption("Érték");
    EXPECT_EQ(grid->GetCell(2, 0), "Érték");
    try {
        grid->Columns().Add();
        FAIL() << "a fifth column was added to four";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), "Nincs ennyi oszlop");
    }
    grid->SetColCount(6);
    EXPECT_EQ(grid->Columns().Count(), 6);
    grid->SetColCount(3);
    EXPECT_EQ(grid->Columns().Count(), 3);

    // A cell without a column description cannot take the editor.
    grid->Columns().Clear();
    grid->Columns().Add();
    grid->Columns().Add();
    grid->SetReadOnly(false);
    grid->setCurrentCell(0, 2);
    grid->ShowEditor(true);
    EXPECT_EQ(Boxes().LastBox().Text, "Hiányzó oszlop információ");
}

TEST_F(SuperGridTest, EnteringAndLeavingTheGridFireTheRowEvents)
{
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    window->before->setFocus();
    TakeLog();
    grid->setFocus();
    EXPECT_EQ(TakeLog(), (Log{"CellEnter 0,1"}));
    window->before->setFocus();
    EXPECT_EQ(TakeLog(), (Log{"CellExit 0,1", "ModEnd 0,1"}));

    grid->setFocus();
    grid->InsertRow(-1);
    TakeLog();
    window->before->setFocus();
    EXPECT_EQ(TakeLog(), (Log{"CellExit 0,2", "NewEnd 0,2"}));

    // Browse mode knows no events.
    grid->SetReadOnly(true);
    TakeLog();
    grid->setFocus();
    window->before->setFocus();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(SuperGridTest, ASecondClickOnTheCurrentCellOpensTheEditor)
{
    Load({Item("A1", "Alma", 10, 1), Item("B2", "Barack", 20, 2)});
    grid->SetReadOnly(false);
    window->before->setFocus();
    const QPoint cell = grid->CellRect(1, 1).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 1).center());
    EXPECT_FALSE(grid->EditorOpen());  // the first click after entering only enters
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_FALSE(grid->EditorOpen());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_EQ(grid->Editor()->Text(), "Alma");
}

TEST_F(SuperGridTest, LeftAndRightLeaveTheEditorOnlyAtItsEnds)
{
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(1, 1));
    ASSERT_TRUE(grid->ShowEditor(true));
    Key(Qt::Key_End);
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);  // the caret moved
    Key(Qt::Key_End);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->EditorOpen());
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);
    // From the first column Left wraps round to the last one.
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 3);
}

TEST_F(SuperGridTest, ATypedDigitStartsTheEditableDigitsOfADate)
{
    TSuperGridColumn& column = grid->Columns()[1];
    column.ValueType = u'y';
    column.DateCenturyEnabled = true;
    column.DateYearEnabled = true;
    column.Position = 0;
    grid->SetReadOnly(false);
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(1, 1));
    Type("20240229");
    EXPECT_EQ(grid->GetCell(1, 1), "2024.02.29");
}

TEST_F(SuperGridTest, AutoRowHeightGrowsARowToItsWrappedText)
{
    grid->AutoRowHeight = true;
    const int before = grid->rowHeight(0);
    grid->SetCell(1, 1, "egy kettő három négy öt hat hét nyolc kilenc tíz tizenegy tizenkettő");
    EXPECT_GT(grid->rowHeight(0), before);
    grid->ClearRows();
    EXPECT_EQ(grid->rowHeight(0), grid->DefaultRowHeight());
}

TEST_F(SuperGridTest, F2OpensTheEditorBeforeTheHotKeysAreScanned)
{
    Load({Item("A1", "Alma", 10, 1)});
    grid->SetReadOnly(false);
    // A modify button of the window that is not the grid's own (the grid's
    // own would switch the mode back: the same key does both).
    window->btnMod->hide();
    TBtnModos other(window.get());
    other.show();
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&clicks] { ++clicks; });
    InstallHotKeyHook();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    RemoveHotKeyHook();
    EXPECT_TRUE(grid->EditorOpen());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
