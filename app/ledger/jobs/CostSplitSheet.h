// The cost-split table on its sheet: the matrix layout built from the plan
// (head rows 5 and 6, the codes of the column entries in row 6 from column
// 3, data from row 7, a row-total column and a totals row of sums) and its
// data cells filled from a run; and the plan read back from a sheet.
#pragma once

#include "app/ledger/jobs/CostSplit.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TF1Book6;

namespace ledger::jobs {

constexpr int kCostSplitHeadRow = 6;
constexpr int kCostSplitFirstRow = 7;
constexpr int kCostSplitFirstCol = 3;

struct TCostSplitLine {
    QString code;
    QString name;
};

struct TCostSplitTable {
    QStringList texts; // the lines of the list text file
    QString period;    // "from-to"
    std::vector<TCostSplitLine> rows;
    std::vector<TCostSplitLine> columns;
    bool jobsAsColumns = false;
};

// Empties the sheet and writes the table with zero-free data cells.
void WriteCostSplitTable(TF1Book6& book, const TCostSplitTable& table);
// Clears the data cells, keeping the sum formulas, then writes a run's cells.
void FillCostSplitTable(TF1Book6& book, const TCostSplitResult& result, bool jobsAsColumns, int entries,
                        int accounts);
// Empties the data cells of a stopped run.
void ClearCostSplitCells(TF1Book6& book);

struct TCostSplitSheetPlan {
    bool jobsAsColumns = false;
    QStringList accounts;        // cut to 8
    std::vector<TCostSplitLine> jobs; // codes cut to 12
};
// The plan a sheet holds: accounts are the columns when row 6, column 3 is
// an account; every list runs to its first empty cell.
TCostSplitSheetPlan ReadCostSplitPlan(const TF1Book6& book, const std::function<bool(const QString&)>& isAccount);

} // namespace ledger::jobs
