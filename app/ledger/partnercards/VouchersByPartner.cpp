/*
 * Collects the vouchers that match the parameters, sorts them by partner and writes them to a
 * sheet. TVouchersByPartner::Execute hands its parameters and the run to a short-lived
 * TByPartnerWriter, whose Execute opens the files, starts the first page, then calls Collect and
 * List. Collect fills vouchers_ by walking the headers in posting-date order; List writes them and
 * calls ClosePartner where the partner changes. Either one returns false once the run is stopped,
 * and then no grand total is written.
 */
#include "app/ledger/partnercards/VouchersByPartner.h"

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
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ledger {
namespace {

namespace op = engine::op;

constexpr int kVouchersByPartnerAmountKind = 5;
constexpr int kVouchersByPartnerTextKind = 6;
// Both reads of the walk in Collect must name this key, since the next record is the next one in
// the order of the key.
constexpr int kVouchersByPartnerPostingDateKey = 6;

// Record fields are fixed-length byte arrays, so the caller passes the size of the field along
// with it.
QString VouchersByPartnerText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

// Writes one list. It keeps references to the parameters and the run, so both must outlive it.
class TByPartnerWriter {
public:
    TByPartnerWriter(const TVouchersByPartnerParams& params, listings::TListingRun& run)
        : p_(params), run_(run), man_(run.Man())
    {
    }
    void Execute();

private:
    bool Collect();
    bool List();
    QString PartnerName(const char* code);
    void WriteColumnHeads();
    void WriteVoucher(const schema::BIZFEJ_Record& header);
    void WriteItemLines(const schema::BIZFEJ_Record& header);
    void ClosePartner();
    void WritePageHead();

    const TVouchersByPartnerParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    TTopFile* headers_ = nullptr;
    TTopFile* items_ = nullptr;
    TTopFile* extensions_ = nullptr;
    // The matching headers in posting-date order, then sorted by partner.
    std::vector<schema::BIZFEJ_Record> vouchers_;
    // Null until the first voucher is listed, which tells List that there is no earlier partner to
    // close.
    QByteArray partner_; // of the partner being listed
    int partnerCount_ = 0;
    double partnerSum_ = 0;
    double grandSum_ = 0;
};

// The code needs kPartnerLength readable bytes and no terminator. A partner missing from the file
// gives an empty name, and the row is still written.
QString TByPartnerWriter::PartnerName(const char* code)
{
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code, kPartnerLength);
    if (!QuietOp(*man_.Ugyfel(), op::kGetEqual, &partner, sizeof partner, 0, key))
        return QString();
    return VouchersByPartnerText(partner.nev, sizeof partner.nev).trimmed();
}

// False when the run was stopped.
bool TByPartnerWriter::Collect()
{
    // The walk starts at the first voucher of the from-day; the key bytes after the day are zero.
    uint8_t key[255] = {p_.from.Year, p_.from.Month, p_.from.Day};
    schema::BIZFEJ_Record header{};
    for (bool read = QuietOp(*headers_, op::kGetGreaterOrEqual, &header, sizeof header, kVouchersByPartnerPostingDateKey, key);
         read; read = QuietOp(*headers_, op::kGetNext, &header, sizeof header, kVouchersByPartnerPostingDateKey, key)) {
        if (run_.Stopped())
            return false;
        run_.Progress([&header] { return QString::number(header.btip); });
        PackedDate posted;
        std::memcpy(&posted, header.kdatum, sizeof posted);
        // The key date has no century: the posting date itself ends the walk.
        if (CompareDates(posted, p_.to) > 0)
            break;
        // The type is held against kVoucherTypes before it indexes types, and the item search
        // comes last because it reads another file. The from-date is tested again since the key
        // lacks the century: a voucher of 1924 has the same key year as one of 2024 and could turn
        // up in the walk.
        if (header.btip < kVoucherTypes && p_.types[header.btip] && header.stat != 0
            && CompareDates(posted, p_.from) >= 0 && VoucherHasJob(*items_, header, p_.job))
            vouchers_.push_back(header);
    }
    // By partner; one partner's vouchers by type, each type's by posting date.
    std::stable_sort(vouchers_.begin(), vouchers_.end(), [](const auto& a, const auto& b) {
        // The sort has to be stable, as it compares only partner and type and leaves the date
        // order to the walk. One partner's types 3, 1, 3 posted in January, February and March
        // come out as 1 (February), 3 (January), 3 (March).
        const int partner = std::memcmp(a.ugyf, b.ugyf, kPartnerLength);
        return partner != 0 ? partner < 0 : a.btip < b.btip;
    });
    return true;
}

// Written once in the page head when each voucher is a single row, but above every voucher when
// item lines are asked for, because these have columns of their own.
void TByPartnerWriter::WriteColumnHeads()
{
    TF1Pri& pri = *pri_;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(2), QStringLiteral("cccrccc"));
    pri.NewLine();
}

void TByPartnerWriter::WriteVoucher(const schema::BIZFEJ_Record& header)
{
    TF1Pri& pri = *pri_;
    if (p_.itemLines) {
        pri.NewLine();
        WriteColumnHeads();
    }
    pri.WriteInt(1, header.btip, 0);
    pri.WriteCell(2, VouchersByPartnerText(header.bszam, sizeof header.bszam), kVouchersByPartnerTextKind);
    pri.WriteShortDate(3, header.bdatum[0], header.bdatum[1], header.bdatum[2], 3);
    pri.WriteFloat(4, 2, header.ertek, kVouchersByPartnerAmountKind);
    // A zero in the middle byte of the three passed on means no date, and the cell stays empty.
    if (header.fdatum[2])
        pri.WriteShortDate(5, header.fdatum[1], header.fdatum[2], header.fdatum[3], 3);
    pri.WriteCell(6, PartnerName(header.ugyf), kVouchersByPartnerTextKind);
    pri.NewLine();
    // The sums and the count grow whether or not partner rows are asked for.
    grandSum_ += header.ertek;
    partnerSum_ += header.ertek;
    ++partnerCount_;
}

void TByPartnerWriter::WriteItemLines(const schema::BIZFEJ_Record& header)
{
    TF1Pri& pri = *pri_;
    pri.SetRangeFont(1, pri.ColCount, pri.Book->Row(), 1, QString(), -1, -1, true);
    pri.WriteRow(1, p_.texts.value(4), QStringLiteral("lxxxxllr"));
    pri.NewLine();
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[255] = {};
        std::memcpy(key, &header, kVoucherKeyLength);
        key[kVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record item{};
        if (!QuietOp(*items_, op::kGetEqual, &item, sizeof item, 0, key))
            continue;
        // Only the first character decides whether the text counts as blank. If the movement code
        // is not found either, the first cell stays empty.
        if (item.szoveg[0] == ' ' && p_.movementNames) {
            schema::MOZGAS_Record movement{};
            uint8_t movementKey[255] = {};
            std::memcpy(movementKey, &item.kod, sizeof item.kod);
            if (QuietOp(*man_.Mozgas(), op::kGetEqual, &movement, sizeof movement, 0, movementKey))
                pri.WriteCell(1, VouchersByPartnerText(movement.nev, sizeof movement.nev), kVouchersByPartnerTextKind);
        } else {
            pri.WriteCell(1, VouchersByPartnerText(item.szoveg, sizeof item.szoveg), kVouchersByPartnerTextKind);
        }
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, item.ckod, sizeof item.ckod);
        if (QuietOp(*man_.Ctorzs(), op::kGetEqual, &article, sizeof article, 0, articleKey))
            pri.WriteCell(6, VouchersByPartnerText(article.cnev, sizeof article.cnev), kVouchersByPartnerTextKind);
        pri.WriteCell(7, VouchersByPartnerText(item.muszam, sizeof item.muszam), kVouchersByPartnerTextKind);
        pri.WriteFloat(8, 2, item.ertek, kVouchersByPartnerAmountKind);
        pri.NewLine();
    }
}

// A partner of a single voucher gets an empty row instead of a closing row.
void TByPartnerWriter::ClosePartner()
{
    TF1Pri& pri = *pri_;
    if (partnerCount_ <= 1) {
        pri.NewLine();
    } else {
        pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, p_.texts.value(6), kVouchersByPartnerTextKind);
        pri.WriteFloat(4, 2, partnerSum_, kVouchersByPartnerAmountKind);
        pri.WriteCell(6, PartnerName(partner_.constData()), kVouchersByPartnerTextKind);
        pri.NewLine();
        pri.NewLine();
    }
    // Cleared in both cases, so that the next partner starts from zero; grandSum_ runs on.
    partnerCount_ = 0;
    partnerSum_ = 0;
}

// False when the run was stopped.
bool TByPartnerWriter::List()
{
    for (const schema::BIZFEJ_Record& header : vouchers_) {
        if (run_.Stopped())
            return false;
        run_.Progress([&header] { return QString::number(header.btip); });
        const QByteArray partner(header.ugyf, kPartnerLength);
        // The old partner is closed before partner_ changes, because ClosePartner prints the name
        // belonging to partner_. With 100 and 50 for one partner and 30 for the next, the first
        // gets a closing row of 150, the second an empty row, and the grand total is 180.
        if (p_.partnerTotals && !partner_.isNull() && partner != partner_)
            ClosePartner();
        partner_ = partner;
        WriteVoucher(header);
        if (p_.itemLines)
            WriteItemLines(header);
        // The empty row after the notes is left out with item lines, where WriteVoucher puts one
        // before the next voucher itself.
        if (p_.notes)
            WriteNotesPage(*pri_, extensions_, header, p_.texts.value(8), !p_.itemLines);
    }
    // The last partner has no successor to trigger its closing row, so it is closed here.
    if (p_.partnerTotals && !vouchers_.empty())
        ClosePartner();
    return true;
}

void TByPartnerWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV93"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 2);
    pri.WriteCell(2, p_.texts.value(1), 7);
    pri.WriteCell(3, TPrfStdDates::DatumToStr(p_.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to),
                  kVouchersByPartnerTextKind);
    pri.NewLine();
    pri.WriteCell(2, p_.texts.value(8), 7);
    QString job = VouchersByPartnerText(p_.job.constData(), int(p_.job.size())).trimmed();
    // The job's name replaces its code when the job is found; otherwise the code is shown. A blank
    // job leaves the cell empty.
    if (!job.isEmpty()) {
        schema::MUSZAM_Record record{};
        uint8_t key[255] = {};
        std::memcpy(key, p_.job.constData(), sizeof record.kod);
        if (QuietOp(*man_.Muszam(), op::kGetEqual, &record, sizeof record, 0, key))
            job = VouchersByPartnerText(record.nev, sizeof record.nev).trimmed();
    }
    pri.WriteCell(3, job, kVouchersByPartnerTextKind);
    pri.NewLine();
    pri.NewLine();
    if (!p_.itemLines)
        WriteColumnHeads();
}

void TByPartnerWriter::Execute()
{
    headers_ = man_.Bizfej();
    items_ = man_.Biztet();
    extensions_ = NotesFile(man_);
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(3),
                                    run_.Options().pageFeed);
    // The first page is started only after pri_ is assigned, because WritePageHead writes through
    // pri_.
    pri_->NewPage(false);
    // A stopped run keeps the rows already written. A full run without matches still ends in a
    // grand total row, with 0.
    if (!Collect() || !List())
        return;
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(7), kVouchersByPartnerTextKind);
    pri.WriteFloat(4, 2, grandSum_, kVouchersByPartnerAmountKind);
    pri.NewLine();
    pri.NewLine();
}

} // namespace

void TVouchersByPartner::Execute(listings::TListingRun& run)
{
    // The writer is a temporary that ends with this statement, so its references to params_ and
    // run stay valid throughout.
    TByPartnerWriter(params_, run).Execute();
}

} // namespace ledger
