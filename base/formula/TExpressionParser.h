// The expression parser of the script interpreter's conditions: numeric,
// logical and string expressions with operators of nine priority levels,
// built-in functions and constants, variables created on first use,
// compile-time folding of constant parts, and a compiled form evaluated as a
// flat chain of steps. Its messages are English and fixed.
#pragma once

#include "base/formula/ExprWords.h"

#include <QChar>
#include <QString>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class TCustomExpressionParser {
public:
    // The separators of the desktop's locale: its decimal point, and as the
    // argument separator ';' where the decimal point is ',' and ',' elsewhere.
    TCustomExpressionParser();
    TCustomExpressionParser(QChar decimalSeparator, QChar argumentSeparator);
    virtual ~TCustomExpressionParser();

    TCustomExpressionParser(const TCustomExpressionParser&) = delete;
    TCustomExpressionParser& operator=(const TCustomExpressionParser&) = delete;

    // Fold constant parts at compile time; on by default.
    bool Optimize = true;

    // Adds a function of two strings giving a number; a word of that name
    // already defined is replaced in every compiled expression and freed.
    void DefineStringFunction(const QString& name, const QString& description, TStringRoutine routine);

    // In every compiled expression, `oldWord` is replaced by `newWord`. The
    // two must take the same number of arguments, else EExpressionError.
    void ReplaceWord(TExprWord* oldWord, TExprWord* newWord);

    // The word of this name (any case), null when it is not defined.
    TExprWord* FindWord(const QString& name) const;

protected:
    struct Step {
        TExprWord* Word = nullptr;
        double Result = 0;
        std::array<double*, 6> Args{};
    };
    struct Compiled {
        std::deque<Step> Chain;
        std::vector<std::unique_ptr<TExprWord>> Literals;
    };

    void AddWord(std::unique_ptr<TExprWord> word);
    // Compiles the text; errors raise and leave nothing behind.
    std::unique_ptr<Compiled> Compile(const QString& text);
    double Evaluate(Compiled& compiled);
    virtual void ReplaceInCompiled(TExprWord* oldWord, TExprWord* newWord) = 0;

    QChar decimalSeparator_;
    QChar argumentSeparator_;
    std::map<QString, std::unique_ptr<TExprWord>> words_;

private:
    class Builder;
};

class TExpressionParser : public TCustomExpressionParser {
public:
    TExpressionParser();
    TExpressionParser(QChar decimalSeparator, QChar argumentSeparator);

    // The index of the text, which becomes the current one; -1 for an empty
    // text. A text already added (in any case) is not compiled again.
    int AddExpression(const QString& text);
    // NaN for an index without an expression.
    double EvalExpression(int index);
    // True when the value is at least 0.1 in magnitude; an expression whose
    // last step is not Boolean raises EParserException.
    bool EvalBoolean(int index);
    void ClearExpressions();
    QString GetCurrentText() const;

private:
    void DefineWords();
    void ReplaceInCompiled(TExprWord* oldWord, TExprWord* newWord) override;

    struct Expression {
        QString Text;
        std::unique_ptr<Compiled> Code;
    };
    std::vector<Expression> expressions_;
    int currentIndex_ = -1;
};
