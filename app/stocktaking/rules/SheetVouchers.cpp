/*
 * Prepares a stock-taking voucher's header and saves the items gathered under it. FillSheetHeader
 * has to run first, since SaveGathered reports the number it left in the header. Only a successful
 * save empties the items, their count and the side lists for the next voucher.
 */
#include "app/stocktaking/rules/SheetVouchers.h"

#include "app/vouchers/TTetelSave.h"
#include "base/core/TRst.h"
#include "base/settings/Tkesz.h"

#include <cstring>

namespace stocktaking {

QString FillSheetHeader(vouchers::THeader& header, TTopFile& bizfej, char letter, const Date3& date,
                        const TSheetTarget& target)
{
    const QByteArray number = NextSeriesNumber(bizfej, letter);
    // The number field holds 8 bytes, so a longer number means the series is used up; the header
    // is still untouched then.
    if (number.size() > 8)
        return Tr(kSeriesFull) + QStringLiteral(": ") + QString::fromLatin1(number.left(2));
    std::memcpy(header.bszam, number.constData(), 8);
    std::memcpy(header.bdatum, &date, 3);
    const std::uint8_t century = vouchers::CenturyOf(date.Year);
    // These dates carry a century byte before the three date bytes; bdatum above has none.
    for (std::uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = century;
        std::memcpy(field + 1, &date, 3);
    }
    std::memcpy(header.ugyf, Kesz().technugyf.leftJustified(6, ' ', true).constData(), 6);
    std::memcpy(header.kulso_rakt, target.VoucherWarehouse.constData(), 6);
    header.TelepKod = target.Site;
    return {};
}

QString SaveGathered(vouchers::TTetelSave& saver, bool ownTransaction, vouchers::THeader& header,
                     vouchers::TItems& items, int& count, vouchers::TSideLists& sideLists, QStringList& saved,
                     bool& reported)
{
    vouchers::THeader copy{};
    std::int32_t position = 0;
    bool stopped = false;
    if (!saver.SaveNew(position, copy, 1, ownTransaction, false, 0, stopped, items, count, header)) {
        // With no message from the saver nothing was shown yet, so a general text goes back
        // unreported.
        reported = !saver.LastMessage.isEmpty();
        return reported ? saver.LastMessage : Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
    }
    saved << QString::fromLatin1(header.bszam, 8).trimmed();
    sideLists.clear();
    count = 0;
    vouchers::ClearItems(items);
    return {};
}

} // namespace stocktaking
