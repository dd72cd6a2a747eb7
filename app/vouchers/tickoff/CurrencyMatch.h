// The matching of a ledger account's foreign-currency invoices with the
// vouchers that settle them, without windows: per partner each invoice of
// the period with its settlements (by the reference fields, else by the
// invoice's number) and a total row, then the settling vouchers that belong
// to no listed invoice; the foreign amounts totalled by currency per partner
// and for the run. The FKV73 listing (app/ledger/currency) writes the blocks
// it hands over.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class TTopMan;

namespace vouchers::tickoff {

struct TCurrencyMatchParams {
    int kind = 1;           // 1 customer, 2 supplier
    QByteArray account;     // 8
    QByteArray fromPartner; // 6, blank: from the first
    QByteArray toPartner;   // 6, blank: up to the last
    QByteArray job;         // 12, blank: any
    PackedDate from;
    PackedDate to;
    bool allPartners = false;      // else only partners off by more than partnerTolerance
    double partnerTolerance = 0.9;
    bool allInvoices = false;      // else only invoices off by more than invoiceTolerance
    double invoiceTolerance = 0.9;
    bool bankRate = false;         // convert by the bank's rate of today, else by the invoice's
    // The second account pair where filled, and a settlement's sign by its side alone.
    bool nlofkv = false;
    QByteArray defaultBank = QByteArray(8, ' ');
    PackedDate today;
};

// One currency of a settlement's items on the account.
struct TCurrencySlot {
    QByteArray currency; // 3
    double foreign = 0;
    double home = 0;
    // The home amount back in the invoice's currency when the slot is in
    // another; none without a rate.
    std::optional<double> converted;
};

enum class TMatchRowKind { Invoice, Settlement, Total };

struct TMatchRow {
    TMatchRowKind kind = TMatchRowKind::Settlement;
    // The voucher of an invoice or a settlement.
    uint8_t type = 0;
    QByteArray number; // 8
    uint8_t month = 0, day = 0;
    uint8_t referencedType = 0;
    QByteArray referencedNumber; // 8
    PackedDate due;
    // An invoice: its amounts on the account in its currency (its first
    // item's) and the rate between them, 0 without a foreign amount; a
    // total: the invoice's home amount, 0 below a settlement of no invoice.
    double invoicedHome = 0;
    double invoicedForeign = 0;
    QByteArray currency; // 3
    double rate = 0;
    // A settlement: its home value and its currencies, up to the first
    // without a foreign amount; a total: what settled the invoice.
    double settledHome = 0;
    std::vector<TCurrencySlot> amounts;
};

struct TCurrencySums {
    double invoiced = 0;
    double settled = 0;
};
// Foreign sums by currency code, in code order. A settlement counts in the
// currency of the invoice above it in its block, one without in its own.
using TCurrencyTotals = std::map<QByteArray, TCurrencySums>;

// One partner whose invoiced and settled home sums differ by more than the
// partner tolerance (or any with allPartners, short of two zero sums).
struct TMatchBlock {
    QByteArray partner; // 6
    QString partnerName; // trimmed
    std::vector<TMatchRow> rows;
    double invoiced = 0; // home
    double settled = 0;
    TCurrencyTotals totals;
};

struct TCurrencyMatchHooks {
    // Asked before each partner.
    std::function<bool()> stopped;
    // Each voucher walked, with its partner's code.
    std::function<void(const QByteArray& partner)> progress;
    std::function<void(const TMatchBlock& block)> block;
    // A currency the bank quotes no rate for, told once a run.
    std::function<void(const QByteArray& currency)> missingRate;
};

// The sums of the blocks handed over.
struct TCurrencyMatchRun {
    bool stopped = false;
    double invoiced = 0;
    double settled = 0;
    TCurrencyTotals totals;
    // The partner read last (the first past the range, else the file's
    // last): the head of the sheet's closing page names it.
    QByteArray lastPartner; // 6
    QString lastPartnerName; // trimmed
};

TCurrencyMatchRun MatchCurrencies(TTopMan& man, const TCurrencyMatchParams& params, const TCurrencyMatchHooks& hooks);

} // namespace vouchers::tickoff
