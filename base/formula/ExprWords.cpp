/*
 * Gives the evaluation rules of words that hold no number and of string functions. A string
 * function starts as a pattern without operands, and a bound copy keeps raw pointers to its
 * pattern and operands, so these must outlive it. Each evaluation reads the operand texts anew.
 */
#include "base/formula/ExprWords.h"

#include <cmath>
#include <limits>

TGeneratedVariable::TGeneratedVariable(const QString& name)
    : TDoubleConstant(name, std::numeric_limits<double>::quiet_NaN())
{
}

double TStringConstant::Evaluate(TExprArgs)
{
    return std::numeric_limits<double>::quiet_NaN();
}

double TPunctuation::Evaluate(TExprArgs)
{
    return std::numeric_limits<double>::quiet_NaN();
}

TFunction::TFunction(const QString& name, const QString& description, int nArgs, TExprFunc routine,
                     bool isOperator, int priority)
    : TExprWord(name), description_(description), nArgs_(nArgs), routine_(std::move(routine)),
      isOperator_(isOperator), priority_(priority)
{
    // Six arguments pass and seven throw.
    if (nArgs > 6)
        throw EParserException(QStringLiteral("Too many arguments"));
}

// The base gets an empty routine, which would throw if called; the Evaluate override must
// therefore never defer to TFunction.
TSimpleStringFunction::TSimpleStringFunction(const QString& name, const QString& description,
                                             TStringRoutine routine)
    : TFunction(name, description, 2, {}), routine_(std::move(routine))
{
}

TSimpleStringFunction::TSimpleStringFunction(TSimpleStringFunction* pattern, TExprWord* operand1,
                                             TExprWord* operand2)
    : TFunction(pattern->Name(), pattern->Description(), 0, {}), routine_(pattern->routine_),
      pattern_(pattern), operand1_(operand1), operand2_(operand2)
{
}

TSimpleStringFunction::TSimpleStringFunction(const QString& name, TStringRoutine routine,
                                             TExprWord* operand1, TExprWord* operand2)
    : TFunction(name, {}, 0, {}), routine_(std::move(routine)), operand1_(operand1), operand2_(operand2)
{
}

bool TSimpleStringFunction::CanVary() const
{
    return (operand1_ && operand1_->CanVary()) || (operand2_ && operand2_->CanVary());
}

double TSimpleStringFunction::Evaluate(TExprArgs)
{
    // A bound copy runs its pattern's current routine rather than the one copied at construction,
    // so SetPattern redirects it.
    const TStringRoutine& routine = pattern_ ? pattern_->routine_ : routine_;
    // Only an unbound pattern lacks the first operand; a missing second one is passed as an empty
    // string.
    if (!operand1_)
        return std::numeric_limits<double>::quiet_NaN();
    return routine(operand1_->AsString(), operand2_ ? operand2_->AsString() : QString());
}
