/*
 * Copies the formula character by character, adding the prefix where a number starts.
 */
#include "base/formula/FormulaConstants.h"

QString MarkFormulaConstants(const QString& formula)
{
    QString out;
    out.reserve(formula.size() + 8);
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula[i];
        if (c.isDigit()) {
            const QChar before = i == 0 ? QChar() : formula[i - 1];
            // In "12" only the 1 is marked, since a digit precedes the 2.
            if (i == 0 || !(before.isLetterOrNumber() || before == u'.' || before == u'#'))
                out += u'C';
        }
        out += c;
    }
    return out;
}
