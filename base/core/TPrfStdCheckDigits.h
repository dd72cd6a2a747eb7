// Standard procedures of check digits: social-security number, Luhn digit, IBAN.
#pragma once

class TPrfStdCheckDigits {
public:
};
