#include "app/invoicing/deliverynotes/rules/NoteInvoices.h"

#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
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
#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace deliverynotes {
namespace {

namespace op = engine::op;

constexpr uint8_t kCustomerInvoice = 1;
constexpr uint8_t kOutgoingNote = 12;
constexpr uint8_t kWarehouse = 0x20; // kapcs bit 5
constexpr uint8_t kPlant = 0x40;     // kapcs bit 6
constexpr uint8_t kReferenceKey = 5;
constexpr int kVoucherKeyLength = 12;
constexpr int kExtensionFixed = 16;
constexpr int kExtensionRecord = kExtensionFixed + 2000;

QString Trimmed(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

bool Blank(const char* field, int width)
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
    std::memcpy(key.data(), number.data() + first, size_t(std::min<qsizetype>(last - first, 8)));
    return key;
}

auto DateOrder(const PackedDate& d) { return std::tuple(d.Century, d.Year, d.Month, d.Day); }

PackedDate NoteDate(const schema::BIZFEJ_Record& note, TDateKind kind)
{
    PackedDate date;
    if (kind == TDateKind::Fulfilment) {
        std::memcpy(&date, note.tdatum, sizeof date);
        return date;
    }
    PackedDate yearStart;
    TPrfStdBusinessYear::YearStartDatum(yearStart);
    date.Century = yearStart.Century;
    date.Year = note.bdatum[0];
    date.Month = note.bdatum[1];
    date.Day = note.bdatum[2];
    return date;
}

} // namespace

template <size_t N>
size_t TFixedKeyHash<N>::operator()(const std::array<char, N>& key) const noexcept
{
    return qHashBits(key.data(), N);
}
template struct TFixedKeyHash<6>;
template struct TFixedKeyHash<8>;
template struct TFixedKeyHash<12>;

TInvoiceMap ReadInvoiceMap(TTopFile& extensions, TTopFile& headers, const std::function<bool()>& stop)
{
    TInvoiceMap map;
    schema::BIZFEJ_Record referring;
    uint8_t referenceKey[engine::kMaxKeyLength] = {kOutgoingNote};
    headers.DataLen = sizeof referring;
    for (bool on = headers.btrv(op::kGetGreaterOrEqual, &referring, kReferenceKey, referenceKey)
             && referring.htip == kOutgoingNote;
         on; on = headers.btrv(op::kGetNext, &referring, kReferenceKey, referenceKey) && referring.htip == kOutgoingNote) {
        headers.DataLen = sizeof referring;
        std::array<char, kVoucherKeyLength> noteKey;
        noteKey[0] = char(referring.htip);
        std::memcpy(noteKey.data() + 1, referring.hszam, 8);
        std::memcpy(noteKey.data() + 9, referring.hdatum + 1, 3);
        if (map.referring.try_emplace(noteKey, map.headers.size()).second)
            map.headers.push_back(referring);
        if (stop && stop())
            return map;
    }
    QByteArray record(kExtensionRecord, '\0');
    uint8_t key[engine::kMaxKeyLength] = {};
    extensions.DataLen = kExtensionRecord;
    for (bool on = extensions.btrv(op::kGetFirst, record.data(), 0, key); on;
         on = extensions.btrv(op::kGetNext, record.data(), 0, key)) {
        const int length = std::min<int>(extensions.DataLen, kExtensionRecord);
        extensions.DataLen = kExtensionRecord;
        if (stop && stop())
            break;
        schema::EXTEND_Record fixed;
        std::memcpy(&fixed, record.constData(), sizeof fixed);
        if (fixed.btip != kCustomerInvoice || length <= kExtensionFixed)
            continue;
        const QStringList numbers =
            NoteNumbersOfRecordText(QByteArrayView(record).sliced(kExtensionFixed, length - kExtensionFixed));
        if (numbers.isEmpty())
            continue;
        uint8_t headerKey[engine::kMaxKeyLength] = {};
        std::memcpy(headerKey, &fixed.btip, kVoucherKeyLength);
        schema::BIZFEJ_Record invoice;
        headers.DataLen = sizeof invoice;
        if (!headers.btrv(op::kGetEqual, &invoice, 0, headerKey)) {
            // The notes record of a removed invoice settles nothing; the
            // rest of the table still counts.
            Date3 date{fixed.bdatum[0], fixed.bdatum[1], fixed.bdatum[2]};
            map.messages << Tr(QStringLiteral("rsBizfejError=Bizonylat fej olvasás hiba")) + QStringLiteral(": ")
                    + FormatVoucherId(fixed.btip, fixed.bszam, date);
            continue;
        }
        const size_t place = map.headers.size();
        bool named = false;
        for (const QString& number : numbers) {
            const QByteArray stored = ToCp1250(number);
            if (stored.size() <= 8)
                named = map.invoices.try_emplace(NumberKey(stored), place).second || named;
        }
        if (named)
            map.headers.push_back(invoice);
    }
    return map;
}

uint8_t TPartnerKinds::Of(const char (&code)[6])
{
    std::array<char, 6> key;
    std::memcpy(key.data(), code, 6);
    const auto known = kinds_.find(key);
    if (known != kinds_.end())
        return known->second;
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(Trimmed(code, 6), &partner);
    return kinds_.emplace(key, partner.kapcs).first->second;
}

bool AcceptNote(TPartnerKinds& partners, const schema::BIZFEJ_Record& note, const TNoteInvoiceParams& params)
{
    if (note.stat == 0)
        return false;
    if (partners.Of(note.ugyf) & (kWarehouse | kPlant)) {
        if (Blank(note.kulso_rakt, 6) || (partners.Of(note.kulso_rakt) & kWarehouse))
            return false;
    }
    if (!params.customer.trimmed().isEmpty() && Trimmed(note.ugyf, 6) != params.customer.trimmed())
        return false;
    if (!params.note.trimmed().isEmpty() && Trimmed(note.bszam, 8) != params.note.trimmed())
        return false;
    const auto date = DateOrder(NoteDate(note, params.dateKind));
    return DateOrder(params.from) <= date && date <= DateOrder(params.to);
}

schema::BIZFEJ_Record FindInvoice(const schema::BIZFEJ_Record& note, const TInvoiceMap& map)
{
    std::array<char, kVoucherKeyLength> key;
    std::memcpy(key.data(), &note, kVoucherKeyLength);
    const auto referring = map.referring.find(key);
    if (referring != map.referring.end())
        return map.headers[referring->second];
    const auto listed = map.invoices.find(NumberKey(QByteArrayView(note.bszam, 8)));
    if (listed != map.invoices.end())
        return map.headers[listed->second];
    return schema::BIZFEJ_Record{};
}

bool IsSettledBy(const schema::BIZFEJ_Record& invoice) { return !Blank(invoice.bszam, 8); }

} // namespace deliverynotes
