// An amount in Hungarian words, as invoices and letters print it: 12 345
// gives "Tizenkettőezer-háromszáznegyvenöt".
#pragma once

#include <QString>

// value points at a number stored as the type letter says: 'd' 8-byte
// floating point, 'l' 32-bit signed, 'm' 64-bit signed, 'n' or 'r' 4-byte
// floating point, 'w' 16-bit unsigned; any other letter reads as 0. The
// number is taken to the nearest integer (a half to the even neighbour);
// 0 gives an empty text, a negative number "Mínusz " and the words.
// Groups go up to "trillió" (10^18), so every 64-bit amount keeps all its
// digits; a floating-point value beyond the 64-bit range gives an empty text
// rather than a smaller amount.
QString NumberToWords(const void* value, char type);
