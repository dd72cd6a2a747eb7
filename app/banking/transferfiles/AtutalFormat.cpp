/*
 * Builds one fixed-width line per transfer order, with field positions counted from 1, and closes
 * the file with a single end byte.
 */
#include "app/banking/transferfiles/AtutalFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"
#include "base/core/TPrfStdFields.h"

namespace {

// Replaces byte for byte, so the text keeps its length and the columns after it do not shift.
QByteArray ZerosAsBlanks(QByteArray text)
{
    return text.replace('\0', ' ');
}

} // namespace

TransferRecord AtutalFormat::Item(const TransferOrder& order)
{
    FixedRecord record(291);
    record.Whole(1, 20, QByteArray::number(order.serial), SerialField(),
                 FixedRecord::Pad::BlankLeft);
    record.Text(21, 3, "410");
    record.Whole(24, 24, Run().ownAccount, OwnAccountField());
    record.Text(48, 32, ZerosAsBlanks(ConvertedText(Run().orderingName)) + ", "
                            + ConvertedText(Run().ownCity));
    record.Whole(84, 24, order.BeneficiaryAccount(), AccountField());
    record.Text(108, 32,
                ZerosAsBlanks(TPrfStdFields::TrimmedBytes(order.payeeName).toByteArray()) + ", "
                    + order.payeeCity);
    record.Text(140, 8, ValueDateOrBlanks(order));
    // Written with two decimals and blanks on the left: 12500 becomes "12500.00" at the right edge
    // of columns 148 to 162.
    record.Whole(148, 15, QByteArray::number(order.amount, 'f', 2), AmountField(),
                 FixedRecord::Pad::BlankLeft);
    record.Text(163, 3, "HUF");
    record.Text(166, 96, order.note);
    // A value that does not fit refuses the order: the line stays empty and the message names the
    // voucher and the field.
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    return {record.Line(), {}};
}

QByteArray AtutalFormat::Trailer()
{
    return QByteArray(1, kFileEnd);
}
