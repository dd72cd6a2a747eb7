/*
 * Tests a formula evaluator and the six-byte real format that its results are rounded to. In a
 * formula "#n" is the n-th given value, counted from 1, and "C" introduces a constant. EvalFormula
 * does not throw for a bad formula: it returns a number and reports through the error text, which
 * is empty on success. Most cases are rows of parameters run by one test body, grouped by the kind
 * of result they expect.
 */
#include "base/formula/EvalFormula.h"

#include "base/formula/Real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Case {
    const char* formula;
    std::vector<double> values;
    double expected;
    const char* error;
};

// Makes a failing case show its formula instead of raw bytes. GoogleTest finds it only in the
// namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.formula; }

class EvalFormulaCases : public ::testing::TestWithParam<Case> {};

TEST_P(EvalFormulaCases, ValueAndErrorText)
{
    const Case& c = GetParam();
    // Starts out filled, so the cases without an error prove that EvalFormula clears it.
    QString error = QStringLiteral("stale");
    const double value = EvalFormula(QString::fromUtf8(c.formula), c.values, error);
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    // The tolerance is relative above 1 and absolute below: 1e-7 for an expected 100, 1e-9 for
    // 0.3.
    EXPECT_NEAR(value, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected)));
}

const std::vector<double> v235{2, 3, 5};
const std::vector<double> v2357{2, 3, 5, 7};

// Equal priorities run from left to right, so #1/#2*#3 is (2/3)*5. The bracket kinds are
// interchangeable, even within one pair: "#4-(#3-#2]-#1" is 7-(5-3)-2 = 3.
INSTANTIATE_TEST_SUITE_P(Precedence, EvalFormulaCases, ::testing::Values(
    Case{"#1+#2*#3", v235, 17, ""},
    Case{"#1*#2+#3", v235, 11, ""},
    Case{"#1-#2-#3", v235, -6, ""},
    Case{"#1/#2*#3", v235, 10.0 / 3, ""},
    Case{"#3-#2*#1+#1", v235, 1, ""},
    Case{"(#1+#2)*#3", v235, 25, ""},
    Case{"#1*(#2+#3)-#4", v2357, 9, ""},
    Case{"(#1+#2)*(#3+#4)", v2357, 60, ""},
    Case{"#4-[#3-{#2-#1}]", v2357, 3, ""},
    Case{"#4-(#3-#2]-#1", v2357, 3, ""},
    Case{"(#3)", v235, 5, ""},
    Case{" # 1 + # 2 ", v235, 5, ""}));

// A sign right after "C" belongs to the constant, so "C-1-C-2" is -1-(-2) = 1. ROUND takes halves
// to the even neighbour (2 + 4 + 0 = 6), and INT cuts towards zero: -2 + 0.25 = -1.75.
INSTANTIATE_TEST_SUITE_P(ConstantsAndFunctions, EvalFormulaCases, ::testing::Values(
    Case{"#1*C-2.5E+1", v235, -50, ""},
    Case{"C1.5E-1*#1", v235, 0.3, ""},
    Case{"C-1-C-2", {}, 1, ""},
    Case{"#1*SQR(#2)", v235, 18, ""},
    Case{"SQRT(#1*#2+#3)", v235, std::sqrt(11.0), ""},
    Case{"sqrt (#1)", {4}, 2, ""},
    Case{"EXP(EX(#1))", {2}, 100, ""},
    Case{"LOG(#1)+LN(#2)", {1000, 1}, 3, ""},
    Case{"INT(C-2.7)+FRA(C2.25)", {}, -1.75, ""},
    Case{"ROUND(C2.5)+ROUND(C3.5)+ROUND(C-0.5)", {}, 6, ""},
    Case{"CEIL(C1.2)+CEIL(C-1.2)", {}, 1, ""},
    Case{"DEG(PI(#1))", {1}, 180, ""},
    Case{"SIN(RAD(#1))+COS(#2)+TAN(#2)+ARCTAN(#2)", {90, 0}, 2, ""},
    Case{"ARCTANGENS(#1)", {1}, std::atan(1.0), ""},
    Case{"#12X+#1", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40}, 41, ""}));

// A single reference is a complete formula, but a single constant is not. #4 and #0 lie outside
// the three values and fail in evaluation, not in compilation.
INSTANTIATE_TEST_SUITE_P(LoneOperands, EvalFormulaCases, ::testing::Values(
    Case{"#3", v235, 5, ""},
    Case{"#x", v235, 0, "Hiányzó operátor"},
    Case{"C1.5", v235, 0, "Hiányzó operátor"},
    Case{"#4", v235, 0, "incorrect result"},
    Case{"#0", v235, 0, "incorrect result"}));

// The value that comes with an error need not be 0: with {1, 0, 7} the failed division counts as 0
// and the sum is still 7. Overflow is judged by the six-byte real, which ends near 1.7e38, so 2e19
// squared is already too much.
INSTANTIATE_TEST_SUITE_P(EvaluationFailures, EvalFormulaCases, ::testing::Values(
    Case{"#1/#2", {1, 0}, 0, "incorrect result"},
    Case{"#3+#1/#2", {1, 0, 7}, 7, "incorrect result"},
    Case{"LN(#1)", {0}, 0, "incorrect result"},
    Case{"LN(#1)", {-1}, 0, "incorrect result"},
    Case{"LOG(#1)", {0}, 0, "incorrect result"},
    Case{"SQRT(#1)", {-1}, 0, "incorrect result"},
    Case{"EXP(#1)", {89}, 0, "incorrect result"},
    Case{"SQR(#1)", {2e19}, 0, "incorrect result"},
    Case{"SQR(#1)", {-2e19}, 0, "incorrect result"},
    Case{"CEIL(#1)", {3e9}, 0, "incorrect result"},
    Case{"#1*#1", {1e30}, 0, "incorrect result"},
    Case{"#1+#4", v235, 2, "incorrect result"},
    Case{"#0+#1", v235, 0, "incorrect result"}));

// There is no sign before a reference and no implied multiplication. A bracket straight after an
// operand is read as a function call, hence the unknown function in "#1(#2)".
INSTANTIATE_TEST_SUITE_P(CompileMessages, EvalFormulaCases, ::testing::Values(
    Case{"#1+(#2", v235, 0, "Záró zárójel hiányzik"},
    Case{"#1+#2)", v235, 0, "Záró zárójel hiányzik"},
    Case{"#1)+#2", v235, 0, "Hiányzó operátor"},
    Case{")#1+#2", v235, 0, "Hiányzó operandus"},
    Case{"#1+#2*", v235, 0, "Hiányzó operandus"},
    Case{"#1+", v235, 0, "Hiányzó második operandus"},
    Case{"(#1+)", v235, 0, "Hiányzó második operandus"},
    Case{"-#1+#2", v235, 0, "Hiányzó operandus"},
    Case{"#1+*#2", v235, 0, "Hiányzó operandus"},
    Case{"#1+()", v235, 0, "Hiányzó operandus"},
    Case{"#1+X", v235, 0, "Hiányzó operandus"},
    Case{"#1+C*#2", v235, 0, "Hiányzó operandus"},
    Case{"#1(#2)", v235, 0, "Ismeretlen függvény"},
    Case{"(#1)(#2)", v235, 0, "Hiányzó operátor"},
    Case{"#1+FOO(#2)", v235, 0, "Ismeretlen függvény"}));

TEST(EvalFormula, ResultsHaveTheSixByteRealPrecision)
{
    QString error;
    const double third = EvalFormula(QStringLiteral("#1/#2"), std::vector<double>{1, 3}, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_NE(third, 1.0 / 3);
    EXPECT_NEAR(third, 1.0 / 3, 1e-12);
    // Rounding a result again changes nothing, so it was already a six-byte real.
    EXPECT_EQ(RoundToReal48(third), third);
}

TEST(EvalFormula, DeepNestingOverflowsTheStackAsAnError)
{
    // nested(3) is "#1+(#1+(#1))". No addition can run before the innermost bracket closes, so all
    // the operands wait on the stack together: 99 fit and 100 do not.
    auto nested = [](int operands) {
        QString text = QStringLiteral("#1");
        for (int i = 1; i < operands; ++i)
            text = QStringLiteral("#1+(") + text + u')';
        return text;
    };
    QString error;
    EXPECT_EQ(EvalFormula(nested(99), std::vector<double>{1}, error), 99);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(EvalFormula(nested(100), std::vector<double>{1}, error), 0);
    EXPECT_EQ(error, QStringLiteral("calculator stack overflow"));
}

TEST(EvalFormula, NestingWithoutEndIsRefused)
{
    QString error;
    // A single operand needs hardly any stack, so here it is the depth of the brackets that must
    // be limited.
    const QString deep = QString(100000, u'(') + QStringLiteral("#1") + QString(100000, u')');
    EXPECT_EQ(EvalFormula(deep, std::vector<double>{1}, error), 0);
    EXPECT_EQ(error, QStringLiteral("calculator stack overflow"));
}

TEST(Real48, RoundTripsAndLimits)
{
    // Each of these fits the 40-bit mantissa, so exact equality is right. The last one fills it
    // completely at the highest exponent.
    for (double v : {1.0, -1.0, 0.5, 123456.75, -0x1.8p-60, 0x1.fffffffffep126}) {
        const auto bytes = ToReal48(v);
        ASSERT_TRUE(bytes) << v;
        EXPECT_EQ(FromReal48(*bytes), v);
    }
    // Byte 0 holds the exponent, 129 for 1.0, and the top bit of byte 5 holds the sign.
    EXPECT_EQ((*ToReal48(1.0))[0], 129);
    EXPECT_EQ((*ToReal48(-1.0))[5], 0x80);
    EXPECT_FALSE(ToReal48(1e39));
    EXPECT_FALSE(ToReal48(NAN));
    // A value too small for the format becomes 0, while one too large, or NaN, gives no result.
    EXPECT_EQ(*RoundToReal48(1e-40), 0);
}

} // namespace
