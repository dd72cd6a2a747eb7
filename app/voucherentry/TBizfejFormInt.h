// What the files of the voucher header window share: the text of fixed
// record fields, the qualification table and the kind bits of partners.
#pragma once

#include "base/core/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>

// Partner kind bits (kapcs).
constexpr uint8_t kPartnerCollector = 0x02;  // bit 1
constexpr uint8_t kPartnerTrading = 0x10;    // bit 4: supplier or customer
constexpr uint8_t kPartnerWarehouse = 0x20;  // bit 5
constexpr uint8_t kPartnerPlant = 0x40;      // bit 6

// Bits of a delivery note's header flag byte (fejjel).
constexpr uint8_t kConfirmedNoteBit = 0x04;  // bit 2: confirmed
constexpr uint8_t kInvoicedNoteBit = 0x08;   // bit 3: invoiced or closed

// Indexes into TSysr::ovrsz, in the order of TSysr::OvrszKeys: which
// fields a voucher type uses (and takes over from a picked voucher).
enum Ovrsz { kBsz, kBdat, kUgyf, kDev, kFizm, kFdat, kRakt, kHtip, kHsz, kHdat, kEdat, kTdat, kKdat, kMusz, kLbsz };

// A 3-byte date (yy, mm, dd) as the windows show it, with its century
// ("2024.02.15"); empty for none.
QString Date3Shown(const uint8_t* date);

// A fixed field as text, trimmed.
template <size_t N>
QString FieldText(const char (&field)[N])
{
    return FromCp1250(QByteArray(field, N)).trimmed();
}

// Text into a fixed field, blank-padded in the record code page.
template <size_t N>
void SetFieldText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text.trimmed()).leftJustified(N, ' ', true);
    std::memcpy(field, bytes.constData(), N);
}

template <size_t N>
QByteArray FieldBytes(const char (&field)[N])
{
    return QByteArray(field, N);
}

// The items of "Minősítés:"; "Göngyöleg" last with the ERT "gongyszlev".
QStringList QualificationItems(bool returnablePackaging);
// The item of a stored etip, -1 when it has none.
int QualificationIndex(uint8_t etip, bool returnablePackaging);
// The etip an item stores (0 for the items other fields carry).
uint8_t QualificationCode(int index, bool returnablePackaging);
