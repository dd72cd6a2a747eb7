// The syntax of the formulas the sheet computes, checked before a formula
// text reaches the formula engine (whose own parser trusts its input):
// numbers, "texts", cell references (A1, $B$2, Sheet!C3, 'My sheet'!D4),
// ranges of two cells, the operators + - * / ^ & = <> < > <= >=, one sign
// before an operand, parentheses, the functions the engine computes, and the
// #REF! that a deleted reference leaves behind.
#pragma once

#include <QList>
#include <QString>

#include <functional>

enum class TSheetFormulaFault {
    None,
    Syntax,          // the text is no formula
    UnknownName,     // a function or name the sheet does not compute: #NAME?
    BadReference,    // a cell outside the sheet, a missing sheet, a range with its
                     // corners swapped, #REF!: #REF!
};

// A range of two cells as the formula's text names it: where its corners
// stand in the text (after any sheet prefix) and which cells they are.
struct TSheetFormulaRange {
    qsizetype Start = 0;
    qsizetype Length = 0;
    QString Sheet;  // empty: the sheet of the formula
    int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
};

// formula: without its leading "="; sheetExists tells whether a sheet of
// that exact name is in the workbook. ranges, when given, receives the
// ranges on the sheet that the formula names.
TSheetFormulaFault SheetCheckFormula(const QString& formula,
                                     const std::function<bool(const QString& sheet)>& sheetExists,
                                     QList<TSheetFormulaRange>* ranges = nullptr);

// The formula as the formula engine is to compute it: every operation in
// parentheses of its own, so that a chain of one precedence goes from left to
// right (A1/B1*2 is (A1/B1)*2) as a sheet computes it. A text that is no
// formula comes back as it is.
QString SheetGroupedFormula(const QString& formula);
