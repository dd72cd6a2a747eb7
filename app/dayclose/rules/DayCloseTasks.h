// The tasks of the day closing over the current company and business year:
// each rebuilds what the voucher save keeps up to date as it goes (stock,
// box stock, account balances) from the vouchers themselves, refreshes a
// derived article price, deletes the due planning vouchers or rebuilds a
// word index. Every task that writes is one transaction: a failure raises
// and leaves its files as they were.
#pragma once

#include "app/vouchers/VoucherSettings.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>

namespace costs {
class TKltg;
}
class TTopMan;

namespace dayclose {

// Called after each record a pass walks, with the pass's record count.
using TProgress = std::function<void(int done, int total)>;

// The special-price slots the tasks write (SPECAR's eight prices).
enum TPriceSlot : int {
    kIndividual1 = 0,
    kNetAverage = 3,
    kCostOfSales = 4,
    kStockValue = 5,
    kLastPurchase = 6,
    kBookPrice = 7,
};

// Purchase value and quantity per article, summed in memory and written at
// the end; it holds at most kMaxArticles articles.
class TPurchaseSums {
public:
    static constexpr int kMaxArticles = 100000;
    // False once an article past the limit was met: nothing may be written.
    bool Add(const QByteArray& article, double value, double quantity);
    bool Overflowed() const { return overflowed_; }
    struct TSum {
        double value = 0;
        double quantity = 0;
    };
    const std::map<QByteArray, TSum>& Sums() const { return sums_; }
    void Clear();

private:
    std::map<QByteArray, TSum> sums_;
    bool overflowed_ = false;
};

// Adds a voucher row to the purchase sums when it counts as a purchase:
// its movement code is an incoming one of the article's cost section, its
// partner exists and is not an own warehouse; the value is the cost
// engine's purchase value with the cost additions.
class TPurchaseCollector {
public:
    TPurchaseCollector(TTopMan& man, costs::TKltg& costs, TPurchaseSums& sums);
    void AddRowsOf(const QByteArray& voucherKey, int rows);

private:
    TTopMan& man_;
    costs::TKltg& costs_;
    TPurchaseSums& sums_;
};

// Planning vouchers (type 14) due this month or earlier, with their rows.
int DeleteDuePlanningVouchers(TTopMan& man, const PackedDate& today, const TProgress& progress = {});

// The last purchase price of every stock-kept product and service: the
// latest row of a type 0, 2 or 8 voucher that is no cost-of-sales voucher
// ("EL…") and no stock-taking difference.
void SetLastPurchasePrices(TTopMan& man, const TProgress& progress = {});

// Empties the current stock and the box stock and books every valid voucher
// into them again, with the settings' minus-stock checks off. Both files are
// opened exclusively first: when another workstation (or another window)
// holds either, "Valaki használja a rendszert" is raised and both stay.
// With a collector the rows are handed to it in the same walk.
void RebuildStock(TTopMan& man, const vouchers::TVoucherSettings& settings, TPurchaseCollector* collector,
                  const TProgress& progress = {});

// Collects the purchase rows of every valid voucher (when the stock
// rebuild did not).
void CollectPurchases(TTopMan& man, TPurchaseCollector& collector, const TProgress& progress = {});

// The net average purchase price of every article with purchases; refused
// before writing when the sums overflowed.
void SetAveragePurchasePrices(TTopMan& man, const TPurchaseSums& sums, const TProgress& progress = {});

// The on-line balance of every account, from zero, by every valid voucher.
// The accounts are opened exclusively first, as the stock is for its
// rebuild, so a re-posting on another workstation and the rebuild exclude
// each other.
void RebuildAccountBalances(TTopMan& man, const vouchers::TVoucherSettings& settings,
                            const TProgress& progress = {});

// The book price of every article by its book-price kind.
void SetBookPrices(TTopMan& man, const TProgress& progress = {});

// The word indexes: the year's index file replaced by the empty template of
// the installation's Null folder, then every master record taken in.
enum class TWordIndex { Vouchers, Articles, Partners };
void RebuildWordIndex(TTopMan& man, TWordIndex index, const QString& nullFolder);

} // namespace dayclose
