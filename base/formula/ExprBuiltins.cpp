// The defined words of the expression parser: operators with their priority
// numbers (lower binds more tightly), functions and constants.
#include "base/formula/TExpressionParser.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

// Uses the same text that CheckStepResult in ExprCompiler.cpp raises for a NaN result, so a caller
// sees one message for both.
[[noreturn]] void InvalidOperation()
{
    throw EMathException(QStringLiteral("Invalid floating point operation"));
}

// To the nearest integer, halves to the even neighbour.
std::int64_t Round(double x)
{
    // The limit lies just under 2^63 (about 9.22e18); converting a double outside the int64 range
    // is undefined, so such values must be refused before the cast.
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
        InvalidOperation();
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::int64_t(std::nearbyint(x));
}

// Comparisons of NaN are invalid operations, as on the floating-point unit.
void CheckComparable(double x, double y)
{
    if (std::isnan(x) || std::isnan(y))
        InvalidOperation();
}

// The argument is rounded first, so 3.4 gives 3! = 6. 170! is the largest factorial a double can
// hold, and the limit also bounds the loop.
double Factorial(double x)
{
    const std::int64_t n = Round(x);
    if (n > 170)
        throw EMathException(QStringLiteral("Floating point overflow"));
    double result = 1;
    for (std::int64_t k = 2; k <= n; ++k)
        result *= double(k);
    return result;
}

// The test comes after rounding: a divisor of 0.4 becomes 0 and raises the error, although it is
// not zero itself.
std::int64_t IntegerDivisor(double y)
{
    const std::int64_t divisor = Round(y);
    if (divisor == 0)
        throw EMathException(QStringLiteral("Division by zero"));
    return divisor;
}

// Both operands are rounded before the division, which then truncates toward zero: 7.5 div 2 is 8
// / 2 = 4, and -7 div 2 is -3.
double Div(double x, double y)
{
    const std::int64_t a = Round(x), b = IntegerDivisor(y);
    if (a == std::numeric_limits<std::int64_t>::min() && b == -1)
        throw EMathException(QStringLiteral("Integer overflow"));
    return double(a / b);
}

// The remainder takes the sign of the dividend: -7 mod 3 is -1. A divisor of -1 is answered
// without %, because the remainder is 0 for any dividend and % is undefined for the lowest int64.
double Mod(double x, double y)
{
    const std::int64_t a = Round(x), b = IntegerDivisor(y);
    if (b == -1)
        return 0;
    return double(a % b);
}

// The first uniform number is 1 minus a draw from [0, 1), so it cannot be 0, whose logarithm would
// be minus infinity.
double RandomGauss(double mean, double deviation)
{
    // Box-Muller over two uniform numbers in (0, 1].
    const double u1 = 1.0 - QRandomGenerator::global()->generateDouble();
    const double u2 = QRandomGenerator::global()->generateDouble();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

// Positions count from 1: "b" in "abc" gives 2. A missing substring gives 0, as indexOf answers
// -1. Empty operands are handled apart because indexOf finds an empty substring at index 0, which
// would come out as 1.
double Pos(const QString& substring, const QString& string)
{
    if (substring.isEmpty() || string.isEmpty())
        return 0;
    return double(string.indexOf(substring) + 1);
}

} // namespace

// Routines get pointers to their operands, not values, so they can write to them. Prepare in
// ExprCompiler.cpp looks up "-@", "+@" and "^@" by name, so these three must stay defined.
void TExpressionParser::DefineWords()
{
    auto op = [&](const char* name, int priority, int nArgs, TExprFunc routine) {
        AddWord(std::make_unique<TFunction>(QString::fromLatin1(name), QString(), nArgs, std::move(routine), true, priority));
    };
    auto boolOp = [&](const char* name, int priority, int nArgs, TExprFunc routine) {
        AddWord(std::make_unique<TBooleanFunction>(QString::fromLatin1(name), QString(), nArgs, std::move(routine), true, priority));
    };
    auto fn = [&](const char* name, int nArgs, const char* description, TExprFunc routine) {
        AddWord(std::make_unique<TFunction>(QString::fromLatin1(name), QString::fromLatin1(description), nArgs, std::move(routine)));
    };
    // The parameter type picks the double overload of functions such as std::exp; an overloaded
    // name could not be handed to fn directly.
    auto unary = [&](const char* name, const char* description, double (*f)(double)) {
        fn(name, 1, description, [f](TExprArgs a) { return f(*a[0]); });
    };

    AddWord(std::make_unique<TPunctuation>(QStringLiteral("("), exprLeftBracket));
    AddWord(std::make_unique<TPunctuation>(QStringLiteral(")"), exprRightBracket));
    AddWord(std::make_unique<TPunctuation>(QString(argumentSeparator_), exprSeparator));

    // Adds to the operand in place through its pointer and yields the new value.
    op("++", 5, 1, [](TExprArgs a) { return *a[0] += 1; });
    op("--", 5, 1, [](TExprArgs a) { return *a[0] -= 1; });
    op("!", 10, 1, [](TExprArgs a) { return Factorial(*a[0]); });
    op("%", 10, 1, [](TExprArgs a) { return *a[0] * 0.01; });
    // Signs bind more tightly than powers: -2^2 is (-2)^2 = 4.
    op("-@", 10, 1, [](TExprArgs a) { return -*a[0]; });
    op("+@", 10, 1, [](TExprArgs a) { return *a[0]; });
    boolOp("in", 10, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(std::fabs(*a[0] - *a[1]) < 1e-30); });
    op("^", 20, 2, [](TExprArgs a) { return std::pow(*a[0], *a[1]); });
    // Prepare puts this in place of "^" before a numeric literal without a decimal separator; the
    // exponent is rounded to an integer.
    op("^@", 20, 2, [](TExprArgs a) { return std::pow(*a[0], double(Round(*a[1]))); });
    op("*", 30, 2, [](TExprArgs a) { return *a[0] * *a[1]; });
    // A zero divisor is not tested here. 1/0 gives an infinity, which CheckStepResult reports as a
    // division by zero by looking at this operator's name; 0/0 gives a NaN and the
    // invalid-operation message.
    op("/", 30, 2, [](TExprArgs a) { return *a[0] / *a[1]; });
    op("div", 30, 2, [](TExprArgs a) { return Div(*a[0], *a[1]); });
    op("mod", 30, 2, [](TExprArgs a) { return Mod(*a[0], *a[1]); });
    op("+", 40, 2, [](TExprArgs a) { return *a[0] + *a[1]; });
    op("-", 40, 2, [](TExprArgs a) { return *a[0] - *a[1]; });
    boolOp(">", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(*a[0] > *a[1]); });
    // The 1e-30 tolerance matters only for operands very near zero: 1 + 1e-30 is exactly 1 in
    // double precision.
    boolOp(">=", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(*a[0] + 1e-30 >= *a[1]); });
    boolOp("<=", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(*a[1] + 1e-30 >= *a[0]); });
    boolOp("<", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(*a[0] < *a[1]); });
    boolOp("<>", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(std::fabs(*a[0] - *a[1]) > 1e-30); });
    boolOp("=", 50, 2, [](TExprArgs a) { CheckComparable(*a[0], *a[1]); return double(std::fabs(*a[0] - *a[1]) < 1e-30); });
    // Looser than the comparisons, so "not a = b" negates the whole comparison.
    boolOp("not", 60, 1, [](TExprArgs a) { return double((Round(*a[0]) & 0xFF) ^ 1); });
    // These three work on the bits of the rounded operands: 6 and 3 is 2. They share one priority
    // and group from the left, so "1 or 1 and 0" is (1 or 1) and 0 = 0.
    boolOp("or", 70, 2, [](TExprArgs a) { return double(Round(*a[0]) | Round(*a[1])); });
    boolOp("and", 70, 2, [](TExprArgs a) { return double(Round(*a[0]) & Round(*a[1])); });
    boolOp("xor", 70, 2, [](TExprArgs a) { return double(Round(*a[0]) ^ Round(*a[1])); });
    op(":=", 200, 2, [](TExprArgs a) { return *a[0] = *a[1]; });

    AddWord(std::make_unique<TConstant>(QStringLiteral("pi"), std::numbers::pi,
                                        QStringLiteral("pi = 3.1415926535897932385")));
    // Takes no arguments and is written without brackets, as Prepare refuses "()". A random draw
    // must not count as constant, or Fold would replace it by one number for all evaluations.
    AddWord(std::make_unique<TVaryingFunction>(QStringLiteral("random"), QStringLiteral("random number between 0 and 1"), 0,
                                               [](TExprArgs) { return QRandomGenerator::global()->generateDouble(); }));
    AddWord(std::make_unique<TVaryingFunction>(QStringLiteral("randg"), QStringLiteral("draw from normal distrib. (mean=x, sd =y)"), 2,
                                               [](TExprArgs a) { return RandomGauss(*a[0], *a[1]); }));
    unary("exp", "the value of e raised to the power of x", std::exp);
    // Chooses between values already computed: the steps of both branches have run by then, so an
    // error in the branch not taken is still raised.
    fn("if", 3, "if x=True(or 1) then y else z", [](TExprArgs a) { return (Round(*a[0]) & 0xFF) != 0 ? *a[1] : *a[2]; });
    fn("sqr", 1, "the square of a number (x*x)", [](TExprArgs a) { return *a[0] * *a[0]; });
    // A negative argument gives a NaN, which CheckStepResult turns into an exception; the other
    // functions with a limited domain rely on the same check.
    unary("sqrt", "the square root of a number", std::sqrt);
    unary("abs", "absolute value", std::fabs);
    // Goes through Round, so 1e19 raises an error here while trunc returns it unchanged.
    fn("round", 1, "round to the nearest integer", [](TExprArgs a) { return double(Round(*a[0])); });
    unary("trunc", "truncates a real number to an integer", std::trunc);
    unary("ln", "natural logarithm of x", std::log);
    unary("log10", "logarithm base 10 of x", std::log10);
    // The base comes first: logn(2, 8) is 3.
    fn("logn", 2, "logarithm base x of y", [](TExprArgs a) { return std::log(*a[1]) / std::log(*a[0]); });
    fn("power", 2, "power: x^y", [](TExprArgs a) { return std::pow(*a[0], *a[1]); });
    fn("pow", 2, "power: x^y", [](TExprArgs a) { return std::pow(*a[0], *a[1]); });
    fn("intpower", 2, "integer power: x^y", [](TExprArgs a) { return std::pow(*a[0], double(Round(*a[1]))); });
    fn("max", 2, "the maximum of both arguments", [](TExprArgs a) { return *a[0] >= *a[1] ? *a[0] : *a[1]; });
    fn("min", 2, "the minimum of both arguments", [](TExprArgs a) { return *a[0] <= *a[1] ? *a[0] : *a[1]; });
    unary("sin", "sine of an angle in rad", std::sin);
    unary("cos", "cosine of an angle in rad", std::cos);
    unary("tan", "tangent of an angle in rad", std::tan);
    unary("arcsin", "inverse sine in rad", std::asin);
    unary("arccos", "inverse cosine in rad", std::acos);
    fn("arctan2", 2, "inverse tangent (x/y) in rad", [](TExprArgs a) { return std::atan2(*a[0], *a[1]); });
    unary("arctan", "", std::atan);
    unary("sinh", "hyperbolic sine of an angle in rad", std::sinh);
    unary("cosh", "", std::cosh);
    unary("tanh", "hyperbolic tangent of an angle in rad", std::tanh);
    unary("arcsinh", "", std::asinh);
    unary("arccosh", "inverse hyperbolic cosine in rad", std::acosh);
    unary("arctanh", "inverse hyperbolic tangent in rad", std::atanh);
    fn("degtorad", 1, "conversion of degrees to radians", [](TExprArgs a) { return *a[0] * std::numbers::pi / 180; });
    fn("radtodeg", 1, "conversion of rad to degrees", [](TExprArgs a) { return *a[0] * 180 / std::numbers::pi; });
    DefineStringFunction(QStringLiteral("pos"), QStringLiteral("Position in of substring in string"), Pos);
}
