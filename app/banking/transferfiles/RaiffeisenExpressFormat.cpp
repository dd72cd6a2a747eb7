/*
 * Writes one independent record per transfer, with most fields pushed to the right edge and blanks
 * in front. It has no header, trailer or totals.
 */
#include "app/banking/transferfiles/RaiffeisenExpressFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"

TransferRecord RaiffeisenExpressFormat::Item(const TransferOrder& order)
{
    constexpr auto kRight = FixedRecord::Pad::BlankLeft;
    FixedRecord record(248);
    // Unlike Picture(), this keeps the decimal point and adds no zeros: 1234.5 is written as
    // 1234.50 behind eight blanks.
    record.Whole(1, 15, QByteArray::number(order.amount, 'f', 2), AmountField(), kRight);
    record.Text(16, 8, DateDigits(Run().valueDateOn ? order.valueDate : Run().today));
    record.Whole(37, 24, Run().orderingAccount, OwnAccountField(), kRight);
    record.Whole(61, 24, order.BeneficiaryAccount(), AccountField(), kRight);
    // Name and city share 32 characters; when they are longer the end, usually the city, is cut.
    record.Text(85, 32, ConvertedText(order.payeeName) + "," + ConvertedText(order.payeeCity),
                kRight);
    record.Text(137, 70, order.note, kRight);
    record.Whole(223, 6, QByteArray::number(order.serial), SerialField(), kRight);
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    return {record.Line(), {}};
}
