// The row hook of the delivery-note list of the voucher item window: the
// stock each row shows, the two status texts of the selected row, and
// whether a row may be taken over.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <cstdint>

class TTopFile;

namespace vouchers {

// When the list asks.
enum TDeliveryListCall : int { kDeliveryRowShown = 1, kDeliveryRowSelected = 2, kDeliveryRowAccepted = 3 };

// What the hook reads and fills of the list's row and current record.
struct TDeliveryListRow {
    QByteArray article;    // 8
    QByteArray warehouse;  // 6; blank: the article's for the site letter
    float stock = 0;       // shown in the row (filled when shown)
    QByteArray supplier;   // the partner code of the current record (offset 82)
    float value = 0;       // the single at offset 217 of the current record
};

// mode is the width of the list's second column. Shown: with státusz on or
// an active article, in modes 1 and 2, the row gets the article's stock in
// its warehouse (0 without a stock record). Selected: statusPanels get
// "Szállító: <partner name>" and "Cikk neve: <article name>" (the captions
// alone for a missing record). Accepted: true when the mode is not 0 and
// the value is below 0. Every other call is true.
bool DeliveryListRowHook(int kind, uint8_t mode, QStringList* statusPanels, TDeliveryListRow& row, TTopFile& ctorzs,
                         TTopFile& ugyfel, TTopFile& akeszl);

} // namespace vouchers
