// The quantities of a customer-order row by the delivery notes its text
// lists: "," separated entries, each a note number (8 characters) that may
// be followed by "(" line ")". An entry with a line names that line of the
// note, one without it every line of the note; only lines of the row's own
// article count. The reservation from orders appends such entries as it
// serves the row, whose quantity falls to what is left.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>

class TTopFile;
class TTopMan;

namespace orders {

class TErtStd {
public:
    // The notes are looked up through a header file of their own: the
    // caller may be walking the headers.
    explicit TErtStd(TTopMan& man);

    // The quantity on the listed reserving notes (qualification 1); with
    // wholeNotesOnly the entries naming a line are skipped.
    double ReservedQuantity(const vouchers::TRow& item, bool wholeNotesOnly);
    // The quantity on the listed notes whose header flag bit 3 is set.
    double InvoicedQuantity(const vouchers::TRow& item);
    // What the customer asked for: the row's open quantity and every listed
    // note, whole or by line, reserved or invoiced.
    double DemandQuantity(const vouchers::TRow& item);
    // The unit price of the article on the first listed note (a reserving
    // one): the value over the quantity of its last line of the article
    // with a quantity above 0; 0 otherwise.
    double ReferencedUnitPrice(const vouchers::TRow& item);

private:
    enum class TNoteKind { Reserving, Invoiced };
    double ListedQuantity(const vouchers::TRow& item, TNoteKind kind, bool wholeNotesOnly);
    bool ReadNote(const QByteArray& number, vouchers::THeader& note);

    TTopMan& man_;
    TTopFile* notes_;
};

// The note numbers a row's text lists, in their order.
QList<QByteArray> ListedNoteNumbers(const vouchers::TRow& item);

} // namespace orders
