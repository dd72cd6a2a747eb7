// Standard procedures of check digits: social-security number, Luhn digit, IBAN.
#pragma once

#include <QString>

class TPrfStdCheckDigits {
public:
    // At least 9 characters; the 9th is the weighted (3, 7, ...) sum of the
    // first 8 digits mod 10.
    static bool IsValidTaj(const QString& text);
    // IsValidTaj, and on an invalid number the alert "Hibás TAJ szám" with the
    // number as detail and a beep.
    static bool CheckTaj(const QString& text);
    // The digits (any other character as "0") followed by their Luhn digit.
    static QString AppendLuhnDigit(const QString& digits);
};

// The ISO 13616 remainder (0-96) of the cleaned IBAN; 1 for a valid one.
int IbanMod97(const QString& text);
int IbanCheckDigits(const QString& text);
// The cleaned IBAN, its check digits (third and fourth characters) put in
// when they are "00"; empty when the check digits given do not hold, so
// that a wrong number never looks valid.
QString CompleteIban(const QString& text);
