/*
 * Runs the print dialog and keeps the paper tray handling that goes with it. PrinterChanged is the
 * hub: it writes the chosen entry to the caller's QPrinter as soon as the selection changes, then
 * refills both tray lists from PrinterTrays, which finds the driver description and has
 * ReadPpdTrays parse it. A tray number is just a position in that list, so SelectTray can only
 * turn it back into a driver key while the same printer is set. Pages, copies and trays stay in
 * the widgets until the caller asks for them.
 */
#include "app/print/TXPrintDialog.h"

#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Where the print system keeps each installed printer's driver description.
const char* const kPpdFolder = "/etc/cups/ppd/";
const char* const kInputSlot = "InputSlot";
// The job options (name, value, name, value, ...) the print system's engine
// of Qt takes with its jobs; the key has no public name.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Walks the list in steps of two and copies the pairs with another name, so "InputSlot", "Tray1",
// "Duplex", "None" leaves "Duplex", "None". A last name without a value is dropped.
QStringList WithoutInputSlot(const QStringList& options)
{
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] != QLatin1String(kInputSlot))
            kept << options[i] << options[i + 1];
    return kept;
}

} // namespace

// Gives an empty list when the file cannot be opened, so a printer without a description simply
// has no trays. A line beginning *InputSlot Tray2/Paper Tray: yields key "Tray2" and name "Paper
// Tray".
QList<TPrinterTray> ReadPpdTrays(const QString& ppdFile)
{
    QList<TPrinterTray> trays;
    QFile file(ppdFile);
    if (!file.open(QIODevice::ReadOnly))
        return trays;
    // *InputSlot Key/Name: "code"
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine());
        // The test is on the very start of the line, blank included, so lines that merely mention
        // InputSlot further on are passed over.
        if (!line.startsWith(u"*InputSlot "_qs))
            continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        // 11 is the length of "*InputSlot " with its blank; the option runs from there up to the
        // colon.
        const QString option = line.mid(11, colon - 11).trimmed();
        const qsizetype slash = option.indexOf(u'/');
        TPrinterTray tray;
        tray.key = (slash < 0 ? option : option.left(slash)).trimmed();
        // Without a slash the key doubles as the name. The cut to 24 comes before the trimming, so
        // a name may end up shorter but never longer.
        tray.name = (slash < 0 ? option : option.mid(slash + 1)).left(24).trimmed();
        // Counted from the trays kept so far: an entry with an empty key uses up no number, and
        // the numbers run without gaps.
        tray.number = int(trays.size()) + 1;
        if (!tray.key.isEmpty() && tray.number < 1000)
            trays << tray;
    }
    return trays;
}

QList<TPrinterTray> PrinterTrays(const QPrinter& printer)
{
    const QString name = printer.printerName();
    // Only a native printer has a description file. The name becomes part of a path, so one with a
    // slash, which would lead to another folder, gets no trays.
    if (printer.outputFormat() != QPrinter::NativeFormat || name.isEmpty() || name.contains(u'/'))
        return {};
    return ReadPpdTrays(QString::fromLatin1(kPpdFolder) + name + u".ppd"_qs);
}

QStringList ListTrays(const QPrinter& printer, bool withNumbers)
{
    QStringList names;
    for (const TPrinterTray& tray : PrinterTrays(printer))
        names << (withNumbers ? u"%1 [%2]"_qs.arg(tray.name).arg(tray.number) : tray.name);
    return names;
}

// Replaces the tray among the job options and keeps the others. The old slot is taken out first,
// so repeated calls leave one slot at most. Numbers start at 1, so 0, or a number the printer does
// not have, adds nothing and the driver's default applies.
void SelectTray(QPrinter& printer, int tray)
{
    QPrintEngine* engine = printer.printEngine();
    QStringList options = WithoutInputSlot(engine->property(kCupsOptions).toStringList());
    for (const TPrinterTray& known : PrinterTrays(printer))
        if (known.number == tray)
            options << QString::fromLatin1(kInputSlot) << known.key;
    engine->setProperty(kCupsOptions, options);
}

void ResetPrinterSettings(QPrinter& printer)
{
    // Empties the whole list, where SelectTray touches only the slot.
    printer.printEngine()->setProperty(kCupsOptions, QStringList());
}

// Builds the widgets first and connects the signals afterwards, so filling the printer list does
// not call PrinterChanged while the tray lists are still missing. The closing calls then bring the
// dialog into a consistent state. The printer is held by reference and must outlive the dialog.
TXPrintDialog::TXPrintDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer)
{
    setObjectName(u"XPrintDialog"_qs);
    setWindowTitle(u"Nyomtatás"_qs);
    auto* layout = new QVBoxLayout(this);

    auto* printerBox = new QGroupBox(u"&Nyomtató"_qs, this);
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(new QLabel(u"Név:"_qs, printerBox));
    SioPrinters = new QComboBox(printerBox);
    SioPrinters->addItems(QPrinterInfo::availablePrinterNames());
    // Qt's PDF writer, also where no printer is installed.
    SioPrinters->addItem(PdfPrinterName());
    SioPrinters->setMaxVisibleItems(SioPrinters->count());
    const int current = SioPrinters->findText(printer_.printerName());
    // Falls back to the last entry, the PDF writer, when the printer is not native or its name is
    // no longer listed. PrinterChanged knows that entry by its position, so it has to stay last.
    SioPrinters->setCurrentIndex(printer_.outputFormat() == QPrinter::NativeFormat && current >= 0
                                     ? current
                                     : SioPrinters->count() - 1);
    printerRow->addWidget(SioPrinters, 1);
    XButton1 = new QPushButton(u"Tulajdonságok"_qs, printerBox);
    printerRow->addWidget(XButton1);
    layout->addWidget(printerBox);

    auto* pagesBox = new QGroupBox(u"Ny&omatok"_qs, this);
    auto* pages = new QFormLayout(pagesBox);
    RbAll = new QRadioButton(u"Minden oldal"_qs, pagesBox);
    RbAll->setChecked(true);
    pages->addRow(RbAll);
    RbSelected = new QRadioButton(u"Kijelölt oldalak:"_qs, pagesBox);
    SioFromPage = new QSpinBox(pagesBox);
    SioToPage = new QSpinBox(pagesBox);
    auto* range = new QHBoxLayout;
    range->addWidget(SioFromPage);
    range->addWidget(new QLabel(u"-"_qs, pagesBox));
    range->addWidget(SioToPage);
    pages->addRow(RbSelected, range);
    SioCopies = new QSpinBox(pagesBox);
    SioCopies->setRange(1, 100000);
    pages->addRow(u"Példányszám:"_qs, SioCopies);
    layout->addWidget(pagesBox);

    auto* paperBox = new QGroupBox(u"P&apír kezelés"_qs, this);
    auto* paper = new QFormLayout(paperBox);
    SioDefTray = new QComboBox(paperBox);
    paper->addRow(u"Alapértelmezett tálca:"_qs, SioDefTray);
    Cb2Tray = new QCheckBox(u"(Minden pédány összesítő lapja 2. tálcára kerül)"_qs, paperBox);
    paper->addRow(u"Két tálcás nyomtatás:"_qs, Cb2Tray);
    CbCTray = new QCheckBox(u"(Csak az első pédány összesítő lapja kerül a 2. tálcára)"_qs, paperBox);
    paper->addRow(u"Csekk nyomtatás:"_qs, CbCTray);
    SioTray = new QComboBox(paperBox);
    SioTray->setEnabled(false);
    paper->addRow(u"2. tálca (összesítő lap):"_qs, SioTray);
    layout->addWidget(paperBox);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"&Rendben"_qs, QDialogButtonBox::AcceptRole)->setObjectName(u"BtnRendben"_qs);
    buttons->addButton(u"&Pardon"_qs, QDialogButtonBox::RejectRole)->setObjectName(u"BtnPardon"_qs);
    connect(buttons, &QDialogButtonBox::accepted, this, &TXPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The object names equal the member names, which lets the widgets be found by name through
    // findChild.
    for (auto [widget, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {SioPrinters, "SioPrinters"}, {XButton1, "XButton1"}, {RbAll, "RbAll"}, {RbSelected, "RbSelected"},
             {SioFromPage, "SioFromPage"}, {SioToPage, "SioToPage"}, {SioCopies, "SioCopies"},
             {SioDefTray, "SioDefTray"}, {Cb2Tray, "Cb2Tray"}, {CbCTray, "CbCTray"}, {SioTray, "SioTray"}})
        widget->setObjectName(QString::fromLatin1(name));

    connect(SioPrinters, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    connect(XButton1, &QPushButton::clicked, this, [this] {
        // The driver's settings go onto the job's own printer.
        QPageSetupDialog properties(&printer_, this);
        properties.exec();
    });
    for (QSpinBox* field : {SioFromPage, SioToPage}) {
        // The filter catches the focus, so stepping into a page field is enough to choose the page
        // range, even if its value is not changed.
        field->installEventFilter(this);
        connect(field, &QSpinBox::valueChanged, this, [this] {
            // Before the dialog is shown, values change only through the setters or a new range;
            // those must not switch the choice away from "Minden oldal".
            if (isVisible())
                RbSelected->setChecked(true);
        });
    }
    connect(Cb2Tray, &QCheckBox::toggled, this, [this] { TrayOptionChanged(Cb2Tray); });
    connect(CbCTray, &QCheckBox::toggled, this, [this] { TrayOptionChanged(CbCTray); });
    // The range starts as 1 to 1, with the page fields disabled. The caller has to widen it before
    // setting pages: SetToPage(5) is clamped to 1 until SetLastPage(5) has run.
    SetFirstPage(1);
    SetLastPage(1);
    PrinterChanged();
}

bool TXPrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == SioFromPage || watched == SioToPage))
        RbSelected->setChecked(true);
    // The event is passed on, so the field still receives its focus normally.
    return QDialog::eventFilter(watched, event);
}

// The printer is switched first because PrinterTrays reads its name and output format; in the
// other order the lists would show the previous printer's trays. Choosing a named printer also
// ends PDF output.
void TXPrintDialog::PrinterChanged()
{
    if (SioPrinters->currentIndex() == SioPrinters->count() - 1)
        printer_.setOutputFormat(QPrinter::PdfFormat);
    else if (SioPrinters->currentIndex() >= 0)
        printer_.setPrinterName(SioPrinters->currentText());
    const QList<TPrinterTray> trays = PrinterTrays(printer_);
    for (QComboBox* list : {SioDefTray, SioTray}) {
        list->clear();
        // The number travels as item data, and DefaultTray and SecondTray return it from there,
        // not the position in the list.
        for (const TPrinterTray& tray : trays)
            list->addItem(tray.name, tray.number);
        // The automatic slot is preferred under its English or Hungarian name, then the first
        // tray; -1 leaves an empty list without a choice.
        int chosen = list->findText(u"Auto Select"_qs);
        if (chosen < 0)
            chosen = list->findText(u"Automatikus"_qs);
        list->setCurrentIndex(chosen >= 0 ? chosen : (list->count() > 0 ? 0 : -1));
    }
}

// With a single page there is nothing to select: 1 to 1 disables the fields, 1 to 5 enables them.
void TXPrintDialog::PageRangeChanged()
{
    const bool several = SioFromPage->minimum() != SioFromPage->maximum();
    RbSelected->setEnabled(several);
    SioFromPage->setEnabled(several);
    SioToPage->setEnabled(several);
}

// Keeps the two options exclusive while allowing neither. Unticking the other box calls this
// method again for that box, which is then not checked, so the chain ends there.
void TXPrintDialog::TrayOptionChanged(QCheckBox* ticked)
{
    if (ticked->isChecked())
        (ticked == Cb2Tray ? CbCTray : Cb2Tray)->setChecked(false);
    SioTray->setEnabled(Cb2Tray->isChecked() || CbCTray->isChecked());
}

void TXPrintDialog::SetFirstPage(int page)
{
    for (QSpinBox* field : {SioFromPage, SioToPage})
        field->setMinimum(page);
    PageRangeChanged();
}

// Raising the maximum leaves the values as they are: after 1 to 1 becomes 1 to 5, ToPage still
// gives 1 until SetToPage is called.
void TXPrintDialog::SetLastPage(int page)
{
    for (QSpinBox* field : {SioFromPage, SioToPage})
        field->setMaximum(page);
    PageRangeChanged();
}

int TXPrintDialog::FromPage() const { return SioFromPage->value(); }
int TXPrintDialog::ToPage() const { return SioToPage->value(); }
void TXPrintDialog::SetFromPage(int page) { SioFromPage->setValue(page); }
void TXPrintDialog::SetToPage(int page) { SioToPage->setValue(page); }
int TXPrintDialog::Copies() const { return SioCopies->value(); }
void TXPrintDialog::SetCopies(int copies) { SioCopies->setValue(copies); }
int TXPrintDialog::PageChoice() const { return RbSelected->isChecked() ? SelectedPages : AllPages; }

bool TXPrintDialog::Execute()
{
    return ShowModalScripted(this) == QDialog::Accepted;
}

int TXPrintDialog::DefaultTray() const
{
    return SioDefTray->count() > 0 ? SioDefTray->currentData().toInt() : 0;
}

int TXPrintDialog::SecondTray() const
{
    // The disabled list keeps its selection, so the tick boxes have to be asked first.
    if (!(Cb2Tray->isChecked() || CbCTray->isChecked()) || SioTray->count() == 0)
        return -1;
    return SioTray->currentData().toInt();
}
