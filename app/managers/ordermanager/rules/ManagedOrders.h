// What the order manager lists: the customer orders (type 10, qualification
// 7) and offers (qualification 23) with their rows' ordered and delivered
// quantities. A row falls to what is left as delivery notes serve it and is
// linked to each note line (BIZKAP kind 2), so what was delivered is the sum
// of the linked lines and what was ordered the row's quantity plus that.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>

#include <optional>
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
    // delivered (DeliveryState).
    int deliveryState = 0;
};

// The vouchers of the kind (7 orders, 23 offers) in key order: valid ones
// (status 1 or 11), or every one but the void with closedToo.
std::vector<TManagedVoucher> ManagedVouchers(TTopMan& man, uint8_t kind, bool closedToo);
// The partner's vouchers of the kind by BIZFEJ key 2: orders of status 1, of
// any status with closedToo; offers of any status but 0.
std::vector<TManagedVoucher> PartnerVouchers(TTopMan& man, const QByteArray& partner, uint8_t kind, bool closedToo);
// The vouchers of the kind with a valid row of the article (BIZTET key 5),
// once per such row: orders of status 1, of any status with closedToo;
// offers whatever their status.
std::vector<TManagedVoucher> ArticleVouchers(TTopMan& man, const QByteArray& article, uint8_t kind, bool closedToo);

// The order and offer lists show status 1 and 11, the rest only with the
// closed ones; a closed one is drawn blue.
bool ListedVoucher(uint8_t status, bool closedToo);
bool DrawnClosed(uint8_t status);

// The image of an order's delivery state or a row's state: 0 image 17,
// 1 image 0, 2 image 16, 3 image 44; an offer's is 0 when valid, else 16.
int StateImage(int state);
int OfferImage(uint8_t status);

// The texts of an item row: a quantity with two decimals, a blank and the
// unit; the unit price with two decimals.
QString QuantityText(double quantity, const QString& unit);
QString PriceText(double price);

// What the window keeps with its placement (20 bytes): the active left page,
// then the order chosen in the orders, partners, articles and offers lists.
struct TOrderManagerView {
    static constexpr int Size = 20;
    int32_t page = 0;
    int32_t orders = 0, partners = 0, articles = 0, offers = 0;
    QByteArray Encode() const;
    // Nothing for bytes of another length or a page outside 0 to 3.
    static std::optional<TOrderManagerView> Decode(const QByteArray& bytes);
    bool operator==(const TOrderManagerView&) const = default;
};
// The rows of the voucher with their quantities; an offer's unit price is
// its row's value.
std::vector<TManagedItem> ManagedItems(TTopMan& man, const vouchers::THeader& voucher);
// The delivery state of an order from its rows: counted are the rows with
// nothing ordered, the fully and the partly delivered ones (rows with nothing
// delivered are not). Only empty rows give 0, full rows and no partly
// delivered one 3, a partly delivered one 2, nothing delivered 1; a void
// order is 0.
int DeliveryState(const vouchers::THeader& order, const std::vector<TManagedItem>& items);

} // namespace managers
