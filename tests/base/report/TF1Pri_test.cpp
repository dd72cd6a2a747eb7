/*
 * Runs a report writer against an in-memory workbook and checks the cells, styles, sheets and page
 * breaks it leaves behind. Some tests compare with fixed values. Others fill a second column or a
 * second workbook by a longer route and require both to agree, so the expected result comes from
 * the writer's own simpler calls. The writer puts its cells in the active row of the book it was
 * given, so tests place the active cell first or rely on the row where the last line break left
 * it. The palette, paper size, company data and default locale live outside the book, and tests
 * that change them depend on the fixture or on their own last lines to put them back.
 */
#include "base/report/TF1Pri.h"

#include "base/report/ListPalette.h"
#include "base/report/ReportContext.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "tests/base/report/QtApp.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QLocale>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The members are constructed before SetUp runs, so the book exists before the palette and paper
// size are put back. Writers are made in the test bodies, after that reset. Each test gets a fresh
// fixture object and so starts with a new book.
class TF1PriTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default. Keeping it here lets
        // TearDown restore it even when a fatal assertion leaves a test early, so a Hungarian or
        // Arabic default does not reach the next test.
        savedLocale_ = QLocale();
        // The palette and the paper size outlive a test. Resetting them before the test, not after
        // it, means a test that loads a parameter file needs no cleanup for the next one here.
        ListPalette() = TListPalette();
        SetReportPaperSize(std::nullopt);
    }
    void TearDown() override { QLocale::setDefault(savedLocale_); }

    QLocale savedLocale_;
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TF1Book6 book_;
};

// One write and what the cell must hold afterwards. Decimals is handed to every write, but the
// table gives a value other than 0 only for kind 12.
struct KindCase {
    const char* Text;
    int Kind;
    int Decimals;
    TSheetCellKind StoredAs;
    const char* NumberFormat; // neutral form
    int HAlign;
};

TEST_F(TF1PriTest, CellKindsWriteContentFormatAndAlignment)
{
    // Hungarian uses a decimal comma while the table's texts use a point, so the numeric cases
    // succeed only if the point is converted on the way in.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The kind picks the format and alignment, sometimes with help from the text: under kind 4,
    // "1234.5" gets one decimal place but "1234" gets none. Kind 5 gives two places whatever the
    // text has, and kind 12 takes the count from Decimals, so 3 gives "#,##0.000". Kind 50 stores
    // a number without setting a format.
    const KindCase cases[] = {
        {"42", 0, 0, TSheetCellKind::Number, "##0", SheetHAlignGeneral},
        {"42", 1, 0, TSheetCellKind::Number, "##0", SheetHAlignLeft},
        {"03/15", 2, 0, TSheetCellKind::Text, "mm/dd", SheetHAlignGeneral},
        {"  szöveg  ", 6, 0, TSheetCellKind::Text, "", SheetHAlignGeneral},
        {"jobbra", 7, 0, TSheetCellKind::Text, "", SheetHAlignRight},
        {"közép", 8, 0, TSheetCellKind::Text, "", SheetHAlignCenter},
        {"1234.5", 4, 0, TSheetCellKind::Number, "#,##0.0", SheetHAlignGeneral},
        {"1234", 4, 0, TSheetCellKind::Number, "###,###,###,##0", SheetHAlignGeneral},
        {"1234.567", 5, 0, TSheetCellKind::Number, "###,###,###,##0.00", SheetHAlignGeneral},
        {"1234567", 10, 0, TSheetCellKind::Number, "###,###,###,##0", SheetHAlignGeneral},
        {"2.5", 12, 3, TSheetCellKind::Number, "#,##0.000", SheetHAlignGeneral},
        {"=1+2", 100, 0, TSheetCellKind::Formula, "##0", SheetHAlignGeneral},
        {"7", 50, 0, TSheetCellKind::Number, "", SheetHAlignGeneral},
    };
    TF1Pri writer(book_, nullptr, QStringLiteral("10,10"), false);
    // Case n lands in row n. The checks after the loop name rows 4, 7 and 12 directly, so a case
    // inserted higher up in the table shifts them.
    int row = 1;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(c.Kind));
        // The write call takes only a column; its row is the active one. Column 1 is made active
        // while column 2 is written, so the target column must come from the argument.
        book_.SetActiveCell(row, 1);
        writer.WriteCellEx(2, QString::fromUtf8(c.Text), c.Kind, 0, c.Decimals);
        EXPECT_EQ(book_.CellKind(row, 2), c.StoredAs);
        const TSheetStyle& style = book_.CellStyle(row, 2);
        EXPECT_EQ(style.NumberFormat, QString::fromUtf8(c.NumberFormat));
        EXPECT_EQ(style.HAlign, c.HAlign);
        ++row;
    }
    // 1234.5 was entered as 1234,5 in a comma locale and kept its value.
    EXPECT_DOUBLE_EQ(book_.Number(7, 2), 1234.5);
    // Row 4 is the kind 6 text written with two spaces on either side; the cell holds it without
    // them.
    EXPECT_EQ(book_.Text(4, 2), QStringLiteral("szöveg"));
    // Row 12 holds =1+2 as a formula, and reading its number gives the computed 3.
    EXPECT_DOUBLE_EQ(book_.Number(12, 2), 3);
}

// The writer takes the desktop's separators when it is made: a writer made
// after a change of locale writes with the new one, and a number cell holds
// what the entry in that locale's notation (the point made its decimal
// separator) would hold.
TEST_F(TF1PriTest, EachWriterWritesNumbersInTheLocaleOfItsMaking)
{
    const QLocale locales[] = {QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale::c(),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Arabic, QLocale::Egypt)};
    // Besides plain numbers the list has entries that are doubtful as numbers, such as "1,234",
    // "12.3.4" and a lone "-". The test does not say what they become, only that the writer and a
    // typed entry agree on it in each locale.
    const char* texts[] = {"1234.5", "-1234.25", "007", "42", "1,234", "12.3.4", "-", ".5", "5.", "1e3", " 12.75 "};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        TF1Book6 book;
        TF1Pri writer(book, nullptr, QStringLiteral("10,10"), false);
        const QString point = locale.decimalPoint();
        int row = 1;
        for (const char* text : texts) {
            SCOPED_TRACE(locale.name().toStdString() + " \"" + text + "\"");
            book.SetActiveCell(row, 1);
            writer.WriteCell(1, QString::fromUtf8(text), 4);
            QString typed = QString::fromUtf8(text).trimmed();
            // Only the first point is replaced. With a decimal comma "1234.5" becomes "1234,5" and
            // "12.3.4" becomes "12,3.4", which is then entered as it stands. A text without a
            // point goes in unchanged.
            if (const qsizetype at = typed.indexOf(u'.'); at >= 0)
                typed.replace(at, 1, point);
            book.SetEntry(row, 2, typed);
            EXPECT_EQ(book.CellKind(row, 1), book.CellKind(row, 2));
            EXPECT_EQ(book.Entry(row, 1), book.Entry(row, 2));
            ++row;
        }
        // The loop above shows only that two columns agree, which would also hold if both were
        // wrong in the same way. This last row checks a fixed value and format in every locale.
        book.SetActiveCell(row, 1);
        writer.WriteCell(1, QStringLiteral("1234.5"), 4);
        EXPECT_DOUBLE_EQ(book.Number(row, 1), 1234.5) << locale.name().toStdString();
        EXPECT_EQ(book.CellStyle(row, 1).NumberFormat, QStringLiteral("#,##0.0")) << locale.name().toStdString();
    }
}

TEST_F(TF1PriTest, FontStyleFlagsSetAndClearBoldItalicUnderline)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    // The third argument is the kind and the fourth a set of flags: 1 gives bold and 4 gives
    // underline, so 1 | 4 = 5 sets those two and leaves italic off.
    writer.WriteCellEx(1, QStringLiteral("x"), 6, 1 | 4, 0);
    EXPECT_TRUE(book_.CellStyle(1, 1).Bold);
    EXPECT_FALSE(book_.CellStyle(1, 1).Italic);
    EXPECT_TRUE(book_.CellStyle(1, 1).Underline);
    // This goes to the same cell through the call that takes no flags. The earlier bold and
    // underline must be removed, not merged with the new write.
    writer.WriteCell(1, QStringLiteral("y"), 6);
    EXPECT_FALSE(book_.CellStyle(1, 1).Bold);
    EXPECT_FALSE(book_.CellStyle(1, 1).Underline);
}

TEST_F(TF1PriTest, DatesAndNumbersThroughTheirHelpers)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    // The arguments are column, year, month, day and kind. Kind 2 leaves the year out and gives
    // 03.09, while kind 6 gives 07.03.09 for the same date.
    writer.WriteShortDate(1, 7, 3, 9, 2);
    writer.WriteShortDate(2, 7, 3, 9, 6);
    // A date of zeros stands for no date: the cell stays empty and does not show 00.00.00. The
    // long form further down follows the same rule.
    writer.WriteShortDate(3, 0, 0, 0, 6);
    // The long form takes the century apart from the year, so 20 and 7 make 2007.
    writer.WriteLongDate(4, 20, 7, 12, 31, 6);
    writer.WriteLongDate(5, 0, 0, 0, 0, 6);
    // The stored value itself is rounded to the two decimals asked for, 1234.567 to 1234.57; the
    // rounding is not left to the display format.
    writer.WriteFloat(6, 2, 1234.567, 5);
    writer.WriteInt(7, -15, 0);
    EXPECT_EQ(book_.Text(1, 1), QStringLiteral("03.09"));
    EXPECT_EQ(book_.Text(1, 2), QStringLiteral("07.03.09"));
    EXPECT_EQ(book_.CellKind(1, 3), TSheetCellKind::Empty);
    EXPECT_EQ(book_.Text(1, 4), QStringLiteral("2007.12.31"));
    EXPECT_EQ(book_.CellKind(1, 5), TSheetCellKind::Empty);
    EXPECT_DOUBLE_EQ(book_.Number(1, 6), 1234.57);
    EXPECT_DOUBLE_EQ(book_.Number(1, 7), -15);
}

// WriteFloat and WriteInt store what writing their number's text would
// store: the value as the text rounds it (halfway cases away from zero, a
// zero without its sign) and the same format, in every locale.
TEST_F(TF1PriTest, NumbersStoreWhatTheirTextWouldStore)
{
    // The values sit where rounding paths part. 0.125 is an exact half at two decimals and must go
    // to 0.13, where rounding to even would give 0.12. 1.005 has no exact double and its nearest
    // one lies just below, so it is no true half. At two decimals -0.001 rounds to a zero that
    // must lose its sign. 4503599627370497 is above 2 to the 52nd, where doubles have no fraction
    // left. NaN and the infinities have texts that are not digits.
    const double values[] = {0.125, -0.125, 100.125, 2.5, 0.5, -2.5, 1.005, 1234.565, 0.0625, 0.0, -0.0,
                             -0.001, 1e15 + 0.5, 4503599627370497.0, 1e300, -1e-300, 123456789.987654321,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 0.1 + 0.2, 999.995, -999.995};
    // 15, 16 and 20 places ask for about as many digits as a double carries, or more, so scaling
    // by a power of ten and rounding would add errors of its own there.
    const int decimals[] = {0, 1, 2, 3, 15, 16, 20};
    const int kinds[] = {0, 4, 5, 10, 12, 50};
    const int ints[] = {0, -15, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (const QLocale& locale : {QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale::c(),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(locale);
        TF1Book6 book;
        TF1Pri writer(book, nullptr, QStringLiteral("10,10"), false);
        int row = 1;
        // Compares columns 1 and 2 of the current row and then moves the row on, so it must be
        // called exactly once for each pair written. The loops below do not advance the row
        // themselves.
        auto same = [&](const std::string& what) {
            SCOPED_TRACE(locale.name().toStdString() + " " + what);
            EXPECT_EQ(book.CellKind(row, 1), book.CellKind(row, 2));
            // 0.0 and -0.0 compare equal, so a leftover minus sign shows only through signbit.
            EXPECT_EQ(std::signbit(book.Number(row, 1)), std::signbit(book.Number(row, 2)));
            EXPECT_EQ(book.Entry(row, 1), book.Entry(row, 2));
            EXPECT_EQ(book.Text(row, 1), book.Text(row, 2));
            EXPECT_EQ(book.CellStyle(row, 1).NumberFormat, book.CellStyle(row, 2).NumberFormat);
            ++row;
        };
        for (int kind : kinds) {
            for (double value : values) {
                for (int d : decimals) {
                    book.SetActiveCell(row, 1);
                    writer.WriteFloat(1, d, value, kind);
                    // QString::number writes a decimal point whatever the default locale is, and
                    // that is the notation the writer expects in its texts.
                    writer.WriteCell(2, QString::number(value, 'f', d), kind);
                    same(std::to_string(value) + " decimals " + std::to_string(d) + " kind " + std::to_string(kind));
                }
            }
            for (int value : ints) {
                book.SetActiveCell(row, 1);
                writer.WriteInt(1, value, kind);
                writer.WriteCell(2, QString::number(value), kind);
                same(std::to_string(value) + " kind " + std::to_string(kind));
            }
        }
    }
    // Amounts of three decimals written with two or one: many lie near a
    // half, on either side of it as their nearest double falls.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    TF1Book6 book;
    TF1Pri writer(book, nullptr, QStringLiteral("10,10"), false);
    // The same two cells are overwritten for each of the 240,006 pairs (40,001 steps, three
    // values, two precisions), so the sheet does not grow.
    for (int i = -20000; i <= 20000; ++i) {
        // i / 1000.0 is the double nearest to the decimal amount, while i * 0.001 can differ from
        // it in the last bit, so near a half the two may fall on opposite sides. Adding 1e6 leaves
        // fewer bits for the fraction and moves the halves again.
        for (const double value : {i / 1000.0, i * 0.001, i * 1.001 + 1e6}) {
            for (const int d : {1, 2}) {
                book.SetActiveCell(1, 1);
                writer.WriteFloat(1, d, value, 5);
                writer.WriteCell(2, QString::number(value, 'f', d), 5);
                // A mismatch is reported in hexfloat because decimal output could print two
                // different doubles alike.
                if (book.Number(1, 1) != book.Number(1, 2) || std::signbit(book.Number(1, 1)) != std::signbit(book.Number(1, 2))) {
                    ADD_FAILURE() << std::hexfloat << value << " decimals " << d << ": " << book.Number(1, 1) << " / "
                                  << book.Number(1, 2);
                }
            }
        }
    }
}

// A cell written after others of its kind, font style and format takes the
// format the first one was given: it must be the format the general calls
// give it, over a plain cell and over a styled band, after the workbook's
// formats were started afresh, and in another workbook the writer is turned to.
TEST_F(TF1PriTest, RepeatedCellsGetTheFormatTheGeneralCallsGive)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The position in this table is the column: entry 0 goes to column 1. Kinds come back with
    // other texts, as kind 4 does with no, one and two decimals, so a format remembered by kind
    // alone would be wrong.
    const struct {
        const char* text;
        int kind;
        int decimals;
    } cells[] = {{"42", 0, 0},     {"42", 1, 0},     {"03/15", 2, 0}, {"07/03/15", 3, 0}, {"1234.5", 4, 0},
                 {"1234", 4, 0},   {"1.25", 4, 0},   {"1.5", 5, 0},   {" szöveg ", 6, 0}, {"jobbra", 7, 0},
                 {"közép", 8, 0},  {"1234567", 10, 0}, {"2.5", 12, 3}, {"2.5", 12, 0},   {"7", 50, 0},
                 {"8", -1, 0},     {"=1+2", 104, 0}, {"12,5", 4, 0}};
    const int fontStyles[] = {0, 1, 2 | 4, 7};
    // The rows are two cells wider than the table. The extra columns take an integer and a float,
    // written by the number calls.
    constexpr int kCols = int(std::size(cells));
    // Each cell by a writer of its own, so by the general calls.
    auto reference = [&](TF1Book6& book, int row, int col, int fontStyle, bool band) {
        TF1Pri writer(book, nullptr, QStringLiteral("10"), false);
        book.SetActiveCell(row, 1);
        if (band && col == 1)
            writer.StyleTotalRow(1, kCols + 2, row, 1);
        const auto& c = cells[col - 1];
        writer.WriteCellEx(col, QString::fromUtf8(c.text), c.kind, fontStyle, c.decimals);
    };
    TF1Book6 expected;
    TF1Book6 other;
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    int row = 1;
    // A round writes 2 x 4 x 2 = 16 rows, and the row number runs on through all four, from 1 to
    // 64. Rounds 0 and 1 go on in the same book, round 2 follows a reload of it, and round 3
    // writes to another book.
    for (int round = 0; round < 4; ++round) {
        if (round == 2) {
            // The formats start afresh, other ones first.
            TF1Book6 read;
            // These cells give the reloaded book formats other than those used so far. A style
            // number kept from an earlier round could now mean right-aligned or italic, so it must
            // not be reused.
            read.SetActiveCell(1, 1);
            read.SetAlignment(SheetHAlignRight, 0, SheetVAlignBottom, -1);
            read.SetActiveCell(1, 2);
            read.SetNumberFormat(QStringLiteral("0.0"));
            read.SetFontItalic(true);
            book_.ReadFromBlob(read.WriteToBlob());
        }
        // Only the book pointer changes; the writer stays the same object with whatever it has
        // remembered. Formats it kept belong to the first book and mean nothing in this one, which
        // has no styles from it yet.
        if (round == 3)
            writer.Book = &other;
        for (const bool band : {false, true}) {
            for (int fontStyle : fontStyles) {
                // The second pass repeats the row with the same kinds, flags and texts, so its
                // cells can take formats given in the pass before.
                for (int repeat = 0; repeat < 2; ++repeat, ++row) {
                    writer.Book->SetActiveCell(row, 1);
                    if (band)
                        writer.StyleTotalRow(1, kCols + 2, row, 1);
                    for (int col = 1; col <= kCols; ++col) {
                        const auto& c = cells[col - 1];
                        writer.WriteCellEx(col, QString::fromUtf8(c.text), c.kind, fontStyle, c.decimals);
                        // A reused format must not skip the move of the active cell: after each
                        // write it stands on the cell just written.
                        EXPECT_EQ(writer.Book->Row(), row);
                        EXPECT_EQ(writer.Book->Col(), col);
                        reference(expected, row, col, fontStyle, band);
                    }
                    writer.WriteInt(kCols + 1, row, 10);
                    writer.WriteFloat(kCols + 2, 2, row + 0.25, 5);
                    TF1Pri numbers(expected, nullptr, QStringLiteral("10"), false);
                    expected.SetActiveCell(row, 1);
                    numbers.WriteInt(kCols + 1, row, 10);
                    numbers.WriteFloat(kCols + 2, 2, row + 0.25, 5);
                    for (int col = 1; col <= kCols + 2; ++col) {
                        SCOPED_TRACE("round " + std::to_string(round) + " row " + std::to_string(row) + " col "
                                     + std::to_string(col));
                        EXPECT_EQ(writer.Book->CellKind(row, col), expected.CellKind(row, col));
                        EXPECT_EQ(writer.Book->Entry(row, col), expected.Entry(row, col));
                        // Whole styles are compared, not style numbers, because the two books were
                        // filled differently and need not number their styles alike.
                        EXPECT_TRUE(writer.Book->CellStyle(row, col) == expected.CellStyle(row, col));
                    }
                }
            }
        }
    }
    // The last round wrote to the second book, so its active row is the last one written, 64, and
    // no wider selection is left behind.
    EXPECT_EQ(other.Row(), row - 1);
    EXPECT_EQ(other.SelectionCount(), 1);
}

TEST_F(TF1PriTest, ARowInOnePassHoldsWhatTheSingleCallsWrite)
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    using TCell = TF1Pri::TRowCell;
    const QString texts[] = {QStringLiteral("SZ0001"), QStringLiteral(" szóköz "), QString(), QStringLiteral("NaN"),
                             QStringLiteral("12,5"), QStringLiteral("=1+2"), QStringLiteral("jobbra")};
    // Each row over the row before: numbers over texts, texts over numbers,
    // an empty text last (the active cell), a formula, a banded row.
    const std::vector<std::vector<TCell>> rows = {
        {TCell::Int(1, 3, 0), TCell::Cell(2, texts[0], 6), TCell::Cell(3, texts[1], 6), TCell::Float(4, 2, 1234.565, 5),
         TCell::Float(5, 2, -0.004, 12), TCell::Cell(6, texts[3], 8), TCell::Cell(7, texts[2], 6)},
        {TCell::Cell(1, texts[0], 6), TCell::Float(2, 0, 7.5, 4), TCell::Cell(3, texts[6], 7), TCell::Int(4, -12, 10),
         TCell::Cell(5, texts[4], 4), TCell::Cell(6, texts[5], 104), TCell::Float(7, 3, 2.5, 4)},
        {TCell::Int(1, 3, 0), TCell::Cell(2, texts[0], 6), TCell::Cell(3, texts[2], 6), TCell::Float(4, 2, 1234.565, 5),
         TCell::Float(5, 2, 99.125, 12), TCell::Cell(6, texts[3], 8), TCell::Cell(7, texts[2], 6)},
    };
    TF1Book6 expected;
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    TF1Pri single(expected, nullptr, QStringLiteral("10"), false);
    int row = 1;
    // The round shifts which row pattern comes first. Each round takes six row numbers but fills
    // three: in round 0, steps 0 to 2 write rows 1 to 3, and steps 3 to 5 have row at 4 to 6, less
    // 3, and so write rows 1 to 3 again with the same content.
    for (int round = 0; round < 3; ++round) {
        for (size_t r = 0; r < rows.size() * 2; ++r, ++row) {
            const auto& cells = rows[(r + size_t(round)) % rows.size()];
            // Every row once, then once again over itself.
            const int at = r < rows.size() ? row : row - int(rows.size());
            // Both books get the same active row and, in round 1, the same band before anything is
            // written. The pass call and the single calls know columns only, so the row must be
            // set here.
            for (TF1Pri* pri : {&writer, &single}) {
                pri->Book->SetActiveCell(at, 1);
                if (round == 1)
                    pri->StyleTotalRow(1, 8, at, 1);
            }
            writer.WriteCells(cells);
            for (const TCell& cell : cells) {
                // How a row cell tells its sort: a text if it has one, otherwise an integer if its
                // decimals are negative, otherwise a float with that many decimals. The integer
                // travels as a double, which holds any 32-bit value exactly.
                if (cell.Text)
                    single.WriteCell(cell.Col, *cell.Text, cell.Kind);
                else if (cell.Decimals < 0)
                    single.WriteInt(cell.Col, int32_t(cell.Value), cell.Kind);
                else
                    single.WriteFloat(cell.Col, cell.Decimals, cell.Value, cell.Kind);
            }
            SCOPED_TRACE("round " + std::to_string(round) + " row " + std::to_string(at));
            EXPECT_EQ(book_.Row(), expected.Row());
            EXPECT_EQ(book_.Col(), expected.Col());
            // The patterns fill seven columns, but the eighth is checked as well, so a pass that
            // writes or restyles beyond its last cell is noticed.
            for (int col = 1; col <= 8; ++col) {
                SCOPED_TRACE("col " + std::to_string(col));
                EXPECT_EQ(book_.CellKind(at, col), expected.CellKind(at, col));
                EXPECT_EQ(book_.Entry(at, col), expected.Entry(at, col));
                EXPECT_EQ(book_.Text(at, col), expected.Text(at, col));
                EXPECT_TRUE(book_.CellStyle(at, col) == expected.CellStyle(at, col));
            }
        }
    }
    EXPECT_EQ(book_.SelectionCount(), 1);
}

TEST_F(TF1PriTest, RowsInOnePassEndWithTheHeightsOfTheSingleCalls)
{
    using TCell = TF1Pri::TRowCell;
    const QString plain = QStringLiteral("SZ0001");
    const QString twoLines = QStringLiteral("első\nmásodik");
    // The first row makes the formats kept; a larger font set before the
    // row's end counts as well.
    struct TRow {
        // The text and the font change are the input; the last flag says whether the row must end
        // up higher than the default.
        const QString* text;
        bool largerFont;
        bool taller;
    };
    const TRow rows[] = {{&plain, false, false}, {&plain, false, false}, {&twoLines, false, true},
                         {&plain, true, true}, {&plain, false, false}};
    TF1Book6 expected;
    TF1Pri writer(book_, nullptr, QStringLiteral("10,10"), false);
    TF1Pri single(expected, nullptr, QStringLiteral("10,10"), false);
    for (const TRow& r : rows) {
        // The row is read before anything is written, because NewLine moves the active cell on and
        // the finished row is checked afterwards.
        const int row = book_.Row();
        SCOPED_TRACE(row);
        writer.WriteCells(std::vector<TCell>{TCell::Cell(1, *r.text, 6), TCell::Float(2, 2, 12.5, 5)});
        single.WriteCell(1, *r.text, 6);
        single.WriteFloat(2, 2, 12.5, 5);
        for (TF1Pri* pri : {&writer, &single}) {
            if (r.largerFont) {
                // The font grows after the cells are written but before the row is closed. A
                // height worked out during the pass alone would miss it.
                pri->Book->SetSelection(row, 1, row, 1);
                pri->Book->SetFontSize(20);
            }
            pri->NewLine();
        }
        EXPECT_EQ(book_.RowHeight(row), expected.RowHeight(row));
        // The final plain row must be back at the default height, so a tall row must not affect
        // the one after it.
        EXPECT_EQ(book_.RowHeight(row) > book_.DefaultRowHeight(), r.taller);
    }
}

TEST_F(TF1PriTest, AnEmptyTextClearsTheCellAndMovesTheActiveCell)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    // A held text, a held bold text, a banded empty cell, a fresh cell.
    writer.WriteCell(2, QStringLiteral("x"), 6);
    writer.WriteCellEx(3, QStringLiteral("y"), 6, 1, 0);
    writer.StyleTotalRow(4, 1, 1, 1);
    // Style number 0 is that of an untouched cell. The assertion makes sure the band really gave
    // the cell a style; otherwise the later check that the style was kept would prove nothing.
    const uint32_t banded = book_.CellStyleId(1, 4);
    ASSERT_NE(banded, 0u);
    for (const int col : {2, 3, 4, 5}) {
        SCOPED_TRACE(col);
        writer.WriteCell(col, QString(), 6);
        EXPECT_EQ(book_.Row(), 1);
        EXPECT_EQ(book_.Col(), col);
        EXPECT_EQ(book_.CellKind(1, col), TSheetCellKind::Empty);
        EXPECT_EQ(book_.Text(1, col), QString());
    }
    // Clearing treats the cells differently. The bold of the earlier write goes, the band under an
    // empty cell stays with its style number, and a fresh cell gets no style at all.
    EXPECT_FALSE(book_.CellStyle(1, 3).Bold);
    EXPECT_EQ(book_.CellStyleId(1, 4), banded);
    EXPECT_EQ(book_.CellStyleId(1, 5), 0u);
    // A kind with a format of its own still formats the empty cell.
    writer.WriteCell(6, QString(), 7);
    EXPECT_EQ(book_.CellStyle(1, 6).HAlign, SheetHAlignRight);
}

TEST_F(TF1PriTest, WriteRowSpansCentredSegmentsAndTakesLettersInOrder)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10,10,10,10"), false);
    // The empty segment after A widens it: A is centred across columns 1 and 2, so both carry that
    // alignment. B then goes to column 3 and C to column 4.
    writer.WriteRow(1, QStringLiteral("A||B|C"), QStringLiteral("cll"));
    EXPECT_EQ(book_.Text(1, 1), QStringLiteral("A"));
    EXPECT_EQ(book_.CellStyle(1, 1).HAlign, SheetHAlignCenterAcrossCells);
    EXPECT_EQ(book_.CellStyle(1, 2).HAlign, SheetHAlignCenterAcrossCells);
    EXPECT_EQ(book_.Text(1, 3), QStringLiteral("B"));
    EXPECT_EQ(book_.CellStyle(1, 3).HAlign, SheetHAlignGeneral);
    EXPECT_EQ(book_.Text(1, 4), QStringLiteral("C"));
    EXPECT_EQ(book_.CellStyle(1, 4).HAlign, SheetHAlignCenter);
    // The selection is back on the active cell after centring across.
    EXPECT_EQ(book_.SelStartCol(), book_.SelEndCol());
}

TEST_F(TF1PriTest, ColumnWidthsInCharactersAndTheirErrors)
{
    book_.SetColWidthUnits(1);
    TF1Pri writer(book_, nullptr, QStringLiteral("10, 400,0"), false);
    // A blank after a comma is accepted, and a width of 0 still counts as a column, so the list
    // gives three. 10 characters come to 1070; at that rate 400 would be 42,800, and it is held at
    // 32767, the largest signed 16-bit value.
    EXPECT_EQ(writer.ColCount, 3);
    EXPECT_EQ(book_.ColWidth(1), 1070);
    EXPECT_EQ(book_.ColWidth(2), 32767);
    // The writer's own widths are indexed by column number, from 1.
    EXPECT_EQ(writer.ColWidths[1], 1070);
    EXPECT_EQ(book_.ColWidth(4), 976); // the writer's start width
    EXPECT_THROW(writer.SetColumnWidths(QStringLiteral("10,x")), EBorvikaException);
    QStringList many;
    for (int i = 0; i < 256; ++i)
        many << QStringLiteral("1");
    EXPECT_THROW(writer.SetColumnWidths(many.join(u',')), EBorvikaException);
}

TEST_F(TF1PriTest, ViewerSavedWidthsWinOnlyWhenRestoredAndWanted)
{
    book_.SetColWidthUnits(1);
    TSavedColumnWidths saved;
    // The saved widths count from 0, so entry 0 belongs to column 1.
    saved.Widths[0] = 2000;
    // Only the loaded flag changes; the wish to restore stays on. Without a loaded placement the
    // 2000 is ignored and the list's width of 1070 stands.
    for (const bool loaded : {false, true}) {
        saved.PlacementLoaded = loaded;
        saved.RestoreColumnWidths = true;
        SetSavedColumnWidths(&book_, saved);
        TF1Pri writer(book_, nullptr, QStringLiteral("10,10"), false);
        EXPECT_EQ(book_.ColWidth(1), loaded ? 2000 : 1070);
        EXPECT_EQ(book_.ColWidth(2), 1070); // no saved width there
    }
    // The saved widths are tied to the book's address through a global call, so they are withdrawn
    // before the book goes away.
    SetSavedColumnWidths(&book_, std::nullopt);
}

TEST_F(TF1PriTest, PaginationWritesTheHeadOnEveryPageAndSetsTheTag)
{
    int heads = 0;
    TF1Pri* self = nullptr;
    // The page head has to write through the writer, whose address is known only once it has been
    // made. The pointer it uses is filled in right after, and the first head runs only from
    // NewPage, when it is set.
    auto writer = std::make_unique<TF1Pri>(book_, [&] {
        ++heads;
        self->WriteCell(1, QStringLiteral("fej"), 6);
        self->NewLine();
    }, QStringLiteral("10"), true);
    self = writer.get();
    // Replaces the number of rows the constructor worked out, so the page count does not depend on
    // paper or row height.
    writer->RowsPerPage = 10;
    writer->NewPage(false);
    EXPECT_EQ(book_.Tag(), 2); // first row below the first head
    for (int i = 0; i < 25; ++i) {
        writer->WriteInt(1, i, 0);
        writer->NewLine();
    }
    EXPECT_EQ(heads, 3);
    EXPECT_EQ(writer->PageCount, 3);
    // Three pages make two breaks, as nothing precedes the first page. A break is listed under the
    // row that begins the new page, which is why the head's text is found in that row.
    const std::vector<int> breaks = book_.RowPageBreaks();
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_EQ(book_.Text(breaks[0], 1), QStringLiteral("fej"));
    EXPECT_EQ(book_.Text(breaks[1], 1), QStringLiteral("fej"));
    // The sheet gets its page count as a name when the writer is destroyed, so the writer must be
    // gone before the name is read.
    writer.reset();
    EXPECT_EQ(book_.SheetName(1), QStringLiteral("3 lap"));
}

TEST_F(TF1PriTest, FooterRunsWhenThePageIsAboutToEnd)
{
    // Handed to the footer callback as untyped data. It is declared before the writer and so
    // outlives it, and its pointer back to the writer must be set before a page can end.
    struct Footer {
        TF1Pri* Writer = nullptr;
        std::vector<int> AtRowsOnPage;
    } footer;
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), true, &footer,
                  [](void* data) {
                      auto* f = static_cast<Footer*>(data);
                      f->AtRowsOnPage.push_back(f->Writer->RowsOnPage);
                      f->Writer->WriteCell(1, QStringLiteral("lábléc"), 6);
                      // The footer ends its own line while the page is being closed. That inner
                      // line break must not call the footer again, and the single recorded call
                      // shows that it does not.
                      f->Writer->NewLine();
                  },
                  2);
    footer.Writer = &writer;
    writer.RowsPerPage = 60;
    // The last constructor argument holds two rows back for the footer, so with 60 rows a page it
    // runs on line break 60 - 2 = 58.
    for (int i = 0; i < 58; ++i)
        writer.NewLine();
    ASSERT_EQ(footer.AtRowsOnPage.size(), 1u);
    EXPECT_EQ(footer.AtRowsOnPage[0], 59);
    EXPECT_EQ(writer.PageCount, 1);
    EXPECT_EQ(writer.RowsOnPage, 0);
    EXPECT_FALSE(writer.InFooter);
}

TEST_F(TF1PriTest, UnpaginatedListMovesToANewSheetOnePagePastTheRowLimit)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10,20"), false);
    writer.RowsPerPage = 50;
    // Set on sheet 1 after the writer was made, so the check at the end can tell whether the new
    // sheet took it over.
    book_.SetPrintLandscape(true);
    // The bound of 70,000 rows ends the loop if no new sheet ever comes; the assertion below then
    // fails instead of the test hanging.
    while (book_.Sheet() == 1 && book_.Row() < 70000)
        writer.NewLine();
    ASSERT_EQ(book_.NumSheets(), 2);
    // The break at the row limit stayed on sheet 1; the sheet ended one page later.
    EXPECT_EQ(book_.SheetName(1), QStringLiteral("1 lapig"));
    EXPECT_EQ(book_.SheetData(1).RowPageBreaks.count(TF1Pri::kSheetRowLimit), 1u);
    EXPECT_EQ(book_.SheetData(1).RowPageBreaks.count(TF1Pri::kSheetRowLimit + 51), 1u);
    EXPECT_EQ(book_.Row(), 1);
    // The new sheet carries the widths and print settings of the one before.
    EXPECT_EQ(book_.ColWidth(2), writer.ColWidths[2]);
    EXPECT_TRUE(book_.PrintLandscape());
}

TEST_F(TF1PriTest, AnUnpaginatedListsSheetIsNamedByTheLastPageHeadOnIt)
{
    // As a listing writes: a page head on every new page, the first page
    // begun before the first row. Each sheet holds the page begun at its
    // top and the one begun at the row limit, so the names step by two.
    std::unique_ptr<TF1Pri> writer;
    // The callback captures the pointer variable by reference, not its value, because the pointer
    // is still null while the writer is being built.
    writer = std::make_unique<TF1Pri>(
        book_, [&writer] { writer->WritePageHeader(QStringLiteral("Főkönyvi karton"), QStringLiteral("FKV6")); },
        QStringLiteral("10,20"), false);
    writer->RowsPerPage = 50;
    writer->NewPage(false);
    while (book_.NumSheets() < 3)
        writer->NewLine();
    // Must be read before the helper below is used, since that helper changes the current sheet
    // each time it runs.
    const int lastSheet = book_.Sheet();
    writer.reset();
    const auto pageHeads = [this](int sheet) {
        book_.SetSheet(sheet);
        QStringList heads;
        // The page number stands in the last column, here 2. The prefix is 19 characters long, so
        // what follows it is the bare number.
        for (int row = 1; row <= book_.LastRow(); ++row)
            if (book_.Text(row, 2).startsWith(QStringLiteral("BORVIKA-FKV6 / Lap=")))
                heads << book_.Text(row, 2).mid(19);
        return heads;
    };
    EXPECT_EQ(pageHeads(1), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(book_.SheetName(1), QStringLiteral("2 lapig"));
    EXPECT_EQ(pageHeads(2), QStringList({QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(book_.SheetName(2), QStringLiteral("4 lapig"));
    EXPECT_EQ(pageHeads(lastSheet), QStringList({QStringLiteral("5")}));
}

TEST_F(TF1PriTest, SheetNamesFollowTheSheetNameSetting)
{
    const QString firstName = book_.SheetName(1);
    {
        // The inner block ends this writer's life before the names are checked, so whatever it
        // does to names on destruction is covered too.
        TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
        // With a name set, neither a new page on a new sheet nor the end of the writer renames
        // sheet 1 to a page count.
        writer.SheetName = QStringLiteral("NOT");
        writer.NewPage(true);
        writer.NewPage(true);
    }
    EXPECT_EQ(book_.NumSheets(), 3);
    EXPECT_EQ(book_.SheetName(1), firstName);
    EXPECT_NE(book_.SheetName(3), QStringLiteral("1 lapig"));
    EXPECT_NE(book_.SheetName(3), QStringLiteral("2 lap"));
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    // Sheet numbers run from 1 to the number of sheets, here 3. Both neighbours of that range, 0
    // and 4, throw.
    EXPECT_THROW(writer.SetSheetName(4, QStringLiteral("x")), EBorvikaException);
    EXPECT_THROW(writer.SetSheetName(0, QStringLiteral("x")), EBorvikaException);
    writer.SetSheetName(2, QStringLiteral("Második"));
    EXPECT_EQ(book_.SheetName(2), QStringLiteral("Második"));
}

TEST_F(TF1PriTest, TheSheet256IsRefusedWithAMessageAndWritingGoesOn)
{
    // Starting at 254 leaves room for exactly one more sheet: the first call reaches 255 without a
    // message and the second is refused.
    book_.SetNumSheets(254);
    book_.SetSheet(254);
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    writer.AddSheet(QStringLiteral("Utolsó"));
    EXPECT_EQ(book_.NumSheets(), 255);
    EXPECT_EQ(book_.SheetName(255), QStringLiteral("Utolsó"));
    EXPECT_TRUE(boxes_.Boxes().empty());
    writer.WriteCell(1, QStringLiteral("még"), 6);
    writer.AddSheet(QString());
    EXPECT_EQ(book_.NumSheets(), 255);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Too many sheets"));
    // The refusal leaves the last sheet current and its text in place, so a report goes on writing
    // where it was.
    EXPECT_EQ(book_.Sheet(), 255);
    EXPECT_EQ(book_.Text(1, 1), QStringLiteral("még"));
}

TEST_F(TF1PriTest, NewLineAnswersAFailureWithTwoBeeps)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), true, nullptr, nullptr, 0);
    // The throwing handler is put in after construction, and with one row a page the line breaks
    // below run into it.
    writer.OnNewPage = [] { throw EBorvikaException(QStringLiteral("hiba")); };
    writer.RowsPerPage = 1;
    // NewLine keeps the exception to itself. The caller learns of it only by sound, two beeps in
    // total over both calls.
    EXPECT_NO_THROW(writer.NewLine());
    EXPECT_NO_THROW(writer.NewLine());
    EXPECT_EQ(boxes_.Beeps(), 2);
}

TEST_F(TF1PriTest, PageHeadShowsDatePageTitleAndCompanyInThePalette)
{
    // The name arrives padded with blanks to 80 bytes, and the head must show it without them.
    SetReportCompany(QByteArray("Minta Kft.").leftJustified(80, ' '), QByteArray("12345678-2-41"));
    TF1Pri writer(book_, nullptr, QStringLiteral("10,10,10"), false);
    writer.PageCount = 1;
    writer.WritePageHeader(QStringLiteral("Főkönyvi karton"), QStringLiteral("FKV01"));
    // The head fills three rows and leaves the fourth empty, so the list goes on in row 5.
    EXPECT_EQ(book_.Row(), 5);
    // The date changes from day to day, so only the double blank in its text is checked.
    EXPECT_TRUE(book_.Text(1, 1).contains(QStringLiteral("  ")));
    EXPECT_EQ(book_.Text(1, 3), QStringLiteral("BORVIKA-FKV01 / Lap=1"));
    EXPECT_EQ(book_.CellStyle(1, 3).HAlign, SheetHAlignRight);
    EXPECT_EQ(book_.Text(2, 1), QStringLiteral("Főkönyvi karton"));
    EXPECT_EQ(book_.CellStyle(2, 3).HAlign, SheetHAlignCenterAcrossCells);
    EXPECT_EQ(book_.CellStyle(2, 1).FontSize, 12);
    EXPECT_EQ(book_.Text(3, 1), QStringLiteral("Cég neve: Minta Kft."));
    EXPECT_EQ(book_.Text(3, 3), QStringLiteral("Adószáma: 12345678-2-41"));
    // Column 2 is the one to look at because the head's texts sit in the outer columns; the
    // colours and font must run across the whole width.
    for (int r = 1; r <= 3; ++r) {
        const TSheetStyle& style = book_.CellStyle(r, 2);
        EXPECT_EQ(style.Pattern, SheetPatternSolid);
        EXPECT_EQ(style.PatternFG, 0x808000);
        EXPECT_EQ(style.FontColor, 0xFFFFFF);
        EXPECT_EQ(style.FontName, QStringLiteral("USABlack"));
    }
    EXPECT_EQ(book_.CellKind(4, 1), TSheetCellKind::Empty);
    EXPECT_EQ(book_.DefaultFontName(), QStringLiteral("Times New Roman"));
    // The fixture does not reset the company data, so the test clears it here.
    SetReportCompany({}, {});
}

TEST_F(TF1PriTest, BandStylesAndUserStylesKeepTheSelection)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10,10,10"), false);
    // The active cell is put away from the rows styled below, so a band call that leaves its own
    // selection behind is noticed.
    book_.SetActiveCell(9, 2);
    // The arguments are first column, number of columns, first row and number of rows. The user
    // style takes its own index before these four.
    writer.StyleColumnHeader(1, 3, 1, 1);
    writer.StyleTotalRow(1, 3, 2, 1);
    writer.StyleGrandTotalRow(1, 3, 3, 1);
    writer.StyleHighlight(1, 1, 4, 1, true);
    writer.StyleInfoRows(1, 3, 5, 2);
    writer.ApplyUserStyle(0, 1, 2, 7, 1);
    EXPECT_EQ(book_.Row(), 9);
    EXPECT_EQ(book_.SelStartRow(), 9);
    EXPECT_EQ(book_.SelEndCol(), 2);

    const TSheetStyle& header = book_.CellStyle(1, 2);
    EXPECT_EQ(header.PatternFG, 0xCDB83F);
    // The left edge of a middle cell is checked: the header draws lines between its columns too,
    // not only around the block.
    EXPECT_EQ(header.LeftStyle, SheetBorderThin);
    EXPECT_EQ(header.TopColor, 0xFF0000);
    EXPECT_EQ(book_.CellStyle(2, 1).TopStyle, SheetBorderThin);
    EXPECT_EQ(book_.CellStyle(2, 1).PatternFG, 0xE0E0A0);
    EXPECT_EQ(book_.CellStyle(3, 3).TopStyle, SheetBorderMedium);
    EXPECT_EQ(book_.CellStyle(4, 1).PatternFG, 0x80FFFF);
    EXPECT_EQ(book_.CellStyle(4, 1).RightColor, 0xFF0000);
    // The block starts at row 5 and is two rows high, so row 6, column 3 is its far corner.
    EXPECT_EQ(book_.CellStyle(6, 3).PatternFG, 0xE3E3E3);
    EXPECT_FALSE(book_.CellStyle(6, 3).Bold);
    const TSheetStyle& user = book_.CellStyle(7, 1);
    EXPECT_EQ(user.FontSize, 14);
    EXPECT_TRUE(user.Bold);
    EXPECT_EQ(user.PatternFG, 0xFFFFFF);
    EXPECT_THROW(writer.ApplyUserStyle(4, 1, 1, 1, 1), EBorvikaException);
}

TEST_F(TF1PriTest, PaletteComesFromPalwinAndMissingKeysKeepTheirValues)
{
    // Must be written before the palette is loaded. The text after the bar in the font name is a
    // remark and is dropped. The size that is not a number must leave the built-in 8 in place.
    installation_.WriteParameterFile(installation_.ProgramDir(), QStringLiteral("PALWIN.INI"),
                                     {QStringLiteral("DFontName=Arial | alap betű"), QStringLiteral("DFontSize=10"),
                                      QStringLiteral("FBackColor=255"), QStringLiteral("StyFSize2=20"),
                                      QStringLiteral("StyBShadow=1"), QStringLiteral("KFontSize=nem szám")});
    LoadListPalette();
    const TListPalette& p = ListPalette();
    EXPECT_EQ(p.DefaultFontName, QStringLiteral("Arial"));
    EXPECT_EQ(p.DefaultFontSize, 10);
    EXPECT_EQ(p.ColumnHeader.BackColor, 255);
    EXPECT_EQ(p.ColumnHeader.FontName, QStringLiteral("Times New Roman"));
    // The digit at the end of the key is the index of the user style: 2 changes entry 2, and entry
    // 1 keeps its 12.
    EXPECT_EQ(p.UserStyles[2].FontSize, 20);
    EXPECT_EQ(p.UserStyles[1].FontSize, 12);
    EXPECT_EQ(p.Highlight.FontSize, 8);
    for (const TListUserStyle& style : p.UserStyles)
        EXPECT_EQ(style.BorderShade, 1); // one ten-character key serves all four
}

TEST_F(TF1PriTest, PeriodTextNamesMonthsAndTheYearOnlyWhenItChanges)
{
    PrgIni().YearText = QStringLiteral("05");
    // The arguments are two dates as year, month and day. The second year is written only if it
    // differs from the first, as with 5 and 6, and a year of -1 leaves the year out.
    EXPECT_EQ(TF1Pri::FormatPeriodText(5, 1, 1, 5, 3, 31), QStringLiteral("2005. Január 1. - Március 31."));
    EXPECT_EQ(TF1Pri::FormatPeriodText(5, 12, 1, 6, 1, 31),
              QStringLiteral("2005. December 1. - 2006. Január 31."));
    EXPECT_EQ(TF1Pri::FormatPeriodText(-1, 2, 3, -1, 2, 28), QStringLiteral("Február 3. - Február 28."));
}

TEST_F(TF1PriTest, RowsPerPageFollowThePaperAndTurnWideListsToLandscape)
{
    book_.SetColWidthUnits(1);
    SetReportPaperSize(TPaperSize{297, 210});
    {
        // Row heights are in twips, 1440 to the inch, and an inch is 25.4 mm. A row of 255 twips
        // would be about 4.5 mm; A4's 297 mm less two one-inch margins leaves 246.2 mm, which
        // holds 54 whole rows.
        const double rowMm = book_.RowHeight(1) * 25.4 / 1440;
        TF1Pri narrow(book_, nullptr, QStringLiteral("10,10"), false);
        EXPECT_EQ(narrow.RowsPerPage, int((297 - 2 * 25.4) / rowMm));
        EXPECT_FALSE(book_.PrintLandscape());
    }
    TF1Book6 wide;
    wide.SetColWidthUnits(1);
    // Three columns of 40 characters are too wide for upright paper, so the constructor turns the
    // page by itself.
    TF1Pri writer(wide, nullptr, QStringLiteral("40,40,40"), false);
    EXPECT_TRUE(wide.PrintLandscape());
    EXPECT_GT(writer.RowsPerPage, 0);
    SetReportPaperSize(std::nullopt);
    TF1Book6 bad;
    // Margins of 7 inches at top and bottom take up 355.6 mm together, more than the height of an
    // A4 sheet. With no room for a row the constructor throws.
    bad.SetPrintTopMargin(7);
    bad.SetPrintBottomMargin(7);
    EXPECT_THROW(TF1Pri(bad, nullptr, QStringLiteral("10"), false), EBorvikaException);
}

} // namespace

namespace {

TEST_F(TF1PriTest, AFormulaThatDoesNotParseIsRefusedClearlyAndTheCellKept)
{
    TF1Pri writer(book_, nullptr, QStringLiteral("10"), false);
    // Gives the cell a value first, so the test can show that a refused formula leaves the old
    // content alone.
    writer.WriteCell(1, QStringLiteral("5"), 0);
    try {
        writer.WriteCell(1, QStringLiteral("SUM(A1"), 100);
        // Reached only if the unclosed bracket was accepted. FAIL records the failure and returns
        // from the test, so the checks below are not run as well.
        FAIL() << "a broken formula was taken";
    } catch (const EBorvikaException& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_DOUBLE_EQ(book_.Number(1, 1), 5);
    EXPECT_EQ(book_.CellKind(1, 1), TSheetCellKind::Number);
}

} // namespace
