// Customer orders as the requests of procurement: which open orders may be
// taken, the demand per article of a set of them (the in-memory table
// Cikkek), and the set saved as an order group, its orders taken into
// procurement (stat 2), in one transaction.
#pragma once

#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class TImemFile;
class TTopMan;

namespace supplierorders {

constexpr uint8_t kCustomerOrderType = 10;
constexpr uint8_t kInternalOrder = 253;  // etip of an internal order

// The main menu's choice of requests.
enum class TRequestChoice : uint8_t { All = 1, Internal = 2, Commercial = 3 };

struct TRequest {
    QByteArray number;     // 8
    QByteArray jobNumber;  // 12, of the item that qualified it
    uint8_t etip = 0;
};

// Whether the choice admits the qualification.
bool ChoiceAdmits(TRequestChoice choice, uint8_t etip);
// The open customer orders (stat 1) in key order that the choice admits,
// carry the job number on an item (any order when it is blank) and are not
// in the set.
std::vector<TRequest> CollectRequests(TTopMan& man, TRequestChoice choice, const QByteArray& jobNumber,
                                      const QList<QByteArray>& inSet);

// The item's quantity still open: less what the invoices referring to its
// order took.
double OpenItemQuantity(TTopMan& man, const vouchers::TRow& item);

// One record of Cikkek (24 bytes, key the article).
#pragma pack(push, 1)
struct TDemandRecord {
    char article[8];
    float quantity;
    char jobNumber[12];  // of the first item seen
};
#pragma pack(pop)
static_assert(sizeof(TDemandRecord) == 24);

// Cikkek as the data module makes it.
void CreateDemandTable(TImemFile& cikkek);
// Rebuilds Cikkek from the open items (state 1) of the orders.
void BuildDemand(TTopMan& man, const QList<QByteArray>& orders, TImemFile& cikkek);
std::vector<TDemandRecord> DemandLines(TImemFile& cikkek);
// The job number every line shares; blanks when they differ.
QByteArray SharedJobNumber(const std::vector<TDemandRecord>& lines);

// The group's fixed part for a save.
struct TGroupSave {
    int32_t number = 0;  // 0: a new group
    uint16_t project = 0;
    QByteArray jobNumber;
    QString name;
    Date3 today;
    int user = 0;
};
// Writes the group of the set in one transaction, the set's open customer
// orders going to stat 2; the number of the group saved, 0 when refused
// (message set, nothing written).
int32_t SaveOrderGroup(TTopMan& man, const TGroupSave& save, const QList<QByteArray>& set, QString& message);

} // namespace supplierorders
