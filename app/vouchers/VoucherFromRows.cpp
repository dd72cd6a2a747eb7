/*
 * Creates and saves one voucher from a list of rows and the header of an existing voucher. The new
 * header starts as a copy of the template, gets its own type and number and keeps the template's
 * type, number and date as its reference. Movement codes, payment mode and due date are worked out
 * from that header and the partner, then VAT rows may be added, and TTetelSave stores the result.
 * The header's type has to be set early, because nearly every later choice depends on it.
 */
#include "app/vouchers/VoucherFromRows.h"

#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/ParamLists.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WorkCalendar.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace vouchers {
namespace {

constexpr uint8_t kVoucherFromRowsTransfer = 4;
constexpr uint8_t kVoucherFromRowsCash = 3;
constexpr uint8_t kTermFulfilment = 1;
constexpr uint8_t kTermIndividual = 2;

uint8_t PaymentMode(int btip, const schema::UGYFEL_Record& partner)
{
    // With fiztoltmod on, the partner's own mode counts for every type, even if it is 0; otherwise
    // the type alone decides.
    if (Sysr().fiztoltmod)
        return partner.fizmod;
    if (btip == 1 || btip == 2)
        return kVoucherFromRowsTransfer;
    if (btip == 7 || btip == 8)
        return kVoucherFromRowsCash;
    return 0;
}

// The due date from the voucher date (the fulfilment date for a term of
// fulfilment) and the days over the calendar, unless a typed one that
// differs from the voucher date stays.
void DueAfter(THeader& header, const schema::UGYFEL_Record& partner, int days, const QByteArray& calendar)
{
    // Byte 0 is the century and is left out, so a date with only the century filled counts as not
    // typed. The voucher date has no century byte, hence the comparison from byte 1 over three
    // bytes.
    const bool typed = !(header.fdatum[1] == 0 && header.fdatum[2] == 0 && header.fdatum[3] == 0)
        && std::memcmp(header.fdatum + 1, header.bdatum, 3) != 0;
    // A term counted from fulfilment replaces even a typed date.
    if (typed && partner.fizhattip != kTermFulfilment)
        return;
    if (partner.fizhattip == kTermFulfilment) {
        std::memcpy(header.fdatum, header.tdatum, 4);
    } else {
        // The century is derived from the two-digit year before days are added, so that a due date
        // running past the end of a year starts from a complete date.
        header.fdatum[0] = CenturyOf(header.bdatum[0]);
        std::memcpy(header.fdatum + 1, header.bdatum, 3);
    }
    AddCalendarDays(calendar, header.fdatum[0], header.fdatum[1], header.fdatum[2], header.fdatum[3], days,
                    Sysr().fizhatmod);
}

// The first of: the article's (or its group's) assignment, the partner's
// (or its collector's), vevőjovair for qualification 2, the delivery-note
// invoice code for type 12, the type's default.
uint16_t RowMovementCode(const std::vector<TCikkMkod>& articleCodes, const std::vector<TUgyfMkod>& partnerCodes,
                         const THeader& header, bool foreign, const schema::UGYFEL_Record& partner,
                         const schema::CTORZS_Record& article)
{
    // Each source is asked only while the code is still 0, so an earlier assignment is not
    // overwritten by a more general one.
    uint16_t code = ItemMovementCode(articleCodes, partnerCodes, header.btip, false, foreign, partner, article,
                                     header.etip);
    if (code == 0)
        code = AssignedPartnerMovementCode(partnerCodes, header.btip, partner);
    if (code == 0 && header.etip == 2)
        code = Ert().vevojovair;
    if (code == 0 && header.btip == 12)
        code = DeliveryInvoiceMovementCode(1, header.etip, foreign);
    return code != 0 ? code : DefaultMovementCode(header.btip, foreign);
}

} // namespace

bool CreateVoucherFromRows(TTopMan& man, const THeader& tmpl, const std::vector<TVoucherRowInput>& rows,
                           const TVoucherFromRows& options, TTetelSave* saver,
                           uint8_t (&newKey)[kVoucherKeyLength])
{
    // Nothing to do counts as success, but newKey stays unwritten; a caller that may pass no rows
    // cannot rely on it.
    if (rows.empty())
        return true;
    if (rows.size() > size_t(kMaxItems)) {
        PrfStd().Alert(Tr(QStringLiteral("rsTetelszam=Tételszám")) + QStringLiteral(": ") + QString::number(rows.size()));
        return false;
    }
    // Owns the saver made here until the function returns; saver is only a plain pointer to it. A
    // saver passed in stays the caller's.
    std::unique_ptr<TTetelSave> temporary;
    if (!saver) {
        temporary = std::make_unique<TTetelSave>();
        temporary->BindTables(&man);
        saver = temporary.get();
    }

    std::vector<TCikkMkod> articleCodes;
    std::vector<TUgyfMkod> partnerCodes;
    LoadArticleMovementCodes(articleCodes);
    LoadPartnerMovementCodes(partnerCodes);
    QByteArray calendar;
    LoadCalendar(PrgIni().YearText, calendar, false);
    schema::UGYFEL_Record partner{};
    man.FindUgyfel(FromCp1250(QByteArrayView(tmpl.ugyf, 6)), &partner);

    THeader header = tmpl;
    header.btip = options.btip;
    header.htip = tmpl.btip;
    std::memcpy(header.hszam, tmpl.bszam, 8);
    header.hdatum[0] = CenturyOf(tmpl.bdatum[0]);
    std::memcpy(header.hdatum + 1, tmpl.bdatum, 3);
    if (options.fulfilmentFromTemplate)
        std::memcpy(header.tdatum, tmpl.tdatum, 3);
    // Numbering works on the header, so the type set above must already be in place.
    AssignNextVoucherNumber(saver->Settings, man.Bizfej(), header);

    // The first row's currency decides for the whole voucher which movement codes, domestic or
    // foreign, are looked up.
    const bool foreign = !IsBlank(rows[0].deviza, 3);
    TItems items;
    ClearItems(items);
    schema::MOZGAS_Record given{};
    // A fixed movement code is read once and serves all rows; with 0 each row looks up its own
    // below.
    if (options.movementCode != 0)
        man.FindMozgas(options.movementCode, &given);
    for (size_t n = 0; n < rows.size(); ++n) {
        const TVoucherRowInput& input = rows[n];
        schema::CTORZS_Record article{};
        man.FindCtorzs(FromCp1250(QByteArrayView(input.ckod, 8)), &article);
        schema::MOZGAS_Record movement = given;
        if (options.movementCode == 0) {
            man.FindMozgas(RowMovementCode(articleCodes, partnerCodes, header, foreign, partner, article), &movement);
        }
        TItemImage& item = items[n];
        item.kod = movement.kod;
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        std::memcpy(item.fk1, movement.fk1, 4 * 8);
        std::memcpy(item.ckod, input.ckod, 8);
        item.menny = float(input.menny);
        item.ertek = input.ertek;
        std::memcpy(item.deviza, input.deviza, 3);
        item.devertek = input.devertek;
        std::memcpy(item.muszam, input.muszam, 12);
        item.vjel = input.vjel;
        std::memcpy(item.me, input.me, 2);
        item.tettip = input.tettip;
        // A rate of 0 makes the VAT step pass the row over, so an exempt movement gets no VAT row
        // whatever rate the input carries.
        item.afa = IsVatExemptKind(movement) ? 0 : input.afa;
        item.carried218 = input.carried218;
        item.carried219 = input.carried219;
        std::memcpy(item.tdatum, input.tdatum, 3);
        item.carried231 = input.carried231;
        item.carried232 = input.carried232;
        item.carried236 = float(input.carried236);
        std::memcpy(item.szoveg, input.szoveg, 40);
    }

    // With szallfizh on, a voucher made from a delivery note (type 12) keeps the payment mode and
    // due date copied from the template.
    if (options.setPaymentAndDueDate && !(Ert().szallfizh && tmpl.btip == 12)) {
        header.fizmo = PaymentMode(header.btip, partner);
        // Transfers use the partner's own number of days. The other modes take theirs from the
        // fizhatn table, indexed by mode, where 0 days means that the due date is left alone. The
        // size test must come before the lookup.
        if (header.fizmo == kVoucherFromRowsTransfer && partner.fizhattip != kTermIndividual) {
            DueAfter(header, partner, partner.fizhat, calendar);
        } else if (partner.fizhattip != kTermIndividual && header.fizmo < Sysr().fizhatn.size()
                   && Sysr().fizhatn[header.fizmo] != 0) {
            DueAfter(header, partner, Sysr().fizhatn[header.fizmo], calendar);
        }
    }
    // Placed after the calculation, so that the template's date wins when both options are on.
    if (options.dueDateFromTemplate)
        std::memcpy(header.fdatum + 1, tmpl.fdatum + 1, 3);

    // GenerateVatRows raises count by the rows it appends, and SaveNew needs the new total rather
    // than rows.size().
    int count = int(rows.size());
    // The VAT rows refuse a voucher they would take past 255 rows.
    if (options.vatRows
        && !GenerateVatRows(items, man.Mozgas(), man.Ctorzs(), man.Vamtar(), man.Ugyfel(), header, count,
                            Sysr().HomeVatRounding, false, saver->Settings))
        return false;

    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    if (!saver->SaveNew(pos, copy, 1, options.ownTransaction, false, 0, stopped, items, count, header))
        return false;
    // The key is taken only after a successful save, so on failure newKey keeps what the caller
    // had in it.
    VoucherKeyOf(header, newKey);
    return true;
}

} // namespace vouchers
