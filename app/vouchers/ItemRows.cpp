// The item rows writer: turns the item images of a voucher into BIZTET rows
// with their currency rows, after removing what the previous version of the
// voucher wrote. Runs inside the save's transaction.
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"

#include "base/core/TRst.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"

#include <cstring>

namespace vouchers {
namespace {

constexpr int kCompanionKindOffset = 149;  // article byte: 3 = needs a companion voucher

bool IsForeignCurrency(const TItemImage& item, const QByteArray& homedev)
{
    if (IsBlank(item.deviza, 3))
        return false;
    return std::memcmp(item.deviza, homedev.constData(), 3) != 0;
}

void FillRow(TRow& row, const TItemImage& item, const THeader& header, uint8_t line, bool perItemDate)
{
    std::memset(&row, 0, sizeof row);
    std::memcpy(&row, &header, kVoucherKeyLength);
    row.sor = line;
    std::memcpy(row.fdatum, header.fdatum, 4);
    std::memcpy(row.edatum, header.edatum, 4);
    std::memcpy(row.tdatum, header.tdatum, 4);
    if (perItemDate) {
        std::memcpy(row.tdatum + 1, item.tdatum, 3);
        row.tdatum[0] = CenturyOf(item.tdatum[0]);
    }
    std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
    row.kod = item.kod;
    std::memcpy(row.fk1, item.fk1, 8);
    std::memcpy(row.fk2, item.fk2, 8);
    std::memcpy(row.fk3, item.fk3, 8);
    std::memcpy(row.fk4, item.fk4, 8);
    row.ertek = item.ertek;
    std::memcpy(row.ckod, item.ckod, 8);
    row.vjel = item.vjel;
    std::memcpy(row.me, item.me, 2);
    row.menny = item.menny;
    row.afa = item.afa;
    std::memcpy(row.szoveg, item.szoveg, sizeof row.szoveg);
    std::memcpy(row.kdatum, header.kdatum, 4);
    row.stat = header.stat;
    row.tettip = item.tettip;
    std::memset(row.res135, ' ', sizeof row.res135);
    row.res143 = item.carried156;
    row.res147 = item.carried218 == ' ' ? 0 : item.carried218;
    row.res148 = item.carried232;
    std::memcpy(row.muszam, item.muszam, sizeof row.muszam);
    row.etip = header.etip;
    row.res169 = item.carried236;
    row.lokazon = 0;
    row.res181 = item.carried219;
    std::memcpy(row.Paritas, header.Paritas, sizeof row.Paritas);
    row.Fuvar = header.Fuvar;
    row.res186 = item.carried231;
    row.res187 = item.carried240;
    row.onkltg = 0;
    std::memcpy(row.res193, "000", 3);
}

} // namespace

void TTetelSave::DeleteStoredRows(const THeader& oldHeader)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(oldHeader, key);
    ops::DeleteByPrefix<TRow>(biztet_, key, kVoucherKeyLength);
    if (bizdev_)
        ops::DeleteByPrefix<schema::BIZDEV_Record>(bizdev_, key, kVoucherKeyLength);
    // The companion voucher of the old version goes with its effects.
    THeader companion = oldHeader;
    companion.btip = 5;
    THeader stored;
    if (ops::ReadEqual(bizfej_, 0, &companion, kVoucherKeyLength, stored) && stored.etip == 254)
        RemoveGeneratedVoucher(stored);
}

bool TTetelSave::WriteItemRows(double& total, const TItems& items, const THeader& header,
                               const THeader& oldHeader, int newItems, int count)
{
    AdvanceItems = false;
    CompanionNeeded = false;
    LastMessage.clear();
    CheckItemCount(count, header);
    if (newItems != 1)
        DeleteStoredRows(oldHeader);
    total = 0;
    for (int n = 1; n <= count; ++n) {
        const TItemImage& item = items[size_t(n - 1)];
        schema::CTORZS_Record article;
        if (ops::ReadEqual(ctorzs_, 0, item.ckod, 8, article)
            && reinterpret_cast<const uint8_t*>(&article)[kCompanionKindOffset] == 3)
            CompanionNeeded = true;
        TRow row;
        FillRow(row, item, header, uint8_t(n), PerItemDate);
        row.lar = float(PartnerPrice(header, row));
        total += item.ertek;
        row.ertar = float(GetValuationPrice(specar_, item.ckod));
        if (OnItemWrite)
            OnItemWrite(row);
        uint8_t key[255] = {};
        if (!biztet_->btrv(ops::op::kInsert, &row, 0, key)) {
            if (biztet_->Status == engine::status::kDuplicateKey && Settings.interactive)
                ReportItemError(Tr(QStringLiteral("rsFelvittek=Már rögzítve lett")),
                                Tr(QStringLiteral("rsTetelek=tételek")) + u'(' + QString::number(n) + u')',
                                header);
            return false;
        }
        if (bizdev_ && IsForeignCurrency(item, Settings.homedev)) {
            schema::BIZDEV_Record currency;
            std::memset(&currency, 0, sizeof currency);
            std::memcpy(&currency, &row, kRowKeyLength);
            currency.devertek = item.devertek;
            std::memcpy(currency.dev, item.deviza, 3);
            std::memcpy(currency.kdatum, header.kdatum + 1, 3);
            ops::Insert(bizdev_, currency);
        }
    }
    return true;
}

double TTetelSave::GetValuationPrice(TTopFile* priceFile, const char* article)
{
    const int n = Settings.kalkkltg;
    if (priceFile == nullptr || n < 1 || n > 8)
        return 0;
    uint8_t record[4096];
    if (!ops::ReadEqual(priceFile, 0, article, 8, record))
        return 0;
    float price;
    std::memcpy(&price, record + 8 + 4 * (n - 1), sizeof price);
    return price;
}

} // namespace vouchers
