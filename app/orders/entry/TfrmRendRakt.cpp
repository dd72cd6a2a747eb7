/*
 * Shows proposed quantities in a sheet, lets the user correct them and turns them into vouchers,
 * either distributing stock to open orders or proposing purchases. RunStockFill sets the mode and,
 * for a distribution, the period, then loads the sheet and runs the window. The rows live in
 * distribution_ or purchase_ and the sheet mirrors them: row kFirstRow + i shows element i, and an
 * edit goes into the vector first and from there back to the sheet. Processing saves from the
 * vectors, not from the sheet.
 */
#include "app/orders/entry/TfrmRendRakt.h"

#include "app/print/TSzamla.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders {

namespace {

// The heads stand in the column order of the two Write...Row methods. The proposal ("Javaslat") is
// the eighth in both lists, because both modes share kProposalCol.
const QStringList kDistributionHeads = {
    QStringLiteral("Cikk"),    QStringLiteral("Cikk név"), QStringLiteral("Ügyfél"),     QStringLiteral("Ügyfél név"),
    QStringLiteral("Rendelés"), QStringLiteral("Raktár"),  QStringLiteral("Készlet"),    QStringLiteral("Javaslat"),
    QStringLiteral("Érték"),   QStringLiteral("Rendelések"), QStringLiteral("Teljesítés")};
const QStringList kPurchaseHeads = {QStringLiteral("Cikk"),      QStringLiteral("Cikk név"),
                                    QStringLiteral("Ügyfél"),    QStringLiteral("Ügyfél név"),
                                    QStringLiteral("Rendelés"),  QStringLiteral("Készlet"),
                                    QStringLiteral("Rendezett"), QStringLiteral("Javaslat"),
                                    QStringLiteral("Rendelések")};
// One width per head, in the same order; LoadSheet scales them.
const int kDistributionWidths[] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 80, 20};
const int kPurchaseWidths[] = {30, 30, 30, 30, 30, 30, 30, 30, 100};

QString Cp(const QByteArray& text)
{
    return FromCp1250(text).trimmed();
}

} // namespace

TfrmRendRakt::TfrmRendRakt(QWidget* owner, TTopMan& man)
    : QDialog(owner), man_(man), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("frmRendRakt"));
    setWindowTitle(QStringLiteral("Raktár feltöltés"));
    auto* layout = new QVBoxLayout(this);
    F1Lista = new TSheetView(this);
    F1Lista->setObjectName(QStringLiteral("F1Lista"));
    // The view gets a plain pointer; book_ stays the owner.
    F1Lista->SetBook(book_.get());
    layout->addWidget(F1Lista, 1);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg1 = new TBtnFeldolg(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    for (TXButton* button : {BtnFeldolg1, BtnPardon1}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(BtnFeldolg1, &QAbstractButton::clicked, this, [this] { BtnFeldolg1Click(); });
    connect(BtnPardon1, &QAbstractButton::clicked, this, &QDialog::reject);
    // Only the proposals of the data rows are typed.
    connect(F1Lista, &TSheetView::EditStarting, this, [this](int row, int col, bool* refuse) {
        // The limit depends on the mode, since each mode has its own vector. With 3 rows loaded,
        // kFirstRow to kFirstRow + 2 can be edited.
        const size_t rows = mode_ == Distribution ? distribution_.size() : purchase_.size();
        *refuse = col != kProposalCol || row < kFirstRow || row >= kFirstRow + int(rows);
    });
    connect(F1Lista, &TSheetView::EntryStored, this, [this](int row, int col) { F1ListaEndEdit(row, col); });
    resize(1000, 560);
}

// Members are destroyed before the QDialog base deletes its child widgets, so without this delete
// the view would outlive book_. Deleting a child also takes it off its parent's list, so it is not
// deleted twice.
TfrmRendRakt::~TfrmRendRakt()
{
    // The view goes before the workbook it shows.
    delete F1Lista;
}

// Used by the distribution alone, and needed before LoadSheet.
void TfrmRendRakt::SetPeriod(const PackedDate& from, const PackedDate& to)
{
    from_ = from;
    to_ = to;
}

// Loads the rows of the current mode and writes them in vector order, on which F1ListaEndEdit
// relies to get from a sheet row back to its element. The mode must be set before.
void TfrmRendRakt::LoadSheet()
{
    TWaitCursor wait;
    // Clears 11 columns, the width of the wider layout, so nothing remains from an earlier load in
    // the other mode.
    book_->ClearRange(1, 1, book_->LastRow() + 1, 11, 1);
    const QStringList& heads = mode_ == Distribution ? kDistributionHeads : kPurchaseHeads;
    for (int col = 1; col <= heads.size(); ++col) {
        book_->SetText(kHeadRow, col, heads[col - 1]);
        // A width of 30 becomes 30 * 256 / 4 = 1920.
        book_->SetColWidth(col, (mode_ == Distribution ? kDistributionWidths : kPurchaseWidths)[col - 1] * 256 / 4);
    }
    // The bold font applies to the selection, so the head row is selected first.
    book_->SetSelection(kHeadRow, 1, kHeadRow, int(heads.size()));
    book_->SetFontBold(true);
    if (mode_ == Distribution) {
        distribution_ = LoadDistribution(man_, from_, to_);
        for (size_t i = 0; i < distribution_.size(); ++i)
            WriteDistributionRow(kFirstRow + int(i), distribution_[i]);
    } else {
        purchase_ = LoadPurchase(man_);
        for (size_t i = 0; i < purchase_.size(); ++i)
            WritePurchaseRow(kFirstRow + int(i), purchase_[i]);
    }
    // Comes after the rows, because writing them can move the selection; the user starts at the
    // first proposal.
    book_->SetActiveCell(kFirstRow, kProposalCol);
    F1Lista->viewport()->update();
}

void TfrmRendRakt::WriteDistributionRow(int row, const TDistributionRow& line)
{
    book_->SetText(row, 1, Cp(line.article));
    book_->SetText(row, 2, Cp(line.articleName));
    book_->SetText(row, 3, Cp(line.partner));
    book_->SetText(row, 4, Cp(line.partnerName));
    book_->SetNumber(row, 5, line.open);
    book_->SetText(row, 6, Cp(line.warehouse));
    book_->SetNumber(row, 7, line.free);
    book_->SetNumber(row, kProposalCol, line.proposal);
    book_->SetNumber(row, 9, line.price);
    book_->SetText(row, 10, Cp(line.order));
    // Month and day are padded to two digits, so March 5 ends in 0305 and the texts sort by date.
    book_->SetText(row, 11, QStringLiteral("%1%2%3")
                                .arg(line.date.Year, 2, 10, QLatin1Char('0'))
                                .arg(line.date.Month, 2, 10, QLatin1Char('0'))
                                .arg(line.date.Day, 2, 10, QLatin1Char('0')));
    // Rows within the chosen period get a background colour across the 11 columns; the others are
    // listed without it.
    if (line.inPeriod) {
        book_->SetSelection(row, 1, row, 11);
        book_->SetPattern(1, 0xCCFFFF, 0xCCFFFF);
    }
}

void TfrmRendRakt::WritePurchaseRow(int row, const TPurchaseRow& line)
{
    book_->SetText(row, 1, Cp(line.article));
    book_->SetText(row, 2, Cp(line.articleName));
    book_->SetText(row, 3, Cp(line.supplier));
    book_->SetText(row, 4, Cp(line.supplierName));
    book_->SetNumber(row, 5, line.ordered);
    book_->SetNumber(row, 6, line.free);
    book_->SetNumber(row, 7, line.onOrder);
    book_->SetNumber(row, kProposalCol, line.proposal);
    book_->SetText(row, 9, Cp(line.orders));
}

// Takes a typed proposal into the vector and writes back what became of it.
void TfrmRendRakt::F1ListaEndEdit(int row, int col)
{
    if (col != kProposalCol || row < kFirstRow)
        return;
    const size_t index = size_t(row - kFirstRow);
    const double typed = book_->Number(row, col);
    if (mode_ == Distribution && index < distribution_.size()) {
        distribution_[index].proposal = typed;
        // Rows further down may draw on the same stock, so a changed proposal alters what is free
        // for them. The rows above are not affected, which is why rewriting starts at the edited
        // row.
        PassDownFreeStock(distribution_, index);
        for (size_t i = index; i < distribution_.size(); ++i) {
            book_->SetNumber(kFirstRow + int(i), 7, distribution_[i].free);
            book_->SetNumber(kFirstRow + int(i), kProposalCol, distribution_[i].proposal);
        }
    } else if (mode_ == Purchase && index < purchase_.size()) {
        // A purchase row stands by itself, so just its own cell is rewritten. A negative entry
        // becomes 0: -5 is shown and kept as 0.
        purchase_[index].proposal = std::max(0.0, typed);
        book_->SetNumber(row, kProposalCol, purchase_[index].proposal);
    }
    F1Lista->viewport()->update();
}

// Saves the proposals as vouchers, prints the notes of a distribution and then reports what was
// passed over or failed. The window closes in either case; the result is true when there was no
// failure.
bool TfrmRendRakt::BtnFeldolg1Click()
{
    TDistributionRun run;
    {
        // The inner block ends the wait cursor before printing and the message boxes, where the
        // user has to act.
        TWaitCursor wait;
        const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
        run = mode_ == Distribution ? SaveDistribution(man_, distribution_, settings)
                                    : SavePurchase(man_, purchase_, settings);
    }
    saved_ = run.saved;
    if (mode_ == Distribution)
        PrintNotes();
    // Told after the transaction: a box inside it would hold up the other workstations.
    if (!run.passedOver.IsEmpty())
        PrfStd().Alert(run.passedOver.Text());
    if (!run.failure.isEmpty())
        PrfStd().Alert(run.failure);
    accept();
    return run.failure.isEmpty();
}

// Collects the saved notes into one print form and runs it once, provided at least one note was
// added.
void TfrmRendRakt::PrintNotes()
{
    if (saved_.empty())
        return;
    TSzamla szamla(this);
    bool added = false;
    for (const vouchers::THeader& note : saved_) {
        szamla.SetHeader(note);
        // The call stands left of the ||, so it runs for each note. The other way round, the first
        // success would keep the later notes from being added.
        added = szamla.AddToPrintForm(FromCp1250(QByteArrayView(note.bszam, 8)).trimmed(), false) || added;
    }
    if (added)
        szamla.ExecutePrintForm();
}

// Returns true when the window was closed by processing, and false when the user cancelled it or
// the period question before it.
bool RunStockFill(QWidget* owner, TTopMan& man, uint8_t mode, const QString& caption)
{
    TfrmRendRakt fill(owner, man);
    fill.SetMode(mode);
    fill.setWindowTitle(caption);
    // The period is asked for a distribution alone and starts out as the year of the voucher
    // settings. It has to be set before LoadSheet, which passes it to LoadDistribution.
    if (mode == TfrmRendRakt::Distribution) {
        const vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
        TDateTime from = TPrfStdDates::DatumToDate(settings.yearStart);
        TDateTime to = TPrfStdDates::DatumToDate(settings.yearEnd);
        if (!AskPeriod(QStringLiteral("Teljesítés dátuma:"), from, to, true))
            return false;
        PackedDate first{}, last{};
        TPrfStdDates::DateToDatum(first, from);
        TPrfStdDates::DateToDatum(last, to);
        fill.SetPeriod(first, last);
    }
    fill.LoadSheet();
    return ShowModalScripted(&fill) == QDialog::Accepted;
}

} // namespace orders
