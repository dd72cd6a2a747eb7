/*
 * Makes the account record and the 178-character item records from the same run. Neither keeps a
 * count or a sum, and there is no trailer, so the items do not depend on one another.
 */
#include "app/banking/transferfiles/OtpFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"

TransferRecord OtpFormat::Header()
{
    FixedRecord record(24);
    record.Whole(1, 24, Run().ownAccount, OwnAccountField());
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText({}, record.TooLong())};
    return {record.Line(), {}};
}

TransferRecord OtpFormat::Item(const TransferOrder& order)
{
    FixedRecord record(178);
    // With the value date off this field takes zeros, not the blanks of ValueDateOrBlanks().
    record.Text(1, 8, Run().valueDateOn ? DateDigits(order.valueDate) : "00000000");
    record.Text(9, 1, "1");
    record.Whole(10, 24, order.BeneficiaryAccount(), AccountField());
    record.Text(34, 32, order.payeeName);
    record.Whole(66, 14, Picture(u"999999999999.99", order.amount), AmountField());
    record.Text(80, 3, "HUF");
    record.Text(83, 32, order.note.left(32));
    record.Text(115, 32, order.note.mid(32, 32));
    // The last note field is shorter than the other two, so 32 + 32 + 29 = 93 characters of the
    // note are kept.
    record.Text(147, 29, order.note.mid(64));
    record.Text(176, 3, "000");
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    return {record.Line(), {}};
}
