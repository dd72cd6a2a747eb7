/*
 * Puts a whole transfer into one self-contained record, with no header, trailer or totals around
 * it. Both accounts, the number and the amount refuse the transfer when they do not fit; names and
 * the note are cut.
 */
#include "app/banking/transferfiles/PayordFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"
#include "base/core/CodePage.h"

TransferRecord PayordFormat::Item(const TransferOrder& order)
{
    // With payord 3 and serial 42 the number is 300042, which fills the six positions; with payord
    // 10 it has seven digits and is refused. The 64-bit product cannot overflow.
    const qint64 number = qint64(Run().payord) * 100000 + order.serial;
    FixedRecord record(939);
    record.Text(1, 8, "PAYORDDO");
    record.Text(9, 8, DateDigits(order.voucherDate));
    record.Whole(17, 6, QByteArray::number(number), SerialField(), FixedRecord::Pad::BlankLeft);
    record.Whole(23, 47, Run().ownAccount, OwnAccountField());
    record.Text(70, 1, "0");
    record.Text(71, 32,
                Run().transferCodePage ? Cp1250ToTransfer(Run().orderingName) : Run().orderingName);
    record.Whole(220, 47, order.BeneficiaryAccount(), AccountField());
    record.Text(267, 1, "0");
    record.Text(332, 32, order.payeeName);
    record.Text(364, 2, order.payeeCountry);
    record.Text(593, 96, order.note);
    record.Text(806, 3, "HUF");
    record.Text(809, 1, "0");
    record.Whole(810, 13, Picture(u"9999999999999", order.amount), AmountField());
    record.Text(835, 8, ValueDateOrBlanks(order));
    record.Text(938, 2, "00");
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    return {record.Line(), {}};
}
