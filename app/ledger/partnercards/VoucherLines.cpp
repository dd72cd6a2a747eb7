/*
 * Answers whether a voucher has an item of a given job number, and writes a voucher's notes under
 * its row. NotesFile gives the file that WriteNotesPage reads, or null when there is none, which
 * WriteNotesPage accepts.
 */
#include "app/ledger/partnercards/VoucherLines.h"

#include "app/ledger/partnercards/PartnerSide.h"
#include "app/vouchers/VoucherTexts.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"

#include <QStringList>

#include <cstring>

namespace ledger {

namespace op = engine::op;

bool VoucherHasJob(TTopFile& items, const schema::BIZFEJ_Record& header, QByteArrayView job)
{
    if (job.trimmed().isEmpty())
        return true;
    // Header and item records begin with the same voucher key. With zeros after it, the search
    // lands on the voucher's first item, and the walk ends at the first item of another voucher.
    uint8_t key[255] = {};
    std::memcpy(key, &header, kVoucherKeyLength);
    schema::BIZTET_Record item{};
    for (bool read = QuietOp(items, op::kGetGreaterOrEqual, &item, sizeof item, 0, key);
         read && std::memcmp(&item, &header, kVoucherKeyLength) == 0;
         read = QuietOp(items, op::kGetNext, &item, sizeof item, 0, key))
        if (QByteArrayView(item.muszam, sizeof item.muszam) == job)
            return true;
    return false;
}

void WriteNotesPage(TF1Pri& pri, TTopFile* extensions, const schema::BIZFEJ_Record& header, const QString& caption,
                    bool blankAfter)
{
    // Tested before anything is written, so a voucher without notes gets no caption row either.
    if (header.extazon <= 0 || !extensions)
        return;
    pri.SetRangeFont(1, pri.ColCount, pri.Book->Row(), 1, QString(), -1, -1, true);
    pri.WriteCell(1, caption, 6);
    pri.NewLine();
    QStringList lines;
    vouchers::LoadExtensionTexts(extensions, header.extazon, lines);
    for (const QString& line : lines) {
        pri.WriteCell(3, line, 6);
        pri.NewLine();
    }
    if (blankAfter)
        pri.NewLine();
}

TTopFile* NotesFile(TTopMan& man)
{
    // The file is looked for first, so that Extend() is not called for a company without one.
    if (!engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, QStringLiteral("EXTEND.BDT")).toStdString()))
        return nullptr;
    return man.Extend();
}

} // namespace ledger
