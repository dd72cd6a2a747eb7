// Standard procedures on numbers: reading numbers from text, rounding and formatting.
#pragma once

#include "base/core/Exceptions.h"

#include <QString>

#include <cstdint>

// A text that should hold a number or a date does not.
class EConvertError : public EBorvikaException {
public:
    using EBorvikaException::EBorvikaException;
};

class TPrfStdNumbers {
public:
    // Both "," and "." are decimal separators; non-breaking spaces (thousand
    // separators) are dropped. An empty or invalid text gives 0.
    static double StrToNum(const QString& text);
    static double StrToNumEx(const QString& text, bool& invalid);
    // StrToNum of the digits and decimal separators only (signs dropped).
    static double DigitsToNum(const QString& text);
    // A formatted amount ("1 234,50 Ft"); raises EConvertError when it is no number.
    static double FormattedToFloat(const QString& text);
    static int32_t ValInt(const QString& text);
    static int32_t ValIntEx(const QString& text, bool& invalid);
    // Rounds to the decimals, an exact half to the even neighbour.
    static double RoundTo(double value, int decimals);
    // Locale decimal separator, no thousand separators.
    static QString FloatToFixed(double value, int decimals);
    // Locale decimal and thousand separators.
    static QString FloatToNumStr(double value, int decimals);
    // "." as decimal separator whatever the locale.
    static QString FloatToStrDec(double value, int decimals);
    // FloatToNumStr, a blank and the home currency's sign ("Ft" for HUF).
    static QString MoneyToStr(double value, int decimals);
};
