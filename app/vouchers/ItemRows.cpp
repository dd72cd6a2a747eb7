// The item rows writer: turns the item images of a voucher into BIZTET rows
// with their side rows (currency rows, component rows, batch rows, the
// currency mirror), books storage boxes and links advance invoices, after
// removing what the previous version of the voucher wrote. Runs inside the
// save's transaction.
#include "app/stock/Locations.h"
#include "app/vouchers/BatchStock.h"
#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/HeldForSave.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VatRows.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vouchers {
namespace {

constexpr int kCompanionKindOffset = 149;  // article byte: 3 = needs a companion voucher
constexpr uint8_t kConsignmentBit = 0x20;
constexpr double kBatchTolerance = 0.00001;
constexpr uint8_t kOut = 1, kIn = 2;

// Reads one byte of the record image by its offset from the start, so the offset constant depends
// on the record's layout.
uint8_t ArticleByte(const schema::CTORZS_Record& article, int offset)
{
    return reinterpret_cast<const uint8_t*>(&article)[offset];
}

// A blank currency counts as the home currency. Three bytes of homedev are compared, so it must
// hold a full three-letter code.
bool IsForeignCurrency(const TItemImage& item, const QByteArray& homedev)
{
    if (IsBlank(item.deviza, 3))
        return false;
    return std::memcmp(item.deviza, homedev.constData(), 3) != 0;
}

// Builds the row from nothing: cleared, then given the voucher key, which is the common beginning
// of header and row, then the line number. The prices lar and ertar are left to WriteItemRows, and
// lokazon stays 0 until PostItemBox has booked a box.
void FillRow(TRow& row, const TItemImage& item, const THeader& header, uint8_t line, bool perItemDate)
{
    std::memset(&row, 0, sizeof row);
    std::memcpy(&row, &header, kVoucherKeyLength);
    row.sor = line;
    std::memcpy(row.fdatum, header.fdatum, 4);
    std::memcpy(row.edatum, header.edatum, 4);
    std::memcpy(row.tdatum, header.tdatum, 4);
    // The item's own date has three bytes, year first, while the row's has a century byte in
    // front. That byte is derived from the item's year.
    if (perItemDate) {
        std::memcpy(row.tdatum + 1, item.tdatum, 3);
        row.tdatum[0] = CenturyOf(item.tdatum[0]);
    }
    std::memcpy(row.ugyf, header.ugyf, sizeof row.ugyf);
    row.kod = item.kod;
    std::memcpy(row.fk1, item.fk1, 8);
    std::memcpy(row.fk2, item.fk2, 8);
    std::memcpy(row.fk3, item.fk3, 8);
    std::memcpy(row.fk4, item.fk4, 8);
    row.ertek = item.ertek;
    std::memcpy(row.ckod, item.ckod, 8);
    row.vjel = item.vjel;
    std::memcpy(row.me, item.me, 2);
    row.menny = item.menny;
    row.afa = item.afa;
    std::memcpy(row.szoveg, item.szoveg, sizeof row.szoveg);
    std::memcpy(row.kdatum, header.kdatum, 4);
    row.stat = header.stat;
    row.tettip = item.tettip;
    std::memset(row.res135, ' ', sizeof row.res135);
    row.res143 = item.carried156;
    // A blank means no value in the item image, while the row stores 0 for it.
    row.res147 = item.carried218 == ' ' ? 0 : item.carried218;
    row.res148 = item.carried232;
    std::memcpy(row.muszam, item.muszam, sizeof row.muszam);
    row.etip = header.etip;
    row.res169 = item.carried236;
    row.lokazon = 0;
    row.res181 = item.carried219;
    std::memcpy(row.Paritas, header.Paritas, sizeof row.Paritas);
    row.Fuvar = header.Fuvar;
    row.res186 = item.carried231;
    row.res187 = item.carried240;
    row.onkltg = 0;
    std::memcpy(row.res193, "000", 3);
}

// Direction of a batch row by voucher type: 1 out, 2 in.
uint8_t TypeDirection(int btip) { return btip == 1 || btip == 3 || btip == 5 || btip == 7 || btip == 12 ? kOut : kIn; }

// Type 9 takes the opposite direction of the type it refers to, and a negative quantity turns the
// direction once more. For example, type 1 with quantity 5 gives 1 (out), type 9 referring to type
// 1 with quantity 5 gives 2 (in), and the same with quantity -5 gives 1 again.
uint8_t BatchDirection(const THeader& header, double quantity)
{
    uint8_t direction = TypeDirection(header.btip);
    if (header.btip == 9)
        direction = TypeDirection(header.htip) == kOut ? kIn : kOut;
    if (quantity < 0)
        direction = direction == kOut ? kIn : kOut;
    return direction;
}

bool TypeHasBatchRows(int btip) { return (btip >= 0 && btip <= 9) || btip == 12 || btip == 13; }

} // namespace

// The item holds a 1-based index, so 1 means the first list and 0 means none. An index past the
// end is treated as none. The result points into SideLists and is valid only while that container
// is unchanged.
const TItemSideList* TTetelSave::SideListOf(const TItemImage& item) const
{
    if (SideLists == nullptr || item.sideList == 0 || item.sideList > SideLists->size())
        return nullptr;
    return &(*SideLists)[item.sideList - 1];
}

// Without the isAdvanceItem callback no row counts as an advance. The article code is passed with
// its length of 8 because the field has no terminator.
bool TTetelSave::IsAdvanceRow(int btip, const char* article, uint16_t kod) const
{
    return Settings.isAdvanceItem && Settings.isAdvanceItem(btip, QByteArray(article, 8), kod);
}

// The side rows begin with the voucher key, so one prefix covers every line of the voucher. The
// currency, batch and mirror files are optional and skipped when not bound. The test of alttet_
// stands for altfej_ too, so the two must be bound together.
void TTetelSave::DeleteSideRows(const uint8_t (&key)[kVoucherKeyLength])
{
    if (bizdev_)
        ops::DeleteByPrefix<schema::BIZDEV_Record>(bizdev_, key, kVoucherKeyLength);
    ops::DeleteByPrefix<schema::BIZVAR_Record>(bizvar_, key, kVoucherKeyLength);
    if (bizmin_)
        ops::DeleteByPrefix<schema::BIZMIN_Record>(bizmin_, key, kVoucherKeyLength);
    if (alttet_) {
        ops::DeleteByPrefix<schema::ALTTET_Record>(alttet_, key, kVoucherKeyLength);
        ops::DeleteByPrefix<schema::ALTFEJ_Record>(altfej_, key, kVoucherKeyLength);
    }
}

void TTetelSave::DeleteStoredRows(const THeader& oldHeader)
{
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(oldHeader, key);
    // Every pass searches from the voucher key again. The row found is deleted, so the next search
    // lands on the following one and does not depend on where the calls below leave the file. They
    // work from the local copy of the deleted row.
    for (;;) {
        TRow row;
        uint8_t search[255] = {};
        std::memcpy(search, key, kVoucherKeyLength);
        if (!biztet_->btrv(ops::op::kGetGreaterOrEqual, &row, 0, search)
            || std::memcmp(&row, key, kVoucherKeyLength) != 0)
            break;
        ops::DeleteCurrent(biztet_);
        if (IsAdvanceRow(oldHeader.btip, row.ckod, row.kod))
            LinkAdvanceInvoice(row, oldHeader, false);
        // Only rows that booked a box carry a lokazon above 0, so the others have nothing to take
        // back.
        if (row.lokazon > 0)
            ReverseItemBox(row, oldHeader);
    }
    DeleteSideRows(key);
    // The companion voucher of the old version goes with its effects.
    THeader companion = oldHeader;
    companion.btip = 5;
    THeader stored;
    // The companion shares number and date with its voucher under type 5. The check of etip keeps
    // an ordinary type 5 voucher with the same key from being removed.
    if (ops::ReadEqual(bizfej_, 0, &companion, kVoucherKeyLength, stored) && stored.etip == 254)
        RemoveGeneratedVoucher(stored);
}

bool TTetelSave::WriteItemRows(double& total, const TItems& items, const THeader& header,
                               const THeader& oldHeader, int newItems, int count)
{
    // Both flags are results of this pass and are read after it. SaveGeneratedVoucher keeps the
    // outer save's values aside, because a nested save resets them here.
    AdvanceItems = false;
    CompanionNeeded = false;
    LastMessage.clear();
    CheckItemCount(count, header);
    priceMemo_.Clear();
    // The old rows must go before the first insert, or a line with the same voucher key and number
    // would be refused as a duplicate.
    if (newItems != 1)
        DeleteStoredRows(oldHeader);
    total = 0;
    rowsInHand_.Begin(header);
    const THeldScope held(*this);
    auto& articles = Held().articles;
    // Slot i collects the amounts in the currency Settings.altdev[i], for up to ten currencies.
    std::array<double, 10> mirrorTotals{};
    for (int n = 1; n <= count; ++n) {
        const TItemImage& item = items[size_t(n - 1)];
        // An article missing from the store gives nullptr. The row is still written, but cannot
        // ask for a companion voucher.
        const schema::CTORZS_Record* article = articles.Find(item.ckod);
        const bool advance = IsAdvanceRow(header.btip, item.ckod, item.kod);
        if (advance)
            AdvanceItems = true;
        if (article && ArticleByte(*article, kCompanionKindOffset) == 3)
            CompanionNeeded = true;
        TRow row;
        FillRow(row, item, header, uint8_t(n), PerItemDate);
        row.lar = float(PartnerPrice(header, row));
        // The value of a gross-priced article includes VAT, so the VAT is taken out before
        // summing. For example, 1270 at 27 percent adds 1270 * 100 / 127 = 1000.
        total += IsGrossPriceArticle(QByteArray(row.ckod, 8), ctorzs_, header.ugyf, ugyfel_, header.btip,
                                     row.tettip, row.kod, Settings)
            ? item.ertek * 100 / (100 + item.afa)
            : item.ertek;
        row.ertar = float(GetValuationPrice(specar_, item.ckod));
        // The hook runs once the prices are filled in and before the insert. The box number is not
        // known yet at this point.
        if (OnItemWrite)
            OnItemWrite(row);
        uint8_t key[255] = {};
        if (!biztet_->btrv(ops::op::kInsert, &row, 0, key)) {
            // A duplicate key means that this line of the voucher is already stored. The message
            // names the line and appears only in interactive mode. Any other failure returns false
            // without a message from here.
            if (biztet_->Status == engine::status::kDuplicateKey && Settings.interactive)
                ReportItemError(Tr(QStringLiteral("rsFelvittek=Már rögzítve lett")),
                                Tr(QStringLiteral("rsTetelek=tételek")) + u'(' + QString::number(n) + u')',
                                header);
            return false;
        }
        if (alttet_)
            WriteCurrencyMirror(row, item, header, mirrorTotals);
        if (advance)
            LinkAdvanceInvoice(row, header, true);
        // Only items in a foreign currency get a currency row. Its kdatum has three bytes, so the
        // century byte of the header's date is skipped.
        if (bizdev_ && IsForeignCurrency(item, Settings.homedev)) {
            schema::BIZDEV_Record currency;
            std::memset(&currency, 0, sizeof currency);
            std::memcpy(&currency, &row, kRowKeyLength);
            currency.devertek = item.devertek;
            std::memcpy(currency.dev, item.deviza, 3);
            std::memcpy(currency.kdatum, header.kdatum + 1, 3);
            ops::Insert(bizdev_, currency);
        }
        const TItemSideList* side = SideListOf(item);
        if (side != nullptr && !WriteSideRows(row, *side, header))
            return false;
        // The row is kept only after its side rows are written, because PostItemBox may still
        // change lokazon. Kept earlier, the copy served by ReadRow would differ from the stored
        // row.
        rowsInHand_.Keep(row);
    }
    if (altfej_)
        WriteCurrencyTotals(header, mirrorTotals);
    return true;
}

// The box comes first because the batch rows copy row.lokazon, which PostItemBox fills in.
// Components are written only for a row with vjel set. The item's own batch rows follow under
// component number 0 with factor 1.
bool TTetelSave::WriteSideRows(TRow& row, const TItemSideList& side, const THeader& header)
{
    if (side.box > 0 && !PostItemBox(row, side, header))
        return false;
    if (row.vjel && !side.components.empty() && !WriteComponentRows(row, side, header))
        return false;
    return !bizmin_ || side.batches.empty() || !TypeHasBatchRows(header.btip)
        || WriteBatchRows(row, side.batches, header, 0, row.ckod, 1.0);
}

// Rows written in this pass are served from memory, and any other row is read from the store.
bool TTetelSave::ReadRow(const THeader& header, int line, TRow& row)
{
    if (const TRow* inHand = rowsInHand_.Find(header, line)) {
        row = *inHand;
        return true;
    }
    uint8_t key[kRowKeyLength];
    RowKeyOf(header, uint8_t(line), key);
    return ops::ReadEqual(biztet_, 0, key, kRowKeyLength, row);
}

bool TTetelSave::WriteComponentRows(const TRow& row, const TItemSideList& side, const THeader& header)
{
    uint8_t number = 0;
    for (const TComponentEntry& entry : side.components) {
        schema::BIZVAR_Record component;
        std::memset(&component, 0, sizeof component);
        std::memcpy(&component, &row, kRowKeyLength);
        // A line keeps its number (its batch rows name it); a line made
        // without one takes the next.
        number = entry.sor != 0 ? entry.sor : uint8_t(number + 1);
        // An entry with a number keeps it and also moves the count on. For example, entries with
        // sor 0, 5, 0 get the numbers 1, 5, 6.
        component.komp = number;
        std::memcpy(component.ckod, row.ckod, 8);
        std::memcpy(component.kckod, entry.kckod, 8);
        component.menny = entry.menny;
        component.ar = entry.ar;
        std::memcpy(component.azon, entry.azon, sizeof component.azon);
        std::memcpy(component.leiras, entry.leiras, sizeof component.leiras);
        component.oszto = entry.oszto;
        std::memcpy(component.tdatum, header.tdatum + 1, 3);
        ops::Insert(bizvar_, component);
        if (!bizmin_ || !TypeHasBatchRows(header.btip))
            continue;
        // A line with serial numbers of its own keeps them; else the item's
        // numbers go with it.
        const std::vector<TBatchEntry>* own = ComponentSerials(side, entry);
        const bool ownNumbers = own && !own->empty();
        const std::vector<TBatchEntry>& numbers = ownNumbers ? *own : side.batches;
        // The item's batches are counted in pieces of the item, so they are multiplied by the
        // component quantity: a batch of 2 with a component quantity of 3 gives 6. The component's
        // own numbers already count the component and take factor 1.
        if (!numbers.empty()
            && !WriteBatchRows(row, numbers, header, number, entry.kckod, ownNumbers ? 1.0 : entry.menny))
            return false;
    }
    return true;
}

bool TTetelSave::WriteBatchRows(const TRow& row, const std::vector<TBatchEntry>& batches, const THeader& header,
                                uint8_t component, const char* articleCode, double factor)
{
    const THeldScope held(*this);
    schema::CTORZS_Record article;
    // An unknown article is treated as an all-zero record, so its batch mode is 0 and the quantity
    // written below is 0.
    if (const schema::CTORZS_Record* heldArticle = Held().articles.Find(articleCode))
        article = *heldArticle;
    else
        std::memset(&article, 0, sizeof article);
    const char* warehouse = BatchWarehouse(header, article);
    schema::UGYFEL_Record partner;
    const schema::UGYFEL_Record* heldPartner = Held().partners.Find(header.ugyf);
    if (heldPartner != nullptr)
        partner = *heldPartner;
    const bool consignment = heldPartner != nullptr && (partner.kapcs & kConsignmentBit);
    const uint8_t direction = BatchDirection(header, row.menny);
    for (const TBatchEntry& entry : batches) {
        schema::BIZMIN_Record batch;
        std::memset(&batch, 0, sizeof batch);
        std::memcpy(&batch, &row, kRowKeyLength);
        batch.komp = component;
        std::memcpy(batch.charge, entry.charge, sizeof batch.charge);
        std::memcpy(batch.ckod, articleCode, 8);
        batch.sarzstip = article.charge;
        // The direction already carries the sign, so the quantity is stored as a positive number.
        // Only mode 2 stores one, while in mode 1 BatchStock counts rows as pieces instead of
        // summing.
        batch.menny = article.charge == 2 ? std::fabs(entry.menny * factor) : 0;
        batch.lokazon = row.lokazon;
        struct Leg {
            const char* warehouse;
            uint8_t direction;
        };
        const Leg own{warehouse, direction};
        // The partner's code serves as a warehouse code here, with the opposite direction. This
        // leg is used only under consignment, and then the partner record has surely been read.
        const Leg partnerLeg{partner.kod, direction == kOut ? kIn : kOut};
        for (const Leg& leg : consignment ? std::vector<Leg>{partnerLeg, own} : std::vector<Leg>{own}) {
            std::memcpy(batch.raktar, leg.warehouse, 6);
            batch.irany = leg.direction;
            ops::Insert(bizmin_, batch);
            // The stock is measured after the insert, so it includes this row. The tolerance lets
            // rounding remainders such as -0.000001 pass, while a real shortage is shown and gives
            // false.
            if (BatchStock(articleCode, leg.warehouse, entry.charge, article.charge) < -kBatchTolerance) {
                PrfStd().Alert(Tr(QStringLiteral("rsChargeMinusz=Mínusz készlet charge szerint")),
                               FromCp1250(QByteArrayView(entry.charge, sizeof entry.charge)).trimmed());
                return false;
            }
        }
    }
    return true;
}

// Only article, warehouse and batch number are filled in as the search terms. The batch mode
// chooses between counting pieces and summing quantities, matching what WriteBatchRows stored.
double TTetelSave::BatchStock(const char* article, const char* warehouse, const char* charge, uint8_t batchMode)
{
    schema::BIZMIN_Record batch{};
    std::memcpy(batch.ckod, article, sizeof batch.ckod);
    std::memcpy(batch.raktar, warehouse, sizeof batch.raktar);
    std::memcpy(batch.charge, charge, sizeof batch.charge);
    bool committed = false;
    return GetChargeStock(batch, committed, nullptr, batchMode == 1 ? kCountPieces : kSumQuantities, *bizmin_,
                          *biztet_, nullptr);
}

// The signed box quantity of a row, 0 when the row moves no box.
double TTetelSave::BoxQuantity(const TRow& row, const THeader& header)
{
    schema::CTORZS_Record article;
    schema::MOZGAS_Record movement;
    if (!ops::ReadEqual(ctorzs_, 0, row.ckod, 8, article) || article.lokacio != 1
        || !ops::ReadEqual(mozgas_, 0, &row.kod, 2, movement))
        return 0;
    // A product of 0 means that the article or the movement code does not move stock, so no box
    // changes either.
    const int factor = article.kjel * movement.keszlet;
    if (factor == 0)
        return 0;
    // A box is moved only if the partner or the external warehouse is kept by locations. The
    // partner is asked first, and the answer is handed on to BoxDirection so that it is not looked
    // up twice.
    const bool partnerWarehouse = IsLocationWarehouse(header.ugyf);
    if (!partnerWarehouse && (IsBlank(header.kulso_rakt, 6) || !IsLocationWarehouse(header.kulso_rakt)))
        return 0;
    return double(factor * stock::BoxDirection(header, [partnerWarehouse] { return partnerWarehouse; })) * row.menny;
}

int TTetelSave::BoxDirectionOf(const THeader& header)
{
    return stock::BoxDirection(header, [&] { return IsLocationWarehouse(header.ugyf); });
}

// With box handling off, or with a row that moves no box, the result is true and lokazon stays 0,
// so DeleteStoredRows will not try to reverse anything later. A refusal by the box booking is
// shown here and gives false.
bool TTetelSave::PostItemBox(TRow& row, const TItemSideList& side, const THeader& header)
{
    if (!Settings.rakthely)
        return true;
    const double quantity = BoxQuantity(row, header);
    if (quantity == 0)
        return true;
    try {
        AddArticleToBox(side.box, row.ckod, false, row.tdatum, quantity);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    uint8_t rowKey[kRowKeyLength];
    std::memcpy(rowKey, &row, kRowKeyLength);
    TRow stored;
    // The row is already inserted, so it is read again by key to make it the current record, which
    // Update needs. The image read is not used: the caller's row with the new box number replaces
    // it.
    if (!ops::ReadEqual(biztet_, 0, rowKey, kRowKeyLength, stored))
        ops::AbortWithStatus(biztet_);
    row.lokazon = side.box;
    ops::Update(biztet_, row);
    return true;
}

// Calculates the quantity the same way as the booking and posts it with the opposite sign, so 4
// becomes -4. The header must be the one the row was stored with. This method has no result to
// return, so a refusal becomes an ETranException that ends the save.
void TTetelSave::ReverseItemBox(const TRow& row, const THeader& header)
{
    const double quantity = BoxQuantity(row, header);
    if (quantity == 0)
        return;
    try {
        AddArticleToBox(row.lokazon, row.ckod, false, row.tdatum, -quantity);
    } catch (const EBorvikaException& e) {
        throw ETranException(e.Message());
    }
}

void TTetelSave::WriteCurrencyMirror(const TRow& row, const TItemImage& item, const THeader& header,
                                     std::array<double, 10>& totals)
{
    schema::ALTTET_Record mirror;
    std::memset(&mirror, 0, sizeof mirror);
    std::memcpy(&mirror, &row, kRowKeyLength);
    const char kind = MirrorRateKind(Settings.altdevmod, header.btip);
    for (size_t i = 0; i < Settings.altdev.size(); ++i) {
        const QByteArray& code = Settings.altdev[i];
        // An unused currency slot is skipped and its amount stays 0, so the positions of the other
        // currencies do not shift.
        if (IsBlank(code.constData(), int(code.size())))
            continue;
        double value;
        // An item already in the mirror currency passes on its own amount, which avoids a rounding
        // difference from converting home money back. Otherwise the home value is divided by the
        // rate: 4000 at a rate of 400 gives 10. A rate of 0 or less gives 0 instead of a division.
        if (MirrorTakesOwnAmount(code, item.deviza, item.devertek)) {
            value = item.devertek;
        } else {
            const double rate = CurrencyRate(code, header, kind);
            value = rate > 0 ? item.ertek / rate : 0;
        }
        mirror.ertek[i] = value;
        totals[i] += value;
    }
    ops::Insert(alttet_, mirror);
}

void TTetelSave::WriteCurrencyTotals(const THeader& header, const std::array<double, 10>& totals)
{
    schema::ALTFEJ_Record mirror;
    // The header begins with the voucher key, so it can serve as the key itself. The totals
    // replace those of an existing record and are not added to them.
    const bool exists = ops::ReadEqual(altfej_, 0, &header, kVoucherKeyLength, mirror);
    if (!exists) {
        std::memset(&mirror, 0, sizeof mirror);
        std::memcpy(&mirror, &header, kVoucherKeyLength);
    }
    std::memcpy(mirror.ertek, totals.data(), sizeof mirror.ertek);
    if (exists)
        ops::Update(altfej_, mirror);
    else
        ops::Insert(altfej_, mirror);
}

double TTetelSave::CurrencyRate(const QByteArray& currency, const THeader& header, char kind)
{
    // Without a rate file every amount is taken at 1.0. With one, the rate is looked up for the
    // header's kdatum, and a missing rate ends the save.
    if (deviza_ == nullptr)
        return 1.0;
    bool found = false;
    const double rate = GetCurrencyRate(deviza_, kind, header.kdatum, currency, false, Settings.defaultBank, found);
    // Converting at 1.0 would store home amounts as foreign ones.
    if (!found)
        throw ETranException(FormatSaveError(Tr(QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik")),
                                             FromCp1250(currency), header));
    return rate;
}

// The row's text names the invoice: the first character gives the type and the eight characters
// from the third on give the number. The characters '0' to '=' stand for types 0 to 13, so ':'
// means 10. A text that starts otherwise, or an invoice that is not found, is passed over without
// an error.
void TTetelSave::LinkAdvanceInvoice(const TRow& row, const THeader& header, bool link)
{
    const char typeChar = row.szoveg[0];
    if (typeChar < '0' || typeChar > '=')
        return;
    uint8_t key[kVoucherKeyLength] = {};
    key[0] = uint8_t(typeChar - '0');
    std::memcpy(key + 1, row.szoveg + 2, 8);
    uint8_t search[255] = {};
    std::memcpy(search, key, kVoucherKeyLength);
    THeader invoice;
    // The date in the key is left at zero, so the search finds the first voucher of that type and
    // number whatever its date. Only type and number, 9 bytes, are compared for the same reason.
    if (!bizfej_->btrv(ops::op::kGetGreaterOrEqual, &invoice, 0, search)
        || std::memcmp(&invoice, key, 9) != 0)
        return;
    if (link) {
        // The text is built from the invoice before its reference fields are overwritten below.
        const QByteArray reference = ToCp1250(BizIdText(&invoice, u'h'));
        std::memset(invoice.LBszam, ' ', sizeof invoice.LBszam);
        std::memcpy(invoice.LBszam, reference.constData(),
                    std::min(size_t(reference.size()), sizeof invoice.LBszam));
        invoice.htip = header.btip;
        std::memcpy(invoice.hszam, header.bszam, 8);
        invoice.hdatum[0] = CenturyOf(header.bdatum[0]);
        std::memcpy(invoice.hdatum + 1, header.bdatum, 3);
    } else {
        invoice.htip = 0;
        std::memset(invoice.hszam, ' ', sizeof invoice.hszam);
        // Zero in these three bytes marks the reference date as empty, which
        // StampHeaderUserAndDate tests for.
        std::memset(invoice.hdatum + 1, 0, 3);
    }
    ops::Update(bizfej_, invoice);
}

QByteArray TTetelSave::FirstCharge(const TRow& row)
{
    if (bizmin_ == nullptr)
        return QByteArray(15, ' ');
    uint8_t key[255] = {};
    std::memcpy(key, &row, kRowKeyLength);
    schema::BIZMIN_Record batch;
    // With the rest of the key zero, the search finds the line's first batch row. If that one
    // belongs to a component, the item has none of its own. The result is then 15 blanks, the same
    // as without a batch file.
    if (!bizmin_->btrv(ops::op::kGetGreaterOrEqual, &batch, 0, key)
        || std::memcmp(&batch, &row, kRowKeyLength) != 0 || batch.komp != 0)
        return QByteArray(15, ' ');
    return QByteArray(batch.charge, sizeof batch.charge);
}

double TTetelSave::GetValuationPrice(TTopFile* priceFile, const char* article)
{
    const int n = Settings.kalkkltg;
    if (priceFile == nullptr || n < 1 || n > 8)
        return 0;
    uint8_t record[4096];
    if (!ops::ReadEqual(priceFile, 0, article, 8, record))
        return 0;
    float price;
    // The record starts with the 8-byte article code, followed by prices of 4 bytes each. With n =
    // 3 the price is at offset 8 + 4 * 2 = 16. Copying the bytes avoids relying on the alignment
    // of the buffer.
    std::memcpy(&price, record + 8 + 4 * (n - 1), sizeof price);
    return price;
}

} // namespace vouchers
