// Delivery notes and the invoices that settle them (list SZLMLIS). A note is
// settled by an invoice that refers to it, or else by the first customer
// invoice, in the order of the notes records, whose note text names its
// number.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "schema/records/BIZFEJ.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class TTopFile;
class TTopMan;

namespace deliverynotes {

enum class TDateKind { Voucher, Fulfilment };

struct TNoteInvoiceParams {
    TDateKind dateKind = TDateKind::Voucher;
    PackedDate from;
    PackedDate to;
    QString customer;  // blank: every partner
    QString note;      // blank: every note
    bool settled = true;
    bool unsettled = true;
};

// The invoices named by the note texts, by trimmed note number.
struct TInvoiceMap {
    std::map<QString, schema::BIZFEJ_Record> invoices;
    // One line for each notes record whose invoice header is missing.
    QStringList messages;
};

// Reads every notes record of the year; stop answers true to end early.
TInvoiceMap ReadInvoiceMap(TTopFile& extensions, TTopFile& headers, const std::function<bool()>& stop = {});

// Whether a note header of the scan belongs in the list. A missing partner
// raises EBorvikaException with the lookup's message.
bool AcceptNote(TTopMan& man, const schema::BIZFEJ_Record& note, const TNoteInvoiceParams& params);

// The invoice that settles the note; all zeros when none does.
schema::BIZFEJ_Record FindInvoice(TTopFile& headers, const schema::BIZFEJ_Record& note, const TInvoiceMap& map);
bool IsSettledBy(const schema::BIZFEJ_Record& invoice);

} // namespace deliverynotes
