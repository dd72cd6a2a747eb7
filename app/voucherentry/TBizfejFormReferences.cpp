// Vouchers the header window makes from the ones they refer to: an invoice
// from one delivery note (the reference) or from several ticked in the
// chooser, and a voucher from the rows of its reference. The notes are
// closed by the invoice's save hook (refbiz), inside its transaction: a
// note that was invoiced meanwhile, or that cannot be closed, aborts the
// save, so that no note is invoiced twice and nothing is left half done.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TSzlevToSzla.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherTexts.h"
#include "app/vouchers/procedures/ItemRowProcedures.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <cstring>

using namespace vouchers;

namespace {

constexpr uint8_t kOutgoingNote = 12;
constexpr uint8_t kIncomingNote = 13;
constexpr uint8_t kReservation = 1;  // etip "Foglalás"
constexpr int kNoteTextsOffset = 16;    // EXTEND: the fixed part, then the lines
// Whole buffer including the fixed part: 2016 less 16 leaves 2000 bytes for the text lines and
// their length bytes.
constexpr int kNoteRecordLength = 2016;

QString NoteNumber(const THeader& note) { return FromCp1250(QByteArray(note.bszam, 8)); }

// Throws, so that the save running at this point is abandoned with all it has written.
[[noreturn]] void RefuseNote(const QString& resource, const THeader& note)
{
    throw ETranException(Tr(resource) + QStringLiteral(": ") + NoteNumber(note).trimmed());
}

// The note's row is taken into an invoice: a returnable-packaging move only
// with "gongyszla" or as the packaging sale itself.
bool InvoiceTakesRow(const TItemImage& row)
{
    return !Ert().IsPackagingMove(row.kod) || Ert().gongyszla || row.kod == Ert().gongyelad;
}

} // namespace

// Starts a new voucher on the rows of its reference. hivugyfel must accept the reference first, as
// the voucher is then loaded from RefHeader. With StartAction 4 it is a plain new entry.
void TBizfejForm::hivatkozasClick()
{
    if (StartAction == 4) {
        BtnUjClick();
        return;
    }
    if (!hivugyfel(true))
        return;
    const THeader kept = Header;
    bool split = false, currency = false;
    QByteArray job;
    // A local count, so ItemCount changes after a successful load and not before.
    int count = 0;
    THeader referenced = RefHeader;
    if (!LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, Items(), currency, count,
                          referenced, &data_->Ctorzs(), &data_->Mozgas()))
        return;
    // The header is put back as it stood before the load; LBszam is then the one field taken from
    // the reference.
    Header = kept;
    std::memcpy(Header.LBszam, referenced.LBszam, sizeof Header.LBszam);
    // For a reference of this kind the rows get the vevojovair movement code, except those with
    // tettip 3.
    if (referenced.etip == 2)
        for (int i = 0; i < count; ++i)
            if (Items()[size_t(i)].tettip != 3)
                Items()[size_t(i)].kod = Ert().vevojovair;
    ItemCount = count;
    LBszam->setText(FieldText(Header.LBszam));
    BtnUjClick();
}

// Invoices the note named in the reference fields, or opens the chooser when they name none that
// exists. The note's key is put in NotesToClose; the note itself is closed later by the save hook.
void TBizfejForm::szlevszamlaClick()
{
    if (EditMode == 0)
        BtnUjClick();
    DatesLoad();
    SetFieldText(Header.ugyf, ugyf->text());
    SetFieldText(Header.kulso_rakt, kulso_rakt->text());
    SetFieldText(Header.hszam, hszam->text());
    Header.htip = uint8_t(std::max(0, htip->currentIndex()));
    uint8_t key[255] = {};
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    std::memcpy(key + 9, Header.hdatum + 1, 3);
    THeader note{};
    // The date positions the search but is not compared, so a note of this type and number with a
    // later date is accepted as well.
    if (FieldText(Header.hszam).isEmpty() || !data_->Bizfej().btrv(engine::op::kGetGreaterOrEqual, &note, 0, key)
        || note.btip != Header.htip || std::memcmp(note.bszam, Header.hszam, 8) != 0) {
        InvoiceFromDeliveryNotes();
        return;
    }
    // With szlevkonf an unconfirmed note ends the command before anything of the note is taken
    // into the header.
    if (Sysr().szlevkonf && !(note.fejjel & kConfirmedNoteBit))
        return;
    HeaderFromDeliveryNote(note);
    // An early check for the user's sake. CloseDeliveryNote repeats it during the save, because
    // the note can be invoiced while this voucher is being entered.
    if (!Sysr().szlevismet && (note.fejjel & kInvoicedNoteBit)) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzamlazott=Érvénytelen, vagy számlázott bizonylat")),
                       NoteNumber(note).trimmed());
        return;
    }
    ClearItems(Items());
    ItemCount = 0;
    bool loaded = false, tooMany = false;
    if (!TakeDeliveryNoteRows(note, loaded, tooMany)) {
        // Both failures return false; the message is for a note that could not be loaded, not for
        // a row that failed to convert.
        if (!loaded) {
            PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
            KarbanMenuItem->setEnabled(true);
        }
        return;
    }
    std::array<uint8_t, 12> noteKey{};
    VoucherKeyOf(note, reinterpret_cast<uint8_t(&)[kVoucherKeyLength]>(*noteKey.data()));
    NotesToClose = {noteKey};
    // All rows come from one note, so the header's reference holds for each of them. With several
    // notes it would not, and the chooser path sets this to false.
    StampReferenceOnRows = true;
    OpenItemsForReference();
}

// Collects the rows of the ticked notes into one invoice, with the header data taken from the
// first note that can be read. Just the notes whose rows were taken are put in NotesToClose.
void TBizfejForm::InvoiceFromDeliveryNotes()
{
    TSzlevToSzla chooser(this);
    chooser.PartnerCode = FieldBytes(Header.ugyf);
    chooser.NoteType = uint8_t(std::max(0, htip->currentIndex()));
    chooser.WarehouseCode = FieldBytes(Header.kulso_rakt);
    chooser.Bizfej = &data_->Bizfej();
    chooser.Biztet = &data_->Biztet();
    chooser.Bizdev = &data_->Bizdev();
    chooser.Ctorzs = &data_->Ctorzs();
    chooser.Vamtar = man_->Vamtar();
    if (ShowModalScripted(&chooser) != 1)
        return;
    ClearItems(Items());
    ItemCount = 0;
    NotesToClose.clear();
    StampReferenceOnRows = false;
    bool first = true, leftOut = false;
    for (const std::array<uint8_t, 12>& key : chooser.CheckedKeys()) {
        THeader note{};
        // A ticked note that can no longer be read is passed over, and the next one may supply the
        // header.
        if (!ops::ReadEqual(&data_->Bizfej(), 0, key.data(), int(key.size()), note))
            continue;
        if (first)
            HeaderFromDeliveryNote(note);
        first = false;
        bool loaded = false, tooMany = false;
        if (!TakeDeliveryNoteRows(note, loaded, tooMany)) {
            if (loaded) {
                // A row did not convert: the rows so far stay, nothing is saved.
                NotesToClose.clear();
                return;
            }
            continue;
        }
        // A note whose rows no longer fit stays open for another invoice.
        if (tooMany) {
            leftOut = true;
            continue;
        }
        NotesToClose.push_back(key);
    }
    if (leftOut)
        PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                       QString::number(kMaxItems));
    XPageControl1->setCurrentIndex(0);
    OpenItemsForReference();
}

// Appends one note's converted rows to the invoice. False with loaded unset means the note was not
// found, false with loaded set means a row did not convert, and true with tooMany set means
// nothing was added.
bool TBizfejForm::TakeDeliveryNoteRows(const THeader& stored, bool& loaded, bool& tooMany)
{
    tooMany = false;
    auto noteItems = std::make_unique<TItems>();
    ClearItems(*noteItems);
    bool split = false, currency = false;
    QByteArray job;
    int count = 0;
    THeader note = stored;
    loaded = LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, *noteItems, currency,
                              count, note, &data_->Ctorzs(), &data_->Mozgas());
    if (!loaded)
        return false;
    // A note is taken whole or not at all: the invoice names the notes it
    // closes.
    int taken = 0;
    // Counted before anything is copied, so a note that does not fit leaves the invoice's rows
    // untouched. Filling the list exactly to kMaxItems is still allowed.
    for (int i = 0; i < count; ++i)
        taken += InvoiceTakesRow((*noteItems)[size_t(i)]) ? 1 : 0;
    if (ItemCount + taken > kMaxItems) {
        tooMany = true;
        return true;
    }
    const bool foreign = currency && ParamSet.devsor != 0;
    for (int i = 0; i < count; ++i) {
        const TItemImage& row = (*noteItems)[size_t(i)];
        if (!InvoiceTakesRow(row))
            continue;
        // The row is stored and counted first, because the conversion works inside the list and
        // gets the row's number counted from 1. A row that fails stays in the list.
        Items()[size_t(ItemCount)] = row;
        ++ItemCount;
        if (!ConvertDeliveryRowToInvoice(*man_, WUgystd(), ToCp1250(mszamkod->text()), Header.btip, note.etip,
                                         foreign, ItemCount, Items(), Header, ToCp1250(devizaIO->text())))
            return false;
    }
    return true;
}

void TBizfejForm::OpenItemsForReference()
{
    ClearItemRowLinks(Items());
    // When the header check fails, the notes are forgotten as well. InstallReferenceHooks then
    // adds nothing, so a later save does not close them.
    if (!fejellenor()) {
        NotesToClose.clear();
        return;
    }
    ReadQualification();
    OpenItems(true);
    // The rows are all there: the item window opens on them, no new row.
    itemWindow_->FirstActivation = false;
}

void TBizfejForm::HeaderFromDeliveryNote(const THeader& note)
{
    // 1: the partner, or with "szlafiz" the partner who pays.
    std::memcpy(Header.ugyf, note.ugyf, 6);
    ReadPartnerCode(FieldBytes(Header.ugyf), Partner);
    // The payer replaces the partner just for types 1 and 7, with the setting on and a payer code
    // that can be read. Otherwise the note's own partner stays. Done first, as payment mode and
    // due date below use Partner.
    schema::UGYFEL_Record payer{};
    if ((Header.btip == 1 || Header.btip == 7) && Sysr().szlafiz && !IsBlank(Partner.fizkozp, 6)
        && ReadPartnerCode(FieldBytes(Partner.fizkozp), payer)) {
        Partner = payer;
        std::memcpy(Header.ugyf, payer.kod, 6);
        PaymentDays = payer.fizhat;
    }
    ugyf->setText(FieldText(Header.ugyf));
    ShowPartnerName(Partner);
    // 2, 3, 4
    Header.extazon = note.extazon;
    Header.Fuvar = note.Fuvar;
    std::memcpy(Header.Paritas, note.Paritas, sizeof Header.Paritas);
    std::memcpy(Header.LBszam, note.LBszam, sizeof Header.LBszam);
    // A warehouse already typed is kept.
    if (IsBlank(Header.kulso_rakt, 6))
        std::memcpy(Header.kulso_rakt, note.kulso_rakt, 6);
    if (Ert().szalltelj)
        std::memcpy(Header.tdatum, note.tdatum, 4);
    // 5, 6: the payment terms of the note, or the partner's.
    if (Ert().szallfizh && Header.htip == kOutgoingNote) {
        std::memcpy(Header.fdatum, note.fdatum, 4);
        Header.fizmo = note.fizmo;
        AfterDueDateTaken(Header);
    } else {
        if (Sysr().fiztoltmod)
            Header.fizmo = Partner.fizmod;
        else
            Header.fizmo = Header.btip == 1 || Header.btip == 2 ? 4 : Header.btip == 7 || Header.btip == 8 ? 3 : 0;
        ComputeDueDate(Header, Partner, workCalendar_);
    }
    // 8: the note is the reference.
    Header.hdatum[0] = CenturyOf(note.bdatum[0]);
    std::memcpy(Header.hdatum + 1, note.bdatum, 3);
    ShowHeader();
    ShowQualification(true);
}

// Ties the closing of the notes to the save. The short circuit lets a refusal by the earlier hook
// keep refbiz from running. With no notes to close the saver is left as it is.
void TBizfejForm::InstallReferenceHooks()
{
    if (NotesToClose.empty())
        return;
    saver_->OnSave = [this, chained = std::move(saver_->OnSave)](THeader& header, bool before) {
        return (!chained || chained(header, before)) && refbiz(header, before);
    };
    if (StampReferenceOnRows)
        saver_->OnItemWrite = [this](TRow& row) { CopyReferenceToRow(row); };
}

// Called twice by the save. Before the invoice is stored it closes the notes and writes their
// list; afterwards it books what remains of a partly invoiced incoming note.
bool TBizfejForm::refbiz(THeader& header, bool before)
{
    if (!before) {
        // An invoice of its referenced incoming note, partly: the rest stays received.
        const std::array<uint8_t, 12>& note = NotesToClose.front();
        // Applies to a single incoming note that is also the header's reference, with reszszla on
        // and szallkeszl off. The note is read afresh, since closing it has changed the stored
        // record.
        if (NotesToClose.size() == 1 && header.htip == kIncomingNote && note[0] == kIncomingNote
            && std::memcmp(note.data() + 1, header.hszam, 8) == 0 && Sysr().reszszla && !Ert().szallkeszl) {
            THeader stored{};
            if (!ops::ReadEqual(man_->Bizfej(), 0, note.data(), int(note.size()), stored))
                ops::AbortWithStatus(man_->Bizfej());
            SaveRemainderReceipt(stored);
        }
        return true;
    }
    for (const std::array<uint8_t, 12>& key : NotesToClose)
        CloseDeliveryNote(key);
    // Belongs before the invoice is stored, because it puts the new text record's identifier into
    // the header.
    SaveNoteList(header);
    return true;
}

// Marks one note as invoiced and, depending on szallkeszl, takes back its bookings. Every failure
// throws, which also undoes the notes closed earlier in the same save.
void TBizfejForm::CloseDeliveryNote(const std::array<uint8_t, 12>& key)
{
    TTopFile* bizfej = man_->Bizfej();
    THeader note{};
    // Read inside the transaction: a note another workstation is invoicing
    // waits for its commit and is then found invoiced.
    if (!ops::ReadEqual(bizfej, 0, key.data(), int(key.size()), note)) {
        std::memcpy(&note, key.data(), key.size());
        RefuseNote(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán"), note);
    }
    const bool invoiced = note.fejjel & kInvoicedNoteBit;
    if (invoiced && !Sysr().szlevismet)
        RefuseNote(QStringLiteral("rsSzamlazott=Érvénytelen, vagy számlázott bizonylat"), note);
    const int bizmin = Sysr().bizmin ? 1 : 0;
    // A note invoiced before gets here with szlevismet on. Its bookings and status were dealt with
    // the first time, so taking them back again would count them twice.
    if (!invoiced) {
        if (Ert().szallkeszl) {
            // The invoice carries the stock and balance effect from now on.
            bool stopped = false;
            // The balance is touched just when both the voucher type and the partner keep
            // turnover; a refused posting ends the save.
            if (TTetelSave::KeepsPartnerTurnover(note.btip) && saver_->PartnerKeepsTurnover(note.ugyf)
                && !saver_->PostPartnerBalance(note, -1, 0))
                throw ETranException(QString());
            if (!saver_->ApplyStockEffect(note, -1, false, stopped))
                throw ETranException(QString());
            note.stat = 0;
        } else {
            note.stat = 2;
        }
        StampHeaderUserAndDate(saver_->Settings, note);
        // The rows receive the same status as the header: 0 when the bookings were taken back, 2
        // otherwise.
        if (!SetItemRowsStatus(note.stat, man_->Biztet(), man_->Bizmin(), bizmin, note))
            ops::AbortWithStatus(man_->Biztet());
    }
    // With foglalch an invoiced reservation becomes an ordinary note: etip is cleared on its rows
    // and then on the header.
    if (note.btip == kOutgoingNote && note.etip == kReservation && Sysr().foglalch) {
        TTopFile* biztet = man_->Biztet();
        for (int line = 1; line <= note.tetdb; ++line) {
            uint8_t rowKey[kRowKeyLength] = {};
            RowKeyOf(note, uint8_t(line), rowKey);
            TRow row{};
            if (!ops::ReadEqual(biztet, 0, rowKey, sizeof rowKey, row))
                continue;
            row.etip = 0;
            ops::Update(biztet, row);
        }
        note.etip = 0;
    }
    note.fejjel |= kInvoicedNoteBit;
    // The image read here is not used. It brings the file back to this note after the row work,
    // and the update then writes the changed image.
    THeader current{};
    if (!ops::ReadEqual(bizfej, 0, key.data(), int(key.size()), current))
        ops::AbortWithStatus(bizfej);
    ops::Update(bizfej, note);
}

// Writes the numbers of the closed notes as a text record of the invoice and links it through
// extazon. Two notes give one quoted line with the numbers separated by a semicolon.
void TBizfejForm::SaveNoteList(THeader& header)
{
    QStringList numbers;
    // Byte 0 of the key is the type; the number takes the next eight.
    for (const std::array<uint8_t, 12>& key : NotesToClose)
        numbers << FromCp1250(QByteArray(reinterpret_cast<const char*>(key.data()) + 1, 8));
    const QString list = u'"' + numbers.join(QStringLiteral("; ")) + u'"';
    // A record of the invoice's own: the lines it took over from the first
    // note, then the list; the note keeps its record unchanged.
    TTopFile* extend = man_->Extend();
    QStringList lines;
    if (header.extazon != 0)
        LoadExtensionTexts(extend, header.extazon, lines);
    lines << list;
    uint8_t record[kNoteRecordLength] = {};
    // The first four bytes stay zero for the identifier. Type, number and date fill bytes 4 to 15,
    // so the texts begin at 16.
    record[4] = header.btip;
    std::memcpy(record + 5, header.bszam, 8);
    std::memcpy(record + 13, header.bdatum, 3);
    int at = kNoteTextsOffset;
    for (const QString& text : lines) {
        // A line is stored as a length byte and at most 255 bytes, and is cut to the room left: at
        // offset 1900 that is 115.
        const QByteArray line = ToCp1250(text).left(std::min(255, kNoteRecordLength - at - 1));
        // A text cut to nothing means the record is full, so the rest is dropped. A line that was
        // empty from the start is kept as a single zero byte.
        if (line.isEmpty() && !text.isEmpty())
            break;
        record[at] = uint8_t(line.size());
        std::memcpy(record + at + 1, line.constData(), size_t(line.size()));
        at += 1 + int(line.size());
    }
    // The insert must use the filled length, not the usual one. The old length is restored before
    // the result is checked, so a failure does not leave the shared file object altered.
    const uint16_t savedLength = extend->DataLen;
    extend->DataLen = uint16_t(at);
    uint8_t key[255] = {};
    const bool inserted = extend->btrv(engine::op::kInsert, record, 0, key);
    extend->DataLen = savedLength;
    if (!inserted)
        ops::AbortWithStatus(extend);
    // The insert has filled in the identifier at the start of the record. It goes into the header
    // before SaveVoucherExtKeys, which is handed that header.
    std::memcpy(&header.extazon, record, 4);
    if (!SaveVoucherExtKeys(*man_, header, list))
        ops::AbortWithStatus(man_->Extkey());
}
