// Posting the entered statement, the save file of a half-entered one, the
// allowed difference and the window's registry value.
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/TStatementDocuments.h"
#include "app/banking/statements/rules/StatementList.h"
#include "app/banking/statements/rules/StatementPosting.h"
#include "app/banking/statements/rules/StatementSaveFile.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TIlstd.h"

#include <QDialog>
#include <QTabWidget>

#include <cstring>

namespace {

#pragma pack(push, 1)
// The registry value: the placement and the allowed difference.
struct TPlacement {
    // The field order is the stored format: top stands before left, the reverse of the argument
    // order of setGeometry.
    int32_t top, left, width, height;
    double allowed;
};
#pragma pack(pop)
// Four 4-byte integers and one 8-byte double make 24 bytes without padding. The struct goes to the
// registry as raw bytes, so another layout would misread values stored before.
static_assert(sizeof(TPlacement) == 24);

} // namespace

// Ends the open row, checks the key, posts, and then clears the window for the next statement. Up
// to a successful Post each early return leaves the entered rows in the grid for further work.
void TBPKivonat::BtnRendbenClick()
{
    // On the second tab the button belongs to the statement list.
    if (Pages->currentIndex() == 1) {
        BankLista->BtnRendbenClick();
        return;
    }
    if (!RowEntry())
        return;
    // The row still being added without its movement code is no row; a row
    // being added or changed passes its row end first.
    const int row = tetelek->Row();
    if (tetelek->Mode() == TXGrid::mdNewRow && tetelek->Cell(ColCode, row).trimmed().isEmpty())
        tetelek->Escape();
    else if (tetelek->Mode() != TXGrid::mdBrowse && !RowEnd(row))
        return;
    tetelek->Nezeget();
    // Collected after the open row has been closed or dropped. This one copy serves both the
    // posting and the new list entry, so both see the same rows.
    const std::vector<banking::TStatementRow> rows = GridRows();
    // Stops a second posting under the same key before the poster is created.
    if (banking::StatementListed(list_, CurrentKey())) {
        PrfStd().Alert(
            QStringLiteral("rsBankNoKivonat=Ez a bankkivonat rögzítve lett vagy nincs kitöltve a kivonatszám"));
        return;
    }
    saver_->Settings.userNumber = PrgIni().UserNumber;
    banking::TStatementPoster poster(man_, *saver_);
    QString error;
    if (!poster.Post(CurrentHeader(), rows, error)) {
        // The poster may fail without giving a text; a general message then takes its place.
        PrfStd().Alert(error.isEmpty() ? QStringLiteral("rsSaveError=Adat rögzítési hiba") : error);
        // Nothing was written: the rows are corrected in the grid and posted again.
        tetelek->setFocus(Qt::OtherFocusReason);
        tetelek->ModosClick();
        return;
    }
    posted_ = true;
    // This call and AddPostedStatement read the current header, number and totals, so both must
    // come before BtnUjClick starts a new statement.
    findChild<TStatementDocuments*>()->StatementPosted(CurrentHeader());
    AddPostedStatement(rows);
    FormOut(0);
    ShowListTab(listLoaded_);
    BtnUjClick();
}

// Puts the new statement into the list directly, so it appears there without reading the vouchers
// again.
void TBPKivonat::AddPostedStatement(const std::vector<banking::TStatementRow>& rows)
{
    banking::TStatementEntry entry{};
    banking::SetEntryKey(entry, CurrentKey());
    const banking::TStatementHeader header = CurrentHeader();
    std::memcpy(entry.date, header.date, 3);
    // These are the entered totals, not the booked ones; the two may differ by up to the allowed
    // difference.
    entry.credit = enteredCredit_;
    entry.debit = enteredDebit_;
    for (const banking::TStatementRow& row : rows)
        banking::AppendReference(entry, QByteArrayView(row.hszam, 8));
    list_.imem(imemInsert, &entry);
}

// Writes a half-entered statement to the user's save file. The header can be saved before the rows
// are open; the saved row list is then left empty.
void TBPKivonat::MentesClick()
{
    if (entry_ != 1)
        return;
    banking::TSavedStatement saved;
    // Text that is no number gives 0, and the number is kept in 16 bits, so 65535 is the largest
    // that fits.
    saved.number = uint16_t(Kivonat->Text().trimmed().toUInt());
    const PackedDate date = EvHoNap->GetDate();
    std::memcpy(saved.date, &date, 4);
    // Padded with blanks or cut to exactly eight bytes, the width of an account code.
    saved.account = ToCp1250(FkvSzla->Text().trimmed()).leftJustified(8, ' ', true);
    saved.credit = Jovair->GetAsDouble();
    saved.debit = Terhel->GetAsDouble();
    saved.currency = FromCp1250(currency_);
    // Kept as text, so an empty rate field comes back empty: VisszatoltesClick turns it into 0,
    // which SetRate shows as no text.
    saved.rateText = DevizaIO->Text().trimmed();
    saved.creditDecimals = uint8_t(Jovair->ValueDec());
    saved.debitDecimals = uint8_t(Terhel->ValueDec());
    if (RowEntry())
        saved.rows = GridRows();
    QString error;
    // The name is built from the data directory and the user number, so users do not share a save
    // file, and a user's next save goes to the same name.
    if (!banking::WriteSaveFile(banking::SaveFileName(PrgIni().DataDir, PrgIni().UserNumber), saved, error))
        PrfStd().Alert(error);
}

// Loads the saved statement into a new entry; not available while another one is being entered.
// The header is filled first, then the rows, then the currency, and the account check decides
// whether row entry opens.
void TBPKivonat::VisszatoltesClick()
{
    if (entry_ != 0)
        return;
    banking::TSavedStatement saved;
    QString error;
    // Read before BtnUjClick, so a missing or damaged file leaves the window as it was.
    if (!banking::ReadSaveFile(banking::SaveFileName(PrgIni().DataDir, PrgIni().UserNumber), saved, error)) {
        PrfStd().Alert(error);
        return;
    }
    BtnUjClick();
    Kivonat->SetText(QString::number(saved.number));
    PackedDate date;
    std::memcpy(&date, saved.date, 4);
    EvHoNap->SetDate(date);
    FkvSzla->SetText(FromCp1250(saved.account).trimmed());
    // The decimals are set before the amounts, so the amounts go into fields that already have the
    // saved precision.
    SetSideDecimals(true, saved.creditDecimals);
    SetSideDecimals(false, saved.debitDecimals);
    Jovair->SetAsDouble(saved.credit);
    Terhel->SetAsDouble(saved.debit);
    // The whole array is cleared first. Otherwise, with three saved rows, a fourth row left from
    // earlier work would reappear.
    std::fill(rows_.begin(), rows_.end(), banking::TStatementRow{});
    std::copy(saved.rows.begin(), saved.rows.end(), rows_.begin());
    // The saved rate stays when the account still brings the saved currency.
    SetStatementCurrency(ToCp1250(saved.currency));
    SetRate(saved.rateText.toDouble());
    // If the account check refuses, the restored header stays on the screen but the grid is not
    // opened.
    if (FkvSzlaExit())
        StartRowEntry();
}

// Asks for the allowed difference between entered and booked totals. The controls are children of
// the local dialog and are freed with it, so the field is read before the method returns.
void TBPKivonat::ElteresClick()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Elteres"));
    dialog.setWindowTitle(QStringLiteral("Eltérés"));
    auto* field = new TSuperIO(&dialog);
    field->setObjectName(QStringLiteral("Megengedett"));
    field->SetCaptionEnabled(true);
    field->SetCaption(QStringLiteral("Megengedett eltérés"));
    field->SetCaptionWidth(130);
    field->SetEditEnabled(true);
    field->SetValueType(u'n');
    field->SetValueDec(4);
    field->SetMaxLength(10);
    field->setGeometry(10, 10, 260, 22);
    field->SetAsDouble(AllowedDifference);
    auto* ok = new TBtnRendben(&dialog);
    ok->ModalResult = mrOk;
    ok->setGeometry(40, 50, 90, 25);
    auto* cancel = new TBtnPardon(&dialog);
    cancel->ModalResult = mrCancel;
    cancel->setGeometry(140, 50, 90, 25);
    dialog.resize(280, 90);
    if (ShowModalScripted(&dialog) == mrOk)
        AllowedDifference = field->GetAsDouble();
    // The new limit may turn an unbalanced statement into a balanced one or the reverse, so the
    // buttons are set again.
    if (RowEntry())
        Konyveltolt();
}

// Without a stored value the window keeps its default place and difference. The value is named
// after the window object, so windows with different object names keep separate values.
void TBPKivonat::LoadPlacement()
{
    TPlacement placement{};
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement))
        return;
    // A stored size of 100 or less, such as a width of 80, is not applied. The allowed difference
    // is still taken from the same value.
    if (placement.width > 100 && placement.height > 100)
        setGeometry(placement.left, placement.top, placement.width, placement.height);
    AllowedDifference = placement.allowed;
}

void TBPKivonat::SavePlacement()
{
    const TPlacement placement{int32_t(y()), int32_t(x()), int32_t(width()), int32_t(height()), AllowedDifference};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}
