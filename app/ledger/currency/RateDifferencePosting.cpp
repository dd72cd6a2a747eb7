/*
 * Turns the flagged rows of the listed sheet into saved vouchers, one row at a time. Post reads
 * the cells, then opens a transaction in which it checks the row against the stored invoice, takes
 * the next number from LastCounter, builds a header with one item and hands both to the voucher
 * saver. A refused row is skipped, while a full number series or a failed save ends the run. The
 * sheet and the files meet in the flag column: it selects the rows going in and holds the voucher
 * number once the row is committed.
 */
#include "app/ledger/currency/RateDifferencePosting.h"

#include "app/ledger/currency/RateDifferences.h"
#include "app/ledger/partnercards/PartnerSide.h"
#include "app/vouchers/AccountSums.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kLastCounter = 99999;
const char kPrefix[] = "ARF";

// Cuts after the conversion to code page 1250, so width counts stored bytes, not characters. "123"
// with width 8 becomes "123" and five blanks, which lets keys and fields be compared and copied at
// full width with memcmp and memcpy.
QByteArray RateDifferencePostingFixed(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

// Takes a numeric cell as it is and parses a text cell. Unreadable text gives 0, which Post treats
// as nothing to book when it stands in the difference column.
double CellNumber(const TF1Book6& sheet, int row, int col)
{
    const TSheetValue value = sheet.Value(row, col);
    if (value.Type == TSheetValue::Kind::Number)
        return value.Number;
    bool invalid = false;
    const double number = TPrfStdNumbers::StrToNumEx(sheet.Text(row, col).trimmed(), invalid);
    return invalid ? 0 : number;
}

// Folds both kinds of bad date into false: text the parser throws on, and a parsed date whose
// month is 0.
bool ReadDate3(const QString& text, Date3& date)
{
    try {
        TPrfStdDates::StrToDatum3(text.trimmed(), 8, date);
    } catch (const std::exception&) {
        return false;
    }
    return date.Month != 0;
}

// Tells a posted row from one the user merely flagged. "ARF00042" counts as posted, while "x" or
// "ARF42" is still a request to post.
bool IsPostedNumber(const QString& flag)
{
    static const QRegularExpression posted(QStringLiteral("^ARF\\d{5}$"));
    return posted.match(flag.trimmed()).hasMatch();
}

// One flagged row as the user left it.
struct TSheetRow {
    uint8_t type = 0;
    QByteArray number;
    Date3 date;
    QByteArray partner;
    double amount = 0;
    Date3 settled;
    QByteArray job;
};

// Messages of one row, told when it goes out of scope.
class TToldAfter {
public:
    explicit TToldAfter(const std::function<void(const QString&, const QString&)>& tell) : tell_(tell) {}
    // Tells the messages in the order they were added. The moment is set by where the object is
    // declared, since locals are destroyed in reverse order.
    ~TToldAfter()
    {
        for (const auto& [text, detail] : told_)
            tell_(text, detail);
    }
    // A copy would tell the same messages a second time.
    TToldAfter(const TToldAfter&) = delete;
    TToldAfter& operator=(const TToldAfter&) = delete;
    void Add(const QString& text, const QString& detail) { told_.emplace_back(text, detail); }

private:
    // Only a reference is kept, so the callable must outlive this object. In Post it is a local
    // declared ahead of the row loop.
    const std::function<void(const QString&, const QString&)>& tell_;
    std::vector<std::pair<QString, QString>> told_;
};

} // namespace

// Searches index 1 for the last number not above "ARF99999". If the highest stored one is
// "ARF00041" the result is 41. A record with another prefix, or a tail that is no number, gives 0,
// so the series starts at 1.
int TRateDiffPosting::LastCounter(TTopMan& man)
{
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    std::memcpy(key, "ARF99999", 8);
    if (!QuietOp(*man.Bizfej(), op::kGetLessOrEqual, &header, sizeof header, 1, key)
        || std::memcmp(header.bszam, kPrefix, 3) != 0)
        return 0;
    bool ok = false;
    const int counter = QByteArray(header.bszam + 3, 5).toInt(&ok);
    return ok ? counter : 0;
}

TRateDiffPostingResult TRateDiffPosting::Post(TF1Book6& sheet, int firstRow)
{
    TRateDiffPostingResult result;
    const std::function<void(const QString&, const QString&)> tell = [this](const QString& text,
                                                                            const QString& detail) {
        if (Tell)
            Tell(text, detail);
    };
    // The order matters: headers is taken before ForceNew is set and references after it, so the
    // search for referring vouchers walks its own handle while headers serves the claimed invoice.
    TTopFile& headers = *man_.Bizfej();
    man_.ForceNew = true;
    TTopFile& references = *man_.Bizfej();
    TTopFile& items = *man_.Biztet();
    vouchers::TAccountList accounts{};
    vouchers::LoadAccountList(accounts, s_.side);
    const int invoiceType = InvoiceTypeOfSide(s_.side);
    const uint8_t postedType = s_.side == 0 ? 3 : 4;
    vouchers::TTetelSave saver(s_.voucher);
    saver.BindTables(&man_);
    saver.LoadProcessRules();

    // The first row with an empty type cell ends the loop, so rows below a gap are not reached.
    for (int r = firstRow; !sheet.Text(r, kColType).trimmed().isEmpty(); ++r) {
        const QString flag = sheet.Text(r, kColFlag).trimmed();
        // Skipping numbered rows lets the user start the posting again after a stop: it goes on
        // with the rows that are still flagged.
        if (flag.isEmpty() || IsPostedNumber(flag))
            continue;
        TSheetRow row;
        row.type = uint8_t(CellNumber(sheet, r, kColType));
        row.number = RateDifferencePostingFixed(sheet.Text(r, kColNumber), 8);
        row.partner = RateDifferencePostingFixed(sheet.Text(r, kColPartner), 6);
        row.amount = CellNumber(sheet, r, kColDifference);
        row.job = RateDifferencePostingFixed(sheet.Text(r, kColJob), 12);
        // A zero difference needs no voucher, and the row is passed over without a message.
        if (row.amount == 0)
            continue;
        const QString id = QString::number(row.type) + u' ' + sheet.Text(r, kColNumber).trimmed() + u' '
                           + sheet.Text(r, kColDate).trimmed();
        // The key is laid out like the start of the invoice record: type in byte 0, number in
        // bytes 1 to 8, date in bytes 9 to 11.
        uint8_t key[255] = {row.type};
        std::memcpy(key + 1, row.number.constData(), 8);
        if (!ReadDate3(sheet.Text(r, kColDate), row.date)) {
            tell(Tr(QStringLiteral("rsBizNincs=A bizonylat nem található")), id);
            continue;
        }
        std::memcpy(key + 9, &row.date, 3);
        // The invoice, its live ARF vouchers and the counter are read in the
        // transaction that saves the row's voucher: another workstation
        // posting the same sheet meanwhile is seen.
        // What is told waits for the transaction's end: a box shown inside it
        // would hold up every other workstation's save.
        TToldAfter toldAfter(tell);
        // Must stay declared after toldAfter: on continue, break or the end of the row the
        // transaction is then destroyed first and the messages are told afterwards. The refusals
        // below leave without Commit, having written nothing.
        TRecordTransaction transaction(true);
        // A transaction that can't start is no row error: the exception leaves Post, and the rows
        // committed earlier keep their vouchers.
        if (!transaction.Started())
            throw ETranException(headers.StatusText());
        const TRecordClaim<schema::BIZFEJ_Record> claim(headers, 0, key, kVoucherKeyLength);
        if (!claim.Found()) {
            toldAfter.Add(Tr(QStringLiteral("rsBizNincs=A bizonylat nem található")), id);
            continue;
        }
        const schema::BIZFEJ_Record& invoice = claim.Current();
        if (invoice.stat == 0) {
            toldAfter.Add(Tr(QStringLiteral("rsArfErvenytelen=Érvénytelen számla különbözete nem könyvelhető")), id);
            continue;
        }
        // The type comes from a cell the user can edit, so the invoice found may belong to the
        // other side.
        if (invoice.btip != invoiceType) {
            toldAfter.Add(Tr(QStringLiteral("rsArfOldal=A számla nem a választott számla típusú")), id);
            continue;
        }
        if (std::memcmp(invoice.ugyf, row.partner.constData(), 6) != 0) {
            toldAfter.Add(Tr(QStringLiteral("rsArfPartner=A számla partnere nem a sor partnere")), id);
            continue;
        }
        // A live voucher of ours already books the invoice's difference.
        bool settled = false;
        // Index 5 is searched with the invoice's own leading key bytes, and kGetNext runs on into
        // vouchers of other invoices, so the reference fields are compared for each record. The
        // stored reference date has a century byte in front, hence hdatum + 1. A void voucher, one
        // of another type or one with another prefix doesn't block the posting.
        schema::BIZFEJ_Record voucher{};
        uint8_t reference[255] = {};
        std::memcpy(reference, &invoice, kVoucherKeyLength);
        for (bool more = QuietOp(references, op::kGetEqual, &voucher, sizeof voucher, 5, reference);
             more && voucher.htip == invoice.btip && std::memcmp(voucher.hszam, invoice.bszam, 8) == 0
             && std::memcmp(voucher.hdatum + 1, invoice.bdatum, 3) == 0;
             more = QuietOp(references, op::kGetNext, &voucher, sizeof voucher, 5, reference))
            settled = settled
                      || (voucher.stat != 0 && voucher.btip == postedType
                          && std::memcmp(voucher.bszam, kPrefix, 3) == 0);
        if (settled) {
            toldAfter.Add(Tr(QStringLiteral("rsArfMarKonyvelt=A számla árfolyam különbözete már le van könyvelve")), id);
            continue;
        }
        // The item number follows the voucher key, so 1 there asks for the invoice's first item.
        // Its accounts decide below which one is the partner account.
        schema::BIZTET_Record first{};
        key[kVoucherKeyLength] = 1;
        if (!QuietOp(items, op::kGetEqual, &first, sizeof first, 0, key)) {
            toldAfter.Add(Tr(QStringLiteral("rsBizNincs=A bizonylat nem található")), id);
            continue;
        }
        // The listing leaves this cell blank when it found no settlement date. The voucher then
        // takes the invoice's date.
        if (!ReadDate3(sheet.Text(r, kColLastSettled), row.settled))
            row.settled = row.date;
        const int counter = LastCounter(man_);
        // Six digits would not fit the number: refused, never cut.
        if (counter >= kLastCounter) {
            toldAfter.Add(Tr(QStringLiteral("rsSeriesFull=A bizonylatszám-sorozat betelt")), QString::fromLatin1(kPrefix));
            result.stopped = true;
            break;
        }

        // A counter of 41 gives "ARF00042". The check above keeps the number within five digits,
        // so the whole is exactly the eight bytes copied into bszam.
        const QByteArray number = kPrefix + QByteArray::number(counter + 1).rightJustified(5, '0');
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(s_.voucher, header, true);
        header.btip = postedType;
        std::memcpy(header.bszam, number.constData(), 8);
        std::memcpy(header.bdatum, &row.settled, 3);
        // These reference fields are what the search above compares. Filled this way, the new
        // voucher makes a later posting of the same invoice find it and refuse the row.
        header.htip = invoice.btip;
        std::memcpy(header.hszam, invoice.bszam, 8);
        header.hdatum[0] = uint8_t(TPrfStdDates::CenturyOf(invoice.bdatum[0]));
        std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
        header.stat = 1;
        // The header's other dates are four bytes with the century first, unlike the three-byte
        // bdatum. All three get the settlement date.
        const uint8_t date4[4] = {uint8_t(TPrfStdDates::CenturyOf(row.settled.Year)), row.settled.Year,
                                  row.settled.Month, row.settled.Day};
        std::memcpy(header.edatum, date4, 4);
        std::memcpy(header.tdatum, date4, 4);
        std::memcpy(header.kdatum, date4, 4);
        std::memcpy(header.ugyf, invoice.ugyf, 6);

        // The partner account is the invoice's first item's listed side.
        const bool debitListed = vouchers::AccountInList(accounts, QByteArray(first.fk1, 8));
        const bool creditListed = vouchers::AccountInList(accounts, QByteArray(first.fk2, 8));
        // If both accounts are listed, the customer side takes the debit and the supplier side the
        // credit. If neither is, the opposite account is used.
        const QByteArray partnerAccount =
            s_.side == 0 ? QByteArray(debitListed ? first.fk1 : first.fk2, 8)
                         : QByteArray(creditListed ? first.fk2 : first.fk1, 8);
        // A customer who paid 41000 on an invoice of 40000 gives +1000, a gain; the same +1000 on
        // the supplier side is a loss. For a gain the partner account is debited and the rate
        // account credited, for a loss the other way round.
        const bool gain = s_.side == 0 ? row.amount > 0 : row.amount <= 0;
        const QByteArray rateAccount = (gain ? s_.gainAccount : s_.lossAccount).leftJustified(8, ' ').left(8);
        const bool partnerDebited = (s_.side == 0) == (row.amount > 0);
        vouchers::TItems image;
        vouchers::ClearItems(image);
        vouchers::TItemImage& item = image[0];
        item.kod = 999;
        std::memcpy(item.fk1, (partnerDebited ? partnerAccount : rateAccount).constData(), 8);
        std::memcpy(item.fk2, (partnerDebited ? rateAccount : partnerAccount).constData(), 8);
        vouchers::SetText(item.fk3, "");
        vouchers::SetText(item.fk4, "");
        std::memcpy(item.muszam, row.job.constData(), 12);
        std::memcpy(item.ckod, s_.articleCode.leftJustified(8, ' ').left(8).constData(), 8);
        vouchers::SetText(item.deviza, "");
        vouchers::SetText(item.me, "");
        vouchers::SetText(item.szoveg, "");
        // The sign is already expressed by which account is debited, so the item carries the bare
        // amount.
        item.ertek = std::fabs(row.amount);

        int32_t position = 0;
        vouchers::THeader copy = header;
        bool stopped = false;
        bool saved = false;
        try {
            // Commit runs only if SaveNew succeeded, and saved is true only if both did.
            saved = saver.SaveNew(position, copy, 1, false, false, 0, stopped, image, 1, header) && transaction.Commit();
        } catch (const Exception& error) {
            toldAfter.Add(error.Message(), QString::fromLatin1(number));
        }
        if (!saved) {
            // The saver told why; the rows before stay posted.
            toldAfter.Add(Tr(QStringLiteral("rsArfKonyvelve=Lekönyvelt sorok száma")), QString::number(result.posted));
            result.stopped = true;
            break;
        }
        // Reached only after the commit, so a number in the flag column stands for a stored
        // voucher.
        ++result.posted;
        sheet.SetText(r, kColFlag, QString::fromLatin1(number));
    }
    return result;
}

} // namespace ledger
