// The cell store's rows on their sheet's arena: many rows written, cleared
// and written again, rows shifted, a sheet copied and outliving its
// original, a book written by one thread and freed by another. Each sheet
// is read back against what was written.
#include "base/sheet/SheetData.h"
#include "base/sheet/TF1Book6.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRows = 20000;

// Row r holds r cells of its own (1 to 12), numbers and texts in turn, so
// that rows of every size class come and go.
int CellsOf(int row) { return 1 + row % 12; }
QString TextOf(int row, int col) { return QStringLiteral("r%1c%2").arg(row).arg(col); }

void WriteRows(TF1Book6& book, int from, int to, int shift = 0)
{
    std::vector<QString> texts;
    std::vector<TF1Book6::TPut> puts;
    for (int r = from; r <= to; ++r) {
        texts.clear();
        puts.clear();
        texts.reserve(12);
        for (int c = 1; c <= CellsOf(r); ++c) {
            if (c % 2)
                puts.push_back({c, 0, double(r * 100 + c + shift), nullptr});
            else
                puts.push_back({c, 0, 0, &texts.emplace_back(TextOf(r + shift, c))});
        }
        book.PutCells(r, puts.data(), puts.size(), 1);
    }
}

// Every row of the range as WriteRows left it; the first fault only.
::testing::AssertionResult RowsRead(const TSheetData& sheet, int from, int to, int shift = 0)
{
    for (int r = from; r <= to; ++r)
        for (int c = 1; c <= 13; ++c) {
            const TSheetCell* cell = sheet.Find(r, c);
            const bool held = c <= CellsOf(r);
            if (!held && !cell)
                continue;
            if (held != (cell != nullptr))
                return ::testing::AssertionFailure() << "cell " << r << "/" << c << (held ? " missing" : " extra");
            if (c % 2 ? cell->Kind != TSheetCellKind::Number || cell->Number != r * 100 + c + shift
                      : cell->Kind != TSheetCellKind::Text || cell->Text() != TextOf(r + shift, c))
                return ::testing::AssertionFailure() << "cell " << r << "/" << c << " holds " << cell->Number << " "
                                                     << cell->Text().toStdString();
        }
    return ::testing::AssertionSuccess();
}

TEST(SheetCellStoreTest, ManyRowsClearedAndWrittenAgainReadBackWhole)
{
    TF1Book6 book;
    WriteRows(book, 1, kRows);
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, kRows));
    EXPECT_EQ(book.LastRow(), kRows);

    // The middle cleared: its blocks go back and the rewrite takes them.
    book.ClearRange(5001, 1, 15000, 20, SheetClearAll);
    for (int r = 5001; r <= 15000; ++r)
        ASSERT_EQ(book.SheetData(1).Find(r, 1), nullptr) << r;
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, 5000));
    EXPECT_TRUE(RowsRead(book.SheetData(1), 15001, kRows));
    WriteRows(book, 5001, 15000, 7);
    EXPECT_TRUE(RowsRead(book.SheetData(1), 5001, 15000, 7));
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, 5000));
    EXPECT_TRUE(RowsRead(book.SheetData(1), 15001, kRows));

    // Rows shifted down and back keep their cells.
    book.InsertRange(1, 1, 100, 1, SheetShiftRows);
    EXPECT_EQ(book.SheetData(1).Find(100, 1), nullptr);
    EXPECT_EQ(book.Number(101, 1), 101);
    book.DeleteRange(1, 1, 100, 1, SheetShiftRows);
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, 5000));
    EXPECT_TRUE(RowsRead(book.SheetData(1), 15001, kRows));

    // A cell added in the middle of a full row.
    book.SetNumber(12, 13, 5);
    book.SetText(11, 1, QStringLiteral("x"));
    EXPECT_EQ(book.Number(12, 13), 5);
    EXPECT_EQ(book.Text(11, 1), QStringLiteral("x"));
    EXPECT_EQ(book.Text(11, 2), TextOf(11, 2));
}

// A text of up to eight Latin-1 characters is kept in the cell, a longer
// one beside it; either reads back as written, and a rewrite moves a text
// from one place to the other.
TEST(SheetCellStoreTest, ATextReadsBackWhereverTheCellKeepsIt)
{
    const struct {
        QString text;
        bool inCell;
    } cases[] = {
        {QStringLiteral("A"), true},
        {QStringLiteral("SZ000123"), true},
        {QStringLiteral("SZ0001234"), false}, // nine characters
        {QStringLiteral("Pécs"), true},       // é is Latin-1
        {QStringLiteral("Győr"), false},      // ő is not
        {QStringLiteral("a\nb"), true},
        {QString(QChar(0)) + u'x', true},
        {QStringLiteral(""), false}, // an empty text, not a missing one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TSheetCell::FitsInCell(c.text), c.inCell);
        TSheetCell cell;
        cell.SetText(QStringLiteral("a text longer than a cell holds"));
        cell.SetText(c.text);
        EXPECT_EQ(cell.Text(), c.text);
        EXPECT_TRUE(cell.HasText());
        EXPECT_FALSE(cell.Text().isNull());
        cell.SetText(QStringLiteral("x"));
        EXPECT_EQ(cell.Text(), QStringLiteral("x"));
        cell.SetText(c.text);
        EXPECT_EQ(cell.Text(), c.text);
    }
    TSheetCell none;
    EXPECT_FALSE(none.HasText());
    none.SetText(QString());
    EXPECT_FALSE(none.HasText());
    EXPECT_TRUE(none.Text().isNull());
}

// The workbook's calls read a short text, a long one and a short formula
// alike; a copy of the range moves the formula's references along.
TEST(SheetCellStoreTest, TheWorkbookReadsShortAndLongTextsAndFormulas)
{
    TF1Book6 book;
    book.SetText(1, 1, QStringLiteral("SZ000123"));
    book.SetText(1, 2, QStringLiteral("a text longer than a cell holds"));
    book.SetNumber(2, 1, 4);
    book.SetFormula(2, 2, QStringLiteral("=A2*2"));
    book.Recalc();
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("SZ000123"));
    EXPECT_EQ(book.Entry(1, 2), QStringLiteral("a text longer than a cell holds"));
    EXPECT_EQ(book.Entry(2, 2), QStringLiteral("=A2*2"));
    EXPECT_EQ(book.Number(2, 2), 8);
    book.SetNumber(3, 1, 5);
    book.CopyRange(3, 2, 3, 2, book, 2, 2, 2, 2);
    book.Recalc();
    EXPECT_EQ(book.Entry(3, 2), QStringLiteral("=A3*2"));
    EXPECT_EQ(book.Number(3, 2), 10);
}

// The memory of a sheet that goes serves the next one (a listing run again):
// its first row lands where the first row of the sheet before was.
TEST(SheetCellStoreTest, ASheetTakesTheMemoryOfTheSheetBeforeIt)
{
    const TSheetCell* first = nullptr;
    {
        TF1Book6 book;
        WriteRows(book, 1, kRows);
        first = book.SheetData(1).Find(1, 1);
        ASSERT_NE(first, nullptr);
    }
    TF1Book6 book;
    WriteRows(book, 1, kRows);
    EXPECT_EQ(book.SheetData(1).Find(1, 1), first);
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, kRows));
}

TEST(SheetCellStoreTest, ACopiedSheetOutlivesItsOriginalAndWritesOnItsOwn)
{
    TF1Book6 book;
    WriteRows(book, 1, 3000);
    auto copy = std::make_unique<TSheetData>(book.SheetData(1));
    TSheetData assigned;
    assigned = book.SheetData(1);
    book.ClearRange(1, 1, 3000, 20, SheetClearAll);
    WriteRows(book, 1, 3000, 3);
    EXPECT_TRUE(RowsRead(*copy, 1, 3000));
    EXPECT_TRUE(RowsRead(assigned, 1, 3000));
    EXPECT_TRUE(RowsRead(book.SheetData(1), 1, 3000, 3));

    // The original goes; the copy's rows and new cells stay sound.
    TSheetData moved = std::move(*copy);
    copy.reset();
    for (int r = 3001; r <= 3100; ++r)
        moved.Obtain(r, 1).Number = r;
    moved.Rows[0].Cells.swap(moved.Rows[3000].Cells);
    EXPECT_EQ(moved.Find(1, 1)->Number, 3001);
    EXPECT_EQ(moved.Find(3001, 2)->Text(), TextOf(1, 2));
    moved.Rows[0].Cells.swap(moved.Rows[3000].Cells);
    EXPECT_TRUE(RowsRead(moved, 1, 3000));
    assigned = moved;
    EXPECT_EQ(assigned.Find(3100, 1)->Number, 3100);
}

TEST(SheetCellStoreTest, ABookWrittenByAThreadIsReadAndFreedByAnother)
{
    auto book = std::make_unique<TF1Book6>();
    std::thread worker([&book] { WriteRows(*book, 1, kRows); });
    worker.join();
    EXPECT_TRUE(RowsRead(book->SheetData(1), 1, kRows));
    // Its cells cleared here and written again by another worker, freed here.
    book->ClearRange(1, 1, kRows / 2, 20, SheetClearAll);
    std::thread again([&book] { WriteRows(*book, 1, kRows / 2, 1); });
    again.join();
    EXPECT_TRUE(RowsRead(book->SheetData(1), 1, kRows / 2, 1));
    EXPECT_TRUE(RowsRead(book->SheetData(1), kRows / 2 + 1, kRows));
    book.reset();
}

} // namespace
