/*
 * Packs a floating-point number into six bytes and unpacks it again with integer bit arithmetic;
 * doing both in a row rounds a number to what the format can hold.
 */
#include "base/formula/Real48.h"

#include <cmath>

std::optional<TReal48Bytes> ToReal48(long double value)
{
    TReal48Bytes bytes{};
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return bytes;
    const bool negative = value < 0;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent); // [0.5, 1)
    // 40 significant bits: the implied 1 and the 39 stored ones.
    auto mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, 40)));
    // Rounding can carry a fraction just below 1 up to 2^40, one bit too many. Halving it and
    // raising the exponent keeps the value, and must come before the range test because it can
    // push 255 to 256.
    if (mantissa == (std::uint64_t(1) << 40)) {
        mantissa >>= 1;
        ++exponent;
    }
    const int biased = exponent + 128;
    if (biased > 255)
        return std::nullopt;
    if (biased < 1)
        return bytes;
    bytes[0] = std::uint8_t(biased);
    std::uint64_t stored = mantissa & ((std::uint64_t(1) << 39) - 1);
    if (negative)
        stored |= std::uint64_t(1) << 39;
    for (int i = 0; i < 5; ++i)
        bytes[1 + i] = std::uint8_t(stored >> (8 * i));
    return bytes;
}

double FromReal48(const TReal48Bytes& bytes)
{
    if (bytes[0] == 0)
        return 0;
    std::uint64_t stored = 0;
    for (int i = 0; i < 5; ++i)
        stored |= std::uint64_t(bytes[1 + i]) << (8 * i);
    const bool negative = stored >> 39 & 1;
    const std::uint64_t mantissa = (stored & ((std::uint64_t(1) << 39) - 1)) | std::uint64_t(1) << 39;
    // For 1.0 byte 0 is 129 and the rest are 0: the mantissa is 2^39, the exponent 129 - 129 - 39
    // = -39, and the product 1.
    const double magnitude = std::ldexp(double(mantissa), int(bytes[0]) - 129 - 39);
    return negative ? -magnitude : magnitude;
}

std::optional<double> RoundToReal48(long double value)
{
    const auto bytes = ToReal48(value);
    if (!bytes)
        return std::nullopt;
    return FromReal48(*bytes);
}
