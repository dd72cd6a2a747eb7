/*
 * Sums what the delivery notes listed in a customer-order row hold of its article. Entries parses
 * the row's text, ReadNote finds a note's header by its number, and ListedQuantity adds up the
 * matching lines for the reserved, invoiced and demand figures. Nothing is cached: each call
 * parses the text and reads the records again.
 */
#include "app/orders/sales/rules/TErtStd.h"

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QList>

#include <cmath>
#include <cstring>

namespace orders {

namespace {

namespace op = engine::op;

constexpr uint8_t kErtStdDeliveryNote = 12;
constexpr uint8_t kErtStdReservingNote = 1;
constexpr uint8_t kInvoicedNote = 0x08;  // header flag byte (fejjel) bit 3

struct TEntry {
    QByteArray number;  // 8 characters, blank-padded
    int line = 0;       // 0: the whole note
};

QList<TEntry> Entries(const vouchers::TRow& item)
{
    QList<TEntry> entries;
    for (const QByteArray& part : QByteArray(item.szoveg, sizeof item.szoveg).split(',')) {
        const QByteArray text = part.trimmed();
        if (text.isEmpty())
            continue;
        TEntry entry;
        const qsizetype open = text.indexOf('(');
        entry.number = (open < 0 ? text : text.left(open)).trimmed().left(8).leftJustified(8, ' ');
        if (open >= 0) {
            const qsizetype close = text.indexOf(')', open);
            bool ok = false;
            // Without a closing bracket the rest of the entry is tried as the line number.
            entry.line = text.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt(&ok);
            if (!ok || entry.line <= 0)
                continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

TErtStd::TErtStd(TTopMan& man) : man_(man)
{
    man.ForceNew = true;
    notes_ = man.Bizfej();
}

QList<QByteArray> ListedNoteNumbers(const vouchers::TRow& item)
{
    QList<QByteArray> numbers;
    for (const TEntry& entry : Entries(item))
        numbers.push_back(entry.number);
    return numbers;
}

bool TErtStd::ReadNote(const QByteArray& number, vouchers::THeader& note)
{
    // The key is type and number followed by zeros, so the search lands on the first note of that
    // number whatever its date. It can also land on a later record, hence the comparison of both
    // fields.
    uint8_t key[255] = {kErtStdDeliveryNote};
    std::memcpy(key + 1, number.constData(), 8);
    return notes_->btrv(op::kGetGreaterOrEqual, &note, 0, key) && note.btip == kErtStdDeliveryNote
        && std::memcmp(note.bszam, number.constData(), 8) == 0;
}

double TErtStd::ListedQuantity(const vouchers::TRow& item, TNoteKind kind, bool wholeNotesOnly)
{
    double sum = 0;
    for (const TEntry& entry : Entries(item)) {
        vouchers::THeader note{};
        if ((wholeNotesOnly && entry.line != 0) || !ReadNote(entry.number, note))
            continue;
        if (kind == TNoteKind::Reserving ? note.etip != kErtStdReservingNote : !(note.fejjel & kInvoicedNote))
            continue;
        // A named line makes a loop of one pass; if the note lacks it, the exact read fails and
        // adds nothing.
        const int first = entry.line != 0 ? entry.line : 1;
        const int last = entry.line != 0 ? entry.line : note.tetdb;
        for (int line = first; line <= last; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(note, uint8_t(line), rowKey);
            vouchers::TRow row{};
            if (man_.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey) && std::memcmp(row.ckod, item.ckod, 8) == 0)
                sum += std::fabs(row.menny);
        }
    }
    return sum;
}

double TErtStd::ReservedQuantity(const vouchers::TRow& item, bool wholeNotesOnly)
{
    return ListedQuantity(item, TNoteKind::Reserving, wholeNotesOnly);
}

double TErtStd::InvoicedQuantity(const vouchers::TRow& item)
{
    return ListedQuantity(item, TNoteKind::Invoiced, false);
}

// With 4 reserved, 3 invoiced and 5 still open the demand is 12.
double TErtStd::DemandQuantity(const vouchers::TRow& item)
{
    return ReservedQuantity(item, false) + InvoicedQuantity(item) + item.menny;
}

double TErtStd::ReferencedUnitPrice(const vouchers::TRow& item)
{
    const QList<TEntry> entries = Entries(item);
    vouchers::THeader note{};
    if (entries.isEmpty() || !ReadNote(entries.front().number, note) || note.etip != kErtStdReservingNote)
        return 0;
    double price = 0;
    // The entry's own line number plays no part here. A later match replaces an earlier one; a
    // value of 1000 for 4 gives 250.
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(note, uint8_t(line), rowKey);
        vouchers::TRow row{};
        if (man_.Biztet()->btrv(op::kGetEqual, &row, 0, rowKey) && std::memcmp(row.ckod, item.ckod, 8) == 0
            && row.menny > 0)
            price = row.ertek / row.menny;
    }
    return price;
}

} // namespace orders
