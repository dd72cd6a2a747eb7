// The companion vouchers a save of the voucher header window writes: the
// materials' issue note of a delivery note, the incoming note of a credit,
// the consignment pair, and after the commit the settlements of a payment
// split over instruments. The first three run inside the voucher's
// transaction, each through a saver of its own so that the voucher's hooks
// do not run for it again; a companion that fails aborts the whole save.
#include "app/voucherentry/TBizfejForm.h"

#include "app/voucherentry/TTermIndit.h"
#include "app/vouchers/ArticleJobCodes.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/procedures/ItemRowProcedures.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <cmath>
#include <cstring>
#include <memory>

using namespace vouchers;

namespace {

// The first three are bits tested in the partner record: the two kinds in kapcs, the consignment
// mark in kapcs2. The two credit codes below are whole values of etip and are compared for
// equality, not masked.
constexpr uint8_t kWarehouseKind = 0x20;
constexpr uint8_t kTradingKind = 0x10;
constexpr uint8_t kConsignmentWarehouse = 0x01;
constexpr uint8_t kCreditCode = 2;
constexpr uint8_t kCreditWithSupplierCredit = 3;

// Tells credits by etip, and only for types 1 and 7; the same codes on another type do not count.
bool IsCreditInvoice(const THeader& header)
{
    return (header.btip == 1 || header.btip == 7) && (header.etip == kCreditCode || header.etip == kCreditWithSupplierCredit);
}

// Makes header refer to the other voucher by type, number and date. Only the reference fields
// change, so header may start as a copy of the referenced voucher. The date gains a century byte,
// as hdatum has four bytes and bdatum three.
void ReferTo(THeader& header, const THeader& referenced)
{
    header.htip = referenced.btip;
    std::memcpy(header.hszam, referenced.bszam, sizeof header.hszam);
    header.hdatum[0] = CenturyOf(referenced.bdatum[0]);
    std::memcpy(header.hdatum + 1, referenced.bdatum, 3);
}

// The stored rows of a voucher, in row order.
std::vector<TRow> StoredRows(TTopFile* biztet, const THeader& header)
{
    std::vector<TRow> rows;
    uint8_t key[255] = {};
    // The voucher key fills the start of the buffer and the rest stays zero, so the search begins
    // at the voucher's first row.
    VoucherKeyOf(header, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(key));
    uint8_t prefix[kVoucherKeyLength];
    // The engine overwrites the key buffer with every record it finds, so the loop compares with
    // this separate copy. The comparison works on the row itself because a row begins with the key
    // of its voucher.
    std::memcpy(prefix, key, sizeof prefix);
    TRow row{};
    for (bool more = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         more && std::memcmp(&row, prefix, sizeof prefix) == 0; more = biztet->btrv(engine::op::kGetNext, &row, 0, key))
        rows.push_back(row);
    return rows;
}

// The movement's four accounts and name into the row, for the voucher type.
bool TakeMovementFor(TTopMan& man, TItemImage& item, uint16_t code, int btip)
{
    schema::MOZGAS_Record movement{};
    movement.kod = code;
    schema::MUSZAM_Record assignment{};
    TMovementAccounts accounts{};
    // The item is written only after the accounts were resolved; on failure it stays as it was.
    if (!ResolveMovementAccounts(man.Mozgas(), man.Szamla(), man.Muszam(), QByteArray(item.muszam, 12), assignment,
                                 'c', btip, accounts, movement))
        return false;
    item.kod = code;
    std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
    // One copy fills all four accounts, so fk1 to fk4 must lie next to each other in the item.
    std::memcpy(item.fk1, accounts.accounts, sizeof accounts.accounts);
    return true;
}

} // namespace

// Tells whether the voucher has a row that could call for an issue note: one with a non-zero vjel
// whose movement has keszlet 0. It looks at the rows in the window, since the hooks are installed
// before anything is stored.
bool TBizfejForm::HasBomIssueRows()
{
    schema::MOZGAS_Record movement{};
    bool read = false;
    uint16_t readCode = 0;
    for (int i = 0; i < ItemCount; ++i) {
        const TItemImage& item = (*items_)[size_t(i)];
        if (item.vjel == 0)
            continue;
        // The movement is read again only when the code changes, so a run of rows with the same
        // code costs one read.
        if (!read || item.kod != readCode) {
            readCode = item.kod;
            read = ops::ReadEqual(man_->Mozgas(), 0, &item.kod, 2, movement);
        }
        if (read && movement.keszlet == 0)
            return true;
    }
    return false;
}

// Explodes the product rows of a stored voucher into rows of materials, which are appended to
// items from count on. SaveBomIssueNote uses it for the automatic note and NormaToBiz for the one
// started from the menu.
void TBizfejForm::AppendBomMaterialRows(const THeader& source, const std::vector<double>& quantities, uint16_t code,
                                        TItems& items, int& count)
{
    schema::MOZGAS_Record movement{};
    bool read = false;
    uint16_t readCode = 0;
    // Rows come from the file and not from the window, so the source voucher must be stored before
    // this runs.
    const std::vector<TRow> rows = StoredRows(man_->Biztet(), source);
    for (size_t n = 0; n < rows.size(); ++n) {
        const TRow& row = rows[n];
        if (row.vjel == 0)
            continue;
        if (!read || row.kod != readCode) {
            readCode = row.kod;
            read = ops::ReadEqual(man_->Mozgas(), 0, &row.kod, 2, movement);
        }
        // The quantities go by the position of the stored row, skipped rows included. With three
        // rows and quantities 2 and 0, the first row is exploded for 2, the second is left out,
        // and the third uses its own stored quantity.
        const double quantity = n < quantities.size() ? quantities[n] : double(row.menny);
        // A row whose movement has a non-zero keszlet is left out. A movement that cannot be read
        // does not exclude the row.
        if ((read && movement.keszlet != 0) || quantity <= 0)
            continue;
        // Eight bytes of article code, then vjel, then the line number. The head of the bill is
        // found by the first nine bytes, and each component by all ten.
        uint8_t key[10];
        std::memcpy(key, row.ckod, 8);
        key[8] = row.vjel;
        schema::STRFEJ_Record bom{};
        if (!ops::ReadEqual(man_->Strfej(), 0, key, 9, bom) || bom.stat == 0 || bom.db == 0)
            continue;
        TBillOfMaterialsRequest request;
        request.quantity = quantity;
        request.movementCode = code;
        request.jobNumber = QByteArray(12, ' ');
        request.btip = Header.btip;
        request.productRow = row;
        // Component lines are numbered from 1, and a number with no record is passed over without
        // ending the loop.
        for (int line = 1; line <= bom.db; ++line) {
            key[9] = uint8_t(line);
            schema::STRTET_Record component{};
            if (ops::ReadEqual(man_->Strtet(), 0, key, 10, component))
                ExplodeBillOfMaterials(*man_, count, items, request, component);
        }
    }
}

// Settings and message handling are taken from the window's saver, but its OnSave is not. The
// fourth argument of SaveNew is false here, while MakeSplitSettlement, which runs after the
// commit, passes true. A false result reaches the hook and stops the save of the main voucher.
bool TBizfejForm::SaveCompanionVoucher(THeader& header, const TItems& items, int count)
{
    TTetelSave companion(saver_->Settings);
    companion.BindTables(man_.get());
    companion.ShowMessages = saver_->ShowMessages;
    companion.OnMessage = saver_->OnMessage;
    int32_t position = 0;
    THeader copy = header;
    bool stopped = false;
    return companion.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header);
}

// Writes the materials used by a new delivery note as a second voucher of type 12 that refers to
// it. It starts from an empty header and takes over only the partner, the warehouse, tura and the
// dates.
bool TBizfejForm::SaveBomIssueNote(const THeader& header)
{
    THeader note{};
    InitVoucherHeader(saver_->Settings, note, true);
    note.btip = 12;
    ReferTo(note, header);
    std::memcpy(note.ugyf, header.ugyf, sizeof note.ugyf);
    std::memcpy(note.kulso_rakt, header.kulso_rakt, sizeof note.kulso_rakt);
    note.tura = header.tura;
    std::memcpy(note.edatum, header.edatum, sizeof note.edatum);
    std::memcpy(note.tdatum, header.tdatum, sizeof note.tdatum);
    std::memcpy(note.kdatum, header.kdatum, sizeof note.kdatum);
    note.stat = 1;
    auto items = std::make_unique<TItems>();
    ClearItems(*items);
    int count = 0;
    // The empty list of quantities makes each row explode with its stored quantity.
    AppendBomMaterialRows(header, {}, Ert().termkiad, *items, count);
    // No materials is a success: false would abort the delivery note itself.
    if (count == 0)
        return true;
    note.tetdb = uint8_t(count);
    return SaveCompanionVoucher(note, *items, count);
}

// Keeps the incoming note of a credit in step with it. On a modification the old note is removed
// first, and then a new one is made if the voucher is still a credit.
bool TBizfejForm::JovairBiz1(const THeader& header)
{
    // The incoming note of the credit as it was stored goes first, with its
    // stock; only the note that refers to this credit, never another
    // voucher that happens to have its number.
    if (EditMode == 2 && IsCreditInvoice(SavedHeader)) {
        // Only the leading key bytes of this header are used: type, number and date. With the type
        // changed to 13 they give the place where the note of the old credit would be.
        THeader key = SavedHeader;
        key.btip = 13;
        THeader stored{};
        if (ops::ReadEqual(man_->Bizfej(), 0, &key, kVoucherKeyLength, stored) && stored.htip == SavedHeader.btip
            && std::memcmp(stored.hszam, SavedHeader.bszam, 8) == 0
            && std::memcmp(stored.hdatum + 1, SavedHeader.bdatum, 3) == 0)
            saver_->RemoveGeneratedVoucher(stored);
    }
    // Reached after the removal, so a credit changed into an ordinary invoice loses its old note
    // and gets no new one.
    if (!IsCreditInvoice(header))
        return true;

    THeader note = header;
    note.btip = 13;
    note.stat = 1;
    // The note is a copy of the credit, so the values that belong to the credit's own record are
    // cleared before it is saved; BizRakt and MakeSplitSettlement do the same with their copies.
    note.extazon = 0;
    note.iktszam = 0;
    ReferTo(note, header);
    auto items = std::make_unique<TItems>();
    ClearItems(*items);
    int count = 0;
    // With elabejov set, every row gets this one code. With 0 the code is looked up for each
    // article, and a row that has none is left out.
    const uint16_t fixedCode = Kesz().elabejov;
    for (const TRow& row : StoredRows(man_->Biztet(), header)) {
        if (row.tettip == kVatRowKind || count >= kMaxItems)
            continue;
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man_->Ctorzs(), 0, row.ckod, 8, article))
            continue;
        uint16_t code = fixedCode;
        if (code == 0)
            code = FindArticleMuszam(QByteArray(), QByteArray(row.muszam, 12), article, man_->Utkalk(), 0);
        if (code == 0)
            continue;
        schema::MOZGAS_Record movement{};
        if (!ops::ReadEqual(man_->Mozgas(), 0, &code, 2, movement))
            continue;
        TItemImage& item = (*items)[size_t(count)];
        item.kod = code;
        std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
        // The fixed code already describes an incoming movement, so its accounts are taken as they
        // stand.
        if (fixedCode != 0) {
            std::memcpy(item.fk1, movement.fk1, 8);
            std::memcpy(item.fk2, movement.fk2, 8);
            std::memcpy(item.fk3, movement.fk3, 8);
            std::memcpy(item.fk4, movement.fk4, 8);
        } else {
            // The assigned code posts the other way round, on the forward code.
            std::memcpy(item.fk1, movement.fk2, 8);
            std::memcpy(item.fk2, movement.fk1, 8);
            std::memcpy(item.fk3, movement.fk4, 8);
            std::memcpy(item.fk4, movement.fk3, 8);
            item.kod = Sysr().tfkv;
        }
        std::memcpy(item.muszam, row.muszam, sizeof item.muszam);
        std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        std::memcpy(item.me, row.me, sizeof item.me);
        std::memset(item.deviza, ' ', sizeof item.deviza);
        std::memset(item.szoveg, ' ', sizeof item.szoveg);
        // The note brings goods in, so its quantity is positive whatever sign the credit has: -3
        // is received as 3.
        item.menny = std::fabs(row.menny);
        item.afa = row.afa;
        item.ertek = ValueReturnedRow(row, header);
        item.tettip = row.tettip;
        ++count;
    }
    // A credit without rows that touch the stock needs no note, and its save goes on.
    if (count == 0)
        return true;
    note.tetdb = uint8_t(count);
    return SaveCompanionVoucher(note, *items, count);
}

// With the valuation mode 2 the unit price of the article on the voucher the
// credit refers to; otherwise the row's valuation price.
double TBizfejForm::ValueReturnedRow(const TRow& row, const THeader& header)
{
    // The sign is dropped here as well, so that the value agrees with the positive quantity of the
    // note. In the simple case -3 pieces at a valuation price of 200 give 600.
    const double quantity = std::fabs(double(row.menny));
    if (Kesz().elabemod != 2)
        return quantity * double(row.ertar);
    THeader referenced{};
    uint8_t key[kVoucherKeyLength];
    // One byte of type, eight of number and three of date make up the voucher key. The century at
    // the front of hdatum is not part of it, hence the +1.
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
    if (!ops::ReadEqual(man_->Bizfej(), 0, key, kVoucherKeyLength, referenced))
        return 0;
    // The first row of the same article with a non-zero quantity gives the price. Sold 10 for
    // 5000, returned 3: 3 * 5000 / 10 = 1500. Without such a row, or without the referenced
    // voucher, the value is 0.
    for (const TRow& sold : StoredRows(man_->Biztet(), referenced))
        if (std::memcmp(sold.ckod, row.ckod, 8) == 0 && sold.menny != 0)
            return quantity * sold.ertek / double(sold.menny);
    return 0;
}

// Writes the vouchers that move the goods through the consignment warehouse. It runs before the
// window's voucher is written, because it changes the partner, the warehouse and even the number
// in header, and those changes must reach the file.
bool TBizfejForm::BizRakt(THeader& header)
{
    schema::UGYFEL_Record warehouse{};
    if (!ops::ReadEqual(man_->Ugyfel(), 0, header.kulso_rakt, 6, warehouse))
        return false;
    schema::UGYFEL_Record partner{};
    // The record starts zeroed, so a partner that is not found has no kind bits and takes the path
    // of a sale.
    ops::ReadEqual(man_->Ugyfel(), 0, header.ugyf, 6, partner);
    auto copy = std::make_unique<TItems>();
    ClearItems(*copy);
    int count = 0;
    // A missing movement code is thrown, not returned, so that the reason reaches the user with
    // the code in it.
    const auto retarget = [this](TItemImage& item, uint16_t code, int btip) {
        if (!TakeMovementFor(*man_, item, code, btip))
            throw ETranException(Tr(QStringLiteral("rsNomozgas=A mozgáskód hiányzik a törzsből")) + u' '
                                 + QString::number(code));
    };
    if (partner.kapcs & kWarehouseKind) {
        // Goods taken back from the consignment warehouse.
        for (int i = 0; i < ItemCount; ++i)
            retarget((*items_)[size_t(i)], Ert().bizertret, 12);
        // Saved before the next line overwrites the partner: the receipt needs the former partner
        // as its warehouse.
        const QByteArray formerPartner(header.ugyf, 6);
        std::memcpy(header.ugyf, warehouse.bizomanyos, 6);
        // The items were already turned into issue rows above. Each copy is now turned into a
        // receipt row, while the window's own items stay issues.
        for (int i = 0; i < ItemCount; ++i) {
            (*copy)[size_t(count)] = (*items_)[size_t(i)];
            retarget((*copy)[size_t(count++)], Ert().bizertmoz, 13);
        }
        // Copied after the partner was replaced, so both vouchers of the return name the
        // consignee.
        THeader receipt = header;
        receipt.btip = 13;
        receipt.extazon = 0;
        receipt.iktszam = 0;
        std::memcpy(receipt.kulso_rakt, formerPartner.constData(), 6);
        std::memcpy(receipt.hszam, header.bszam, 8);
        receipt.tetdb = uint8_t(count);
        return SaveCompanionVoucher(receipt, *copy, count);
    }
    // A sale from the consignment warehouse: out to the consignee, into the
    // consignment warehouse, and the voucher itself from there.
    for (int i = 0; i < ItemCount; ++i) {
        // A copy, so the window's items keep the movement code of the sale. VAT rows stay out of
        // the two stock vouchers.
        TItemImage item = (*items_)[size_t(i)];
        if (item.tettip == kVatRowKind)
            continue;
        retarget(item, Ert().bizertret, 12);
        (*copy)[size_t(count++)] = item;
    }
    // Must come before the new number is assigned at the end. The two stock vouchers keep the
    // number the header has now, and the sale, renumbered later, refers back to it.
    std::memcpy(header.hszam, header.bszam, 8);
    THeader out = header;
    out.btip = 12;
    out.extazon = 0;
    out.iktszam = 0;
    std::memcpy(out.ugyf, warehouse.bizomanyos, 6);
    out.tetdb = uint8_t(count);
    if (!SaveCompanionVoucher(out, *copy, count))
        return false;
    // The same rows serve twice: once the issue is stored, only their movement code, name and
    // accounts are exchanged, so quantities and values agree on both sides.
    for (int i = 0; i < count; ++i)
        retarget((*copy)[size_t(i)], Ert().bizertmoz, 13);
    THeader in = header;
    in.btip = 13;
    in.extazon = 0;
    in.iktszam = 0;
    std::memcpy(in.ugyf, warehouse.bizomanyos, 6);
    std::memcpy(in.kulso_rakt, ops::FixedCode(Ert().bizberakt, 6).constData(), 6);
    std::memcpy(in.hszam, header.bszam, 8);
    in.tetdb = uint8_t(count);
    if (!SaveCompanionVoucher(in, *copy, count))
        return false;
    // The goods now lie in the warehouse they were received into, so the sale itself issues from
    // there.
    std::memcpy(header.kulso_rakt, ops::FixedCode(Ert().bizberakt, 6).constData(), 6);
    try {
        // The number held so far was used up by the pair above. A numbering failure is passed on
        // as ETranException, the same kind retarget throws.
        AssignNextVoucherNumber(saver_->Settings, man_->Bizfej(), header);
    } catch (const EBorvikaException& error) {
        throw ETranException(error.Message());
    }
    return true;
}

// Works out which companions this save needs and hangs them on the saver. If none is needed the
// saver's hook is left as it is.
void TBizfejForm::InstallCompanionHooks(bool isNew)
{
    // On a modification the stored header counts too. A credit changed into an ordinary invoice
    // would otherwise never reach JovairBiz1, and its old note would remain.
    const bool credit = !Sysr().jovairas && (Header.btip == 1 || Header.btip == 7)
                        && (IsCreditInvoice(Header) || (!isNew && IsCreditInvoice(SavedHeader)));
    // The prefix of type 12 must be filled, since the issue note needs a number of its own.
    // HasBomIssueRows comes last, so the movements are read only when all else holds.
    const bool bomIssue = isNew && Ert().autonorma && Sysr().bizazonmod && Header.btip == 12
                          && !IsBlank(Sysr().bizazon[12].constData(), int(Sysr().bizazon[12].size()))
                          && HasBomIssueRows();
    const bool consignment = isNew && ConsignmentPending;
    if (!credit && !bomIssue && !consignment)
        return;
    // Only the voucher of the window: the vouchers other hooks generate
    // with this chain in force are passed by.
    saver_->OnSave = [this, credit, bomIssue, consignment, chained = std::move(saver_->OnSave)](THeader& header,
                                                                                                  bool before) {
        // The hook that was in force goes first, and its refusal ends the save before any
        // companion is written.
        if (chained && !chained(header, before))
            return false;
        // Compares addresses and not contents: a generated voucher may be an exact copy of the
        // window's header and still must not get companions.
        if (&header != &Header)
            return true;
        // Consignment runs before the write because it alters the header.
        if (before)
            return !consignment || BizRakt(header);
        // These two read the voucher's rows from the file, so they can run only after the write.
        // The first failure skips the other and returns false.
        return (!credit || JovairBiz1(header)) && (!bomIssue || SaveBomIssueNote(header));
    };
}

// Created at first use and kept. SettleSplitPayment relies on this, as it reads the lines from the
// same dialog after the save.
TSzlFizFormx* TBizfejForm::PaymentDialog()
{
    if (!paymentDialog_)
        paymentDialog_ = new TSzlFizFormx(this);
    return paymentDialog_;
}

// Asks how the amount is paid before the save starts. A false result means that the user backed
// out.
bool TBizfejForm::PaymentWindowConfirms()
{
    // Cleared first, so that lines left in the dialog by an earlier voucher are not settled with
    // this one.
    paymentLinesTaken_ = false;
    if (!PaymentWindowAsked)
        return true;
    // The amount offered is the total rounded by the cash rounding setting.
    const double amount = TPrfStdNumbers::RoundTo(ItemTotal(), Sysr().kpkerekit);
    if (!PaymentDialog()->Execute(this, Header.btip, amount))
        return false;
    const std::vector<TSzlFizFormx::TLine> lines = paymentDialog_->Lines();
    // The first line decides the payment mode of the header. A line may have no instrument, and
    // then the mode stays as it was.
    if (!lines.empty() && lines.front().instrument)
        Header.fizmo = lines.front().instrument->fizmo;
    paymentLinesTaken_ = true;
    return true;
}

// Makes one settlement voucher for each payment line and then records them all in the invoice's
// note. The invoice is already committed by now, so a failure here does not take it back.
void TBizfejForm::SettleSplitPayment()
{
    // The exchange clears the flag whatever the type is, so the same lines cannot be settled a
    // second time.
    if (!std::exchange(paymentLinesTaken_, false) || Header.btip != 1)
        return;
    QString summary;
    for (const TSzlFizFormx::TLine& line : paymentDialog_->Lines()) {
        const TSzlFizFormx::TParaminiData* kind = line.instrument;
        // The type is used as an index into bizazon just below, so anything outside 1 to 14 is
        // passed over first.
        if (!kind || kind->btip <= 0 || kind->btip > 14)
            continue;
        const QByteArray& prefix = saver_->Settings.bizazon[size_t(kind->btip)];
        // A type without a prefix has no numbering, and its line is left without a voucher.
        if (IsBlank(prefix.constData(), int(prefix.size())))
            continue;
        // The result is not needed: only a successful settlement adds to summary, and a failed one
        // does not hold up the next line.
        MakeSplitSettlement(*kind, line.amount, summary);
    }
    if (summary.isEmpty())
        return;
    // The settlements have their own saves, so the note needs a transaction of its own.
    if (!BeginTransaction())
        return;
    try {
        // The note is stored through a copy, and only extazon is taken back, so nothing else in
        // the window's Header changes.
        THeader invoice = Header;
        saver_->StoreNote(invoice, summary);
        Header.extazon = invoice.extazon;
        EndTransaction();
    } catch (const ETranException& error) {
        AbortTransaction();
        PrfStd().Alert(error.Message());
    }
}

// Writes one voucher with a single amount row plus the VAT rows made for it. Returns false for a
// zero amount, for a failed numbering and for a failed save, and in these cases summary is not
// extended.
bool TBizfejForm::MakeSplitSettlement(const TSzlFizFormx::TParaminiData& kind, double amount, QString& summary)
{
    if (amount == 0)
        return false;
    // Starts as a copy of the invoice, so partner and dates carry over. The type is replaced
    // further down by that of the instrument.
    THeader settlement = Header;
    settlement.stat = 1;
    settlement.extazon = 0;
    settlement.iktszam = 0;
    ReferTo(settlement, Header);
    settlement.btip = uint8_t(kind.btip);
    auto items = std::make_unique<TItems>();
    ClearItems(*items);
    TItemImage& item = (*items)[0];
    item.kod = kind.kod;
    FillRowFromMovementCode(man_->Mozgas(), item);
    std::memset(item.muszam, ' ', sizeof item.muszam);
    std::memset(item.deviza, ' ', sizeof item.deviza);
    std::memset(item.me, ' ', sizeof item.me);
    std::memcpy(item.ckod, ops::FixedCode(Sysr().tckod, 8).constData(), 8);
    item.ertek = amount;
    SetText(item.szoveg,
            ToCp1250(Tr(QStringLiteral("rsKpkiegyenlit=Automatikus készpénzes kiegyenlítés"))).left(40).constData());
    item.tettip = 0;
    int count = 1;
    // vatDecimals is a callback that may be unset; then no decimals are used.
    const int decimals = saver_->Settings.vatDecimals ? saver_->Settings.vatDecimals(saver_->Settings.homedev) : 0;
    // Appends rows and raises count, so tetdb can be set only after this call.
    GenerateVatRows(*items, man_->Mozgas(), man_->Ctorzs(), man_->Vamtar(), man_->Ugyfel(), settlement, count,
                    decimals, false, saver_->Settings);
    // Only a settlement of type 1 gets a term of its own: the partner's days are added to the due
    // date copied from the invoice.
    if (kind.btip == 1)
        AddCalendarDays(workCalendar_, settlement.fdatum[0], settlement.fdatum[1], settlement.fdatum[2],
                        settlement.fdatum[3], Partner.fizhat, Sysr().fizhatmod);
    try {
        // Done before the saver is created, so a failure leaves nothing to undo. The invoice's
        // number came along with the copy and must not be used for the settlement.
        AssignNextVoucherNumber(saver_->Settings, man_->Bizfej(), settlement);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    TTetelSave saver(saver_->Settings);
    saver.BindTables(man_.get());
    int32_t position = 0;
    THeader copy = settlement;
    bool stopped = false;
    settlement.tetdb = uint8_t(count);
    if (!saver.SaveNew(position, copy, 1, true, false, 0, stopped, *items, count, settlement))
        return false;
    // The three spaces at the end separate this entry from the next one.
    summary += kind.name + u' ' + TPrfStdNumbers::MoneyToStr(amount, 0) + QStringLiteral(" (")
               + BizIdShortText(&settlement, u'b') + QStringLiteral(")   ");
    return true;
}

// Starts an entry from a consignment warehouse. The flag set here makes InstallCompanionHooks add
// BizRakt to the save.
void TBizfejForm::MnuBizRaktClick()
{
    schema::UGYFEL_Record warehouse{};
    DatesLoad();
    // Both kind bits are required, that is 0x30 under the mask: 0x20 alone is not enough. The
    // consignment mark is needed as well, and anything else ends the command silently.
    if (!ops::ReadEqual(man_->Ugyfel(), 0, Header.kulso_rakt, 6, warehouse)
        || (warehouse.kapcs & (kTradingKind | kWarehouseKind)) != (kTradingKind | kWarehouseKind)
        || !(warehouse.kapcs2 & kConsignmentWarehouse))
        return;
    if (EditMode == 0) {
        // From browsing the new entry begins first (blank, and without the
        // consignment it would forget); it keeps the warehouse, and the user
        // completes the header.
        BtnUjClick();
        // BtnUjClick has blanked the header, so the warehouse comes from the record read above.
        // The flag is set after it for the same reason.
        std::memcpy(Header.kulso_rakt, warehouse.kod, 6);
        ShowHeader();
        ConsignmentPending = true;
        return;
    }
    // An entry is already under way here, so the flag must stand before BtnUjClick carries it on.
    ConsignmentPending = true;
    BtnUjClick();
}

// Fills the items with the materials of the voucher that Header refers to, using the given
// movement code. If that voucher is not found, the window is left without new rows.
void TBizfejForm::NormaToBiz(uint16_t code, bool startEntry)
{
    DatesLoad();
    uint8_t key[kVoucherKeyLength];
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    std::memcpy(key + 9, Header.hdatum + 1, 3);
    THeader referenced{};
    if (!ops::ReadEqual(man_->Bizfej(), 0, key, kVoucherKeyLength, referenced))
        return;
    // Stays empty unless termresz lets the user give the quantities; an empty list means the
    // stored ones.
    std::vector<double> quantities;
    if (Ert().termresz)
        quantities =
            AskProductQuantities(this, windowTitle(), *man_->Ctorzs(), StoredRows(man_->Biztet(), referenced));
    // From browsing the new entry begins before the rows are made (it starts
    // without rows), referring to the exploded voucher; the user completes
    // the header and presses "&Uj".
    const bool fromBrowsing = startEntry && EditMode == 0;
    if (fromBrowsing) {
        // The reference is saved before BtnUjClick blanks the header, and only its three fields
        // are put back.
        const THeader shown = Header;
        BtnUjClick();
        Header.htip = shown.htip;
        std::memcpy(Header.hszam, shown.hszam, sizeof Header.hszam);
        std::memcpy(Header.hdatum, shown.hdatum, sizeof Header.hdatum);
        ShowHeader();
    }
    // Earlier rows are dropped, because the explosion appends from zero and must not mix with
    // them.
    ClearItems(Items());
    ItemCount = 0;
    int count = 0;
    AppendBomMaterialRows(referenced, quantities, code, Items(), count);
    ItemCount = count;
    if (startEntry && !fromBrowsing)
        BtnUjClick();
}

// Issue of the materials: the rows get the movement code termkiad, the one SaveBomIssueNote uses
// too.
void TBizfejForm::MnuNormaKiClick() { NormaToBiz(Ert().termkiad, true); }

// The receipt counterpart, with the movement code termbevet; everything else runs the same way.
void TBizfejForm::MnuNormaBeClick() { NormaToBiz(Ert().termbevet, true); }
