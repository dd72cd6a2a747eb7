// The syntax of the formulas the sheet computes, checked before a formula
// text reaches the formula engine (whose own parser trusts its input):
// numbers, "texts", cell references (A1, $B$2, Sheet!C3, 'My sheet'!D4),
// ranges of two cells, the operators + - * / ^ & = <> < > <= >=, one sign
// before an operand, parentheses, the functions the engine computes, and the
// #REF! that a deleted reference leaves behind.
#pragma once

#include <QString>

#include <functional>

enum class TSheetFormulaFault {
    None,
    Syntax,          // the text is no formula
    UnknownName,     // a function or name the sheet does not compute: #NAME?
    BadReference,    // a cell outside the sheet, a missing sheet, a range of more
                     // than 65536 cells or with its corners swapped, #REF!: #REF!
};

// formula: without its leading "="; sheetExists tells whether a sheet of
// that exact name is in the workbook.
TSheetFormulaFault SheetCheckFormula(const QString& formula,
                                     const std::function<bool(const QString& sheet)>& sheetExists);
