// "Szállítólevél tételek átrendezése": rows of one partner's outgoing
// delivery notes handed over, in part or whole, to another partner on a new
// note. The source rows are reduced (with their stock, values and account
// postings) by the new note's save, inside its transaction: a cancelled or
// refused note leaves the source notes as they were.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/print/TSzamla.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TSzlevMove.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TopFileExceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cstring>

using namespace vouchers;

namespace {

// One row handed over: what the new note's row is made of.
struct TMovedRow {
    // The texts are fixed-width copies of the source row's fields without a terminator, so they
    // are compared and copied by length.
    char ckod[8];
    uint16_t kod;
    char fk1[8], fk2[8];
    char muszam[12];
    // The part handed over, not the source row's whole quantity; value is the matching share of
    // the row's value.
    float quantity;
    double value;
    QString caption;
};

// Ends the save by an exception, which carries the note's number as its message. Just bszam has to
// be filled, so a header built from the bare key is enough.
[[noreturn]] void RefuseChangedNote(const THeader& note)
{
    throw ETranException(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")) + QStringLiteral(": ")
                         + FieldText(note.bszam));
}

bool ReadRow(TTopMan& man, const THeader& note, int line, TRow& row)
{
    uint8_t key[kRowKeyLength] = {};
    RowKeyOf(note, uint8_t(line), key);
    return ops::ReadEqual(man.Biztet(), 0, key, sizeof key, row);
}

} // namespace

// Builds a new note from rows picked in the dialog. Nothing is taken from the source notes here:
// the picked quantities wait in RowsToMove until the save's hook reduces them. It works for type
// 12 and in edit modes 0 and 1.
void TBizfejForm::MnuSzlevMoveClick()
{
    if (Header.btip != 12 || (EditMode != 0 && EditMode != 1))
        return;
    TSzlevMove dialog(this);
    dialog.PartnerCode = FieldBytes(Header.ugyf);
    dialog.VoucherType = Header.btip;
    dialog.WarehouseCode = FieldBytes(Header.kulso_rakt);
    dialog.Bizfej = man_->Bizfej();
    dialog.Biztet = man_->Biztet();
    dialog.Ctorzs = man_->Ctorzs();
    dialog.Ugyfel = man_->Ugyfel();
    dialog.PartnerFilter = [this](uint8_t kind, const schema::UGYFEL_Record& partner) {
        return ugyfelfilter(kind, partner);
    };
    if (ShowModalScripted(&dialog) != 1)
        return;
    std::vector<TRowToMove> sources;
    std::vector<TMovedRow> moved;
    for (const TSzlevMove::TMove& move : dialog.Moves()) {
        // Note and row are read again, as the dialog returns just their keys and the wanted
        // quantity. Rows without a quantity are passed over, which also keeps the value share
        // below from dividing by zero.
        THeader note{};
        TRow row{};
        if (!ops::ReadEqual(man_->Bizfej(), 0, move.Note.data(), int(move.Note.size()), note)
            || !ReadRow(*man_, note, move.Row, row) || row.menny <= 0)
            continue;
        // No more than the row still has: 8 wanted from a row of 5 moves 5.
        const double quantity = std::min<double>(move.Quantity, row.menny);
        TMovedRow entry{};
        std::memcpy(entry.ckod, row.ckod, 8);
        entry.kod = row.kod;
        std::memcpy(entry.fk1, row.fk1, 8);
        std::memcpy(entry.fk2, row.fk2, 8);
        std::memcpy(entry.muszam, row.muszam, 12);
        entry.quantity = float(quantity);
        // The share of the row's value: 5 out of 10 worth 2000 carry 1000.
        entry.value = quantity * (row.ertek / row.menny);
        entry.caption = move.Caption;
        moved.push_back(entry);
        // Keeps the quantity as a double and stays in the dialog's order. The other list is sorted
        // below, so the two must not be matched by index.
        sources.push_back({move.Note, move.Row, quantity});
    }
    if (moved.empty())
        return;
    // Rows of one article side by side, in list order among themselves.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const TMovedRow& a, const TMovedRow& b) { return std::memcmp(a.ckod, b.ckod, 8) < 0; });

    // Kept across BtnUjClick and written back after it, so the new note has the warehouse the rows
    // were picked for.
    const QByteArray warehouse = FieldBytes(Header.kulso_rakt);
    if (EditMode == 0)
        BtnUjClick();
    RowsToMove = std::move(sources);
    std::memcpy(Header.kulso_rakt, warehouse.constData(), 6);
    std::memcpy(Header.ugyf, dialog.Partner.kod, 6);
    // Has to be set before the rows are built, because ArticleUnitPrice prices for this partner.
    Partner = dialog.Partner;
    Header.fizmo = Sysr().fiztoltmod ? Partner.fizmod
                   : Header.btip == 1 || Header.btip == 2 ? 4
                   : Header.btip == 7 || Header.btip == 8 ? 3
                                                          : 0;
    ClearItems(Items());
    ItemCount = 0;
    for (const TMovedRow& entry : moved) {
        TItemImage& row = Items()[size_t(ItemCount++)];
        row.kod = entry.kod;
        schema::MOZGAS_Record movement{};
        if (ops::ReadEqual(man_->Mozgas(), 0, &entry.kod, 2, movement))
            std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
        std::memcpy(row.fk1, entry.fk1, 8);
        std::memcpy(row.fk2, entry.fk2, 8);
        // The third and fourth account are blanked with spaces, since just the first two were
        // carried over.
        std::memset(row.fk3, ' ', 8);
        std::memset(row.fk4, ' ', 8);
        std::memcpy(row.muszam, entry.muszam, 12);
        std::memset(row.deviza, ' ', sizeof row.deviza);
        std::memcpy(row.ckod, entry.ckod, 8);
        schema::CTORZS_Record article{};
        const bool known = ops::ReadEqual(man_->Ctorzs(), 0, entry.ckod, 8, article);
        if (known) {
            std::memcpy(row.cikkNev, article.cnev, sizeof row.cikkNev);
            std::memcpy(row.me, article.mee, sizeof row.me);
            row.afa = uint8_t(GetArticleVatCode(article, *man_->Vamtar(), *man_->Ctorzs()));
            row.tettip = article.afakapcs;
        }
        row.menny = entry.quantity;
        // With szlmeng the goods are priced anew for the receiving partner. Otherwise the moved
        // value is kept and the unit price derived: 1000 for 5 gives 200.
        if (Sysr().szlmeng && known) {
            TDiscountEntries bonus;
            row.egysegar =
                ArticleUnitPrice(article, double(article.ar) * article.alap, article.alap, movement, nullptr, bonus);
            row.ertek = TPrfStdNumbers::RoundTo(double(row.menny) * row.egysegar, Sysr().kpkerekit);
        } else {
            row.egysegar = float(entry.value / entry.quantity);
            row.ertek = entry.value;
        }
        std::memset(row.szoveg, ' ', sizeof row.szoveg);
        // Cut after the conversion, so the limit counts stored bytes; the spaces set before fill
        // the rest of the field.
        const QByteArray caption = ToCp1250(entry.caption).left(sizeof row.szoveg);
        std::memcpy(row.szoveg, caption.constData(), size_t(caption.size()));
    }
    ShowHeader();
    // With szlmkarban the user goes on in the item window and saves from there; otherwise the note
    // is numbered and saved at once below.
    if (Sysr().szlmkarban) {
        BtnUjClick();
        if (itemWindow_->isVisible() && ItemCount > 0)
            itemWindow_->FirstActivation = false;
        return;
    }
    // Saved without the header check, the note still needs its number.
    if (vouchers::IsBlank(Header.bszam, int(sizeof Header.bszam))) {
        try {
            AssignNextVoucherNumber(NumberingSettings(), man_->Bizfej(), Header);
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
            return;
        }
    }
    // A refused save returns before EditMode is reset, so the note remains in entry.
    if (!kiirkezel('f'))
        return;
    EditMode = 0;
    ShowHeader();
    form_out(0);
    if (Sysr().szlapri[Header.btip])
        PrintShownVoucher(this, Header);
}

// Adds the reduction of the source rows to the save. It runs in the call before the new note is
// stored and after any earlier hook has agreed, so a refusal there leaves the source rows alone.
void TBizfejForm::InstallRearrangementHook()
{
    if (RowsToMove.empty())
        return;
    saver_->OnSave = [this, chained = std::move(saver_->OnSave)](THeader& header, bool before) {
        if (chained && !chained(header, before))
            return false;
        if (before)
            MoveSourceRows();
        return true;
    };
}

void TBizfejForm::MoveSourceRows()
{
    TTopFile* bizfej = man_->Bizfej();
    // Each source note is listed once, however many of its rows move, so its effects are taken
    // back and booked again a single time.
    std::vector<std::array<uint8_t, 12>> notes;
    for (const TRowToMove& move : RowsToMove)
        if (std::find(notes.begin(), notes.end(), move.note) == notes.end())
            notes.push_back(move.note);
    for (const std::array<uint8_t, 12>& key : notes) {
        THeader note{};
        if (!ops::ReadEqual(bizfej, 0, key.data(), int(key.size()), note)) {
            // The header starts with the key fields, so copying the key over it supplies the
            // number for the message.
            std::memcpy(&note, key.data(), key.size());
            RefuseChangedNote(note);
        }
        // The note's stock and account effects are taken back and booked
        // again for the rows that stay, as a change of the note would.
        bool stopped = false;
        // Must precede the row changes: the amounts taken back have to be those booked for the old
        // quantities.
        saver_->PostAccountBalances(note, -1);
        if (!saver_->ApplyStockEffect(note, -1, false, stopped))
            throw ETranException(QString());
        for (const TRowToMove& move : RowsToMove) {
            if (move.note != key)
                continue;
            TRow row{};
            // The small tolerance absorbs the difference between the float in the record and the
            // double in the list. A row cut from 10 to 4 meanwhile cannot give 5, and the
            // exception ends the whole save.
            if (!ReadRow(*man_, note, move.row, row) || row.menny < move.quantity - 1e-6)
                RefuseChangedNote(note);
            // Worked out from the old quantity, before it is reduced. Moving 4 out of 10 worth
            // 2000 leaves 6 worth 1200, and the note's total drops by 800. A row used up stays in
            // the note with zero quantity and value.
            const double unitValue = row.ertek / row.menny;
            const double before = row.ertek;
            row.menny = float(row.menny - move.quantity);
            row.ertek = row.menny <= 0 ? 0 : row.menny * unitValue;
            if (row.menny <= 0)
                row.menny = 0;
            ops::Update(man_->Biztet(), row);
            note.ertek -= before - row.ertek;
        }
        // Booked from the reduced rows and total, so it has to follow the loop.
        saver_->PostAccountBalances(note, +1);
        if (!saver_->ApplyStockEffect(note, +1, false, stopped))
            throw ETranException(QString());
        StampHeaderUserAndDate(saver_->Settings, note);
        ops::Update(bizfej, note);
    }
}
