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

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TTopFile;
class TTopMan;

namespace schema {
struct UGYFEL_Record;
}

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

// What the invoice holds on the listed accounts and what settled it: the
// valid vouchers of its partner referring to it, a storno found first
// settling it whole. kind 1 is the customer side, 2 the supplier side;
// byDate counts only settlements posted up to the day (a "yyyy.mm.dd"
// text); with BIZDEV the amounts in the invoice's currency too.
struct TInvoiceAmounts {
    double value = 0, settled = 0;
    double foreignValue = 0, foreignSettled = 0;
    QByteArray currency;  // 3 characters, blanks without BIZDEV or a currency row
};
TInvoiceAmounts InvoiceAmounts(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev,
                               const TAccountList& list, TTopFile& biztet, TTopFile& bizfej, const QString& dateText);

// Inserts the invoice into the table when it is open by more than 0.99
// (InvoiceAmounts with the same arguments).
void AddIfOpenVoucher(const THeader& invoice, int kind, bool byDate, TTopFile* bizdev, const TAccountList& list,
                      TTopFile& biztet, TTopFile& bizfej, const QString& dateText, TMemTable& table);

// The invoice's value on its side's partner accounts, what settled it up
// to today, and what is open (0 when it is not open); true when open is
// not 0.
bool GetInvoiceOpenAmount(const THeader& invoice, TTopMan& man, double& value, double& open, double& settled);

// One line of a partner's payment history: an unpaid invoice (settledBy
// empty) or one settlement of it. Dates are "yyyy.mm.dd" texts; days and
// weightedDelay are empty ("-") for an invoice not yet due, and
// weightedDelay is "?" under a term below one day.
struct TPaymentHistoryLine {
    QString invoice;        // number "-" voucher date
    QString dueDate;
    int termDays = 0;       // start to due date, both days counted
    QString settledBy;      // type "-" number "-" date
    QString paidDate;
    QString days, weightedDelay;
    double value = 0;       // still due before this line's settlement
    double settled = 0;
    bool late = false;
};

struct TPaymentHistory {
    std::vector<TPaymentHistoryLine> lines;
    int openCount = 0, lateCount = 0;
};

// The partner's valid customer invoices by transfer (payment mode 4) of a
// positive value that no storno reverses, posted within the dates (empty:
// no limit): each settlement by a valid type 3 or 7 voucher is a line, an
// invoice without one a line of its own when it is overdue or showAll is
// set, and counts as open. The term runs from the voucher date, or the
// fulfilment date for a partner of fulfilment terms or an invoice of
// 1 January. averageDelay becomes the mean weighted delay (days / term x
// the value still due) of the lines with a term of a day or more; it stays as it was
// without such lines.
TPaymentHistory FillPartnerPaymentHistory(const schema::UGYFEL_Record& partner, double& averageDelay, bool showAll,
                                          const QString& fromDate, const QString& toDate, TTopFile& bizfej);

} // namespace vouchers
