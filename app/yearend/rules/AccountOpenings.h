// The current-account opening of the new year, without windows: every
// customer or supplier invoice still open gets a voucher of its own type
// and number in the new year carrying the open amount against "nyito" and
// referring to it; accounts kept per partner get one "partn" voucher per
// partner; the advances not tied to an invoice, the open customer orders
// with their reservations, and the bank and cash balances follow. Each
// invoice, advance, order, bank and cash opening is one record-file
// transaction: a failure leaves nothing of it and joins the messages.
// The current year is only read, the new year only written.
#pragma once

#include "app/yearend/rules/ClosingVouchers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TTopMan;

namespace yearend {

// Old partner code (6) -> new partner code (6).
using TPartnerConversion = TConversionTable;
QByteArray ConvertPartner(const TPartnerConversion& table, const char* partner);
// The partners' table of a workbook, read as `LoadCodeConversion` reads.
TPartnerConversion LoadPartnerConversion(const QString& fileName);

// The processes of "Nyitási folyamatok", in its order.
enum class TOpeningProcess {
    CustomerInvoices = 0,
    SupplierInvoices = 1,
    Advances = 2,
    PartnerBalances = 3,
    CustomerOrders = 4,
    Bank = 5,
    Cash = 6,
};

struct TOpeningSettings {
    // "Azonosító:": only vouchers numbered from it; blank: all.
    QByteArray prefix;
    // "Új azonosító:": written over the number's first characters while
    // SYSTEM "bizfill" is on.
    QByteArray newPrefix;
    TConversionTable accounts;
    TPartnerConversion partners;
};

// The message texts: the lines of "fkv20f" (line 4 the mixed currencies,
// its eight characters from the first "#" take the voucher number).
class TAccountOpening {
public:
    TAccountOpening(TTopMan& current, TTopMan& next, const TOpeningSettings& settings, const QStringList& texts);

    // Called per record walked with the partner code shown.
    std::function<void(const QString& partner)> OnStep;

    void Run(TOpeningProcess process);
    void OpenInvoices(int side);  // 1 customers, 2 suppliers
    void OpenPartnerBalances();
    void OpenAdvances();
    void OpenCustomerOrders();
    void OpenBankCash(bool bank);

    // What went wrong, one line per voucher: its identification and why.
    const QStringList& Messages() const { return messages_; }

private:
    TTopMan& current_;
    TTopMan& next_;
    TOpeningSettings settings_;
    QStringList texts_;
    QStringList messages_;
};

// The number with "Új azonosító:" written over its first characters while
// the selection by "Azonosító:" is on and SYSTEM "bizfill" says so.
QByteArray RenumberedVoucher(const TOpeningSettings& settings, const char* number);
// The number passes the selection by "Azonosító:".
bool SelectedVoucher(const TOpeningSettings& settings, const char* number);

} // namespace yearend
