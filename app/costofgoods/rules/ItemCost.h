// The unit cost stored on issue items (BIZTET ertar), recomputed day by
// day: every item of a cost movement code takes the cost engine's unit cost
// of its article on its day (valued once a day per article), and a credit
// note's item the cost of the same article on the voucher it refers to,
// with the inbound note paired with the credit note revalued alongside.
// No widgets: the window (KLTG01) drives this and lists the rows.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/records/RecordClaim.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TTopMan;

namespace costs {
class TKltg;
}

namespace costofgoods {

// The cost movement codes of the stock settings: "ktgmozg1", "ktgmozg2", ...
// up to the first missing one.
std::vector<std::uint16_t> CostMovementCodes();

struct TItemCostParams {
    PackedDate from;
    PackedDate to;
    QString article;  // as typed; empty for every article
    std::vector<std::uint16_t> codes;
    std::uint8_t method = 0;  // KESZLET elabemod at the start
};

// "Érvénytelen dátumok", the missing-codes error, or an article code that
// cannot be a filter value; empty when the run may start.
QString ItemCostRefusal(const TItemCostParams& params);

struct TItemCostRow {
    QString voucher;
    std::uint8_t item = 0;
    double oldCost = 0;
    double newCost = 0;
    QString article;
    // The day's cost parts; -1 where none is shown (credit notes).
    double net = -1, customs = -1, fee = -1;
    std::uint16_t code = 0;
    double quantity = 0;
    // "Csak elábé számításhoz" lists only these.
    bool postable = false;
};

struct TItemCostRun {
    std::vector<TItemCostRow> rows;
    QStringList messages;
    // Items whose article, movement or kind another workstation changed
    // after the run read them ("voucher/line"): left as they are.
    TPassedOver passedOver;
};

// Runs over the days; stop is asked before each item and ends the run when
// it answers true (the items updated stay updated). Each item is written
// in a transaction of its own as it is stored then, with only its cost
// (a credit note's inbound note item: its value) changed. The engine values by
// the method given, 2 taken as 0 (first in, first out without the item's own
// price), on this engine alone: the setting itself stays for other readers.
// A partner missing from UGYFEL raises "Nem található ügyfél (...)".
TItemCostRun RecomputeItemCosts(TTopMan& man, costs::TKltg& engine, const TItemCostParams& params,
                                const std::function<bool(const QString& voucher)>& stop);

} // namespace costofgoods
