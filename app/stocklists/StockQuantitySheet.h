// The sheet of the stock quantity and value list (KESZ08): a row per article
// with movements, on "SUM" for the whole warehouse set and on a sheet of
// each warehouse, in quantity, in value or both; the value kinds end with
// a totals row per sheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/StockListRun.h"

#include <QStringList>

namespace stocklists {

enum class TStockListKind { Quantity, Value, Both };  // "Mennyiség", "Érték", "Mindkettô"

struct TStockQuantityParams {
    TStockListParams run;
    TStockListKind kind = TStockListKind::Quantity;
    QByteArray from, to, collector;
    int articleType = -1;  // bevall; -1 every type
    QString periodText;
    QStringList texts;  // the lines of keszv08
};

class TStockQuantitySheet : public listings::TListingWork {
public:
    explicit TStockQuantitySheet(TStockQuantityParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

private:
    TStockQuantityParams params_;
};

} // namespace stocklists
