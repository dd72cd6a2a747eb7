/*
 * Turns one voucher item into display texts, one for each requested column kind and in the order
 * of the request. The item's currency row is read once at the start, while the movement and
 * article names are looked up only when their kinds are asked for. A failed lookup does not stop
 * the work: the cell stays empty or, for the currency value, shows zero.
 */
#include "app/managers/columnsheader/ItemColumnCells.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>

namespace columnsheader {
namespace {

// Rows with this tettip get no cost or margin, so kinds 19 to 21 stay empty.
constexpr uint8_t kVatRow = 3;
// The currency row's key is the first 13 bytes of the item record itself, so the leading fields of
// BIZTET must keep their layout.
constexpr int kItemRowKeyLength = 13;

template <typename Record>
bool ReadCellRecord(TTopFile& file, const void* key, int length, Record& record)
{
    // The key is padded with zeros; length must not exceed the 255 bytes.
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(length));
    file.DataLen = sizeof record;
    return file.btrv(engine::op::kGetEqual, &record, 0, buffer);
}

QString CellText(const char* field, int width)
{
    // The width bounds the view, so the field needs no terminating zero.
    return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed();
}

} // namespace

TItemCellDecimals TItemCellDecimals::Current()
{
    // Filled by position: the order must match the members Amount, Quantity, Price.
    return {Sysr().kpkerekit, Sysr().kpmenytiz, Sysr().kpartiz};
}

bool ItemColumnRightAligned(int kind)
{
    switch (kind) {
    case 1: case 9: case 12: case 13: case 15: case 16: case 17: case 18:
        return true;
    default:
        return false;
    }
}

QStringList ItemColumnCells(TTopMan& man, const QList<int>& kinds, const schema::BIZTET_Record& item,
                            const TItemCellDecimals& decimals)
{
    schema::BIZDEV_Record currency{};
    const bool inCurrency = ReadCellRecord(*man.Bizdev(), &item, kItemRowKeyLength, currency);
    // With menny 4, ertar 25 and ertek 150 the cost is 100, the margin of kind 20 is 50 and the
    // percentage of kind 21 is 33.33.
    const double cost = double(item.menny) * double(item.ertar);
    const bool costless = item.tettip == kVatRow;
    QStringList cells;
    for (int kind : kinds) {
        QString cell;
        switch (kind) {
        case 1: cell = QString::number(item.kod); break;
        case 2: {
            schema::MOZGAS_Record movement{};
            if (ReadCellRecord(*man.Mozgas(), &item.kod, sizeof item.kod, movement))
                cell = CellText(movement.nev, sizeof movement.nev);
            break;
        }
        case 3: cell = CellText(item.fk1, 8); break;
        case 4: cell = CellText(item.fk2, 8); break;
        case 5: cell = CellText(item.fk3, 8); break;
        case 6: cell = CellText(item.fk4, 8); break;
        case 7: cell = CellText(item.muszam, sizeof item.muszam); break;
        case 8: if (inCurrency) cell = CellText(currency.dev, sizeof currency.dev); break;
        // The rate is worked back from the two values: ertek 4000 and devertek 10 give 400.0000. A
        // zero devertek gives 0 instead of a division by zero.
        case 9:
            if (inCurrency)
                cell = TPrfStdNumbers::FloatToFixed(currency.devertek == 0 ? 0 : item.ertek / currency.devertek, 4);
            break;
        case 10: cell = CellText(item.ckod, sizeof item.ckod); break;
        case 11: {
            schema::CTORZS_Record article{};
            if (ReadCellRecord(*man.Ctorzs(), item.ckod, sizeof item.ckod, article))
                cell = CellText(article.cnev, sizeof article.cnev);
            break;
        }
        case 12: cell = QString::number(item.vjel); break;
        case 13: cell = TPrfStdNumbers::FloatToFixed(item.menny, decimals.Quantity); break;
        case 14: cell = CellText(item.me, sizeof item.me); break;
        case 15:
            // The unit price comes from the row's value, not from ertar: ertek 1000 and menny 4
            // give 250. A zero quantity shows 0 with two decimals, whatever decimals.Price says.
            cell = item.menny == 0 ? TPrfStdNumbers::FloatToFixed(0, 2)
                                   : TPrfStdNumbers::FloatToFixed(item.ertek / item.menny, decimals.Price);
            break;
        case 16: cell = QString::number(item.afa); break;
        // Without a currency row this kind shows zero, while kinds 8 and 9 stay empty.
        case 17: cell = TPrfStdNumbers::FloatToFixed(inCurrency ? currency.devertek : 0, 2); break;
        case 18: cell = TPrfStdNumbers::FloatToFixed(item.ertek, 2); break;
        case 19: if (!costless) cell = TPrfStdNumbers::FloatToFixed(cost, decimals.Amount); break;
        case 20: if (!costless) cell = TPrfStdNumbers::FloatToFixed(item.ertek - cost, decimals.Amount); break;
        // A zero or negative value leaves the percentage empty, which also keeps the division from
        // meeting zero.
        case 21:
            if (!costless && item.ertek > 0)
                cell = TPrfStdNumbers::FloatToFixed((item.ertek - cost) / item.ertek * 100, 2);
            break;
        case 22: cell = CellText(item.szoveg, sizeof item.szoveg); break;
        default: break;  // the three last kinds stay empty
        }
        // Added for empty and unknown kinds too, so that cell n belongs to kinds[n].
        cells << cell;
    }
    return cells;
}

} // namespace columnsheader
