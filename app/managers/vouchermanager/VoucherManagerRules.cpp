/*
 * Supplies the manager window with texts, state images, item cells and transfer lines, and lifts
 * the closed status of a voucher. The functions keep no state of their own and work on the records
 * and files they are given. UnlockVoucher changes the stored header: it reads, compares, logs and
 * updates within one transaction.
 */
#include "app/managers/vouchermanager/VoucherManagerRules.h"

#include "app/vouchers/TransferLineDrag.h"

#include "app/managers/jobsegments/TMunkaszam.h"
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/vouchers/ChangeLog.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QtEndian>

#include <cstring>

namespace vouchermanager {

namespace {

constexpr uint8_t kClosed = 3;
constexpr uint8_t kValid = 1;
constexpr int kDescribedJobKind = 7;

// The target gets no terminator. A longer text is cut at the width, a shorter one is followed by
// blanks.
void PutBlankFilled(char* target, int width, const QByteArray& text)
{
    std::memset(target, ' ', size_t(width));
    std::memcpy(target, text.constData(), size_t(std::min<qsizetype>(width, text.size())));
}

} // namespace

void FillIdTexts(TVoucherBuffer& buffer)
{
    PutBlankFilled(buffer.IdText, IdTextWidth, TPrfStdFields::ToDbText(BizIdText(&buffer.Header, u'b')));
    PutBlankFilled(buffer.ReferenceIdText, IdTextWidth,
                   TPrfStdFields::ToDbText(BizIdText(&buffer.Header, u'h')));
}

// stat decides first, and etip counts only when stat is 1: stat 3 with etip 2 gives 1, stat 1 with
// etip 2 gives 3. -1 means that no image applies.
int VoucherStateImage(const vouchers::THeader& header)
{
    if (header.stat == 0)
        return 0;
    if (header.stat > 1)
        return 1;
    if (header.etip == 1)
        return 2;
    if (header.etip == 2)
        return 3;
    return -1;
}

QStringList VoucherItemCells(TDMFkw32& data, const QList<int>& kinds, const vouchers::TRow& row,
                             const partnermanager::TVoucherPageSettings& settings, bool describeJobs)
{
    QStringList cells = partnermanager::ItemCells(data, kinds, row, settings);
    if (!describeJobs)
        return cells;
    // Replacing by column index relies on ItemCells giving one cell for each kind, in the same
    // order.
    const QString jobNumber = TPrfStdFields::FromDbText(QByteArrayView(row.muszam, sizeof row.muszam));
    for (int column = 0; column < kinds.size(); ++column)
        if (kinds[column] == kDescribedJobKind)
            cells[column] = GetMunkaszam(&data.Muszam()).Describe(jobNumber);
    return cells;
}

QByteArray TransferLine(const vouchers::THeader& header, const vouchers::TRow& row,
                        const std::optional<schema::UGYFEL_Record>& partner)
{
    // Blanks come first, so the 40 bytes of the name stay blank without a partner. The parts are
    // the date at 0, the value at 3, the partner code at 11, the name at 17 and 25 bytes of the
    // item's text at 57.
    QByteArray line(vouchers::kTransferLineSize, ' ');
    char* data = line.data();
    // A transfer pays on the due date: the 3-byte date of its 4-byte form.
    std::memcpy(data, header.fdatum + 1, 3);
    // The value takes 8 bytes in little-endian order on any machine, which ends where the partner
    // code starts at 11.
    qToLittleEndian(row.ertek, data + 3);
    std::memcpy(data + 11, header.ugyf, 6);
    if (partner)
        std::memcpy(data + 17, partner->nev, 40);
    std::memcpy(data + 57, row.szoveg, 25);
    return line;
}

// The header as listed serves as the expected state; the stored one is changed only if it is still
// the same byte for byte. A return before Commit leaves the change uncommitted.
TUnlockResult UnlockVoucher(TTopMan& man, const vouchers::THeader& listed, bool changeLog)
{
    if (listed.stat != kClosed)
        return TUnlockResult::NotClosed;
    TTopFile* bizfej = man.Bizfej();
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return TUnlockResult::Failed;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The header begins with its key, so its first bytes serve as the search key.
    std::memcpy(key, &listed, vouchers::kVoucherKeyLength);
    vouchers::THeader stored{};
    if (!bizfej->btrv(engine::op::kGetEqual, &stored, 0, key))
        return TUnlockResult::Gone;
    if (std::memcmp(&stored, &listed, sizeof stored) != 0)
        return TUnlockResult::ChangedMeanwhile;
    // One log record goes through both calls, the first with the header before the change and 0,
    // the second with the changed header and 1.
    schema::FEJNLO_Record log{};
    if (changeLog)
        vouchers::WriteVoucherChangeLog(man.Fejnlo(), man.Tetnlo(), man.Biztet(), log, stored, 0);
    stored.stat = kValid;
    if (!bizfej->btrv(engine::op::kUpdate, &stored, 0, key)) {
        bizfej->ReportError();
        return TUnlockResult::Failed;
    }
    if (changeLog)
        vouchers::WriteVoucherChangeLog(man.Fejnlo(), man.Tetnlo(), man.Biztet(), log, stored, 1);
    try {
        if (!transaction.Commit())
            return TUnlockResult::Failed;
    } catch (const ETranException& error) {
        PrfStd().Alert(error.Message());
        return TUnlockResult::Failed;
    }
    return TUnlockResult::Unlocked;
}

} // namespace vouchermanager
