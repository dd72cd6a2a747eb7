/*
 * Runs a grid that is filled from an array of packed records, edited with keys, clicks and
 * buttons, and read back into the same memory. XGridWindow describes the record's columns and
 * connects the buttons, while XGridTest shows that window and hangs callbacks on the grid that
 * write to log, so a test can compare the exact order of events. Execute comes before any editing,
 * because it gives the grid the block, the record count, whether it is editable, the record size
 * and the most records allowed. FillVar then writes the cells into that block, and FillGrid shows
 * the block again.
 */
#include "base/grids/TXGrid.h"

#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "tests/base/controls/WidgetTestKit.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <cstring>
#include <set>
#include <string>

namespace {

#pragma pack(push, 1)
// The grid reaches the fields by byte position, so the layout has to agree with the column
// descriptions in XGridWindow. Tail takes the last four bytes and shows whether a write back
// disturbs bytes that belong to no column.
struct TTetel {
    char Cikk[8];
    double Ertek;
    int32_t Menny;
    char Tail[4];  // no column covers it
};
#pragma pack(pop)
static_assert(sizeof(TTetel) == 24);

// The spaces go in first, so a short code is padded to eight bytes: "A" becomes A and seven
// spaces, with no terminating zero. A code may have eight characters at most, as a longer one
// would run on into Ertek.
TTetel Tetel(const char* cikk, double ertek, int32_t menny)
{
    TTetel t;
    std::memset(&t, ' ', sizeof t);
    std::memcpy(t.Cikk, cikk, std::strlen(cikk));
    t.Ertek = ertek;
    t.Menny = menny;
    std::memcpy(t.Tail, "TAIL", 4);
    return t;
}

// The grid and buttons are children of the window and are deleted with it, so the plain pointers
// are valid only as long as the window lives.
class XGridWindow : public QWidget {
public:
    XGridWindow()
    {
        auto* layout = new QVBoxLayout(this);
        grid = new TXGrid(this);
        TRecLeirObj description;
        description.ColumnCount = 3;
        // The second value is the byte where the field starts, counted from 1: Cikk at 1, Ertek at
        // 1 + 8 = 9 and Menny at 9 + 8 = 17. If a field of TTetel moves, these must move too.
        description.Columns[0] = {"Cikk", 1, 8, 0, 'c', 0, false, 80};
        description.Columns[1] = {"Érték", 9, 1, 2, 'd', 2, true, 120};
        description.Columns[2] = {"Menny.", 17, 1, 0, 'l', 2, false, 60};
        grid->SetRecLeir(description);
        layout->addWidget(grid);
        uj = new TBtnUj(this);
        modos = new TBtnModos(this);
        torol = new TBtnTorol(this);
        pardon = new TBtnPardon(this);
        for (TXButton* b : std::initializer_list<TXButton*>{uj, modos, torol, pardon})
            layout->addWidget(b);
        grid->SetButtonUj(uj);
        grid->SetButtonModos(modos);
        grid->SetButtonTorol(torol);
        grid->SetButtonPardon(pardon);
        resize(400, 300);
    }
    TXGrid* grid;
    TBtnUj* uj;
    TBtnModos* modos;
    TBtnTorol* torol;
    TBtnPardon* pardon;
};

class XGridTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        window = std::make_unique<XGridWindow>();
        grid = window->grid;
        ShowActive(*window);
        // Makes a callback that logs its name and cell and then answers. refuse is looked up at
        // each call, so a test can begin or stop refusing long after SetUp. The name is kept as a
        // bare pointer, which holds for string literals.
        const auto query = [this](const char* name) {
            return [this, name](int col, int row) {
                log.push_back(std::string(name) + " " + std::to_string(col) + "," + std::to_string(row));
                return !refuse.count(name);
            };
        };
        // Makes a callback for events that only inform: it has no answer, so putting its name in
        // refuse has no effect.
        const auto note = [this](const char* name) {
            return [this, name](int col, int row) {
                log.push_back(std::string(name) + " " + std::to_string(col) + "," + std::to_string(row));
            };
        };
        // Set after the window is shown, so nothing that happens during showing gets into log.
        grid->OnFelvBegin = note("FelvBegin");
        grid->OnFelvEnd = query("FelvEnd");
        grid->OnModosBegin = note("ModosBegin");
        grid->OnModosEnd = query("ModosEnd");
        grid->OnMezoEnter = note("MezoEnter");
        grid->OnMezoExit = query("MezoExit");
        grid->OnDelRow = query("DelRow");
        grid->OnPardon = [this] { log.push_back("Pardon"); };
        grid->OnNezegetBegin = [this] { log.push_back("NezegetBegin"); };
        grid->OnNezegetEnd = [this] { log.push_back("NezegetEnd"); };
    }
    void TearDown() override
    {
        // The window goes first, while the fixture that its callbacks refer to is still whole and
        // before the base class tidies up.
        window.reset();
        WidgetTest::TearDown();
    }
    // While a cell is edited the focus can be in an editor inside the grid, so keys are sent to
    // whichever widget has it. A test must therefore focus the grid before it types.
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key) { QTest::keyClick(Focused(), key); }
    static void Type(const QString& text) { QTest::keyClicks(Focused(), text); }
    // Empties the log as it returns it, so each comparison covers only the events since the last
    // call. Tests also call it just to drop what came before.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::unique_ptr<XGridWindow> window;
    TXGrid* grid = nullptr;
    std::vector<std::string> log;
    std::set<std::string> refuse;
    // Most tests show the first three records and allow five, which leaves two spare for new rows.
    // The sixth lies just past that limit and must still read "SENTINEL" after a write back.
    TTetel block[6] = {Tetel("A", 1, 1), Tetel("B", 2, 2), Tetel("C", 3, 3),
                       Tetel("-", 0, 0), Tetel("-", 0, 0), Tetel("SENTINEL", 9, 9)};
};

using Log = std::vector<std::string>;

TEST_F(XGridTest, NoRecordsStartWithOneNewRow)
{
    grid->Execute(block, 0, true, sizeof(TTetel), 5);
    EXPECT_EQ(grid->Mode(), TXGrid::mdNewRow);
    // The header is counted, so 2 means a single data row. The log shows browsing being ended
    // although its beginning was never told.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(TakeLog(), (Log{"NezegetEnd", "FelvBegin 0,1", "MezoEnter 0,1"}));
    EXPECT_TRUE(grid->InplaceEditor()->isVisible());
}

TEST_F(XGridTest, EscapeUndoesTheAddedRowThenEndsEditingThenCloses)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    EXPECT_EQ(grid->Mode(), TXGrid::mdBrowse);
    grid->setFocus();
    TakeLog();
    QTest::mouseClick(window->uj, Qt::LeftButton);
    EXPECT_EQ(grid->Mode(), TXGrid::mdNewRow);
    // The header, three records and the new row make five. The new row goes in at 2, which pushes
    // "B" from row 2 to row 3.
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->Row(), 2);  // after the current row
    EXPECT_EQ(grid->Cell(0, 3), "B");
    EXPECT_EQ(TakeLog(), (Log{"NezegetEnd", "FelvBegin 0,2", "MezoEnter 0,2"}));

    // Each Escape takes back one step: the first drops the added row but stays in editing, the
    // second returns to browsing, and only the third closes.
    Key(Qt::Key_Escape);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Mode(), TXGrid::mdModify);
    Key(Qt::Key_Escape);
    EXPECT_EQ(grid->Mode(), TXGrid::mdBrowse);
    EXPECT_EQ(grid->CloseState, 0);
    TakeLog();
    Key(Qt::Key_Escape);
    EXPECT_EQ(grid->CloseState, 2);
    EXPECT_EQ(TakeLog(), (Log{"Pardon"}));
}

TEST_F(XGridTest, AClickOnACellMovesThereAndTellsItsListeners)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    window->show();
    QSignalSpy clicked(grid, &QTableWidget::cellClicked);
    // The model counts data rows from 0, so its row 2 is the grid's row 3. The cellClicked signal
    // uses the model's count and gives the row before the column.
    const QModelIndex target = grid->model()->index(2, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());
    EXPECT_EQ(grid->Row(), 3);  // the grid counts its header as row 0
    EXPECT_EQ(grid->Col(), 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(clicked[0][1].toInt(), 1);

    // Outside the cells nothing is told.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->viewport()->width() - 1, grid->viewport()->height() - 1));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(XGridTest, CommaInANumberColumnIsStoredWithAPoint)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->setFocus();
    QTest::mouseClick(window->modos, Qt::LeftButton);
    ASSERT_EQ(grid->Mode(), TXGrid::mdModify);
    // The click was on a button, and Key() types into the focused widget, so the grid takes the
    // focus again.
    grid->setFocus();
    Key(Qt::Key_Return);
    ASSERT_EQ(grid->Col(), 1);
    // Selecting the old text makes the typing replace it instead of adding to it.
    grid->InplaceEditor()->selectAll();
    Type("12,5");
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(1, 1), "12.5");
    grid->FillVar();
    EXPECT_EQ(block[0].Ertek, 12.5);
}

// The round trip on the records alone leaves them as a fill of the grid
// and a read back would (the value shown with two decimals, every byte of
// the record outside the columns kept), and leaves the cells alone.
TEST_F(XGridTest, RoundTripOfTheRecordsEqualsAFillAndAReadBack)
{
    // The values are picked to strain the conversion: more decimals than are shown, a code that
    // fills all eight bytes, a code starting with a zero byte, and 0.125, which lies exactly
    // between 0.12 and 0.13, so two different ways of rounding would give different bytes.
    TTetel changed[3] = {Tetel("A", 1.23456, 1), Tetel("LONGCODE", -7.005, 70), Tetel("", 0.125, 0)};
    changed[2].Cikk[0] = '\0';
    TTetel throughCells[3];
    std::memcpy(throughCells, changed, sizeof changed);
    grid->Execute(throughCells, 3, true, sizeof(TTetel), 5);
    grid->FillVar();

    std::memcpy(block, changed, sizeof changed);
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    // This text is in the cell only. The byte comparison shows that RoundTripVar does not carry it
    // into the record, and the last check shows that the cell still has it.
    grid->SetCellText(0, 1, QStringLiteral("X"));
    grid->RoundTripVar(3);
    EXPECT_EQ(std::memcmp(block, throughCells, sizeof throughCells), 0);
    EXPECT_EQ(block[0].Ertek, 1.23);
    EXPECT_EQ(std::string(block[1].Tail, 4), "TAIL");
    EXPECT_EQ(std::string(block[5].Cikk, 8), "SENTINEL");
    EXPECT_EQ(grid->Cell(0, 1), "X");
}

// A refill shows the records as a first fill does: texts typed since are
// replaced, rows past the records go, a block of none leaves one empty row.
TEST_F(XGridTest, ARefillShowsOnlyTheRecordsTexts)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->SetCellText(0, 1, QStringLiteral("TYPED"));
    grid->SetCellText(2, 3, QStringLiteral("99"));
    block[0] = Tetel("Z", 5, 6);
    // Row 1 has a typed text over a changed record and must show "Z". Row 3 with its "99" lies
    // past the two records and must disappear.
    grid->FillGrid(2);
    ASSERT_EQ(grid->DataRowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 1), "Z");
    EXPECT_EQ(grid->Cell(2, 1), "6");
    EXPECT_EQ(grid->Cell(0, 2), "B");
    grid->FillGrid(0);
    ASSERT_EQ(grid->DataRowCount(), 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->Cell(c, 1), QString()) << c;
}

// The grid passes over a row left as it was filled; a row whose text
// changed since is read back, round-tripped and shown afresh.
TEST_F(XGridTest, ARowChangedSinceTheFillIsReadBackRoundTrippedAndRefilled)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->SetCellText(1, 2, QStringLiteral("1.23456"));
    // FillVar stores the number with all the decimals typed. It is RoundTripVar that cuts it to
    // the two decimals of the column, 1.23456 to 1.23.
    grid->FillVar();
    EXPECT_EQ(block[0].Ertek, 1);
    EXPECT_EQ(block[1].Ertek, 1.23456) << "the typed text as it stands";
    grid->RoundTripVar(3);
    EXPECT_EQ(block[1].Ertek, 1.23) << "as a fill and a read back would leave it";
    EXPECT_EQ(block[0].Ertek, 1);

    grid->SetCellText(0, 3, QStringLiteral("TYPED"));
    // Now two rows disagree with the block in opposite ways: in row 3 the cell has changed, in row
    // 1 the record. The refill has to notice both and go by the record each time.
    block[0].Ertek = 4;
    grid->FillGrid(3);
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("4.00"));
    EXPECT_EQ(grid->Cell(1, 2), QStringLiteral("1.23"));
    EXPECT_EQ(grid->Cell(0, 3), QStringLiteral("C")) << "a typed cell of an unchanged record";
}

// Rows filled from equal records show and read back alike; a row of other
// fields among them shows its own, a typed row gives its text, and a row
// whose record became equal to the others after the fill gives what its
// own cells show.
TEST_F(XGridTest, RowsOfEqualRecordsShowAndReadBackEachTheirOwnCells)
{
    for (int r = 0; r < 4; ++r)
        block[r] = Tetel("SAME", 1, 5);
    // 261 is 256 + 5, so its lowest byte is the same as that of 5 and the two numbers differ only
    // in the byte above.
    block[2] = Tetel("OTHER", 2, 261);
    grid->Execute(block, 4, true, sizeof(TTetel), 5);
    const QStringList shown[] = {{"SAME", "1.00", "5"}, {"SAME", "1.00", "5"}, {"OTHER", "2.00", "261"}, {"SAME", "1.00", "5"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->Cell(c, r + 1), shown[r][c]) << r << "," << c;
    grid->SetCellText(1, 2, QStringLiteral("7.5"));
    // Record 2 now equals its neighbours, but row 3 still shows "OTHER", 2.00 and 261. FillVar
    // must write those cells back and not treat the row as one of the equal ones, while "KEEP"
    // survives because no column covers it.
    block[2] = Tetel("SAME", 1, 5);
    std::memcpy(block[2].Tail, "KEEP", 4);
    grid->SetCellText(0, 4, QStringLiteral("TYPED"));
    grid->FillVar();

    struct TExpected {
        const char* cikk;
        double ertek;
        int32_t menny;
        const char* tail;
    };
    const TExpected expected[] = {{"SAME    ", 1, 5, "TAIL"},
                                  {"SAME    ", 7.5, 5, "TAIL"},
                                  {"OTHER   ", 2, 261, "KEEP"},
                                  {"TYPED   ", 1, 5, "TAIL"}};
    for (int r = 0; r < 4; ++r) {
        // The length is given because the field is padded with spaces and has no terminating zero.
        EXPECT_EQ(QByteArray(block[r].Cikk, 8), expected[r].cikk) << r;
        EXPECT_EQ(block[r].Ertek, expected[r].ertek) << r;
        EXPECT_EQ(block[r].Menny, expected[r].menny) << r;
        EXPECT_EQ(QByteArray(block[r].Tail, 4), expected[r].tail) << r;
    }
    EXPECT_EQ(std::string(block[5].Cikk, 8), "SENTINEL");
}

TEST_F(XGridTest, RefusedRowEndKeepsTheUserInTheRow)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->setFocus();
    grid->ModosClick();
    refuse.insert("ModosEnd");
    TakeLog();
    // Leaving a row asks the cell first and then the row. Here the cell agrees and the row
    // refuses, so the user stays in row 1 and hears one beep.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(Boxes().Beeps(), 1);
    EXPECT_EQ(TakeLog(), (Log{"MezoExit 0,1", "ModosEnd 0,1"}));
    refuse.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    // The second try asks both questions again, although the cell had already agreed, and only
    // then tells row 2 that it is being entered.
    EXPECT_EQ(TakeLog(), (Log{"MezoExit 0,1", "ModosEnd 0,1", "ModosBegin 0,2", "MezoEnter 0,2"}));
}

TEST_F(XGridTest, DeletingTheOnlyRowWithNullExitEndsEditing)
{
    grid->NullExit = true;
    grid->Execute(block, 1, true, sizeof(TTetel), 5);
    grid->ModosClick();
    TakeLog();
    QTest::mouseClick(window->torol, Qt::LeftButton);
    EXPECT_EQ(grid->Mode(), TXGrid::mdBrowse);
    EXPECT_EQ(grid->CloseState, 2);
    const Log log = TakeLog();
    // Only the last event is compared, so the test does not fix what is told before it.
    EXPECT_EQ(log.back(), "Pardon");

    // Without NullExit an empty new row takes its place.
    grid->NullExit = false;
    grid->ModosClick();
    grid->DelSor();
    // The result is the same as starting with no records: one empty row in new row mode.
    EXPECT_EQ(grid->Mode(), TXGrid::mdNewRow);
    EXPECT_EQ(grid->Cell(0, 1), "");
}

TEST_F(XGridTest, RowsWrittenBackStayInsideTheBlock)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->setFocus();
    // Qt's own call takes the row first and counts from 0, so this is the grid's row 3, the last
    // one. The new rows then follow as 4 and 5.
    grid->setCurrentCell(2, 0);
    ASSERT_TRUE(grid->UjSor());
    Type("D");
    ASSERT_TRUE(grid->UjSor());
    Type("E");
    // The block holds five records: a sixth row is refused with a message.
    EXPECT_FALSE(grid->UjSor());
    // The header and five data rows: the refused call has added nothing.
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_FALSE(Boxes().Boxes().empty());
    grid->FillVar();
    // The write back pads the typed letter with spaces to the eight bytes of the field.
    EXPECT_EQ(QByteArray(block[3].Cikk, 8), "D       ");
    EXPECT_EQ(QByteArray(block[4].Cikk, 8), "E       ");
    EXPECT_EQ(QByteArray(block[3].Tail, 4), "TAIL");
    EXPECT_EQ(QByteArray(block[5].Cikk, 8), "SENTINEL");
    EXPECT_EQ(block[5].Ertek, 9);

    EXPECT_THROW(grid->Execute(block, 6, true, sizeof(TTetel), 5), EBorvikaException);
    // The described columns reach byte 20, as Menny starts at 17 and takes four bytes, so a record
    // of 12 bytes cannot hold them.
    EXPECT_THROW(grid->Execute(block, 1, true, 12, 5), EBorvikaException);
}

TEST_F(XGridTest, ThousandSeparatorsShowTheStoredNumberWholly)
{
    block[0].Ertek = 987654321.75;
    grid->Execute(block, 1, false, sizeof(TTetel), 1);
    QString digits = grid->DisplayText(1, 1);
    // Separators and the decimal mark are removed, so the check does not depend on which signs are
    // used. What is left is 987654321 followed by the decimals 75.
    digits.remove(QRegularExpression("[^0-9]"));
    EXPECT_EQ(digits, "98765432175");
    EXPECT_EQ(grid->DisplayText(2, 1), "1");
}

TEST_F(XGridTest, BrowseModeFollowsEditable)
{
    grid->Execute(block, 3, false, sizeof(TTetel), 5);
    EXPECT_FALSE(window->uj->isEnabled());
    EXPECT_FALSE(window->modos->isEnabled());
    EXPECT_FALSE(window->torol->isEnabled());
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    EXPECT_TRUE(window->modos->isEnabled());
    grid->ModosClick();
    // Once editing is on, the button that starts it is disabled, while adding a row remains
    // possible.
    EXPECT_FALSE(window->modos->isEnabled());
    EXPECT_TRUE(window->uj->isEnabled());
}

TEST_F(XGridTest, ARefusedCellKeepsTheFocusWhenTheGridIsLeft)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->setFocus();
    grid->ModosClick();
    refuse.insert("MezoExit");
    TakeLog();
    window->uj->setFocus();
    // The focus may be in the editor rather than in the grid itself, so the test accepts any
    // widget inside the grid.
    EXPECT_TRUE(grid->isAncestorOf(Focused()));
    EXPECT_EQ(Boxes().Beeps(), 1);
    // A refusal by the cell ends the matter, so the row is not asked. Once the cell agrees, the
    // log below shows both questions.
    EXPECT_EQ(TakeLog(), (Log{"MezoExit 0,1"}));
    refuse.clear();
    window->uj->setFocus();
    EXPECT_EQ(Focused(), window->uj);
    EXPECT_EQ(TakeLog(), (Log{"MezoExit 0,1", "ModosEnd 0,1"}));
}

TEST_F(XGridTest, TabAndEnterMoveBetweenCellsSkippingColumnsThatAreNoTabStop)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    grid->setFocus();
    grid->ModosClick();
    // With column 1 left out, Tab goes from column 0 to 2 and on to column 0 of the next row.
    // Return skips the column as well but stays in its row.
    grid->SetTabStop(1, false);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 2);
    Key(Qt::Key_Return);  // past the end: the first column of the same row
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->isAncestorOf(Focused()));
}

// The grid holds its cells' texts and row numbers itself: they go with
// their rows as rows are added and deleted, a refill keeps a row's number
// as a refill of the table's items did, and emptying the grid empties
// every cell.
TEST_F(XGridTest, CellsAndRowNumbersGoWithTheirRowsAsRowsComeAndGo)
{
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    for (int row = 1; row <= 3; ++row)
        grid->SetRowObject(row, uint32_t(row * 10));
    // Gives each data row as its first and third cell, joined by a slash, together with its
    // number, so a text that parts from its number shows up in one comparison.
    const auto rows = [this] {
        std::vector<std::pair<std::string, uint32_t>> shown;
        for (int row = 1; row < grid->RowCount(); ++row)
            shown.emplace_back(grid->Cell(0, row).toStdString() + "/" + grid->Cell(2, row).toStdString(),
                               grid->RowObject(row));
        return shown;
    };
    using Rows = std::vector<std::pair<std::string, uint32_t>>;
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    ASSERT_TRUE(grid->UjSor());
    // The new row starts with empty texts and number 0, and the rows below keep 20 and 30 although
    // they have moved down.
    EXPECT_EQ(rows(), (Rows{{"A/1", 10}, {"/", 0}, {"B/2", 20}, {"C/3", 30}}));
    Type("D");
    EXPECT_EQ(grid->Cell(0, 2), "D");

    grid->Nezeget();
    grid->setCurrentCell(0, 0);
    grid->DelSor();
    EXPECT_EQ(rows(), (Rows{{"D/", 0}, {"B/2", 20}, {"C/3", 30}}));

    // The block still holds A, B and C, so the cells are written to it before the refill.
    // Otherwise the refill would bring "A" back in place of "D".
    grid->FillVar();
    grid->FillGrid(3);
    EXPECT_EQ(grid->Cell(0, 1), "D");
    EXPECT_EQ(rows()[1], (std::pair<std::string, uint32_t>{"B/2", 20})) << "a refill of the same records";
    EXPECT_EQ(rows()[2], (std::pair<std::string, uint32_t>{"C/3", 30}));

    grid->clearContents();
    // The three rows remain, but both their texts and their numbers are gone.
    EXPECT_EQ(rows(), (Rows{{"/", 0}, {"/", 0}, {"/", 0}}));
    EXPECT_EQ(grid->Cell(0, 0), "Cikk") << "the header stays";
    grid->SetRowCount(2);
    grid->SetCellText(1, 1, QStringLiteral("5"));
    EXPECT_EQ(rows(), (Rows{{"/", 0}}));
    EXPECT_EQ(grid->Cell(1, 1), "5");
    // Asking for a cell outside the grid gives an empty text instead of failing.
    EXPECT_EQ(grid->Cell(3, 1), QString()) << "no such column";
    EXPECT_EQ(grid->Cell(0, 2), QString()) << "no such row";
}

// A fill tells the views once; a text set after it tells cellChanged once,
// and an equal text nothing.
TEST_F(XGridTest, AFillIsQuietAndATextChangedAfterItIsTold)
{
    // Connected before Execute, so a signal sent during the fill would be counted.
    QSignalSpy changed(grid, &QTableWidget::cellChanged);
    grid->Execute(block, 3, true, sizeof(TTetel), 5);
    EXPECT_EQ(changed.count(), 0);
    grid->SetCellText(0, 2, QStringLiteral("B"));
    EXPECT_EQ(changed.count(), 0) << "the text it shows";
    grid->SetCellText(0, 2, QStringLiteral("X"));
    ASSERT_EQ(changed.count(), 1);
    // The signal gives the row first and counts from 0: the grid's row 2 arrives as 1.
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(changed[0][1].toInt(), 0);
    EXPECT_EQ(grid->DisplayText(0, 2), "X");
}

// In browse mode a letter moves to the next row whose current column
// begins with it, round to the first row again.
TEST_F(XGridTest, ALetterTypedInBrowseModeGoesToTheNextRowBeginningWithIt)
{
    block[0] = Tetel("ALMA", 1, 1);
    block[1] = Tetel("BARACK", 2, 2);
    block[2] = Tetel("BANAN", 3, 3);
    grid->Execute(block, 3, false, sizeof(TTetel), 5);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    ASSERT_EQ(grid->Mode(), TXGrid::mdBrowse);
    // From row 1, "b" finds BARACK in row 2, then BANAN in row 3, then passes ALMA on the way
    // round to row 2. A small letter matches a capital.
    const int rows[] = {2, 3, 2};
    for (int expected : rows) {
        Type("b");
        EXPECT_EQ(grid->Row(), expected);
    }
    EXPECT_EQ(grid->Col(), 0);
}

}  // namespace
