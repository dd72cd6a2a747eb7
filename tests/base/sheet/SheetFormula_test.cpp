/*
 * Exercises workbook formulas from entry to result: text goes in through SetFormula or SetEntry,
 * is checked, computed, and read back as a number, shown text or typed value, while Formula and
 * Entry return its source. Cells are addressed as row, then column, both from 1, on whichever
 * sheet SetSheet last selected, so the order of SetSheet calls decides what a read means. Each
 * test builds its own book, whose first sheet answers to the name Lap1. A few checks call the
 * reference-rewriting functions on plain strings, apart from any book.
 */
#include "base/sheet/TF1Book6.h"

#include "base/sheet/SheetReferences.h"

#include "base/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetFormulaTest, SumArithmeticAndOtherSheets)
{
    TF1Book6 book;
    for (int r = 1; r <= 3; ++r)
        book.SetNumber(r, 1, r * 10);
    book.SetText(4, 1, QStringLiteral("összesen")); // a text in the range is ignored
    book.SetFormula(5, 1, QStringLiteral("sum(A1:A4)"));
    // SetEntry takes the text as typed, with its leading equals sign, while SetFormula above takes
    // the bare formula. Here B5 is 10*2+30/3 = 30.
    book.SetEntry(5, 2, QStringLiteral("=A1*2+A3/3"));
    book.InsertSheets(2, 1);
    book.SetSheetName(2, QStringLiteral("Második lap"));
    book.SetSheet(2);
    // A5 is itself a formula, so this cell tests a chain across sheets: 10+20+30 gives 60, plus 1
    // is 61.
    book.SetEntry(1, 1, QStringLiteral("='Lap1'!A5+1"));
    EXPECT_EQ(book.Number(1, 1), 61);
    book.SetSheet(1);
    EXPECT_EQ(book.Number(5, 1), 60);
    EXPECT_EQ(book.Number(5, 2), 30);
    EXPECT_EQ(book.Formula(5, 1), QStringLiteral("sum(A1:A4)"));
    EXPECT_EQ(book.Entry(5, 1), QStringLiteral("=sum(A1:A4)"));

    // A change recomputes every dependant, on this sheet and the other one.
    book.SetNumber(1, 1, 100);
    EXPECT_EQ(book.Number(5, 1), 150);
    EXPECT_EQ(book.Number(5, 2), 210);
    book.SetSheet(2);
    EXPECT_EQ(book.Number(1, 1), 151);
    // Inserting a sheet rebuilds the engine; results stay right.
    book.InsertSheets(1, 1);
    // There is no SetSheet after the insertion: the selection has to follow the sheet that held
    // it, since A1 on Lap1 would read 100 instead of 151.
    EXPECT_EQ(book.Number(1, 1), 151);
}

TEST(SheetFormulaTest, RenamedSheetKeepsItsReferences)
{
    TF1Book6 book;
    book.SetNumber(1, 1, 4);
    book.InsertSheets(2, 1);
    book.SetSheet(2);
    book.SetFormula(1, 1, QStringLiteral("Lap1!A1*2+Lap1!A1"));
    book.SetSheetName(1, QStringLiteral("1 lapig"));
    // The new name starts with a digit and contains a space, so both references gain quotes; a
    // later rename to a plain word drops them again. The value stays 4*2+4 = 12 throughout.
    EXPECT_EQ(book.Formula(1, 1), QStringLiteral("'1 lapig'!A1*2+'1 lapig'!A1"));
    EXPECT_EQ(book.Number(1, 1), 12);
    book.SetSheetName(1, QStringLiteral("Adatok"));
    EXPECT_EQ(book.Formula(1, 1), QStringLiteral("Adatok!A1*2+Adatok!A1"));
    EXPECT_EQ(book.Number(1, 1), 12);
    // Other sheets' names and texts stay as they are.
    EXPECT_EQ(SheetRenameSheetInFormula(QStringLiteral("XLap1!A1+'Lap1'!B2&\"Lap1!A1\""),
                                     QStringLiteral("Lap1"), QStringLiteral("It's")),
              QStringLiteral("XLap1!A1+'It''s'!B2&\"Lap1!A1\""));
}

TEST(SheetFormulaTest, InsertedAndDeletedRowsMoveReferences)
{
    TF1Book6 book;
    for (int r = 1; r <= 4; ++r)
        book.SetNumber(r, 1, r);
    // Mixes a range, an absolute and a relative reference, so each kind is followed through the
    // same moves. The value is 10+4*1 = 14.
    book.SetFormula(6, 1, QStringLiteral("SUM(A1:A4)+$A$4*A1"));
    book.InsertSheets(2, 1);
    book.SetSheet(2);
    book.SetFormula(1, 1, QStringLiteral("Lap1!A3&\"A3\""));
    book.SetSheet(1);

    book.InsertRange(2, 1, 3, 1, SheetShiftRows); // two rows above row 2
    // The formula itself slid from row 6 to row 8. The range grows because its end moved from A4
    // to A6 while its start stayed; the dollar signs do not stop an absolute reference from
    // following its cell.
    EXPECT_EQ(book.Formula(8, 1), QStringLiteral("SUM(A1:A6)+$A$6*A1"));
    EXPECT_EQ(book.Number(8, 1), 14);
    book.SetSheet(2);
    // References from another sheet move too, but the "A3" inside the string literal is text and
    // must stay.
    EXPECT_EQ(book.Formula(1, 1), QStringLiteral("Lap1!A5&\"A3\""));
    book.SetSheet(1);

    book.DeleteRange(1, 1, 1, 1, SheetShiftRows); // the first row, which A1 names
    // Losing one end shrinks a range, from A1:A6 to A1:A5, whereas a single reference to the
    // deleted cell turns into #REF!.
    EXPECT_EQ(book.Formula(7, 1), QStringLiteral("SUM(A1:A5)+$A$5*#REF!"));
    EXPECT_EQ(book.Value(7, 1).Type, TSheetValue::Kind::Error);
    book.DeleteRange(1, 1, 5, 1, SheetShiftRows);
    // Now the whole range A1:A5 is gone, so nothing is left to shrink to and the range becomes
    // #REF! as well.
    EXPECT_EQ(book.Formula(2, 1), QStringLiteral("SUM(#REF!)+#REF!*#REF!"));

    // A move names its sheet, the block that shifts (top row, left column, bottom row, right
    // column) and the row and column offsets; a deletion adds a flag and the removed block. In the
    // second case columns B and C go and D shifts left by 2, so B1:D1 ends as B1:B1. LOG10 looks
    // like a cell name but is a function, so it stays.
    struct Case {
        const char* formula;
        TSheetMove move;
        const char* moved;
    } cases[] = {
        {"B2+C3", {"Lap1", {1, 3, TF1Book6::kMaxRow, TF1Book6::kMaxCol}, 0, 2}, "B2+E3"},
        {"SUM(B1:D1)", {"Lap1", {1, 4, TF1Book6::kMaxRow, TF1Book6::kMaxCol}, 0, -2, true, {1, 2, TF1Book6::kMaxRow, 3}}, "SUM(B1:B1)"},
        {"LOG10(A1)+'Lap1'!B2", {"Lap1", {1, 1, TF1Book6::kMaxRow, TF1Book6::kMaxCol}, 1, 0}, "LOG10(A2)+'Lap1'!B3"},
        {"Masik!A1+A1", {"Masik", {1, 1, TF1Book6::kMaxRow, TF1Book6::kMaxCol}, 1, 0}, "Masik!A2+A1"},
    };
    // The second argument is the sheet the formula stands on. It decides what a bare A1 means,
    // which is why a move on Masik leaves the unqualified A1 alone.
    for (const auto& c : cases)
        EXPECT_EQ(SheetMoveReferences(QString::fromUtf8(c.formula), QStringLiteral("Lap1"), c.move),
                  QString::fromUtf8(c.moved));
}

TEST(SheetFormulaTest, CircularReferenceShowsAnErrorValue)
{
    TF1Book6 book;
    book.SetFormula(1, 1, QStringLiteral("B1+1"));
    // This entry closes the loop. It is accepted rather than refused, and both cells then show an
    // error.
    book.SetFormula(1, 2, QStringLiteral("A1+1"));
    EXPECT_EQ(book.Value(1, 1).Type, TSheetValue::Kind::Error);
    EXPECT_TRUE(book.Text(1, 2).startsWith(u'#'));
    // The shortest loop: a cell that names itself.
    book.SetFormula(2, 1, QStringLiteral("A2"));
    EXPECT_EQ(book.Value(2, 1).Type, TSheetValue::Kind::Error);
}

TEST(SheetFormulaTest, ErrorAndTextResults)
{
    TF1Book6 book;
    book.SetFormula(1, 1, QStringLiteral("1/0"));
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("#DIV/0!"));
    book.SetText(1, 2, QStringLiteral("al"));
    book.SetFormula(1, 3, QStringLiteral("B1&\"ma\""));
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("alma"));
}

TEST(SheetFormulaTest, FormulaThatDoesNotParseIsRefusedAndCellKept)
{
    TF1Book6 book;
    book.SetNumber(1, 1, 5);
    for (const char* bad : {"=SUM(A1", "=1+*2", "=A1:"}) {
        try {
            book.SetEntry(1, 1, QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const EBorvikaException& e) {
            // The message has to quote the rejected entry, so the user can see which text was
            // refused.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(bad))) << e.Message().toStdString();
        }
        EXPECT_EQ(book.Number(1, 1), 5) << bad;
    }
}

// Texts that once reached the formula engine's parser and crashed it, hung
// it or ended the program are refused when typed, and the cell keeps its value.
TEST(SheetFormulaTest, TextsThatAreNoFormulaAreRefused)
{
    // The literal with \xff is split because a hex escape would otherwise swallow the following 0.
    // Several entries sit close to accepted forms: =--1 is refused though 2*-A1 computes, and =SUM
    // (1) though spaces around plain parentheses are fine.
    const QByteArray cases[] = {
        "=" + QByteArray(17, '\''),
        QByteArray("=$ 0000000\xff\xff\xff" "0"),
        "=$3", "=S:S", "=S:1", "=A:A", "=1:1", "=Lap1!A1:Lap1!B2", "=IF(1,2)", "=PI(1)", "=SUM()",
        "=--1", "=1E3", "=.5", "=\"a\"\"b\"", "=SUM(1,)", "=A1 B1", "=SUM (1)", "='Lap1'", "=A1!",
        "=#N/A", "=" + QByteArray(100, '(') + "1" + QByteArray(100, ')'), "=\"abc", "=1+", "=A1)",
    };
    TF1Book6 book;
    book.SetNumber(1, 1, 5);
    for (const QByteArray& bad : cases) {
        EXPECT_THROW(book.SetEntry(1, 1, QString::fromUtf8(bad)), EBorvikaException) << bad.constData();
        EXPECT_EQ(book.Number(1, 1), 5) << bad.constData();
    }
}

// Formulas the engine cannot compute are taken and show their error value;
// their dependants show it too.
TEST(SheetFormulaTest, UnknownFunctionsAndMissingCellsGiveErrorValues)
{
    // Column IW is number 257 and row 1048577 is one past 2^20; both lie off the sheet. Ranges
    // written backwards give #REF! instead of being swapped, and 'lap1' fails because sheet names
    // are matched by case, unlike function and cell names.
    const struct {
        const char* formula;
        const char* value;
    } cases[] = {
        {"TEXT(1,\"0\")", "#NAME?"}, {"ABS(-1)", "#NAME?"},  {"NINCS(1)+1", "#NAME?"}, {"ALMA", "#NAME?"},
        {"SUBTOTAL(9,A1:A2)", "#NAME?"}, {"Nincs!A1", "#REF!"}, {"IW1", "#REF!"},      {"A1048577", "#REF!"},
        {"SUM(A1:IW2)", "#REF!"}, {"SUM(A2:A1)", "#REF!"}, {"SUM(B1:A2)", "#REF!"},       {"#REF!+1", "#REF!"},   {"'lap1'!A1", "#REF!"},
    };
    for (const auto& c : cases) {
        TF1Book6 book;
        book.SetNumber(1, 1, 2);
        book.SetFormula(2, 1, QString::fromUtf8(c.formula));
        book.SetFormula(3, 1, QStringLiteral("A2*2"));
        EXPECT_EQ(book.Value(2, 1).Type, TSheetValue::Kind::Error) << c.formula;
        EXPECT_EQ(book.Text(2, 1), QString::fromUtf8(c.value)) << c.formula;
        EXPECT_EQ(book.Value(3, 1).Type, TSheetValue::Kind::Error) << c.formula;
        // The entry must come back unchanged even though it cannot be computed, so that the user
        // can correct it.
        EXPECT_EQ(book.Entry(2, 1), u'=' + QString::fromUtf8(c.formula));
    }
}

TEST(SheetFormulaTest, FunctionsOperatorsAndReferencesOfTheGrammarCompute)
{
    TF1Book6 book;
    book.SetNumber(1, 1, 2);
    book.SetNumber(2, 1, 7);
    book.SetText(3, 1, QStringLiteral("alma"));
    book.InsertSheets(2, 2);
    book.SetSheetName(2, QStringLiteral("It's"));
    book.SetSheetName(3, QStringLiteral("Második"));
    book.SetSheet(2);
    book.SetNumber(1, 1, 10);
    book.SetSheet(3);
    book.SetNumber(1, 1, 20);
    book.SetSheet(1);
    // Comparisons show as 1 or 0, not as words. LEFT without a count takes one character, and a
    // leading minus binds before the sum: -2*2+8 = 4.
    const struct {
        const char* formula;
        const char* text;
    } cases[] = {
        {"IF(A1>1,\"nagy\",\"kicsi\")", "nagy"}, {"LEFT(A3,2)", "al"}, {"LEFT(A3)", "a"}, {"LEN(A3)", "4"},
        {"MAX(A1,A2)+MIN($A$1,A2)", "9"}, {"1+SUM($A$1:A2)", "10"}, {"SUM(A1:A2)+SUM(B1:B65536)", "9"}, {"SUM(B1:C32768)", "0"}, {"AVERAGE(A1:A2)", "4.5"}, {"COUNTA(A1:A3)", "3"},
        {"CONCATENATE(A3,\"fa\")", "almafa"}, {"INT(A2/A1)", "3"}, {"-A1*2+2^3", "4"}, {"2*-A1", "-4"},
        {"'It''s'!A1+Második!A1", "30"}, {"SUM('Második'!A1:B2, 1)", "21"}, {" ( A1 + 1 ) * 2 ", "6"},
        {"A1<>2", "0"}, {"A2>=7", "1"}, {"1.5+1.", "2.5"}, {"A3&\"\"", "alma"}, {"INT(PI())", "3"},
        {"sum(a1:a2)", "9"},
    };
    for (const auto& c : cases) {
        // All cases reuse A5, which lies outside the ranges in the table, so no case feeds on its
        // own result.
        book.SetFormula(5, 1, QString::fromUtf8(c.formula));
        EXPECT_EQ(book.Text(5, 1), QString::fromUtf8(c.text)) << c.formula;
    }
}

// Ranges larger than the engine tracks quickly (whole columns, the whole
// sheet) count the cells their sheet uses, also those entered later; one
// still too large after that is #REF!.
TEST(SheetFormulaTest, WholeColumnAndSheetRangesCountTheUsedCells)
{
    TF1Book6 book;
    book.InsertSheets(2, 1);
    book.SetSheet(1);
    book.SetNumber(1, 1, 2);
    book.SetNumber(3, 2, 5);
    book.SetFormula(1, 3, QStringLiteral("SUM(A1:A1048576)"));
    book.SetFormula(2, 3, QStringLiteral("COUNTA(A1:B1048576)"));
    book.SetFormula(3, 3, QStringLiteral("SUM(A2000:A1048576)+SUM($B$1:B65536)"));
    book.SetSheet(2);
    book.SetFormula(1, 1, QStringLiteral("SUM(Lap1!A1:IU1048576)"));
    // Leaves sheet 2 selected. Callers that go on to edit sheet 1 must select it again, and the
    // Formula check further down relies on sheet 2 being current.
    const auto texts = [&book] {
        book.SetSheet(1);
        QStringList shown{book.Text(1, 3), book.Text(2, 3), book.Text(3, 3)};
        book.SetSheet(2);
        return shown << book.Text(1, 1);
    };
    // The last sum also takes in the formulas in column C: 2+5 from the numbers plus 2+2+5 from C1
    // to C3 gives 16.
    EXPECT_EQ(texts(), (QStringList{"2", "2", "5", "16"}));
    book.SetSheet(1);
    book.SetNumber(5000, 1, 3);
    book.SetNumber(100000, 2, 1);
    book.SetFormula(4, 3, QStringLiteral("SUM(B1:B1048576)"));
    // B100000 lies below B65536, so C3 is 3+5 = 8. The sheet sum is 5 for column A, 6 for B and
    // 5+4+8+6 for C, which makes 34.
    EXPECT_EQ(texts(), (QStringList{"5", "4", "8", "34"}));
    EXPECT_EQ(book.Formula(1, 1), QStringLiteral("SUM(Lap1!A1:IU1048576)"));
    book.SetSheet(1);
    // One far cell is enough: the used area now spans 100000 rows by 20 columns instead of 3, so
    // the sheet-wide range is too large even when trimmed. The ranges within columns A and B keep
    // their results.
    book.SetNumber(100000, 20, 1);
    EXPECT_EQ(texts(), (QStringList{"5", "4", "8", "#REF!"}));
}

TEST(SheetFormulaTest, FormulaNamingADeletedSheetShowsRef)
{
    TF1Book6 book;
    book.InsertSheets(2, 1);
    book.SetSheet(2);
    book.SetNumber(1, 1, 3);
    book.SetSheet(1);
    book.SetFormula(1, 1, QStringLiteral("Lap2!A1*2"));
    EXPECT_EQ(book.Number(1, 1), 6);
    book.DeleteSheets(2, 1);
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("#REF!"));
    // Unlike deleted cells, a deleted sheet leaves the formula text as it was; the value alone
    // turns into #REF!.
    EXPECT_EQ(book.Formula(1, 1), QStringLiteral("Lap2!A1*2"));
}

TEST(SheetFormulaTest, SortedAndClearedCellsRecompute)
{
    TF1Book6 book;
    book.SetNumber(1, 1, 3);
    book.SetNumber(2, 1, 1);
    book.SetFormula(1, 3, QStringLiteral("A1*10"));
    EXPECT_EQ(book.Number(1, 3), 30);
    book.Sort(1, 1, 2, 1, true, {1});
    EXPECT_EQ(book.Number(1, 3), 10); // the formula stayed outside the sorted range
    book.SetFormula(1, 2, QStringLiteral("A1*2+$A$2"));
    // A negative key sorts downwards, so the rows swap and the formula travels from B1 to B2. Its
    // relative reference follows to A2 while $A$2 stays, giving 1*2+1 = 3.
    book.Sort(1, 1, 2, 2, true, {-1});
    EXPECT_EQ(book.Formula(2, 2), QStringLiteral("A2*2+$A$2"));
    EXPECT_EQ(book.Number(2, 2), 3);
    TF1Book6 other;
    // From B2 to E5 is three rows down and three columns right, so A2 becomes D5.
    other.CopyRange(5, 5, 5, 5, book, 2, 2, 2, 2);
    EXPECT_EQ(other.Formula(5, 5), QStringLiteral("D5*2+$A$2"));
    // One row up from row 1 leaves the sheet; a range with an end outside is lost as a whole.
    EXPECT_EQ(SheetOffsetReferences(QStringLiteral("SUM(A1:B2)+A1"), -1, 0), QStringLiteral("SUM(#REF!)+#REF!"));
    book.Sort(1, 1, 2, 1, true, {1});
    book.ClearRange(1, 1, 1, 1, SheetClearAll);
    // The cleared cell counts as zero in arithmetic, so the dependant shows 0 and not an error.
    EXPECT_EQ(book.Number(1, 3), 0);
}

} // namespace

namespace {

// Multiplication and division bind alike and go left to right: a chain of
// both is no nested division.
TEST(SheetFormulaTest, MultiplicationsAndDivisionsGoLeftToRight)
{
    struct Case {
        const char* formula;
        double expected;
    };
    // Grouping to the right would show up clearly: 1000/30*2 is about 66.7, but 1000/(30*2) about
    // 16.7. Powers go left to right too, so 2^3^2 is 8^2 = 64 and not 2^9 = 512.
    const Case cases[] = {
        {"=A1/365*B1*5.5/100", 1000.0 / 365 * 30 * 5.5 / 100},
        {"=A1/B1*2", 1000.0 / 30 * 2},
        {"=A1/B1/2", 1000.0 / 30 / 2},
        {"=A1-B1-10", 960},
        {"=A1-B1+10", 980},
        {"=2^3^2", 64},
        {"=-A1/B1*2", -1000.0 / 30 * 2},
        {"=SUM(A1:B1)/10*2", 206},
        {"=IF(A1>B1,A1/B1*2,0)", 1000.0 / 30 * 2},
        {"=(A1-B1)/B1*100", 970.0 / 30 * 100},
        {"=A1+B1*2/4", 1015},
    };
    TF1Book6 book;
    book.SetNumber(1, 1, 1000);
    book.SetNumber(1, 2, 30);
    // Formulas start on row 2 because row 1 holds the operands A1 and B1.
    int row = 2;
    for (const Case& c : cases) {
        book.SetEntry(row, 1, QString::fromLatin1(c.formula));
        // The quotients have no exact binary form, hence a tolerance instead of equality.
        EXPECT_NEAR(book.Number(row, 1), c.expected, 1e-9) << c.formula;
        ++row;
    }
}

} // namespace
