/*
 * Builds the run as fixed 256-character records told apart by their first two characters: 23
 * opens, 43 is a transfer and 63 closes. Item() gathers the sums that Trailer() prints, so the
 * trailer has to be asked for after the last item.
 */
#include "app/banking/transferfiles/BankAustriaFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"

namespace {
constexpr int kLength = 256;
const QString kAmountMask = QStringLiteral("9999999999999.99");
} // namespace

TransferRecord BankAustriaFormat::Header()
{
    FixedRecord record(kLength);
    record.Text(1, 2, "23");
    record.Whole(3, 24, Run().ownAccount, OwnAccountField());
    record.Text(27, 5, "HUF11");
    record.Text(32, 8, DateDigits(Run().today));
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText({}, record.TooLong())};
    return {record.Line(), {}};
}

TransferRecord BankAustriaFormat::Item(const TransferOrder& order)
{
    // Kept local until the record is accepted, so a refused transfer uses up no number and the
    // next one gets it.
    const int number = itemNumber_ + 1;
    FixedRecord record(kLength);
    record.Text(1, 2, "43");
    record.Whole(3, 6, Picture(u"999999", number), SerialField());
    record.Whole(9, 24, order.BeneficiaryAccount(), AccountField());
    record.Text(33, 32, order.payeeName);
    record.Text(71, 32, order.note.left(32));
    record.Text(103, 32, order.note.mid(32, 32));
    record.Text(135, 32, order.note.mid(64, 32));
    // The mask has 13 + 2 nines, which fill the 15 positions: 1234.5 becomes 000000000123450.
    record.Whole(167, 15, Picture(kAmountMask, order.amount), AmountField());
    record.Text(182, 3, "HUF");
    record.Text(185, 8, ValueDateOrBlanks(order));
    record.Text(205, 6, "000000");
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    itemNumber_ = number;
    itemNumberSum_ += number;
    amountSum_ += order.amount;
    // Padded because AddAccountDigits() reads 24 characters; a 16-character account is thus summed
    // in the leftmost 16 digits.
    AddAccountDigits(accountTotal_, order.BeneficiaryAccount().leftJustified(24, ' '));
    return {record.Line(), {}};
}

QByteArray BankAustriaFormat::Trailer()
{
    FixedRecord record(kLength);
    record.Text(1, 2, "63");
    record.Text(3, 6, Picture(u"999999", itemNumberSum_));
    record.Text(9, 24, accountTotal_);
    record.Text(167, 15, Picture(kAmountMask, amountSum_));
    return record.Line() + QByteArray(1, kFileEnd);
}

void BankAustriaFormat::AddAccountDigits(QByteArray& total, QByteArrayView account)
{
    int carry = 0;
    for (int i = 23; i >= 0; --i) {
        const char ch = account[i];
        // With 7 in the total, 8 in the account and a carry of 1 the sum is 16: 6 stays and 1
        // moves left.
        const int digit = ch >= '0' && ch <= '9' ? ch - '0' : 0;
        const int sum = (total[i] - '0') + digit + carry;
        total[i] = char('0' + sum % 10);
        carry = sum / 10;
    }
}
