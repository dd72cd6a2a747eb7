// The stock of the physical (box-holding) warehouses on a day: the item
// rows that name a storage box, summed by the box's warehouse, article,
// logical warehouse (the header's), batch and box; and its listing, a
// sheet per physical warehouse. No widgets.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <map>
#include <tuple>

class TF1Book6;
class TTopMan;

namespace stocktaking {

// Physical warehouse 6, article 8, logical warehouse 6, batch 15, box.
using TPhysicalStockKey = std::tuple<QByteArray, QByteArray, QByteArray, QByteArray, std::int32_t>;
using TPhysicalStock = std::map<TPhysicalStockKey, double>;

// The items with status above 0 and a box up to and on the day (date4),
// whose box lies in a ticked warehouse (trimmed codes). A storno counts
// opposite to the item it reverses; a serial-tracked item puts one piece
// on each of its serial numbers, a batch-tracked one its quantity on its
// batch.
TPhysicalStock CollectPhysicalStock(TTopMan& man, const QSet<QByteArray>& ticked, const std::uint8_t (&day)[4]);

// The unit price of the kind (0 base price, 1 supplier catalogue in home
// currency, 2 net purchase, 3-5 special 1-3, 6 last purchase, 7 cost of
// goods, 8 stock, 9 registered price); 0 without a record.
double PhysicalStockPrice(TTopMan& man, const QByteArray& article, int kind);

// The listing: a sheet per physical warehouse named after it, the head
// rows, the column heads on row 7, rows from 8 and a total of the values.
void WritePhysicalStock(TF1Book6& book, TTopMan& man, const TPhysicalStock& stock, int priceKind,
                        const QString& title, const QString& dateText);

} // namespace stocktaking
