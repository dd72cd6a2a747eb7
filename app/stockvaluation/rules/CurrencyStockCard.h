// The stock card of the foreign currency held on a bank account: every live
// item that moved money into the account (debit) or out of it (credit), in
// date order with the debit first on a day, its currency amount (BIZDEV),
// home amount, rate, and the average rate of the currency still held,
// home total H / currency total C over all movements so far.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace stockvaluation {

// The accounts of PARAM's "Bank" entries kept on a currency card (SZAMLA
// jelzo bit 1), in the entries' order.
struct TCardAccount {
    QByteArray code; // 8
    QString name;
};
std::vector<TCardAccount> CurrencyCardAccounts(TTopMan& man, const std::vector<QByteArray>& bankAccounts);

enum class TAverage { Rate, Empty, BelowZero };

struct TCardRow {
    uint8_t key[13] = {}; // the item's voucher key and line
    bool debit = true;
    bool hasCurrency = false;
    double currency = 0;
    double home = 0;
    bool hasRate = false;
    double rate = 0;
    TAverage average = TAverage::Empty;
    double averageRate = 0;
};

// The rows of the account's card; step is called per item read and may
// answer false to stop.
std::vector<TCardRow> CurrencyCard(TTopMan& man, const QByteArray& account, const std::function<bool()>& step);

} // namespace stockvaluation
