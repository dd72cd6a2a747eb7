// The cost split over job numbers (list FKV684): the posted costs of chosen
// accounts laid out over job-number entries. The run reads every voucher
// item once in key-0 order up to the first voucher type of 15 or more,
// keeps the live items of the period that pass the article and partner
// filters, and gives each the cells of its debit and credit accounts on its
// entry: the debit cell gains the amount, the credit cell loses it.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TTopMan;

namespace ledger::jobs {

constexpr int kCostSplitAccounts = 1000;
constexpr int kCostSplitEntries = 5000;

struct TCostSplitPlan {
    std::vector<QByteArray> accounts; // 8 bytes each, ascending
    std::vector<QByteArray> entries;  // 12 bytes each, ascending; "*" takes any character
    PackedDate from;
    PackedDate to;
    QByteArray article; // the filter code; empty for none
    QByteArray partner;
    // The layout with a sheet per entry lists the counted items; with
    // masters, each with its partner's collectors and its article's groups.
    bool itemRows = false;
    bool itemMasters = false;
};

// One counted item on an entry, for the layout with a sheet per entry.
struct TCostSplitItem {
    int entry = -1;
    QString voucher; // short voucher text and the line: "SZ-12 (3)"
    double amount = 0;
    int debit = -1; // account positions; -1 when not chosen
    int credit = -1;
    QByteArray partner;
    QByteArray article;
    QByteArray collectors[2]; // of the partner record
    QByteArray groups[3];     // of the article record
};

struct TCostSplitResult {
    // cells[entry][account]: the net debit movement.
    std::vector<std::vector<double>> cells;
    std::vector<TCostSplitItem> items;
};

// The entry a job number falls on: the first that equals it once its "*"
// positions are taken as "*"; -1 for a blank job number or none.
int CostSplitEntry(const std::vector<QByteArray>& entries, const QByteArray& job);

// The entries of the plan's list items: an item without "?" as it stands,
// one with "?" once per distinct job number it takes, the "?" replaced by
// the job number's character. Blank-padded to 12, cut at 12, sorted, once
// each, at most kCostSplitEntries.
std::vector<QByteArray> CostSplitEntries(const QStringList& listItems, const QStringList& jobNumbers);

// The job numbers a "?" mask expands against: with fromItems (the system
// setting mszamtip) the distinct ones of the voucher items, else those of
// the job-number master; in code order, trimmed.
QStringList CostSplitJobNumbers(TTopMan& man, bool fromItems);

// For each entry, whether a live item of the period falls on it (the
// entries that get a sheet of their own); a blank job number on none.
std::vector<bool> CostSplitEntriesWithItems(TTopMan& man, const std::vector<QByteArray>& entries, PackedDate from,
                                            PackedDate to);

// "Munkaszám kitöltéssel": the distinct job numbers of the partner's
// vouchers (a collector partner: of every partner it collects) and of the
// article's items (an article group: of every article in it), in code
// order, trimmed. A blank or unknown code adds none.
QStringList CostSplitFilterJobNumbers(TTopMan& man, const QByteArray& partner, const QByteArray& article);

// Empty when the run was stopped: a stopped run leaves no partial figures.
std::optional<TCostSplitResult> RunCostSplit(TTopMan& man, const TCostSplitPlan& plan,
                                             const std::function<bool()>& stopped);

} // namespace ledger::jobs
