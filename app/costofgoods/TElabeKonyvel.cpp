/*
 * Loads a saved cost listing into a book, completes it, and posts its rows as vouchers on the
 * chosen day. LoadBook has to come first: besides filling the book it works out issueVouchers_,
 * which BtnFeldolgClick later hands to the posting together with the rows. The current sheet of
 * the book is shared state, so the methods select a sheet before they call a rule that reads it.
 * The view only borrows the book, which the dialog owns.
 */
#include "app/costofgoods/TElabeKonyvel.h"

#include "app/costofgoods/rules/ElabeBook.h"
#include "app/frames/listings/ListingField.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace costofgoods {
namespace {

constexpr int kFilterCount = sheetfilters::kFilterCount;

// The year is not looked at: month 3 with day 0 is incomplete, month 3 with day 15 passes whatever
// the year.
bool DayAndMonth(const PackedDate& date) { return date.Month != 0 && date.Day != 0; }

} // namespace

// The book is made in the initializer list because the body already gives the view a pointer to
// it.
TElabeKonyvel::TElabeKonyvel(QWidget* owner) : QDialog(owner, Qt::Window), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("ElabeKonyvel"));
    setWindowTitle(QStringLiteral("Elábé könyvelés"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Kdatum = MakeListingField(this, "Kdatum", QStringLiteral("Az elábé könyvelésének dátuma:"), 10, true, 230);
    PackedDate today = TPrfStdDates::Today;
    TPrfStdBusinessYear::MoveIntoBusinessYear(today);
    Kdatum->SetDate(today);
    // A complete date is moved into the business year; an incomplete one is left as typed and not
    // refused here, which is why BtnFeldolgClick tests the date again.
    Kdatum->OnExit = [this](TCustomSuperIO*) {
        PackedDate date = Kdatum->GetDate();
        if (DayAndMonth(date)) {
            TPrfStdBusinessYear::MoveIntoBusinessYear(date);
            Kdatum->SetDate(date);
        }
        return true;
    };
    layout->addWidget(Kdatum);
    WB = new TSheetView(this);
    WB->setObjectName(QStringLiteral("WB"));
    WB->SetBook(book_.get());
    layout->addWidget(WB, 1);
    auto* buttons = new QHBoxLayout;
    BtnLoad = new TXButton(this);
    BtnLoad->setObjectName(QStringLiteral("BtnLoad"));
    BtnLoad->setText(QStringLiteral("&Beolvasás"));
    BtnSave = new TXButton(this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->setText(QStringLiteral("&Kiírás"));
    BtnFeldolg = new TBtnFeldolg(this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    for (QWidget* button : {static_cast<QWidget*>(BtnLoad), static_cast<QWidget*>(BtnSave),
                            static_cast<QWidget*>(BtnFeldolg), static_cast<QWidget*>(BtnPardon)})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    layout->addWidget(ProcessBar);
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { BtnFeldolgClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    resize(760, 520);
}

TElabeKonyvel::~TElabeKonyvel()
{
    // Members are destroyed before the QDialog base deletes its child widgets, so without this the
    // view would outlive the book and keep a dangling pointer to it.
    WB->SetBook(nullptr);
}

// Reads, completes, then collects the vouchers. The completion works with the day Kdatum holds at
// this moment, so the day should be set before loading.
bool TElabeKonyvel::LoadBook(const QString& path)
{
    try {
        book_->Read(path);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), path);
        return false;
    }
    // Set only after a successful read, so a failed load keeps the earlier name as the one
    // BtnSaveClick offers.
    fileName_ = path;
    TTopMan man;
    CompleteElabeBook(*book_, man, Kdatum->GetDate(), [this](const QString& article) {
        ProcessBar->SetInfo(article);
    });
    ProcessBar->SetInfo(QString());
    // The voucher list stands on the second sheet and is read from the current one, so the sheet
    // is switched for the call and then set back to the cost rows.
    book_->SetSheet(2);
    issueVouchers_ = UnpostedIssueVouchers(man, ListedIssueVouchers(*book_));
    book_->SetSheet(1);
    return true;
}

// A filter index without a file type gives false with no message; a write error gives false after
// an alert. The index is remembered only after a successful write, so the next save dialog starts
// from a type that worked.
bool TElabeKonyvel::SaveBook(const QString& path, int filterIndex)
{
    const int type = sheetfilters::SheetFileType(filterIndex);
    if (type == 0)
        return false;
    try {
        book_->Write(sheetfilters::FileNameFor(path, filterIndex), type);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), path);
        return false;
    }
    filterIndex_ = filterIndex;
    return true;
}

void TElabeKonyvel::BtnLoadClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), PrgIni().DataDir,
                                                      sheetfilters::OpenDialogFilters().join(QStringLiteral(";;")));
    if (!path.isEmpty())
        LoadBook(path);
}

void TElabeKonyvel::BtnSaveClick()
{
    const QStringList filters = sheetfilters::DialogFilters();
    // filterIndex_ counts from 1 and the list from 0: index 1 picks element 0. The way back adds
    // the 1 again, and a filter not found (-1) becomes 0, outside the valid range.
    QString chosen = filters.value(filterIndex_ - 1);
    const QString path = QFileDialog::getSaveFileName(this, QString(), fileName_, filters.join(QStringLiteral(";;")),
                                                      &chosen);
    if (!path.isEmpty())
        SaveBook(path, int(filters.indexOf(chosen)) + 1);
}

// Tests the day and the selection, then reads the items and posts them in one go.
void TElabeKonyvel::BtnFeldolgClick()
{
    const PackedDate day = Kdatum->GetDate();
    if (!DayAndMonth(day)) {
        PrfStd().Alert(Tr(QStringLiteral("rsDatumfill=A dátum kitöltése hiányos")),
                       QStringLiteral("(") + Kdatum->Text() + u')');
        return;
    }
    // Checked before the button goes: a wrong selection leaves it to try again.
    book_->SetSheet(1);
    // Both ends of the selection must lie in the same column, so a wider selection that merely
    // includes it is refused. The rows selected are not tested here.
    if (book_->SelStartCol() != kColLeft || book_->SelEndCol() != kColLeft) {
        PrfStd().Alert(QStringLiteral("A könyveléshez jelölje ki a 11. oszlopot"));
        return;
    }
    // Nothing in this class enables the button again, so a second click cannot post the same rows
    // twice. That holds after a failed posting too: the window must be opened anew.
    BtnFeldolg->setEnabled(false);
    TTopMan man;
    const std::vector<TElabeItem> items = ElabeItems(*book_, man);
    const TElabePosting posting =
        PostElabeItems(man, vouchers::TVoucherSettings::Current(), items, day, issueVouchers_);
    // Both texts can be present, as a posting may fail and also have passed items over; the
    // failure is shown first and empty texts are skipped.
    for (const QString& message : {posting.failure, posting.passedOver.Text()})
        if (!message.isEmpty())
            PrfStd().Alert(message);
}

QWidget* CreateElabeKonyvel(QWidget* owner)
{
    return new TElabeKonyvel(owner ? owner->window() : nullptr);
}

} // namespace costofgoods
