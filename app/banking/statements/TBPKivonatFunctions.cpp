// The functions of a shown statement and of its entry beside the rows:
// "&Módosít" of a posted voucher in the voucher header window, "Borderó
// módosítás" of the printed totals, and the notes page of a row's voucher.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/TBordero.h"
#include "app/banking/statements/rules/StatementList.h"
#include "app/notes/Tnoteszlap.h"
#include "app/voucherentry/CollectorVoucherEntry.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"

#include <cstring>

// Reads the voucher behind the grid's current row. Grid rows count from 1 and rows_ from 0, so
// grid row 3 is rows_[2]; a position of 0 means the row has no voucher.
bool TBPKivonat::RowVoucherHeader(vouchers::THeader& header)
{
    const int row = tetelek->Row();
    if (row < 1 || row > tetelek->DataRowCount())
        return false;
    const int32_t position = rows_[size_t(row - 1)].position;
    return position != 0 && man_.Bizfej()->GetDirectRecord(position, &header);
}

// Works on a shown statement, where entry_ is 0, and needs the right to modify vouchers. The
// modified voucher may change the statement's totals, so they are recounted and stored afterwards.
void TBPKivonat::ModosClick()
{
    vouchers::THeader header{};
    if (entry_ != 0 || !Sysr().bizonylmod || !RowVoucherHeader(header))
        return;
    TCollectorVoucherCall call;
    // Copied byte for byte, so call.Header must have the same layout and size as the voucher
    // header.
    std::memcpy(&call.Header, &header, sizeof header);
    call.Modify = true;
    call.KindName = mode_.section;
    schema::BIZFEJ_Record saved{};
    RunCollectorVoucherWindow(this, call, saved);
    // The statement's totals as its vouchers stand now.
    const QByteArray key = banking::EntryKey(listEntry_);
    // The recount leaves its results in listEntry_, from where they go to the list and the
    // display. Its key is the mode character followed by the entry's own key.
    banking::RecountStatementTotals(*man_.Bizfej(), *man_.Biztet(), mode_, accounts_,
                                    QByteArray(1, mode_.modeChar) + key, listEntry_.credit, listEntry_.debit);
    banking::TStatementEntry stored = listEntry_;
    // The stored entry is read again by its key and just the two totals are replaced, so its other
    // fields survive. An entry no longer in the list is not inserted again.
    if (list_.imem(imemGetEqual, &stored) == imemOk) {
        stored.credit = listEntry_.credit;
        stored.debit = listEntry_.debit;
        list_.imem(imemUpdate, &stored);
    }
    ShowEntry(listEntry_);
}

void TBPKivonat::BorderoClick()
{
    if (entry_ != 1)
        return;
    bordero_->Jovair->SetAsDouble(Jovair->GetAsDouble());
    bordero_->Terhel->SetAsDouble(Terhel->GetAsDouble());
    if (ShowModalScripted(bordero_) == mrOk) {
        Jovair->SetAsDouble(bordero_->Jovair->GetAsDouble());
        Terhel->SetAsDouble(bordero_->Terhel->GetAsDouble());
        // Konyveltolt measures the booked rows against these two values, not against the fields,
        // so they must follow the change.
        enteredCredit_ = Jovair->GetAsDouble();
        enteredDebit_ = Terhel->GetAsDouble();
        if (RowEntry())
            Konyveltolt();
    }
    if (tetelek->isEnabled())
        tetelek->setFocus();
}

void TBPKivonat::NoteszlapClick()
{
    vouchers::THeader header{};
    if (!RowVoucherHeader(header))
        return;
    Tnoteszlap page(this, man_, notes::kVoucherNotes);
    page.TemplateName = Sysr().bnotesz;
    // The raw bytes of the header identify the owner of the notes. QByteArray takes its own copy
    // of them.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    ShowModalScripted(&page);
}
