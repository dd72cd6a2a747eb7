// Which vouchers the transfer window lists and with what amounts: the
// invoices or advances of the chosen kind still open for transfer, by the
// window's date, job-number and transferred filters. It only reads.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

class TTopMan;

namespace transfers {

// "Utalások típusa", in the order of the radio group.
enum class TransferKind { Suppliers, Customers, SupplierAdvances, CustomerAdvances,
                          SuppliersAndAdvances, CustomersAndAdvances };
// "Dátum szűrés", in the order of the radio buttons.
enum class TransferDateKind { Posting, Voucher, Fulfilment, Due };

struct TransferFilter {
    TransferKind kind = TransferKind::Suppliers;
    TransferDateKind dateKind = TransferDateKind::Posting;
    QDate from, to;            // both days included
    QString jobNumber;         // empty: any voucher
    bool leaveOutCash = false;     // "Készpénz:"
    bool transferredToo = false;   // "Utaltak is:"
    bool transferredOnly = false;  // "Utaltak:" (only with "Utaltak is:")
    bool filedOnly = false;        // `utaldoboz` above 0
};

struct TransferCandidate {
    vouchers::THeader header{};
    double gross = 0;    // on the listed accounts
    double settled = 0;
    QByteArray currency;  // three characters: the voucher's or the home currency
    double foreignGross = 0, foreignSettled = 0;
    QString note;         // the "utalás" texts of the voucher's extension record
    double Open() const { return gross - settled; }
};

// The voucher type the kind collects: 2 for the supplier kinds, 1 else.
int TransferVoucherType(TransferKind kind);

// The vouchers of the kind's type the filter takes, open by more than 0.99,
// in key-0 order. A storno referring first settles a voucher whole; without
// referring vouchers the settling and cash vouchers of the same number and
// partner count with their stored amounts.
std::vector<TransferCandidate> CollectTransferCandidates(TTopMan& man, const TransferFilter& filter,
                                                         const QByteArray& homeCurrency);

} // namespace transfers
