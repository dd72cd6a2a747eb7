/*
 * Prints the voucher list on a report sheet, one voucher type after another. A run prepares the
 * tables and the first page, then walks the headers of each chosen type by a date key or in entry
 * order. Each walk step loads the current header into one shared record, and the row, item and
 * text writers take their data from there, so they may run only after a successful read. Page
 * heads are written through a callback given to the report writer. A stop request ends the walk
 * and skips the types still to come.
 */
#include "app/ledger/VoucherAnalytics.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <array>
#include <cstring>
#include <memory>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kVoucherAnalyticsAmountKind = 5;
constexpr int kDateKind = 3;
constexpr int kVoucherAnalyticsColumns = 15;

// The list text lines.
enum TAnalyticsText { Title = 0, PeriodCaption = 1, VoucherHeads = 2, VoucherAnalyticsWidths = 3, ItemHeads = 5, NotesCaption = 8 };

using TDate3 = std::array<uint8_t, 3>;

// The view covers exactly the given number of bytes, so fixed-width fields need no terminator.
QString VoucherAnalyticsText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

TDate3 Date3Of(const uint8_t* bytes)
{
    return {bytes[0], bytes[1], bytes[2]};
}

bool VoucherAnalyticsDataFileExists(const QString& name)
{
    return engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, name).toStdString());
}

// Holds the state of one run: the report writer, the tables, the current header and the key buffer
// of the walk. The parameters and the listing run are kept as references and must outlive it.
class TAnalyticsRun {
public:
    TAnalyticsRun(const TAnalyticsParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    // False when the run was stopped.
    bool ListVouchersOfType(uint8_t type);
    bool WalkTypeByKey(uint8_t type, uint8_t keyNum);
    bool WalkEntryOrder(uint8_t type);
    void ListVoucher();
    void WriteVoucherRow();
    void WriteVoucherHeads();
    void WriteItems();
    void WriteExtensionTexts();
    void WritePageHead();
    // Arrays compare byte by byte from the left, so year, month and day order correctly: 24-03-31
    // is below 24-04-01. Both ends of the range belong to it.
    bool InPeriod(const TDate3& date) const { return date >= p_.from && date <= p_.to; }
    bool Read(uint16_t operation, uint8_t keyNum);
    bool FitsOnPage(int rows) const;
    TDate3 RecordingDate() const { return Date3Of(header_.cdatum); }

    const TAnalyticsParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* headers_ = nullptr;
    TTopFile* filings_ = nullptr;
    // Filled by Read and used by all row writers; the next read overwrites it.
    schema::BIZFEJ_Record header_{};
    // Carries the key value from one read of a walk to the next, so nothing else may write to it
    // while a walk is running.
    std::array<char, 255> key_{};
};

bool TAnalyticsRun::Read(uint16_t operation, uint8_t keyNum)
{
    // The engine takes the buffer size and gives back the record length through the same value, so
    // it is set again before each call.
    headers_->DataLen = sizeof header_;
    return headers_->btrv(operation, &header_, keyNum, key_.data());
}

bool TAnalyticsRun::FitsOnPage(int rows) const
{
    // Without page feed everything fits. With 60 rows to a page and 57 used, 3 more rows fit and 4
    // do not.
    return !run_.Options().pageFeed || int(pri_->RowsPerPage) - int(pri_->RowsOnPage) >= rows;
}

void TAnalyticsRun::WriteVoucherHeads()
{
    TF1Pri& pri = *pri_;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    // The format string has one letter for each column, 15 in all.
    pri.WriteRow(1, p_.texts.value(VoucherHeads), QString(kVoucherAnalyticsColumns, u'c'));
    pri.NewLine();
}

void TAnalyticsRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(Title), QStringLiteral("FKV9"));
    pri.WriteCell(2, p_.texts.value(PeriodCaption), 7);
    pri.WriteCell(3, TF1Pri::FormatPeriodText(p_.from[0], p_.from[1], p_.from[2], p_.to[0], p_.to[1], p_.to[2]), 6);
    pri.NewLine();
    pri.NewLine();
    // With item lines each voucher gets its own column heads from WriteVoucherRow, so here they
    // would appear twice.
    if (!p_.items)
        WriteVoucherHeads();
}

void TAnalyticsRun::WriteVoucherRow()
{
    TF1Pri& pri = *pri_;
    const schema::BIZFEJ_Record& h = header_;
    // In item mode a voucher starts as a block of its own, after a blank line or on a new page,
    // and repeats the column heads because item heads and rows stand between it and the voucher
    // before.
    if (p_.items) {
        if (FitsOnPage(h.tetdb + 2))
            pri.NewLine();
        else
            pri.NewPage(false);
        WriteVoucherHeads();
    }
    // The first byte of a four-byte date is the century; the short date needs only the three after
    // it.
    const auto date4 = [&pri](int col, const uint8_t (&date)[4]) {
        pri.WriteShortDate(col, date[1], date[2], date[3], kDateKind);
    };
    pri.WriteInt(1, h.btip, 0);
    pri.WriteCell(2, VoucherAnalyticsText(h.bszam, 8).trimmed(), 6);
    pri.WriteShortDate(3, h.bdatum[0], h.bdatum[1], h.bdatum[2], kDateKind);
    pri.WriteCell(4, VoucherAnalyticsText(h.ugyf, 6).trimmed(), 6);
    pri.WriteFloat(5, 2, h.ertek, kVoucherAnalyticsAmountKind);
    date4(6, h.fdatum);
    pri.WriteInt(7, h.htip, 0);
    pri.WriteCell(8, VoucherAnalyticsText(h.hszam, 8).trimmed(), 6);
    date4(9, h.hdatum);
    date4(10, h.tdatum);
    date4(11, h.kdatum);
    pri.WriteInt(12, h.tetdb, 0);
    // Bytes 72 and 73 hold a month and a day to the referenced voucher's year.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&h);
    // A month byte of zero, or the character zero, means that there is no date, and the cell stays
    // empty.
    if (bytes[72] != 0 && bytes[72] != '0')
        pri.WriteShortDate(13, h.hdatum[1], bytes[72], bytes[73], kDateKind);
    if (p_.filingNumbers)
        pri.WriteInt(14, h.iktszam, 0);
    pri.WriteInt(15, vouchers::GetVoucherProcessNumber(filings_, h), 0);
    pri.NewLine();
}

void TAnalyticsRun::WriteItems()
{
    TF1Pri& pri = *pri_;
    pri.SetRangeFont(1, pri.ColCount, pri.Book->Row(), 1, QString(), -1, -1, true);
    pri.WriteRow(1, p_.texts.value(ItemHeads), QString(kVoucherAnalyticsColumns, u'c'));
    pri.NewLine();
    TTopFile& items = *man_.Biztet();
    for (int line = 1; line <= header_.tetdb; ++line) {
        std::array<char, 255> key{};
        std::memcpy(key.data(), &header_, 12);
        key[12] = char(line);
        schema::BIZTET_Record row{};
        items.DataLen = sizeof row;
        items.ErrorMsg = false;
        if (!items.btrv(op::kGetEqual, &row, 0, key.data())) {
            // A missing line is reported and left out; the lines after it are still printed.
            run_.Alert(QStringLiteral("BIZTET Read Error:") + QString::number(items.Status));
            continue;
        }
        pri.WriteCell(1, VoucherAnalyticsText(row.szoveg, 40).trimmed(), 6);
        pri.WriteCell(6, VoucherAnalyticsText(row.ckod, 8).trimmed(), 6);
        QByteArray job(row.muszam, sizeof row.muszam);
        // NUL bytes become blanks, which trimmed() can then remove from the ends.
        job.replace('\0', ' ');
        pri.WriteCell(8, TPrfStdFields::FromDbText(job).trimmed(), 6);
        pri.WriteCell(10, VoucherAnalyticsText(row.fk1, 8).trimmed(), 6);
        pri.WriteCell(11, VoucherAnalyticsText(row.fk2, 8).trimmed(), 6);
        pri.WriteFloat(13, 2, row.ertek, kVoucherAnalyticsAmountKind);
        pri.NewLine();
    }
}

void TAnalyticsRun::WriteExtensionTexts()
{
    TF1Pri& pri = *pri_;
    pri.SetRangeFont(1, 1, pri.Book->Row(), 1, QString(), -1, -1, true);
    pri.WriteCell(1, p_.texts.value(NotesCaption), 6);
    pri.NewLine();
    QStringList lines;
    // Loaded before the page check, because the number of lines decides whether a new page is
    // needed.
    vouchers::LoadExtensionTexts(man_.Extend(), header_.extazon, lines);
    if (!FitsOnPage(int(lines.size())))
        pri.NewPage(false);
    for (const QString& line : lines) {
        pri.WriteCell(3, line, 6);
        pri.NewLine();
    }
    // Sets the texts apart from the next voucher row; in item mode the next voucher brings its own
    // spacing.
    if (!p_.items)
        pri.NewLine();
}

void TAnalyticsRun::ListVoucher()
{
    // The type is captured by value, so the callback does not depend on the shared header.
    run_.Progress([type = header_.btip] { return QString::number(type); });
    WriteVoucherRow();
    if (p_.items)
        WriteItems();
    if (p_.extensionTexts && header_.extazon > 0)
        WriteExtensionTexts();
}

// The walk goes on to the end of the type, also past the to-date: the
// recording date does not follow the voucher date.
bool TAnalyticsRun::WalkTypeByKey(uint8_t type, uint8_t keyNum)
{
    // The walk starts at the type followed by the from-date: type 3 from 24-05-01 gives the bytes
    // 3, 24, 5, 1. The rest stays zero and sorts lowest.
    key_ = {};
    key_[0] = char(type);
    std::memcpy(&key_[1], p_.from.data(), 3);
    for (bool read = Read(op::kGetGreaterOrEqual, keyNum); read && header_.btip == type;
         read = Read(op::kGetNext, keyNum)) {
        if (run_.Stopped())
            return false;
        // Key 9 runs by recording date and key 8 by voucher date, and the period is tested on the
        // same date the key is sorted by.
        const TDate3 date = keyNum == 9 ? RecordingDate() : Date3Of(header_.bdatum);
        if (header_.stat != 0 && InPeriod(date))
            ListVoucher();
    }
    return true;
}

// Entry order is not grouped by type, so the whole file is walked for each chosen type and other
// types are passed over.
bool TAnalyticsRun::WalkEntryOrder(uint8_t type)
{
    key_ = {};
    const bool byFiling = p_.filingNumbers;
    const uint16_t next = byFiling ? op::kGetNext : op::kStepNext;
    // The start: the first live header not before the from-date.
    const auto startDate = [this, byFiling] { return byFiling ? Date3Of(header_.kdatum + 1) : RecordingDate(); };
    // The step operations follow the physical order and take no notice of the key number; it
    // matters only for the filing-number walk.
    bool read = Read(byFiling ? op::kGetFirst : op::kStepFirst, 7);
    while (read && (header_.stat == 0 || startDate() < p_.from))
        read = Read(next, 7);
    for (; read; read = Read(next, 7)) {
        if (header_.btip != type)
            continue;
        if (run_.Stopped())
            return false;
        // The start only skips the leading headers. Later ones may still lie outside the period or
        // be dead, so each is tested again.
        if (header_.stat != 0 && InPeriod(RecordingDate()))
            ListVoucher();
    }
    return true;
}

bool TAnalyticsRun::ListVouchersOfType(uint8_t type)
{
    switch (p_.order) {
    case TAnalyticsOrder::ByRecordingDate:
        return WalkTypeByKey(type, 9);
    case TAnalyticsOrder::ByVoucherDate:
        return WalkTypeByKey(type, 8);
    case TAnalyticsOrder::ByEntry:
        return WalkEntryOrder(type);
    }
    return true;
}

void TAnalyticsRun::Execute()
{
    headers_ = man_.Bizfej();
    headers_->ErrorMsg = false;
    // The file is optional. Without it the table pointer stays null and is handed on like that for
    // the process number.
    if (VoucherAnalyticsDataFileExists(QStringLiteral("PROTET.BDT")))
        filings_ = man_.Protet();
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(VoucherAnalyticsWidths),
                                    run_.Options().pageFeed);
    // The page head callback uses pri_, so the first page is begun only after the pointer has been
    // set.
    pri_->NewPage(false);
    for (int type = 0; type < kVoucherTypeCount; ++type)
        if (p_.types[type] && !ListVouchersOfType(uint8_t(type)))
            return;
}

} // namespace

void TVoucherAnalytics::Execute(listings::TListingRun& run)
{
    TAnalyticsRun(params_, run).Execute();
}

} // namespace ledger
