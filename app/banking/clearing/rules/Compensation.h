// Compensation: a partner's open customer invoices offset against its open
// supplier invoices. The open items of both sides, the rule that allows a
// run, the compensation numbers ("!", the mark, a 3-digit compensation
// counter and a 3-digit serial) and the run itself: one settling voucher
// per ticked item against the compensation account, all in one transaction.
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class TTopMan;
class TTopFile;

namespace clearing {

struct TOpenItem {
    uint8_t key[vouchers::kVoucherKeyLength] = {}; // the invoice
    QString caption;   // type-number-yy.mm.dd
    double value = 0;  // what is open, positive
    double remainder = 0; // amount less settled, signed ("Összesen" adds it)
    QDate due;
    bool customer = true; // a customer invoice (type 1), else a supplier one (type 2)
};

struct TOpenItems {
    std::vector<TOpenItem> left, right; // left: compensated by type 3, right: by type 4
};

// The open items of the partner on the listed accounts: an under-settled
// customer or over-settled supplier invoice goes left, the opposite right;
// open means settled and amount differ by more than 0.99.
TOpenItems CollectOpenItems(TTopMan& man, const QString& partner, const vouchers::TAccountList& customerAccounts,
                            const vouchers::TAccountList& supplierAccounts);

// The side of the partly compensated row: 0 left, 1 right.
struct TPartRow {
    int side = 0;
    double value = 0; // its "Érték"
    bool ticked = false;
};

// "&Kompenzálás" is allowed when the ticked totals are equal (both zero
// too), or when the side with the larger total has a selected, ticked row
// worth more than the difference.
bool CompensationAllowed(double leftTicked, double rightTicked, const std::optional<TPartRow>& selected);

// The first number of a new compensation under the mark: the highest one
// of the mark up to "!M999999" with its counter plus one and serial 001,
// "!M001001" for the first. A counter past 999 raises EBorvikaException.
QByteArray FirstCompensationNumber(TTopFile& bizfej, char mark);
// The next voucher of the same compensation; past serial 999 raises.
QByteArray NextCompensationNumber(const QByteArray& number);

struct TCompensationRow {
    TOpenItem item;
    bool left = true;
    double amount = 0; // what the voucher posts
};

struct TCompensationRun {
    QString partner;
    QDate date;
    char mark = '!';
    QByteArray account; // the compensation account
    vouchers::TAccountList customerAccounts{}, supplierAccounts{};
    std::vector<TCompensationRow> rows;
};

// The amounts of the ticked rows: each row whole, the partly compensated
// row (the selected one of the side whose total is larger) less the
// difference of the totals.
std::vector<TCompensationRow> CompensationRows(const std::vector<TOpenItem>& leftTicked,
                                               const std::vector<TOpenItem>& rightTicked, int selectedLeft,
                                               int selectedRight);

// Writes one voucher per row, type 3 for a left row and type 4 for a
// right one, numbered from FirstCompensationNumber, in one transaction:
// a ticked invoice that is missing or has no first item, or whose remainder
// is no longer the listed one (another workstation settled it meanwhile),
// raises EBorvikaException naming it, a saver failure returns false; either
// way no voucher of the run remains.
bool PostCompensation(TTopMan& man, const TCompensationRun& run);

} // namespace clearing
