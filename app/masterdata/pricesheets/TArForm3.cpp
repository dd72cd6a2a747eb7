/*
 * Runs the price sheet window around one workbook, book_, which is loaded, edited in the view,
 * saved, written to plan files and customised, while man_ supplies the tables. ParForm tells what
 * to load next, and loaded_ remembers what the sheet holds; after construction it changes only
 * when a load or a plan read has finished. Whenever the workbook's content has been replaced, the
 * view is given the workbook again. The partner list answers later, in changeEvent, and not
 * through a result of Execute.
 */
#include "app/masterdata/pricesheets/TArForm3.h"

#include "app/exchangewindows/sheetservice/TService.h"
#include "app/masterdata/pricesheets/TArlisParForm.h"
#include "app/masterdata/pricesheets/rules/PlanFiles.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace {

#pragma pack(push, 1)
// This is the registry value byte for byte, so field order, widths and packing must stay for
// stored placements to be read back.
struct TPlacement {
    int32_t Top;
    int32_t Left;
    int32_t Width;
    int32_t Height;
    uint8_t Decimals;
};
#pragma pack(pop)
// Four 4-byte integers and one byte make 17; without the packing, padding would make it 20.
static_assert(sizeof(TPlacement) == 17);

// "name|pattern|name|pattern" as a file dialog's filter.
QString DialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList entries;
    // Takes the parts in pairs and drops an unpaired last one: "Plan|*.vts;*.xls" becomes "Plan
    // (*.vts *.xls)", since Qt separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return entries.join(QStringLiteral(";;"));
}

// The fixed rows of every sheet (numbered from 1), the current one kept.
void SetEverySheetsFixedRows(TF1Book6& book, int rows)
{
    // SetFixedRows has no sheet argument, so each sheet is made current in turn.
    const int current = book.Sheet();
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        book.SetFixedRows(rows);
    }
    book.SetSheet(current);
}

// Packs the current date into three bytes; the year keeps its last two digits, so 2031 gives 31.
Date3 Today()
{
    const QDate today = QDate::currentDate();
    return Date3{uint8_t(today.year() % 100), uint8_t(today.month()), uint8_t(today.day())};
}

} // namespace

// Builds and wires the window; the widgets belong to it through their Qt parent. It deletes itself
// on closing, so a caller must not rely on the pointer after that.
TArForm3::TArForm3(QWidget* owner)
    : QDialog(owner), book_(std::make_unique<TF1Book6>()), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("ArForm3"));
    setWindowTitle(QStringLiteral("Árak karbantartása táblázatban"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* functions = menuBar->addMenu(QStringLiteral("Funkciók"));
    MnuSave = functions->addAction(QStringLiteral("Tervezet kimentése ..."), this, &TArForm3::MnuSaveClick);
    MnuLoad = functions->addAction(QStringLiteral("Tervezet beolvasása ..."), this, &TArForm3::MnuLoadClick);
    mnuTab = functions->addAction(QStringLiteral("Táblázat testreszabása"), this, &TArForm3::MnuTabClick);
    MnuTized = functions->addAction(QStringLiteral("Tizedesek száma"), this, &TArForm3::MnuTizedClick);
    functions->addAction(QStringLiteral("Kilépés"), this, &QWidget::close);
    MnuSave->setObjectName(QStringLiteral("MnuSave"));
    MnuLoad->setObjectName(QStringLiteral("MnuLoad"));
    mnuTab->setObjectName(QStringLiteral("mnuTab"));
    MnuTized->setObjectName(QStringLiteral("MnuTized"));

    F1Book = new TSheetView(this);
    F1Book->setObjectName(QStringLiteral("F1Book"));
    F1Book->SetBook(book_.get());
    layout->addWidget(F1Book, 1);
    ProcessBar = new QProgressBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    auto* buttons = new QHBoxLayout;
    BtnLoad = new TXButton(this);
    BtnLoad->setObjectName(QStringLiteral("BtnLoad"));
    BtnLoad->setText(QStringLiteral("Betöltés"));
    BtnSave = new TXButton(this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->setText(QStringLiteral("Mentés"));
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addWidget(BtnLoad);
    buttons->addWidget(BtnSave);
    buttons->addStretch(1);
    buttons->addWidget(BtnLista1);
    buttons->addWidget(BtnPardon1);
    // With autoDefault on, Enter pressed in the dialog could click one of these buttons.
    for (TXButton* button : {BtnLoad, BtnSave, BtnLista1, BtnPardon1})
        button->setAutoDefault(false);
    layout->addLayout(buttons);
    connect(BtnLoad, &QAbstractButton::clicked, this, &TArForm3::BtnLoadClick);
    connect(BtnSave, &QAbstractButton::clicked, this, &TArForm3::BtnSaveClick);
    connect(BtnPardon1, &QAbstractButton::clicked, this, &QWidget::close);
    connect(BtnLista1, &QAbstractButton::clicked, this, [this] {
        // The list is created at the first click and kept. Execute gets the address of
        // chosenPartner_, a member because the choice is read after this handler has returned.
        if (!partnerList_) {
            partnerList_ = new TUgyfLis(this);
            partnerList_->lista->AssignTopFile(man_->Ugyfel());
        }
        partnerList_->lista->Execute(&chosenPartner_);
    });
    ParForm = new TArlisParForm(this, man_->Ugyfel(), man_->Ctorzs());
    // Gives loaded_ a kind before the first load, since saving reads it.
    loaded_ = ParForm->Choice();
}

// Defined here, where TF1Book6 and TTopMan are complete types, as unique_ptr needs to delete them.
TArForm3::~TArForm3() = default;

// The initialisation goes by position, so the order must be that of the members of
// TPriceSheetFiles.
pricesheet::TPriceSheetFiles TArForm3::Files() const
{
    return {man_->Ctorzs(), man_->Specar(), man_->Vevokx(), man_->Szalit(), man_->Engtip(), man_->Ugyfel()};
}

// Places the window at its first showing only, so a later one does not undo a move by the user.
void TArForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    TPlacement placement{};
    // A missing value, or a width or height of 100 or less, leads to the default size in the
    // middle of the screen and leaves decimals_ as it was.
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)
        && placement.Width > 100 && placement.Height > 100) {
        setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
        decimals_ = placement.Decimals;
        return;
    }
    resize(900, 600);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TArForm3::closeEvent(QCloseEvent* event)
{
    // geometry() leaves out the window frame just as setGeometry() does, so the stored numbers can
    // be applied unchanged.
    const QRect shape = geometry();
    const TPlacement placement{shape.top(), shape.left(), shape.width(), shape.height(), uint8_t(decimals_)};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
    QDialog::closeEvent(event);
}

void TArForm3::BtnLoadClick()
{
    if (ShowModalScripted(ParForm) == QDialog::Accepted)
        LoadByChoice();
}

void TArForm3::LoadByChoice()
{
    pricesheet::TSheetChoice choice = ParForm->Choice();
    // Choice() fills neither the currencies nor the decimals, so both are added here.
    choice.Currencies = pricesheet::AlternativeCurrencies();
    choice.Decimals = decimals_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A range of 0 to 0 turns the bar into a busy indicator; the range 0 to 1 after the load ends
    // that.
    ProcessBar->setMaximum(0);
    pricesheet::LoadSheet(*book_, Files(), choice);
    book_->SetFixedRows(1);
    ProcessBar->setRange(0, 1);
    ProcessBar->reset();
    QApplication::restoreOverrideCursor();
    loaded_ = choice;
    F1Book->SetBook(book_.get());
}

void TArForm3::BtnSaveClick()
{
    // The sheet is written by the kind it holds, whatever the dialog shows now.
    if (!PrfStd().ConfirmText(pricesheet::SaveQuestion(loaded_.Kind)))
        return;
    // Without a selection the current column serves as both ends: a cursor in column 4 passes 4
    // and 4.
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!book_->GetSelection(0, row1, col1, row2, col2))
        col1 = col2 = book_->Col();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProcessBar->setMaximum(0);
    pricesheet::TSaveOutcome outcome;
    // The message is kept until the cursor and the bar are restored, so the alert does not open
    // under the wait cursor.
    QString failure;
    try {
        outcome = pricesheet::SaveSheet(*book_, Files(), loaded_, col1, col2, uint8_t(PrgIni().UserNumber), Today());
    } catch (const Exception& error) {
        failure = error.Message();
    }
    ProcessBar->setRange(0, 1);
    ProcessBar->reset();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        PrfStd().Alert(failure);
    else if (!outcome.NotNumbers.isEmpty())
        PrfStd().Alert(QStringLiteral("rsArlisNemSzam=Nem szám, az ár nem változott"),
                       outcome.NotNumbers.join(QStringLiteral(", ")));
}

bool TArForm3::SavePlan(const QString& typed, int entry)
{
    // The entry counts the dialog's filters from 1. Type 0 or an empty name ends the method
    // without a message.
    const int type = planfiles::FileTypeOf(entry);
    if (type == 0 || typed.isEmpty())
        return false;
    const QString path = planfiles::PlanFileName(typed, entry);
    try {
        book_->Write(path, type);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), path);
        return false;
    }
    // Remembered only after a successful write; the next save dialog starts from this entry and
    // name.
    planEntry_ = entry;
    planName_ = path;
    planFileType_ = type;
    return true;
}

bool TArForm3::LoadPlan(const QString& path)
{
    try {
        planFileType_ = book_->Read(path);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message(), path);
        return false;
    }
    book_->SetShowEditBar(true);
    // A plan holds the columns of the kind the dialog shows now.
    loaded_ = ParForm->Choice();
    loaded_.Currencies = pricesheet::AlternativeCurrencies();
    F1Book->SetBook(book_.get());
    return true;
}

void TArForm3::MnuSaveClick()
{
    const QStringList entries = DialogFilter(planfiles::SaveFilter()).split(QStringLiteral(";;"));
    // planEntry_ counts from 1 and the list from 0; value() gives an empty string for an index out
    // of range.
    QString selected = entries.value(planEntry_ - 1);
    const QString typed = QFileDialog::getSaveFileName(
        this, QString(), planName_.isEmpty() ? PrgIni().DataDir : planName_, entries.join(QStringLiteral(";;")),
        &selected);
    if (!typed.isEmpty())
        SavePlan(typed, int(entries.indexOf(selected)) + 1);
}

void TArForm3::MnuLoadClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), PrgIni().DataDir, DialogFilter(planfiles::OpenFilter()));
    if (!path.isEmpty())
        LoadPlan(path);
}

void TArForm3::MnuTabClick()
{
    TService service(this);
    service.SetWorkBook(*book_);
    // The heading row is released for the customising and fixed again on every sheet after the
    // copy back. If the dialog is cancelled, nothing is copied back.
    SetEverySheetsFixedRows(service.WorkBook(), 0);
    if (ShowModalScripted(&service) != QDialog::Accepted)
        return;
    service.CopyWorkBookTo(*book_);
    SetEverySheetsFixedRows(*book_, 1);
    F1Book->SetBook(book_.get());
}

void TArForm3::MnuTizedClick()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("XDialog"));
    dialog.setWindowTitle(QStringLiteral("Tizedesek száma"));
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Tizedesek száma:"), &dialog));
    auto* count = new QSpinBox(&dialog);
    count->setObjectName(QStringLiteral("UpDown"));
    // A count of 0 to 9 fits the single byte in which closeEvent stores it.
    count->setRange(0, 9);
    count->setValue(decimals_);
    layout->addWidget(count);
    auto* ok = new TBtnRendben(&dialog);
    layout->addWidget(ok);
    connect(ok, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    // The new count takes effect at the next LoadByChoice; the sheet on show is not reformatted.
    if (ShowModalScripted(&dialog) == QDialog::Accepted)
        decimals_ = count->value();
}

void TArForm3::changeEvent(QEvent* event)
{
    // The window becomes active again when the pick list gives way, and the list's ExitCode then
    // decides whether there is a choice to take.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && partnerList_
        && TakePickListChoice(partnerList_->lista->ExitCode)) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        // The code goes into row 1 of the selected column, and only if the selection is one column
        // wide: columns 2 to 4 leave the sheet as it is.
        if (book_->GetSelection(0, row1, col1, row2, col2) && col1 == col2)
            book_->SetText(1, col1, FromCp1250(QByteArrayView(chosenPartner_.kod, 6)).trimmed());
    }
    QDialog::changeEvent(event);
}

QWidget* CreateArForm3(QWidget* owner)
{
    // The parent is the owner's top-level window, not the widget itself; without an owner the form
    // stands alone.
    return new TArForm3(owner ? owner->window() : nullptr);
}
