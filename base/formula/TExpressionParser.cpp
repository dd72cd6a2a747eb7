/*
 * Keeps the words an expression can use and the expressions compiled from them, and evaluates
 * those by index. A text goes through AddExpression, which compiles it once and hands out the
 * index that EvalExpression and EvalBoolean take later. Compiled steps hold raw pointers to words
 * and to their numbers, so a word in use may be freed only after ReplaceInCompiled has redirected
 * the steps to its successor; DefineStringFunction keeps to that order.
 */
#include "base/formula/TExpressionParser.h"

#include <QLocale>

#include <limits>

namespace {

QChar LocaleDecimalSeparator()
{
    // The parser works with a single character, so only the first one of the locale's decimal
    // point counts, and an empty one falls back to '.'.
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

// Qt knows no list separator; desktops that write decimals with a comma
// separate lists with a semicolon.
QChar ListSeparatorFor(QChar decimalSeparator)
{
    return decimalSeparator == u',' ? QChar(u';') : QChar(u',');
}

} // namespace

TCustomExpressionParser::TCustomExpressionParser()
    : TCustomExpressionParser(LocaleDecimalSeparator(), ListSeparatorFor(LocaleDecimalSeparator()))
{
}

TCustomExpressionParser::TCustomExpressionParser(QChar decimalSeparator, QChar argumentSeparator)
    : decimalSeparator_(decimalSeparator), argumentSeparator_(argumentSeparator)
{
}

TCustomExpressionParser::~TCustomExpressionParser() = default;

// Takes ownership. A word already stored under the same name is destroyed by the assignment, so no
// compiled step may still point at it.
void TCustomExpressionParser::AddWord(std::unique_ptr<TExprWord> word)
{
    const QString name = word->Name();
    words_[name] = std::move(word);
}

TExprWord* TCustomExpressionParser::FindWord(const QString& name) const
{
    auto it = words_.find(name.toLower());
    return it == words_.end() ? nullptr : it->second.get();
}

void TCustomExpressionParser::ReplaceWord(TExprWord* oldWord, TExprWord* newWord)
{
    // Steps point straight at a value word's number, so its stand-in must hold one too.
    if (oldWord->NArgs() != newWord->NArgs() || (oldWord->AsPointer() && !newWord->AsPointer())) {
        throw EExpressionError(QStringLiteral(
            "Error in math expression: Cannot replace variable/function NFuntionArg doesn't match"));
    }
    ReplaceInCompiled(oldWord, newWord);
}

void TCustomExpressionParser::DefineStringFunction(const QString& name, const QString& description,
                                                   TStringRoutine routine)
{
    auto word = std::make_unique<TSimpleStringFunction>(name, description, std::move(routine));
    // The old word's uses are redirected while it still exists; AddWord frees it afterwards. If
    // ReplaceWord throws, the new word is dropped and the old one stays defined.
    if (TExprWord* old = FindWord(name))
        ReplaceWord(old, word.get());
    AddWord(std::move(word));
}

TExpressionParser::TExpressionParser()
{
    DefineWords();
}

TExpressionParser::TExpressionParser(QChar decimalSeparator, QChar argumentSeparator)
    : TCustomExpressionParser(decimalSeparator, argumentSeparator)
{
    DefineWords();
}

int TExpressionParser::AddExpression(const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (std::size_t i = 0; i < expressions_.size(); ++i) {
        if (expressions_[i].Text.compare(text, Qt::CaseInsensitive) == 0) {
            currentIndex_ = int(i);
            return currentIndex_;
        }
    }
    // Compiled before anything is stored: when Compile throws, the list and the current index stay
    // as they were.
    auto code = Compile(text);
    expressions_.push_back({text, std::move(code)});
    currentIndex_ = int(expressions_.size()) - 1;
    return currentIndex_;
}

double TExpressionParser::EvalExpression(int index)
{
    if (index < 0 || index >= int(expressions_.size()))
        return std::numeric_limits<double>::quiet_NaN();
    return Evaluate(*expressions_[std::size_t(index)].Code);
}

bool TExpressionParser::EvalBoolean(int index)
{
    const double value = EvalExpression(index);
    // The last step of the chain gives the expression's type. An index out of range or an empty
    // chain counts as not Boolean, so it raises instead of passing NaN off as false.
    const bool boolean = index >= 0 && index < int(expressions_.size())
        && !expressions_[std::size_t(index)].Code->Chain.empty()
        && expressions_[std::size_t(index)].Code->Chain.back().Word->ResultType() == exprBoolean;
    if (!boolean)
        throw EParserException(QStringLiteral("Error in math expression: Expression is not boolean"));
    return std::abs(value) >= 0.1;
}

void TExpressionParser::ClearExpressions()
{
    // Indices handed out earlier are void from here on and will be given out again from 0; the
    // words stay defined.
    expressions_.clear();
    currentIndex_ = -1;
}

QString TExpressionParser::GetCurrentText() const
{
    if (currentIndex_ < 0 || currentIndex_ >= int(expressions_.size()))
        return {};
    // The spelling added first is kept: after "A+1" and then "a+1" this is still "A+1".
    return expressions_[std::size_t(currentIndex_)].Text;
}

void TExpressionParser::ReplaceInCompiled(TExprWord* oldWord, TExprWord* newWord)
{
    double* oldValue = oldWord->AsPointer();
    double* newValue = newWord->AsPointer();
    auto* newPattern = dynamic_cast<TSimpleStringFunction*>(newWord);
    for (Expression& expression : expressions_) {
        for (Step& step : expression.Code->Chain) {
            if (step.Word == oldWord)
                step.Word = newWord;
            // Arguments are addresses of numbers, so a step can use the old word without naming it
            // in Word. The reference makes the assignment change the step itself.
            for (double*& arg : step.Args) {
                if (oldValue && arg == oldValue)
                    arg = newValue;
            }
        }
        // A string function's call can sit among the literals and hold its function as a pattern,
        // which the loop over the steps does not reach.
        for (auto& literal : expression.Code->Literals) {
            auto* call = dynamic_cast<TSimpleStringFunction*>(literal.get());
            if (call && call->Pattern() == oldWord && newPattern)
                call->SetPattern(newPattern);
        }
    }
}
