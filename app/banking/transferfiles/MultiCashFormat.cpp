/*
 * Collects the item records in memory and answers them all at once from Trailer(), behind a header
 * that needs the final count and sum. Until then nothing reaches the file: a run that ends without
 * Trailer() writes no transfer. An empty run still gives the header, with zero totals.
 */
#include "app/banking/transferfiles/MultiCashFormat.h"

#include "app/banking/transferfiles/FixedRecord.h"
#include "base/core/CodePage.h"

namespace {
constexpr int kMultiCashFormatLength = 355;
} // namespace

MultiCashFormat::MultiCashFormat(TransferRun run, bool namesFile)
    : TransferFormat(std::move(run)), namesFile_(namesFile)
{
}

TransferRecord MultiCashFormat::Item(const TransferOrder& order)
{
    // With the value date switched off the run's own day stands in, in both date fields of the
    // record.
    const QByteArray date = DateDigits(Run().valueDateOn ? order.valueDate : Run().today);
    FixedRecord record(kMultiCashFormatLength);
    record.Text(1, 7, "0200100");
    // The ordering account is split: its first 8 characters go here and the rest, from index 8, to
    // position 111. That second field refuses the transfer when the account is longer than 8 + 16
    // = 24 characters.
    record.Text(12, 8, Run().orderingAccount);
    record.Text(20, 8, DateDigits(Run().today));
    record.Text(28, 9, "000000000");
    record.Whole(41, 8, order.bankPart, AccountField());
    record.Whole(49, 18, Picture(u"9999999999999999.99", order.amount), AmountField());
    record.Text(67, 4, "HUF2");
    record.Text(71, 8, date);
    record.Text(79, 2, Run().ownCountry);
    record.Text(81, 3, "000");
    record.Text(94, 2, "00");
    record.Whole(105, 6, Picture(u"999999", order.serial), SerialField());
    record.Whole(111, 16, Run().orderingAccount.mid(8), OwnAccountField());
    record.Text(127, 16, Cp1250ToTransfer(Run().orderingName));
    record.Text(143, 16, ConvertedText(Run().ownCity));
    record.Whole(163, 16, order.payeePart, AccountField());
    record.Text(179, 16, ConvertedText(order.payeeName));
    record.Text(195, 16, ConvertedText(order.payeeCity));
    record.Text(211, 8, date);
    record.Text(219, 32, order.note.mid(0, 32));
    record.Text(251, 32, order.note.mid(32, 32));
    record.Text(283, 32, order.note.mid(64, 32));
    record.Text(354, 2, order.payeeCountry);
    if (!record.TooLong().isEmpty())
        return {{}, RefusalText(order.voucher, record.TooLong())};
    // The records follow each other without line ends, so the CR LF that Line() adds is taken off;
    // otherwise every later record would shift by two bytes.
    items_ += record.Line().chopped(2);
    ++count_;
    sum_ += order.amount;
    // Both bytes and error are empty, so the caller sees an accepted transfer with nothing to
    // write yet.
    return {};
}

QByteArray MultiCashFormat::Trailer()
{
    FixedRecord record(kMultiCashFormatLength);
    record.Text(1, 4, ":01:");
    record.Text(11, 4, ":02:");
    // The sum is rounded to a whole number and the fixed ",00" follows it: 1234 reads
    // 000000000001234,00.
    record.Text(15, 15, Picture(u"999999999999999", sum_));
    record.Text(30, 3, ",00");
    record.Text(33, 4, ":03:");
    record.Text(37, 5, Picture(u"99999", count_));
    record.Text(42, 4, ":04:");
    record.Text(50, 8, Run().orderingAccount);
    record.Text(58, 4, ":05:");
    record.Text(62, 16, ConvertedText(Run().orderingName));
    record.Text(78, 16, ConvertedText(Run().ownCity));
    record.Text(94, 4, ":06:");
    record.Text(106, 4, ":07:");
    // Without namesFile_ these 12 positions stay blank; a longer name is cut.
    if (namesFile_)
        record.Text(110, 12, Run().fileName);
    record.Text(122, 5, ":08:1");
    return record.Line().chopped(2) + items_;
}
