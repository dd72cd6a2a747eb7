/*
 * Decides which outgoing delivery notes belong in a listing and which invoice settles each.
 * ReadInvoiceMap reads the files once and builds two look-ups, one by the note a voucher refers
 * to, one by the note numbers written in notes records; both hold places in one vector of headers.
 * FindInvoice then answers from memory, trying the reference before the number, and IsSettledBy
 * judges its result by the voucher number. The look-ups are sorted last, so the map must be read
 * to its end before it is searched. TNoteFilter works apart from the map and keeps the partner
 * kinds it has read.
 */
#include "app/invoicing/deliverynotes/rules/NoteInvoices.h"

#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/invoicing/deliverynotes/rules/UnsettledNotes.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/helpers/TextHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/EXTEND.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace deliverynotes {
namespace {

namespace op = engine::op;

constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kWarehouse = 0x20; // kapcs bit 5
constexpr uint8_t kPlant = 0x40;     // kapcs bit 6
constexpr uint8_t kReferenceKey = 5;
// One byte of type, eight of number and three of date (year, month, day): the bytes a BIZFEJ
// record begins with, so a key can be copied straight from a header.
constexpr int kVoucherKeyLength = 12;
constexpr int kExtensionFixed = 16;
constexpr int kExtensionRecord = kExtensionFixed + 2000;

QString Trimmed(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

bool NoteInvoicesBlank(const char* field, int width)
{
    return std::all_of(field, field + width, [](char c) { return c == ' ' || c == 0; });
}

// A number trimmed and blank-padded to the 8 characters of a voucher number.
std::array<char, 8> NumberKey(QByteArrayView number)
{
    std::array<char, 8> key;
    key.fill(' ');
    qsizetype first = 0, last = number.size();
    while (first < last && (number[first] == ' ' || number[first] == 0))
        ++first;
    while (last > first && (number[last - 1] == ' ' || number[last - 1] == 0))
        --last;
    // Longer input is cut to 8 characters, so the caller must drop longer numbers first, or one
    // could pass for another note. "  1234" and "1234" both become "1234" and four blanks.
    std::memcpy(key.data(), number.data() + first, size_t(std::min<qsizetype>(last - first, 8)));
    return key;
}

// The century is compared first, so 19, 99, 12, 31 comes before 20, 0, 1, 1.
auto DateOrder(const PackedDate& d) { return std::tuple(d.Century, d.Year, d.Month, d.Day); }

PackedDate NoteDate(const schema::BIZFEJ_Record& note, TDateKind kind, uint8_t century)
{
    PackedDate date;
    // The fulfilment date is stored with its century and is copied whole; the voucher date has
    // only year, month and day and takes the century given.
    if (kind == TDateKind::Fulfilment) {
        std::memcpy(&date, note.tdatum, sizeof date);
        return date;
    }
    date.Century = century;
    date.Year = note.bdatum[0];
    date.Month = note.bdatum[1];
    date.Day = note.bdatum[2];
    return date;
}

} // namespace

namespace {

using TVoucherKey = std::array<char, kVoucherKeyLength>;

// Sorts the look-up by key and keeps the first entry of each key.
template <size_t N>
void KeepFirstOfEachKey(std::vector<std::pair<std::array<char, N>, size_t>>& lookup)
{
    // The sort must be stable: entries arrive in reading order, and unique keeps the front one of
    // equals. If places 4 and 7 stand under the same number, 4 stays.
    std::stable_sort(lookup.begin(), lookup.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lookup.erase(std::unique(lookup.begin(), lookup.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                 lookup.end());
}

template <size_t N>
const size_t* PlaceOf(const std::vector<std::pair<std::array<char, N>, size_t>>& lookup, const std::array<char, N>& key)
{
    // Binary search, valid only after KeepFirstOfEachKey. The pointer leads into the look-up and
    // lasts until that vector changes.
    const auto found = std::lower_bound(lookup.begin(), lookup.end(), key,
                                        [](const auto& entry, const auto& wanted) { return entry.first < wanted; });
    return found != lookup.end() && found->first == key ? &found->second : nullptr;
}

// The headers of the given vouchers by key 0. Invoices made together are
// numbered together, so the one wanted is most often the record after the
// one before: a Get Next is tried before a search.
std::unordered_map<TVoucherKey, schema::BIZFEJ_Record, TFixedKeyHash<kVoucherKeyLength>>
ReadHeadersInKeyOrder(TTopFile& headers, std::vector<TVoucherKey> keys, const std::function<bool()>& stop)
{
    // Several notes records may name one invoice, so equal keys are read once. The ascending order
    // is what gives Get Next its chance.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::unordered_map<TVoucherKey, schema::BIZFEJ_Record, TFixedKeyHash<kVoucherKeyLength>> found;
    found.reserve(keys.size());
    bool positioned = false;
    for (const TVoucherKey& wanted : keys) {
        if (stop && stop())
            break;
        schema::BIZFEJ_Record header;
        uint8_t key[engine::kMaxKeyLength] = {};
        headers.DataLen = sizeof header;
        // With 101, 102 and 105 wanted from an unbroken series, 101 is searched, 102 comes by Get
        // Next, and for 105 Get Next brings 103, so a search follows.
        bool read = positioned && headers.btrv(op::kGetNext, &header, 0, key)
                    && std::memcmp(&header, wanted.data(), kVoucherKeyLength) == 0;
        if (!read) {
            std::memcpy(key, wanted.data(), kVoucherKeyLength);
            headers.DataLen = sizeof header;
            read = headers.btrv(op::kGetEqual, &header, 0, key);
        }
        // After a failed search there is no record to step on from, so the next key is searched
        // directly.
        positioned = read;
        if (read)
            found.emplace(wanted, header);
    }
    return found;
}

} // namespace

TInvoiceMap ReadInvoiceMap(TTopFile& extensions, TTopFile& headers, const std::function<bool()>& stop)
{
    TInvoiceMap map;
    schema::BIZFEJ_Record referring;
    // The type followed by zeros sorts before every reference of that type, so the first read
    // lands on the first of them.
    uint8_t referenceKey[engine::kMaxKeyLength] = {kOutgoingNote};
    headers.DataLen = sizeof referring;
    for (bool on = headers.btrv(op::kGetGreaterOrEqual, &referring, kReferenceKey, referenceKey)
             && referring.htip == kOutgoingNote;
         on; on = headers.btrv(op::kGetNext, &referring, kReferenceKey, referenceKey) && referring.htip == kOutgoingNote) {
        headers.DataLen = sizeof referring;
        std::array<char, kVoucherKeyLength> noteKey;
        noteKey[0] = char(referring.htip);
        std::memcpy(noteKey.data() + 1, referring.hszam, 8);
        // The first byte of hdatum, the century, is left out, because the note's own key has none.
        std::memcpy(noteKey.data() + 9, referring.hdatum + 1, 3);
        map.referring.emplace_back(noteKey, map.headers.size());
        map.headers.push_back(referring);
        if (stop && stop())
            return map;
    }
    // The notes records first, then the headers of the invoices they name
    // in key order, then the numbers in the records' order (the first
    // record naming a number keeps it).
    struct TNamed {
        TVoucherKey invoice;
        Date3 date;
        QList<QByteArray> numbers;
    };
    std::vector<TNamed> named;
    QByteArray record(kExtensionRecord, '\0');
    uint8_t key[engine::kMaxKeyLength] = {};
    extensions.DataLen = kExtensionRecord;
    for (bool on = extensions.btrv(op::kGetFirst, record.data(), 0, key); on;
         on = extensions.btrv(op::kGetNext, record.data(), 0, key)) {
        // The read puts the record's real length in DataLen, so it is taken before DataLen is set
        // back to the buffer size. Bytes past it may be left from a longer record read earlier.
        const int length = std::min<int>(extensions.DataLen, kExtensionRecord);
        extensions.DataLen = kExtensionRecord;
        if (stop && stop())
            return map;
        schema::EXTEND_Record fixed;
        std::memcpy(&fixed, record.constData(), sizeof fixed);
        if (fixed.btip != kCustomerInvoice || length <= kExtensionFixed)
            continue;
        QList<QByteArray> numbers =
            NoteNumbersOfRecordText(QByteArrayView(record).sliced(kExtensionFixed, length - kExtensionFixed));
        if (numbers.isEmpty())
            continue;
        TVoucherKey invoice;
        // Copies 12 bytes from btip on, across the number and the date that follow it in the
        // record.
        std::memcpy(invoice.data(), &fixed.btip, kVoucherKeyLength);
        named.push_back({invoice, Date3{fixed.bdatum[0], fixed.bdatum[1], fixed.bdatum[2]}, std::move(numbers)});
    }
    std::vector<TVoucherKey> keys;
    keys.reserve(named.size());
    for (const TNamed& one : named)
        keys.push_back(one.invoice);
    const auto invoices = ReadHeadersInKeyOrder(headers, std::move(keys), stop);
    // stop must go on answering true once it has: the header read may have ended early, and the
    // invoices it did not reach would be reported as missing below.
    if (stop && stop())
        return map;
    for (const TNamed& one : named) {
        const auto invoice = invoices.find(one.invoice);
        if (invoice == invoices.end()) {
            // The notes record of a removed invoice settles nothing; the
            // rest of the table still counts.
            map.messages << Tr(QStringLiteral("rsBizfejError=Bizonylat fej olvasás hiba")) + QStringLiteral(": ")
                    + FormatVoucherId(kCustomerInvoice, one.invoice.data() + 1, one.date);
            continue;
        }
        // The place is taken before the header is added, and it is an index because the vector may
        // move its elements as it grows.
        const size_t place = map.headers.size();
        for (const QByteArray& number : one.numbers)
            if (number.size() <= 8)
                map.invoices.emplace_back(NumberKey(number), place);
        map.headers.push_back(invoice->second);
    }
    KeepFirstOfEachKey(map.referring);
    KeepFirstOfEachKey(map.invoices);
    return map;
}

uint8_t TPartnerKinds::Of(const char (&code)[6])
{
    std::array<char, 6> key;
    std::memcpy(key.data(), code, 6);
    const auto known = kinds_.find(key);
    if (known != kinds_.end())
        return known->second;
    // If the look-up raises, nothing is stored, and the same code is looked up again the next
    // time.
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(Trimmed(code, 6), &partner);
    return kinds_.emplace(key, partner.kapcs).first->second;
}

TNoteFilter::TNoteFilter(TTopMan& man, const TNoteInvoiceParams& params) : partners_(man), params_(params)
{
    // Accepts compares these with trimmed fields, so they are trimmed the same way here.
    params_.customer = params_.customer.trimmed();
    params_.note = params_.note.trimmed();
    PackedDate yearStart;
    TPrfStdBusinessYear::YearStartDatum(yearStart);
    century_ = yearStart.Century;
}

bool TNoteFilter::Accepts(const schema::BIZFEJ_Record& note)
{
    if (note.stat == 0)
        return false;
    // A note to a warehouse or plant counts only if it names an external warehouse partner that is
    // not itself a warehouse. This runs before the customer and date tests, so a missing partner
    // raises even for a note those would refuse.
    if (partners_.Of(note.ugyf) & (kWarehouse | kPlant)) {
        if (NoteInvoicesBlank(note.kulso_rakt, 6) || (partners_.Of(note.kulso_rakt) & kWarehouse))
            return false;
    }
    if (!params_.customer.isEmpty() && Trimmed(note.ugyf, 6) != params_.customer)
        return false;
    if (!params_.note.isEmpty() && Trimmed(note.bszam, 8) != params_.note)
        return false;
    const auto date = DateOrder(NoteDate(note, params_.dateKind, century_));
    // Both ends of the period belong to it.
    return DateOrder(params_.from) <= date && date <= DateOrder(params_.to);
}

schema::BIZFEJ_Record FindInvoice(const schema::BIZFEJ_Record& note, const TInvoiceMap& map)
{
    TVoucherKey key;
    std::memcpy(key.data(), &note, kVoucherKeyLength);
    // A voucher that refers to the note wins over an invoice that only names its number in the
    // text.
    if (const size_t* place = PlaceOf(map.referring, key))
        return map.headers[*place];
    if (const size_t* place = PlaceOf(map.invoices, NumberKey(QByteArrayView(note.bszam, 8))))
        return map.headers[*place];
    return schema::BIZFEJ_Record{};
}

// The all-zero header FindInvoice returns for no match counts as blank here, because zero bytes
// are treated like spaces.
bool IsSettledBy(const schema::BIZFEJ_Record& invoice) { return !NoteInvoicesBlank(invoice.bszam, 8); }

} // namespace deliverynotes
