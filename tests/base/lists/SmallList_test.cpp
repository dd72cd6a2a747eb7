// The list's protocol on a few partners: leaving it, short pages, the order
// toggle, the phase filter, the search window, placement and printing.
#include "tests/base/lists/kit/ListFixture.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/lists/KeySearch.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

#include <cstring>

namespace {

class SmallListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), kCount);
        MakeForm();
    }
    static constexpr int kCount = 30;
};

// Opening at a typed key, in either order of the file; past the end, or on a
// key the file does not have, the start stays and no box is shown.
TEST_F(SmallListTest, PositionAtStartsOnTheFirstRecordAtOrAfterTheKey)
{
    struct Case {
        uint8_t KeyNumber;
        const char* Key;
        int Partner;  // 0: none found
    };
    const Case cases[] = {
        {0, "000007", 7},   // the key itself
        {0, "00000A", 10},  // between two codes: the next
        {0, "      ", 1},   // before the first
        {0, "999999", 0},   // past the last
        {1, "N000025", 6},  // the name order runs backwards
        {9, "000001", 0},   // no such key: refused quietly
    };
    constexpr int32_t kEarlierStart = 4711;
    for (const Case& c : cases) {
        list_->CurrentPos = kEarlierStart;
        Partner record{};
        const bool found = list_->PositionAt(*file_, c.KeyNumber, reinterpret_cast<const uint8_t*>(c.Key),
                                             int(std::strlen(c.Key)), &record, sizeof record);
        EXPECT_EQ(found, c.Partner != 0) << c.Key;
        if (c.Partner == 0) {
            EXPECT_EQ(list_->CurrentPos, kEarlierStart) << c.Key;
            continue;
        }
        EXPECT_EQ(QByteArray(record.kod, 6), PartnerCode(c.Partner)) << c.Key;
        Partner again{};
        QByteArray code = PartnerCode(c.Partner);
        file_->DataLen = sizeof again;
        int32_t position = 0;
        ASSERT_TRUE(file_->btrv(engine::op::kGetEqual, &again, 0, code.data()) && file_->GetPosition(position))
            << c.Key;
        EXPECT_EQ(list_->CurrentPos, position) << c.Key;
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
    EXPECT_TRUE(file_->ErrorMsg) << "the file's own setting is back";
}

TEST_F(SmallListTest, ExitCodeTellsHowTheListWasLeft)
{
    list_->Execute(&buffer_);
    ASSERT_TRUE(form_->isVisible());
    list_->ButtonRendben->click();
    EXPECT_EQ(list_->ExitCode, 1);

    list_->ExitCode = 0;
    PressKey(Qt::Key_Down);
    const QRect cell = list_->Grid()->visualRect(list_->Grid()->Model()->index(1, 0));
    QTest::mouseDClick(list_->Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(list_->ExitCode, 4);
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(2));  // the chosen record is in the buffer
    EXPECT_EQ(list_->CurrentPos, list_->RowPosition(2));

    list_->ExitCode = 0;
    list_->Execute(&buffer_);
    list_->ButtonPardon->click();
    EXPECT_EQ(list_->ExitCode, 2);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(SmallListTest, APageStartingNearTheEndIsFilledBackwards)
{
    list_->Execute(&buffer_);
    ASSERT_LT(list_->RowCount(), kCount);
    list_->ShowFrom(0, TLstd::fmFirst);
    PressKey(Qt::Key_End);
    const int rows = list_->RowCount();
    EXPECT_EQ(Code(rows), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(kCount - rows + 1)));
    // Down on the last row without a next record leaves the page as it was.
    PressKey(Qt::Key_Down);
    EXPECT_EQ(Code(rows), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(kCount - rows + 1)));
    // A search near the end also gives a full page ending on the last record.
    list_->CurrentPos = list_->RowPosition(rows);
    list_->RefreshData();
    EXPECT_EQ(Code(list_->RowCount()), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_TRUE(list_->RowValid(1));
}

TEST_F(SmallListTest, TheHeaderReversesTheOrderAndTwiceRestoresIt)
{
    list_->Execute(&buffer_);
    auto* header = list_->Grid()->horizontalHeader();
    const int ascendingPercent = [&] {
        PressKey(Qt::Key_End);
        return list_->GetScrollPos(list_->HighlightedRow());
    }();
    EXPECT_GE(ascendingPercent, 9000);
    PressKey(Qt::Key_Home);

    emit header->sectionClicked(0);
    EXPECT_FALSE(list_->Ascending);
    // The page starts again from the highlighted record, now in the other order.
    EXPECT_EQ(Code(list_->HighlightedRow()), QString::fromLatin1(PartnerCode(1)));
    PressKey(Qt::Key_Home);
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_EQ(Code(2), QString::fromLatin1(PartnerCode(kCount - 1)));
    EXPECT_EQ(list_->GetScrollPos(1), 10000 - ascendingPercent);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(QByteArray(buffer_.kod, 6), PartnerCode(kCount - 1));  // next is the engine's previous

    emit header->sectionClicked(0);
    EXPECT_TRUE(list_->Ascending);
    EXPECT_EQ(Code(list_->HighlightedRow()), QString::fromLatin1(PartnerCode(kCount - 1)));
    PressKey(Qt::Key_Home);
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(1)));
}

TEST_F(SmallListTest, RecordsFailingThePhaseFilterAreNotShown)
{
    list_->FilterOptions = TLstd::foFilter | TLstd::foSelected;
    list_->OnLsFilter = [this](TLstd*, uint8_t phase) {
        const int code = QByteArray(buffer_.kod, 6).toInt();
        return phase == TLstd::lsData ? code % 2 == 0 : code % 4 == 0;
    };
    list_->Execute(&buffer_);
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(2)));
    EXPECT_EQ(Code(2), QString::fromLatin1(PartnerCode(4)));
    EXPECT_FALSE(list_->RowMarked(1));
    EXPECT_TRUE(list_->RowMarked(2));

    list_->OnLsFilter = [](TLstd*, uint8_t) { return false; };
    MakeForm();
    list_->FilterOptions = TLstd::foFilter;
    list_->OnLsFilter = [](TLstd*, uint8_t) { return false; };
    list_->Execute(&buffer_);
    ASSERT_FALSE(Boxes().Boxes().empty());
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("A listában nincs adat"));
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(SmallListTest, AmountsAreShownWithEveryDigit)
{
    list_->Execute(&buffer_);
    int32_t pos = list_->RowPosition(1);
    ASSERT_TRUE(list_->GetDirect(pos));
    buffer_.egyenleg[0] = 123456789.0;
    uint8_t key[255] = {};
    ASSERT_TRUE(file_->btrv(3, &buffer_, 0, key));
    list_->FirstPage();
    EXPECT_EQ(list_->CellText(1, 3), FormatThousands(0, 123456789.0));
}

// Each row shows the record at the position it reports, whichever way its
// page came (from either end, a page up or down, a row scrolled in at either
// edge), and so after another handle's insert lands on the page: the rows
// are written over the texts of the page before, the position taken with
// each record the page read.
TEST_F(SmallListTest, EveryRowShowsTheRecordAtThePositionItReports)
{
    TTopFile other(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    auto expectRowsShowTheirRecords = [&](const char* step) {
        SCOPED_TRACE(step);
        int valid = 0;
        for (int row = 1; row <= list_->RowCount(); ++row) {
            if (!list_->RowValid(row))
                continue;
            ++valid;
            Partner stored{};
            ASSERT_TRUE(other.GetDirectRecord(list_->RowPosition(row), &stored)) << row;
            EXPECT_EQ(Code(row), QString::fromLatin1(stored.kod, 6)) << row;
            EXPECT_EQ(Name(row), FromCp1250(QByteArray(stored.nev, 40)).trimmed()) << row;
            EXPECT_EQ(list_->CellText(row, 3), FormatThousands(0, Unpacked(stored.egyenleg[0]))) << row;
        }
        EXPECT_EQ(valid, list_->RowCount());
    };
    list_->Execute(&buffer_);
    const int rows = list_->RowCount();
    ASSERT_LT(rows + 2, kCount);
    const std::vector<std::pair<int, const char*>> keys = {
        {Qt::Key_End, "End"}, {Qt::Key_PageUp, "to the top row"}, {Qt::Key_PageUp, "a page up"},
        {Qt::Key_PageUp, "to the first page"}, {Qt::Key_PageDown, "to the bottom row"},
        {Qt::Key_PageDown, "a page down"}, {Qt::Key_Home, "Home"}};
    for (const auto& [key, step] : keys) {
        PressKey(key);
        expectRowsShowTheirRecords(step);
    }
    for (int i = 0; i < rows + 2; ++i)
        PressKey(Qt::Key_Down);
    expectRowsShowTheirRecords("scrolled down");
    for (int i = 0; i < rows + 2; ++i)
        PressKey(Qt::Key_Up);
    expectRowsShowTheirRecords("scrolled up");

    // Between 000019 and 000020, a longer name with accents and a larger balance.
    Partner added;
    std::memset(&added, ' ', sizeof added);
    std::memcpy(added.kod, "00001A", 6);
    const QByteArray name = ToCp1250(QStringLiteral("Új partner hosszú névvel, Győr"));
    std::memcpy(added.nev, name.constData(), static_cast<size_t>(name.size()));
    for (int month = 1; month < 12; ++month)
        added.egyenleg[month] = 0;
    added.egyenleg[0] = -98765432.0;
    added.hlimit = 0;
    uint8_t key[255] = {};
    other.DataLen = sizeof added;
    ASSERT_TRUE(other.btrv(2, &added, 0, key));
    int32_t addedPosition = 0;
    ASSERT_TRUE(other.GetPosition(addedPosition));
    for (const auto& [key, step] : keys) {
        PressKey(key);
        expectRowsShowTheirRecords(step);
    }
    PressKey(Qt::Key_End);
    int addedRow = 0;
    for (int row = 1; row <= rows; ++row)
        if (Code(row) == QStringLiteral("00001A"))
            addedRow = row;
    ASSERT_GT(addedRow, 0);
    EXPECT_EQ(list_->RowPosition(addedRow), addedPosition);
    EXPECT_EQ(Code(addedRow + 1), QString::fromLatin1(PartnerCode(20)));
}

// The list keeps the grid's selection on its highlighted row when the view
// lost it on its own: a drag with the mouse moves the view's selection, a
// new row count resets the grid.
TEST_F(SmallListTest, TheGridSelectsTheHighlightedRowAgainAfterTheViewMovedIt)
{
    list_->Execute(&buffer_);
    QTableView* grid = list_->Grid();
    auto expectHighlightSelected = [&](const char* step) {
        SCOPED_TRACE(step);
        const int row = list_->HighlightedRow() - 1;
        EXPECT_EQ(grid->currentIndex().row(), row);
        EXPECT_TRUE(grid->selectionModel()->isRowSelected(row, QModelIndex()));
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    };
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    ASSERT_EQ(list_->HighlightedRow(), 3);
    expectHighlightSelected("two rows down");

    const QPoint over = grid->visualRect(grid->model()->index(5, 1)).center();
    QMouseEvent drag(QEvent::MouseMove, over, grid->viewport()->mapToGlobal(over), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drag);
    ASSERT_EQ(grid->currentIndex().row(), 5);  // the view moved its selection by itself
    PressKey(Qt::Key_Left);  // a key that keeps the highlighted row
    EXPECT_EQ(list_->HighlightedRow(), 3);
    expectHighlightSelected("after the drag");

    // The new row count shows the same page with the highlight where it was.
    PressKey(Qt::Key_Home);
    const int rows = list_->RowCount();
    list_->resize(list_->width(), list_->height() - 3 * TLstd::DefaultRowHeight);
    ASSERT_LT(list_->RowCount(), rows);
    EXPECT_EQ(list_->HighlightedRow(), 1);
    expectHighlightSelected("after fewer rows");
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(1)));
}

TEST_F(SmallListTest, ALastRecordHighlightedBelowTheNewRowCountStaysHighlighted)
{
    list_->Execute(&buffer_);
    PressKey(Qt::Key_End);
    const int rows = list_->RowCount();
    ASSERT_EQ(list_->HighlightedRow(), rows);
    list_->resize(list_->width(), list_->height() - 3 * TLstd::DefaultRowHeight);
    ASSERT_LT(list_->RowCount(), rows);
    EXPECT_EQ(list_->HighlightedRow(), list_->RowCount());
    EXPECT_EQ(Code(list_->HighlightedRow()), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_TRUE(list_->RowValid(1));
}

TEST_F(SmallListTest, TheSearchReportsARecordThatDoesNotMatchTheTypedName)
{
    list_->KeyNumber = 1;
    int notIdentical = 0;
    list_->OnNotIdenticalFound = [&](TBlstd*) { ++notIdentical; };
    list_->Execute(&buffer_);
    struct Case {
        QString typed;
        QString firstName;
        int notIdentical;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("N00001"), QStringLiteral("N000010"), 0},
        {QStringLiteral("M"), QStringLiteral("N000001"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        notIdentical = 0;
        WhenModal<TKeresWin>([&](TKeresWin* window) {
            EXPECT_EQ(window->Input(1)->Caption(), QStringLiteral("Név"));
            window->Input(1)->SetText(c.typed);
            window->findChild<TXButton*>(QStringLiteral("BtnRendben"))->click();
        });
        list_->BtnKeresClick();
        EXPECT_EQ(Name(1), c.firstName);
        EXPECT_EQ(notIdentical, c.notIdentical);
    }
}

TEST_F(SmallListTest, TheSearchWindowHasOneInputPerSegment)
{
    TKeresWin window({QStringLiteral("Típus"), QStringLiteral("Szám")}, true, QStringLiteral("7"),
                     nullptr);
    EXPECT_EQ(window.height(), 150);
    EXPECT_EQ(window.width(), 230);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keresés"));
    ASSERT_NE(window.findChild<TCustomSuperIO*>(QStringLiteral("edit2")), nullptr);
    EXPECT_EQ(window.Input(1)->Text(), QStringLiteral("7"));
    EXPECT_TRUE(window.Input(2)->Text().isEmpty());
    EXPECT_NE(window.findChild<TXButton*>(QStringLiteral("BtnSzurok")), nullptr);
}

TEST_F(SmallListTest, MissingCaptionsOfASearchAreReported)
{
    struct Case {
        QString fileName;
        int key;
        QString text;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("CTORZS.BDT"), 0, QStringLiteral("Hiányoznak a mezőnevek (CTORZS.BDT)")},
        {QStringLiteral("UGYFEL07.BDT"), 4, QStringLiteral("A kulcs nem paraméterezhető (UGYFEL.BDT)")},
    };
    for (const Case& c : cases) {
        QStringList captions;
        EXPECT_FALSE(ReadKeyCaptions(c.fileName, c.key, 1, captions));
        EXPECT_EQ(Boxes().LastBox().Text, c.text);
    }
    QFile::remove(Installation().ProgramDir() + QStringLiteral("mezo.fil"));
    QStringList captions;
    EXPECT_FALSE(ReadKeyCaptions(QStringLiteral("UGYFEL07.BDT"), 0, 1, captions));
    EXPECT_EQ(Boxes().LastBox().Text, QStringLiteral("Hiányoznak a mezőnevek"));
}

TEST_F(SmallListTest, TheOrderBoxIsEmptyForATableWithoutCaptions)
{
    list_->FileName = QStringLiteral("CTORZS.BDT");
    list_->sorrendfill(box_);
    EXPECT_EQ(box_->count(), 0);
    list_->FileName = QStringLiteral("BIZFEJ07.BDT");
    list_->sorrendfill(box_);
    EXPECT_EQ(box_->count(), 1);
}

TEST_F(SmallListTest, ThePlacementComesBackWithTheOrderAndTheCallersData)
{
    list_->KeyNumber = 1;
    form_->setGeometry(40, 50, 500, 350);
    list_->Grid()->setColumnWidth(1, 123);
    const char data[6] = "adat1";
    ASSERT_TRUE(list_->SaveToReg(data, sizeof data));

    MakeForm();
    char read[6] = {};
    ASSERT_TRUE(list_->LoadFromReg(read, sizeof read));
    EXPECT_STREQ(read, "adat1");
    EXPECT_EQ(list_->KeyNumber, 1);
    EXPECT_EQ(form_->geometry(), QRect(40, 50, 500, 350));
    EXPECT_EQ(list_->Grid()->columnWidth(1), 123);

    // A stored left not below the stored width is not applied.
    form_->setGeometry(600, 50, 500, 350);
    ASSERT_TRUE(list_->SaveToReg(nullptr, 0));
    MakeForm();
    form_->setGeometry(1, 2, 300, 200);
    ASSERT_TRUE(list_->LoadFromReg(nullptr, 0));
    EXPECT_NE(form_->geometry().topLeft(), QPoint(600, 50));
}

TEST_F(SmallListTest, AColumnThePlacementHasNoWidthForKeepsItsDescribedWidth)
{
    // A placement saved while the list's description had fewer columns.
    list_->Grid()->setColumnWidth(1, 0);
    ASSERT_TRUE(list_->SaveToReg(nullptr, 0));
    MakeForm();
    const int described = list_->Grid()->columnWidth(1);
    ASSERT_GT(described, 0);
    ASSERT_TRUE(list_->LoadFromReg(nullptr, 0));
    EXPECT_EQ(list_->Grid()->columnWidth(1), described);
}

TEST_F(SmallListTest, PrintingWritesEveryRecordAndReturnsToTheFirstPage)
{
    list_->Execute(&buffer_);
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_F4, Qt::ControlModifier);
    TF1Form* sheet = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TF1Form*>(widget))
            sheet = found;
    ASSERT_NE(sheet, nullptr);
    TF1Book6& book = sheet->F1Book();
    QStringList codes;
    for (int row = 1; row <= book.LastRow(); ++row) {
        const QString text = book.Text(row, 1).trimmed();
        if (text.size() == 6 && text[0].isDigit())
            codes << text;
    }
    ASSERT_EQ(codes.size(), kCount);
    EXPECT_EQ(codes.front(), QString::fromLatin1(PartnerCode(1)));
    EXPECT_EQ(codes.back(), QString::fromLatin1(PartnerCode(kCount)));
    EXPECT_EQ(Code(1), QString::fromLatin1(PartnerCode(1)));
    delete sheet;
}

} // namespace

namespace {

TEST_F(SmallListTest, AFileClosedBeforeItsListLeavesTheListQuietly)
{
    list_->Execute(&buffer_);
    file_.reset();
    EXPECT_EQ(list_->RecordFile(), nullptr);
    PressKey(Qt::Key_Down);  // no file: nothing is read
    owner_.reset();
}

// Rows chosen with Ctrl+Space stay chosen while the user leaves the list for
// a button: a modifier on its own, Tab or an Alt shortcut clears nothing; a
// key that moves the highlight starts a new choice.
TEST_F(SmallListTest, ChosenRowsStayChosenUntilAKeyMovesTheHighlight)
{
    list_->MultiSelect = true;
    list_->Execute(&buffer_);
    PressKey(Qt::Key_Space, Qt::ControlModifier);
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    PressKey(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(list_->Selection.size(), 2u);
    for (int key : {int(Qt::Key_Shift), int(Qt::Key_Alt), int(Qt::Key_Control), int(Qt::Key_Tab)}) {
        PressKey(key);
        EXPECT_EQ(list_->Selection.size(), 2u) << key;
    }
    PressKey(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(list_->Selection.size(), 2u) << "Alt+F";
    PressKey(Qt::Key_Down);
    EXPECT_TRUE(list_->Selection.empty());
}

} // namespace
