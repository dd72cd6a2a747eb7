// Business texts of the standard procedures: the direction of a voucher kind,
// the text forms of a voucher's identifier and of its reference to another
// voucher, job-number masks, a partner's one-line address, a country's name
// by its code and the common captions.
//
// Identifier block (the start of a voucher header image):
//   0 kind, 1 number (8 characters), 9 date (3-byte date),
//   17 referenced kind, 18 referenced number (8), 26 referenced date (packed).
// Identifier texts are kind "-" number "-" date (mode letters "b" own, "h"
// reference); "B" and "H" are the compact forms without "-" and without date
// separators.
#pragma once

#include <QString>

#include <cstdint>

namespace BizIdOffset {
constexpr int Kind = 0;
constexpr int Number = 1;
constexpr int Date = 9;
constexpr int RefKind = 17;
constexpr int RefNumber = 18;
constexpr int RefDate = 26;
constexpr int Length = 30;
}

// 1 or 2 by kind (kind 9 reverses the kind it cancels), 0 for other kinds.
int VoucherDirection(int kind, int reversedKind);

// Mode "b" fills the own fields, "h" the reference; other modes store
// nothing. A kind that is not a number, or a text without its two "-",
// raises EBorvikaException; a date part that is not a number EConvertError.
// The short form reads two-digit-year dates, the long form four-digit ones.
void ParseBizIdShort(const QString& text, void* block, QChar mode);
void ParseBizId(const QString& text, void* block, QChar mode);
// Empty for another mode letter and when the number asked for is blank.
QString BizIdShortText(const void* block, QChar mode);
QString BizIdText(const void* block, QChar mode);

// Job numbers are 12 characters; masks are blank-padded to 12 first.
// "*" and "_" match any character.
bool MuszamMatches(const QString& mask, const QString& jobNumber);
// "?" takes the job number's character, "*" stays, every other mask
// character must equal the job number's; empty when one does not.
QString MuszamByMask(const QString& mask, const QString& jobNumber);

// "1051. Town, Street" of a partner record; without a postal code
// "Town, Street"; empty when all three are missing.
QString AddressText(const void* partnerRecord);

// The country's name of a two-letter code (the bytes of a 16-bit field);
// empty when unknown.
QString CountryNameOfCode(const void* code2);

// Captions several windows share, filled by LoadCommonCaptions.
struct TCommonCaptions {
    QString Magan, Partnergyujto, Bank, Fizkp, Szallvevo, Raktar, Uzem, Kraktar1, Kuzem, Bszla,
        Cim, Partner, Utca, Szalito, Cikknev, Ervenyes, Modos, Modosdat, Tetelszam, Iktatoszam,
        BizTetel, BizSorszam, OnLine, IdegenKeszl, Nemfoglal;
};
inline TCommonCaptions CommonCaptions;
// Translates the 25 captions (each at most 30 characters).
void LoadCommonCaptions();
