// Reading posted statements back from the voucher headers: the statement
// list (one entry per statement prefix, walked on BIZFEJ key 1) with the
// booked totals, and the rows of one statement. They only read; the list
// walk runs on the loading thread with its own file instances.
#pragma once

#include "app/banking/statements/rules/Statement.h"
#include "app/vouchers/VoucherImage.h"

#include <functional>
#include <vector>

class TImemFile;
class TTopFile;

namespace banking {

// The in-memory statement list: 4000 entries keyed on all five characters of
// the statement key.
void PrepareStatementList(TImemFile& list);

// Adds the amounts of the voucher's items to the totals: an item whose
// debit account is a statement account to the credit total, else one whose
// credit account is, to the debit total.
void SumStatementTotals(double& credit, double& debit, const vouchers::THeader& header,
                        const TStatementAccounts& accounts, TTopFile& biztet);

// Fills the list with every statement of the mode; stops early, between two
// statements, once stopRequested answers true. A full list takes no further
// entries.
void LoadStatementList(TTopFile& bizfej, TTopFile& biztet, const TStatementMode& mode,
                       const TStatementAccounts& accounts, TImemFile& list,
                       const std::function<bool()>& stopRequested = {});

// The totals of the statement's live vouchers of the mode's types, walked
// on BIZFEJ key 1 from the prefix (as after one of them was changed).
void RecountStatementTotals(TTopFile& bizfej, TTopFile& biztet, const TStatementMode& mode,
                            const TStatementAccounts& accounts, const QByteArray& prefix, double& credit,
                            double& debit);

// The statement's key is in the list.
bool StatementListed(TImemFile& list, const QByteArray& key);
// Any voucher of the prefix is stored (BIZFEJ key 1).
bool StatementStored(TTopFile& bizfej, const QByteArray& prefix);

struct TLoadedRows {
    std::vector<TStatementRow> rows;
    bool cut = false;  // the statement holds more than kMaxStatementRows items
};

// The rows of the statement's live vouchers of the mode's types, at most
// kMaxStatementRows; with a currency file the item's currency record gives
// the currency amount and the rate.
TLoadedRows LoadStatementRows(TTopFile& bizfej, TTopFile& biztet, TTopFile* bizdev, const TStatementMode& mode,
                              const QByteArray& prefix);

} // namespace banking
