// The ticking-off of a partner's invoices on one ledger account, without
// windows: each invoice with the vouchers that settle it and a balance row,
// and the settling vouchers that belong to no listed invoice on their own.
// It only reads. The client binds the record files (the listing FKV72 those
// of its run's table manager, the partner manager those of the year it
// walks), sets the filters, and per partner calls Reset, then TickOffType
// for the passes it wants, then reads Rows in order and the totals.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

class TTopFile;
class TTopMan;

namespace vouchers::tickoff {

enum TTickOffRowKind : uint8_t { VoucherRow = 0, BalanceRow = 1 };

// One row of the result, in the layout the listings read.
#pragma pack(push, 1)
struct TTickOffRow {
    // The row's number in its partner's rows, big-endian, low 16 bits only:
    // the order is the order of Rows, which no number limits.
    uint8_t sequence[2];
    uint8_t kind;       // TTickOffRowKind
    uint8_t btip;       // the voucher key; zero type, blank number, zero date in a balance row
    char bszam[8];
    uint8_t bdatum[3];
    uint8_t month;      // of the voucher's kdatum; 0 in a balance row
    uint8_t day;
    uint8_t htip;       // the voucher's reference; 0 and blanks in a balance row
    char hszam[8];
    double debit;       // invoiced
    double credit;      // settled
    int32_t process;    // filing number of the voucher in the process manager, 0 none
    char text[25];      // the header's reference text
};
#pragma pack(pop)
static_assert(sizeof(TTickOffRow) == 71);

// Types of the vouchers ticked off.
constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kSupplierInvoice = 2;
constexpr uint8_t kStorno = 9;
// The two counter types of an invoice type (1: 3 and 7; 2: 4 and 8); any
// other main type is a fault of the caller.
uint8_t FirstCounterType(uint8_t mainType);
uint8_t SecondCounterType(uint8_t mainType);

// The listing texts "FKV72" of the program folder (up to 20 lines); a
// missing file is told ("Nyitás hiba") and leaves every line empty.
QStringList ReadTickOffTexts();

class TKipontozStd {
public:
    explicit TKipontozStd(QStringList texts);

    // The record files, bound by the client.
    TTopFile* Headers = nullptr;       // BIZFEJ, walked by the passes
    TTopFile* SecondHeaders = nullptr; // another cursor on BIZFEJ, for the settling vouchers
    TTopFile* Items = nullptr;         // BIZTET
    TTopFile* ProcessHeaders = nullptr; // PROFEJ; bound for the clients, not read here
    TTopFile* ProcessItems = nullptr;  // PROTET, for the filing numbers

    // Binds the record files to man's files of its year: a further BIZFEJ
    // for the settling vouchers, the filing files only where the company has
    // them (one that never filed a voucher has none).
    void BindFiles(TTopMan& man);

    // The filters.
    QByteArray Job = QByteArray(12, ' ');   // blank: every item
    QByteArray Account = QByteArray(8, ' ');
    bool Supplier = false;      // the accounts are read from the credit side
    bool Customer = true;
    bool OverdueOnly = false;
    bool ZeroBalance = false;   // settled invoices are listed too
    bool SuspenseOnly = false;  // only over-settled invoices
    bool WithoutInvoice = false; // no invoice rows, only the unmatched settlements
    bool Nlofkv = false;        // the SYSTEM switch of the second account pair
    PackedDate Today;

    // One partner's result.
    std::vector<TTickOffRow> Rows;
    std::set<int32_t> Processed; // positions of the headers used
    bool Found = false;          // a row was added since Reset

    // Clears the rows, the processed headers, the found flag and the totals.
    void Reset();
    // One pass over the partner's vouchers of type that are valid and posted
    // within from..to: type == mainType lists invoices, another type the
    // settling vouchers no invoice used.
    void TickOffType(uint8_t type, uint8_t mainType, const char (&partner)[6], const PackedDate& from,
                     const PackedDate& to, float tolerance);

    double InvoiceTotal() const { return invoiceTotal_; }
    double SettlementTotal() const { return settlementTotal_; }
    // Line n of the listing texts, counted from 1.
    QString Text(int n) const;

    // The voucher's net amount on the account: side set counts the debit
    // (the credit for a supplier) positive.
    double VoucherBalance(const schema::BIZFEJ_Record& header, bool side);
    bool ItemMatchesJob(const schema::BIZTET_Record& item) const;
    bool IsOverdue(const schema::BIZFEJ_Record& header) const;
    // What settles the invoice; every settling voucher is marked processed,
    // withRows lists each as a settlement row.
    double SettledAmount(const schema::BIZFEJ_Record& invoice, uint8_t mainType, bool withRows);

private:
    TTickOffRow NewRow(TTickOffRowKind kind, const schema::BIZFEJ_Record& owner);
    TTickOffRow VoucherRowOf(const schema::BIZFEJ_Record& voucher, const schema::BIZFEJ_Record& owner);
    void AddInvoiceRow(const schema::BIZFEJ_Record& invoice, int32_t position, double amount);
    void AddSettlementRow(const schema::BIZFEJ_Record& voucher, const schema::BIZFEJ_Record& owner,
                          int32_t position, double amount, bool withRow);
    void AddBalanceRow(const schema::BIZFEJ_Record& owner, double debit, double credit);
    void Insert(TTickOffRow& row);

    QStringList texts_;
    double invoiceTotal_ = 0;
    double settlementTotal_ = 0;
};

} // namespace vouchers::tickoff
