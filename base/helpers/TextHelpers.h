// Number and text helpers many units share: padding, comparisons with and
// without a tolerance, small text chores, integer lists, the text form of a
// voucher header key and fixed-width field filling.
#pragma once

#include "base/core/TPrfStd.h"

#include <QList>
#include <QString>

#include <cstdint>

// Yes/no words of the mail-account window: 0 "Nem", 1 "Igen".
inline const QString YesNoWords[2] = {QStringLiteral("Nem"), QStringLiteral("Igen")};

// At least width digits, zero-padded on the left; a minus stays in front.
QString IntToZeroPadded(qint64 value, int width);
QString BoolTo01(bool flag);
// "###" T "###" T "##0", then the decimal separator and decimals "0"s.
QString NumberFormatMask(int decimals);
// The integer of the text; 0 when it is none.
int StrToIntOrZero(const QString& text);

// Amounts closer than 0.00001 are the same.
bool SameAmount(double a, double b);
// 0 for the same amount, else 1 when a > b and -1 when a < b.
int CompareAmount(double a, double b);
int CompareInt(qint64 a, qint64 b);
int CompareCardinal(quint64 a, quint64 b);
int CompareFloat(double a, double b);
// The sort callback of lists of integers: the items point at them.
int CompareIntItems(const void* a, const void* b);
qint64 LargerInt(qint64 a, qint64 b);
int TestBit(std::uint16_t value, int bit);

QString StripAmpersands(const QString& text);
// Non-overlapping, case-sensitive; 0 for an empty part.
int CountOccurrences(const QString& text, const QString& part);
// The address of "Name <address>": the trimmed text between "<" and ">";
// the whole text without "<"; the untrimmed rest without ">".
QString TextInAngles(const QString& text);
// The value count times (at least once), joined by ",".
QString RepeatIntList(int count, int value);
// Joined by ","; an empty list raises EBorvikaException.
QString IntListToText(const QList<int>& values);

// "type-number-date" of a voucher header key, the date as a date text.
QString FormatVoucherId(std::uint8_t type, const char* number8, const Date3& date);
// The reverse; the number lands blank-padded in its 8-character field, a date
// without its century gets "20" in front. A text without a kind number and
// two "-" raises EBorvikaException.
void ParseVoucherId(const QString& text, std::uint8_t& type, char* number8, Date3& date);

// Fixed fields of the record files, blank-padded and cut to the width
// (6 partner codes, 8 article codes, voucher numbers and accounts, 12 job
// numbers, 40 names).
template <int Width>
void StrToFix(const QString& text, char* field)
{
    PrfStd().StrToField(text, field, Width);
}
inline void StrToFix3(const QString& text, char* field) { StrToFix<3>(text, field); }
inline void StrToFix6(const QString& text, char* field) { StrToFix<6>(text, field); }
inline void StrToFix8(const QString& text, char* field) { StrToFix<8>(text, field); }
inline void StrToFix12(const QString& text, char* field) { StrToFix<12>(text, field); }
inline void StrToFix15(const QString& text, char* field) { StrToFix<15>(text, field); }
inline void StrToFix30(const QString& text, char* field) { StrToFix<30>(text, field); }
inline void StrToFix40(const QString& text, char* field) { StrToFix<40>(text, field); }
inline void StrToFix60(const QString& text, char* field) { StrToFix<60>(text, field); }
inline void StrToFix80(const QString& text, char* field) { StrToFix<80>(text, field); }
inline void StrToFix255(const QString& text, char* field) { StrToFix<255>(text, field); }
