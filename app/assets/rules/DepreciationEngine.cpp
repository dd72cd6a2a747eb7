/*
 * Works out an asset's depreciation up to a given day and, when posting, writes it to the
 * accounting and tax journals. DepreciateAsset finds the open period from the last depreciation or
 * the first activation and cuts it at activations; PostDepreciationPeriod then calculates, rounds,
 * caps and posts each stretch in a transaction, with the tax documents last. The amount travels in
 * the member Accumulator, which CalcDepreciation adds to year by year, so it must be zeroed before
 * each calculation. Calendars are kept per year, and posting_ holds the mode of the current run.
 */
#include "app/assets/rules/DepreciationEngine.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

constexpr uint8_t kDepreciationEngineEventKey = 1;
constexpr int kKeyCount = 30;

// Century 20 and year 24 give 2024. Years are compared in this form so that a period across a
// century still runs forward.
int Year4(const PackedDate& date) { return date.Century * 100 + date.Year; }

PackedDate DayAfter(PackedDate date)
{
    TPrfStdDates::NextDay(date);
    return date;
}

PackedDate FirstOfYear(int year) { return {uint8_t(year / 100), uint8_t(year % 100), 1, 1}; }
PackedDate LastOfYear(int year) { return {uint8_t(year / 100), uint8_t(year % 100), 12, 31}; }

struct TDepreciationEngineEventKey {
    uint8_t bytes[engine::kMaxKeyLength] = {};
    TDepreciationEngineEventKey(const char* inventory, uint8_t event, const PackedDate& date)
    {
        std::memcpy(bytes, inventory, kInventoryLength);
        bytes[kInventoryLength] = event;
        std::memcpy(bytes + kInventoryLength + 1, &date, 4);
    }
};

bool OfAsset(const TAssetDocument& record, const schema::ESZKOZ_Record& asset)
{
    return std::memcmp(record.lszam, asset.lszam, kInventoryLength) == 0;
}

// A document image that carries the asset and the date a sum starts from.
TAssetDocument DocumentAt(const schema::ESZKOZ_Record& asset, const PackedDate& date)
{
    TAssetDocument document{};
    std::memcpy(document.lszam, asset.lszam, kInventoryLength);
    SetDate(document.toldatum, date);
    return document;
}

// The filter of the look-up goes again when it ends, an error included.
class TFilterScope {
public:
    // The old filter is saved before the new one is set; file_ and saved_ are initialized ahead of
    // the constructor body. Copying is barred, since a second object would restore the filter
    // twice.
    TFilterScope(TTopFile* file, const QString& where) : file_(file), saved_(file->Where()) { file->SetWhere(where); }
    ~TFilterScope() { file_->SetWhere(saved_); }
    TFilterScope(const TFilterScope&) = delete;
    TFilterScope& operator=(const TFilterScope&) = delete;

private:
    TTopFile* file_;
    QString saved_;
};

QString AssetName(const schema::ESZKOZ_Record& asset)
{
    return TPrfStdFields::FromDbText(QByteArrayView(asset.lszam, sizeof asset.lszam)) + QLatin1Char(' ')
        + TPrfStdFields::FromDbText(QByteArrayView(asset.lnev, sizeof asset.lnev));
}

long double Key(const schema::ESZKOZ_Record& asset, int yearIndex)
{
    // yearIndex counts from 1, so year 1 reads kulcs[0]. An index outside 1 to 30 gives 0, which
    // means no depreciation for the methods that work from yearly keys.
    return yearIndex >= 1 && yearIndex <= kKeyCount ? asset.kulcs[yearIndex - 1] : 0;
}

// The remaining value over a journal: activations less disposals and
// depreciation.
double RemainingValue(const schema::ESZKOZ_Record& asset, TTopFile* journal)
{
    const Tkesz& kesz = Kesz();
    // Works on either journal, as both share one record layout. With 1000 activated, 300
    // depreciated and a disposal of 200 gross that had 60 of depreciation on it, the result is
    // 1000 - 200 - 300 - 60 = 440.
    return SumEventAmounts(kesz.aktivalas, asset.lszam, journal) - SumDisposalGross(asset.lszam, journal)
        - SumEventAmounts(kesz.leiras, asset.lszam, journal) - SumEventAmounts(kesz.tervfelecs, asset.lszam, journal)
        - SumDisposalDepreciation(asset.lszam, journal);
}

} // namespace

TDepreciationFiles TDepreciationFiles::Of(TTopMan& man)
{
    TDepreciationFiles files;
    // The order counts: bizallWrite is fetched before ForceNew is set and bizallRead after it. The
    // engine keeps two handles on the accounting journal, and the filter of LastDepreciation is
    // put on the read handle alone.
    files.bizallWrite = man.Bizall();
    man.ForceNew = true;
    files.bizallRead = man.Bizall();
    files.bizado = man.Bizado();
    files.eszkoz = man.Eszkoz();
    return files;
}

bool TDepreciationEngine::Calendar(int year, QByteArray& days)
{
    // A year's calendar is loaded once and then served from the map.
    if (const auto found = calendars_.find(year); found != calendars_.end()) {
        days = found->second;
        return true;
    }
    // The calendar is asked for by a two-digit year, so 2005 becomes "05". A failed load is not
    // remembered, and the next call tries again.
    if (!LoadCalendar(QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')), days, false))
        return false;
    calendars_[year] = days;
    return true;
}

bool TDepreciationEngine::LastDepreciation(const schema::ESZKOZ_Record& asset, TAssetDocument& last)
{
    const Tkesz& kesz = Kesz();
    // The filter hides invalid documents from the filtered reads below. FirstActivation uses the
    // plain operations and has to test stat itself.
    TFilterScope validOnly(files_.bizallRead, QStringLiteral("(stat<>0)"));
    TDepreciationEngineEventKey key(asset.lszam, kesz.leiras, kNothing);
    // The read goes to the nearest document at or below the key, which may be of another asset or
    // another event. Just leiras and tervfelecs count as an earlier depreciation.
    if (!files_.bizallRead->btrv(filtered_op::kGetLessOrEqual, &last, kDepreciationEngineEventKey, key.bytes) || !OfAsset(last, asset)
        || (last.aktiv != kesz.leiras && last.aktiv != kesz.tervfelecs))
        return false;
    // A re-activation after the last depreciation restarts the count the day
    // after it.
    TDepreciationEngineEventKey activationKey(asset.lszam, kesz.aktivalas, DateOf(last.toldatum));
    TAssetDocument activation{};
    if (files_.bizallRead->btrv(filtered_op::kGetGreaterOrEqual, &activation, kDepreciationEngineEventKey, activationKey.bytes)
        && OfAsset(activation, asset) && activation.aktiv == kesz.aktivalas
        && CompareDates(DateOf(activation.toldatum), DateOf(last.igdatum)) > 0) {
        // The activation takes the place of the last depreciation, with its own date as period
        // end. After a depreciation up to 31 March and an activation on 10 May, the caller's "day
        // after igdatum" is 11 May.
        last = activation;
        std::memcpy(last.igdatum, last.toldatum, 4);
    }
    return true;
}

bool TDepreciationEngine::FirstActivation(const schema::ESZKOZ_Record& asset, PackedDate& date)
{
    const Tkesz& kesz = Kesz();
    TAssetDocument record{};
    // Normally the activation document: without a valid document of an
    // earlier event there is nothing to depreciate.
    bool hasEarlier = false;
    // Event 0 sorts before the other events of the asset, so the walk sees the events below leiras
    // from the beginning and stops at the first valid document.
    TDepreciationEngineEventKey first(asset.lszam, 0, PackedDate{});
    for (bool on = files_.bizallRead->btrv(op::kGetGreaterOrEqual, &record, kDepreciationEngineEventKey, first.bytes);
         on && OfAsset(record, asset) && record.aktiv < kesz.leiras && !hasEarlier;
         on = files_.bizallRead->btrv(op::kGetNext, &record, kDepreciationEngineEventKey, first.bytes))
        hasEarlier = record.stat != 0;
    if (!hasEarlier)
        return false;
    // The first valid activation: starting from a later one would leave the
    // days between the activations undepreciated.
    TDepreciationEngineEventKey key(asset.lszam, kesz.aktivalas, PackedDate{});
    for (bool on = files_.bizallRead->btrv(op::kGetGreaterOrEqual, &record, kDepreciationEngineEventKey, key.bytes);
         on && OfAsset(record, asset) && record.aktiv == kesz.aktivalas;
         on = files_.bizallRead->btrv(op::kGetNext, &record, kDepreciationEngineEventKey, key.bytes)) {
        // An invalid activation is passed over. When no valid one is found the function returns
        // false and leaves `date` as it was.
        if (record.stat != 0) {
            date = DateOf(record.toldatum);
            return true;
        }
    }
    return false;
}

// start and end are changed for the caller: they come back as the period actually dealt with, or
// with start set to kNothing when nothing is due. asset.brutto is changed too, and holds the gross
// value of the last stretch on return.
void TDepreciationEngine::DepreciateAsset(schema::ESZKOZ_Record& asset, PackedDate& start, PackedDate& end,
                                          bool posting)
{
    const Tkesz& kesz = Kesz();
    posting_ = posting;
    TAssetDocument last{};
    if (LastDepreciation(asset, last)) {
        if (asset.leirtip != OneSum) {
            start = DayAfter(DateOf(last.igdatum));
        } else {
            // Month and day as one number, so the dates of a year compare simply: 12.31 gives
            // 1231, and an end of 30 June gives 630, so the booking day has not come yet. A year
            // that already has its depreciation gets no second one.
            const int bookingDay = OneSumMonth() * 100 + OneSumDay();
            if (Year4(end) == Year4(DateOf(last.igdatum)) || bookingDay > end.Month * 100 + end.Day) {
                start = kNothing;
                return;
            }
            // A one-sum depreciation is a single booking, so its period shrinks to the booking day
            // in the year of `end`.
            start = end = PackedDate{end.Century, end.Year, OneSumMonth(), OneSumDay()};
        }
    } else {
        if (!FirstActivation(asset, start)) {
            start = kNothing;
            return;
        }
        // The first one-sum booking falls on the activation day itself, whatever end the caller
        // asked for.
        if (asset.leirtip == OneSum)
            end = start;
    }
    if (CompareDates(start, end) > 0)
        return;

    Accumulator = 0;
    QByteArray days;
    // Checked before anything is written, so a missing calendar for the starting year stops the
    // asset with a message and no postings. The days themselves are not used here; the call also
    // fills the cache for the later steps.
    if (!Calendar(Year4(start), days)) {
        PrfStd().MessageBox(AssetName(asset), mtError, mbOK, 0);
        return;
    }
    // Kept apart because asset.brutto is overwritten for each stretch, while the lambda must go on
    // subtracting from the full value.
    const double gross = asset.brutto;
    const auto grossBefore = [&](const PackedDate& from) {
        // The gross value before the day `from`: activations dated on that day or later are taken
        // off. With 1500 in all and 500 activated on 10 March, it is 1000 for 10 March and 1500
        // for 11 March.
        return gross - SumEventAmountsFrom(kesz.aktivalas, DocumentAt(asset, from), files_.bizallWrite);
    };
    const double grossAtStart = grossBefore(start);
    // Equal values at both ends mean that no activation amount falls between them, so one stretch
    // is enough.
    if (grossAtStart == grossBefore(end)) {
        // Zero comes up when the period starts on the day of the only activation: 500 - 500. The
        // asset then keeps its full gross value, as otherwise there would be nothing to
        // depreciate.
        if (grossAtStart != 0)
            asset.brutto = grossAtStart;
        PostDepreciationPeriod(asset, start, end);
        return;
    }
    // An activation inside the period ends a stretch on the gross value
    // before it; the next stretch starts the day after.
    PackedDate from = start;
    TAssetDocument activation{};
    for (;;) {
        TDepreciationEngineEventKey key(asset.lszam, kesz.aktivalas, from);
        if (!files_.bizallWrite->btrv(op::kGetGreaterOrEqual, &activation, kDepreciationEngineEventKey, key.bytes)
            || !OfAsset(activation, asset) || activation.aktiv != kesz.aktivalas
            || CompareDates(DateOf(activation.toldatum), end) > 0)
            break;
        // The activation day still belongs to the old gross value. For a year with 500 activated
        // on 10 March, the stretches are 1 January to 10 March on 1000 and 11 March to 31 December
        // on 1500.
        const PackedDate until = DateOf(activation.toldatum);
        asset.brutto = grossBefore(from);
        PostDepreciationPeriod(asset, from, until);
        // Moving past the day keeps the loop going forward. It also skips further activations of
        // the same day, whose amounts grossBefore takes in together.
        from = DayAfter(until);
    }
    // An activation on the last day has already closed the period, and no stretch is left.
    if (CompareDates(from, end) > 0)
        return;
    asset.brutto = grossBefore(from);
    PostDepreciationPeriod(asset, from, end);
}

void TDepreciationEngine::PostDepreciationPeriod(const schema::ESZKOZ_Record& asset, const PackedDate& start,
                                                 const PackedDate& end)
{
    const Tkesz& kesz = Kesz();
    // Calculation works on a copy, because SyncActivationDate may change akdatum and the caller's
    // asset is const.
    schema::ESZKOZ_Record work = asset;
    // The activation-date sync, the document and its tax documents stand or
    // fall together.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(files_.bizallWrite->StatusText());
    Accumulator = 0;
    CalcDepreciation(work, start, end);
    // Rounded to a whole amount before the cap, so the cap has the last word and the booked amount
    // cannot be rounded up over it.
    Accumulator = std::nearbyint(Accumulator);
    // Depreciation stops at marad. With 100 left, marad 20 and 95 calculated, 80 is booked. If the
    // value is already below marad the result is negative, and the test for a positive amount
    // keeps it from being booked.
    const double remaining = RemainingValue(work, files_.bizallRead) - work.marad;
    if (remaining < Accumulator)
        Accumulator = remaining;

    TAssetDocument document;
    InitBizallRecord(document, files_.bizallWrite);
    SetDate(document.toldatum, start);
    SetDate(document.igdatum, end);
    // Without posting, the capped amount left in Accumulator is the result, and no document is
    // written.
    if (!posting_) {
        transaction.Commit();  // the activation-date sync stays
        return;
    }
    if (Accumulator > 0) {
        // The number is read again right before the insert, so that it follows the journal's
        // highest at that moment.
        document.bizszam = NextNumber(files_.bizallWrite);
        std::memcpy(document.lszam, work.lszam, kInventoryLength);
        document.aktiv = kesz.leiras;
        document.ertek = double(Accumulator);
        int32_t key[engine::kMaxKeyLength / 4] = {};
        files_.bizallWrite->DataLen = sizeof document;
        if (!files_.bizallWrite->btrv(op::kInsert, &document, 0, key))
            throw TopFileException(files_.bizallWrite->StatusText());
    } else {
        // Nothing booked: the tax documents belong to no accounting document,
        // rather than to a number a later document will take.
        document.bizszam = 0;
    }
    double remainingTax = RemainingValue(work, files_.bizado);
    // A copy, because the tax posting moves its start date forward segment by segment.
    PackedDate taxStart = start;
    // akdatum is taken from the working copy after CalcDepreciation has synced it with the
    // activation document. A value read earlier could be out of date.
    PostTaxDepreciation(end, taxStart, document, work, DateOf3(work.akdatum), work.brutto, remainingTax);
    transaction.Commit();
}

// Adds to Accumulator and does not clear it, so the parts of a period over several years sum up.
// The caller sets it to zero first.
void TDepreciationEngine::CalcDepreciation(schema::ESZKOZ_Record& asset, const PackedDate& start,
                                           const PackedDate& end)
{
    // Each year has its own calendar and its own key, so the period is cut at year ends: 1
    // November 2023 to 31 January 2024 is counted as November and December, then January. One-sum
    // depreciation does not depend on days and stays whole.
    if (Year4(end) > Year4(start) && asset.leirtip != OneSum) {
        for (int year = Year4(start); year <= Year4(end); ++year)
            CalcDepreciation(asset, year == Year4(start) ? start : FirstOfYear(year),
                             year == Year4(end) ? end : LastOfYear(year));
        return;
    }
    // Must come before yearIndex is worked out, since that is counted from akdatum.
    SyncActivationDate(asset);
    int days = 0;
    int yearDays = 0;
    // Without the year's calendar the stretch counts no days, and no amount.
    if (!CountDepreciationDays(asset, start, end, days, yearDays) && asset.leirtip != OneSum)
        return;
    const long double base = (long double)asset.brutto - asset.marad;
    // The activation year is year 1: an asset activated in 2021 is in year 3 in 2023 and uses
    // kulcs[2]. A stretch before the activation year gives 0 or less, and the keyed methods add
    // nothing for it.
    const int yearIndex = Year4(start) - Year4(DateOf3(asset.akdatum)) + 1;
    const long double key = Key(asset, yearIndex);
    switch (asset.leirtip) {
    case Linear:
        // A yearly percentage shared out by days: 20 percent, 73 of 365 days and a base of 100000
        // give 4000. yearDays cannot be 0 here, as CountDepreciationDays returns false in that
        // case.
        Accumulator += (long double)asset.szkulcs / yearDays * days / 100 * base;
        break;
    case Degressive:
    case ByPerformance:
        if (yearIndex >= 1)
            Accumulator += key / yearDays * days / 100 * base;
        break;
    case ByAmount:
        // Here the key is an amount for the whole year, not a percentage, so the base plays no
        // part: 120000 for 73 of 365 days gives 24000.
        if (yearIndex >= 1)
            Accumulator += key / yearDays * days;
        break;
    case OneSum:
        // Set and not added, as there is one booking. A key given for the year is the amount
        // itself; without one the full gross value goes in the first year and nothing later.
        if (key != 0)
            Accumulator = key;
        else
            Accumulator = yearIndex == 1 ? asset.brutto : 0;
        break;
    default:
        break;
    }
}

bool TDepreciationEngine::CountDepreciationDays(const schema::ESZKOZ_Record& asset, const PackedDate& start,
                                                const PackedDate& end, int& days, int& yearDays)
{
    // Both results are cleared first, so the caller finds zeros when the calendar is missing.
    days = yearDays = 0;
    QByteArray calendar;
    if (!Calendar(Year4(start), calendar)) {
        PrfStd().MessageBox(TPrfStdFields::FromDbText(QByteArrayView(asset.lszam, sizeof asset.lszam)), mtError,
                            mbOK, 0);
        return false;
    }
    // Both dates are looked up in the calendar of the starting year, so they must lie in the same
    // year; CalcDepreciation has split the period by then.
    const int first = CountCalendarDays(calendar, start.Month, start.Day);
    const int last = CountCalendarDays(calendar, end.Month, end.Day);
    // Both end days count: counts of 60 and 90 give 31 days. An end that counts lower than the
    // start gives 0, not a negative number.
    days = last >= first ? last - first + 1 : 0;
    yearDays = CountCalendarDays(calendar, 12, 31);
    return yearDays > 0;
}

void TDepreciationEngine::SyncActivationDate(schema::ESZKOZ_Record& asset)
{
    // The date comes from the document that FirstEventDocNumber finds, read again by its number.
    // Without an activation document, or if it cannot be read, the date on the asset stays.
    const int32_t number = FirstEventDocNumber(asset, Kesz().aktivalas, files_.bizallWrite);
    if (number == 0)
        return;
    TAssetDocument activation{};
    int32_t documentKey[engine::kMaxKeyLength / 4] = {number};
    if (!files_.bizallWrite->btrv(op::kGetEqual, &activation, 0, documentKey))
        return;
    // toldatum has the century in front and akdatum does not, so the comparison skips one byte: 20
    // 23 05 14 matches 23 05 14. Equal dates end here and save a write.
    if (std::memcmp(asset.akdatum, activation.toldatum + 1, 3) == 0)
        return;
    schema::ESZKOZ_Record stored{};
    uint8_t assetKey[engine::kMaxKeyLength] = {};
    std::memcpy(assetKey, asset.lszam, kInventoryLength);
    // The master record is read fresh and only akdatum is changed in it. Writing the passed asset
    // instead would store the gross value of a single stretch, which DepreciateAsset has put in
    // brutto.
    if (files_.eszkoz->btrv(op::kGetEqual, &stored, 0, assetKey)) {
        std::memcpy(stored.akdatum, activation.toldatum + 1, 3);
        files_.eszkoz->DataLen = sizeof stored;
        if (!files_.eszkoz->btrv(op::kUpdate, &stored, 0, assetKey))
            throw TopFileException(files_.eszkoz->StatusText());
    }
    // The copy in memory gets the date even if no master record was found, because the year index
    // is worked out from it.
    std::memcpy(asset.akdatum, activation.toldatum + 1, 3);
}

void TDepreciationEngine::PostTaxDepreciation(const PackedDate& end, PackedDate& start,
                                              const TAssetDocument& document, const schema::ESZKOZ_Record& asset,
                                              const PackedDate& activation, double gross, double& remainingTax)
{
    // Tax depreciation needs a period that ends after the activation day. One-sum may also end on
    // that day, since its first period is the activation day alone.
    const int order = CompareDates(end, activation);
    if (!(order > 0 || (asset.leirtip == OneSum && order == 0)))
        return;
    if (asset.leirtip != OneSum) {
        // One document per year. The loop relies on PostTaxSegment moving `start` to 1 January of
        // the next year, and remainingTax is passed by reference so that each year sees what the
        // earlier ones left.
        while (Year4(start) < Year4(end))
            PostTaxSegment(start, LastOfYear(Year4(start)), document, asset, gross, remainingTax);
    }
    PostTaxSegment(start, end, document, asset, gross, remainingTax);
}

void TDepreciationEngine::PostTaxSegment(PackedDate& start, const PackedDate& end,
                                         const TAssetDocument& document, const schema::ESZKOZ_Record& asset,
                                         double gross, double& remainingTax)
{
    TAssetDocument tax;
    // The number is only looked up, not reserved. If no amount results and nothing is inserted,
    // the next segment gets the same one.
    NewTaxDocument(tax, files_.bizado, asset);
    double amount = 0;
    if (asset.leirtip == OneSum) {
        const int32_t number = tax.bizszam;
        // The accounting document is taken over whole, with its dates, event and amount, so the
        // tax number has to be saved and put back.
        tax = document;
        tax.bizszam = number;
        amount = document.ertek;
    } else {
        tax.aktiv = Kesz().leiras;
        SetDate(tax.toldatum, start);
        SetDate(tax.igdatum, end);
        // The tax side counts with plain date functions, not with the loaded calendar, so its day
        // counts may differ from those of the accounting side.
        const int days = TPrfStdDates::DaysBetween(start, end);
        const int yearLength = TPrfStdDates::DayOfYear(start.Year, 12, 31);
        // Taken from the gross value without deducting marad: 730000 at 10 percent, with 73 days
        // of a 365-day year, gives 14600.
        if (yearLength > 0)
            amount = double(std::nearbyint((long double)gross * asset.akulcs / 100 / yearLength * days));
        // No more is booked than the tax journal still has as remaining value. The remainder is
        // then lowered for the next year's segment.
        if (remainingTax < amount)
            amount = remainingTax;
        remainingTax -= amount;
        tax.ertek = amount;
    }
    if (amount > 0) {
        // Links the tax document to the accounting document by number; 0 means that nothing was
        // booked on the accounting side.
        tax.bizall = document.bizszam;
        InsertTaxDocument(tax, files_.bizado);
    }
    // The start moves on even when no document was written; otherwise the loop over the years
    // would not end.
    if (asset.leirtip != OneSum)
        start = DayAfter(end);
}

} // namespace assets
