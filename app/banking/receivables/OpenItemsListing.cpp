/*
 * Reads vouchers partner by partner, gathers the current partner's open ones in a table and writes
 * them as a block of rows once that partner is finished. ListInvoices walks the vouchers in
 * partner order and flushes the table at each change of partner; ListAdvances goes through the
 * partners and looks up the vouchers of each. Both end in WritePartnerBlock, which rereads the
 * gathered vouchers by position, and in WriteRow, which also feeds the running sums. Execute must
 * open the voucher files and the first page before either list starts.
 */
#include "app/banking/receivables/OpenItemsListing.h"

#include "app/vouchers/OpenItems.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace receivables {
namespace {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::TOpenItem;
using vouchers::TRow;

constexpr int kPartnerKey = 2;   // BIZFEJ: btip, ugyf, bszam
constexpr int kOpenItemsListingTextLeft = 6, kTextRight = 7, kOpenItemsListingCentred = 8, kOpenItemsListingAmount = 12;
constexpr int kIoError = 2;
// Tested in the partner's kapcs when the advance list goes through all partners; a partner named
// in the parameters is examined without it.
constexpr uint8_t kAdvancePartnerBit = 0x10;
// Positions in the texts list handed to the listing, so the caller's order must match.
// QStringList::value gives an empty string for a missing position, so a short list costs a caption
// but does not fail.
constexpr int kOpenItemsListingTitle = 0, kDateRange = 1, kHomeHeadings = 2, kHomeWidths = 3, kGrandTotal = 4, kPartnerTotal = 5,
              kCurrencyInfo = 6, kCurrencyHeadings = 7, kCurrencyWidths = 8, kDueClause = 9, kPaymentInfo = 10;

// Takes a fixed-width field that need not be terminated. A field of blanks comes back empty, which
// is how the callers test for a missing reference number.
QString OpenItemsListingText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// Expects three bytes: year within the century, month, day. From a four-byte date such as hdatum
// the caller passes the address of its second byte.
QString OpenItemsListingShortDate(const uint8_t* yymmdd)
{
    return TPrfStdDates::Datum3ToStr(Date3{yymmdd[0], yymmdd[1], yymmdd[2]});
}

// Sums in the foreign currency for one currency code; the map below keeps the codes sorted, so
// total rows come out in code order.
struct TCurrencySums {
    double amount = 0, settled = 0;
};
using TCurrencyTable = std::map<QByteArray, TCurrencySums>;

// State of a single run. Parameters and texts are held by reference and must outlive the object;
// sums start at zero because each run builds a new one.
class TRun {
public:
    TRun(const TOpenItemsParams& params, const QStringList& texts, listings::TListingRun& run)
        : p_(params), texts_(texts), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    int Columns() const
    {
        return p_.currencyMode ? TOpenItemsListing::kCurrencyColumns : TOpenItemsListing::kHomeColumns;
    }
    void WritePageHead();
    void InfoRow(const QString& label, const QString& text, int kind);
    void ListInvoices();
    void ListAdvances();
    void ExamineAdvances(const schema::UGYFEL_Record& partner, uint8_t btip);
    bool PartnerPasses(const schema::UGYFEL_Record* partner, const THeader& header) const;
    std::optional<schema::UGYFEL_Record> Partner(const char* code);
    void WritePartnerBlock();
    void WriteRow(const THeader& header, const TOpenItem& item);
    void WritePartnerTotal(const QString& name);
    void WriteGrandTotal();
    QString JobNumber(const THeader& header);

    const TOpenItemsParams& p_;
    const QStringList& texts_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    // Holds the place in the partner-ordered invoice walk, so nothing else may read through it
    // while the walk is going on.
    TTopFile* walk_ = nullptr;
    // Second handle on the voucher file: rereading a gathered voucher here leaves the position of
    // walk_ untouched. The advance list does its own voucher walk on it.
    TTopFile* reread_ = nullptr;
    // Items of the current partner only; WritePartnerBlock empties it after writing them.
    vouchers::TOpenItemTable table_;
    // WriteRow adds each row to both tables. The first is cleared for every partner block, the
    // second runs on to the grand total.
    TCurrencyTable partnerCurrencies_, listCurrencies_;
    double partnerOpen_ = 0, totalAmount_ = 0, totalSettled_ = 0;
};

void TRun::InfoRow(const QString& label, const QString& text, int kind)
{
    pri_->WriteCell(2, label, kTextRight);
    pri_->WriteCell(3, text, kind);
    pri_->NewLine();
}

// Called by pri_ whenever a page begins. The count of 4 given to StyleInfoRows has to match the
// four InfoRow calls below, since the styling is laid on from the current row before those rows
// are written.
void TRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(texts_.value(kOpenItemsListingTitle) + p_.kindText, QStringLiteral("FKV11"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    InfoRow(QStringLiteral("Vizsgált számlák:"), p_.accountTexts.join(QStringLiteral(", ")), kTextRight);
    InfoRow(texts_.value(kPaymentInfo),
            QStringLiteral("Fizetési mód:%1, Dátum használat módja:%2").arg(p_.paymentText, p_.dateUseText), kOpenItemsListingTextLeft);
    QString range = TPrfStdDates::DatumToStr(p_.from) + u'-' + TPrfStdDates::DatumToStr(p_.to);
    if (p_.dueLimitOn)
        range += u'(' + texts_.value(kDueClause) + TPrfStdDates::DatumToStr(p_.dueLimit) + u')';
    InfoRow(texts_.value(kDateRange), range, kOpenItemsListingTextLeft);
    InfoRow(texts_.value(kCurrencyInfo), p_.listCurrency, kOpenItemsListingTextLeft);
    pri.NewLine();
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    const QString headings = texts_.value(p_.currencyMode ? kCurrencyHeadings : kHomeHeadings);
    // One alignment letter per column, so the string grows from 14 to 19 letters in currency mode.
    pri.WriteRow(1, headings, QString(Columns(), u'c'));
    pri.NewLine();
}

// The code is six bytes without a terminator, and must be blank-padded by the caller as it is in
// the records. Returns nullopt when the read fails, which leaves the caller to decide how an
// unknown partner is shown.
std::optional<schema::UGYFEL_Record> TRun::Partner(const char* code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 6);
    TTopFile& partners = *man_.Ugyfel();
    partners.DataLen = sizeof partner;
    if (!partners.btrv(op::kGetEqual, &partner, 0, key))
        return std::nullopt;
    return partner;
}

// An empty partner filter lets everything through, even with a group head set. With a group head
// the partner record decides, through either gy1 or gy2, and a voucher whose partner has no record
// fails; otherwise the voucher's own code is matched against the filter.
bool TRun::PartnerPasses(const schema::UGYFEL_Record* partner, const THeader& header) const
{
    if (p_.partner.isEmpty())
        return true;
    if (!p_.groupHead.isEmpty()) {
        const QByteArray head = ToCp1250(p_.groupHead).leftJustified(6, ' ');
        return partner
            && (std::memcmp(partner->gy1, head.constData(), 6) == 0
                || std::memcmp(partner->gy2, head.constData(), 6) == 0);
    }
    return PartnerCodeMatches(p_.partner, FromCp1250(QByteArrayView(header.ugyf, 6)).toLatin1());
}

// An opening voucher carried from the year before takes the job number of
// the voucher it refers to there; the walk goes only into earlier years,
// so it ends.
QString TRun::JobNumber(const THeader& header)
{
    // Restores the manager's year on every way out, including the early returns. Without it, files
    // asked for later would belong to the year where the search stopped.
    struct TYearGuard {
        TTopMan& man;
        ~TYearGuard() { man.ResetYear(); }
    } guard{man_};
    THeader current = header;
    TTopFile* bizfej = reread_;
    int year = man_.Year;
    for (;;) {
        // A voucher counts as an opening one when its kdatum equals the first day of the business
        // year being looked at, byte for byte. Any other voucher ends the search and supplies the
        // job number itself.
        PackedDate start;
        TPrfStdBusinessYear::YearStartDatumOf(start, year);
        const bool opening = std::memcmp(current.kdatum, &start, sizeof start) == 0;
        if (!opening)
            break;
        if (OpenItemsListingText(current.hszam, 8).isEmpty())
            return QString();
        int referenceYear = year;
        try {
            referenceYear = TPrfStdBusinessYear::BusinessYearOf(
                PackedDate{current.hdatum[0], current.hdatum[1], current.hdatum[2], current.hdatum[3]});
        } catch (const EBorvikaException&) {
            return QString();
        }
        // Only a strictly earlier year is followed. From 2024 a reference into 2023 goes on, while
        // one into 2024 gives an empty job number instead of circling within the year.
        if (referenceYear >= year)
            return QString();
        year = referenceYear;
        // The year has to be set before Bizfej() is called, so that the file fetched is that
        // year's.
        man_.Year = year;
        try {
            bizfej = man_.Bizfej();
        } catch (const EBorvikaException&) {
            return QString();
        }
        // Key 0 is built by hand in 12 bytes: type at 0, number at 1 to 8, and at 9 to 11 the
        // reference date without its first byte.
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = current.htip;
        std::memcpy(key + 1, current.hszam, 8);
        std::memcpy(key + 9, current.hdatum + 1, 3);
        THeader referenced{};
        bizfej->DataLen = sizeof referenced;
        if (!bizfej->btrv(op::kGetEqual, &referenced, 0, key))
            return QString();
        current = referenced;
    }
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(current, 1, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
    TRow row{};
    TTopFile& items = *man_.Biztet();
    items.DataLen = sizeof row;
    if (!items.btrv(op::kGetGreaterOrEqual, &row, 0, key) || std::memcmp(&row, &current, vouchers::kVoucherKeyLength))
        return QString();
    return OpenItemsListingText(row.muszam, 12);
}

// The first five and the last nine columns are the same in both layouts, with the currency columns
// 6 to 10 between them. The shared tail starts at col, 6 or 11, and ends at col + 8, which gives
// 14 or 19 columns.
void TRun::WriteRow(const THeader& header, const TOpenItem& item)
{
    TF1Pri& pri = *pri_;
    const std::optional<schema::UGYFEL_Record> partner = Partner(header.ugyf);
    pri.WriteInt(1, header.btip, 0);
    pri.WriteCell(2, p_.foreignId ? OpenItemsListingText(header.LBszam, 25) : OpenItemsListingText(header.bszam, 8), kOpenItemsListingTextLeft);
    pri.WriteCell(3, OpenItemsListingShortDate(header.bdatum), kOpenItemsListingCentred);
    pri.WriteCell(4, OpenItemsListingText(header.ugyf, 6), kOpenItemsListingTextLeft);
    pri.WriteCell(5, partner ? OpenItemsListingText(partner->nev, 40) : QString(40, u'?'), kOpenItemsListingTextLeft);
    int col = 6;
    if (p_.currencyMode) {
        const QByteArray code(item.currency, 3);
        pri.WriteCell(6, QString::fromLatin1(code), kOpenItemsListingCentred);
        // The rate is worked out from the two values: 39,000 over 100 gives 390. A zero foreign
        // value leaves the cell empty and avoids the division.
        if (item.foreignValue != 0)
            pri.WriteFloat(7, Sysr().kpdevartiz, item.value / item.foreignValue, kOpenItemsListingAmount);
        pri.WriteFloat(8, 2, item.foreignValue, kOpenItemsListingAmount);
        pri.WriteFloat(9, 2, item.foreignSettled, kOpenItemsListingAmount);
        pri.WriteFloat(10, 2, item.foreignValue - item.foreignSettled, kOpenItemsListingAmount);
        for (TCurrencyTable* table : {&partnerCurrencies_, &listCurrencies_}) {
            TCurrencySums& sums = (*table)[code];
            sums.amount += item.foreignValue;
            sums.settled += item.foreignSettled;
        }
        col = 11;
    }
    pri.WriteFloat(col, 2, item.value, kOpenItemsListingAmount);
    pri.WriteFloat(col + 1, 2, item.settled, kOpenItemsListingAmount);
    pri.WriteFloat(col + 2, 2, item.value - item.settled, kOpenItemsListingAmount);
    pri.WriteCell(col + 3, TPrfStdDates::DatumToStr(PackedDate{header.fdatum[0], header.fdatum[1], header.fdatum[2],
                                                               header.fdatum[3]}),
                  kOpenItemsListingCentred);
    // Written as type, number and short date joined by hyphens, and left empty when the voucher
    // refers to no other.
    if (!OpenItemsListingText(header.hszam, 8).isEmpty())
        pri.WriteCell(col + 4,
                      QStringLiteral("%1-%2-%3").arg(header.htip).arg(OpenItemsListingText(header.hszam, 8), OpenItemsListingShortDate(header.hdatum + 1)),
                      kOpenItemsListingTextLeft);
    pri.WriteCell(col + 5, JobNumber(header), kOpenItemsListingTextLeft);
    QString process;
    vouchers::GetVoucherProcessText(man_.Protet(), header, man_.Profej(), process);
    pri.WriteCell(col + 6, process, kOpenItemsListingTextLeft);
    pri.WriteCell(col + 7, OpenItemsListingText(header.LBszam, 25), kOpenItemsListingTextLeft);
    pri.WriteCell(col + 8, vouchers::GetFizmoText(header.fizmo), kOpenItemsListingTextLeft);
    pri.NewLine();
    // Summed here, where the row is written, so the totals cover exactly the listed rows.
    partnerOpen_ += item.value - item.settled;
    totalAmount_ += item.value;
    totalSettled_ += item.settled;
}

// In currency mode there is one row per currency and then a separate row for the home currency
// sum: two currencies take three rows. The open amount stands under the open column of WriteRow,
// 13 with currencies and 8 without.
void TRun::WritePartnerTotal(const QString& name)
{
    TF1Pri& pri = *pri_;
    const int rows = p_.currencyMode ? int(partnerCurrencies_.size()) + 1 : 1;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), rows);
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, texts_.value(kPartnerTotal), kOpenItemsListingTextLeft);
    pri.WriteCell(5, name, kOpenItemsListingTextLeft);
    if (p_.currencyMode) {
        for (const auto& [code, sums] : partnerCurrencies_) {
            pri.WriteCell(6, QString::fromLatin1(code), kOpenItemsListingCentred);
            pri.WriteFloat(8, 2, sums.amount, kOpenItemsListingAmount);
            pri.WriteFloat(9, 2, sums.settled, kOpenItemsListingAmount);
            pri.WriteFloat(10, 2, sums.amount - sums.settled, kOpenItemsListingAmount);
            pri.NewLine();
        }
        pri.WriteFloat(13, 2, partnerOpen_, kOpenItemsListingAmount);
    } else {
        pri.WriteFloat(8, 2, partnerOpen_, kOpenItemsListingAmount);
    }
    pri.NewLine();
}

// Does nothing on an empty table, so callers may flush freely, also before the first partner. The
// partner sums are reset before the rows because WriteRow adds to them.
void TRun::WritePartnerBlock()
{
    const int count = table_.GetRecordCount();
    if (count == 0)
        return;
    partnerOpen_ = 0;
    partnerCurrencies_.clear();
    QString name;
    TOpenItem item{};
    for (bool found = table_.Execute(mtFirst, &item); found; found = table_.Execute(mtNext, &item)) {
        THeader header{};
        reread_->DataLen = sizeof header;
        uint8_t key[engine::kMaxKeyLength] = {};
        // The position was stored when the item was gathered. A voucher that can no longer be read
        // there is passed over and adds nothing to the sums.
        if (!reread_->GetDirect(item.position, &header, 0, key))
            continue;
        WriteRow(header, item);
        if (name.isEmpty()) {
            const std::optional<schema::UGYFEL_Record> partner = Partner(header.ugyf);
            name = partner ? OpenItemsListingText(partner->nev, 40) : QString(40, u'?');
        }
    }
    // A single item gets no total, as it would only repeat the row; the blank line after the block
    // is written either way.
    if (p_.sumRows) {
        if (count > 1)
            WritePartnerTotal(name);
        pri_->NewLine();
    }
    table_.Clear();
}

void TRun::WriteGrandTotal()
{
    TF1Pri& pri = *pri_;
    // At least one row is styled even when no currency was met, since the home currency totals are
    // written in any case.
    const int rows = p_.currencyMode ? std::max<int>(1, int(listCurrencies_.size())) : 1;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), rows);
    pri.WriteCell(1, texts_.value(kGrandTotal), kOpenItemsListingTextLeft);
    if (p_.currencyMode) {
        int left = int(listCurrencies_.size());
        for (const auto& [code, sums] : listCurrencies_) {
            pri.WriteCell(6, QString::fromLatin1(code), kOpenItemsListingCentred);
            pri.WriteFloat(8, 2, sums.amount, kOpenItemsListingAmount);
            pri.WriteFloat(9, 2, sums.settled, kOpenItemsListingAmount);
            pri.WriteFloat(10, 2, sums.amount - sums.settled, kOpenItemsListingAmount);
            // No new line after the last currency, so the home totals in columns 11 to 13 share
            // its row. Three currencies thus fill three rows, unlike the partner total, which adds
            // a row of its own.
            if (--left > 0)
                pri.NewLine();
        }
        pri.WriteFloat(11, 2, totalAmount_, kOpenItemsListingAmount);
        pri.WriteFloat(12, 2, totalSettled_, kOpenItemsListingAmount);
        pri.WriteFloat(13, 2, totalAmount_ - totalSettled_, kOpenItemsListingAmount);
    } else {
        pri.WriteFloat(6, 2, totalAmount_, kOpenItemsListingAmount);
        pri.WriteFloat(7, 2, totalSettled_, kOpenItemsListingAmount);
        pri.WriteFloat(8, 2, totalAmount_ - totalSettled_, kOpenItemsListingAmount);
    }
    pri.NewLine();
}

// Relies on key 2 sorting by type and then partner: one partner's vouchers are adjacent, so a
// change of code means that partner's block is complete.
void TRun::ListInvoices()
{
    const bool supplier = IsSupplierSide(p_.kind);
    const uint8_t btip = supplier ? 2 : 1;
    const int side = supplier ? 1 : 0;
    TTopFile* bizdev = p_.currencyMode ? man_.Bizdev() : nullptr;
    TTopFile& items = *man_.Biztet();
    QString filter;
    OpenItemsFilter(p_, filter);
    // Set before the first read, because the reads below work through this filter.
    walk_->SetWhere(filter);
    const QString toText = TPrfStdDates::DatumToStr(p_.to);

    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = btip;
    // With a single existing partner the walk starts at its code; otherwise the zero bytes after
    // the type start it at the first voucher of that type. This only saves reading: the loop ends
    // with the type, not with the partner, so PartnerPasses is still needed.
    if (p_.groupHead.isEmpty() && p_.partnerExists && !p_.partner.contains(u'*')) {
        const QByteArray code = ToCp1250(p_.partner).leftJustified(6, ' ');
        std::memcpy(key + 1, code.constData(), 6);
    }
    THeader header{};
    QByteArray current;
    walk_->DataLen = sizeof header;
    for (bool found = walk_->btrv(filtered_op::kGetGreaterOrEqual, &header, kPartnerKey, key);
         found && header.btip == btip; found = walk_->btrv(op::kGetNextExtended, &header, kPartnerKey, key)) {
        // Restored at the top because a Btrieve read returns the length it delivered here. Every
        // continue below then reaches the next read with the full record length.
        walk_->DataLen = sizeof header;
        // A stopped run returns without flushing, so the partner being gathered is not written.
        if (run_.Stopped())
            return;
        const QByteArray partnerCode(header.ugyf, 6);
        // Compared before the voucher is filtered, so the old block is written even if the new
        // partner's vouchers all drop out. On the first voucher the table is empty and the call
        // has no effect.
        if (partnerCode != current) {
            WritePartnerBlock();
            current = partnerCode;
        }
        run_.Progress([&header] { return OpenItemsListingText(header.ugyf, 6); });
        if (!PostedWithin(header, p_.from, p_.to) || (p_.dueLimitOn && !DueBy(header, p_.dueLimit)))
            continue;
        // Replaces the value in this copy of the header with the sum over the chosen accounts;
        // AddIfOpenVoucher below is given the header with that sum.
        header.ertek = vouchers::SumVoucherAccountAmount(p_.accounts, header, &items, side);
        if (bizdev) {
            uint8_t rowKey[engine::kMaxKeyLength] = {};
            vouchers::VoucherKeyOf(header, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(rowKey));
            schema::BIZDEV_Record amount{};
            bizdev->DataLen = sizeof amount;
            // In currency mode a voucher without a BIZDEV record of its own is left out. The read
            // may land on a later voucher's record, which the key comparison turns down.
            if (!bizdev->btrv(op::kGetGreaterOrEqual, &amount, 0, rowKey)
                || std::memcmp(&amount, &header, vouchers::kVoucherKeyLength) != 0)
                continue;
        }
        const std::optional<schema::UGYFEL_Record> partner = Partner(header.ugyf);
        if (!PartnerPasses(partner ? &*partner : nullptr, header))
            continue;
        vouchers::AddIfOpenVoucher(header, supplier ? 2 : 1, !p_.managerDates, bizdev, p_.accounts, items,
                                   *reread_, toText, table_);
    }
    // A failed read also ends the loop, so it has to be told apart from the normal end. Execute
    // looks at the same status and leaves out the grand total.
    if (walk_->Status == kIoError) {
        run_.Alert(walk_->StatusText());
        run_.Discard();
        return;
    }
    // No further change of partner follows the last one, so its items are flushed here.
    WritePartnerBlock();
}

// Gathers one partner's vouchers of one type, without writing them. Vouchers with stat zero are
// skipped, as are those with any non-zero byte in hdatum, since they already refer to another
// voucher.
void TRun::ExamineAdvances(const schema::UGYFEL_Record& partner, uint8_t btip)
{
    TTopFile& items = *man_.Biztet();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = btip;
    std::memcpy(key + 1, partner.kod, 6);
    THeader header{};
    reread_->DataLen = sizeof header;
    for (bool found = reread_->btrv(op::kGetGreaterOrEqual, &header, kPartnerKey, key);
         found && header.btip == btip && std::memcmp(header.ugyf, partner.kod, 6) == 0;
         found = reread_->btrv(op::kGetNext, &header, kPartnerKey, key)) {
        if (header.stat == 0 || std::any_of(header.hdatum, header.hdatum + 4, [](uint8_t b) { return b != 0; }))
            continue;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(header, uint8_t(line), rowKey);
            TRow row{};
            if (!vouchers::ops::ReadEqual(&items, 0, rowKey, vouchers::kRowKeyLength, row))
                continue;
            if (!Ert().IsAdvanceItem(btip, QByteArray(row.ckod, 8), row.kod))
                continue;
            // The advance goes in as settled while value keeps its initial state. With value at
            // zero, an advance of 50,000 is listed with an open amount of -50,000.
            if (row.ertek > 0) {
                TOpenItem item{};
                std::memcpy(item.fdatum, &header, 4);
                // Must be taken while reread_ still stands on this voucher; WritePartnerBlock
                // finds it again by this position.
                reread_->GetPosition(item.position);
                item.settled = row.ertek;
                // Blanks stand in for the currency code, so in currency mode all advances are
                // summed under one blank code.
                std::memset(item.currency, ' ', 3);
                table_.Execute(mtInsert, &item);
            }
            // The first advance row settles the voucher, even when its value is not positive, so a
            // voucher enters the table once at most.
            break;
        }
        reread_->DataLen = sizeof header;
    }
}

void TRun::ListAdvances()
{
    const bool supplier = IsSupplierSide(p_.kind);
    // Both voucher types are gathered before the flush, so they appear in one block under one
    // total.
    auto examine = [&](const schema::UGYFEL_Record& partner) {
        const uint8_t first = supplier ? 4 : 3, second = supplier ? 8 : 7;
        ExamineAdvances(partner, first);
        ExamineAdvances(partner, second);
        WritePartnerBlock();
    };
    // A named partner is looked up directly, without the ervenyes and kapcs tests made below; if
    // the code is unknown, no rows are written.
    if (!p_.partner.isEmpty()) {
        const QByteArray code = ToCp1250(p_.partner).leftJustified(6, ' ');
        if (const std::optional<schema::UGYFEL_Record> partner = Partner(code.constData()))
            examine(*partner);
        return;
    }
    TTopFile& partners = *man_.Ugyfel();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    partners.DataLen = sizeof partner;
    for (bool found = partners.btrv(op::kGetFirst, &partner, 0, key); found && !run_.Stopped();
         found = partners.btrv(op::kGetNext, &partner, 0, key)) {
        // Look-ups made while this partner is written ask for its own code, so even on a shared
        // file position the next read goes on from here.
        const schema::UGYFEL_Record kept = partner;
        run_.Progress([&kept] { return OpenItemsListingText(kept.kod, 6); });
        if (kept.ervenyes && (kept.kapcs & kAdvancePartnerBit))
            examine(kept);
        partners.DataLen = sizeof partner;
    }
}

void TRun::Execute()
{
    walk_ = man_.Bizfej();
    // Set between the two calls so that the second one opens a handle of its own instead of
    // sharing the position of walk_.
    man_.ForceNew = true;
    reread_ = man_.Bizfej();
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(), [this] { WritePageHead(); }, texts_.value(p_.currencyMode ? kCurrencyWidths : kHomeWidths),
        run_.Options().pageFeed);
    // The page head callback uses pri_, so the first page can be started only after pri_ has been
    // assigned.
    pri_->NewPage(false);
    if (IsAdvanceList(p_.kind))
        ListAdvances();
    else
        ListInvoices();
    if (!run_.Stopped() && walk_->Status != kIoError)
        WriteGrandTotal();
}

} // namespace

void TOpenItemsListing::Execute(listings::TListingRun& run)
{
    TRun(params_, texts_, run).Execute();
}

} // namespace receivables
