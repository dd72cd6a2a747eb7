// The cost split with a sheet per job-number entry: each entry that has
// items in the period gets a sheet (at most 255) with one head row of the
// first columns, the accounts and the ticked extra columns; a run lists its
// items there, one row each, after removing the rows an earlier run left.
#pragma once

#include "app/ledger/jobs/CostSplit.h"

#include <QString>
#include <QStringList>

#include <vector>

class TF1Book6;

namespace ledger::jobs {

constexpr int kCostSplitSheetHeadRow = 5;
constexpr int kCostSplitSheetFirstRow = 6;

// The extra columns, in the order of their switches.
enum TCostSplitExtra : int { Partner, Collector1, Collector2, Article, Group1, Group2, Group3, ExtraCount };
// Their captions, which head the columns.
const QStringList& CostSplitExtraCaptions();

struct TCostSplitSheetsTable {
    QStringList texts; // the lines of the list text file
    QString period;    // "from-to"
    QStringList accounts;
    std::vector<TCostSplitExtra> extras; // the ticked ones, in switch order
};

// The sheet name of an entry: its code with the characters a sheet name
// may not hold ("*" among them) as "_", which matches any character too.
QString CostSplitSheetName(const QString& code);

// Empties the book to one sheet and gives each entry with items a sheet,
// in order, while there are fewer than 255; returns the indexes of the
// entries that got one (sheet i + 1 for the i-th).
std::vector<int> WriteCostSplitSheets(TF1Book6& book, const TCostSplitSheetsTable& table,
                                      const QStringList& entries, const std::vector<bool>& withItems);

// Removes the rows below the head of every sheet, then lists the items on
// the sheet of their entry (item.entry indexes the sheets).
void FillCostSplitSheets(TF1Book6& book, const TCostSplitResult& result, int accounts,
                         const std::vector<TCostSplitExtra>& extras);

} // namespace ledger::jobs
