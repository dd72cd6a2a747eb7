// Compiles formula text into the postfix code of FormulaCode.h. Operands are
// emitted in text order and operators by priority ("*" "/" before "+" "-",
// left to right within one priority); a bracket group is compiled on its own
// and spliced in, followed by its function byte when a name precedes it.
#include "base/formula/FormulaCode.h"

#include "base/formula/Real48.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace FormulaCode;

// In the order of their bytes from FirstFunction.
constexpr std::array<const char*, 17> FunctionNames = {
    "ARCTAN", "COS", "SIN", "EXP", "LN", "SQR", "SQRT", "INT", "FRA",
    "RAD", "PI", "LOG", "EX", "TAN", "DEG", "ROUND", "CEIL"};

bool IsOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }
bool IsOpening(QChar c) { return c == u'(' || c == u'[' || c == u'{'; }
bool IsClosing(QChar c) { return c == u')' || c == u']' || c == u'}'; }
bool IsBracket(QChar c) { return IsOpening(c) || IsClosing(c); }
bool FormulaCompilerIsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSign(QChar c) { return c == u'+' || c == u'-'; }
int Priority(QChar op) { return op == u'*' || op == u'/' ? 2 : 1; }
char OperatorByte(QChar op) { return char(op.unicode() - 48); }

// A sign directly after "C" or "E" belongs to a constant.
bool HoldsOperatorOrBracket(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsBracket(c) || c == u'*' || c == u'/')
            return true;
        if (IsSign(c) && !(i > 0 && (text[i - 1] == u'C' || text[i - 1] == u'E')))
            return true;
    }
    return false;
}

// The name's first six characters against the table; 0 when unknown.
unsigned char FunctionByte(const QString& name)
{
    const QString key = name.left(6);
    for (std::size_t i = 0; i < FunctionNames.size(); ++i) {
        if (key == QLatin1String(FunctionNames[i]))
            return static_cast<unsigned char>(FirstFunction + i);
    }
    return 0;
}

// Index of the closing bracket of the opening one at `open`; any closing
// bracket closes any opening one. -1 when there is none.
qsizetype MatchingClose(const QString& text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (IsOpening(text[i]))
            ++depth;
        else if (IsClosing(text[i]) && --depth == 0)
            return i;
    }
    return -1;
}

// Bracket groups nested deeper than this are refused, so that no text can
// exhaust the compiler's own stack.
constexpr int MaxNesting = 1000;

int NestingDepth(const QString& text)
{
    int depth = 0, deepest = 0;
    for (QChar c : text) {
        if (IsOpening(c))
            deepest = std::max(deepest, ++depth);
        else if (IsClosing(c))
            --depth;
    }
    return deepest;
}

class Compiler {
public:
    Compiler(const QString& text, QByteArray& code) : text_(text), code_(code) {}

    // The whole text as a formula: items joined by operators.
    QString Formula()
    {
        std::vector<QChar> pending;
        int operators = 0;
        if (QString error = Item(); !error.isEmpty())
            return error;
        for (;;) {
            if (QString error = SkipToOperator(); !error.isEmpty())
                return error;
            if (pos_ == text_.size())
                break;
            const QChar op = text_[pos_++];
            if (pos_ == text_.size())
                return operators == 0 ? MissingSecondOperand : MissingOperand;
            ++operators;
            while (!pending.empty() && Priority(pending.back()) >= Priority(op)) {
                code_.append(OperatorByte(pending.back()));
                pending.pop_back();
            }
            pending.push_back(op);
            if (QString error = Item(); !error.isEmpty())
                return error;
        }
        while (!pending.empty()) {
            code_.append(OperatorByte(pending.back()));
            pending.pop_back();
        }
        return {};
    }

private:
    // An operand, a constant or a bracket group with an optional function name.
    QString Item()
    {
        if (pos_ == text_.size() || IsOperator(text_[pos_]) || IsClosing(text_[pos_]))
            return MissingOperand;
        qsizetype runEnd = pos_;
        while (runEnd < text_.size() && !IsOperator(text_[runEnd]) && !IsBracket(text_[runEnd]))
            ++runEnd;
        if (runEnd < text_.size() && IsOpening(text_[runEnd]))
            return Group(text_.mid(pos_, runEnd - pos_), runEnd);
        if (text_[pos_] == u'#')
            return Operand();
        if (text_[pos_] == u'C')
            return Constant();
        return MissingOperand;
    }

    QString Group(const QString& name, qsizetype open)
    {
        unsigned char function = 0;
        if (!name.isEmpty()) {
            function = FunctionByte(name);
            if (function == 0)
                return UnknownFunction;
        }
        const qsizetype close = MatchingClose(text_, open);
        if (close < 0)
            return MissingClosingBracket;
        const QString inner = text_.mid(open + 1, close - open - 1);
        if (inner.isEmpty())
            return MissingOperand;
        if (QString error = Compiler(inner, code_).Formula(); !error.isEmpty())
            return error;
        if (function != 0)
            code_.append(char(function));
        pos_ = close + 1;
        return {};
    }

    QString Operand()
    {
        if (pos_ + 1 >= text_.size() || !FormulaCompilerIsDigit(text_[pos_ + 1]))
            return MissingOperand;
        int number = text_[pos_ + 1].digitValue();
        pos_ += 2;
        if (pos_ < text_.size() && FormulaCompilerIsDigit(text_[pos_]))
            number = number * 10 + text_[pos_++].digitValue();
        code_.append(char(number));
        return {};
    }

    QString Constant()
    {
        const qsizetype start = ++pos_;
        if (pos_ < text_.size() && IsSign(text_[pos_]))
            ++pos_;
        while (pos_ < text_.size() && (FormulaCompilerIsDigit(text_[pos_]) || text_[pos_] == u'.'))
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'E') {
            ++pos_;
            if (pos_ < text_.size() && IsSign(text_[pos_]))
                ++pos_;
            while (pos_ < text_.size() && FormulaCompilerIsDigit(text_[pos_]))
                ++pos_;
        }
        bool ok = false;
        const double value = QLocale::c().toDouble(text_.mid(start, pos_ - start), &ok);
        if (!ok)
            return MissingOperand;
        const auto bytes = ToReal48(value);
        if (!bytes)
            return IncorrectResult;
        code_.append(char(FormulaCode::Constant));
        code_.append(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
        return {};
    }

    // Skips what stands between an item and the next operator. A bracket
    // there is an error; a closing one can only be unmatched.
    QString SkipToOperator()
    {
        while (pos_ < text_.size() && !IsOperator(text_[pos_]) && !IsBracket(text_[pos_]))
            ++pos_;
        if (pos_ == text_.size() || IsOperator(text_[pos_]))
            return {};
        if (IsClosing(text_[pos_]) && pos_ + 1 == text_.size())
            return MissingClosingBracket;
        return MissingOperator;
    }

    const QString text_;
    QByteArray& code_;
    qsizetype pos_ = 0;
};

} // namespace

QString CompileFormula(const QString& text, QByteArray& code)
{
    code.clear();
    if (!HoldsOperatorOrBracket(text))
        return MissingOperator;
    if (NestingDepth(text) > MaxNesting)
        return StackOverflow;
    return Compiler(text, code).Formula();
}
