// The order workbook's content: the supplier candidates of the demand
// (the in-memory table Rgyujt: the article's suppliers of SZALIT at their
// price in the home currency, and the partners it was last bought from)
// and one sheet per supplier with an item row per candidate.
#pragma once

#include "app/orders/supplier/rules/OrderRun.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class TImemFile;
class TTopMan;

namespace supplierorders {

// One record of Rgyujt (35 bytes, key supplier and article).
#pragma pack(push, 1)
struct TCandidateRecord {
    char supplier[6];
    char article[8];
    float price;
    float quantity;
    float lastPrice;
    uint8_t lastDate[3];  // date3, zero when never bought
    uint16_t row;
    int32_t sheet;
};
#pragma pack(pop)
static_assert(sizeof(TCandidateRecord) == 35);

void CreateCandidateTable(TImemFile& rgyujt);
// Adds the candidates of the article to order quantity of (none for 0 or
// less): its SZALIT suppliers that exist, then the partners of its
// supplier invoices and cash debits (types 2 and 8) with the price and date
// of the latest such item. An item of quantity 0 takes the quantity of the
// article on the voucher its header refers to; without one the last price
// stays.
void AddCandidates(TTopMan& man, const QByteArray& article, double quantity, TImemFile& rgyujt);
std::vector<TCandidateRecord> Candidates(TImemFile& rgyujt);
// A sheet per supplier of the candidates in code order; an item row marked
// notToOrder for each candidate whose article exists and whose quantity is
// above 0 (a candidate without one keeps its supplier's sheet).
std::vector<TSupplierSheet> BuildSupplierSheets(TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                                                const QString& notToOrder);

} // namespace supplierorders
