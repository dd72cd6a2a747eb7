/*
 * Keeps the figures of an entry row in step while it is typed, checks the rows before a save, and
 * copies them into the header and item images of a voucher. The row works in doubles; narrowing to
 * the voucher's field types happens in the two fill functions. None of these functions opens a
 * file, so the caller supplies the article and movement records already read.
 */
#include "app/orders/entry/rules/OrderEntry.h"

#include "base/core/TRst.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace orders {

using vouchers::SetText;

void RecalcEntryRow(TEntryRow& row, TEntryCell changed)
{
    // Reads row.value when called, so a case must set value first: at rate 27 a value of 1000
    // gives 127 * 1000 / 100 = 1270.
    const auto grossOf = [&] { return (row.rate + 100) * row.value / 100; };
    switch (changed) {
    case TEntryCell::Quantity:
        row.value = row.quantity * row.price;
        row.gross = grossOf();
        break;
    case TEntryCell::Price:
        row.value = row.quantity != 0 ? row.quantity * row.price : row.price;
        row.gross = grossOf();
        break;
    case TEntryCell::Value:
        row.price = row.quantity != 0 ? row.value / row.quantity : row.value;
        row.gross = grossOf();
        break;
    case TEntryCell::Gross:
        // Works backwards from the gross: 1270 at rate 27 gives a value of 1000, and with quantity
        // 4 a price of 250.
        row.value = row.gross / (row.rate + 100) * 100;
        row.price = row.quantity != 0 ? row.value / row.quantity : row.value;
        break;
    }
}

std::optional<QString> CheckItems(const std::vector<TEntryRow>& rows, const QByteArray& partner)
{
    // Stays false for an empty list as well as for rows without an article, so both meet the same
    // refusal. The quantity refusal comes first, ahead of a missing partner.
    bool filled = false;
    for (const TEntryRow& row : rows) {
        if (!row.Filled())
            continue;
        filled = true;
        if (row.quantity == 0)
            return Tr(QStringLiteral("rsNoMennyiseg=Mennyiségi adat nincs kitöltve"));
    }
    if (!filled)
        return Tr(QStringLiteral("rsNincsTetel=Tétel nincs kitöltve"));
    if (partner.trimmed().isEmpty())
        return Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
    return std::nullopt;
}

void FillEntryHeader(vouchers::THeader& header, const TEntryFields& fields, bool isNew, uint8_t mode,
                     const Date3& today, int count)
{
    if (isNew) {
        header.btip = 10;
        header.etip = mode;
        std::memcpy(header.bdatum, &today, sizeof header.bdatum);
        header.stat = 1;
    }
    SetText(header.ugyf, fields.partner.left(6).constData());
    std::memcpy(header.tdatum, &fields.fulfilment, sizeof header.tdatum);
    vouchers::SetCentury(header.tdatum);
    SetText(header.LBszam, fields.reference.left(kEntryReferenceLength).constData());
    // The count is kept in one byte, which kMaxEntryRows (249) fits.
    header.tetdb = uint8_t(count);
}

void FillEntryItem(vouchers::TItemImage& item, const TEntryRow& row, const schema::CTORZS_Record& article,
                   const schema::MOZGAS_Record& movement)
{
    // Clears what an earlier row may have left in a reused image. The gross is not carried over;
    // the item holds the net value and the rate.
    item = {};
    item.kod = movement.kod;
    std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    std::memcpy(item.fk1, movement.fk1, sizeof item.fk1);
    std::memcpy(item.fk2, movement.fk2, sizeof item.fk2);
    SetText(item.fk3, "");
    SetText(item.fk4, "");
    SetText(item.muszam, "");
    SetText(item.deviza, "");
    item.arfolyam = 1.0;
    std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
    std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
    std::memcpy(item.me, article.mee, sizeof item.me);
    item.tettip = article.afakapcs;
    item.menny = float(row.quantity);
    item.egysegar = float(row.price);
    item.ertek = row.value;
    item.afa = uint8_t(row.rate);
    SetText(item.szoveg, row.remark.left(40).constData());
}

} // namespace orders
