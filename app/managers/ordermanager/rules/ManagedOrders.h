// What the order manager lists: the customer orders (type 10, qualification
// 7) and offers (qualification 23) with their rows' ordered and delivered
// quantities. A row falls to what is left as delivery notes serve it and is
// linked to each note line (BIZKAP kind 2), so what was delivered is the sum
// of the linked lines and what was ordered the row's quantity plus that.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TTopMan;

namespace managers {

constexpr uint8_t kManagedOrder = 7;
constexpr uint8_t kManagedOffer = 23;

// The state of a row: 0 void or nothing ordered, 1 nothing delivered, 2 a
// part delivered, 3 all delivered.
enum TItemState { kItemNone = 0, kItemOpen = 1, kItemPartly = 2, kItemDelivered = 3 };

struct TManagedItem {
    QByteArray article;
    QString name;
    QString unit;
    double ordered = 0, delivered = 0;
    double unitPrice = 0;
    TItemState state = kItemNone;
};

struct TManagedVoucher {
    vouchers::THeader header{};
    QString partnerName;
    // 0 void or nothing but empty rows, 1 nothing delivered, 2 a part, 3
    // every row delivered.
    int deliveryState = 0;
};

// The vouchers of the kind (7 orders, 23 offers) in key order: valid ones
// (status 1 or 11), or every one but the void with closedToo.
std::vector<TManagedVoucher> ManagedVouchers(TTopMan& man, uint8_t kind, bool closedToo);
// The rows of the voucher with their quantities; an offer's unit price is
// its row's value.
std::vector<TManagedItem> ManagedItems(TTopMan& man, const vouchers::THeader& voucher);
// The delivery state of an order from its rows.
int DeliveryState(const vouchers::THeader& order, const std::vector<TManagedItem>& items);

} // namespace managers
