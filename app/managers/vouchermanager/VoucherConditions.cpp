/*
 * Decides for one header whether it meets the conditions, reading further records only when the
 * header alone cannot tell. VoucherMatches first tests the type, number and partner, then loads
 * the item rows once into TItemEntry copies and tests the item conditions on those, and finishes
 * with value, reference and posting date. The first condition that fails ends the test. Nothing is
 * kept between calls, but the reads move the position in both files passed in.
 */
#include "app/managers/vouchermanager/VoucherConditions.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZVAR.h"

#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace vouchermanager {

namespace {

using vouchers::THeader;
using vouchers::TRow;

// What an item condition looks at of one item row.
struct TItemEntry {
    bool Read = false;  // a row that could not be read matches nothing
    uint16_t Movement = 0;
    QByteArray Article, Debit, Credit, JobNumber, Note;
    bool HasComponents = false;
    uint8_t Line = 0;
};

// Views the whole fixed-width field, blanks included and without looking for a terminator. The
// view owns nothing, so the record must outlive it.
QByteArrayView Field(const char* field, size_t width) { return QByteArrayView(field, qsizetype(width)); }

// Guards the reading of the item rows. A new item condition must be added here as well, or it is
// never tested when given alone.
bool HasItemConditions(const TVoucherConditions& c)
{
    return !c.Article.isEmpty() || c.Movement != 0 || !c.Debit.isEmpty() || !c.Credit.isEmpty()
        || !c.JobNumber.isEmpty() || !c.Note.isEmpty();
}

bool DateGiven(const std::array<uint8_t, 4>& date) { return date != std::array<uint8_t, 4>{}; }

// Century, year, month and day compare in that order, as their two-digit
// texts would.
auto Chronological(const uint8_t* date) { return std::make_tuple(date[0], date[1], date[2], date[3]); }

// The entry of line n is at index n - 1. A row that is not found keeps its default entry, with
// Read false, so the other lines stay in place.
std::vector<TItemEntry> ReadItemEntries(const THeader& header, TTopFile& biztet)
{
    std::vector<TItemEntry> entries(header.tetdb);
    // The counter is an int because a byte would wrap after 255 instead of ending the loop.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[engine::kMaxKeyLength] = {};
        vouchers::RowKeyOf(header, uint8_t(line), *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
        TRow row{};
        TItemEntry& entry = entries[size_t(line - 1)];
        if (!biztet.btrv(engine::op::kGetEqual, &row, 0, key))
            continue;
        entry.Read = true;
        entry.Line = uint8_t(line);
        entry.Movement = row.kod;
        // The texts are copied, since row lives only for this pass of the loop.
        entry.Article = Field(row.ckod, sizeof row.ckod).toByteArray();
        entry.Debit = Field(row.fk1, sizeof row.fk1).toByteArray();
        entry.Credit = Field(row.fk2, sizeof row.fk2).toByteArray();
        entry.JobNumber = Field(row.muszam, sizeof row.muszam).toByteArray();
        entry.Note = Field(row.szoveg, sizeof row.szoveg).toByteArray();
        entry.HasComponents = row.vjel != 0;
    }
    return entries;
}

// The component rows of the item: from the voucher key and the line on,
// while both stay the same.
bool ComponentMatches(const THeader& header, uint8_t line, TTopFile& bizvar, const TVoucherConditions& c)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(header, line, *reinterpret_cast<uint8_t(*)[vouchers::kRowKeyLength]>(key));
    const QByteArray prefix(reinterpret_cast<const char*>(key), vouchers::kRowKeyLength);
    schema::BIZVAR_Record component{};
    for (bool found = bizvar.btrv(engine::op::kGetGreaterOrEqual, &component, 0, key);
         found && std::memcmp(&component, prefix.constData(), size_t(prefix.size())) == 0;
         found = bizvar.btrv(engine::op::kGetNext, &component, 0, key))
        if (TextMatches(Field(component.kckod, sizeof component.kckod), c.Article, c.ArticleExact))
            return true;
    return false;
}

} // namespace

// Exact trims both sides, so a field AB12 filled with blanks equals AB12 but not B1, while the
// contained test finds both. That test takes the text untrimmed, so blanks in it count, and upper
// and lower case differ in both.
bool TextMatches(QByteArrayView field, const QByteArray& text, bool exact)
{
    if (text.isEmpty())
        return true;
    const QByteArrayView wanted = QByteArrayView(text).trimmed();
    return exact ? field.trimmed() == wanted : field.contains(QByteArrayView(text));
}

bool VoucherMatches(const TVoucherConditions& c, const THeader& header, TTopFile& biztet, TTopFile& bizvar)
{
    // These types are turned away before any condition is looked at, even when one of them is the
    // type asked for.
    if (header.btip >= 97 && header.btip <= 99)
        return false;
    if (c.VoucherType != TVoucherConditions::AnyType && header.btip != c.VoucherType)
        return false;
    if (!TextMatches(Field(header.bszam, sizeof header.bszam), c.Number, c.NumberExact)
        || !TextMatches(Field(header.ugyf, sizeof header.ugyf), c.Partner, c.PartnerExact))
        return false;
    if (HasItemConditions(c)) {
        const std::vector<TItemEntry> entries = ReadItemEntries(header, biztet);
        const auto some = [&entries](auto&& holds) {
            for (const TItemEntry& entry : entries)
                if (entry.Read && holds(entry))
                    return true;
            return false;
        };
        if (!c.Article.isEmpty() && !some([&](const TItemEntry& e) {
                // The components are read only when the item's own article does not match and the
                // item has some.
                return TextMatches(e.Article, c.Article, c.ArticleExact)
                    || (e.HasComponents && ComponentMatches(header, e.Line, bizvar, c));
            }))
            return false;
        if (c.Movement != 0 && !some([&](const TItemEntry& e) { return e.Movement == c.Movement; }))
            return false;
        if (!c.Debit.isEmpty() && !some([&](const TItemEntry& e) { return TextMatches(e.Debit, c.Debit, c.DebitExact); }))
            return false;
        if (!c.Credit.isEmpty()
            && !some([&](const TItemEntry& e) { return TextMatches(e.Credit, c.Credit, c.CreditExact); }))
            return false;
        if (!c.JobNumber.isEmpty()
            && !some([&](const TItemEntry& e) { return TextMatches(e.JobNumber, c.JobNumber, c.JobNumberExact); }))
            return false;
        if (!c.Note.isEmpty() && !some([&](const TItemEntry& e) { return TextMatches(e.Note, c.Note, false); }))
            return false;
    }
    // Both bounds are inclusive: with an upper bound of 100, a value of 100 stays and 100.01 goes.
    if (c.ValueTo != 0 && header.ertek > c.ValueTo)
        return false;
    if (c.ValueFrom != 0 && header.ertek < c.ValueFrom)
        return false;
    if (!TextMatches(Field(header.hszam, sizeof header.hszam), c.Reference, c.ReferenceExact))
        return false;
    if (DateGiven(c.DateFrom) && DateGiven(c.DateTo)) {
        // The first and the last day belong to the period: up to 20, 24, 3, 31, a voucher posted
        // on that day is kept and one of 20, 24, 4, 1 is not.
        const auto posted = Chronological(header.kdatum);
        if (posted < Chronological(c.DateFrom.data()) || posted > Chronological(c.DateTo.data()))
            return false;
    }
    return true;
}

} // namespace vouchermanager
