// Customer orders (type 10) reserve stock (FOGLAL) and are fulfilled by
// outgoing delivery notes (type 12) generated when the order is saved. The
// delivery note, the order rows it reduces, their BIZKAP links and the
// order's closing are written inside the order's save transaction: a
// failed save reduces nothing. The reservation notice goes out after the
// commit only.
//
// An order row keeps its fulfilment itself: its quantity and amount fall
// to what is left, its text collects "," + note number + "(" + line + ")",
// and a row with nothing left gets stat 4; an order whose rows are all
// closed gets stat 4.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

#include <functional>
#include <memory>

class TTopMan;

namespace vouchers {

class TTetelSave;

// Writes the reservations of a customer order, one per line of a stock
// article (in the order's external warehouse, else the article's own; no
// more than is free for an article reserved up to its free stock), unless
// the partner takes no reservations (kapcs2 bit 1, "Foglalásmentes").
// False when an insert failed.
bool ReserveOrder(TTopMan& man, const THeader& order);

// Generation modes of the sales parameter "rendeluj".
constexpr char kDeliverFromArticleWarehouse = 'D';
constexpr char kDeliverFromOrderWarehouse = 'R';

// The hooks the voucher header window installs on its saver for customer
// orders (modes "D" and "R"): HookOrderSaved before and after the writing,
// the reservation notice after the commit.
class TOrderFulfilment {
public:
    TOrderFulfilment(TTopMan& man, char mode);
    virtual ~TOrderFulfilment() = default;

    // Installs HookOrderSaved as the saver's OnSave and the notice as its
    // OnAfterSave; the delivery notes are saved with the saver's settings.
    void Install(TTetelSave& saver);

    // Before the writing an order of a partner without reservations is made
    // valid (stat 1); after it, the order's free stock goes into a delivery
    // note of today. False fails the save.
    bool HookOrderSaved(THeader& order, bool before);

    // Installs HookGoodsArrived as the saver's OnSave (incoming delivery
    // notes).
    void InstallForGoodsArrival(TTetelSave& saver);

    // After an incoming delivery note (type 13) is written, what it brought
    // of each article (rows whose movement moves stock) serves the open
    // order rows of the article in its warehouse (by the mode), in partner
    // order, one delivery note per partner; orders left with nothing open
    // are closed. False fails the save.
    bool HookGoodsArrived(THeader& arrival, bool before);

    // Asked for each order row before it is delivered; false keeps it.
    std::function<bool(const TRow& orderRow)> OnReserveCheck;
    std::function<bool(const TRow& orderRow)> OnOrderRowCheck;

protected:
    // Mails that the order's goods were set aside (a seam: nothing yet).
    virtual void MailReservationNotice(const THeader& order, const THeader& deliveryNote);

private:
    bool DeliverFreeStock(const THeader& order);

    TTopMan& man_;
    char mode_;
    TVoucherSettings settings_;
    THeader pendingOrder_{}, pendingNote_{};
    bool noticePending_ = false;
};

} // namespace vouchers
