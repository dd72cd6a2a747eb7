/*
 * Tests a parser that compiles an expression text, keeps it under an index and evaluates it by
 * that index as often as needed. AddExpression reports faulty texts by exception and already
 * computes constant parts, so even a division by zero can surface there. Variables belong to the
 * parser and are shared by its expressions. The fixture's helpers compile and evaluate in one
 * step, and the parameterised classes run tables of texts through them.
 */
#include "base/formula/TExpressionParser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The examples assume ',' as the decimal and ';' as the list separator.
class TExpressionParserTest : public ::testing::Test {
protected:
    double Eval(const char* text)
    {
        return parser_.EvalExpression(parser_.AddExpression(QString::fromUtf8(text)));
    }
    bool EvalBool(const char* text)
    {
        return parser_.EvalBoolean(parser_.AddExpression(QString::fromUtf8(text)));
    }
    // Catches only the given exception type; any other one leaves the helper and fails the test.
    // The closing text stands for a compilation that went through, so it can't match an expected
    // message.
    template <class Exception>
    QString CompileError(const char* text)
    {
        try {
            parser_.AddExpression(QString::fromUtf8(text));
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(no error)");
    }

    TExpressionParser parser_{u',', u';'};
};

struct ValueCase {
    const char* text;
    double expected;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in Test a second time.
class ExpressionValues : public TExpressionParserTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ExpressionValues, Evaluate)
{
    EXPECT_NEAR(Eval(GetParam().text), GetParam().expected, 1e-12) << GetParam().text;
}

// Powers run from left to right, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64, and a leading minus binds tighter
// than "^", so -2 ^ 2 is 4. The blank matters between minus signs: "- -3" negates twice, while
// "--3" is one operator that subtracts 1.
INSTANTIATE_TEST_SUITE_P(Priorities, ExpressionValues, ::testing::Values(
    ValueCase{"2 + 3 * 4", 14},
    ValueCase{"2 * 3 + 4", 10},
    ValueCase{"10 - 4 - 3", 3},
    ValueCase{"2 ^ 3 ^ 2", 64},
    ValueCase{"(2 + 3) * 4", 20},
    ValueCase{"-2 ^ 2", 4},
    ValueCase{"2 ^ -2", 0.25},
    ValueCase{"2 ^ 0,5", std::sqrt(2.0)},
    ValueCase{"- -3", 3},
    ValueCase{"--3", 2},
    ValueCase{"2 * -3", -6},
    ValueCase{"3! + 1", 7},
    ValueCase{"50 %", 0.5},
    ValueCase{"7 div 2 + 7 mod 2", 4},
    ValueCase{"2,5 div 1", 2},
    ValueCase{"not not 1", 1},
    ValueCase{"not 0 and 1", 1},
    ValueCase{"$ff", 255},
    ValueCase{",5 + 1", 1.5}));

// round takes halves to the even neighbour and trunc cuts towards zero: 2 + 4 - 1 = 5. intpower
// rounds its exponent, so 2,6 counts as 3. pos counts from 1 and gives 0 when nothing is found,
// and an assignment has the assigned value.
INSTANTIATE_TEST_SUITE_P(Functions, ExpressionValues, ::testing::Values(
    ValueCase{"max(1,5; 2)", 2},
    ValueCase{"min(1,5; 2)", 1.5},
    ValueCase{"if(1 > 0; 10; 20)", 10},
    ValueCase{"if(1 < 0; 10; 20)", 20},
    ValueCase{"SQRT(16) + sqr(3)", 13},
    ValueCase{"logn(2; 8)", 3},
    ValueCase{"intpower(2; 2,6)", 8},
    ValueCase{"round(2,5) + round(3,5) + trunc(-1,7)", 5},
    ValueCase{"arctan2(1; 0)", std::numbers::pi / 2},
    ValueCase{"radtodeg(pi)", 180},
    ValueCase{"abs(-2) * 2", 4},
    ValueCase{"pos('b'; 'abc')", 2},
    ValueCase{"pos('x'; 'abc')", 0},
    ValueCase{"a := 5", 5}));

TEST_F(TExpressionParserTest, BooleansAndStrings)
{
    EXPECT_TRUE(EvalBool("1 < 2 and 3 > 2"));
    EXPECT_FALSE(EvalBool("1 > 2 or 3 < 2"));
    EXPECT_TRUE(EvalBool("1,5 > 1"));
    EXPECT_TRUE(EvalBool("$ff = 255"));
    // Strings compare without regard to case.
    EXPECT_TRUE(EvalBool("'ABC' = 'abc'"));
    // The items inside the string are separated by commas, although the parser's own list
    // separator is ";".
    EXPECT_TRUE(EvalBool("'b' in 'a,b,c'"));
    EXPECT_FALSE(EvalBool("'d' in 'a,b,c'"));
    EXPECT_TRUE(EvalBool("'a' < 'b'"));
    EXPECT_TRUE(EvalBool("not 0"));
    EXPECT_THROW(EvalBool("2 + 3"), EParserException);
    // Run a second time to read the message. The catch block alone would pass if nothing were
    // thrown, which is why the EXPECT_THROW above is needed as well.
    try {
        EvalBool("2 + 3");
    } catch (const EParserException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error in math expression: Expression is not boolean"));
    }
}

struct ErrorCase {
    const char* text;
    const char* message;
};

class ExpressionErrors : public TExpressionParserTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ExpressionErrors, CompileMessage)
{
    EXPECT_EQ(CompileError<EParserException>(GetParam().text), QString::fromUtf8(GetParam().message));
}

// Not every message has the "Error in math expression" prefix, so whole texts are compared. Too
// few arguments have a message of their own, while one too many, as in max(1; 2; 3), is reported
// as a syntax error that quotes the expression.
INSTANTIATE_TEST_SUITE_P(Messages, ExpressionErrors, ::testing::Values(
    ErrorCase{"(1 + 2", "Unequal brackets"},
    ErrorCase{"1 + 2)", "Unequal brackets"},
    ErrorCase{"2 (3)", "Error in math expression: Missing operand between constant/variable and ("},
    ErrorCase{"2 +", "Error in math expression: Syntax error: function or operand has too few arguments"},
    ErrorCase{"max(1; )", "Error in math expression: Syntax error: function or operand has too few arguments"},
    ErrorCase{"foo(1)", "Error in math expression: foo is an unknown function"},
    ErrorCase{"2 3", "Error in math expression: 2 two space limited variables/constants"},
    ErrorCase{"1 + ()", "Error in math expression: Empty brackets ()"},
    ErrorCase{"(1)(2)", "Error in math expression: Missing operand between )("},
    ErrorCase{"(1) 2", "Error in math expression: Missing operand between ) and constant/variable"},
    ErrorCase{"'a' + 'b'", "+ is not a valid string operand"},
    ErrorCase{"sqrt 4", "Error in math expression: Syntax error in expression sqrt 4"},
    ErrorCase{"max(1; 2; 3)", "Error in math expression: Syntax error in expression max(1; 2; 3)"}));

TEST_F(TExpressionParserTest, ArithmeticErrorsRaise)
{
    // Constant parts are computed during compilation, so these errors come from AddExpression and
    // no evaluation is needed.
    EXPECT_EQ(CompileError<EMathException>("1 / 0"), QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(CompileError<EMathException>("5 div 0"), QStringLiteral("Division by zero"));
    EXPECT_EQ(CompileError<EMathException>("sqrt(-1)"), QStringLiteral("Invalid floating point operation"));
    EXPECT_EQ(CompileError<EMathException>("1e400 + 1"), QStringLiteral("'1e400' is not a valid floating point value"));

    // An unknown name is not an error but becomes a variable holding NaN. The text therefore
    // compiles, and the exception comes only when the comparison is evaluated.
    const int index = parser_.AddExpression(QStringLiteral("abc = 5"));
    ASSERT_GE(index, 0);
    EXPECT_TRUE(std::isnan(*parser_.FindWord(QStringLiteral("abc"))->AsPointer()));
    EXPECT_THROW(parser_.EvalExpression(index), EMathException);
}

TEST_F(TExpressionParserTest, VariablesLiveAcrossExpressionsAndFailedTextsAddNothing)
{
    EXPECT_EQ(Eval("x := 4"), 4);
    EXPECT_EQ(Eval("x * 2"), 8);
    EXPECT_EQ(Eval("++x"), 5);
    // The same text evaluated again has its effect again: x goes from 5 to 6, so the stored result
    // of the first run is not reused.
    EXPECT_EQ(Eval("++x"), 6);
    EXPECT_THROW(parser_.AddExpression(QStringLiteral("(newvar + 1")), EParserException);
    // The name comes before the point where the brackets turn out unequal, yet the failed text
    // must leave no variable behind. The current text also stays that of the last expression that
    // compiled.
    EXPECT_EQ(parser_.FindWord(QStringLiteral("newvar")), nullptr);
    EXPECT_EQ(parser_.GetCurrentText(), QStringLiteral("++x"));
}

TEST_F(TExpressionParserTest, SameTextIsCompiledOnce)
{
    const int first = parser_.AddExpression(QStringLiteral("1 + 1"));
    parser_.AddExpression(QStringLiteral("2 + 2"));
    EXPECT_EQ(parser_.AddExpression(QStringLiteral("1 + 1")), first);
    // An empty text adds nothing and gives -1. Evaluating that index, or one from before
    // ClearExpressions, gives NaN without an exception.
    EXPECT_EQ(parser_.AddExpression(QString()), -1);
    EXPECT_TRUE(std::isnan(parser_.EvalExpression(-1)));
    parser_.ClearExpressions();
    EXPECT_TRUE(parser_.GetCurrentText().isEmpty());
    EXPECT_TRUE(std::isnan(parser_.EvalExpression(first)));
}

TEST_F(TExpressionParserTest, ReplaceWordAndRedefinedStringFunction)
{
    const int index = parser_.AddExpression(QStringLiteral("v + 1"));
    TExprWord* v = parser_.FindWord(QStringLiteral("v"));
    TConstant ten(QStringLiteral("ten"), 10, QString());
    // The swap reaches expressions that are already compiled, so v + 1 becomes 10 + 1.
    parser_.ReplaceWord(v, &ten);
    EXPECT_EQ(parser_.EvalExpression(index), 11);
    // A function can't stand in for a constant.
    EXPECT_THROW(parser_.ReplaceWord(&ten, parser_.FindWord(QStringLiteral("sqrt"))), EExpressionError);

    const int call = parser_.AddExpression(QStringLiteral("pos('b'; 'abc')"));
    // The first pos call was folded to the number 2 when it was compiled. With Optimize off the
    // second one stays a real call, so only that one sees the new definition and gives 42.
    parser_.Optimize = false;
    const int unfolded = parser_.AddExpression(QStringLiteral("pos('c'; 'abc')"));
    EXPECT_EQ(parser_.EvalExpression(unfolded), 3);
    parser_.DefineStringFunction(QStringLiteral("pos"), QString(),
                                 [](const QString&, const QString&) { return 42.0; });
    EXPECT_EQ(parser_.EvalExpression(unfolded), 42);
    EXPECT_EQ(parser_.EvalExpression(call), 2);
}

TEST_F(TExpressionParserTest, ExpressionsTooDeepForTheStackAreRefused)
{
    QString nested;
    for (int i = 0; i < 50000; ++i)
        nested += QStringLiteral("1+(");
    nested += u'1' + QString(50000, u')');
    EXPECT_THROW(parser_.AddExpression(nested), EParserException);

    // Has no brackets at all: a long row of additions must be refused as well, not only deep
    // nesting.
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 50000; ++i)
        chain += QStringLiteral("+1");
    EXPECT_THROW(parser_.AddExpression(chain), EParserException);
    // Ordinary nesting still works after the two refusals.
    EXPECT_EQ(Eval("((((((((((1))))))))))"), 1);
}

TEST_F(TExpressionParserTest, RandomIsNotFolded)
{
    // The first product is 0, so the sum stays in the range of a single random number, from 0 up
    // to but not including 1. Folding would fix the value at compilation and make both evaluations
    // equal.
    const int index = parser_.AddExpression(QStringLiteral("random * 0 + random"));
    const double a = parser_.EvalExpression(index);
    const double b = parser_.EvalExpression(index);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 1);
    EXPECT_NE(a, b);
}

} // namespace
