/*
 * Builds 360-character records with a sequence number in the last six positions: 000000 in the
 * header, steps of ten in the items, 999999 in the trailer. Item() counts the accepted transfers
 * and sums their amounts, and Trailer() prints both, so it must follow the last item.
 */
#include "app/banking/transferfiles/CibFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"

namespace {
constexpr int kCibFormatLength = 360;
const QString kCibFormatAmountMask = QStringLiteral("9999999999999");
} // namespace

TransferRecord CibFormat::Header()
{
    FixedRecord record(kCibFormatLength);
    record.Text(1, 1, "1");
    record.Text(2, 35, WithoutAccents(ConvertedText(Run().ownBankName)));
    // Padded to 16 so that first(7) and sliced(15, 1) stay inside the array when the account part
    // is shorter.
    const QByteArray first = Run().ownFirstPart.leftJustified(16, ' ');
    record.Text(77, 7, first.first(7));
    record.Text(84, 1, first.sliced(15, 1));
    record.Text(85, 6, Run().today.toString(QStringLiteral("yyMMdd")).toLatin1());
    record.Text(355, 6, "000000");
    return {record.Line(), {}};
}

TransferRecord CibFormat::Item(const TransferOrder& order)
{
    const QByteArray amount = Picture(kCibFormatAmountMask, order.amount);
    FixedRecord record(kCibFormatLength);
    record.Text(1, 2, "22");
    record.Text(20, 27, WithoutAccents(ConvertedText(Run().orderingName)));
    // Padded so that a shorter own account keeps the later fields in place.
    record.Whole(47, 24, Run().ownAccount, OwnAccountField());
    record.Text(123, 32, WithoutAccents(ConvertedText(order.payeeName)));
    record.Whole(191, 13, amount, AmountField());
    // The note is not passed through ConvertedText() first, as the stored names are, because it
    // already is Windows-1250.
    record.Text(205, 52, WithoutAccents(order.note));
    record.Whole(300, 6, QByteArray::number(order.serial), SerialField(),
                 FixedRecord::Pad::BlankLeft);
    record.Text(312, 8, DateDigits(order.valueDate));
    record.Text(330, 1, "I");
    record.Whole(331, 24, order.BeneficiaryAccount(), AccountField());
    // The first accepted item gets 000010, the second 000020; a refused one leaves no gap.
    record.Whole(355, 6, Picture(u"999999", (count_ + 1) * 10.0), SerialField());
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    ++count_;
    // Adds the rounded digits, not order.amount, so that the trailer agrees with the printed
    // items: 100.4 and 200.4 give 100 + 200 = 300, not 301.
    sum_ += amount.toDouble();
    return {record.Line(), {}};
}

QByteArray CibFormat::Trailer()
{
    FixedRecord record(kCibFormatLength);
    record.Text(1, 1, "9");
    record.Text(2, 4, Picture(u"9999", count_));
    record.Text(6, 18, Picture(u"999999999999999999", sum_));
    record.Text(355, 6, "999999");
    return record.Line() + QByteArray(2, kFileEnd);
}
