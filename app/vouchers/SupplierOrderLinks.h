// Receipts against supplier orders: every received row is tied to its order
// line by a kind-4 link in BIZKAP of the receipt's business year. What an
// order line has received is the sum of its linked rows, over every business
// year from the order's on. Lines (RENTUJ) and headers (RENFUJ) are
// year-independent; they close at status 5 once covered.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/RENFUJ.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

class TTopMan;

namespace vouchers {

constexpr uint8_t kSupplierOrderLink = 4;  // BIZKAP kind
constexpr uint8_t kFulfilledOrder = 5;     // RENFUJ and RENTUJ stat

// The kind-4 link of a stored voucher row to an order line.
schema::BIZKAP_Record SupplierOrderLink(const char (&order)[8], uint8_t line, const THeader& voucher,
                                        uint8_t row);

// Every row linked to the order line, in each business year from the
// order's to the current one, in link order: the link and the linked row
// (read in the business year of the voucher's date; nullptr when missing or
// when that year has no files). A year without files is passed over. The manager's year is left as it was.
void ForEachLinkedRow(TTopMan& man, const schema::RENFUJ_Record& order, uint8_t line,
                      const std::function<void(const schema::BIZKAP_Record& link, const TRow* row)>& each);

// The sum of the quantities of the rows linked to the order line.
double LinkedQuantity(TTopMan& man, const schema::RENFUJ_Record& order, uint8_t line);

// A line whose linked rows cover its ordered quantity goes to status 5, and
// the order with it once every line is at 5. Records are written where the
// caller's transaction stands; a failed write raises ETranException.
void CloseFulfilledOrder(TTopMan& man, const QByteArray& orderNumber);

} // namespace vouchers
