/*
 * Looks up one user field of an article and, where a text field's number is 0 and its text is not
 * blank, has TTermekCalc evaluate the text. That calculator's OnFieldValue calls this same object
 * again, so a formula may name fields that hold formulas themselves. depth_ is shared by all these
 * calls and ends the recursion.
 */
#include "app/records/units/ArticleFieldValue.h"

#include "app/records/units/TMennyCalc.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/userfields/TCtkiegx.h"

namespace {

constexpr int kMaxDepth = 16;

QByteArray Fixed(const QByteArray& code, int width) { return code.leftJustified(width, ' ', true); }

} // namespace

TArticleFieldValue::TArticleFieldValue(TCtkiegx& fields, double formulaValue, bool nestedFormulas)
    : fields_(fields), formulaValue_(formulaValue), nestedFormulas_(nestedFormulas)
{
}

double TArticleFieldValue::operator()(const QByteArray& article, bool computeFormulas, const QByteArray& fieldCode)
{
    // Formulas that name each other would recurse without end; with 16 evaluations already open,
    // the lookup gives 0.
    if (!Sysr().cikkfield || depth_ >= kMaxDepth)
        return 0;
    const int number = fields_.FieldIndexOfCode(Fixed(fieldCode, 3));
    if (number == TCtkiegx::NoField)
        return 0;
    QByteArray key = Fixed(article, 8);
    const char type = fields_.GetFieldType(number);
    if (type == 'd')
        return fields_.GetFieldNumber(key.constData(), number);
    if (type != 'r')
        return 0;
    QString text = fields_.GetFieldText(key.constData(), number);
    int valueField = number;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        // In "[ABC](KER)" the "]" is at 4, so the three characters from 1 give "ABC". Without a
        // "]" the whole rest is the code, and the field stays the same.
        key = Fixed(ToCp1250(text.mid(1, close < 0 ? -1 : close - 1)), 8);
        const qsizetype open = close < 0 ? -1 : text.indexOf(u'(', close);
        if (open >= 0)
            valueField = fields_.FieldIndexOfCode(Fixed(ToCp1250(text.mid(open + 1, 3)), 3));
        if (valueField == TCtkiegx::NoField)
            return 0;
        text = fields_.GetFieldText(key.constData(), valueField);
    }
    double value = fields_.GetFieldNumber(key.constData(), valueField);
    if (computeFormulas && value == 0 && !text.trimmed().isEmpty()) {
        ++depth_;
        TTermekCalc calc(fields_.FieldDefFile());
        calc.OnFieldValue = [this](const QByteArray& a, bool c, const QByteArray& f) { return (*this)(a, c, f); };
        value = calc.Evaluate(text, key, formulaValue_, nestedFormulas_);
        --depth_;
    }
    return value;
}
