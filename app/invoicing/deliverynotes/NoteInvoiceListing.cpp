/*
 * Writes a sheet of the delivery notes of kind 12 beside the invoices that settle them. A map of
 * invoices is read first from the extension and header files; then the note headers are walked in
 * key order, filtered by the choices of the run and looked up in the map. The map must be complete
 * before the walk starts, and its messages close the sheet. Both the map reading and the walk ask
 * the run whether it was stopped.
 */
#include "app/invoicing/deliverynotes/NoteInvoiceListing.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/TextHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace deliverynotes {
namespace {

namespace op = engine::op;

constexpr int kTextLeft = 6;
constexpr int kShortDate = 3;

QString Text(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

QString VoucherId(const schema::BIZFEJ_Record& header)
{
    return FormatVoucherId(header.btip, header.bszam, Date3{header.bdatum[0], header.bdatum[1], header.bdatum[2]});
}

class TRun {
public:
    TRun(const TNoteInvoiceParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void WriteHead();
    void WriteRow(const schema::BIZFEJ_Record& note, const schema::BIZFEJ_Record& invoice, bool settled);
    void InfoRow(const QString& text);

    const TNoteInvoiceParams& p_;
    listings::TListingRun& run_;
    std::unique_ptr<TF1Pri> pri_;
};

void TRun::InfoRow(const QString& text)
{
    pri_->StyleInfoRows(1, pri_->ColCount, pri_->Book->Row(), 1);
    pri_->WriteCell(1, text, kTextLeft);
    pri_->NewLine();
}

void TRun::WriteHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(Tr(QStringLiteral("rsSzallitoListName=Szállító levél számla")), QString());
    // The arguments fill only the literal, not the translated caption. A kind that was not chosen
    // leaves its place empty: with unsettled notes alone the line ends in ": , Rendezettlen".
    InfoRow(Tr(QStringLiteral("rsBizonylatok=Bizonylatok")) + QStringLiteral(": %1, %2")
                .arg(p_.settled ? Tr(QStringLiteral("rsRendezett=Rendezett")) : QString(),
                     p_.unsettled ? Tr(QStringLiteral("rsRendezettlen=Rendezettlen")) : QString()));
    InfoRow(Tr(QStringLiteral("rsDatumTipus=Dátum tipus")) + QStringLiteral(": ")
            + (p_.dateKind == TDateKind::Voucher ? Tr(QStringLiteral("rsBizonylatDatum=Bizonylat dátum"))
                                                 : Tr(QStringLiteral("rsTeljesitesDatum=Teljesítés dátum"))));
    InfoRow(Tr(QStringLiteral("rsDatum=Dátum")) + QStringLiteral(": ") + TPrfStdDates::DatumToStr(p_.from)
            + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(p_.to));
    if (!p_.customer.trimmed().isEmpty())
        InfoRow(Tr(QStringLiteral("rsUgyfel=Ügyfél")) + QStringLiteral(": ") + p_.customer.trimmed());
    if (!p_.note.trimmed().isEmpty())
        InfoRow(Tr(QStringLiteral("rsBizonylat=Bizonylat")) + QStringLiteral(": ") + p_.note.trimmed());
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
    pri.WriteCenteredAcross(1, TNoteInvoiceListing::kNoteColumns, Tr(QStringLiteral("rsSzallitoText=Szállító levél")));
    pri.WriteCenteredAcross(TNoteInvoiceListing::kNoteColumns + 1, pri.ColCount,
                            Tr(QStringLiteral("rsSzamlaText=Számla")));
    pri.NewLine();
    pri.WriteRow(1,
                 Tr(QStringLiteral("rsSzallitoListHeader=Biz. tipus|Biz. szám|Biz. dátum|Biz. telj. dátum|Raktárkód|"
                                   "Ügyfélkód|Érték|Biz tip.|Biz. szám|Biz. dátum|Ügyfélkód|Érték")),
                 QStringLiteral("cccccccccccc"));
    pri.NewLine();
}

void TRun::WriteRow(const schema::BIZFEJ_Record& note, const schema::BIZFEJ_Record& invoice, bool settled)
{
    TF1Pri& pri = *pri_;
    const int decimals = Sysr().kpartiz;
    pri.WriteInt(1, note.btip, 0);
    pri.WriteCell(2, Text(note.bszam, 8), kTextLeft);
    pri.WriteShortDate(3, note.bdatum[0], note.bdatum[1], note.bdatum[2], kShortDate);
    // The fulfilment date is stored in four bytes, unlike the three of the voucher date above, and
    // so needs the long form.
    pri.WriteLongDate(4, note.tdatum[0], note.tdatum[1], note.tdatum[2], note.tdatum[3], kTextLeft);
    pri.WriteCell(5, Text(note.kulso_rakt, 6), kTextLeft);
    pri.WriteCell(6, Text(note.ugyf, 6), kTextLeft);
    pri.WriteFloat(7, decimals, note.ertek, 12);
    // For an unsettled note columns 8 to 12 stay empty; the invoice record holds nothing to show
    // then.
    if (settled) {
        pri.WriteInt(8, invoice.btip, 0);
        pri.WriteCell(9, Text(invoice.bszam, 8), kTextLeft);
        pri.WriteShortDate(10, invoice.bdatum[0], invoice.bdatum[1], invoice.bdatum[2], kShortDate);
        pri.WriteCell(11, Text(invoice.ugyf, 6), kTextLeft);
        pri.WriteFloat(12, decimals, invoice.ertek, 12);
    }
    pri.NewLine();
}

void TRun::Execute()
{
    TTopMan& man = run_.Man();
    // The scan's cursor of its own, beside the one the invoice map moves; a
    // plain request made after a forced one would find the forced one.
    TTopFile& headers = *man.Bizfej();
    man.ForceNew = true;
    TTopFile& notes = *man.Bizfej();
    TTopFile& extensions = *man.Extend();
    // WriteHead reaches the sheet through pri_, so the page may be started only after the new
    // object is stored there.
    pri_ = std::make_unique<TF1Pri>(
        run_.Book(), [this] { WriteHead(); },
        Tr(QStringLiteral("rsSzallitoListWidth=10,10,10,10,10,10,10,10,10,10,10,10")), run_.Options().pageFeed);
    pri_->NewPage(false);
    // With neither kind chosen no row could pass, so the run ends before the files are read.
    if (!p_.settled && !p_.unsettled)
        return;
    const TInvoiceMap map = ReadInvoiceMap(extensions, headers, [this] { return run_.Stopped(); });
    TNoteFilter filter(man, p_);

    schema::BIZFEJ_Record note{};
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 12;
    // The key is the kind byte and the number padded to eight bytes: "123" gives 12, "123" and
    // five blanks. It only sets the starting point. The walk goes on to the last note of kind 12,
    // and the filter decides what belongs to the list.
    const QByteArray number = ToCp1250(p_.note.trimmed()).left(8).leftJustified(8, ' ');
    std::memcpy(key + 1, number.constData(), 8);
    notes.DataLen = sizeof note;
    for (bool on = notes.btrv(op::kGetGreaterOrEqual, &note, 0, key) && note.btip == 12; on && !run_.Stopped();
         on = notes.btrv(op::kGetNext, &note, 0, key) && note.btip == 12) {
        // A read can change DataLen to the length it delivered, so the full record size is set
        // again before the next one.
        notes.DataLen = sizeof note;
        run_.Progress([&note] { return VoucherId(note); });
        bool accepted = false;
        try {
            accepted = filter.Accepts(note);
        } catch (const EBorvikaException& e) {
            // The voucher is added to the message, since the filter's own error would not tell at
            // which note the run broke off.
            throw EBorvikaException(e.Message() + u' ' + VoucherId(note));
        }
        if (!accepted)
            continue;
        const schema::BIZFEJ_Record invoice = FindInvoice(note, map);
        const bool settled = IsSettledBy(invoice);
        // Each note is tested against the choice for its own state: a settled one needs
        // p_.settled, an unsettled one p_.unsettled.
        if (settled ? p_.settled : p_.unsettled)
            WriteRow(note, invoice, settled);
    }
    // These lines come from the map and not from the walk, so they are written even if no note
    // passed the filter.
    for (const QString& message : map.messages) {
        pri_->WriteCell(1, message, kTextLeft);
        pri_->NewLine();
    }
}

} // namespace

void TNoteInvoiceListing::Execute(listings::TListingRun& run)
{
    TRun(params_, run).Execute();
}

} // namespace deliverynotes
