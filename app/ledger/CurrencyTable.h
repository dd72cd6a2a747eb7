// The currencies, their rates by date and the banks that quote them (DEVIZA
// and BANKXX in the program folder, shared by every company): the bank and
// currency tree, the rate rows of a currency, the next currency number, a
// new currency and the replacement of a currency's rates. The rate look-up
// itself is PickCurrencyRate of the voucher engine.
//
// A rate save replaces every record of the currency in one transaction, so a
// failure leaves every rate as it was; a currency number past 999 and more
// than 10 000 rates of one currency are refused with a message.
#pragma once

#include "schema/records/DEVIZA.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;

namespace ledger {

using TCurrencyRecord = schema::DEVIZA_Record;

constexpr int kMaxCurrencyNumber = 999;
constexpr int kMaxRatesPerCurrency = 10000;

// One row of the rate grid.
struct TRateRow {
    uint8_t Date[4] = {0, 0, 0, 0};  // century, year, month, day
    int Divisor = 0;                 // 0, 10, 100 or 1000
    double Buying = 0;
    double Selling = 0;
};

// A node of the tree: a bank with its currencies.
struct TCurrencyNode {
    QString Iso;
    char Number[3] = {0, 0, 0};
};
struct TBankNode {
    char Code[8] = {};
    QString Name;
    std::vector<TCurrencyNode> Currencies;

    QString Caption() const;  // "name (code)"
};

// Exponent to divisor: 0 gives 0, otherwise the nearest whole 10^n.
int JelToOszto(uint8_t exponent);
// Divisor to exponent: 0 gives 0, otherwise the nearest whole log10.
uint8_t OsztoToJel(int divisor);

QString CurrencyCaption(const TCurrencyNode& node);  // "EUR [001]"

// The banks of DEVIZA in key-0 order with their currencies; banks missing
// from BANKXX are left out.
std::vector<TBankNode> LoadBankTree(TTopFile& deviza, TTopFile& banks);

// Every rate of a currency in date order.
std::vector<TRateRow> LoadCurrencyRates(TTopFile& deviza, const char (&number)[3]);

// The number after the highest one stored ("001" when there is none); false
// with the message shown when it would pass 999.
bool NextCurrencyNumber(TTopFile& deviza, char (&number)[3]);

// Inserts a new currency of the bank: its first record dated the first of
// January of this year, exponent 0, both rates 1. False with the message shown.
bool AddCurrency(TTopFile& deviza, const char (&bank)[8], const QString& iso, TCurrencyNode& node);

// Replaces every stored record of the currency with the rows that have a
// date, in one transaction. False with the message shown; the currency's
// records are then as they were.
bool SaveCurrencyRates(TTopFile& deviza, const char (&number)[3], const std::vector<TRateRow>& rows);

// Deletes every record of the bank's currencies, in one transaction.
bool DeleteBankCurrencies(TTopFile& deviza, const TBankNode& bank);

// The bank's name from BANKXX; empty when it is missing.
QString BankName(TTopFile& banks, const char (&code)[8]);

} // namespace ledger
