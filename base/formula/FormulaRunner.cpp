// Runs the postfix code of a formula on a value stack. Every result is
// rounded to the 6-byte real format; a result the format cannot hold, a
// function outside its domain, a zero divisor or an operand number outside
// the caller's array fails the run.
#include "base/formula/FormulaCode.h"

#include "base/formula/Real48.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using namespace FormulaCode;

// The cases follow the order of the compiler's name table, so byte 209 is ARCTAN; changing one
// side alone makes compiled formulas run other functions.
std::optional<long double> ApplyFunction(unsigned char function, long double x)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    constexpr long double ln10 = std::numbers::ln10_v<long double>;
    switch (function - FirstFunction) {
    case 0: return std::atan(x);
    case 1: return std::cos(x);
    case 2: return std::sin(x);
    // e^88 is about 1.65e38, just under the largest 6-byte real, about 1.7e38.
    case 3: if (x > 88) return std::nullopt; return std::exp(x);
    case 4: if (x <= 0) return std::nullopt; return std::log(x);
    case 5: if (x > 1e19L) return std::nullopt; return x * x;
    case 6: if (x < 0) return std::nullopt; return std::sqrt(x);
    case 7: return std::trunc(x);
    case 8: return x - std::trunc(x);
    case 9: return x * pi / 180;
    case 10: return x * pi;
    case 11: if (x <= 0) return std::nullopt; return std::log(x) / ln10;
    case 12: return x * ln10;
    case 13: return std::sin(x) / std::cos(x);
    case 14: return x * 180 / pi;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    case 15: return std::nearbyint(x);
    case 16: {
        const long double up = std::ceil(x);
        if (up < INT32_MIN || up > INT32_MAX)
            return std::nullopt;
        return up;
    }
    }
    return std::nullopt;
}

// Divide when not one of the others; none for a zero divisor.
std::optional<long double> ApplyOperator(unsigned char op, long double a, long double b)
{
    switch (op) {
    case Multiply: return a * b;
    case Add: return a + b;
    case Subtract: return a - b;
    }
    if (b == 0)
        return std::nullopt;
    return a / b;
}

} // namespace

QString RunFormula(const QByteArray& code, std::span<const double> values, double& result)
{
    std::vector<double> stack;
    stack.reserve(StackLimit);
    auto fail = [&] {
        result = stack.empty() ? 0 : stack.front();
        return IncorrectResult;
    };
    // On failure the stack is left as it was, so fail() still finds the values below.
    auto push = [&](long double value) {
        const auto rounded = RoundToReal48(value);
        if (!rounded)
            return false;
        stack.push_back(*rounded);
        return true;
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        // Checked before each byte: with 100 values stacked, even an operator that would shrink
        // the stack stops the run, while code ending at that point passes.
        if (stack.size() >= std::size_t(StackLimit)) {
            result = 0;
            return StackOverflow;
        }
        const auto byte = static_cast<unsigned char>(code[i]);
        if (byte <= 99) {
            // Operands count from 1, so byte 1 reads values[0]. The range tests must stand before
            // the read.
            if (byte == 0 || byte > values.size() || !push(values[byte - 1]))
                return fail();
        } else if (byte == FormulaCode::Constant) {
            // i + 6 is the index of the last constant byte and must lie inside the code.
            if (i + 6 >= code.size())
                return fail();
            TReal48Bytes bytes;
            for (int k = 0; k < 6; ++k)
                bytes[std::size_t(k)] = static_cast<std::uint8_t>(code[i + 1 + k]);
            // The bytes are already in the 6-byte format, so no rounding is needed.
            stack.push_back(FromReal48(bytes));
            // Skips the six data bytes; the loop's own step passes the marker.
            i += 6;
        } else if (byte >= FirstFunction && byte <= LastFunction) {
            if (stack.empty())
                return fail();
            const auto value = ApplyFunction(byte, stack.back());
            // The argument is gone before the result is checked, so a failed function on the only
            // value reports 0.
            stack.pop_back();
            if (!value || !push(*value))
                return fail();
        } else if (byte == Multiply || byte == Add || byte == Subtract || byte == Divide) {
            if (stack.size() < 2)
                return fail();
            // The right operand was pushed last and comes off first; subtraction and division
            // depend on this order.
            const long double b = stack.back();
            stack.pop_back();
            const long double a = stack.back();
            stack.pop_back();
            const auto value = ApplyOperator(byte, a, b);
            if (!value) {
                // Zero takes the place of both operands: 7/0 alone reports 0, but with values
                // beneath, the bottom one is reported.
                stack.push_back(0);
                return fail();
            }
            if (!push(*value))
                return fail();
        } else {
            return fail();
        }
    }
    if (stack.empty())
        return fail();
    // Successfully compiled code leaves exactly one value, so the bottom is also the top.
    result = stack.front();
    return {};
}
