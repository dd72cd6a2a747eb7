// The fixed-asset records: the asset master ESZKOZ, the asset documents of
// the accounting journal BIZALL and of the tax journal BIZADO (one layout),
// and the location tree ALHELY. The routines here number and stamp
// documents and sum an asset's document amounts by event; they show nothing
// and, but for a failed tax-document insert, raise nothing.
#pragma once

#include "schema/records/BIZADO.h"
#include "schema/records/BIZALL.h"
#include "schema/records/ESZKOZ.h"

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <cstdint>

class TTopFile;

namespace assets {

// Both journals share one record layout; a document image serves either.
using TAssetDocument = schema::BIZALL_Record;
static_assert(sizeof(schema::BIZADO_Record) == sizeof(TAssetDocument));
static_assert(offsetof(schema::BIZADO_Record, bizall) == offsetof(TAssetDocument, bizall));

constexpr int kInventoryLength = 16;
constexpr int kLocationLength = 27;
constexpr int32_t kHighestTaxNumber = 65000;
constexpr char kNotToBePosted[] = "xxxxxxxx";
// A save whose stored record changed since it was read.
constexpr char kChangedByAnother[] = "Másik felhasználó által módosítva lett";

// The date with its century (3-byte dates: 19 above year 79, else 20).
PackedDate DateOf(const uint8_t (&date4)[4]);
PackedDate DateOf3(const uint8_t (&date3)[3]);
void SetDate(uint8_t (&date4)[4], const PackedDate& date);
// Calendar order, byte by byte with the century first.
int CompareDates(const PackedDate& a, const PackedDate& b);

// A new asset: blanks, posting on, quantity 1, valid, the default movement
// codes of events 1 to 18, the method "Lineáris", stamped by the user today.
void InitAssetRecord(schema::ESZKOZ_Record& asset);

// The highest document number + 1; 1 for an empty or unreadable journal.
int32_t NextNumber(TTopFile* journal);
// The empty document image numbered from the journal.
void InitBizallRecord(TAssetDocument& document, TTopFile* journal);
// An empty tax document of the asset, numbered below 65001 while such a
// number is free, else after the journal's highest.
void NewTaxDocument(TAssetDocument& document, TTopFile* taxJournal, const schema::ESZKOZ_Record& asset);
// Stamps a copy (today, valid, the user, to be posted) and inserts it; a
// refused insert raises TopFileException so that the caller's transaction
// aborts.
void InsertTaxDocument(const TAssetDocument& document, TTopFile* taxJournal);

// Sums of `ertek` of the asset's valid documents of the event.
double SumEventAmounts(uint8_t event, const char* inventory, TTopFile* journal);
// ... dated in the current business year.
double SumEventAmountsInYear(uint8_t event, const TAssetDocument& document, TTopFile* journal);
// ... dated on or after the document's `toldatum`.
double SumEventAmountsFrom(uint8_t event, const TAssetDocument& document, TTopFile* journal);
// ... from the document's `toldatum` while the record's date (its period end
// for a depreciation, else its event date) is not after the `igdatum`.
double SumEventAmountsBetween(uint8_t event, const TAssetDocument& document, TTopFile* journal);
// ... dated strictly before the document's `toldatum`.
double SumEventAmountsBefore(uint8_t event, const TAssetDocument& document, TTopFile* journal);

// The sale, scrapping and other-removal amounts added, in that order.
double SumDisposalGross(const char* inventory, TTopFile* journal);
double SumDisposalDepreciation(const char* inventory, TTopFile* journal);
double SumDisposalGrossInYear(const TAssetDocument& document, TTopFile* journal);
double SumDisposalDepreciationInYear(const TAssetDocument& document, TTopFile* journal);
double SumDisposalGrossBefore(const TAssetDocument& document, TTopFile* journal);
double SumDisposalDepreciationBefore(const TAssetDocument& document, TTopFile* journal);
bool IsDisposalGrossEvent(uint8_t event);
bool IsDisposalDepreciationEvent(uint8_t event);

// The asset's first document of the event (earliest date), valid or not; 0
// when none.
int32_t FirstEventDocNumber(const schema::ESZKOZ_Record& asset, uint8_t event, TTopFile* journal);
// The asset's movement code of events 1 to 18; 0 for any other.
uint16_t KontirCode(const schema::ESZKOZ_Record& asset, int event);
void SetKontirCode(schema::ESZKOZ_Record& asset, int event, uint16_t code);

// Month and day of the one-sum booking day ("egyosszeg", "mm.dd").
uint8_t OneSumMonth();
uint8_t OneSumDay();

// The sales voucher of a disposal document: the 8 bytes after the user byte.
constexpr int kSalesVoucherOffset = 78;
QByteArray SalesVoucherOf(const TAssetDocument& document);
void SetSalesVoucher(TAssetDocument& document, const QByteArray& number);
// "kod2.kod1.kod" of a location path, each part trimmed.
QString LocationText(const uint8_t (&location)[kLocationLength]);

} // namespace assets
