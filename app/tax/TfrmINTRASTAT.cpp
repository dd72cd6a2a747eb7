/*
 * Exports one month of arrivals and dispatches as two CSV files and then shows the same lines in a
 * workbook with two sheets. btnRendbenClick copies the inputs and the ticked checks, locks the
 * fields and starts a worker thread that opens its own tables. The worker shares just two things
 * with the window: stop_, which asks it to end, and status_, which is guarded by statusLock_ and
 * shown by a timer. Its result is queued back to RunEnded, which unlocks the fields and writes the
 * output. The window refuses to close while a run is active, because the worker uses its members.
 */
#include "app/tax/TfrmINTRASTAT.h"

#include "app/costs/TKltg.h"
#include "app/records/users/TUsersNames.h"
#include "app/frames/listings/ListingField.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/helpers/ShowModalScripted.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cstring>

namespace tax {

namespace {

const QString kIniName = QStringLiteral("intrastat.ini");

// The caption is left empty because the form layout puts a label in front of the field.
TSuperIO* Field(QWidget* parent, const char* name, int length)
{
    TSuperIO* field = MakeListingField(parent, name, QString(), length, false);
    field->setMinimumWidth(260);
    return field;
}

// Fills one sheet: the title from row 1, the captions and values of the head in rows 5 and 6, the
// item captions in row 8 and the items from row 9 on.
void WriteSheet(TF1Pri& pri, int sheet, const QString& title, const TIntrastatHead& head, const QString& formCode,
                const std::vector<TIntrastatLine>& lines)
{
    TF1Book6& book = *pri.Book;
    book.SetSheet(sheet);
    book.SetRow(1);
    pri.WritePageHeader(title, QStringLiteral("INTRASTAT"));
    // These 13 captions and the 13 values below are matched by position alone, so an entry added
    // to one list needs its partner in the other.
    const QStringList heads = {"Típus", "Adatszolgáltató törzsszáma", "Jelentéskészítő törzsszáma",
                               "Kitöltő személy neve", "E-mail", "Telefon", "Fax", "Kitöltés dátuma",
                               "Nyilvántartási szám", "Időszak, év", "Időszak, hónap", "Tételszám összesen",
                               "Megjegyzés"};
    book.SetRow(5);
    pri.StyleColumnHeader(1, heads.size(), 5, 1);
    for (int col = 1; col <= heads.size(); ++col)
        pri.WriteCell(col, heads[col - 1], 8);
    // The own tax number appears twice, as data supplier and as the one who prepares the report.
    // The month is padded to two digits, so 3 is written as "03".
    const QStringList values = {"02", head.taxBase, head.taxBase, head.name, head.email, head.phone, head.fax,
                                head.today, formCode, QString::number(head.year),
                                QString::number(head.month).rightJustified(2, u'0'), QString::number(lines.size()),
                                head.remark};
    book.SetRow(6);
    for (int col = 1; col <= values.size(); ++col)
        pri.WriteCell(col, values[col - 1], 6);
    // Eleven columns: the running number, then the six codes and four amounts in the order of the
    // two loops below.
    const QStringList itemHeads = {"Tételsorszám", "Termék kódja", "Ügyletkód", "Szállítási feltétel",
                                   "Fuvarozási mód", "Tagállam", "Rend. / szárm. ország", "Nettó tömeg (kg)",
                                   "Mennyiség", "Számlázott összeg (Ft)", "Statisztikai érték (Ft)"};
    book.SetRow(8);
    pri.StyleColumnHeader(1, itemHeads.size(), 8, 1);
    for (int col = 1; col <= itemHeads.size(); ++col)
        pri.WriteCell(col, itemHeads[col - 1], 8);
    // The first item is number 1 in row 9. With no lines only the captions remain and the item
    // count in the head is 0.
    int row = 9, number = 0;
    for (const TIntrastatLine& line : lines) {
        book.SetRow(row++);
        pri.WriteInt(1, ++number, 0);
        // The column runs on through both loops: the codes fill columns 2 to 7 and the amounts 8
        // to 11.
        int col = 2;
        for (const QByteArray& code : {line.product, line.transaction, line.terms, line.mode, line.state, line.country})
            pri.WriteCell(col++, QString::fromLatin1(code), 6);
        for (double value : {line.weight, line.quantity, line.value, line.statistical})
            pri.WriteFloat(col++, 0, value, 12);
    }
}

} // namespace

TfrmINTRASTAT::TfrmINTRASTAT(QWidget* owner, TIntrastatSettings settings)
    : QDialog(owner, Qt::Window), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("frmINTRASTAT"));
    setWindowTitle(QStringLiteral("INTRASTAT-Export"));
    setAttribute(Qt::WA_DeleteOnClose);
    const TOwnCompanyRecord& company = OwnCompanyRecord();
    // The company record holds fixed-width CP1250 fields, so the lengths are given explicitly: the
    // first 8 bytes of the tax number and the first 2 of the EU number.
    taxBase_ = FromCp1250(QByteArrayView(company.adoszam, 8)).trimmed();
    euPrefix_ = FromCp1250(QByteArrayView(company.euadosz, 2)).trimmed();

    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("Header"));
    layout->addWidget(Header);
    auto* menuBar = new QMenuBar(this);
    QMenu* functions = menuBar->addMenu(QStringLiteral("F&unkciók"));
    functions->addAction(QStringLiteral("Kilépés"), this, [this] { btnPardonClick(); });
    QMenu* checks = menuBar->addMenu(QStringLiteral("Beállítások"))->addMenu(QStringLiteral("Ellenőrzés"));
    QAction* state = checks->addAction(QStringLiteral("Tagállam kód"));
    MnuUgylet = checks->addAction(QStringLiteral("Ügylet kód"));
    MnuSzallitas = checks->addAction(QStringLiteral("Szállítási feltétel"));
    MnuFuvar = checks->addAction(QStringLiteral("Fuvarozási mód"));
    MnuTomeg = checks->addAction(QStringLiteral("Nettó tömeg"));
    for (QAction* action : {state, MnuUgylet, MnuSzallitas, MnuFuvar, MnuTomeg}) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    layout->setMenuBar(menuBar);

    auto* form = new QFormLayout;
    ioUtvonal = Field(this, "ioUtvonal", 255);
    ioUtvonal->SetDropDownEnabled(true);
    ioUtvonal->OnDropDownClick = [this](TCustomSuperIO*) {
        ioUtvonalDropDownClick();
        return false;  // the choice is made: no list to drop down
    };
    ioHonap = new QComboBox(this);
    ioHonap->setObjectName(QStringLiteral("ioHonap"));
    ioHonap->addItems({"január", "február", "március", "április", "május", "június", "július", "augusztus",
                       "szeptember", "október", "november", "december"});
    ioNeve = Field(this, "ioNeve", 60);
    ioNeve->setEnabled(false);
    ioEMail = Field(this, "ioEMail", 60);
    ioTelefon = Field(this, "ioTelefon", 30);
    ioFax = Field(this, "ioFax", 30);
    ioMegjegyzes = Field(this, "ioMegjegyzes", 100);
    form->addRow(QStringLiteral("E&xport útvonal:"), ioUtvonal);
    form->addRow(QStringLiteral("&Hónap:"), ioHonap);
    form->addRow(QStringLiteral("Neve:"), ioNeve);
    form->addRow(QStringLiteral("&E-Mail:"), ioEMail);
    form->addRow(QStringLiteral("&Telefon:"), ioTelefon);
    form->addRow(QStringLiteral("&Fax:"), ioFax);
    form->addRow(QStringLiteral("&Megjegyzés:"), ioMegjegyzes);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    buttons->addWidget(btnRendben);
    buttons->addWidget(btnPardon);
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    FeldolgozasTimer = new QTimer(this);
    // The timer runs only during an export. It carries the worker's status text to the bar, since
    // widgets may be used only in the window's thread.
    FeldolgozasTimer->setInterval(50);
    connect(FeldolgozasTimer, &QTimer::timeout, this, [this] {
        // The worker assigns status_ under the same lock; without it the text could be read while
        // it is being replaced.
        QMutexLocker lock(&statusLock_);
        ProcessBar->SetInfo(status_);
        ProcessBar->StepIt();
    });
    connect(btnRendben, &QPushButton::clicked, this, [this] { btnRendbenClick(); });
    connect(btnPardon, &QPushButton::clicked, this, [this] { btnPardonClick(); });

    ioUtvonal->SetText(PrgIni().DataDir);
    // The list is zero-based, so January is index 0; Head adds the 1 back.
    ioHonap->setCurrentIndex(QDate::currentDate().month() - 1);
    ioNeve->SetText(UsersNames().GetLongName(PrgIni().UserNumber).trimmed());
    ioEMail->SetText(Sysr().PmSender().trimmed());
    ioTelefon->SetText(UsersNames().GetPhone(PrgIni().UserNumber).trimmed());
    ioUtvonal->setFocus();
    resize(460, 440);
    // Comes after resize, so that a stored placement can override the default size.
    LoadFormPlacement(this);
}

TfrmINTRASTAT::~TfrmINTRASTAT()
{
    SaveFormPlacement(this);
}

void TfrmINTRASTAT::ioUtvonalDropDownClick()
{
    QString folder = ioUtvonal->Text();
    // A cancelled or empty choice leaves the path as it was.
    if (PrfStd().SelectFolder(QStringLiteral("Export útvonal:"), QString(), folder) && !folder.isEmpty())
        ioUtvonal->SetText(folder);
}

// Takes a snapshot of the inputs. The worker and the later file output use this copy, so nothing
// has to be read from the widgets during the run.
TIntrastatHead TfrmINTRASTAT::Head() const
{
    TIntrastatHead head;
    head.taxBase = taxBase_;
    head.euPrefix = euPrefix_;
    head.name = ioNeve->Text();
    head.email = ioEMail->Text().trimmed();
    head.phone = ioTelefon->Text().trimmed();
    head.fax = ioFax->Text().trimmed();
    head.remark = ioMegjegyzes->Text();
    head.folder = ioUtvonal->Text().trimmed();
    PackedDate first;
    TPrfStdBusinessYear::YearStartDatum(first);
    // The year comes from the start of the business year, not from today: century 20 and year 24
    // give 2024.
    head.year = first.Century * 100 + first.Year;
    head.month = ioHonap->currentIndex() + 1;
    head.today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."));
    return head;
}

// The cancel button is left out because it is what stops a run. ioNeve is left out too: it shows
// the user's own name and must stay disabled when the other fields come back.
void TfrmINTRASTAT::SetInputsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ioUtvonal, ioHonap, ioEMail, ioTelefon, ioFax,
                                                           ioMegjegyzes, btnRendben})
        widget->setEnabled(enabled);
}

// Validates the inputs, works out the first and last day of the month and starts the worker.
// Nothing is locked or started until the inputs have passed the check.
void TfrmINTRASTAT::btnRendbenClick()
{
    if (Running())
        return;
    TIntrastatHead head = Head();
    const QString error = IntrastatInputError(head);
    if (!error.isEmpty()) {
        PrfStd().Alert(error);
        return;
    }
    PackedDate start{uint8_t(head.year / 100), uint8_t(head.year % 100), uint8_t(head.month), 1};
    // The move can change the year of the start date, so the last day below is derived from the
    // moved date and not from head.year.
    TPrfStdBusinessYear::MoveIntoBusinessYear(start);
    // One month on and one day back gives the month's last day in any year: 1 February 2024 goes
    // to 1 March and back to 29 February.
    const QDate last = QDate(start.Century * 100 + start.Year, start.Month, 1).addMonths(1).addDays(-1);
    const uint8_t from[4] = {start.Century, start.Year, start.Month, 1};
    const uint8_t until[4] = {uint8_t(last.year() / 100), uint8_t(last.year() % 100), uint8_t(last.month()),
                              uint8_t(last.day())};
    TIntrastatChecks checks;
    checks.transaction = MnuUgylet->isChecked();
    checks.terms = MnuSzallitas->isChecked();
    checks.mode = MnuFuvar->isChecked();
    checks.weight = MnuTomeg->isChecked();
    SetInputsEnabled(false);
    // Cleared before the thread starts, or a stop requested in an earlier run would end this one
    // at once.
    stop_ = false;
    QPointer<TfrmINTRASTAT> self(this);
    // Everything the run needs is captured by value. The dates go through std::to_array because an
    // init-capture of a plain array would keep only a pointer into this function's stack, which is
    // gone while the thread still runs.
    thread_ = QThread::create([this, self, settings = settings_, checks, head, from0 = std::to_array(from),
                               until0 = std::to_array(until)] {
        TIntrastatResult result;
        {
            // The tables are opened and closed in the worker, and the block ends before the result
            // is posted. The costs object keeps a pointer to the manager, so it is declared after
            // it and destroyed before it.
            TTopMan man;
            costs::TKltg costs;
            costs.SetTopMan(&man);
            costs.OpenTables();
            TIntrastatRun run(man, costs, settings, checks);
            // The run asks this between its steps, so a stop takes effect at its next query and
            // not immediately.
            run.Stopped = [this] { return stop_.load(); };
            run.Status = [this](const QString& text) {
                QMutexLocker lock(&statusLock_);
                status_ = text;
            };
            uint8_t from[4], until[4];
            std::memcpy(from, from0.data(), 4);
            std::memcpy(until, until0.data(), 4);
            result = run.Execute(from, until);
        }
        // Queued, so that RunEnded runs in the window's thread, where it may touch widgets and
        // show boxes.
        QMetaObject::invokeMethod(self, [this, result, head] { RunEnded(result, head); }, Qt::QueuedConnection);
    });
    // The thread object deletes itself once it has finished, so RunEnded only drops the pointer.
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    FeldolgozasTimer->start();
    Header->StartAnimation();
    thread_->start();
}

// Restores the window first, then writes the files and shows the sheets, so the fields are usable
// again whatever happens to the output.
void TfrmINTRASTAT::RunEnded(const TIntrastatResult& result, const TIntrastatHead& head)
{
    // The result is posted from inside the thread function, so the thread may still be winding
    // down when this runs. The pointer is cleared afterwards because the object is about to be
    // deleted.
    if (thread_)
        thread_->wait();
    thread_ = nullptr;
    Header->StopAnimation();
    FeldolgozasTimer->stop();
    ProcessBar->Reset();
    SetInputsEnabled(true);
    // stop_ is tested as well because the button can be pressed after the run has completed but
    // before this call is delivered. A stopped run writes no file and shows no sheet.
    if (result.stopped || stop_)
        return;
    // Form 2013 carries the arrivals and 2011 the dispatches. The files are independent: if the
    // first cannot be written, the user is told and the second is still tried.
    for (const auto& [formCode, lines] : {std::pair{QStringLiteral("2013"), &result.arrivals},
                                          std::pair{QStringLiteral("2011"), &result.dispatches}}) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves an earlier export intact.
        QSaveFile file(IntrastatFileName(head, formCode));
        if (!file.open(QIODevice::WriteOnly) || file.write(IntrastatCsv(head, formCode, *lines)) < 0 || !file.commit())
            PrfStd().Alert(QStringLiteral("Az állomány nem írható: ") + file.fileName());
    }
    if (!result.messages.isEmpty())
        PrfStd().Alert(result.messages.join(QLatin1Char('\n')));
    auto* viewer = new TF1Form(this);
    viewer->setWindowTitle(windowTitle());
    // The page head callback is empty because WriteSheet writes the heading of each sheet itself.
    TF1Pri pri(viewer->F1Book(), {}, QStringLiteral("5,10,10,10,10,10,10,10,10,10,10,10,10"), false);
    pri.SheetName = QStringLiteral("NOT");
    // The sheet order is the reverse of the file loop: dispatches are sheet 1, arrivals sheet 2.
    // The names set here must agree with the sheet numbers passed to WriteSheet.
    viewer->F1Book().SetSheetName(1, QStringLiteral("Kiszállítás "));
    pri.AddSheet(QStringLiteral("Beszállítás "));
    WriteSheet(pri, 1, QStringLiteral("INTRASTAT-Export Kiszállítás (EGYSZERŰSÍTETT)"), head, QStringLiteral("2011"),
               result.dispatches);
    WriteSheet(pri, 2, QStringLiteral("INTRASTAT-Export Beszállítás (EGYSZERŰSÍTETT)"), head, QStringLiteral("2013"),
               result.arrivals);
    // Writing left sheet 2 current, so the viewer is put back to the first sheet before it opens.
    viewer->F1Book().SetSheet(1);
    ShowModalScripted(viewer);
}

// During a run the button only requests a stop and the window stays open; RunEnded then unlocks
// the fields. With no run active it closes the window.
void TfrmINTRASTAT::btnPardonClick()
{
    if (Running()) {
        stop_ = true;
        return;
    }
    close();
}

// Covers the other ways of closing, such as the title bar. The worker captures this and uses stop_
// and status_, so the window must not be destroyed under it.
void TfrmINTRASTAT::closeEvent(QCloseEvent* event)
{
    if (Running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Reads the settings before any window exists. Without the ini file the user gets a message and
// the result is null, so a caller must be ready for no window.
QWidget* CreateINTRASTAT(QWidget* owner)
{
    const QString path = FindFileNoCase(PrgIni().ProgramDir, kIniName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrfStd().Alert(QStringLiteral("A \"%1\" útvonalon nem található a(z) \"%2\" fájl!").arg(PrgIni().ProgramDir, kIniName));
        return nullptr;
    }
    QStringList errors;
    TIntrastatSettings settings =
        ParseIntrastatIni(FromCp1250(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))), errors);
    // Bad lines are reported one by one but do not prevent opening; the window works with the
    // settings that were parsed.
    for (const QString& line : errors)
        PrfStd().Alert(QStringLiteral("Hibás sor az intrastat.ini fájlban: %1").arg(line));
    return new TfrmINTRASTAT(owner ? owner->window() : nullptr, std::move(settings));
}

} // namespace tax
