// Open invoices: whether an invoice is still open on the partner accounts
// and by how much, collected into an open-item table (in memory, in the
// order of the due dates). Settling vouchers are the valid vouchers of the
// invoice's partner whose reference names the invoice; a storno found
// first settles it whole. An invoice within 0.99 of settled is not open.
// They only read.
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"
#include "base/memory/TMemTable.h"

#include <QString>

#include <cstdint>

class TTopFile;
class TTopMan;

namespace vouchers {

#pragma pack(push, 1)
// One record of the open-item table (43 bytes, key: the due date).
struct TOpenItem {
    uint8_t fdatum[4];      // due date of the invoice
    int32_t position;       // the invoice header's position in BIZFEJ
    double value;           // on the partner accounts
    double settled;
    double foreignValue;    // in the invoice's currency
    double foreignSettled;
    char currency[3];
};
#pragma pack(pop)
static_assert(sizeof(TOpenItem) == 43);

// An empty open-item table, kept in the order of the due dates.
class TOpenItemTable : public TMemTable {
public:
    TOpenItemTable() : TMemTable(sizeof(TOpenItem), 1, 4) { Sorted = true; }
};

// Clears the list and loads the customer accounts for type 1, the supplier
// accounts otherwise; true when the supplier side was loaded.
bool LoadPartnerAccounts(int btip, TAccountList& list);

// The invoice's amount in its currency on the listed accounts: a row counts
// minus when its credit (side 0) or debit (side 1) account is listed, plus
// when the other one is; 0 without BIZDEV.
double GetInvoiceForeignAmount(const THeader& invoice, TTopFile* bizdev, TTopFile& biztet,
                               const TAccountList& list, int side);

// Inserts the invoice into the table when it is open. kind 1 is the
// customer side, 2 the supplier side; byDate counts only settlements posted
// up to the day (a "yyyy.mm.dd" text); with BIZDEV the currency amounts of
// the invoice's currency are collected too.
void AddIfOpenVoucher(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev, const TAccountList& list,
                      TTopFile& biztet, TTopFile& bizfej, const QString& dateText, TMemTable& table);

// The invoice's value on its side's partner accounts, what settled it up
// to today, and what is open (0 when it is not open); true when open is
// not 0.
bool GetInvoiceOpenAmount(const THeader& invoice, TTopMan& man, double& value, double& open, double& settled);

} // namespace vouchers
