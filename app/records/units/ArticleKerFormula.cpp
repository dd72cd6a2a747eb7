/*
 * Evaluates the trimmed KER text with TTermekCalc, with no OnFieldValue set, so a field code in
 * the formula counts as 0 and only "XXX" brings a value.
 */
#include "app/records/units/ArticleKerFormula.h"

#include "app/records/units/TMennyCalc.h"
#include "base/userfields/TCtkiegx.h"

double ApplyArticleKerFormula(TCtkiegx& fields, const QByteArray& article, double quantity)
{
    const QByteArray key = article.leftJustified(8, ' ', true);
    const QString formula = fields.GetFieldTextByCode(key.constData(), "KER").trimmed();
    if (formula.isEmpty())
        return quantity;
    TTermekCalc calc(fields.FieldDefFile());
    return calc.Evaluate(formula, key, quantity, false);
}
