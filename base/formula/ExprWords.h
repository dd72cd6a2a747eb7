// The words of the expression parser: every token of a compiled expression
// is a word with a lower-case name and an evaluation routine. Constants and
// variables hold their own value, to which compiled steps point directly.
#pragma once

#include <QString>

#include "base/core/Exceptions.h"

#include <functional>

// Base of the parser's errors; ReplaceWord raises it plainly.
class EExpressionError : public Exception {
public:
    using Exception::Exception;
};

// A compile error.
class EParserException : public EExpressionError {
public:
    using EExpressionError::EExpressionError;
};

// An arithmetic error while folding or evaluating ("Invalid floating point
// operation", "Floating point overflow", "Floating point division by zero",
// "Division by zero") or a number text that does not convert.
class EMathException : public EExpressionError {
public:
    using EExpressionError::EExpressionError;
};

// The arguments of a routine: pointers to their values.
using TExprArgs = double* const*;
using TExprFunc = std::function<double(TExprArgs args)>;

enum TExprResultType { exprNumber = 0, exprBoolean = 1, exprString = 2, exprLeftBracket = 3,
                       exprRightBracket = 4, exprSeparator = 5 };

class TExprWord {
public:
    explicit TExprWord(const QString& name) : name_(name.toLower()) {}
    virtual ~TExprWord() = default;
    TExprWord(const TExprWord&) = delete;
    TExprWord& operator=(const TExprWord&) = delete;

    const QString& Name() const { return name_; }
    virtual bool IsOperator() const { return false; }
    virtual QString AsString() const { return {}; }
    virtual bool CanVary() const { return false; }
    virtual int ResultType() const { return exprNumber; }
    virtual int NArgs() const { return 0; }
    virtual QString Description() const { return {}; }
    virtual double* AsPointer() { return nullptr; }
    virtual double Evaluate(TExprArgs args) = 0;

private:
    QString name_;
};

class TDoubleConstant : public TExprWord {
public:
    // The value of a numeric literal's text; NaN without one.
    TDoubleConstant(const QString& name, double value) : TExprWord(name), value_(value) {}
    double* AsPointer() override { return &value_; }
    double Evaluate(TExprArgs) override { return value_; }

private:
    double value_;
};

class TConstant : public TDoubleConstant {
public:
    TConstant(const QString& name, double value, const QString& description)
        : TDoubleConstant(name, value), description_(description) {}
    QString Description() const override { return description_; }

private:
    QString description_;
};

class TBooleanConstant : public TDoubleConstant {
public:
    using TDoubleConstant::TDoubleConstant;
    int ResultType() const override { return exprBoolean; }
};

class TGeneratedVariable : public TDoubleConstant {
public:
    explicit TGeneratedVariable(const QString& name);
    QString AsString() const override { return stringValue_; }
    void SetAsString(const QString& value) { stringValue_ = value; }
    bool CanVary() const override { return true; }
    int ResultType() const override { return resultType_; }
    void SetResultType(int type) { resultType_ = type; }

private:
    QString stringValue_;
    int resultType_ = exprNumber;
};

class TStringConstant : public TExprWord {
public:
    explicit TStringConstant(const QString& value) : TExprWord(value), value_(value) {}
    QString AsString() const override { return value_; }
    int ResultType() const override { return exprString; }
    double Evaluate(TExprArgs) override;

private:
    QString value_;
};

// "(", ")" and the argument separator.
class TPunctuation : public TExprWord {
public:
    TPunctuation(const QString& name, int type) : TExprWord(name), type_(type) {}
    int ResultType() const override { return type_; }
    double Evaluate(TExprArgs) override;

private:
    int type_;
};

class TFunction : public TExprWord {
public:
    // More than 6 arguments raise EParserException "Too many arguments".
    TFunction(const QString& name, const QString& description, int nArgs, TExprFunc routine,
              bool isOperator = false, int priority = 0);
    bool IsOperator() const override { return isOperator_; }
    int NArgs() const override { return nArgs_; }
    QString Description() const override { return description_; }
    int Priority() const { return priority_; }
    double Evaluate(TExprArgs args) override { return routine_(args); }

private:
    QString description_;
    int nArgs_;
    TExprFunc routine_;
    bool isOperator_;
    int priority_;
};

// A function whose result differs on every call.
class TVaryingFunction : public TFunction {
public:
    using TFunction::TFunction;
    bool CanVary() const override { return true; }
};

class TBooleanFunction : public TFunction {
public:
    using TFunction::TFunction;
    int ResultType() const override { return exprBoolean; }
};

using TStringRoutine = std::function<double(const QString& s1, const QString& s2)>;

// A routine over one or two string operands. The defined word is a pattern;
// compilation binds a copy of it to the string operands of each call, which
// then stands in the expression as a value without arguments.
class TSimpleStringFunction : public TFunction {
public:
    TSimpleStringFunction(const QString& name, const QString& description, TStringRoutine routine);
    // A call of `pattern` on these operands (the second may be null).
    TSimpleStringFunction(TSimpleStringFunction* pattern, TExprWord* operand1, TExprWord* operand2);
    // A call of a routine of its own on these operands.
    TSimpleStringFunction(const QString& name, TStringRoutine routine, TExprWord* operand1,
                          TExprWord* operand2);
    bool IsBound() const { return operand1_ != nullptr; }
    int NArgs() const override { return IsBound() ? 0 : 2; }
    bool CanVary() const override;
    TSimpleStringFunction* Pattern() const { return pattern_; }
    void SetPattern(TSimpleStringFunction* pattern) { pattern_ = pattern; }
    const TStringRoutine& Routine() const { return routine_; }
    double Evaluate(TExprArgs args) override;

private:
    TStringRoutine routine_;
    TSimpleStringFunction* pattern_ = nullptr;
    TExprWord* operand1_ = nullptr;
    TExprWord* operand2_ = nullptr;
};

class TVaryingStringFunction : public TSimpleStringFunction {
public:
    using TSimpleStringFunction::TSimpleStringFunction;
    bool CanVary() const override { return true; }
};

// A comparison of two strings.
class TLogicalStringOper : public TSimpleStringFunction {
public:
    using TSimpleStringFunction::TSimpleStringFunction;
    int ResultType() const override { return exprBoolean; }
};
