// Vouchers the header window starts from a customer order, a plan or an
// in-transit note named by the reference: the rows are loaded, adapted to
// the new voucher's type (movement code, accounts, VAT, price) and the
// entry goes on as after "&Uj". A voucher made from an order brings the
// order up to date inside its own save transaction.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatKinds.h"
#include "app/vouchers/AccountSums.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/procedures/ItemRowProcedures.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <cmath>
#include <cstring>

using namespace vouchers;

namespace {

// Upper bound on all rows the split may produce, tested before an order row is expanded. With 240
// rows made, a row of 10 pieces still fits, while one of 11 would give 251 and is refused as a
// whole.
constexpr int kPieceRowLimit = 250;
constexpr uint8_t kPieceIdentified = 2;  // CTORZS charge: each piece its own identifier
// Written to the stat field of order rows and of the order header alike; see CompleteOrder.
constexpr uint8_t kClosedOrder = 4;

// The movement code of a row made from an order, by the new voucher's type;
// 0 keeps the order's.
uint16_t OrderRowMovementCode(int btip)
{
    switch (btip) {
    case 1: return Ert().vevo;
    case 7: return Ert().kpvevo;
    case 12: return Ert().kiszallito;
    default: return 0;
    }
}

} // namespace

// Copies the type and number from the controls into Header, then searches for a stored voucher
// with both. The date is not known here, so an exact read is impossible and the hit has to be
// compared afterwards. Header.htip and Header.hszam stay changed even when the result is false.
bool TBizfejForm::FindReferencedVoucher(THeader& found)
{
    // A combo box with nothing chosen reports -1, which would wrap to 255 in the byte field; max
    // turns it into 0.
    Header.htip = uint8_t(std::max(0, htip->currentIndex()));
    SetFieldText(Header.hszam, hszam->text());
    // Type in byte 0, number in bytes 1 to 8. The date that follows stays zero, so the search
    // starts ahead of the dated vouchers of this number.
    uint8_t key[255] = {};
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    const bool any = data_->Bizfej().btrv(engine::op::kGetGreaterOrEqual, &found, 0, key);
    // Greater-or-equal also succeeds on a neighbour: a missing number lands on the next higher
    // one, or on the next type. Without this comparison the wrong voucher would be taken over.
    if (any && found.btip == Header.htip && std::memcmp(found.bszam, Header.hszam, 8) == 0)
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")),
                   QStringLiteral("(") + (any ? FieldText(found.bszam) : QString()) + u')');
    return false;
}

// Replaces the window's rows with those of the stored voucher and sets ItemCount. The old rows are
// cleared first, so they are gone after a failure too; a caller that still needs them has to keep
// a copy, as HivTetelClick does.
bool TBizfejForm::LoadReferencedRows(const THeader& referenced, bool& currency)
{
    ClearItems(Items());
    bool split = false;
    QByteArray job;
    // The loader works on a copy, so the caller's header stays as it was read and can be used
    // again after the call.
    THeader image = referenced;
    if (!LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, Items(), currency,
                          ItemCount, image, &data_->Ctorzs(), &data_->Mozgas())) {
        PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
        KarbanMenuItem->setEnabled(true);
        ItemCount = 0;
        return false;
    }
    ClearItemRowLinks(Items());
    return true;
}

// Refits one loaded row to Header's type. On false the row may already carry the new movement code
// but not its accounts, so callers must stop and not open the items on it. The priced branch needs
// Header and Partner to be those of the new voucher.
bool TBizfejForm::AdaptRow(TItemImage& row, uint16_t code, bool priced)
{
    if (code != 0)
        row.kod = code;
    // The code goes in alone; the resolver's movement record then supplies the name, and the code
    // is read back from it as well.
    schema::MOZGAS_Record movement{};
    movement.kod = row.kod;
    schema::MUSZAM_Record assignment{};
    TMovementAccounts accounts{};
    if (!ResolveMovementAccounts(man_->Mozgas(), man_->Szamla(), man_->Muszam(), QByteArray(row.muszam, 12),
                                 assignment, ' ', Header.btip, accounts, movement))
        return false;
    row.kod = movement.kod;
    std::memcpy(row.fk1, accounts.accounts, sizeof accounts.accounts);
    std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
    // An assignment number already on the row is kept; the resolved one just fills a blank.
    if (IsBlank(row.muszam, 12))
        std::memcpy(row.muszam, assignment.kod, 12);
    // Without pricing the value stands and the unit price follows from it: 1000 for 4 gives 250. A
    // quantity of zero or less keeps the old unit price, which avoids the division.
    if (!priced) {
        if (row.menny > 0)
            row.egysegar = float(row.ertek / row.menny);
        return true;
    }
    schema::CTORZS_Record article{};
    // An article that cannot be read counts as an all-zero record and does not stop the row.
    if (!ops::ReadEqual(man_->Ctorzs(), 0, row.ckod, 8, article))
        article = {};
    row.afa = uint8_t(GetArticleVatCode(article, *man_->Vamtar(), *man_->Ctorzs()));
    row.tettip = article.afakapcs;
    // A row is priced afresh when it has no value or the ertekszam setting asks for it. Otherwise
    // the loaded value wins and the unit price is derived from it.
    if (row.ertek == 0 || Sysr().ertekszam) {
        TDiscountEntries bonus;
        // The price service gets the amount for the whole base quantity: ar 50 with alap 10 is
        // passed as 500 for 10.
        row.egysegar = ArticleUnitPrice(article, double(article.ar) * article.alap, article.alap, movement, nullptr,
                                        bonus);
        row.ertek = TPrfStdNumbers::RoundTo(double(row.menny) * row.egysegar, Sysr().kpkerekit);
    } else if (row.menny > 0) {
        row.egysegar = float(row.ertek / row.menny);
    }
    return true;
}

// Makes the new voucher from an order. The header is completed before the rows are loaded, because
// pricing and the due date depend on the partner. The order is remembered for completion after
// every row has been adapted, so an early return does not register it.
void TBizfejForm::RendSzlaClick()
{
    if (EditMode == 0)
        BtnUjClick();
    // "rendérték": the rows keep the order's prices whatever is typed.
    itemWindow_->PriceRecalculation = !Ert().rendertek;
    DatesLoad();
    THeader order{};
    if (!FindReferencedVoucher(order))
        return;
    Header.extazon = order.extazon;
    std::memcpy(Header.ugyf, order.ugyf, 6);
    Header.telep = order.telep;
    std::memcpy(Header.LBszam, order.LBszam, sizeof Header.LBszam);
    ReadPartnerCode(FieldBytes(Header.ugyf), Partner);
    if (Ert().rendtelj)
        std::memcpy(Header.tdatum, order.tdatum, 4);
    std::memcpy(Header.Paritas, order.Paritas, sizeof Header.Paritas);
    Header.Fuvar = order.Fuvar;
    // With fiztoltmod the partner's own payment mode applies; without it type 1 gets 4 and type 7
    // gets 3. Other types keep what the header had.
    if (Header.btip == 1 || Header.btip == 7)
        Header.fizmo = Sysr().fiztoltmod ? Partner.fizmod : Header.btip == 1 ? 4 : 3;
    // Comes after the partner and the payment mode are set, since both records are handed over.
    ComputeDueDate(Header, Partner, workCalendar_);
    // hdatum has four bytes and bdatum three: the century is worked out from the first byte of
    // bdatum and put in front.
    Header.hdatum[0] = CenturyOf(order.bdatum[0]);
    std::memcpy(Header.hdatum + 1, order.bdatum, 3);
    ShowHeader();
    bool currency = false;
    if (!LoadReferencedRows(order, currency))
        return;
    const uint16_t code = OrderRowMovementCode(Header.btip);
    const bool priced = Header.btip == 1 || Header.btip == 7;
    if (!Ert().renteljtip) {
        int kept = 0;
        for (int i = 0; i < ItemCount; ++i) {
            // Each row is adapted in a copy and stored only if it has a quantity, closing the
            // gaps. If the second of three rows is empty, the third moves to index 1. As kept does
            // not exceed i, no unread row is overwritten.
            TItemImage row = Items()[size_t(i)];
            if (!AdaptRow(row, code, priced))
                return;
            if (row.menny != 0)
                Items()[size_t(kept++)] = row;
        }
        // The slots behind the last kept row still hold old rows and are zeroed.
        for (int i = kept; i < ItemCount; ++i)
            std::memset(&Items()[size_t(i)], 0, sizeof(TItemImage));
        ItemCount = kept;
    } else if (!SplitOrderRowsIntoPieces(code, priced)) {
        return;
    }
    if (ItemCount == 0)
        return;
    // Takes the leading bytes of the header as the voucher key, so the record must begin with
    // type, number and date in key order. CompleteOrder reads the order back with these bytes.
    std::memcpy(OrderToComplete.data(), &order, OrderToComplete.size());
    HasOrderToComplete = true;
    ReadQualification();
    OpenItems(true);
    itemWindow_->FirstActivation = false;
}

// Rebuilds the rows so that an article with piece identifiers gets one row per piece. On false the
// list holds just the rows made so far, and RendSzlaClick returns without registering the order.
bool TBizfejForm::SplitOrderRowsIntoPieces(uint16_t code, bool priced)
{
    // The rows are read from a copy, since one source row can become many and would overwrite
    // those still to be read.
    auto old = std::make_unique<TItems>(Items());
    const int oldCount = ItemCount;
    ClearItems(Items());
    ItemCount = 0;
    for (int i = 0; i < oldCount; ++i) {
        const TItemImage& source = (*old)[size_t(i)];
        schema::CTORZS_Record article{};
        const bool known = ops::ReadEqual(man_->Ctorzs(), 0, source.ckod, 8, article);
        const bool pieces = known && article.charge == kPieceIdentified;
        // The quantity is rounded to whole pieces: 3 gives three rows, 2.6 also three, and 0.4
        // none. Any other article yields one row whatever its quantity.
        const int adding = pieces ? int(std::lround(source.menny)) : 1;
        if (ItemCount + adding > kPieceRowLimit) {
            PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                           QString::number(kPieceRowLimit));
            return false;
        }
        for (int piece = 0; piece < adding; ++piece) {
            TItemImage row = source;
            // A piece row starts without quantity, price or value. It goes through the unpriced
            // branch of AdaptRow, which leaves VAT alone, so the VAT code and tettip are set here
            // from the article.
            if (pieces) {
                row.menny = 0;
                row.egysegar = 0;
                row.ertek = 0;
                std::memcpy(row.me, article.mee, 2);
                if (!AdaptRow(row, code, false))
                    return false;
                row.afa = uint8_t(GetArticleVatCode(article, *man_->Vamtar(), *man_->Ctorzs()));
                row.tettip = article.afakapcs;
            } else if (!AdaptRow(row, code, priced)) {
                return false;
            }
            Items()[size_t(ItemCount++)] = row;
        }
    }
    return true;
}

// Takes partner and rows from a plan for the listed voucher types. Unlike RendSzlaClick it does
// not register the plan for completion, so this method arranges no update of the plan.
void TBizfejForm::MnuAjanlatToRendelClick()
{
    const int type = ChosenType;
    if (type != 1 && type != 2 && type != 7 && type != 8 && type != 10 && type != 12 && type != 13)
        return;
    if (EditMode == 0)
        BtnUjClick();
    DatesLoad();
    THeader plan{};
    if (!FindReferencedVoucher(plan))
        return;
    // A warehouse already in the header wins over the plan's.
    if (IsBlank(Header.kulso_rakt, 6))
        std::memcpy(Header.kulso_rakt, plan.kulso_rakt, 6);
    std::memcpy(Header.ugyf, plan.ugyf, 6);
    ReadPartnerCode(FieldBytes(Header.ugyf), Partner);
    ShowHeader();
    bool currency = false;
    if (!LoadReferencedRows(plan, currency))
        return;
    const bool foreign = ParamSet.devsor != 0;
    const uint16_t code = DefaultMovementCode(Header.btip, foreign);
    for (int i = 0; i < ItemCount; ++i) {
        TItemImage& row = Items()[size_t(i)];
        // Works on the row in place and must come first: it sets afa and tettip, which the
        // exemptions below then overwrite.
        if (!AdaptRow(row, code, true))
            return;
        schema::MOZGAS_Record movement{};
        schema::CTORZS_Record article{};
        const bool known = ops::ReadEqual(man_->Ctorzs(), 0, row.ckod, 8, article);
        // The movement is read by the row's code after AdaptRow, which may have replaced it. An
        // exempt movement clears the VAT unless the article is on the Tert list.
        if (ops::ReadEqual(man_->Mozgas(), 0, &row.kod, 2, movement) && IsVatExemptKind(movement)
            && !IsListedTertAccount(QByteArray(row.ckod, 8))) {
            row.afa = 0;
            row.tettip = 0;
        }
        // Runs last, so for this kind the VAT code is 0 but tettip comes from the article again,
        // even if the exemption above cleared it.
        if (Header.btip == 1 && Header.etip == 249) {
            row.afa = 0;
            row.tettip = known ? article.afakapcs : 0;
        }
    }
    ReadQualification();
    OpenItems(true);
    if (ItemCount > 0)
        itemWindow_->FirstActivation = false;
}

// Receives the goods of an in-transit note. The first search supplies the note's date for the
// reference; hivugyfel then has to accept it, and the rows are loaded from RefHeader. Just the
// movement code, its name and the accounts change, while quantities, VAT and prices stay as
// loaded.
void TBizfejForm::mUtonRaktarClick()
{
    NotifyAfterSave = true;
    if (StartAction == 4)
        return;
    if (EditMode == 0)
        BtnUjClick();
    DatesLoad();
    THeader found{};
    if (!FindReferencedVoucher(found))
        return;
    Header.hdatum[0] = CenturyOf(found.bdatum[0]);
    std::memcpy(Header.hdatum + 1, found.bdatum, 3);
    if (!hivugyfel(true))
        return;
    const THeader note = RefHeader;
    // The szlevismet setting lets a note that is already invoiced be used again.
    if (!Sysr().szlevismet && (note.fejjel & kInvoicedNoteBit)) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzamlazott=Érvénytelen, vagy számlázott bizonylat")), FieldText(note.bszam));
        return;
    }
    bool currency = false;
    if (!LoadReferencedRows(note, currency))
        return;
    schema::MOZGAS_Record movement{};
    const uint16_t code = Ert().beszallito;
    if (!ops::ReadEqual(man_->Mozgas(), 0, &code, 2, movement)) {
        PrfStd().Alert(QStringLiteral("Nem létezõ mozgáskód!"), QString::number(code));
        return;
    }
    for (int i = 0; i < ItemCount; ++i) {
        TItemImage& row = Items()[size_t(i)];
        row.kod = code;
        std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
        // Copies 32 bytes from fk1 onwards, that is the four 8-byte accounts fk1 to fk4; the
        // fields must stay adjacent in both records.
        std::memcpy(row.fk1, movement.fk1, 32);
    }
    ReadQualification();
    OpenItems(true);
    itemWindow_->FirstActivation = false;
}

// Wraps the saver's OnSave hook. The earlier hook is moved into the new one and runs first, and
// its refusal is passed on. The order is updated in the call after the save, when before is false.
void TBizfejForm::InstallOrderCompletion()
{
    if (!HasOrderToComplete)
        return;
    saver_->OnSave = [this, chained = std::move(saver_->OnSave)](THeader& header, bool before) {
        if (chained && !chained(header, before))
            return false;
        if (!before)
            CompleteOrder();
        return true;
    };
}

// The order's rows give up what the voucher's rows of their articles took,
// in row order; a row with nothing left is closed, and the order with its
// last row.
void TBizfejForm::CompleteOrder()
{
    THeader order{};
    TTopFile* bizfej = man_->Bizfej();
    if (!ops::ReadEqual(bizfej, 0, OrderToComplete.data(), int(OrderToComplete.size()), order))
        ops::AbortWithStatus(bizfej);
    // Working copy of the voucher's quantities, counted down as they are spread over the order, so
    // the voucher's own rows are not altered.
    std::vector<double> taken(static_cast<size_t>(ItemCount));
    for (int i = 0; i < ItemCount; ++i)
        taken[size_t(i)] = Items()[size_t(i)].menny;
    TTopFile* biztet = man_->Biztet();
    bool allClosed = true;
    // Order lines are numbered from 1. A line that cannot be read is skipped and does not keep the
    // order open.
    for (int line = 1; line <= order.tetdb; ++line) {
        uint8_t key[kRowKeyLength] = {};
        RowKeyOf(order, uint8_t(line), key);
        TRow row{};
        if (!ops::ReadEqual(biztet, 0, key, sizeof key, row))
            continue;
        // One voucher row can serve several order rows. With order rows of 5 and 10 and a voucher
        // row of 8, the first takes 5 and closes, the second takes the other 3 and stays open with
        // 7.
        for (int i = 0; i < ItemCount && row.menny > 0; ++i) {
            if (std::memcmp(Items()[size_t(i)].ckod, row.ckod, 8) != 0 || taken[size_t(i)] <= 0)
                continue;
            const double part = std::min<double>(row.menny, taken[size_t(i)]);
            // The value shrinks in proportion: 3 taken from 10 worth 1000 leaves 7 worth 700.
            const double unit = row.menny != 0 ? row.ertek / row.menny : 0;
            row.menny = float(row.menny - part);
            row.ertek -= unit * part;
            taken[size_t(i)] -= part;
        }
        if (row.menny <= 0)
            row.stat = kClosedOrder;
        else
            allClosed = false;
        ops::Update(biztet, row);
    }
    if (!allClosed)
        return;
    // Read again right before the write, so the status is set on a fresh image of the header.
    if (!ops::ReadEqual(bizfej, 0, OrderToComplete.data(), int(OrderToComplete.size()), order))
        ops::AbortWithStatus(bizfej);
    order.stat = kClosedOrder;
    ops::Update(bizfej, order);
}
