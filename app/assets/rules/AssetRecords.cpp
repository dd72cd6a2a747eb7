/*
 * Builds, numbers and stamps asset documents, and adds up an asset's document amounts per event by
 * walking a journal in the order asset, event, date. The sums rest on one forward walk,
 * SumForward, which the whole, in-year and between variants call with different stop conditions;
 * only the sums before a date walk backwards. The disposal sums run one of these walks for three
 * events taken from Kesz() and add the results. Callers pass the open journal, and a walk moves
 * its current position, so a caller must not count on its own place surviving a sum.
 */
#include "app/assets/rules/AssetRecords.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/BusinessYear.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

constexpr uint8_t kAssetRecordsEventKey = 1;  // lszam, aktiv, toldatum
constexpr int kEventKeyLength = kInventoryLength + 1 + 4;

// Search key for the asset, event and date index: 16 bytes of inventory number, 1 event byte, 4
// date bytes. The rest of the buffer stays zero, and it has room for the longest key. Since the
// date lies century first, byte order in the key is also calendar order.
struct TEventKey {
    uint8_t bytes[engine::kMaxKeyLength] = {};
    TEventKey(const char* inventory, uint8_t event, const PackedDate& from)
    {
        std::memcpy(bytes, inventory, kInventoryLength);
        bytes[kInventoryLength] = event;
        std::memcpy(bytes + kInventoryLength + 1, &from, 4);
    }
};

// Tells whether a walk is still inside the wanted group. The index runs on into the next event or
// asset without a break, so a record read by position must pass this before it is used.
bool SameAssetAndEvent(const TAssetDocument& record, const char* inventory, uint8_t event)
{
    return std::memcmp(record.lszam, inventory, kInventoryLength) == 0 && record.aktiv == event;
}

// Walks the asset's documents of the event forward from the date while
// `more` holds, adding the valid ones.
template <typename More>
double SumForward(uint8_t event, const char* inventory, const PackedDate& from, TTopFile* journal, More more)
{
    // The key buffer lives through the whole loop because the get-next calls are handed the same
    // one as the first read.
    TEventKey key(inventory, event, from);
    TAssetDocument record{};
    double sum = 0;
    // The first record that fails `more` ends the walk; it is not just skipped. So `more` suits
    // limits that hold up to some point in date order, not filters that pick single records.
    for (bool on = journal->btrv(op::kGetGreaterOrEqual, &record, kAssetRecordsEventKey, key.bytes);
         on && SameAssetAndEvent(record, inventory, event) && more(record);
         on = journal->btrv(op::kGetNext, &record, kAssetRecordsEventKey, key.bytes)) {
        // A document with stat 0 is invalid: it adds nothing, but the walk goes on past it.
        if (record.stat != 0)
            sum += record.ertek;
    }
    return sum;
}

// The event codes come from the settings, so they are read anew at each call. The caller owns the
// array and gets it back as a pointer for SumOfThree.
const uint8_t* DisposalGrossEvents(uint8_t (&events)[3])
{
    events[0] = Kesz().ertbrutto;
    events[1] = Kesz().selejt;
    events[2] = Kesz().rendbrutto;
    return events;
}

const uint8_t* DisposalDepreciationEvents(uint8_t (&events)[3])
{
    events[0] = Kesz().ertecs;
    events[1] = Kesz().selejtecs;
    events[2] = Kesz().rendecs;
    return events;
}

template <typename Sum>
double SumOfThree(const uint8_t* events, Sum sum)
{
    return sum(events[0]) + sum(events[1]) + sum(events[2]);
}

void SetToday3(uint8_t (&date3)[3])
{
    std::memcpy(date3, &TPrfStdDates::Today3, 3);
}

// Reads two characters as a number: from "03.15", position 0 gives 3 and position 3 gives 15. Text
// that is no number, or is too short to hold one, gives 0.
uint8_t NumberAt(const QString& text, int from)
{
    bool ok = false;
    const int value = text.mid(from, 2).trimmed().toInt(&ok);
    return ok ? uint8_t(value) : 0;
}

} // namespace

PackedDate DateOf(const uint8_t (&date4)[4])
{
    PackedDate date;
    std::memcpy(&date, date4, 4);
    return date;
}

PackedDate DateOf3(const uint8_t (&date3)[3])
{
    // An empty 3-byte date stays empty. Without this test the century rule would apply to year 0
    // and make a date of century 20 out of it.
    if (date3[0] == 0 && date3[1] == 0 && date3[2] == 0)
        return {};
    return TPrfStdDates::ToPacked(Date3{date3[0], date3[1], date3[2]});
}

void SetDate(uint8_t (&date4)[4], const PackedDate& date) { std::memcpy(date4, &date, 4); }

int CompareDates(const PackedDate& a, const PackedDate& b) { return std::memcmp(&a, &b, 4); }

void InitAssetRecord(schema::ESZKOZ_Record& asset)
{
    // Blanks first, because text fields are stored blank-padded. The numeric and date fields must
    // then each be set below, or they would hold the bytes of spaces as their value.
    std::memset(&asset, ' ', sizeof asset);
    asset.elszamol = 1;
    asset.darab = 1;
    for (int event = 1; event <= 18; ++event)
        SetKontirCode(asset, event, Kesz().mnum[size_t(event)]);
    asset.brutto = 0;
    asset.szkulcs = 0;
    asset.akulcs = 0;
    asset.notesz = 0;
    asset.stat = 1;
    std::memset(asset.bedatum, 0, 3);
    std::memset(asset.akdatum, 0, 3);
    asset.leirtip = 1;
    asset.korabbi = 0;
    // Bytes 0, 9 and 18 stand before the three 8-character parts of the location, which
    // LocationText reads from 1, 10 and 19. They are cleared while the parts stay blank.
    asset.hely[0] = asset.hely[9] = asset.hely[18] = 0;
    for (float& key : asset.kulcs)
        key = 0;
    asset.netto = 0;
    asset.marad = 0;
    asset.modosito = uint8_t(PrgIni().UserNumber);
    SetToday3(asset.moddatum);
}

int32_t NextNumber(TTopFile* journal)
{
    // Starts from the highest 32-bit number, so the nearest record at or below it is the last one
    // in the journal: 41 there gives 42. Nothing is reserved, and two calls without an insert
    // between them return the same number.
    int32_t key[engine::kMaxKeyLength / 4] = {2147483647};
    TAssetDocument record{};
    if (!journal->btrv(op::kGetLessOrEqual, &record, 0, key))
        return 1;
    return record.bizszam + 1;
}

void InitBizallRecord(TAssetDocument& document, TTopFile* journal)
{
    // As in InitAssetRecord, blanks go in first and the non-text fields are set over them. The
    // asset number stays blank and the event 0, so the caller fills in both.
    std::memset(&document, ' ', sizeof document);
    document.bizszam = NextNumber(journal);
    document.aktiv = 0;
    std::memset(document.toldatum, 0, 4);
    std::memset(document.igdatum, 0, 4);
    document.hely[0] = document.hely[9] = document.hely[18] = 0;
    document.ftetel = 0;
    document.ertek = 0;
    SetToday3(document.moddatum);
    document.stat = 1;
    document.modosito = uint8_t(PrgIni().UserNumber);
}

void NewTaxDocument(TAssetDocument& document, TTopFile* taxJournal, const schema::ESZKOZ_Record& asset)
{
    std::memset(&document, 0, sizeof document);
    int32_t key[engine::kMaxKeyLength / 4] = {kHighestTaxNumber};
    TAssetDocument record{};
    // Finds the highest number not above 65000 and takes the one after it. With 812 and 70003 in
    // the journal the result is 813; with 65000 itself present it is 65001, which the next test
    // turns away.
    int32_t number = taxJournal->btrv(op::kGetLessOrEqual, &record, 0, key) ? record.bizszam + 1 : 1;
    // Numbers above the limit belong to the journal's own numbering: when the
    // next one below it would be taken, the document goes after the highest.
    if (number > kHighestTaxNumber) {
        number = NextNumber(taxJournal);
    } else {
        int32_t taken[engine::kMaxKeyLength / 4] = {number};
        // A failed read above also leads to number 1, which may be in use, so the number is looked
        // up before it is given out.
        if (taxJournal->btrv(op::kGetEqual, &record, 0, taken))
            number = NextNumber(taxJournal);
    }
    document.bizszam = number;
    std::memcpy(document.lszam, asset.lszam, kInventoryLength);
    // Blank, not zero like the rest of the image. stat is still 0 here; InsertTaxDocument sets it
    // when the document is written.
    std::memset(document.fbszam, ' ', sizeof document.fbszam);
}

void InsertTaxDocument(const TAssetDocument& document, TTopFile* taxJournal)
{
    // The stamps go on a copy, so the caller's image keeps its own values. fbszam is blanked again
    // because the image may be a copy of an accounting document and not come from NewTaxDocument.
    TAssetDocument stamped = document;
    SetToday3(stamped.moddatum);
    stamped.stat = 1;
    stamped.modosito = uint8_t(PrgIni().UserNumber);
    std::memset(stamped.fbszam, ' ', sizeof stamped.fbszam);
    int32_t key[engine::kMaxKeyLength / 4] = {};
    // The engine takes the record length from DataLen, so it must be set before the insert.
    taxJournal->DataLen = sizeof stamped;
    if (!taxJournal->btrv(op::kInsert, &stamped, 0, key))
        throw TopFileException(taxJournal->StatusText());
}

double SumEventAmounts(uint8_t event, const char* inventory, TTopFile* journal)
{
    // The empty date sorts ahead of dated documents, so the walk begins at the event's first
    // document; the condition that is always true lets it run to the last.
    return SumForward(event, inventory, PackedDate{}, journal, [](const TAssetDocument&) { return true; });
}

double SumEventAmountsInYear(uint8_t event, const TAssetDocument& document, TTopFile* journal)
{
    PackedDate first;
    PackedDate last;
    BusinessYear().YearStartDatum(first);
    BusinessYear().YearEndDatum(last);
    // The walk starts at the first day of the business year and stops at the first document after
    // its last day. Only the asset number of `document` is used.
    return SumForward(event, document.lszam, first, journal, [&](const TAssetDocument& record) {
        const PackedDate date = DateOf(record.toldatum);
        return CompareDates(date, first) >= 0 && CompareDates(date, last) <= 0;
    });
}

double SumEventAmountsBetween(uint8_t event, const TAssetDocument& document, TTopFile* journal)
{
    const PackedDate until = DateOf(document.igdatum);
    // A depreciation covers a period, so it counts only if the period has ended by the limit. One
    // running from 1 March to 31 March is left out, and ends the walk, when the limit is 15 March.
    const bool byPeriodEnd = event == Kesz().leiras;
    return SumForward(event, document.lszam, DateOf(document.toldatum), journal, [&](const TAssetDocument& record) {
        return CompareDates(DateOf(byPeriodEnd ? record.igdatum : record.toldatum), until) <= 0;
    });
}

double SumEventAmountsFrom(uint8_t event, const TAssetDocument& document, TTopFile* journal)
{
    TAssetDocument open = document;
    // A far-off date in century 99 stands in for "no limit", so the bounded walk can serve here
    // too. The caller's igdatum plays no part.
    SetDate(open.igdatum, PackedDate{99, 99, 12, 31});
    return SumEventAmountsBetween(event, open, journal);
}

double SumEventAmountsBefore(uint8_t event, const TAssetDocument& document, TTopFile* journal)
{
    TEventKey key(document.lszam, event, DateOf(document.toldatum));
    TAssetDocument record{};
    double sum = 0;
    // Get-less leaves out the key's own date, so documents dated on toldatum do not count. The
    // walk then goes back in time until the event or the asset changes.
    for (bool on = journal->btrv(op::kGetLess, &record, kAssetRecordsEventKey, key.bytes);
         on && SameAssetAndEvent(record, document.lszam, event);
         on = journal->btrv(op::kGetPrevious, &record, kAssetRecordsEventKey, key.bytes)) {
        if (record.stat != 0)
            sum += record.ertek;
    }
    return sum;
}

double SumDisposalGross(const char* inventory, TTopFile* journal)
{
    uint8_t events[3];
    return SumOfThree(DisposalGrossEvents(events),
                      [&](uint8_t event) { return SumEventAmounts(event, inventory, journal); });
}

double SumDisposalDepreciation(const char* inventory, TTopFile* journal)
{
    uint8_t events[3];
    return SumOfThree(DisposalDepreciationEvents(events),
                      [&](uint8_t event) { return SumEventAmounts(event, inventory, journal); });
}

double SumDisposalGrossInYear(const TAssetDocument& document, TTopFile* journal)
{
    uint8_t events[3];
    // Each of the three events gets a full walk of its own, since their codes need not be
    // neighbours in the index.
    return SumOfThree(DisposalGrossEvents(events),
                      [&](uint8_t event) { return SumEventAmountsInYear(event, document, journal); });
}

double SumDisposalDepreciationInYear(const TAssetDocument& document, TTopFile* journal)
{
    uint8_t events[3];
    return SumOfThree(DisposalDepreciationEvents(events),
                      [&](uint8_t event) { return SumEventAmountsInYear(event, document, journal); });
}

double SumDisposalGrossBefore(const TAssetDocument& document, TTopFile* journal)
{
    uint8_t events[3];
    return SumOfThree(DisposalGrossEvents(events),
                      [&](uint8_t event) { return SumEventAmountsBefore(event, document, journal); });
}

double SumDisposalDepreciationBefore(const TAssetDocument& document, TTopFile* journal)
{
    uint8_t events[3];
    return SumOfThree(DisposalDepreciationEvents(events),
                      [&](uint8_t event) { return SumEventAmountsBefore(event, document, journal); });
}

bool IsDisposalGrossEvent(uint8_t event)
{
    return event == Kesz().ertbrutto || event == Kesz().rendbrutto || event == Kesz().selejt;
}

bool IsDisposalDepreciationEvent(uint8_t event)
{
    return event == Kesz().ertecs || event == Kesz().rendecs || event == Kesz().selejtecs;
}

int32_t FirstEventDocNumber(const schema::ESZKOZ_Record& asset, uint8_t event, TTopFile* journal)
{
    TEventKey key(asset.lszam, event, PackedDate{});
    TAssetDocument record{};
    // The read lands on the nearest record at or after the key, which may belong to another event
    // or asset, so a successful read alone proves nothing. 0 can mean "none" because NextNumber
    // starts at 1 in an empty journal.
    if (!journal->btrv(op::kGetGreaterOrEqual, &record, kAssetRecordsEventKey, key.bytes)
        || !SameAssetAndEvent(record, asset.lszam, event))
        return 0;
    return record.bizszam;
}

// Events 12 to 18 have their own stored codes, which the card edits: without
// them such documents could never be posted.
uint16_t KontirCode(const schema::ESZKOZ_Record& asset, int event)
{
    // The codes lie in two arrays: event 11 is kontir[10] and event 12 is kontir2[0].
    // SetKontirCode uses the same split and ignores an event outside 1 to 18.
    if (event >= 1 && event <= 11)
        return asset.kontir[event - 1];
    if (event >= 12 && event <= 18)
        return asset.kontir2[event - 12];
    return 0;
}

void SetKontirCode(schema::ESZKOZ_Record& asset, int event, uint16_t code)
{
    if (event >= 1 && event <= 11)
        asset.kontir[event - 1] = code;
    else if (event >= 12 && event <= 18)
        asset.kontir2[event - 12] = code;
}

uint8_t OneSumMonth() { return NumberAt(Kesz().egyosszeg, 0); }
uint8_t OneSumDay() { return NumberAt(Kesz().egyosszeg, 3); }

QString LocationText(const uint8_t (&location)[kLocationLength])
{
    const auto part = [&](int offset) {
        // Zero bytes are removed because a part may hold them in place of blanks, and they would
        // otherwise end up inside the shown text.
        return TPrfStdFields::FromDbText(QByteArrayView(reinterpret_cast<const char*>(location) + offset, 8))
            .remove(QChar(0));
    };
    // The parts are stored in the reverse of the order shown: the last 8 characters come first in
    // the text.
    return part(19) + QLatin1Char('.') + part(10) + QLatin1Char('.') + part(1);
}

QByteArray SalesVoucherOf(const TAssetDocument& document)
{
    // Reads the bytes at a fixed offset of the record image and returns all 8, padding blanks
    // included.
    return QByteArray(reinterpret_cast<const char*>(&document) + kSalesVoucherOffset, 8);
}

void SetSalesVoucher(TAssetDocument& document, const QByteArray& number)
{
    char* field = reinterpret_cast<char*>(&document) + kSalesVoucherOffset;
    // Blanks first, so a shorter number leaves nothing of the old one behind: "A17" is stored with
    // five blanks after it. A number longer than 8 bytes is cut.
    std::memset(field, ' ', 8);
    std::memcpy(field, number.constData(), size_t(std::min<qsizetype>(number.size(), 8)));
}

} // namespace assets
