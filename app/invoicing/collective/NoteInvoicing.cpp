/*
 * Invoices the delivery notes chosen by file position. Run turns positions into entries sorted by
 * paying partner, site and warehouse, and gives each group of neighbours to InvoiceGroup, which
 * claims the notes, collects their rows in the shared assembly_, flags them and saves the invoice
 * in one transaction. A group that fails is rolled back alone, and those committed before it
 * stand. Notes found already invoiced or void gather in passedOver_ and are told at the end. The
 * free functions build filter texts and decide which vouchers a list shows.
 */
#include "app/invoicing/collective/NoteInvoicing.h"

#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/FilterCompiler.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace invoicing {

using vouchers::THeader;
using vouchers::TItemImage;
namespace ops = vouchers::ops;

namespace {

// Partner kind bits: a warehouse partner (kapcs bit 5) that keeps foreign
// stock (kapcs2 bit 0).
constexpr uint8_t kWarehousePartner = 0x20;
constexpr uint8_t kForeignStock = 0x01;

// A quoted filter value with the parts padded: century 20, year 5, month 3, day 7 give
// '2005.03.07'.
QString DateText(const PackedDate& date)
{
    return QStringLiteral("'%1.%2.%3'")
        .arg(int(date.Century) * 100 + int(date.Year), 4, 10, QLatin1Char('0'))
        .arg(int(date.Month), 2, 10, QLatin1Char('0'))
        .arg(int(date.Day), 2, 10, QLatin1Char('0'));
}

PackedDate DateOf(const uint8_t (&date4)[4]) { return PackedDate{date4[0], date4[1], date4[2], date4[3]}; }

bool Later(const uint8_t (&date4)[4], const PackedDate& than)
{
    // Compared from the century down to the day, so a zeroed date is earlier than any real one.
    return std::tie(date4[0], date4[1], date4[2], date4[3]) > std::tie(than.Century, than.Year, than.Month, than.Day);
}

// Copies the first four bytes as they lie, so PackedDate has to keep the order century, year,
// month, day that DateOf reads.
void PutDate(uint8_t (&date4)[4], const PackedDate& date) { std::memcpy(date4, &date, 4); }

bool ReadAt(TTopFile& file, int32_t position, THeader& header)
{
    uint8_t key[255] = {};
    // The length tells the file how large the receiving record is, so it is set before the read.
    file.DataLen = sizeof header;
    return file.GetDirect(position, &header, 0, key);
}

QString NoteNumber(const THeader& note) { return FromCp1250(QByteArrayView(note.bszam, 8)).trimmed(); }

// A delivery note not yet invoiced (nor voided by its invoicing).
bool Uninvoiced(const THeader& note) { return note.btip == 12 && note.stat != 0 && !(note.fejjel & kNoteInvoicedBit); }

} // namespace

QString NotePeriodFilter(bool byPostingDate, const PackedDate& from, const PackedDate& to)
{
    const QString field = byPostingDate ? QStringLiteral("kdatum") : QStringLiteral("tdatum");
    // Both ends belong to the period. The field name fills both places of %1.
    return QStringLiteral("(btip=12) and (stat>0) and (%1>=%2) and (%1<=%3)").arg(field, DateText(from), DateText(to));
}

QString VoucherViewFilter(TVoucherView view, bool validOnly)
{
    const QString stat = validOnly ? QStringLiteral("(stat=1)") : QStringLiteral("(stat>0)");
    // Repeats the status in each term, since "and" binds only its neighbours: types 7 and 8 give
    // "(stat=1) and (btip=7) or (stat=1) and (btip=8)".
    const auto types = [&stat](std::initializer_list<int> btips, const QString& extra = QString()) {
        QStringList terms;
        for (int btip : btips)
            terms << stat + QStringLiteral(" and (btip=%1)").arg(btip) + extra;
        return terms.join(QStringLiteral(" or "));
    };
    switch (view) {
    case TVoucherView::All:
        return stat;
    case TVoucherView::CustomerInvoices:
        return types({1});
    case TVoucherView::SupplierInvoices:
        return types({2});
    case TVoucherView::CashInvoices:
        return types({7, 8});
    case TVoucherView::DeliveryNotes:
        return types({12, 13});
    case TVoucherView::Reservations:
        return types({12}, QStringLiteral(" and (etip=1)"));
    case TVoucherView::Advance:
        // Without nesting "and" binds to its neighbours only: the status
        // goes with each type.
        return validOnly ? types({3, 7}) : QStringLiteral("(btip=3) or (btip=7)");
    }
    return stat;
}

QString SiteFilter(const QString& base, bool siteOnly, const QByteArray& site)
{
    // A program without a site letter has no site's vouchers to keep to.
    if (!siteOnly || site.trimmed().isEmpty())
        return base;
    QString quoted;
    // The site letter becomes part of the filter text, so one that cannot be quoted raises instead
    // of spoiling the condition. Only the first letter of the site is used.
    if (!QuoteFilterValue(FromCp1250(site.left(1)), quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsSzuroAposztrof=A szűrő értékében nem állhat aposztróf (')")));
    const QString own = QStringLiteral("(TelepKod=%1)").arg(quoted);
    return base.isEmpty() ? own : own + QStringLiteral(" and ") + base;
}

bool ListsVoucher(const THeader& header, const schema::UGYFEL_Record* partner, bool notPrintedOnly)
{
    // These four states count as printed here.
    if (notPrintedOnly && (header.stat == 3 || header.stat == 6 || header.stat == 13 || header.stat == 16))
        return false;
    if (header.fejjel & kNoteInvoicedBit)
        return false;
    // Hides a warehouse partner's voucher unless the partner keeps foreign stock. With a null
    // partner the test is passed over and the voucher is listed.
    if (partner && (partner->kapcs & kWarehousePartner) && !(partner->kapcs2 & kForeignStock))
        return false;
    return true;
}

// With callerTransaction a failed save raises, so InvoiceGroup can undo the invoice and the flags
// of its notes together.
TNoteInvoicing::TNoteInvoicing(TDMFkw32& data, const TNoteRunSettings& settings)
    : data_(data), settings_(settings), assembly_(data, TAssemblyOptions{.callerTransaction = true})
{
}

bool TNoteInvoicing::PayingCentre(const schema::UGYFEL_Record& partner, schema::UGYFEL_Record& centre)
{
    // A blank code means that the partner has no paying centre; a code whose record is missing
    // counts the same.
    return !vouchers::IsBlank(partner.fizkozp, 6) && ops::ReadEqual(&data_.Ugyfel(), 0, partner.fizkozp, 6, centre);
}

std::vector<TNoteEntry> TNoteInvoicing::Entries(const std::vector<int32_t>& positions)
{
    std::vector<TNoteEntry> entries;
    for (int32_t position : positions) {
        THeader note{};
        // A position that can no longer be read is left out without being told, unlike a note that
        // is invoiced or void.
        if (!ReadAt(data_.Bizfej(), position, note))
            continue;
        if (!Uninvoiced(note)) {
            passedOver_.Add(NoteNumber(note));
            continue;
        }
        TNoteEntry entry{QByteArray(note.ugyf, 6), note.telep, QByteArray(note.kulso_rakt, 6), position, note};
        schema::UGYFEL_Record partner{}, centre{};
        // The centre's code replaces the partner's, so notes of different partners with the same
        // centre come into one group.
        if (ops::ReadEqual(&data_.Ugyfel(), 0, note.ugyf, 6, partner) && PayingCentre(partner, centre))
            entry.partner = QByteArray(centre.kod, 6);
        entries.push_back(entry);
    }
    // Run joins only neighbouring entries, so equal partners and sites have to stand together.
    // Equal entries keep the order of selection.
    std::stable_sort(entries.begin(), entries.end(), [](const TNoteEntry& a, const TNoteEntry& b) {
        return std::tie(a.partner, a.site, a.warehouse) < std::tie(b.partner, b.site, b.warehouse);
    });
    return entries;
}

bool TNoteInvoicing::WarehousesAgree(const std::vector<TNoteEntry>& entries)
{
    for (size_t n = 1; n < entries.size(); ++n) {
        // The entries are sorted, so comparing neighbours finds each change of warehouse within a
        // partner and site. Warehouses R1, R1, R2 of one partner and site ask once.
        if (entries[n].partner != entries[n - 1].partner || entries[n].warehouse == entries[n - 1].warehouse)
            continue;
        const QString partner = FromCp1250(entries[n].partner).trimmed();
        // With szallkeszl set, differing warehouses are refused outright; otherwise the user
        // decides. Either refusal stops the whole run, not just this partner.
        if (Ert().szallkeszl) {
            PrfStd().Alert(QStringLiteral("rsRaktarNo=A kiválasztott szállítólevelek raktára nem azonos, nem készítheto számla!"),
                           partner);
            return false;
        }
        if (!PrfStd().Confirm(QStringLiteral("rsRaktarYN=A kiválasztott szállítólevelek raktára nem azonos! A számla elkészítheto?"),
                              partner))
            return false;
    }
    return true;
}

bool TNoteInvoicing::Run(const std::vector<int32_t>& positions)
{
    passedOver_ = TPassedOver();
    const std::vector<TNoteEntry> entries = Entries(positions);
    // Checked before the first transaction opens, so a refused run has changed nothing.
    if (entries.empty() || !WarehousesAgree(entries)) {
        TellPassedOver();
        return false;
    }
    try {
        for (size_t first = 0; first < entries.size();) {
            size_t end = first + 1;
            // The group is [first, end). Sites separate groups only when splitBySite is set;
            // warehouses do not.
            while (end < entries.size() && entries[end].partner == entries[first].partner
                   && (!settings_.splitBySite || entries[end].site == entries[first].site))
                ++end;
            InvoiceGroup(entries, first, end);
            first = end;
        }
    } catch (...) {
        // An exception must not swallow the list of notes passed over, so it is told before the
        // exception goes on.
        TellPassedOver();
        throw;
    }
    TellPassedOver();
    return true;
}

void TNoteInvoicing::TellPassedOver()
{
    if (!passedOver_.IsEmpty())
        PrfStd().Alert(passedOver_.Text());
    // Emptied once told, so that the next run does not repeat it.
    passedOver_ = TPassedOver();
}

void TNoteInvoicing::InvoiceGroup(const std::vector<TNoteEntry>& entries, size_t first, size_t end)
{
    // One transaction per group; each way out without Commit leaves the notes and invoices of the
    // group as they were.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QString());
    std::vector<THeader> notes;
    PackedDate fulfilment{};
    QStringList numbers;
    for (size_t n = first; n < end; ++n) {
        // Another workstation may have invoiced the note since it was read.
        const TRecordClaim<THeader> claim(data_.Bizfej(), entries[n].position);
        // The note must still match what was listed and still be open. Otherwise only this note is
        // passed over, and the group goes on with the rest.
        if (!claim.Agrees(entries[n].listed, &THeader::btip, &THeader::bszam, &THeader::bdatum, &THeader::stat,
                          &THeader::fejjel)
            || !Uninvoiced(claim.Current())) {
            passedOver_.Add(NoteNumber(entries[n].listed));
            continue;
        }
        const THeader& note = claim.Current();
        // The invoice takes the latest fulfilment date of its notes: 3, 17 and 9 May give 17 May.
        if (Later(note.tdatum, fulfilment))
            fulfilment = DateOf(note.tdatum);
        notes.push_back(note);
        numbers << NoteNumber(note);
    }
    if (notes.empty())
        return;
    THeader header = InvoiceHeader(notes.back(), fulfilment);
    // InvoiceHeader puts in the note's own partner; the group's partner, perhaps a paying centre,
    // replaces it before Begin reads the partner record.
    std::memcpy(header.ugyf, entries[first].partner.constData(), 6);
    assembly_.Begin(header);
    for (const THeader& note : notes) {
        // The rows are read before the note is flagged, since flagging may invalidate the note.
        AddNoteRows(note);
        FlagInvoiced(note);
    }
    assembly_.SetNoteLines(deliverynotes::NoteNumbersLines(settings_.note, numbers, Sysr().szlamegjt));
    // No invoice (a void partner, no row to invoice): the notes stay as they
    // were, not flagged as invoiced.
    const size_t savedBefore = assembly_.Saved().size();
    try {
        // Returning without Commit also takes back the flags that the loop above has already
        // written.
        if (assembly_.Finish() == 0)
            return;
        transaction.Commit();
    } catch (...) {
        // Rolled back: the group's invoices are not there to print.
        assembly_.ForgetSavedFrom(savedBefore);
        throw;
    }
}

// Takes site, warehouse and delivery data from the one note given, which is the group's last, and
// the payment terms from the partner who pays.
THeader TNoteInvoicing::InvoiceHeader(THeader note, const PackedDate& fulfilment)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(assembly_.Saver().Settings, header, false);
    header.btip = 1;
    header.stat = 1;
    std::memcpy(header.ugyf, note.ugyf, 6);
    header.telep = note.telep;
    header.TelepKod = note.TelepKod;
    std::memcpy(header.kulso_rakt, note.kulso_rakt, 6);
    std::memcpy(header.Paritas, note.Paritas, sizeof header.Paritas);
    header.Fuvar = note.Fuvar;
    std::memcpy(header.kereskedo, note.kereskedo, 6);

    schema::UGYFEL_Record partner{}, centre{};
    // From here the centre's payment mode and days count instead of the note partner's.
    if (ops::ReadEqual(&data_.Ugyfel(), 0, note.ugyf, 6, partner) && PayingCentre(partner, centre))
        partner = centre;
    PackedDate date = TPrfStdDates::Today;
    PackedDate yearEnd;
    TPrfStdBusinessYear::YearEndDatum(yearEnd);
    // The invoice must not be dated after the business year: if the year ends on 31 December and
    // today is 2 January, it gets 31 December.
    if (std::tie(date.Century, date.Year, date.Month, date.Day)
        > std::tie(yearEnd.Century, yearEnd.Year, yearEnd.Month, yearEnd.Day))
        date = yearEnd;
    // bdatum has no century, so three bytes are copied from the year on; the other dates take
    // four.
    std::memcpy(header.bdatum, &date.Year, 3);
    PutDate(header.kdatum, date);
    PutDate(header.edatum, date);
    // The fulfilment date comes from the notes and is not held to the year end.
    PutDate(header.tdatum, fulfilment);
    header.fizmo = Sysr().fiztoltmod ? partner.fizmod : 4;
    // The due date starts as the invoice date, because AddCalendarDays counts on from the value it
    // finds there.
    PutDate(header.fdatum, date);
    AddCalendarDays(settings_.calendar, header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3],
                    partner.fizhat, Sysr().fizhatmod);
    return header;
}

void TNoteInvoicing::AddNoteRows(const THeader& note)
{
    const Tert& ert = Ert();
    const uint16_t movement = settings_.exportInvoice ? ert.szallszld1 : ert.szallszla1;
    schema::UGYFEL_Record notePartner{}, pricing{};
    const bool partnerFound = ops::ReadEqual(&data_.Ugyfel(), 0, note.ugyf, 6, notePartner);
    // Priced for the note's partner unless the setting asks for the paying centre and one is
    // found.
    pricing = notePartner;
    if (settings_.pricing == TNotePricing::PayingCentre && partnerFound)
        PayingCentre(notePartner, pricing);
    // Row numbers start at 1; a number without a stored row is skipped.
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(note, uint8_t(line), key);
        vouchers::TRow row{};
        if (!ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            continue;
        // Packaging rows are left out unless gongyszla is set; the movement gongyelad stays in
        // either way.
        if (Ert().IsPackagingMove(row.kod) && !ert.gongyszla && row.kod != ert.gongyelad)
            continue;
        TRowSource source;
        source.movementCode = movement;
        source.article = QByteArray(row.ckod, 8);
        source.quantity = row.menny;
        // The unit price comes from the row's value: 500 for quantity 4 gives 125, and quantity 0
        // gives 0.
        source.unitPrice = row.menny != 0 ? row.ertek / row.menny : 0;
        source.jobNumber = QByteArray(row.muszam, 12);
        // A summary row may stand for several notes, so it carries neither one row's text nor one
        // note's number.
        if (settings_.summary == TNoteSummary::None) {
            source.text = FromCp1250(QByteArrayView(row.szoveg, 40));
            source.reference = QByteArray(note.bszam, 8);
        }
        // The note's value is taken over unless ertekszam asks for new pricing. A row of value 0
        // is priced in either case.
        if (row.ertek != 0 && !Sysr().ertekszam)
            source.value = row.ertek;
        source.pricingPartner = partnerFound ? &pricing : nullptr;
        const bool foreign = !settings_.currency.trimmed().isEmpty()
                             && FromCp1250(settings_.currency).trimmed() != Sysr().homedev.trimmed();
        if (foreign)
            source.currency = settings_.currency;
        // Without a new row, Rows().back() would be an earlier row, and the steps below would
        // change that one.
        if (!assembly_.AddRow(source))
            continue;
        // Value 40000 at rate 400 gives 100 in the currency; at rate 0 the currency value stays 0.
        if (foreign && settings_.rate != 0)
            assembly_.Rows().back().devertek = assembly_.Rows().back().ertek / settings_.rate;
        // Comes after the currency value is set, because merging adds that up too.
        Summarise();
    }
}

// Folds the row just added into an earlier one as the summary setting asks. It runs after each
// added row, so the earlier rows are already summarised.
void TNoteInvoicing::Summarise()
{
    std::vector<TItemImage>& rows = assembly_.Rows();
    TItemImage& added = rows.back();
    const auto merge = [this, &rows](const auto& same, bool addQuantity) {
        // The bound leaves out the last row, which would otherwise match itself.
        for (size_t n = 0; n + 1 < rows.size(); ++n) {
            if (!same(rows[n]))
                continue;
            TItemImage& into = rows[n];
            if (addQuantity)
                into.menny += rows.back().menny;
            into.ertek += rows.back().ertek;
            into.devertek += rows.back().devertek;
            // The price becomes the average: 2 for 200 and 3 for 330 make 5 for 530, so 106.
            // Summary rows keep quantity 0 and with it price 0.
            into.egysegar = into.menny != 0 ? float(into.ertek / into.menny) : 0;
            assembly_.DropLastRow();
            return true;
        }
        return false;
    };
    // A summary row of the article: quantity 0, one per VAT rate.
    const auto summaryRow = [&](const QByteArray& code) {
        // Comparing the VAT code is enough, because in these modes the earlier rows are all
        // summary rows.
        if (merge([&added](const TItemImage& row) { return row.afa == added.afa; }, false))
            return;
        schema::CTORZS_Record article{};
        const QByteArray fixed = ops::FixedCode(code, 8);
        std::memcpy(added.ckod, fixed.constData(), 8);
        // When the summary article is missing, the row gets its code but keeps the name and unit
        // of the article it came from.
        if (ops::ReadEqual(&data_.Ctorzs(), 0, fixed.constData(), 8, article)) {
            std::memcpy(added.cikkNev, article.cnev, sizeof added.cikkNev);
            std::memcpy(added.me, article.mee, 2);
        }
        added.menny = 0;
        added.egysegar = 0;
    };
    switch (settings_.summary) {
    case TNoteSummary::ByVat:
        summaryRow(Sysr().tckod);
        break;
    case TNoteSummary::OneAmount:
        // Differs from ByVat only in the article code: rows with different VAT codes stay apart
        // here too.
        summaryRow(Ert().cikksumkod);
        break;
    case TNoteSummary::ByArticle:
        merge([&added](const TItemImage& row) { return std::memcmp(row.ckod, added.ckod, 8) == 0; }, true);
        break;
    case TNoteSummary::None:
        break;
    }
}

void TNoteInvoicing::FlagInvoiced(const THeader& note)
{
    TTopMan& man = data_.TopMan;
    THeader header{};
    // A note that cannot be read again aborts, so that no invoice is committed for a note left
    // unflagged.
    if (!ops::ReadEqual(man.Bizfej(), 0, &note, vouchers::kVoucherKeyLength, header))
        ops::AbortWithStatus(man.Bizfej());
    if (Ert().szallkeszl) {
        THeader copy = header;
        int32_t position = 0;
        bool stopped = false;
        if (!vouchers::InvalidateWithSaver(assembly_.Saver(), man, false, 0, stopped, position, copy, header))
            throw EBorvikaException(QString());
        // The invalidation has written the record meanwhile, so it is read again; an update from
        // the older image would overwrite that.
        if (!ops::ReadEqual(man.Bizfej(), 0, &note, vouchers::kVoucherKeyLength, header))
            ops::AbortWithStatus(man.Bizfej());
    } else {
        header.stat = 2;
    }
    // With this bit Uninvoiced refuses the note and ListsVoucher hides it, so it is not invoiced
    // twice.
    header.fejjel |= kNoteInvoicedBit;
    // Remembered before etip is cleared, as it decides whether the rows need clearing too.
    const bool reserved = header.etip != 0;
    header.etip = 0;
    ops::Update(man.Bizfej(), header);
    if (!reserved)
        return;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        vouchers::TRow row{};
        if (!ops::ReadEqual(man.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            continue;
        // The rows carry the reservation mark as well, so it is removed from each row found, not
        // just from the header.
        row.etip = 0;
        ops::Update(man.Biztet(), row);
    }
}

} // namespace invoicing
