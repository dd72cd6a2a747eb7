/*
 * Turns a currency and a date into an exchange rate, and works out the average rate of an account
 * from its postings. A lookup narrows step by step: the bank and currency lead to a series in
 * FindCurrencyRate, and the series and date lead to one record in PickCurrencyRate, which picks
 * the kind and scales it to one unit. The GetCurrencyRate forms only supply the bank or the open
 * file. Failure at any of these steps gives 1.0, which looks like a real rate unless the found
 * flag is checked. AverageBookedRate does not use the rate file at all.
 */
#include "app/vouchers/CurrencyRates.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/DEVIZA.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int kBankLength = 8;
constexpr int kCurrencyLength = 3;
constexpr int kSeriesLength = 3;
constexpr int kCurrencyRatesAccountLength = 8;
const QString kNoRate = QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik");

// The middle is the buying rate plus half the spread: 380 and 390 give 385. An unknown kind gives
// 1.0, which PerUnit still scales afterwards.
float RateOfKind(const schema::DEVIZA_Record& rate, char kind)
{
    switch (kind) {
    case 'e': return float(rate.eladas);
    case 'v': return float(rate.vetel);
    case 'k': return float(rate.vetel + (rate.eladas - rate.vetel) / 2);
    default: return 1.0f;
    }
}

// A rate of 250 quoted per 100 units has exponent 2 and becomes 2.5. Exponents other than 1 to 3
// leave the rate as it is.
float PerUnit(float rate, uint8_t exponent)
{
    switch (exponent) {
    case 1: return rate / 10;
    case 2: return rate / 100;
    case 3: return rate / 1000;
    default: return rate;
    }
}

// The live rows of the account on one side (key 1 debit, key 2 credit)
// under BIZTET's filter: their currency and home amounts added to the sums.
void AddBookedRows(const QByteArray& account, TTopFile* bizdev, TTopFile* biztet, uint8_t keyNum, int sign,
                   double& foreign, double& home)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, account.constData(), kCurrencyRatesAccountLength);
    schema::BIZTET_Record row{};
    // Btrieve writes the length of the returned record back into the data length, so the buffer
    // size is set again before each read.
    biztet->DataLen = sizeof row;
    // The whole 8-byte account must match here, so accounts that merely begin with the same digits
    // end the loop.
    for (bool found = biztet->btrv(filtered_op::kGetGreaterOrEqual, &row, keyNum, key);
         found && std::memcmp(keyNum == 1 ? row.fk1 : row.fk2, account.constData(), kCurrencyRatesAccountLength) == 0;
         found = biztet->btrv(ops::op::kGetNextExtended, &row, keyNum, key)) {
        biztet->DataLen = sizeof row;
        if (row.stat == 0)
            continue;
        schema::BIZDEV_Record currency{};
        bizdev->DataLen = sizeof currency;
        // A row without a currency record is left out of both sums; adding its home amount alone
        // would distort the quotient.
        if (!ops::ReadEqual(bizdev, 0, &row, kRowKeyLength, currency))
            continue;
        foreign += sign * currency.devertek;
        home += sign * row.ertek;
    }
}

} // namespace

float PickCurrencyRate(TTopFile* deviza, const QByteArray& series, char kind, bool showMessage,
                       const uint8_t (&date4)[4], bool* found)
{
    const QByteArray code = ops::FixedCode(series, kSeriesLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), kSeriesLength);
    // The date follows the series in key 2, so less-or-equal lands on the latest rate not after
    // the date. With rates on days 3 and 10, a request for day 7 gets that of day 3.
    std::memcpy(key + kSeriesLength, date4, 4);
    schema::DEVIZA_Record rate{};
    deviza->DataLen = sizeof rate;
    // When the series has nothing that early, the search can stop on a record of another series,
    // so the code is compared as well.
    const bool hasRate = deviza->btrv(ops::op::kGetLessOrEqual, &rate, 2, key)
        && std::memcmp(rate.szam, code.constData(), kSeriesLength) == 0;
    // Set before either return, so the caller's flag is valid for a missing rate too.
    if (found)
        *found = hasRate;
    if (!hasRate) {
        if (showMessage)
            PrfStd().Alert(kNoRate, FromCp1250(code));
        return 1.0f;
    }
    return PerUnit(RateOfKind(rate, kind), rate.egyseg);
}

float FindCurrencyRate(TTopFile* deviza, const QByteArray& bank, const QByteArray& currency, char kind,
                       const uint8_t (&date4)[4], bool showMessage, char (&series)[3], bool* found)
{
    const QByteArray bankCode = ops::FixedCode(bank, kBankLength);
    const QByteArray currencyCode = ops::FixedCode(currency, kCurrencyLength);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, bankCode.constData(), kBankLength);
    std::memcpy(key + kBankLength, currencyCode.constData(), kCurrencyLength);
    schema::DEVIZA_Record rate{};
    deviza->DataLen = sizeof rate;
    // Greater-or-equal finds the first record of the bank and currency whatever follows them in
    // the key. It can also run on to the next currency or bank, so both fields are checked.
    if (!deviza->btrv(ops::op::kGetGreaterOrEqual, &rate, 0, key)
        || std::memcmp(rate.bank, bankCode.constData(), kBankLength) != 0
        || std::memcmp(rate.iso, currencyCode.constData(), kCurrencyLength) != 0) {
        // A currency without a series would convert at 1.0 unnoticed: tell it.
        std::memset(series, 0, sizeof series);
        if (found)
            *found = false;
        if (showMessage)
            PrfStd().Alert(kNoRate, FromCp1250(currencyCode));
        return 1.0f;
    }
    // Only the series code is taken from this record. Its rate may belong to another day, so the
    // dated search is left to PickCurrencyRate.
    std::memcpy(series, rate.szam, kSeriesLength);
    return PickCurrencyRate(deviza, QByteArray(series, kSeriesLength), kind, showMessage, date4, found);
}

float GetCurrencyRate(TTopFile* deviza, char kind, const uint8_t (&date4)[4], const QByteArray& currency,
                      bool showMessage)
{
    bool found = false;
    // The flag is dropped here, so callers of this form cannot tell a missing rate from a real
    // 1.0.
    return GetCurrencyRate(deviza, kind, date4, currency, showMessage, Sysr().DefaultBankCode, found);
}

float GetCurrencyRate(TTopFile* deviza, char kind, const uint8_t (&date4)[4], const QByteArray& currency,
                      bool showMessage, const QByteArray& defaultBank, bool& found)
{
    // FindCurrencyRate has to have somewhere to put the series; it is not passed on.
    char series[kSeriesLength];
    return FindCurrencyRate(deviza, defaultBank, currency, kind, date4, showMessage, series, &found);
}

float GetCurrencyRateFromDeviza(char kind, const uint8_t (&date4)[4], bool showMessage, const QByteArray& currency)
{
    TTopFile deviza;
    // Turned off before the open; a failure is read from Status instead and gives 1.0 without the
    // missing-rate message, even with showMessage on.
    deviza.ErrorMsg = false;
    deviza.PrepareOpen(QStringLiteral("program"), QStringLiteral("DEVIZA.BDT"), -2, QStringLiteral("DEVIZA.BDT"));
    if (deviza.Status != 0)
        return 1.0f;
    return GetCurrencyRate(&deviza, kind, date4, currency, showMessage);
}

float AverageBookedRate(const QByteArray& account, TTopFile* bizdev, TTopFile* biztet, const uint8_t (&date4)[4])
{
    const QByteArray code = ops::FixedCode(account, kCurrencyRatesAccountLength);
    PackedDate date;
    std::memcpy(&date, date4, sizeof date);
    // Limits both passes below to rows up to the date, so it must outlive them.
    const ops::TScopedWhere where(*biztet, QStringLiteral("(kdatum<='") + TPrfStdDates::DatumToStr(date)
                                               + QStringLiteral("')"));
    double foreign = 0;
    double home = 0;
    // Debits of 100 in currency and 39000 at home, less credits of 40 and 15600, leave 23400 / 60
    // = 390.
    AddBookedRows(code, bizdev, biztet, 1, +1, foreign, home);
    AddBookedRows(code, bizdev, biztet, 2, -1, foreign, home);
    return foreign != 0 ? float(home / foreign) : 1.0f;
}

char MirrorRateKind(int altdevmod, int btip)
{
    switch (altdevmod) {
    case 1: return 'v';
    case 2: return 'e';
    // Here the voucher type decides: type 3 takes the buying rate, type 4 the selling rate, and
    // type 14 falls through to the middle.
    case 3:
        if (btip == 1 || btip == 3 || btip == 5 || btip == 7)
            return 'v';
        if (btip == 2 || btip == 4 || btip == 6 || btip == 8)
            return 'e';
        return 'k';
    default: return 'k';
    }
}

bool MirrorTakesOwnAmount(const QByteArray& slotCurrency, const char* itemCurrency, double itemAmount)
{
    return itemAmount != 0 && std::memcmp(itemCurrency, slotCurrency.constData(), 3) == 0;
}

} // namespace vouchers
