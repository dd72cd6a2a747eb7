/*
 * Switches a stored voucher between stat 1 and stat 0 and moves its postings with it. Each
 * operation re-reads the header under the transaction, posts with sign -1 or +1 through a
 * TTetelSave, marks the item rows and writes the header back by its position. In both directions
 * the posting steps see a header with stat 1: voiding posts before it clears the status,
 * revalidation after it has set it. A step that fails leads to an ETranException, which the
 * operation catches and shows before it returns false without a commit.
 */
#include "app/vouchers/Invalidation.h"

#include "app/vouchers/ChangeLog.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/RecordOps.h"
#include "base/records/RecordTransaction.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

constexpr uint8_t kBatchRowsRemoved = 0x08;
constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kIncomingNote = 13;
[[noreturn]] void ChangedByAnother(TTetelSave& saver, const THeader& header)
{
    throw ETranException(saver.FormatSaveError(
        Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")),
        BizIdText(&header, u'b'), header));
}

// Reads the stored voucher of header's key inside the transaction and
// checks it against the caller's copy.
bool ReadStored(TTetelSave& saver, TTopFile* bizfej, int32_t& pos, const THeader& compareCopy,
                THeader& header)
{
    THeader stored;
    // A voucher missing from the store gives false with no message, and header and pos keep the
    // caller's values.
    if (!ops::ReadEqual(bizfej, 0, &header, kVoucherKeyLength, stored))
        return false;
    if (std::memcmp(&stored, &compareCopy, sizeof stored) != 0)
        ChangedByAnother(saver, stored);
    // The position is taken while the voucher is still the current record. The steps that follow
    // read other headers through the same file, and WriteHeader finds its way back by pos.
    if (!bizfej->GetPosition(pos))
        ops::AbortWithStatus(bizfej);
    header = stored;
    return true;
}

// Updates the header at pos after the in-transaction check, with the log
// copies around it.
void WriteHeader(TTetelSave& saver, TTopMan& man, TTopFile* bizfej, TTopFile* biztet, int32_t pos,
                 const THeader& compareCopy, THeader& header, schema::FEJNLO_Record& log)
{
    THeader work;
    // Reading by position makes this voucher the current record again, which the Update below acts
    // on. The image read also serves as the log's copy from before the change.
    if (!bizfej->GetDirectRecord(pos, &work))
        ops::AbortWithStatus(bizfej);
    if (saver.Settings.biznaplo)
        WriteVoucherChangeLog(man.Fejnlo(), man.Tetnlo(), biztet, log, work, 0);
    if (std::memcmp(&work, &compareCopy, sizeof work) != 0)
        ChangedByAnother(saver, work);
    ops::Update(bizfej, header);
}

void ReportAbort(const ETranException& e)
{
    // An empty message comes from a step that returned false, so there is no further text to show
    // here.
    if (!e.Message().isEmpty())
        PrfStd().Alert(e.Message());
}

} // namespace

void StampHeaderUserAndDate(const TVoucherSettings& settings, THeader& header)
{
    header.muser = UserByte(settings.userNumber);
    std::memcpy(header.mdatum, &TPrfStdDates::Today3, 3);
    // A reference date whose last three bytes are zero stands for no date, as LinkAdvanceInvoice
    // leaves it after unlinking. It must stay without a century byte.
    if ((header.hdatum[1] | header.hdatum[2] | header.hdatum[3]) != 0)
        SetCentury(header.hdatum);
    SetCentury(header.edatum);
    SetCentury(header.tdatum);
    SetCentury(header.kdatum);
}

bool SetItemRowsStatus(int status, TTopFile* biztet, TTopFile* bizmin, int bizminSetting,
                       THeader& header)
{
    if (status == 0 && bizminSetting == 1 && bizmin) {
        for (;;) {
            uint8_t record[244] = {};
            uint8_t key[255] = {};
            std::memcpy(key, &header, kVoucherKeyLength);
            key[12] = 1;
            if (!bizmin->btrv(ops::op::kGetGreaterOrEqual, record, 0, key)
                || std::memcmp(record, &header, kVoucherKeyLength) != 0)
                break;
            header.fejjel |= kBatchRowsRemoved;
            ops::DeleteCurrent(bizmin);
        }
    }
    // Lines are expected to run from 1 to tetdb without a gap. A missing row is reported here and
    // gives false, which the callers turn into an exception without a text.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[kRowKeyLength];
        RowKeyOf(header, uint8_t(line), rowKey);
        TRow row;
        uint8_t key[255] = {};
        if (!ops::ReadEqual(biztet, 0, rowKey, kRowKeyLength, row)) {
            biztet->ReportError();
            return false;
        }
        row.stat = uint8_t(status);
        if (!biztet->btrv(ops::op::kUpdate, &row, 0, key)) {
            biztet->ReportError();
            return false;
        }
    }
    return true;
}

bool InvalidateWithSaver(TTetelSave& saver, TTopMan& man, bool ownTransaction, int stornoKind,
                         bool& stopped, int32_t& pos, THeader& compareCopy, THeader& header)
{
    TTopFile* bizfej = man.Bizfej();
    TTopFile* biztet = man.Biztet();
    TRecordTransaction transaction(ownTransaction);
    if (!transaction.Started())
        return false;
    try {
        if (!ReadStored(saver, bizfej, pos, compareCopy, header))
            return false;
        // Nothing has been written yet, so returning without a commit loses nothing. Stat 2, which
        // SetGeneratedVouchersValid gives a revalidated generated voucher, also ends here: such a
        // voucher is switched together with the one it was generated from.
        if (header.stat != 1)
            return true;
        compareCopy = header;
        // Reservations are held by an order's number: another type of the
        // same number holds none.
        if (header.btip == kCustomerOrder)
            saver.ReleaseOrderReservations(header);
        if (saver.Settings.rakthely && !saver.PostBoxStock(header, -1))
            throw ETranException(QString());
        saver.PostAccountBalances(header, -1);
        if (!saver.ApplyStockEffect(header, -1, false, stopped))
            throw ETranException(QString());
        if (TTetelSave::KeepsPartnerTurnover(header.btip) && saver.PartnerKeepsTurnover(header.ugyf)
            && !saver.PostPartnerBalance(header, -1, stornoKind))
            throw ETranException(QString());
        saver.SetGeneratedVouchersValid(header, false);
        header.stat = 0;
        StampHeaderUserAndDate(saver.Settings, header);
        // The rows come before the header because this call may set a bit in header.fejjel, which
        // WriteHeader then stores.
        if (!SetItemRowsStatus(0, biztet, saver.Settings.bizmin ? man.Bizmin() : nullptr,
                               saver.Settings.bizmin, header))
            throw ETranException(QString());
        schema::FEJNLO_Record log{};
        WriteHeader(saver, man, bizfej, biztet, pos, compareCopy, header, log);
        // The caller's copy follows the written header. Otherwise the next operation with the same
        // buffers would fail the comparison in ReadStored.
        compareCopy = header;
        if (saver.Settings.biznaplo)
            WriteVoucherChangeLog(man.Fejnlo(), man.Tetnlo(), biztet, log, header, 1);
        if (!transaction.Commit())
            ops::AbortWithStatus(bizfej);
        return true;
    } catch (const ETranException& e) {
        ReportAbort(e);
        return false;
    }
}

bool InvalidateVoucher(TTopMan& man, const TVoucherSettings& settings, bool ownTransaction,
                       int stornoKind, bool& stopped, int32_t& pos, THeader& compareCopy,
                       THeader& header)
{
    TTetelSave saver(settings);
    saver.BindTables(&man);
    return InvalidateWithSaver(saver, man, ownTransaction, stornoKind, stopped, pos, compareCopy,
                               header);
}

bool ValidateVoucher(TTopMan& man, const TVoucherSettings& settings, int stornoKind,
                     bool& stopped, int32_t& pos, THeader& compareCopy, THeader& header)
{
    TTetelSave saver(settings);
    saver.BindTables(&man);
    TTopFile* bizfej = man.Bizfej();
    TTopFile* biztet = man.Biztet();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    try {
        if (!ReadStored(saver, bizfej, pos, compareCopy, header))
            return false;
        if (header.stat != 0)
            return true;
        compareCopy = header;
        // The status goes on the header and rows first and the postings follow, the reverse of the
        // order in voiding. The null batch file keeps SetItemRowsStatus from touching batch rows.
        header.stat = 1;
        StampHeaderUserAndDate(settings, header);
        if (!SetItemRowsStatus(1, biztet, nullptr, settings.bizmin, header))
            throw ETranException(QString());
        schema::FEJNLO_Record log{};
        WriteHeader(saver, man, bizfej, biztet, pos, compareCopy, header, log);
        compareCopy = header;
        if (settings.rakthely && !saver.PostBoxStock(header, +1))
            throw ETranException(QString());
        saver.PostAccountBalances(header, +1);
        if (!saver.ApplyStockEffect(header, +1, false, stopped))
            throw ETranException(QString());
        if (TTetelSave::KeepsPartnerTurnover(header.btip) && saver.PartnerKeepsTurnover(header.ugyf)
            && !saver.PostPartnerBalance(header, +1, stornoKind))
            throw ETranException(QString());
        saver.SetGeneratedVouchersValid(header, true);
        // Reservations are made last, after the voucher's own stock effect and its generated
        // vouchers are back in place. Both calls run only with foglaltip 0, and a failure ends the
        // whole revalidation with the status of the reservation file.
        if (settings.foglaltip == 0 && header.btip == kCustomerOrder && !ReserveOrder(man, header))
            ops::AbortWithStatus(man.Foglal());
        if (settings.foglaltip == 0 && header.btip == kIncomingNote && !ReserveOpenOrders(man, header))
            ops::AbortWithStatus(man.Foglal());
        if (settings.biznaplo)
            WriteVoucherChangeLog(man.Fejnlo(), man.Tetnlo(), biztet, log, header, 1);
        if (!transaction.Commit())
            ops::AbortWithStatus(bizfej);
        return true;
    } catch (const ETranException& e) {
        ReportAbort(e);
        return false;
    }
}

} // namespace vouchers
