// What the partner manager's finance pages show, without their widgets: the
// partner's open invoices by how long they are overdue, its credit limit
// and its open customer-order lines with their stock. They only read; the
// files' positions move.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class TDMFkw32;
class TSysr;
class TTopFile;

namespace schema {
struct UGYFEL_Record;
}

namespace partnermanager {

// An ageing group: the days counted from the due date to today, both
// included (1 when due today). Group "0" takes fewer than one day, the
// invoices not yet due on the day after.
struct TAgeingGroup {
    QString caption;
    int from = 0, to = 0;
};
struct TAgeingGroups {
    std::vector<TAgeingGroup> groups;  // "0" first, then those of the settings
    bool cut = false;                  // knum named more than the ten the settings keep
};
TAgeingGroups ReceivableAgeingGroups(const TSysr& system);

struct TReceivableRow {
    QString group;
    vouchers::THeader invoice{};
    double amount = 0, settled = 0;
    double Owed() const { return amount - settled; }
};
struct TReceivables {
    // Group by group, in invoice-number order within each: an invoice in
    // every group whose days take it.
    std::vector<TReceivableRow> rows;
    // Each open invoice once, whatever group lists it: "Kintlevőség:",
    // "Lejárat előtt:" (due today or later) and "Lejárt:".
    double open = 0, notDue = 0, overdue = 0;
    bool groupsCut = false;
};

// The partner's valid invoices of the type (1 customer, 2 supplier) that
// are open on the side's current accounts ("[Vevő folyószámla]" or
// "[Szállító folyószámla]"): settled by less than their amount, not
// reversed by a storno. headers is walked on key 2, lookups serves the
// settlements. An I/O error on the walk shows the file's error box and
// keeps what was found.
TReceivables ListOpenInvoices(QByteArrayView partner, int btip, const TAgeingGroups& groups, TTopFile& headers,
                              TTopFile& lookups, TTopFile& biztet, const PackedDate& today);

// The credit-limit field times SYSTEM "creditunit".
double CreditLimit(const schema::UGYFEL_Record& partner, const TSysr& system);

// A line of the partner's open customer orders (stat 1 to 3). A line whose
// row is missing has its order number only; one whose article is missing
// has no foreign code or name.
struct TOrderLine {
    QByteArray order;  // number, trimmed
    bool rowFound = false;
    QByteArray article;
    QString foreignCode, name;
    uint8_t fulfilmentDate[4] = {};
    double ordered = 0;
    double reserved = 0;   // under the order for the article
    double freeStock = 0;  // of the article over every warehouse
    double invoiced = 0;   // on the invoices referring to the order
    bool pardoned = false;  // the row's status 1
};
std::vector<TOrderLine> CustomerOrderLines(QByteArrayView partner, TDMFkw32& data);

} // namespace partnermanager
