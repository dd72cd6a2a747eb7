/*
 * Previews label sheets as tabs and prints a chosen part of them. The print dialog gathers range,
 * copies, collation and offsets into a TLabelPrintChoice, and applies the chosen printer or PDF
 * file to the shared CurrentPrinter(). The preview's PrintClick runs that dialog and hands the
 * choice to PrintChosen, which sets the order of sheets and has PrintPage send each as a job of
 * its own. Printing changes the shared printer's file name, the zoom and the current tab, and a
 * guard puts them back at the end.
 */
#include "base/labels/TfrmLabelerPreview.h"

#include "base/controls/FormPlacement.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/labels/TllLabeler.h"
#include "base/ll/TllDM.h"
#include "base/ll/TllFloatEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kPageListHint = QStringLiteral("Írja be az oldalszámokat és/vagy -tartományokat, például: 1;3;5-12");

QString PrinterState(const QPrinter& printer, const QString& name)
{
    // Only the current printer's state is at hand, so any other name in the list shows as
    // inactive.
    if (printer.printerName() == name && printer.printerState() == QPrinter::Active)
        return QStringLiteral("Aktív");
    if (printer.printerName() == name && printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("Megszakítva");
    return QStringLiteral("Inaktív");
}

// The file of the job-th print job of a printer writing to a file: the
// first keeps the chosen name, later ones get "-n" before the extension.
QString JobFileName(const QString& first, int job)
{
    // The first job, and a printer without a file name, pass through unchanged.
    if (job <= 1 || first.isEmpty())
        return first;
    // For "/tmp/a.b.pdf" and job 3 the base name is "a.b" and the suffix "pdf", giving
    // "/tmp/a.b-3.pdf". A name without a suffix just gets "-3".
    const QFileInfo info(first);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.path() + u'/' + info.completeBaseName() + u'-' + QString::number(job) + suffix;
}

}  // namespace

// ---------------------------------------------------------------- print dialog

TfrmLabelerPrinter::TfrmLabelerPrinter(int pageCount, QWidget* parent) : QDialog(parent), sheetCount_(pageCount)
{
    setObjectName(QStringLiteral("frmLabelerPrinter"));
    setWindowTitle(QStringLiteral("Nyomtatás"));
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox(QStringLiteral(" Nyomtató "), this);
    auto* printerForm = new QFormLayout(printerGroup);
    printers_ = new QComboBox(printerGroup);
    // A reference to the shared printer, from which the controls take their first values; accept
    // writes the choice back to it.
    const QPrinter& current = CurrentPrinter();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers_->addItem(info.printerName());
    // The current printer may be missing from the system's list; adding it lets findText below
    // find it.
    if (!current.printerName().isEmpty() && printers_->findText(current.printerName()) < 0)
        printers_->addItem(current.printerName());
    // Qt's PDF writer last, also where no printer is installed.
    printers_->addItem(PdfPrinterName());
    // With no printer name there is nothing to find in the list, so the PDF entry is the starting
    // choice. It is addressed by its last position here and in accept, so nothing may be added
    // after it.
    const bool toPdf = current.outputFormat() == QPrinter::PdfFormat || current.printerName().isEmpty();
    printers_->setCurrentIndex(toPdf ? printers_->count() - 1 : printers_->findText(current.printerName()));
    auto* name = new QLabel(QStringLiteral("Né&v:"), printerGroup);
    name->setBuddy(printers_);
    auto* properties = new QPushButton(QStringLiteral("&Tulajdonságok"), printerGroup);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(printers_, 1);
    nameRow->addWidget(properties);
    printerForm->addRow(name, nameRow);
    status_ = new QLabel(printerGroup);
    type_ = new QLabel(printerGroup);
    place_ = new QLabel(printerGroup);
    comment_ = new QLabel(printerGroup);
    printerForm->addRow(QStringLiteral("Állapot:"), status_);
    printerForm->addRow(QStringLiteral("Típus:"), type_);
    printerForm->addRow(QStringLiteral("Hely:"), place_);
    printerForm->addRow(QStringLiteral("Megjegyzés:"), comment_);
    layout->addWidget(printerGroup);

    auto* rangeGroup = new QGroupBox(QStringLiteral(" Nyomtatási tartomány "), this);
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    all_ = new QRadioButton(QStringLiteral("&Minden oldal"), rangeGroup);
    current_ = new QRadioButton(QStringLiteral("Akt&uális oldal"), rangeGroup);
    listed_ = new QRadioButton(QStringLiteral("&Oldalak:"), rangeGroup);
    all_->setChecked(true);
    pageList_ = new QLineEdit(rangeGroup);
    pageList_->setToolTip(kPageListHint);
    // This limits just the characters; text such as "5-" gets through, and ParsePageList judges it
    // in accept.
    pageList_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9;-]*")), pageList_));
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(listed_);
    listRow->addWidget(pageList_, 1);
    rangeLayout->addWidget(all_);
    rangeLayout->addWidget(current_);
    rangeLayout->addLayout(listRow);
    rangeLayout->addWidget(new QLabel(kPageListHint, rangeGroup));
    // Typing a list selects its radio button, so that the typed pages aren't ignored. textEdited
    // comes from the user's typing only, not from setText.
    connect(pageList_, &QLineEdit::textEdited, listed_, [this] { listed_->setChecked(true); });
    connect(listed_, &QRadioButton::clicked, pageList_, [this] { pageList_->setFocus(); });

    auto* copiesGroup = new QGroupBox(QStringLiteral(" Nyomatok "), this);
    auto* copiesForm = new QFormLayout(copiesGroup);
    copies_ = new QSpinBox(copiesGroup);
    copies_->setRange(1, 100);
    // The printer's count is brought into the box's range of 1 to 100.
    copies_->setValue(std::clamp(current.copyCount(), 1, 100));
    auto* copiesLabel = new QLabel(QStringLiteral("Példán&yszám:"), copiesGroup);
    copiesLabel->setBuddy(copies_);
    copiesForm->addRow(copiesLabel, copies_);
    collate_ = new QCheckBox(QStringLiteral("&Leválogatás"), copiesGroup);
    collate_->setChecked(current.supportsMultipleCopies() || current.collateCopies());
    copiesForm->addRow(collate_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(rangeGroup, 1);
    middle->addWidget(copiesGroup);
    layout->addLayout(middle);

    auto* offsetGroup = new QGroupBox(QStringLiteral(" Igazítás "), this);
    offsetGroup->setToolTip(
        QStringLiteral("A cimkék eltolása X, Y irányba. Az értékeket milliméterben kell megadni."));
    auto* offsetForm = new QFormLayout(offsetGroup);
    // The loop goes over the addresses of the two members, because it creates the editors and
    // stores them there. Offsets run from -100 to 100 mm and start at 0 in each new dialog.
    for (TllSpinFloatEdit** edit : {&offsetX_, &offsetY_}) {
        *edit = new TllSpinFloatEdit(offsetGroup);
        (*edit)->SetMin(-100);
        (*edit)->SetMax(100);
        (*edit)->SetDigits(2);
        (*edit)->Increment = 1;
        (*edit)->SetValue(0);
    }
    offsetForm->addRow(QStringLiteral("X:"), offsetX_);
    offsetForm->addRow(QStringLiteral("Y:"), offsetY_);
    layout->addWidget(offsetGroup);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Rendben"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Pardon"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected after the list is filled, so that filling it doesn't call ShowPrinter; the first
    // entry is shown by the direct call below.
    connect(printers_, &QComboBox::currentIndexChanged, this, &TfrmLabelerPrinter::ShowPrinter);
    connect(properties, &QPushButton::clicked, this, [this] {
        QPrinter& printer = CurrentPrinter();
        // The shared printer takes the selected name only while the page setup runs. Its former
        // name is put back because accept compares the two names to see whether the printer has
        // changed.
        const QString previous = printer.printerName();
        printer.setPrinterName(printers_->currentText());
        QPageSetupDialog(&printer, this).exec();
        printer.setPrinterName(previous);
    });
    ShowPrinter(printers_->currentIndex());
    adjustSize();
    // Needs the finished layout and size; with no stored placement the dialog is centred.
    if (!LoadFormPlacement(this, nullptr, 0, false))
        CentreForm(this);
}

// Runs however the dialog was closed, so the placement is kept after a cancel too.
TfrmLabelerPrinter::~TfrmLabelerPrinter() { SaveFormPlacement(this, nullptr, 0, false); }

void TfrmLabelerPrinter::ShowPrinter(int index)
{
    const QString name = printers_->itemText(index);
    // A name the system doesn't know, such as the PDF entry, gives an empty info, which blanks the
    // three labels below.
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    status_->setText(PrinterState(CurrentPrinter(), name));
    type_->setText(info.makeAndModel());
    place_->setText(info.location());
    comment_->setText(info.description());
}

void TfrmLabelerPrinter::accept()
{
    // Collected in a local, so that an early return leaves choice_ as it was and the dialog open.
    TLabelPrintChoice choice;
    choice.Range = all_->isChecked() ? TLabelPrintChoice::prAll
                   : current_->isChecked() ? TLabelPrintChoice::prCurrent
                                           : TLabelPrintChoice::prPages;
    if (choice.Range == TLabelPrintChoice::prPages) {
        try {
            // Throws on a list it can't accept. This comes before the printer is touched, so a
            // wrong list changes nothing but the focus.
            choice.Pages = ParsePageList(pageList_->text(), sheetCount_);
        } catch (const EPageListException& error) {
            PrfStd().ShowMsg(error.Message());
            pageList_->setFocus();
            return;
        }
    }
    choice.Collate = collate_->isChecked();
    choice.Copies = copies_->value();
    choice.OffsetX = offsetX_->Value();
    choice.OffsetY = offsetY_->Value();
    QPrinter& printer = CurrentPrinter();
    // The last entry is the PDF writer, by the order in which the constructor filled the list.
    if (printers_->currentIndex() == printers_->count() - 1) {
        const QString file =
            AskPdfFileName(printer.outputFileName().isEmpty() ? QStringLiteral("cimke.pdf") : printer.outputFileName());
        // No file chosen means back to the dialog, with the printer unchanged.
        if (file.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else if (printers_->currentText() != printer.printerName() || printer.outputFormat() == QPrinter::PdfFormat) {
        // Clearing the file name sends the output to the device again instead of the earlier PDF.
        // A printer that was already current is skipped, which keeps its settings.
        printer.setOutputFileName(QString());
        printer.setPrinterName(printers_->currentText());
    }
    // Set last, so it overrides an orientation picked in the page setup.
    printer.setPageOrientation(QPageLayout::Portrait);
    // Stored only when everything has succeeded; the caller reads it after acceptance.
    choice_ = choice;
    QDialog::accept();
}

// ---------------------------------------------------------------- preview

TfrmLabelerPreview::TfrmLabelerPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLabelerPreview"));
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    print->setIcon(LlDM().Icon(TllDM::imPrint));
    zoom_ = new QSpinBox(this);
    zoom_->setRange(10, 200);
    zoom_->setSingleStep(10);
    zoom_->setValue(100);
    zoom_->setSuffix(QStringLiteral(" %"));
    pageBox_ = new QSpinBox(this);
    // Stays at 1 until AddPage raises the maximum with the number of tabs.
    pageBox_->setRange(1, 1);
    pageCount_ = new QLabel(QStringLiteral("0"), this);
    auto* zoomLabel = new QLabel(QStringLiteral("Na&gyítás:"), this);
    zoomLabel->setBuddy(zoom_);
    auto* pageLabel = new QLabel(QStringLiteral("&Oldal:"), this);
    pageLabel->setBuddy(pageBox_);
    tools->addWidget(print);
    tools->addWidget(zoomLabel);
    tools->addWidget(zoom_);
    tools->addWidget(pageLabel);
    tools->addWidget(pageBox_);
    tools->addWidget(new QLabel(QStringLiteral("/"), this));
    tools->addWidget(pageCount_);
    tools->addStretch(1);
    layout->addLayout(tools);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);
    status_ = new QStatusBar(this);
    layout->addWidget(status_);

    connect(print, &QPushButton::clicked, this, &TfrmLabelerPreview::PrintClick);
    connect(zoom_, &QSpinBox::valueChanged, this, [this](int value) {
        // All pages share one zoom, the hidden ones included, so changing tabs doesn't change the
        // scale.
        for (int i = 0; i < PageCount(); ++i)
            Page(i)->SetZoom(value);
    });
    // This and the next connection keep the box and the tabs in step, the box counting from 1 and
    // the tabs from 0. They don't call each other endlessly, because setting an unchanged value
    // sends no signal.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { tabs_->setCurrentIndex(value - 1); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when there is no tab.
        if (index >= 0)
            pageBox_->setValue(index + 1);
    });
    if (!LoadFormPlacement(this, nullptr, 0, false))
        CentreForm(this);
}

TfrmLabelerPreview::~TfrmLabelerPreview() = default;

void TfrmLabelerPreview::done(int result)
{
    // Accepting, rejecting and closing the window all end in done, so the placement is saved here
    // once.
    SaveFormPlacement(this, nullptr, 0, false);
    QDialog::done(result);
}

void TfrmLabelerPreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(event);
}

int TfrmLabelerPreview::PageCount() const { return tabs_->count(); }

// Null for an index without a tab, so callers keep to 0 up to PageCount() - 1.
TllWSPage* TfrmLabelerPreview::Page(int index) const { return qobject_cast<TllWSPage*>(tabs_->widget(index)); }

TllWSPage* TfrmLabelerPreview::AddPage()
{
    auto* page = new TllWSPage(tabs_);
    // Taken before the tab is added, hence the + 1: the first sheet is number 1.
    const QString caption = QStringLiteral("Oldal %1.").arg(PageCount() + 1);
    page->SetStyle(TllWSCustomPage::wspsCustom);
    page->SetViewStyle(TllWSCustomPage::wsvsPreview);
    page->Caption = caption;
    page->SetGrid(false);
    // A page added later starts at the zoom in the box, as the box's signal reaches only the pages
    // there at the time.
    page->SetZoom(zoom_->value());
    // Millimetres in the display locale's form, as every number on screen.
    const auto mm = [](double value) { return QStringLiteral("%1").arg(QLocale().toString(value, 'f', 2), 8); };
    page->OnMouseMoveInPaper = [this, mm](TllWSCustomPage* sender, TllDoublePoint at) {
        status_->showMessage(QStringLiteral("%1: %2: %3").arg(sender->Caption, mm(at.X), mm(at.Y)));
    };
    page->OnMouseScrollPaper = [this, mm](TllWSCustomPage* sender, TllDoublePoint mouse, TllDoublePoint scroll) {
        status_->showMessage(QStringLiteral("%1: %2: %3 [%4: %5]")
                                 .arg(sender->Caption, mm(mouse.X), mm(mouse.Y), mm(scroll.X), mm(scroll.Y)));
    };
    tabs_->addTab(page, caption);
    pageCount_->setText(QString::number(PageCount()));
    // Must follow addTab, since the box can only choose sheets within its maximum.
    pageBox_->setMaximum(std::min(1000, PageCount()));
    return page;
}

void TfrmLabelerPreview::PrintClick()
{
    TfrmLabelerPrinter dialog(PageCount(), this);
    // An accepted dialog has already set up CurrentPrinter(), so PrintChosen needs nothing but the
    // choice.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    try {
        PrintChosen(dialog.Choice());
    } catch (const Exception& error) {
        // By now the guard in PrintChosen has run, so the message appears over the restored
        // preview. Sheets sent before the error stay printed.
        PrfStd().ShowMsg(error.Message());
    }
}

void TfrmLabelerPreview::PrintPage(int index, const TLabelPrintChoice& choice, int& job)
{
    // An index outside the tabs is passed over without using up a job number.
    if (index < 0 || index >= PageCount())
        return;
    tabs_->setCurrentIndex(index);
    // Counted before the name is made, so that the first job is 1 and keeps the chosen file name.
    ++job;
    QPrinter& printer = CurrentPrinter();
    // Each sheet is a separate job, and with one name for all of them each would overwrite the one
    // before.
    if (!baseFileName_.isEmpty())
        printer.setOutputFileName(JobFileName(baseFileName_, job));
    Page(index)->Print(choice.OffsetX, choice.OffsetY);
}

void TfrmLabelerPreview::PrintChosen(const TLabelPrintChoice& choice)
{
    QPrinter& printer = CurrentPrinter();
    const int tab = tabs_->currentIndex();
    const int zoom = zoom_->value();
    // Remembered because PrintPage renames the output for each job; JobFileName has to start from
    // the chosen name, not from "cimke-2.pdf".
    baseFileName_ = printer.outputFileName();
    // A guard object, so that its destructor restores the state also when a page throws while
    // printing.
    struct Restore {
        TfrmLabelerPreview* preview;
        int tab, zoom;
        ~Restore()
        {
            QPrinter& printer = CurrentPrinter();
            // Puts the chosen name back on the printer before the member is cleared; the next
            // dialog then offers "cimke.pdf" and not the last numbered name.
            if (!preview->baseFileName_.isEmpty())
                printer.setOutputFileName(preview->baseFileName_);
            preview->baseFileName_.clear();
            for (int i = 0; i < preview->PageCount(); ++i)
                preview->Page(i)->SetZoom(zoom);
            preview->tabs_->setCurrentIndex(tab);
        }
    } restore{this, tab, zoom};
    // Pages are printed at 100 percent. The zoom is set on them directly and not through the box,
    // which goes on showing the user's value.
    for (int i = 0; i < PageCount(); ++i)
        Page(i)->SetZoom(100);
    QList<int> pages;
    switch (choice.Range) {
    case TLabelPrintChoice::prAll:
        for (int i = 0; i < PageCount(); ++i)
            pages.append(i);
        break;
    // Uses the tab noted at the start, since PrintPage switches tabs as it goes.
    case TLabelPrintChoice::prCurrent: pages.append(tab); break;
    case TLabelPrintChoice::prPages:
        // The list counts sheets from 1 and the tabs from 0, so sheet 5 is index 4.
        for (const int page : choice.Pages)
            if (page <= PageCount())  // sheets past the last are skipped
                pages.append(page - 1);
        break;
    }
    // Runs on through all sheets and copies, so file names never repeat within one print.
    int job = 0;
    // A single sheet has no order to keep, so it takes the simple branch.
    const bool collate = choice.Collate && choice.Range != TLabelPrintChoice::prCurrent;
    if (collate) {
        // Two copies of sheets 1, 2 and 3 come out as 1, 2, 3, 1, 2, 3 here and as 1, 1, 2, 2, 3,
        // 3 below. Copies are made by repeating jobs, so either way there are six, and a PDF print
        // gives six files, the last ending in "-6".
        for (int copy = 0; copy < choice.Copies; ++copy)
            for (const int page : pages)
                PrintPage(page, choice, job);
    } else {
        for (const int page : pages)
            for (int copy = 0; copy < choice.Copies; ++copy)
                PrintPage(page, choice, job);
    }
}
