/*
 * Collects the settings of a collective invoicing run on a tabbed dialog, carries the run out
 * through a TObligationRun, and prints the result or, for a preview, shows it as a sheet.
 * RunSettings turns the fields into the run's settings, and the import book joins in when it holds
 * enough rows. Choosing a partner spans two events: BtnListaClick opens the pick list on
 * chosenPartner_ and notes the target in listField_, and changeEvent fetches the answer through
 * TakeListChoice once this window is active again.
 */
#include "app/invoicing/collective/TCsSzlaForm.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/invoicing/collective/FormFields.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/WorkCalendar.h"
#include "base/lists/TBlstd.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

using invoicing::Button;
using invoicing::DateField;
using invoicing::Field;

TCsSzlaForm::TCsSzlaForm(QWidget* owner)
    : QDialog(owner), data_(std::make_unique<TDMFkw32>()), importBook_(std::make_unique<TF1Book6>()),
      szamla_(std::make_unique<TSzamla>(this))
{
    setObjectName(QStringLiteral("CsSzlaForm"));
    setWindowTitle(QStringLiteral("Csoportos számlázás"));
    setAttribute(Qt::WA_DeleteOnClose);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* page = new QWidget(Pages);
    // Creates the entry fields and the two group buttons, so it has to run before the
    // EnableOnEnter calls and the connections below, which use those pointers.
    BuildPage(page);
    Pages->addTab(page, QStringLiteral("&Számlázás"));
    F1Import = new TSheetView(Pages);
    F1Import->setObjectName(QStringLiteral("F1Import"));
    F1Import->SetBook(importBook_.get());
    Pages->addTab(F1Import, QStringLiteral("I&mport adatok"));

    BtnFeldolgozas = Button(new TXButton(this), QStringLiteral("BtnFeldolgozas"), QStringLiteral("&Feldolgozás"));
    BtnElorejelzes = Button(new TXButton(this), QStringLiteral("BtnElorejelzes"), QStringLiteral("&Előrejelzés"));
    BtnLista = Button(new TBtnLista(this), QStringLiteral("BtnLista"));
    BtnImport = Button(new TXButton(this), QStringLiteral("BtnImport"), QStringLiteral("&Import"));
    BtnPardon = Button(new TBtnPardon(this), QStringLiteral("BtnPardon"));
    ProcessInfo = new QLabel(QStringLiteral("Ügyfél:"), this);
    ProcessInfo->setObjectName(QStringLiteral("ProcessInfo"));
    ProcessBar = new QProgressBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    // A range of 0 to 1 after a reset is the idle state, an empty bar. Run switches to the busy
    // state and comes back to this one.
    ProcessBar->setRange(0, 1);
    ProcessBar->reset();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnFeldolgozas, BtnElorejelzes, BtnLista, BtnImport, BtnPardon})
        buttons->addWidget(button);
    auto* progress = new QHBoxLayout;
    progress->addWidget(ProcessInfo);
    progress->addWidget(ProcessBar, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(progress);
    layout->addLayout(buttons);

    // The list button serves the two partner code fields, so they are registered with true and the
    // other entry fields with false. It starts disabled, as no partner field has been entered yet.
    EnableOnEnter(BtnLista, true, {sioUgyftol, sioUgyfig});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg, SioMegj, SioTelj, SioCsop});
    BtnLista->setEnabled(false);

    connect(BtnFeldolgozas, &QAbstractButton::clicked, this, [this] { Run(false); });
    connect(BtnElorejelzes, &QAbstractButton::clicked, this, [this] { Run(true); });
    connect(BtnLista, &QAbstractButton::clicked, this, &TCsSzlaForm::BtnListaClick);
    connect(BtnImport, &QAbstractButton::clicked, this, &TCsSzlaForm::BtnImportClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    connect(BtnUj, &QAbstractButton::clicked, this, &TCsSzlaForm::BtnUjClick);
    connect(BtnTorles, &QAbstractButton::clicked, this, &TCsSzlaForm::BtnTorlesClick);

    LoadCalendar(PrgIni().YearText, calendar_, false);
    resize(620, 460);
}

// The sheet view lets the import book go before the book is freed.
TCsSzlaForm::~TCsSzlaForm() { F1Import->SetBook(nullptr); }

void TCsSzlaForm::BuildPage(QWidget* page)
{
    sioUgyftol = Field(page, QStringLiteral("sioUgyftol"), QStringLiteral("Ügyfélkód:"), 6, 60);
    sioUgyfig = Field(page, QStringLiteral("sioUgyfig"), QString(), 6, 60);
    SioTol = DateField(page, QStringLiteral("SioTol"), QStringLiteral("Számlázási időszak:"));
    SioIg = DateField(page, QStringLiteral("SioIg"), QString());
    SioMegj = Field(page, QStringLiteral("SioMegj"), QStringLiteral("Megjegyzés:"), 60, 300);
    CheckBox1 = new QCheckBox(QStringLiteral("Direkt telj. dátum"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SioTelj = DateField(page, QStringLiteral("SioTelj"), QStringLiteral("Teljesítés dátuma:"));
    // Matches the unticked CheckBox1. The toggled signal connected below comes only with a change,
    // so the starting state has to be set by hand.
    SioTelj->setEnabled(false);
    SioRend = new QComboBox(page);
    SioRend->setObjectName(QStringLiteral("SioRend"));
    // The order of these entries matters: RunSettings casts the index straight to TPrintOrder, so
    // entries and enum values have to change together.
    SioRend->addItems({QStringLiteral("Bizonylatszám"), QStringLiteral("Ügyfélkód"), QStringLiteral("Ügyfél idegenkód")});
    auto* rendCaption = new QLabel(QStringLiteral("Rendezettség:"), page);
    rendCaption->setBuddy(SioRend);

    auto* groups = new QGroupBox(QStringLiteral("Számlázandó kötelezettség csoportok"), page);
    SioCsop = Field(groups, QStringLiteral("SioCsop"), QStringLiteral("Csoport azonosító:"), 3, 40);
    SioCsop->SetValueType(u'n');
    LbCsop = new QListWidget(groups);
    LbCsop->setObjectName(QStringLiteral("LbCsop"));
    BtnUj = Button(new TBtnUj(groups), QStringLiteral("BtnUj"));
    BtnTorles = Button(new TBtnTorol(groups), QStringLiteral("BtnTorles"));
    auto* groupLayout = new QGridLayout(groups);
    groupLayout->addWidget(SioCsop, 0, 0);
    groupLayout->addWidget(BtnUj, 0, 1);
    groupLayout->addWidget(LbCsop, 1, 0);
    groupLayout->addWidget(BtnTorles, 1, 1, Qt::AlignTop);

    PackedDate yearStart;
    TPrfStdBusinessYear::YearStartDatum(yearStart);
    // Both ends of the period get the same date, so the untouched default covers a single day.
    SioTol->SetDate(yearStart);
    SioIg->SetDate(yearStart);
    SioTelj->SetDate(TPrfStdDates::Today);

    auto* grid = new QGridLayout(page);
    // Puts two fields on one line as a from-to pair, followed by "-tól" and "-ig", across both
    // grid columns.
    const auto pair = [&](int row, QWidget* from, QWidget* to) {
        auto* line = new QHBoxLayout;
        line->addWidget(from);
        line->addWidget(new QLabel(QStringLiteral("-tól"), page));
        line->addWidget(to);
        line->addWidget(new QLabel(QStringLiteral("-ig"), page));
        line->addStretch(1);
        grid->addLayout(line, row, 0, 1, 2);
    };
    pair(0, sioUgyftol, sioUgyfig);
    pair(1, SioTol, SioIg);
    grid->addWidget(SioMegj, 2, 0, 1, 2);
    grid->addWidget(CheckBox1, 3, 0);
    grid->addWidget(SioTelj, 3, 1);
    grid->addWidget(rendCaption, 4, 0);
    grid->addWidget(SioRend, 4, 1);
    grid->addWidget(groups, 5, 0, 1, 2);

    connect(CheckBox1, &QCheckBox::toggled, SioTelj, &QWidget::setEnabled);
    for (TSuperIO* date : {SioTol, SioIg, SioTelj})
        KeepInBusinessYear(date);
}

void TCsSzlaForm::ImportFile(const QString& path)
{
    // Override cursors stack, so each way out has to restore exactly once. The error path does it
    // before the alert, so that the message does not appear under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        importBook_->Read(path);
        importBook_->SetShowEditBar(true);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Takes a snapshot of the fields; edits made after this call do not reach a run already built from
// it.
invoicing::TObligationRunSettings TCsSzlaForm::RunSettings(bool preview) const
{
    invoicing::TObligationRunSettings settings;
    settings.partnerFrom = sioUgyftol->Text();
    settings.partnerTo = sioUgyfig->Text();
    settings.periodFrom = SioTol->GetDate();
    settings.periodTo = SioIg->GetDate();
    // The group numbers come from the item data set in BtnUjClick, not from the captions. An empty
    // list gives an empty vector.
    for (int n = 0; n < LbCsop->count(); ++n)
        settings.groups.push_back(LbCsop->item(n)->data(Qt::UserRole).toInt());
    settings.directFulfilment = CheckBox1->isChecked();
    settings.fulfilment = SioTelj->GetDate();
    settings.calendar = calendar_;
    settings.assembly.preview = preview;
    settings.assembly.note = SioMegj->Text().trimmed();
    // The index is -1 when nothing is selected; max turns that into 0, the first order, while 2
    // stays 2. The cast therefore never sees a negative value.
    settings.assembly.order = invoicing::TPrintOrder(std::max(SioRend->currentIndex(), 0));
    return settings;
}

void TCsSzlaForm::Run(bool preview)
{
    try {
        // The book is passed only when its last row is beyond 1: with LastRow() at 1 the run gets
        // a null pointer, with 2 it gets the book. Building the run inside the try lets its
        // exceptions reach the alert as well.
        invoicing::TObligationRun run(*data_, RunSettings(preview), importBook_->LastRow() > 1 ? importBook_.get() : nullptr);
        // Minimum and maximum both at 0 make Qt show a busy indicator instead of a percentage.
        ProcessBar->setRange(0, 0);
        run.Run([this](const QString& text) {
            ProcessInfo->setText(QStringLiteral("Ügyfél: ") + text);
            // The run occupies the event loop's thread, so a plain update would wait until it
            // ends; repaint draws the new partner at once.
            ProcessInfo->repaint();
            ProcessBar->repaint();
        });
        if (preview)
            ShowPreview(run.Assembly().Preview());
        else
            run.Assembly().PrintCollected(*szamla_);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Runs after success and after a reported exception alike, since neither path returns early;
    // otherwise the bar would stay busy.
    ProcessBar->setRange(0, 1);
    ProcessBar->reset();
    ProcessInfo->setText(QStringLiteral("Ügyfél:"));
}

void TCsSzlaForm::ShowPreview(const std::vector<invoicing::TPreviewRow>& rows)
{
    // This tree is never shown. It only carries the rows to ListViewToSheet and is destroyed on
    // return.
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Partner"), QStringLiteral("Partner neve"), QStringLiteral("Cikk-kód"),
                          QStringLiteral("Cikk neve"), QStringLiteral("Mennyiség"), QStringLiteral("Számlaérték")});
    for (const invoicing::TPreviewRow& row : rows) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, row.partner);
        item->setText(1, row.partnerName);
        item->setText(2, row.article);
        item->setText(3, row.articleName);
        // Quantity and value take their decimals from different system settings, so the two calls
        // are not interchangeable.
        item->setText(4, TPrfStdNumbers::FloatToNumStr(row.quantity, Sysr().kpmenytiz));
        item->setText(5, TPrfStdNumbers::FloatToNumStr(row.value, Sysr().kpkerekit));
    }
    ListViewToSheet(list, this, windowTitle(), QStringLiteral("CSSZ1"), QStringLiteral("ssssrR"), false, {}, false);
}

void TCsSzlaForm::BtnUjClick()
{
    const QString text = SioCsop->Text().trimmed();
    if (text.isEmpty())
        return;
    // On refusal the text stays in the field and no group is added.
    if (!NumberWithin(SioCsop, 255))
        return;
    const int group = TPrfStdNumbers::ValInt(text);
    QString caption = Tr(QStringLiteral("rsKotelezettsegekCsoport=Kötelezettségek %d. csoportja"));
    // The number is put in by text replacement, so a translated caption has to keep the "%d". With
    // 12 entered, the Hungarian caption reads "Kötelezettségek 12. csoportja".
    caption.replace(QStringLiteral("%d"), QString::number(group));
    auto* item = new QListWidgetItem(caption, LbCsop);
    // Stored beside the caption so that RunSettings need not parse translated text.
    item->setData(Qt::UserRole, group);
    SioCsop->SetText(QString());
}

void TCsSzlaForm::BtnTorlesClick()
{
    // Deleting a QListWidgetItem also takes it out of its list. With no current item there is
    // nothing to do.
    if (QListWidgetItem* item = LbCsop->currentItem())
        delete item;
}

void TCsSzlaForm::BtnListaClick()
{
    const QString last = SIOLastName();
    // Anything other than the upper-limit field falls back to sioUgyftol, so listField_ is set
    // from here on.
    listField_ = last == sioUgyfig->objectName() ? sioUgyfig : sioUgyftol;
    // The record field takes exactly six bytes: longer text is cut and shorter text padded, so
    // "12" becomes "12" and four spaces. This keeps the memcpy below within its source.
    const QByteArray code = ToCp1250(listField_->Text()).left(6).leftJustified(6, ' ');
    std::memcpy(chosenPartner_.kod, code.constData(), 6);
    // Made at its first use: it reads its list description.
    if (!partnerList_)
        partnerList_ = new TUgyfLis(this);
    // Gets the address of a member and not of a local, because the choice is read back in
    // TakeListChoice, after this method has returned.
    partnerList_->lista->Execute(&chosenPartner_);
}

void TCsSzlaForm::BtnImportClick()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), PrgIni().DataDir,
        QStringLiteral("All Workbook Files (*.vts *.xls *.txt *.html);;Excel 4, 5/95 97, 2000 (*.xls);;"
                       "Workbook 3/4/5/6 (*.vts);;Tabbed Text (*.txt);;HTML (*.html)"));
    // The file dialog returns an empty path when cancelled, and the book then keeps its present
    // content.
    if (!path.isEmpty())
        ImportFile(path);
}

void TCsSzlaForm::TakeListChoice()
{
    // This is called at each activation of the window, so it has to do nothing when no list was
    // opened yet or when the exit code reports no choice.
    if (!listField_ || !partnerList_ || !TakePickListChoice(partnerList_->lista->ExitCode))
        return;
    // The code is fixed-width, so its length of six is given explicitly; trimming removes the
    // padding that BtnListaClick also uses.
    listField_->SetText(FromCp1250(QByteArrayView(chosenPartner_.kod, 6)).trimmed());
    // Waits until the current activation event has been handled before moving to the field. With
    // the field as context object, Qt drops the call if the field is destroyed first.
    QTimer::singleShot(0, listField_, [field = listField_] { field->Activate(); });
}

void TCsSzlaForm::changeEvent(QEvent* event)
{
    // Qt sends this event both on gaining and on losing activation; the second test keeps only the
    // gain, when the user is back from the pick list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TakeListChoice();
    QDialog::changeEvent(event);
}

void RegisterCollectiveInvoicingFunctions()
{
    RegisterFunctionFactory(QStringLiteral("ISZ01"), [](QWidget* owner) -> QWidget* {
        // Created with new and not kept here, since WA_DeleteOnClose makes the window free itself.
        return new TCsSzlaForm(owner ? owner->window() : nullptr);
    });
}
