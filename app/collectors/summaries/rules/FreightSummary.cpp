/*
 * Stores freight summaries as BIZGYU records and ties delivery notes to them by writing the
 * summary's code into the note's fuvarossz field, where 0 means no summary. The two save functions
 * do their record and link writes inside one TRecordTransaction, and an error raised on the way
 * leaves before Commit. FreightNotes lists the notes to choose from, and the keys it returns are
 * what the saves and VoucherItemLines use to find the vouchers again. The address and item-line
 * functions only read.
 */
#include "app/collectors/summaries/rules/FreightSummary.h"

#include "app/collectors/rules/CollectorStore.h"
#include "app/collectors/summaries/rules/CollectorRecords.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/TELEPH.h"

#include <cstring>

namespace collectors {
namespace {

// Tested against kapcs2, while the warehouse and trading bits are tested against kapcs.
constexpr uint8_t kForeignWarehouse = 1;  // bit of UGYFEL.kapcs2

void PutText(char* field, int width, const QString& text)
{
    // StoredCode returns exactly width bytes, so the copy fills the field and never runs past it.
    // "AB" in a field of 5 becomes AB and three blanks, with no terminating zero; longer text is
    // cut.
    const QByteArray bytes = StoredCode(text, width);
    std::memcpy(field, bytes.constData(), size_t(width));
}

// The record as every save builds it: from zeros, active, kind 7, the
// current user and today.
schema::BIZGYU_Record SummaryRecord(int32_t code, const TFreightSummary& summary)
{
    schema::BIZGYU_Record record{};
    // Clears the whole record, so fields not set below are stored as zeros. A caller that rewrites
    // an existing record has to carry over what must survive, as SaveChangedFreightSummary does
    // with extazon.
    std::memset(&record, 0, sizeof record);
    record.kod = code;
    record.stat = 1;
    record.tipus = kFreightSummaryKind;
    record.felh = vouchers::UserByte(PrgIni().UserNumber);
    const Date3 today = TPrfStdDates::Today3;
    record.datum[0] = today.Year;
    record.datum[1] = today.Month;
    record.datum[2] = today.Day;
    std::memcpy(record.tdatum, &TPrfStdDates::Today, sizeof record.tdatum);
    PutText(record.ugyf, sizeof record.ugyf, summary.Driver);
    PutText(record.nev, sizeof record.nev, summary.Name);
    PutText(record.rendszam, sizeof record.rendszam, summary.Plate);
    record.ev = uint8_t(PrgIni().YearShort());
    return record;
}

// The links of the ticked notes still found; a refused write raises.
void LinkNotes(TTopMan& man, int32_t code, const std::vector<TVoucherKey>& ticked)
{
    TTopFile* bizfej = man.Bizfej();
    for (const TVoucherKey& key : ticked) {
        vouchers::THeader note{};
        // The read also sets the position and DataLen that the update below works with. A note
        // deleted since it was listed is skipped and does not stop the save.
        if (!ReadByKey(bizfej, 0, key.data(), int(key.size()), note))
            continue;
        note.fuvarossz = code;
        uint8_t buffer[engine::kMaxKeyLength] = {};
        if (!bizfej->btrv(engine::op::kUpdate, &note, 0, buffer))
            RaiseUpdateError();
    }
}

// Every delivery note linked to the summary loses the link.
void UnlinkNotes(TTopMan& man, int32_t code)
{
    TTopFile* bizfej = man.Bizfej();
    vouchers::THeader note{};
    // Each round searches again from the start of the code's group. Clearing fuvarossz changes the
    // key 16 value, so the updated note leaves the group and Get Next would go on from its new
    // place. Three linked notes take three updates and a fourth read that ends the loop.
    for (;;) {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &code, sizeof code);
        key[sizeof code] = kDeliveryNote;
        // Set again in each round, ahead of the read that fills the note.
        bizfej->DataLen = sizeof note;
        if (!bizfej->btrv(engine::op::kGetGreaterOrEqual, &note, 16, key) || note.fuvarossz != code
            || note.btip != kDeliveryNote)
            return;
        note.fuvarossz = 0;
        if (!bizfej->btrv(engine::op::kUpdate, &note, 16, key))
            RaiseUpdateError();
    }
}

void CommitOrRaise(TRecordTransaction& transaction)
{
    // A refused commit raises the update error for new summaries too; the insert error covers the
    // start of the transaction and the insert itself.
    if (!transaction.Commit())
        RaiseUpdateError();
}

bool DateAfter(const uint8_t* date3, const PackedDate& bound)
{
    // Year, month and day are compared as bytes in that order, so the first difference decides:
    // 24-12-31 is not after 25-01-01. Equal dates are not after, which makes the end of the range
    // inclusive.
    const uint8_t other[3] = {bound.Year, bound.Month, bound.Day};
    return std::memcmp(date3, other, 3) > 0;
}

} // namespace

int32_t NextBizgyuCode(TTopMan& man) { return NextCollectorCode(*man.Bizgyu()); }

TFreightSummary LoadFreightSummary(TTopMan& man, int32_t code)
{
    schema::BIZGYU_Record record{};
    man.FindBizgyu(code, &record);
    // The order follows the fields of TFreightSummary: the name, then the driver from ugyf, then
    // the plate.
    return {FieldText(record.nev, sizeof record.nev), FieldText(record.ugyf, sizeof record.ugyf),
            FieldText(record.rendszam, sizeof record.rendszam)};
}

int32_t SaveNewFreightSummary(TTopMan& man, const TFreightSummary& summary, const std::vector<TVoucherKey>& ticked)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseInsertError();
    // The code is taken after the transaction has started and is used for both the record and the
    // links.
    schema::BIZGYU_Record record = SummaryRecord(NextBizgyuCode(man), summary);
    uint8_t key[engine::kMaxKeyLength] = {};
    man.Bizgyu()->DataLen = sizeof record;
    if (!man.Bizgyu()->btrv(engine::op::kInsert, &record, 0, key))
        RaiseInsertError();
    LinkNotes(man, record.kod, ticked);
    CommitOrRaise(transaction);
    return record.kod;
}

void SaveChangedFreightSummary(TTopMan& man, int32_t code, const TFreightSummary& summary,
                               const std::vector<TVoucherKey>& ticked)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseUpdateError();
    // Unlinking comes before linking, so a note that stays ticked gets its link back and an
    // unticked one loses it. In the reverse order the links just written would be cleared again.
    UnlinkNotes(man, code);
    schema::BIZGYU_Record stored{};
    // Besides fetching extazon, this read puts BIZGYU on the record that the update rewrites and
    // sets its DataLen. No other BIZGYU read may come between the two.
    if (!ReadByKey(man.Bizgyu(), 0, &code, sizeof code, stored))
        throw EBorvikaException(Tr(QStringLiteral("rsNotFoundBizgyu=Nem található fuvar (%1)")).arg(code));
    schema::BIZGYU_Record record = SummaryRecord(code, summary);
    // The notes page of the summary stays its own.
    record.extazon = stored.extazon;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!man.Bizgyu()->btrv(engine::op::kUpdate, &record, 0, key))
        RaiseUpdateError();
    LinkNotes(man, code, ticked);
    CommitOrRaise(transaction);
}

std::vector<TFreightNote> FreightNotes(TTopMan& man, const TNoteFilter& filter)
{
    std::vector<TFreightNote> notes;
    TTopFile* bizfej = man.Bizfej();
    vouchers::THeader header{};
    // The key starts with the type and the first date, and the rest stays zero, so the walk begins
    // at the first delivery note of that day.
    uint8_t key[engine::kMaxKeyLength] = {kDeliveryNote, filter.From.Year, filter.From.Month, filter.From.Day};
    bizfej->DataLen = sizeof header;
    const QString partnerFilter = filter.Partner.trimmed();
    for (bool found = bizfej->btrv(engine::op::kGetGreaterOrEqual, &header, 3, key);
         found && header.btip == kDeliveryNote && !DateAfter(header.tdatum + 1, filter.To);
         found = bizfej->btrv(engine::op::kGetNext, &header, 3, key)) {
        const QString partnerCode = FieldText(header.ugyf, sizeof header.ugyf);
        schema::UGYFEL_Record partner{};
        man.FindUgyfel(partnerCode, &partner);
        const bool foreign = partner.kapcs2 & kForeignWarehouse;
        const bool warehouse = partner.kapcs & partner_kind::kWarehouse;
        // Required under each setting of the partner filter. The Trading setting adds no further
        // condition, so warehouses with this bit are listed there as well.
        if (!(partner.kapcs & partner_kind::kTrading))
            continue;
        if ((filter.Partners == TNotePartners::Warehouses && !warehouse)
            || (filter.Partners == TNotePartners::ForeignWarehouses && !foreign))
            continue;
        if (!partnerFilter.isEmpty() && partnerCode != partnerFilter)
            continue;
        // With OnSummaries set, linked notes are listed beside the free ones; they do not replace
        // them.
        if (header.fuvarossz != 0 && !filter.OnSummaries)
            continue;
        TFreightNote note;
        // The same key is later used with key 0 of BIZFEJ to find the note. The cast gives
        // VoucherKeyOf the fixed-length array it takes.
        vouchers::VoucherKeyOf(header, *reinterpret_cast<uint8_t(*)[vouchers::kVoucherKeyLength]>(note.Key.data()));
        // The foreign bit wins: a partner with both bits gets class 3.
        note.ColourClass = foreign ? 3 : warehouse ? 2 : 1;
        note.SummaryCode = header.fuvarossz;
        note.Caption = BizIdShortText(&header, u'b');
        note.PartnerCode = partnerCode;
        note.PartnerName = FieldText(partner.nev, sizeof partner.nev);
        note.PartnerAddress = AddressText(&partner);
        note.DeliveryAddress = DeliveryAddressText(man, header.telep, partner);
        notes.push_back(std::move(note));
        // The partner and site reads leave the position in BIZFEJ alone.
    }
    return notes;
}

QString DeliveryAddressText(TTopMan& man, int siteNumber, const schema::UGYFEL_Record& partner)
{
    if (siteNumber > 0) {
        // The site key is the partner's stored code followed by one byte for the site number.
        uint8_t key[sizeof partner.kod + 1];
        std::memcpy(key, partner.kod, sizeof partner.kod);
        key[sizeof partner.kod] = uint8_t(siteNumber);
        schema::TELEPH_Record site{};
        if (ReadByKey(man.Teleph(), 0, key, sizeof key, site)) {
            const QString city = FieldText(site.varos, sizeof site.varos);
            const QString street = FieldText(site.utca, sizeof site.utca);
            // The first arg fills %1, and the pair then fills %2 and %3 in one step, so a percent
            // sign in the city is not taken for a placeholder. Site 2 reads "2. city, street".
            if (site.telepsor != 0)
                return QStringLiteral("%1. %2, %3").arg(site.telepsor).arg(city, street);
            // A site numbered 0 with neither city nor street falls through to the partner's own
            // address.
            if (!city.isEmpty() || !street.isEmpty())
                return QStringLiteral("%1, %2").arg(city, street);
        }
    }
    return AddressText(&partner);
}

std::vector<TItemLine> VoucherItemLines(TTopMan& man, const TVoucherKey& voucher)
{
    vouchers::THeader header{};
    std::vector<TItemLine> lines;
    // A missing voucher gives an empty list, not an error.
    if (!ReadByKey(man.Bizfej(), 0, voucher.data(), int(voucher.size()), header))
        return lines;
    ForEachItemRow(man, header, [&](const vouchers::TRow& row) {
        const QString code = FieldText(row.ckod, sizeof row.ckod);
        schema::CTORZS_Record article{};
        // A missing article raises here and ends the whole listing, unlike a missing item row,
        // which ForEachItemRow skips.
        man.FindCtorzs(code, &article);
        lines.push_back({code, FieldText(article.cnev, sizeof article.cnev),
                         TPrfStdNumbers::FloatToFixed(row.menny, Sysr().kpmenytiz),
                         FromCp1250(QByteArrayView(row.me, sizeof row.me))});
    });
    return lines;
}

} // namespace collectors
