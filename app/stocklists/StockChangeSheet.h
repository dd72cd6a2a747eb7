// The run and the sheet of the stock change analysis (KESZ12): the work
// collects the rows of the listed articles; the window writes them into the
// sheet of its viewer (TReszletF1Form), 21 columns without a totals row.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/StockChange.h"

#include <QStringList>

#include <vector>

class TF1Book6;

namespace stocklists {

class TStockChangeWork : public listings::TListingWork {
public:
    explicit TStockChangeWork(TStockChangeParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;

    const std::vector<TStockChangeRow>& Rows() const { return rows_; }
    // True when every article of the range was read.
    bool Complete() const { return complete_; }

private:
    TStockChangeParams params_;
    std::vector<TStockChangeRow> rows_;
    bool complete_ = false;
};

// Columns of the sheet the viewer's commands read.
constexpr int kChangeCodeColumn = 1;
constexpr int kChangeIssueCostColumn = 16;
constexpr int kChangeClosingPriceColumn = 21;

// Writes the head and a row per article; texts are the lines of keszv12.
// Returns the sheet row of the first article.
int WriteStockChangeSheet(TF1Book6& book, const std::vector<TStockChangeRow>& rows, const QStringList& texts,
                          const QString& dateText, bool pageFeed);

} // namespace stocklists
