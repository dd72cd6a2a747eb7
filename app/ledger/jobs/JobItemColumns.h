// The 25 kinds of item column the job-number manager can show for a voucher
// item, with their alignment and cell texts (the captions are the item
// column dialog's).
#pragma once

#include "schema/records/BIZTET.h"

#include <QString>

#include <optional>

class TTopMan;

namespace ledger::jobs {

constexpr int kItemColumnKinds = 25;

bool ItemColumnRightAligned(int kind);

// The currency record of an item: its code and amount.
struct TItemCurrency {
    QString code;
    double amount = 0;
};
std::optional<TItemCurrency> ItemCurrency(TTopMan& man, const schema::BIZTET_Record& item);

// The text of one column for an item; currency: the item's BIZDEV record.
QString ItemColumnText(TTopMan& man, int kind, const schema::BIZTET_Record& item,
                       const std::optional<TItemCurrency>& currency);

} // namespace ledger::jobs
