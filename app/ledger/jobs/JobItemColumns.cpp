/*
 * Turns one voucher item into the cell text of a column, chosen by the column's kind number. The
 * caller reads the item's currency record once with ItemCurrency and passes it to ItemColumnText
 * for each column, so the currency columns need no read of their own.
 */
#include "app/ledger/jobs/JobItemColumns.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"

#include <QLocale>

#include <cstring>

namespace ledger::jobs {
namespace {

// The Hungarian locale gives a decimal comma, whatever the system's locale is.
QString Number(double value, int decimals)
{
    return QLocale(QLocale::Hungarian).toString(value, 'f', decimals);
}

QString Field(const char* field, int width)
{
    return GetText(field, width);
}

} // namespace

bool ItemColumnRightAligned(int kind)
{
    switch (kind) {
    case 1:
    case 9:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
        return true;
    default:
        return false;
    }
}

// The first 13 bytes of the item record are the key as they stand: the 12 bytes of the voucher key
// and the line. An item without a currency record gives nullopt.
std::optional<TItemCurrency> ItemCurrency(TTopMan& man, const schema::BIZTET_Record& item)
{
    schema::BIZDEV_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, &item, 13);
    if (!QuietOp(*man.Bizdev(), engine::op::kGetEqual, &record, sizeof record, 0, key))
        return std::nullopt;
    return TItemCurrency{QString::fromLatin1(record.dev, sizeof record.dev).trimmed(), record.devertek};
}

QString ItemColumnText(TTopMan& man, int kind, const schema::BIZTET_Record& item,
                       const std::optional<TItemCurrency>& currency)
{
    const TSysr& system = Sysr();
    // The cast makes the product a double before rounding to the shown decimals.
    const double cost = double(item.menny) * item.ertar;
    const bool vatRow = item.tettip == 3;
    switch (kind) {
    case 1:
        return QString::number(item.kod);
    case 2:
        return man.MozgasName(item.kod);
    case 3:
        return Field(item.fk1, 8);
    case 4:
        return Field(item.fk2, 8);
    case 5:
        return Field(item.fk3, 8);
    case 6:
        return Field(item.fk4, 8);
    case 7:
        return Field(item.muszam, 12);
    case 8:
        return currency ? currency->code : QString();
    case 9:
        // The exchange rate: 40000 posted for 100 in currency gives 400,0000. Without a record, or
        // with amount 0, it shows 0 instead of dividing.
        return Number(currency && currency->amount != 0 ? item.ertek / currency->amount : 0, 4);
    case 10:
        return Field(item.ckod, 8);
    case 11:
        return man.CtorzsName(QString::fromLatin1(item.ckod, 8));
    case 12:
        return QString::number(item.vjel);
    case 13:
        return Number(item.menny, system.kpmenytiz);
    case 14:
        return Field(item.me, 2);
    case 15:
        return Number(item.menny != 0 ? item.ertek / item.menny : 0, system.kpartiz);
    case 16:
        return QString::number(item.afa);
    case 17:
        return Number(currency ? currency->amount : 0, 2);
    case 18:
        return Number(item.ertek, 2);
    case 19:
        return vatRow ? QString() : Number(cost, system.kpkerekit);
    case 20:
        return vatRow ? QString() : Number(item.ertek - cost, system.kpkerekit);
    case 21:
        // The margin in percent of the value: 1000 against a cost of 750 gives 25,00. The test for
        // a value above 0 also keeps the division from meeting 0.
        return vatRow || item.ertek <= 0 ? QString() : Number((item.ertek - cost) / item.ertek * 100, 2);
    case 22:
        return Field(item.szoveg, 40);
    // Kinds without a case above give an empty cell.
    default:
        return QString();
    }
}

} // namespace ledger::jobs
