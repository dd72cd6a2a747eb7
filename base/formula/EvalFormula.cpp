/*
 * Evaluates a formula by normalizing its text, compiling it to byte code and running that code
 * over the caller's values. A text that does not compile gets a second reading as a lone operand
 * number.
 */
#include "base/formula/EvalFormula.h"

#include "base/formula/FormulaCode.h"
#include "base/formula/Real48.h"

namespace {

// Blanks removed and the letters a-z upper-cased.
QString Normalized(const QString& formula)
{
    QString text;
    text.reserve(formula.size());
    for (QChar c : formula) {
        if (c == u' ')
            continue;
        text.append(c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c);
    }
    return text;
}

} // namespace

double EvalFormula(const QString& formula, std::span<const double> values, QString& errorText)
{
    QByteArray code;
    const QString compileError = CompileFormula(Normalized(formula), code);
    if (compileError.isEmpty()) {
        double result = 0;
        errorText = RunFormula(code, values, result);
        return result;
    }
    bool isNumber = false;
    const int operand = formula.mid(1).toInt(&isNumber);
    if (!isNumber) {
        errorText = compileError;
        return 0;
    }
    // Operands count from 1, so '#3' reads values[2]. Zero, a number past the end, or a value for
    // which RoundToReal48 answers nothing ends as an incorrect result.
    const auto value = operand >= 1 && std::size_t(operand) <= values.size()
        ? RoundToReal48(values[std::size_t(operand) - 1])
        : std::nullopt;
    if (!value) {
        errorText = FormulaCode::IncorrectResult;
        return 0;
    }
    errorText.clear();
    return *value;
}
