// The statement row's checks beyond its movement code: the ledger accounts
// with the job numbers they ask for, the partner (offered for creation on
// leaving its cell), the statement account the row must book, and the
// currency transfer a type-5 or type-6 row carries in its text.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/rules/StatementTransfer.h"
#include "app/frames/functions/Openers.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QDoubleSpinBox>
#include <QInputDialog>

#include <cstring>

namespace {

namespace op = engine::op;

// Checks a statement row's cells against the ledger, job number, partner and movement tables, and
// turns a transfer's invoice reference into row text. Typed values become fixed-width CP1250 keys,
// trimmed, cut and padded with blanks, so "381" at width 8 gets five trailing blanks. The cell
// checks return true to let the user move on and false to hold the row, usually after an alert.
// The account check relies on the movement lookup for the prefix it must enforce, and the lookups
// go through the shared table manager man_.
QByteArray Padded(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

} // namespace

// Fails silently, leaving both outputs untouched, so the caller decides what a missing code means.
// Text that is not a number converts to 0 and is rejected just like a blank cell.
bool TBPKivonat::ReadMovement(int row, QByteArray& debit, QByteArray& credit)
{
    schema::MOZGAS_Record movement{};
    uint8_t key[255] = {};
    const uint16_t code = uint16_t(tetelek->Cell(ColCode, row).trimmed().toUInt());
    std::memcpy(key, &code, 2);
    man_.Mozgas()->DataLen = sizeof movement;
    if (code == 0 || !man_.Mozgas()->btrv(op::kGetEqual, &movement, 0, key))
        return false;
    debit = QByteArray(movement.fk1, 8);
    credit = QByteArray(movement.fk2, 8);
    return true;
}

// The tests run from existence to postability, code prefix, currency and finally job number,
// stopping at the first failure. The last one waits for the row's end because the job cell comes
// after the account cells in the grid.
bool TBPKivonat::AccountExit(int col, int row, bool atRowEnd)
{
    const QString text = tetelek->Cell(col, row).trimmed();
    if (text.isEmpty())
        return true;
    const QByteArray account = Padded(text, 8);
    schema::SZAMLA_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, account.constData(), 8);
    man_.Szamla()->DataLen = sizeof record;
    if (!man_.Szamla()->btrv(op::kGetEqual, &record, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNofkv=A főkönyvi számla hiányzik a törzsből")), text);
        return false;
    }
    // Type 0 marks a collecting account, which cannot be booked on directly.
    if (record.tipus == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")), text);
        return false;
    }
    QByteArray debit, credit;
    if (ReadMovement(row, debit, credit)) {
        // The movement's account is trimmed before it is used as a prefix: with "381" the account
        // "3811" passes and "3840" is refused. A blank account on that side, or a row without a
        // stored movement code, sets no restriction.
        const QByteArray start = (col == ColDebit ? debit : credit).trimmed();
        if (!start.isEmpty() && !account.startsWith(start)) {
            PrfStd().Alert(Tr(QStringLiteral("rsSzamlaell=A főkönyvi számla elejét nem lehet megváltoztatni")),
                           FromCp1250(start));
            return false;
        }
    }
    // This is set before the currency check, so it describes the last account that got past the
    // prefix test, even when the currency is then refused.
    historyRate_ = record.jelzo & 0x02;
    if (!AccountCurrencyOfRow(row, account))
        return false;
    if (!atRowEnd)
        return true;
    const char side = col == ColDebit ? 'T' : 'K';
    // 'V' asks for a job number on both sides, 'T' only in the debit column and 'K' only in the
    // credit column. An account marked 'K' therefore needs none when it is entered as debit, and
    // without bit 0x01 the side does not matter.
    const bool sideNeedsJob = record.egyjel == 'V' || record.egyjel == side;
    if ((record.jelzo & 0x01) && sideNeedsJob && tetelek->Cell(ColJob, row).trimmed().isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből")), text);
        return false;
    }
    return true;
}

// Only a job number that is filled in is examined here: it must exist and have a nonzero status.
// Whether one is required at all is decided by the account check at the row's end.
bool TBPKivonat::JobNumberExit(int row)
{
    const QString text = tetelek->Cell(ColJob, row).trimmed();
    if (text.isEmpty())
        return true;
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    std::memcpy(key, Padded(text, 12).constData(), 12);
    man_.Muszam()->DataLen = sizeof job;
    if (!man_.Muszam()->btrv(op::kGetEqual, &job, 0, key)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből")), text);
        return false;
    }
    if (job.stat == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), text);
        return false;
    }
    return true;
}

// Looks up the partner and, if allowed, lets the user create a missing one on the spot. An
// existing partner must also be valid, which applies equally to one just created.
bool TBPKivonat::PartnerExit(int row, bool offerCreation)
{
    const QString text = tetelek->Cell(ColPartner, row).trimmed();
    if (text.isEmpty())
        return true;
    const QByteArray code = Padded(text, 6);
    auto read = [&](schema::UGYFEL_Record& partner) {
        uint8_t key[255] = {};
        std::memcpy(key, code.constData(), 6);
        man_.Ugyfel()->DataLen = sizeof partner;
        return man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key);
    };
    schema::UGYFEL_Record partner{};
    if (!read(partner)) {
        // Declining the offer, or closing the editor without saving, falls through to the
        // missing-partner alert.
        if (offerCreation && Sysr().partnerk
            && PrfStd().Confirm(Tr(QStringLiteral("rsUj=Új")), Tr(QStringLiteral("rsPartner=Partner")))) {
            bool saved = false;
            const QByteArray stored =
                ShowPartnerEditor(this, code, Tr(QStringLiteral("rsPartner_caption=Partnertörzs")), false, &saved);
            if (saved) {
                tetelek->SetCellText(ColPartner, row, FromCp1250(stored).trimmed());
                // The cell now holds the code the editor returned, so the check starts over from
                // the cell. Passing false prevents a second offer and limits the recursion to one
                // level.
                return PartnerExit(row, false);
            }
        }
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), text);
        return false;
    }
    if (partner.ervenyes == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), text);
        return false;
    }
    return true;
}

// Two separate conditions: one side must equal the statement's account exactly, and one side must
// be a known bank account. A blank account in the header skips only the first, so the second still
// applies.
bool TBPKivonat::StatementAccountOfRow(int row)
{
    const QString debit = tetelek->Cell(ColDebit, row).trimmed();
    const QString credit = tetelek->Cell(ColCredit, row).trimmed();
    const QString statementAccount = FkvSzla->Text().trimmed();
    if (!statementAccount.isEmpty() && debit != statementAccount && credit != statementAccount) {
        PrfStd().Alert(Tr(QStringLiteral("rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani")),
                       debit + u'/' + credit);
        return false;
    }
    if (!accounts_.IsBankAccount(Padded(debit, 8)) && !accounts_.IsBankAccount(Padded(credit, 8))) {
        PrfStd().Alert(Tr(QStringLiteral("rsBankSzamla=A kontírkód, vagy számlaszám nem tartalmaz bankszámlát")),
                       debit + u'-' + credit);
        return false;
    }
    return true;
}

// Applies to type 5 and 6 rows with a reference number while the transfer setting is on; other
// rows, and numbers that match no invoice, pass unchanged. Success clears the reference number, so
// running the check again on the same row passes at once without asking twice.
bool TBPKivonat::TransferExit(int row)
{
    const int btip = tetelek->Cell(ColType, row).trimmed().toInt();
    const QString number = tetelek->Cell(ColRefNumber, row).trimmed();
    if (!Sysr().devatvezet || (btip != 5 && btip != 6) || number.isEmpty())
        return true;
    const banking::TTransferInvoice found =
        banking::FindTransferInvoice(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), btip, ToCp1250(number));
    if (!found.found)
        return true;
    // The matching table's rows carry their "Deviza", taken as it is.
    double amount = transferAmount_.value_or(0);
    // An amount handed over in advance is written with two decimals; one typed by the user follows
    // the system setting, which also limits the dialog's field.
    const int decimals = transferAmount_ ? 2 : Sysr().kpdevartiz;
    if (!transferAmount_) {
        QInputDialog dialog(this);
        dialog.setObjectName(QStringLiteral("DlgDeviza"));
        dialog.setWindowTitle(QStringLiteral("Deviza"));
        dialog.setLabelText(QStringLiteral("Deviza érték:"));
        dialog.setInputMode(QInputDialog::DoubleInput);
        dialog.setDoubleDecimals(decimals);
        dialog.setDoubleRange(-1e12, 1e12);
        dialog.setDoubleValue(found.currencyAmount);
        NameInputDialog(&dialog);
        if (auto* field = dialog.findChild<QDoubleSpinBox*>())
            field->setSuffix(u' ' + FromCp1250(found.currency).trimmed());
        // "&Pardon" keeps the row as it stands, still open: the transfer is
        // only written with an amount the user confirmed.
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return false;
        amount = dialog.doubleValue();
    }
    // The reference moves into the text, so its cells are emptied only once the amount is settled.
    // The text is built from the invoice found earlier, not from these cells, so clearing them
    // first loses nothing.
    for (int col : {ColRefType, ColRefNumber, ColRefDate})
        tetelek->SetCellText(col, row, QString());
    tetelek->SetCellText(ColText, row, banking::TransferText(found.invoice, amount, decimals, found.currency));
    return true;
}
