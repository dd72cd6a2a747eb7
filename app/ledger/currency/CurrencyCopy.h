// The rebuild of a business year's currency copies: for every voucher item
// (ALTTET) and header (ALTFEJ) its amount in each further currency of the
// system parameters, from the plain voucher files, so it always starts from
// the home amounts whatever currency the manager window shows.
//
// Where it differs from the voucher save's own copy: a VAT item with a
// currency record is rounded to the decimals of that record's currency, and
// an altdevmod outside 0..3 converts at the rate 1. A rate missing for a
// currency is told once and leaves the slot 0, as does a rate of 0.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class TTopFile;

namespace ledger {

struct TCurrencyCopySettings {
    std::array<QByteArray, 10> altdev; // 3 characters each, blank: unused slot
    int altdevmod = 0;
    QByteArray defaultBank = QByteArray(8, ' ');
    std::function<int(const QByteArray& currency)> vatDecimals; // empty: 0
};

struct TCurrencyCopyFiles {
    TTopFile& biztet;
    TTopFile& bizfej;
    TTopFile& bizdev;
    TTopFile& alttet; // read and written
    TTopFile& altfej; // read and written
    TTopFile* deviza; // null: no rate of any currency
};

class TCurrencyCopy {
public:
    TCurrencyCopy(const TCurrencyCopySettings& settings, const TCurrencyCopyFiles& files)
        : s_(settings), f_(files)
    {
    }

    // Asked before each voucher; true stops the run there.
    std::function<bool()> Stopped;
    // Once per voucher item.
    std::function<void()> Step;
    // A message for the user (text, detail).
    std::function<void(const QString&, const QString&)> Tell;

    // Each voucher's item copies and then its header copy (the sum of its
    // items' slots), vouchers in key order, several whole vouchers a
    // transaction; headers without items get zero slots. False when stopped
    // (the vouchers before the stop are kept) or when a write or commit is
    // refused (the open transaction's vouchers keep their old copies).
    bool Run();

private:
    void WriteVoucher(const uint8_t* voucherKey, bool hasHeader, bool& itemsLeft);
    std::array<double, 10> ItemSlots(const uint8_t* item);
    double Rate(const QByteArray& code, char kind, const uint8_t* date4, bool& found);

    const TCurrencyCopySettings& s_;
    TCurrencyCopyFiles f_;
    std::array<bool, 10> toldMissing_{};
};

} // namespace ledger
