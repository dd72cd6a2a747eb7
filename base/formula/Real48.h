// The 6-byte real format of the formula calculator: byte 0 the exponent
// biased by 129 (0 for the value 0), bytes 1-5 the 39-bit fraction with an
// implied leading 1 and the sign in the top bit of byte 5. About 12
// significant digits, magnitudes up to about 1.7e38.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

using TReal48Bytes = std::array<std::uint8_t, 6>;

// The value rounded to the nearest value of the format (halves to even);
// none when it is not finite or too large. Magnitudes below the smallest
// value of the format become 0.
std::optional<TReal48Bytes> ToReal48(long double value);
double FromReal48(const TReal48Bytes& bytes);

// ToReal48 and back.
std::optional<double> RoundToReal48(long double value);
