// Formulas typed with plain numbers, as the formula calculator takes them.
#pragma once

#include <QString>

// Every number (a run of digits and '.' that no letter, digit, '.' or
// operand '#' stands before) gets the calculator's constant prefix 'C':
// "#1*2.5" becomes "#1*C2.5".
QString MarkFormulaConstants(const QString& formula);
