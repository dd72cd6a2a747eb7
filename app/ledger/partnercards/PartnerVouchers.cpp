/*
 * Walks the partner range and, for each partner, the ticked voucher types, writing matching
 * vouchers straight to the sheet as they are read. Execute keeps the current partner in partner_,
 * which both ListType and the page head callback use. ListType filters the headers, starts the
 * partner's page at the first match, and hands each voucher to the row, item line and notes
 * writers before its subtotal. A stop request seen in ListType ends the whole run.
 */
#include "app/ledger/partnercards/PartnerVouchers.h"

#include "app/ledger/LedgerSides.h"
#include "app/ledger/partnercards/PartnerSide.h"
#include "app/ledger/partnercards/VoucherLines.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kPartnerVouchersAmountKind = 5;
constexpr int kPartnerVouchersRateKind = 4;
constexpr int kPartnerVouchersTextKind = 6;

QString PartnerVouchersText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

// Copies the bytes instead of casting the pointer, so the record field needs no particular
// alignment; the field must hold at least sizeof(PackedDate) bytes.
PackedDate Date4(const uint8_t* bytes)
{
    PackedDate date;
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

// Holds the state of one run. The parameters and the run are kept by reference, so both must
// outlive the writer; TPartnerVouchers::Execute uses it as a temporary within one statement.
class TVoucherListWriter {
public:
    TVoucherListWriter(const TPartnerVoucherParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    bool ListType(int type);
    void WriteVoucher(const schema::BIZFEJ_Record& header);
    void WriteColumnHeads();
    void WriteItemLines(const schema::BIZFEJ_Record& header);
    void WriteSubtotal(int count, double sum);
    void WritePageHead();

    const TPartnerVoucherParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* headers_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* articles_ = nullptr;
    TTopFile* extensions_ = nullptr;
    // The partner record is read in place by Execute's loop, so a page head written at any moment
    // shows the partner being listed.
    schema::UGYFEL_Record partner_{};
    // Whether the current partner already has a page; Execute clears it for each partner, and a
    // partner without matching vouchers never sets it.
    bool pageStarted_ = false;
};

void TVoucherListWriter::WriteColumnHeads()
{
    TF1Pri& pri = *pri_;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(3), QStringLiteral("cccccccccccc"));
    pri.NewLine();
}

void TVoucherListWriter::WriteVoucher(const schema::BIZFEJ_Record& header)
{
    TF1Pri& pri = *pri_;
    if (p_.itemLines) {
        // The column heads stand above each voucher with its lines.
        pri.NewLine();
        WriteColumnHeads();
    }
    // Takes year, month and day bytes and leaves the cell empty when the month is zero. The
    // four-byte dates are passed as field + 1 to skip their first byte, while bdatum starts
    // directly at the year.
    auto date = [&pri](int col, const uint8_t* date3) {
        if (date3[1])
            pri.WriteShortDate(col, date3[0], date3[1], date3[2], 3);
    };
    pri.WriteInt(1, header.btip, 0);
    pri.WriteCell(2, PartnerVouchersText(header.bszam, sizeof header.bszam), kPartnerVouchersTextKind);
    date(3, header.bdatum);
    pri.WriteFloat(4, 2, header.ertek, kPartnerVouchersAmountKind);
    date(5, header.fdatum + 1);
    if (header.htip)
        pri.WriteInt(6, header.htip, 0);
    pri.WriteCell(7, PartnerVouchersText(header.hszam, sizeof header.hszam), kPartnerVouchersTextKind);
    date(8, header.hdatum + 1);
    date(9, header.tdatum + 1);
    date(10, header.kdatum + 1);
    pri.WriteInt(11, header.tetdb, 0);
    // Header bytes 72 and 73, a month and day the voucher windows set.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    // These two bytes carry no year, so it is borrowed from hdatum. Both a zero byte and the
    // character '0' count as not set.
    if (bytes[72] != 0 && bytes[72] != '0')
        pri.WriteShortDate(12, header.hdatum[1], bytes[72], bytes[73], 3);
    pri.NewLine();
}

void TVoucherListWriter::WriteItemLines(const schema::BIZFEJ_Record& header)
{
    TF1Pri& pri = *pri_;
    pri.SetRangeFont(1, pri.ColCount, pri.Book->Row(), 1, QString(), -1, -1, true);
    // The two layouts differ at column 9: right-aligned for the quantity in the article form,
    // left-aligned for the fk1 account in the other.
    if (p_.articleNames)
        pri.WriteRow(1, p_.texts.value(6), QStringLiteral("lxxxlxlxrlxr"));
    else
        pri.WriteRow(1, p_.texts.value(7), QStringLiteral("lxxxlxlxllxr"));
    pri.NewLine();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[255] = {};
        std::memcpy(key, &header, kVoucherKeyLength);
        key[kVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record item{};
        if (!QuietOp(*items_, op::kGetEqual, &item, sizeof item, 0, key))
            continue;
        schema::CTORZS_Record article{};
        bool articleFound = false;
        if (p_.articleNames) {
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, item.ckod, sizeof item.ckod);
            // An article that is not found leaves columns 1 and 10 empty; the code, job, quantity
            // and value are still written.
            articleFound = QuietOp(*articles_, op::kGetEqual, &article, sizeof article, 0, articleKey);
            if (articleFound)
                pri.WriteCell(1, PartnerVouchersText(article.cnev, sizeof article.cnev), kPartnerVouchersTextKind);
        } else {
            pri.WriteCell(1, PartnerVouchersText(item.szoveg, sizeof item.szoveg), kPartnerVouchersTextKind);
        }
        pri.WriteCell(5, PartnerVouchersText(item.ckod, sizeof item.ckod), kPartnerVouchersTextKind);
        QByteArray job(item.muszam, sizeof item.muszam);
        // Zero bytes become blanks, so the field keeps its full length when converted to text.
        job.replace('\0', ' ');
        pri.WriteCell(7, PartnerVouchersText(job.constData(), int(job.size())), kPartnerVouchersTextKind);
        if (p_.articleNames) {
            pri.WriteFloat(9, 2, item.menny, kPartnerVouchersRateKind);
            if (articleFound)
                pri.WriteCell(10, PartnerVouchersText(article.mee, sizeof article.mee), kPartnerVouchersTextKind);
        } else {
            pri.WriteCell(9, PartnerVouchersText(item.fk1, sizeof item.fk1), kPartnerVouchersTextKind);
            pri.WriteCell(10, PartnerVouchersText(item.fk2, sizeof item.fk2), kPartnerVouchersTextKind);
        }
        pri.WriteFloat(12, 2, item.ertek, kPartnerVouchersAmountKind);
        pri.NewLine();
    }
}

void TVoucherListWriter::WriteSubtotal(int count, double sum)
{
    TF1Pri& pri = *pri_;
    pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(9), kPartnerVouchersTextKind);
    // The sum stands in column 4, under the voucher values it adds up.
    pri.WriteFloat(4, 2, sum, kPartnerVouchersAmountKind);
    pri.WriteCell(11, p_.texts.value(5), 7);
    pri.WriteInt(12, count, 0);
    pri.NewLine();
    pri.NewLine();
}

// One type's vouchers of the partner; false when the run was stopped.
bool TVoucherListWriter::ListType(int type)
{
    uint8_t key[255] = {};
    key[0] = uint8_t(type);
    std::memcpy(key + 1, partner_.kod, kPartnerLength);
    // A blank number makes the search start at the first voucher of this type and partner in key
    // 2.
    std::memset(key + 1 + kPartnerLength, ' ', 8);
    schema::BIZFEJ_Record header{};
    int count = 0;
    double sum = 0;
    // Key 2 groups by type and then partner, so the first header that differs in either ends the
    // list. Skipped headers still go through the GetNext step.
    for (bool read = QuietOp(*headers_, op::kGetGreaterOrEqual, &header, sizeof header, 2, key);
         read && header.btip == type && std::memcmp(header.ugyf, partner_.kod, kPartnerLength) == 0;
         read = QuietOp(*headers_, op::kGetNext, &header, sizeof header, 2, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([this] { return PartnerVouchersText(partner_.kod, kPartnerLength); });
        const PackedDate posted = Date4(header.kdatum);
        // The job test comes last because it has to consult the item file; headers that are not
        // live or lie outside the period never get that far. Both period ends are included.
        if (header.stat == 0 || CompareDates(posted, p_.from) < 0 || CompareDates(posted, p_.to) > 0
            || !VoucherHasJob(*items_, header, p_.job))
            continue;
        // The page is started only once a voucher has passed, so partners with nothing to list
        // produce no empty page.
        if (!pageStarted_)
            pri_->NewPage(false);
        pageStarted_ = true;
        WriteVoucher(header);
        if (p_.itemLines)
            WriteItemLines(header);
        if (p_.notes)
            WriteNotesPage(*pri_, extensions_, header, p_.texts.value(8), !p_.itemLines);
        ++count;
        sum += header.ertek;
    }
    // A type without matching vouchers leaves no subtotal row.
    if (count > 0)
        WriteSubtotal(count, sum);
    return true;
}

void TVoucherListWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV91"));
    // The three rows styled here are the period, partner and job rows written below; adding or
    // removing one means changing the count.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    pri.WriteCell(2, p_.texts.value(1), 7);
    pri.WriteCell(3, TPrfStdDates::DatumToStr(p_.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to),
                  kPartnerVouchersTextKind);
    pri.NewLine();
    pri.WriteCell(2, p_.texts.value(2), 7);
    pri.WriteCell(3,
                  u'[' + PartnerVouchersText(partner_.kod, kPartnerLength) + QStringLiteral("] ")
                      + PartnerVouchersText(partner_.nev, sizeof partner_.nev).trimmed(),
                  kPartnerVouchersTextKind);
    pri.NewLine();
    pri.WriteCell(2, p_.texts.value(12), 7);
    pri.WriteCell(3, PartnerVouchersText(p_.job.constData(), int(p_.job.size())).trimmed(), kPartnerVouchersTextKind);
    pri.NewLine();
    pri.NewLine();
    // With item lines, WriteVoucher puts the heads above each voucher instead.
    if (!p_.itemLines)
        WriteColumnHeads();
}

void TVoucherListWriter::Execute()
{
    TTopFile& partners = *man_.Ugyfel();
    headers_ = man_.Bizfej();
    items_ = man_.Biztet();
    articles_ = man_.Ctorzs();
    extensions_ = NotesFile(man_);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(4),
                                    run_.Options().pageFeed);
    const bool toLast = p_.toPartner.trimmed().isEmpty();
    uint8_t key[255] = {};
    std::memcpy(key, p_.fromPartner.constData(), kPartnerLength);
    // Both ends of the range are included, compared as raw bytes: with an upper end of 000200,
    // partner 000200 is listed and 000201 ends the loop. A blank upper end runs to the end of the
    // file.
    for (bool read = QuietOp(partners, op::kGetGreaterOrEqual, &partner_, sizeof partner_, 0, key);
         read && (toLast || std::memcmp(partner_.kod, p_.toPartner.constData(), kPartnerLength) <= 0);
         read = QuietOp(partners, op::kGetNext, &partner_, sizeof partner_, 0, key)) {
        pageStarted_ = false;
        // The index into types is the voucher type itself, compared with btip in ListType.
        for (int type = 0; type < kVoucherTypes; ++type)
            if (p_.types[type] && !ListType(type))
                return;
    }
}

} // namespace

void TPartnerVouchers::Execute(listings::TListingRun& run)
{
    TVoucherListWriter(params_, run).Execute();
}

} // namespace ledger
