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
#include "base/records/RecordClaim.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TTopMan;

namespace schema {
struct CTORZS_Record;
}

namespace vouchers {

class TTetelSave;

// Writes the reservations of a customer order, one per line of a stock
// article, in the order's external warehouse, else the article's own. The
// article's reservation property (foglal) decides: 0 reserves nothing, 1
// the whole row, 2 (or kjel 2) no more than the warehouse's stock less its
// reservations and open delivery notes. Nothing when the partner takes no
// reservations (kapcs2 bit 1, "Foglalásmentes"). False when an insert
// failed.
bool ReserveOrder(TTopMan& man, const THeader& order);

// For each line of the delivery note, reserves again what is still open of
// the article on valid orders (stat 2) of partners that take reservations:
// the row's quantity less what invoices referring to the order took and
// what this note delivered of it, no more than the line's quantity in all.
// False when an insert failed.
bool ReserveOpenOrders(TTopMan& man, const THeader& deliveryNote);

// Serves an order row from line of a delivery note: the row's quantity and
// amount fall by the quantity, its text collects the note's reference when
// it fits whole, a kind-2 link ties it to the line, and a row with nothing
// left gets stat 4. Inside the caller's transaction; a failed write raises
// ETranException.
void ServeOrderRow(TTopMan& man, TRow& orderRow, double quantity, const THeader& note, int line);
// An order whose rows are all closed gets stat 4; true when it is closed.
bool CloseIfDelivered(TTopMan& man, THeader& order);

// After rows of the order were served: its reservations go and are made
// again for what is left, or the order closes when nothing is. False when
// a reservation could not be written.
bool RenewOrderReservations(TTopMan& man, const TVoucherSettings& settings, THeader& order);

// Generation modes of the sales parameter "rendeluj".
constexpr char kDeliverFromArticleWarehouse = 'D';
constexpr char kDeliverFromOrderWarehouse = 'R';
constexpr char kSplitFulfilledOrders = 'C';

// The hooks the voucher header window installs on its saver for customer
// orders (modes "D" and "R"): HookOrderSaved before and after the writing,
// the reservation notice after the commit.
class TOrderFulfilment {
public:
    TOrderFulfilment(TTopMan& man, char mode);
    virtual ~TOrderFulfilment() = default;

    // The hooks of the voucher type under the mode, as the voucher header
    // window installs them: modes "D" and "R" HookOrderSaved for customer
    // orders and HookGoodsArrived for incoming delivery notes, mode "C"
    // HookOrderClose for delivery notes. False when none applies.
    bool InstallFor(TTetelSave& saver, int btip);

    // Installs HookOrderSaved as the saver's OnSave and the notice as its
    // OnAfterSave, each after the handler the saver had; the delivery notes
    // are saved with the saver's settings.
    void Install(TTetelSave& saver);

    // Before the writing an order of a partner without reservations is made
    // valid (stat 1); after it, the order's free stock goes into a delivery
    // note of today (with rendteljes an order short of stock waits for its
    // advance, stat 5), and an order of stat 5 gets its advance invoice,
    // numbered by előlegazon. False fails the save.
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

    // Mode "C": installs HookOrderClose as the saver's OnSave.
    void InstallOrderClose(TTetelSave& saver);
    // After a delivery note referring to an order is written, the order's
    // reservations of the articles delivered go; an order left without
    // reservations is closed (stat 4 on its rows and header).
    bool HookOrderClose(THeader& note, bool before);

    // Reservation from orders: the free stock of the warehouse (blank: the
    // default warehouse, whose stock records carry a blank code) less the
    // reservations (blank: of every warehouse) goes into reserving delivery
    // notes (qualification 1) for the open rows of customer orders. The
    // articles walked are the valid ones of record type 5 that move stock
    // and have a reservation property, in code order; their open rows (stat
    // 1 to 3, quantity above 0, partners taking reservations) are served in
    // the order partner, article, order, line, 250 articles at a time. A
    // partner's rows go on one note, a further one past 255 lines, fulfilled
    // at the latest row's date; its notes and the order rows they reduce go
    // in one transaction. progress gets the articles done and their count.
    // False when a note could not be saved (the partners before it stay).
    // The free stock is read again in each partner's transaction; rows it
    // no longer covers because another workstation reserved meanwhile are
    // passed over and named.
    bool DistributeFreeStock(const QByteArray& warehouse, const std::function<void(int done, int total)>& progress = {});

    // Asked for each order row before it is delivered; false keeps it.
    std::function<bool(const TRow& orderRow)> OnReserveCheck;
    std::function<bool(const TRow& orderRow)> OnOrderRowCheck;
    // The advance invoice's amount and text for an order of stat 5; by
    // default the order's value and no text.
    std::function<double(const THeader& order)> AdvanceAmount;
    std::function<QString(const THeader& order)> AdvanceText;

protected:
    // Mails that the order's goods were set aside (MailFoglal), after the
    // commit; failures are ignored.
    virtual void MailReservationNotice(const THeader& order, const THeader& deliveryNote);

private:
    // Installs the hook as the saver's OnSave after the one it had.
    void Chain(TTetelSave& saver, bool (TOrderFulfilment::*hook)(THeader&, bool));
    bool DeliverFreeStock(const THeader& order);
    bool SaveAdvanceInvoice(const THeader& order);
    // Serves the open order rows of the articles (quantity each) in the
    // warehouse, one delivery note per partner.
    bool ServeOpenOrders(const std::map<QByteArray, double>& quantities, const char* warehouse);
    // One batch of DistributeFreeStock: the rows served from the free
    // quantities of their articles, partner by partner.
    bool ReserveForPartners(std::vector<TRow>& rows, std::map<QByteArray, double>& free, const QByteArray& warehouse);
    double FreeForOrder(const TRow& row, const schema::CTORZS_Record& article, const THeader& order);
    bool ShortOfStock(const THeader& order);
    bool RenewReservations(THeader& order);
    // Names the rows passed over, once.
    void TellPassedOver();

    TTopMan& man_;
    char mode_;
    TVoucherSettings settings_;
    THeader pendingOrder_{}, pendingNote_{};
    bool noticePending_ = false;
    TPassedOver passedOver_;
};

} // namespace vouchers
