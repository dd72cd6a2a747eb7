// The follow-up of supplier orders: the order events of the header derived
// from its lines, the header's and a line's events saved (the closing
// events closing the order, ERT nemrendel closing it with everything), the
// substitute article of a line, and the customer orders a line serves.
#pragma once

#include "app/orders/supplier/rules/Renv02File.h"
#include "base/core/TPrfStdDates.h"
#include "schema/records/RENFUJ.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class TTopMan;

namespace supplierorders {

// The state of an event as a list shows it: 0 unticked, 1 grey, 2 ticked.
using TEventStates = std::array<uint8_t, kMaxEvents>;

// Per event: grey when every line has it at 1, else ticked when every line
// has it at 2, else unticked (an order without lines: every event grey).
TEventStates HeaderEventsOfLines(TTopMan& man, const schema::RENFUJ_Record& order);

struct TEventRules {
    bool threeState = false;   // ERT rendelstep
    uint8_t closeAll = 0;      // ERT nemrendel: 0-based event that closes with everything, 0 none
};

// The header page's own fields, saved with the header's events.
struct TOrderHeaderFields {
    Date3 datum1{}, datum2{}, datum3{};
    uint8_t fizmo = 0;
    QByteArray szallcim;  // 6
    QByteArray muszam;    // 12
};

// Each save below writes the order and its lines in one transaction (the
// caller's when it holds one): whole or not at all. A refused write raises
// ETranException.

// Saves the header events as the list shows them: with the close-all event
// ticked every event of the order and its lines becomes done; with every
// closing event done the order goes to stat 5, an order at 5 otherwise back
// to 4. With fields, the header's own fields go in the same write. The
// header is read in the transaction and updated once; false when it is
// missing. The stat before and after are told back.
bool SaveHeaderEvents(TTopMan& man, const QByteArray& order, TEventStates shown, int eventCount,
                      const TRenv02Texts& texts, const TEventRules& rules, uint8_t& statBefore, uint8_t& statAfter,
                      const TOrderHeaderFields* fields = nullptr);
// Saves a line's events as its list shows them, then the header events
// derived from the lines.
bool SaveLineEvents(TTopMan& man, const QByteArray& order, uint8_t line, const TEventStates& shown, int eventCount,
                    const TRenv02Texts& texts, const TEventRules& rules);
// The header event clicked: its state into that event of every line, then
// the header saved as SaveHeaderEvents saves it.
bool SpreadHeaderEvent(TTopMan& man, const QByteArray& order, int event, uint8_t state, TEventStates shown,
                       int eventCount, const TRenv02Texts& texts, const TEventRules& rules, uint8_t& statBefore,
                       uint8_t& statAfter, const TOrderHeaderFields* fields = nullptr);

// The typed substitute of the line's article: empty when it may be taken,
// else the message.
QString SubstituteRefusal(TTopMan& man, const QByteArray& lineArticle, const QByteArray& typed);
// Takes the substitute (blanks clear it); false when the line is missing.
bool SetSubstitute(TTopMan& man, const QByteArray& order, uint8_t line, const QByteArray& substitute);

// A customer order a line serves: the customer, the order and its open
// quantity of the line's article, in customer order.
struct TLineCustomerOrder {
    QByteArray customer;  // 6
    QByteArray order;     // 8
    double quantity = 0;
};
std::vector<TLineCustomerOrder> LineCustomerOrders(TTopMan& man, const schema::RENFUJ_Record& order,
                                                   const QByteArray& article);

} // namespace supplierorders
