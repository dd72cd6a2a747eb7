// The statement of a report table over one or more date ranges (list
// FKV26): per range every account element is the total of the voucher
// items of its accounts that pass its filters (elements with the same
// operand and "/D" share one walk), then lines combine by their references.
// A range reads the files of its own business year through the run's table
// manager; the program's business year never changes.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/ledger/ReportTable.h"

#include <array>
#include <functional>

namespace ledger {

enum TReportOption { WithoutResultClosingOption = 0, WithoutBalanceClosingOption, AnalyticSheets, FormulaTexts,
                     JournalMode, BroughtForward };

struct TReportParams {
    TReportTable table;
    std::vector<TReportRange> ranges;
    QStringList texts; // the window's text lines, line 1 first
    bool exactFilters = false; // "Pontos szűrés"; else "Csoportos szűrés"
    std::array<bool, 6> options{};
    bool costPostingApart = true;
    std::function<bool(int)> includeType;
    // Journal mode: the period of the window's date fields.
    PackedDate journalFrom;
    PackedDate journalTo;
};

class TReportGenerator : public listings::TListingWork {
public:
    explicit TReportGenerator(TReportParams params) : params_(std::move(params)) {}
    void Execute(listings::TListingRun& run) override;
    // Item walks of the last run (elements with equal operands share one).
    int Walks() const { return walks_; }
    // The computed lines of each range.
    const std::vector<std::vector<TReportLine>>& Results() const { return results_; }

private:
    TReportParams params_;
    int walks_ = 0;
    std::vector<std::vector<TReportLine>> results_;
};

} // namespace ledger
