// The delivery notes of a partner range that invoices have not settled
// (list ELIS03): outgoing notes (type 12) with the quantities the vouchers
// made from them have not taken yet, and incoming notes (type 13) that no
// invoice line takes.
#pragma once

#include "schema/records/BIZFEJ.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class TTopMan;

namespace costs {
class TKltg;
}

namespace deliverynotes {

constexpr uint8_t kOutgoingNote = 12;
constexpr uint8_t kIncomingNote = 13;

struct TUnsettledParams {
    uint8_t kind = kOutgoingNote;
    bool validOnly = true;   // "Csak érvényes szállítólevelek"
    QString partnerFrom;     // blank: open
    QString partnerTo;
};

// An article of an outgoing note with what is left to invoice of it.
struct TNoteArticle {
    QByteArray code; // 8 bytes
    double quantity = 0;
};

struct TUnsettledNote {
    schema::BIZFEJ_Record header{};
    QString partials;                   // numbers of the vouchers made from it, each with a blank
    std::vector<TNoteArticle> articles; // outgoing notes only
};

// The header filter of a run. A partner bound holding a quote cannot be a
// filter value: EBorvikaException "rsSzuroAposztrof".
QString UnsettledNotesFilter(const TUnsettledParams& params);

// Not invoiced collectively yet, of a partner that is a customer-supplier
// and neither a warehouse nor a plant, and without an external warehouse
// or with one that is a partner holding no consigned stock. A missing
// partner makes it ineligible.
bool NoteEligible(TTopMan& man, const schema::BIZFEJ_Record& note);

// An outgoing note: for each of its articles the delivered quantity less
// what the vouchers referring to it took; listed when some article keeps a
// quantity above zero. Articles that only the vouchers hold are left out.
bool ExamineOutgoing(TTopMan& man, const schema::BIZFEJ_Record& note, TUnsettledNote& found);

// An incoming note whose first row is no opening stock and whose article
// the cost engine finds no invoice for.
bool ExamineIncoming(TTopMan& man, costs::TKltg& costs, const schema::BIZFEJ_Record& note);

// The run over the headers in key order; progress is told each header
// passing the filter and answers false to stop.
std::vector<TUnsettledNote> FindUnsettledNotes(TTopMan& man, const TUnsettledParams& params,
                                               const std::function<bool(const schema::BIZFEJ_Record&)>& progress);

} // namespace deliverynotes
