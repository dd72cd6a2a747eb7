// The voucher manager's rules without its widgets: the list's record
// buffer with the two id texts, the state icon of a row, the item cells of
// the right-hand list, the transfer line an item row is dragged as, and
// "Zárás feloldása".
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDMFkw32;
class TTopFile;
class TTopMan;

namespace partnermanager {
struct TVoucherPageSettings;
}

namespace vouchermanager {

constexpr int IdTextWidth = 22;

// The list's record buffer: the BIZFEJ record of the row, then the
// voucher's id text and its reference voucher's, blank-filled; the list
// description "Bizonylat manager" shows them after the record.
#pragma pack(push, 1)
struct TVoucherBuffer {
    vouchers::THeader Header;
    char IdText[IdTextWidth];
    char ReferenceIdText[IdTextWidth];
};
#pragma pack(pop)
static_assert(sizeof(TVoucherBuffer) == 161 + 2 * IdTextWidth);

// Both id texts with four-digit years, cut or blank-filled to 22.
void FillIdTexts(TVoucherBuffer& buffer);

// The row's image among the voucher state images: 0 void, 1 any status
// above 1, for status 1 image 2 with qualification 1 and 3 with 2; -1 none.
int VoucherStateImage(const vouchers::THeader& header);

// The item cells of one row, one per column kind (TColumnsHeader's 1 to
// 25); with describeJobs the job number (kind 7) shows its description
// from the job-number segments, or its name.
QStringList VoucherItemCells(TDMFkw32& data, const QList<int>& kinds, const vouchers::TRow& row,
                             const partnermanager::TVoucherPageSettings& settings, bool describeJobs);

// The transfer line of an item row (vouchers::NewTransferLineDrag): the
// header's due date, the row's value, the partner's code and name (blanks
// without the partner), the first 25 characters of the row's note, then
// blanks.
QByteArray TransferLine(const vouchers::THeader& header, const vouchers::TRow& row,
                        const std::optional<schema::UGYFEL_Record>& partner);

// "Zárás feloldása": a closed voucher (status 3) back to status 1.
enum class TUnlockResult {
    Unlocked,
    NotClosed,         // the list's copy is not in status 3: nothing to do
    Gone,              // the voucher is no longer stored
    ChangedMeanwhile,  // stored differently from the list's copy: left as it is
    Failed,            // the store refused; the file's error box told why
};
// Inside one transaction: the stored header read again and compared with
// the list's copy, written with status 1, and with the change log on its
// versions before and after in the change log.
TUnlockResult UnlockVoucher(TTopMan& man, const vouchers::THeader& listed, bool changeLog);

} // namespace vouchermanager
