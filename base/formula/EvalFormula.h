// The formula calculator: a small arithmetic language over a caller's array
// of numbers, used for unit-of-measure conversions, computed article fields
// and the numeric expressions of the script interpreter.
//
// '#n' is the n-th value (from 1, one or two digits), 'C' starts a constant
// ('C-2.5E+1'), + - * / with the usual precedence, brackets of three shapes
// and the functions ARCTAN, COS, SIN, EXP, LN, SQR, SQRT, INT, FRA, RAD, PI,
// LOG, EX, TAN, DEG, ROUND and CEIL. Blanks are ignored and letters may be in
// either case. Every result has the precision of the 6-byte real format.
#pragma once

#include <QString>

#include <span>

// The value of the formula. errorText is empty on success; otherwise it is a
// compile message ("Hiányzó operátor", "Záró zárójel hiányzik", "Hiányzó
// operandus", "Hiányzó második operandus", "Ismeretlen függvény"),
// "incorrect result" for a failed evaluation (a bad operand number
// included) or "calculator stack overflow".
//
// A formula that does not compile but whose text after the first character
// is a whole number n answers values[n]: that is how a lone operand '#3' is
// evaluated.
double EvalFormula(const QString& formula, std::span<const double> values, QString& errorText);
