// Small number helpers: the arithmetic of list formulas (numbers, + - * /
// and brackets), number texts, and length-prefixed texts in file streams
// (a 32-bit length, then that many Windows-1250 bytes).
#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

// Raises EBorvikaException "Érvénytelen szám" for a number that does not
// read or an expression that does not close; division by 0 gives 0.
long double EvalArithmetic(const QString& text);
// A bracket-free expression; the value as text with the system's decimal
// separator, "0" for an empty text.
QString EvalFlatExpression(const QString& text);

// Only digits, "," and "." and a leading "-" count; def when no number remains.
double TextToNumber(const QString& text, double def);
// TextToNumber rounded, a half to the even neighbour; EConvertError outside 32 bits.
int32_t TextToRoundedInt(const QString& text);
// Thousand separators and the given decimals, by the system's locale.
QString FormatThousands(int decimals, double value);
// The whole number value x 10^decimals (decimals 0 to 15) that the text
// QString::number(value, 'f', decimals) writes, as digits / scale, made
// without the text. The text holds the exact value rounded to the
// decimals; false leaves to the text a zero (its sign), a value lying
// exactly halfway, and one not finite or of 2^52 digits or more.
struct TFixedDigits {
    double Digits = 0;  // a whole number
    double Scale = 1;   // 10^decimals
};
bool FixedDigits(double value, int decimals, TFixedDigits& fixed);
// Zero-padded to exactly width digits (the last ones kept); "-" stays in front.
QString IntToPadded(int64_t value, int width);
QString MakeCharString(QChar character, int count);
// From the 1-based start; a length of 0 or less runs to the end.
QString SubText(const QString& text, int start, int length);
QString RightText(const QString& text, int count);

void WriteStreamString(const QString& text, QIODevice& stream);
// The empty text at the end of the stream, after a short read or when the
// stated length is beyond the stream.
QString ReadStreamString(QIODevice& stream);
