// Bank Austria (mode 7): a header, one item per transfer and a trailer,
// 256 characters each; the trailer sums the item numbers, the amounts and the
// beneficiary accounts as 24-digit numbers.
#pragma once

#include "app/banking/transferfiles/TransferFormat.h"

class BankAustriaFormat : public TransferFormat {
public:
    using TransferFormat::TransferFormat;
    TransferRecord Header() override;
    TransferRecord Item(const TransferOrder& order) override;
    QByteArray Trailer() override;

    // Adds an account of 24 characters, blanks taken as "0", to a 24-digit
    // total; a carry out of the leftmost digit is dropped.
    static void AddAccountDigits(QByteArray& total, QByteArrayView account);

private:
    int itemNumber_ = 0;
    int itemNumberSum_ = 0;
    double amountSum_ = 0;
    QByteArray accountTotal_ = QByteArray(24, '0');
};
