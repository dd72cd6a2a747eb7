/*
 * Drives the import window: a sheet is read into book_, shown by WorkBook, and then booked by
 * RunMobileInvoice with the values of the entry fields. ReadSheet must succeed before
 * BtnFeldolgClick does anything, and markedFile_ carries that state between them: it is empty
 * until a read has finished. The partner picked from the list comes back by another path, through
 * chosenPartner_, which BtnListaClick prepares and event() reads when the window becomes active
 * again. Failures raised as EBorvikaException end in an alert, and the window stays usable.
 */
#include "app/invoicing/mobile/TMobilSzlaForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/listings/ListingField.h"
#include "app/invoicing/mobile/rules/CostAccounts.h"
#include "app/invoicing/mobile/rules/MobileInvoiceRun.h"
#include "app/invoicing/mobile/rules/OperatorSheet.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/TBlstd.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order is that of TLayout: BtnReadClick compares the chosen filter with entry 1 to decide for
// the second layout.
const QStringList OpenFilters = {QStringLiteral("Westel import fájl (*.xls *.xlsx)"),
                                 QStringLiteral("Pannon import fájl (*.xls *.xlsx)")};

// GetAsField is told no size, so width has to be the width the field was made with: 6 for Ugyfel,
// 8 for Bszam.
QByteArray FieldBytes(TSuperIO* field, int width)
{
    QByteArray buffer(width, ' ');
    field->GetAsField(buffer.data());
    return buffer;
}

} // namespace

TMobilSzlaForm::TMobilSzlaForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MobilSzamlaForm"));
    setWindowTitle(QStringLiteral("MobilSzamlaForm"));
    // Closing the window deletes it, so the destructor is where the placement is saved.
    setAttribute(Qt::WA_DeleteOnClose);
    Header = new TBorvikaHeader(this);

    auto* fields = new QGridLayout;
    MobilKltg = new QComboBox(this);
    MobilKltg->setObjectName(QStringLiteral("MobilKltg"));
    // The combo box reports its focus through eventFilter, which switches the partner list button
    // off.
    MobilKltg->installEventFilter(this);
    auto* costCaption = new QLabel(QStringLiteral("Költségszámla:"), this);
    costCaption->setBuddy(MobilKltg);
    // The widths 6, 8 and 25 are the ones BtnFeldolgClick reads these values with; change both
    // places together.
    Ugyfel = MakeListingField(this, "Ugyfel", QStringLiteral("Ugyfél:"), 6, false, 110);
    Bszam = MakeListingField(this, "Bszam", QStringLiteral("Bizonylatszám:"), 8, false, 110);
    IdegenAzon = MakeListingField(this, "IdegenAzon", QStringLiteral("Idegen kód:"), 25, false, 110);
    IdegenAzon->SetEditEnabled(false);
    Bdatum = MakeListingField(this, "Bdatum", QStringLiteral("Bizonylat:"), 10, true, 110);
    Konyveles = MakeListingField(this, "Konyveles", QStringLiteral("Könyvelés:"), 10, true, 110);
    Teljesites = MakeListingField(this, "Teljesites", QStringLiteral("Teljesítés:"), 10, true, 110);
    Fizetes = MakeListingField(this, "Fizetes", QStringLiteral("Fizetés:"), 10, true, 110);
    Beerkezes = MakeListingField(this, "Beerkezes", QStringLiteral("Beérkezés:"), 10, true, 110);
    fields->addWidget(costCaption, 0, 0);
    fields->addWidget(MobilKltg, 0, 1, 1, 3);
    fields->addWidget(Ugyfel, 1, 0, 1, 2);
    fields->addWidget(Bszam, 2, 0, 1, 2);
    fields->addWidget(IdegenAzon, 3, 0, 1, 2);
    // The dates fill rows 1 to 5 of the right-hand columns, beside the partner and the numbers;
    // row 0 belongs to the cost account.
    int row = 1;
    for (TSuperIO* date : {Bdatum, Konyveles, Teljesites, Fizetes, Beerkezes})
        fields->addWidget(date, row++, 2, 1, 2);

    WorkBook = new TSheetView(this);
    WorkBook->setObjectName(QStringLiteral("WorkBook"));
    // The view keeps a pointer to the member book_, hence the explicit delete in the destructor:
    // child widgets would otherwise go only after the members.
    WorkBook->SetBook(&book_);
    ProgressBar = new TProcessBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));

    BtnRead = new TXButton(this);
    BtnRead->setText(QStringLiteral("Beolvasás"));
    BtnFeldolg = new TBtnFeldolg(this);
    BtnLista = new TBtnLista(this);
    BtnLista->setEnabled(false);
    BtnPardon = new TBtnPardon(this);
    NameObjects({{BtnRead, "BtnRead"}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addLayout(fields);
    layout->addWidget(WorkBook, 1);
    layout->addWidget(ProgressBar);
    layout->addLayout(CentredButtonRow({BtnRead, BtnFeldolg, BtnLista, BtnPardon}));

    EnableOnEnter(BtnLista, true, {Ugyfel});
    connect(BtnRead, &QPushButton::clicked, this, &TMobilSzlaForm::BtnReadClick);
    connect(BtnFeldolg, &QPushButton::clicked, this, &TMobilSzlaForm::BtnFeldolgClick);
    connect(BtnLista, &QPushButton::clicked, this, &TMobilSzlaForm::BtnListaClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 560);
    LoadFormPlacement(this);
    FillCostAccounts();
}

TMobilSzlaForm::~TMobilSzlaForm()
{
    SaveFormPlacement(this);
    // The view goes before the workbook it shows, the list before the
    // data module's partner file.
    delete WorkBook;
    delete partnerList_;
}

void TMobilSzlaForm::FillCostAccounts()
{
    // On failure the list comes back empty, so the drop-down stays empty after the alert and the
    // run later gets a blank cost account.
    QList<mobile::TCostAccount> accounts;
    if (!mobile::ReadCostAccounts(data_.Szamla(), Sysr().mobilkltg, accounts))
        PrfStd().Alert(Tr(QStringLiteral("rsInvalidMobilKltg=Érvénytelen vagy hiányzó MobilKltg beállítás a system.ini-ben")));
    for (const mobile::TCostAccount& account : accounts)
        MobilKltg->addItem(account.Caption());
    if (MobilKltg->count() > 0)
        MobilKltg->setCurrentIndex(0);
}

void TMobilSzlaForm::BtnReadClick()
{
    QFileDialog dialog(this, QStringLiteral("Megnyitás"), PrgIni().DataDir);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(OpenFilters);
    NameDialogButtons(&dialog);
    // Leaving the dialog without a file keeps the sheet read earlier, and it can still be booked.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The filter alone decides the layout; the content of the file is not looked at here.
    const bool second = dialog.selectedNameFilter() == OpenFilters.at(1);
    ReadSheet(dialog.selectedFiles().front(), second ? TLayout::Second : TLayout::First);
}

void TMobilSzlaForm::ReadSheet(const QString& path, TLayout layout)
{
    // The dates go back to today at each read, even one that then fails, so dates typed in before
    // reading are lost.
    for (TSuperIO* date : {Bdatum, Konyveles, Teljesites, Fizetes, Beerkezes})
        date->SetDate(TPrfStdDates::Today);
    // Until this read succeeds there is no sheet to book.
    markedFile_.clear();
    TWaitCursor wait;
    try {
        if (layout == TLayout::First) {
            // The first layout already has the rows the run expects, so the file is read straight
            // into the shown workbook and its identifier is taken from a fixed cell.
            fileType_ = book_.Read(path);
            book_.SetEnableProtection(true);
            book_.SetShowLockedCellsError(false);
            IdegenAzon->SetText(book_.Text(mobile::kIdentifierRow, mobile::kIdentifierCol));
        } else {
            // Converted here, on the window thread, which owns the shown workbook.
            Header->StartAnimation();
            TF1Book6 source;
            fileType_ = source.Read(path);
            // The converted rows go into the workbook already in use. Without clearing, a sheet of
            // 200 rows read after one of 300 could keep the last 100 old rows below its own.
            book_.ClearRange(1, 1, book_.MaxRow(), book_.MaxCol(), SheetClearAll);
            IdegenAzon->SetText(mobile::ConvertSecondLayout(source, book_));
            Header->StopAnimation();
        }
        // This stays the last step of the try block: an exception in reading or converting skips
        // it, and BtnFeldolgClick then finds no sheet to book.
        markedFile_ = mobile::MarkedSheetName(path);
    } catch (const EBorvikaException& e) {
        Header->StopAnimation();
        PrfStd().Alert(e.Message());
    }
    WorkBook->viewport()->update();
}

// BtnLista is left out because its state follows the focus, not the run.
void TMobilSzlaForm::SetButtonsEnabled(bool enabled)
{
    for (QWidget* button : std::initializer_list<QWidget*>{BtnRead, BtnFeldolg, BtnPardon})
        button->setEnabled(enabled);
}

void TMobilSzlaForm::BtnFeldolgClick()
{
    // Nothing was read: there is no sheet to book nor to write back.
    if (markedFile_.isEmpty())
        return;
    mobile::TMobileRunInput input;
    input.number = FieldBytes(Bszam, 8);
    // The cut to 25 comes after the conversion, so it counts database bytes and not characters of
    // the QString.
    input.foreignId = TPrfStdFields::ToDbText(IdegenAzon->Text()).left(25);
    input.partner = FieldBytes(Ugyfel, 6);
    // The account number is recovered from the front of the caption; with nothing in the drop-down
    // this gives eight blanks.
    input.costAccount = mobile::AccountOfCaption(MobilKltg->currentText());
    input.voucherDate = Bdatum->GetDate();
    input.posting = Konyveles->GetDate();
    input.fulfilment = Teljesites->GetDate();
    input.arrival = Beerkezes->GetDate();
    input.payment = Fizetes->GetDate();
    input.markedFile = markedFile_;
    input.fileType = fileType_;
    // The buttons stay off during the run, so neither a second run nor a new read can be started
    // from them while book_ is in use. The catch block falls through to the lines that switch them
    // on again.
    SetButtonsEnabled(false);
    try {
        // The run returns no result, so a run that did not start or whose invoice was not saved
        // looks the same here as a finished one. The callback receives the total with every step,
        // since the run works it out from the sheet.
        mobile::RunMobileInvoice(data_.TopMan, book_, input, mobile::TMobileParameters::Current(),
                                 vouchers::TVoucherSettings::Current(), [this](int done, int total) {
                                     ProgressBar->SetMax(total);
                                     ProgressBar->SetPosition(done);
                                 });
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
    ProgressBar->SetPosition(0);
    SetButtonsEnabled(true);
    // The run writes its marks into book_ directly, so the view has to be repainted to show them.
    WorkBook->viewport()->update();
}

// The partner list is made at its first use: a window opened and closed
// builds none, nor saves its settings when it goes.
void TMobilSzlaForm::BtnListaClick()
{
    if (!partnerList_) {
        partnerList_ = new TUgyfLis(this);
        partnerList_->lista->AssignTopFile(&data_.Ugyfel());
    }
    // The buffer holds a whole partner record and is a member because event() reads it after this
    // method has returned.
    chosenPartner_ = QByteArray(int(sizeof(schema::UGYFEL_Record)), '\0');
    const QByteArray code = FieldBytes(Ugyfel, 6);
    // The list opens at the partner code now in the field, looked up as a 6-byte value on key 0.
    partnerList_->lista->PositionAt(data_.Ugyfel(), 0, reinterpret_cast<const uint8_t*>(code.constData()), 6,
                                    chosenPartner_.data(), uint16_t(chosenPartner_.size()));
    partnerList_->lista->Execute(chosenPartner_.data());
}

bool TMobilSzlaForm::event(QEvent* event)
{
    // The choice is collected when the window is activated again. The null test comes first
    // because the window is also activated before the list was ever made.
    if (event->type() == QEvent::WindowActivate && partnerList_
        && TakePickListChoice(partnerList_->lista->ExitCode)) {
        // The partner code is the first 6 bytes of the record that the list filled in.
        Ugyfel->SetText(TPrfStdFields::FromDbText(QByteArrayView(chosenPartner_.constData(), 6)).trimmed());
        // After the activation, which gives the focus back to where it was.
        QTimer::singleShot(0, Ugyfel, [this] { Ugyfel->Activate(); });
    }
    return QDialog::event(event);
}

bool TMobilSzlaForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MobilKltg && event->type() == QEvent::FocusIn)
        BtnLista->setEnabled(false);
    // The event is only observed and passed on, so the combo box still gets its focus.
    return QDialog::eventFilter(watched, event);
}

void RegisterMobileInvoiceFunction()
{
    RegisterFunctionFactory(QStringLiteral("MOBIL"), [](QWidget* owner) -> QWidget* {
        // The parent is the top-level window of the owner, not the widget itself; without an owner
        // the form has no parent.
        return new TMobilSzlaForm(owner ? owner->window() : nullptr);
    });
}
