/*
 * Runs a three-page import wizard: settings, the sheet, then the logs. The constructor fills the
 * settings from the switches or the registry, LoadSheet reads the source into book_ and marks its
 * header row, and RunImport opens the company's tables and passes the same book to a TZuvRun. The
 * sheet view, the pick lists and the import all work on that one book, so edits made on the second
 * page are what gets imported. RunUnattended chains the same steps without a user, with messages
 * going to standard error and the log. The result is kept in outcome_.
 */
#include "tools/zuv/TZuvForm.h"

#include "app/masterdata/articlegroups/TCikkcsop_itj.h"
#include "app/picklists/articles/TCikkLista.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/StartupFolders.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "platform/RegistryStore.h"
#include "schema/records/CTORZS.h"
#include "tools/zuv/ZuvRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace zuv {

// Under "/autorun" no box waits for anyone: its text goes to standard
// error and into the run's log, and the box answers with its default.
class TZuvForm::TAutorunMessages : public TMessagePresenter {
public:
    // Being the presenter is tied to this object's lifetime: constructing it installs it,
    // destroying it clears the presenter. It keeps a reference to the form, so the form must
    // outlive it.
    explicit TAutorunMessages(TZuvForm& form) : form_(form) { SetMessagePresenter(this); }
    ~TAutorunMessages() override { SetMessagePresenter(nullptr); }
    // The answer is the request's default button; without one it is the first captioned button,
    // and a request with neither gets mrOk.
    int Show(const TMessageBoxRequest& request) override
    {
        form_.Tell(request.Text);
        if (request.DefaultButton != TMsgDlgBtn{})
            return ModalResultOf(request.DefaultButton);
        return request.ButtonCaptions.empty() ? mrOk : ModalResultOf(request.ButtonCaptions.front().first);
    }
    // Answers as a cancelled choice, on which the form's browse buttons leave the folder as it is.
    bool SelectFolder(const QString&, const QString&, QString&) override { return false; }
    void Beep() override {}

private:
    TZuvForm& form_;
};

namespace {

TXButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new TXButton(parent);
    button->setText(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TZuvForm::TZuvForm(const QStringList& arguments, const QString& executableDir, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZuvForm"));
    setWindowTitle(QStringLiteral("ZUV"));
    // The widgets have to exist before anything below, since the settings are written straight
    // into them and their signals are already connected.
    BuildPages();
    // The open dialog starts in the folder of the file opened last.
    char placement[kPlacementLength] = {};
    // The extra placement bytes hold a length byte followed by that many CP1250 characters, as
    // closeEvent writes them. The cast to uint8_t matters where char is signed: a length of 200
    // would otherwise read as -56.
    if (LoadFormPlacement(this, placement, kPlacementLength))
        lastFolder_ = FromCp1250(QByteArrayView(placement + 1, qMin<int>(uint8_t(placement[0]), 255)));

    TZuvSwitches current;
    // Two digits of the calendar year: 2031 gives "31".
    current.YearText = QString::number(QDate::currentDate().year() % 100);
    if (arguments.isEmpty()) {
        // The installation the machine's registry names.
        const RegistryStore store(StartupMachineStoreFile());
        // The root is brought to forward slashes and one closing slash, so "C:\Adat" becomes
        // "C:/Adat/" and the program folder "C:/Adat/Program/". A missing or empty RootDir leaves
        // both the program and the data folder unset here.
        const QString root = QDir::fromNativeSeparators(store.ReadString(MachineRegKey, QStringLiteral("RootDir")).value_or(QString()));
        const QString rootDir = root.isEmpty() || root.endsWith(u'/') ? root : root + u'/';
        if (!rootDir.isEmpty()) {
            programDir_ = rootDir + QStringLiteral("Program/");
            // The company's folder name is stored in database text form, so it goes through its
            // CP1250 bytes to be decoded, and is trimmed before being appended to the root.
            const QString sign = store.ReadString(MachineRegKey, QStringLiteral("SignBoard")).value_or(QString());
            current.DataDir = rootDir + TPrfStdFields::FromDbText(ToCp1250(sign)).trimmed();
        }
        // A year in the program's settings wins over the calendar year, but just on a start
        // without arguments.
        if (!PrgIni().YearText.isEmpty())
            current.YearText = PrgIni().YearText;
    }
    const TZuvSwitches switches = ReadSwitches(arguments, current);
    if (!arguments.isEmpty())
        programDir_ = switches.ProgramDir;
    // Set before the column list is loaded, because Tell looks at autorun_: a missing list must
    // not open a box in an unattended start.
    autorun_ = switches.Autorun;
    if (autorun_)
        messages_ = std::make_unique<TAutorunMessages>(*this);

    // Without the column names no header can be found and no import can run, so the form reports
    // the file, sets startFailed_ and leaves the settings blank.
    const QString columnFile = ColumnListFile(programDir_, executableDir);
    const std::optional<QStringList> columns = LoadColumnNames(columnFile);
    if (!columns) {
        startFailed_ = true;
        Tell(QStringLiteral("Nyitás hiba ") + QDir::toNativeSeparators(columnFile));
        return;
    }
    columns_ = *columns;

    SourceFile->setText(switches.SourceFile);
    DataFolder->setText(switches.DataDir);
    // Text that is not a number becomes 0, and the spin box holds the value within 0 to 255.
    Year->setValue(switches.YearText.toInt());
    // Checking a button also runs TargetChanged, which presets the article code switch for that
    // target.
    if (switches.Target == TZuvTarget::Vouchers)
        TargetVouchers->setChecked(true);
    else if (switches.Target == TZuvTarget::Articles)
        TargetArticles->setChecked(true);
    // Called explicitly because the edits above emit a change signal just when their value differs
    // from the old one. With an empty data folder and year 0 neither would fire, and the log path
    // would stay unset.
    FolderChanged();
}

// The run was given the tables in BeginRun, so it goes first.
TZuvForm::~TZuvForm()
{
    run_.reset();
    tables_.reset();
}

// Builds the three pages and connects everything. Widgets that other methods use are kept in
// members; the rest are reached through their parents.
void TZuvForm::BuildPages()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new TBorvikaHeader(this);
    header->setObjectName(QStringLiteral("BorvikaHeader1"));
    // The header shows the program's title once it is shown.
    ProgramTitle = QStringLiteral("BORVIKA adatimport");
    layout->addWidget(header);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("XPageControl1"));
    // Pages change through the buttons alone.
    Pages->tabBar()->setEnabled(false);
    layout->addWidget(Pages);

    auto* settings = new QWidget;
    settings->setObjectName(QStringLiteral("TabSheet1"));
    auto* form = new QFormLayout(settings);
    // Makes a line edit with a "..." button beside it. The edit is returned through the reference,
    // so the member pointer is set here, while the row and the button come back for the form
    // layout and the click handler.
    const auto withBrowse = [settings](QLineEdit*& edit, const char* name, const char* browseName) {
        auto* row = new QHBoxLayout;
        edit = new QLineEdit(settings);
        edit->setObjectName(QString::fromLatin1(name));
        row->addWidget(edit);
        auto* browse = Button(QStringLiteral("..."), browseName, settings);
        row->addWidget(browse);
        return std::pair{row, browse};
    };
    auto [sourceRow, sourceBrowse] = withBrowse(SourceFile, "SioFileFrom", "SioFileFromDropDown");
    form->addRow(QStringLiteral("Forrás állomány:"), sourceRow);
    auto [folderRow, folderBrowse] = withBrowse(DataFolder, "ceg", "cegDropDown");
    form->addRow(QStringLiteral("Cél adat könyvtár:"), folderRow);
    Year = new QSpinBox(settings);
    Year->setObjectName(QStringLiteral("ev"));
    Year->setRange(0, 255);
    form->addRow(QStringLiteral("Év:"), Year);
    auto* target = new QGroupBox(QStringLiteral("Cél adabázis"), settings);
    target->setObjectName(QStringLiteral("RgToDatabase"));
    auto* targetLayout = new QVBoxLayout(target);
    TargetVouchers = new QRadioButton(QStringLiteral("Bizonylat"), target);
    TargetVouchers->setObjectName(QStringLiteral("RgToDatabaseBizonylat"));
    TargetArticles = new QRadioButton(QStringLiteral("Cikktörzs"), target);
    TargetArticles->setObjectName(QStringLiteral("RgToDatabaseCikktorzs"));
    TargetPartners = new QRadioButton(QStringLiteral("Ügyfél"), target);
    TargetPartners->setObjectName(QStringLiteral("RgToDatabaseUgyfel"));
    for (QRadioButton* button : {TargetVouchers, TargetArticles, TargetPartners}) {
        targetLayout->addWidget(button);
        // Switching targets toggles two buttons, the one going off and the one going on; the test
        // lets TargetChanged run once, for the new one.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                TargetChanged();
        });
    }
    form->addRow(target);
    auto* switches = new QGroupBox(QStringLiteral("Kapcsolók"), settings);
    switches->setObjectName(QStringLiteral("GbKapcsolok"));
    auto* switchesLayout = new QVBoxLayout(switches);
    CodeFromName = new QCheckBox(QStringLiteral("Cikkód képzés a cikk nevéből"), switches);
    CodeFromName->setObjectName(QStringLiteral("CbCikkodKepzes"));
    switchesLayout->addWidget(CodeFromName);
    form->addRow(switches);
    auto [logRow, logBrowse] = withBrowse(LogPlace, "NaploHelye", "NaploHelyeDropDown");
    form->addRow(QStringLiteral("Naplózás helye:"), logRow);
    auto* buttons1 = new QHBoxLayout;
    buttons1->addStretch();
    BtnTovabb1 = Button(QStringLiteral("Tovább>>"), "BtnTovabb1", settings);
    auto* pardon1 = Button(QStringLiteral("&Pardon"), "BtnPardon1", settings);
    buttons1->addWidget(BtnTovabb1);
    buttons1->addWidget(pardon1);
    form->addRow(buttons1);
    Pages->addTab(settings, QStringLiteral("1. Beállítások"));

    auto* sheetPage = new QWidget;
    sheetPage->setObjectName(QStringLiteral("TabSheet2"));
    auto* sheetLayout = new QVBoxLayout(sheetPage);
    WorkBook = new TSheetView(sheetPage);
    WorkBook->setObjectName(QStringLiteral("WorkBook"));
    // The view gets the address of the form's own book, the one LoadSheet fills and TZuvRun reads.
    WorkBook->SetBook(&book_);
    sheetLayout->addWidget(WorkBook, 1);
    auto* progressRow = new QHBoxLayout;
    // The panels are filled by ShowProgress, from left to right: key, row, new, modified and
    // failed counts.
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(sheetPage);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setMinimumWidth(70);
        progressRow->addWidget(panels_[i]);
    }
    Progress = new QProgressBar(sheetPage);
    Progress->setObjectName(QStringLiteral("ProgressBar1"));
    progressRow->addWidget(Progress, 1);
    sheetLayout->addLayout(progressRow);
    auto* buttons2 = new QHBoxLayout;
    BtnVissza2 = Button(QStringLiteral("<< Vissza"), "XButton2", sheetPage);
    BtnLista = Button(QStringLiteral("&Lista"), "BtnLista", sheetPage);
    BtnFeldolg = Button(QStringLiteral("&Feldolgozás"), "BtnFeldolg", sheetPage);
    BtnTovabb2 = Button(QStringLiteral("Tovább>>"), "BtnTovabb2", sheetPage);
    auto* pardon2 = Button(QStringLiteral("&Pardon"), "BtnPardon2", sheetPage);
    for (TXButton* button : {BtnVissza2, BtnLista, BtnFeldolg, BtnTovabb2, pardon2})
        buttons2->addWidget(button);
    // These two start disabled: SelChange enables the list button when a suitable cell is active,
    // and RunImport opens the way to the logs once an import gets through.
    BtnLista->setEnabled(false);
    BtnTovabb2->setEnabled(false);
    sheetLayout->addLayout(buttons2);
    Pages->addTab(sheetPage, QStringLiteral("2. Adattábla"));

    auto* logPage = new QWidget;
    logPage->setObjectName(QStringLiteral("TabSheet3"));
    auto* logLayout = new QVBoxLayout(logPage);
    EventLogView = new QPlainTextEdit(logPage);
    EventLogView->setObjectName(QStringLiteral("MemoEsemeny"));
    ErrorLogView = new QPlainTextEdit(logPage);
    ErrorLogView->setObjectName(QStringLiteral("MemoHiba"));
    for (QPlainTextEdit* view : {EventLogView, ErrorLogView}) {
        view->setReadOnly(true);
        logLayout->addWidget(view);
    }
    auto* buttons3 = new QHBoxLayout;
    BtnVissza3 = Button(QStringLiteral("<< Vissza"), "BtnVissza3", logPage);
    auto* pardon3 = Button(QStringLiteral("&Pardon"), "BtnPardon3", logPage);
    buttons3->addStretch();
    buttons3->addWidget(BtnVissza3);
    buttons3->addWidget(pardon3);
    logLayout->addLayout(buttons3);
    Pages->addTab(logPage, QStringLiteral("3. Naplók"));

    for (TXButton* pardon : {pardon1, pardon2, pardon3})
        connect(pardon, &QPushButton::clicked, this, &QWidget::close);
    connect(sourceBrowse, &QPushButton::clicked, this, [this] {
        // The dialog starts in the folder of the last loaded file or, before there is one, in the
        // folder of the path typed in. Cancelling gives an empty name and leaves the edit alone.
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), lastFolder_.isEmpty() ? QFileInfo(SourceFile->text()).path() : lastFolder_,
            QStringLiteral("All Workbook Files (*.vts *.xls *.xlsx *.txt *.html *.csv);;Excel (*.xls *.xlsx);;"
                           "Tabbed Text (*.txt);;HTML (*.html);;CSV (*.csv)"));
        if (!file.isEmpty())
            SourceFile->setText(file);
    });
    for (QPushButton* browse : {folderBrowse, logBrowse})
        connect(browse, &QPushButton::clicked, this, [this] {
            QString folder = DataFolder->text();
            if (PrfStd().SelectFolder(QStringLiteral("Adatkönyvtár"), QString(), folder))
                DataFolder->setText(folder);
        });
    connect(DataFolder, &QLineEdit::textChanged, this, &TZuvForm::FolderChanged);
    connect(Year, &QSpinBox::valueChanged, this, &TZuvForm::FolderChanged);
    connect(BtnTovabb1, &QPushButton::clicked, this, [this] { LoadSheet(); });
    connect(BtnVissza2, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(0); });
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { RunImport(); });
    connect(BtnTovabb2, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(2); });
    connect(BtnVissza3, &QPushButton::clicked, this, [this] { Pages->setCurrentIndex(1); });
    connect(BtnLista, &QPushButton::clicked, this, &TZuvForm::BtnListaClick);
    connect(WorkBook, &TSheetView::ActiveCellChanged, this, &TZuvForm::SelChange);
    // The view asks before an edit starts, and setting the flag refuses it; header cells and
    // starred columns stay read-only this way.
    connect(WorkBook, &TSheetView::EditStarting, this, [this](int row, int col, bool* refuse) {
        if (IsProtectedCell(row, col))
            *refuse = true;
    });
    // After an edit the sheet no longer matches the logs of the last run, so the button to them is
    // disabled until another import succeeds.
    connect(WorkBook, &TSheetView::EntryStored, this, [this](int, int) { BtnTovabb2->setEnabled(false); });
}

// No button checked is a real state at start, and gives None, which LoadSheet refuses.
TZuvTarget TZuvForm::Target() const
{
    if (TargetVouchers->isChecked())
        return TZuvTarget::Vouchers;
    if (TargetArticles->isChecked())
        return TZuvTarget::Articles;
    if (TargetPartners->isChecked())
        return TZuvTarget::Partners;
    return TZuvTarget::None;
}

// Presets the switch: on for vouchers, off for articles, unchanged for partners. The user can
// still change it afterwards, and RunImport reads it at that time.
void TZuvForm::TargetChanged()
{
    if (TargetVouchers->isChecked())
        CodeFromName->setChecked(true);
    else if (TargetArticles->isChecked())
        CodeFromName->setChecked(false);
}

// Runs on each change of folder or year. The log path is rebuilt from the folder, "D:/adat" giving
// "D:/adat/ZUV.LOG", which replaces a path typed in before.
void TZuvForm::FolderChanged()
{
    ApplyTargetFolder();
    LogPlace->setText(QDir(DataFolder->text()).filePath(QStringLiteral("ZUV.LOG")));
}

// Drops the pick-list window and its tables, because they belong to the folder and year they were
// opened with. The next BtnListaClick opens them anew. groups_ is cleared at once, although
// deleteLater destroys the window later, from the event loop.
void TZuvForm::ApplyTargetFolder()
{
    if (groups_)
        groups_->deleteLater();
    groups_ = nullptr;
    listTables_.reset();
}

QString TZuvForm::LogFile() const
{
    return LogPlace->text();
}

// The one outlet for the form's messages. In an unattended run the text is also collected in
// toldMessages_, which SaveLog adds to the log file.
void TZuvForm::Tell(const QString& text)
{
    if (!autorun_) {
        PrfStd().Alert(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    toldMessages_.append(text);
}

// Reads the source file into the book and turns to the sheet page. Failures arrive as exceptions,
// are told to the user and give false, with the page left as it was. The lookup of the header is
// not a condition of success.
bool TZuvForm::LoadSheet()
{
    try {
        if (Target() == TZuvTarget::None)
            throw EBorvikaException(QStringLiteral("Nincs cél adatbázis megadva"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on every way out of the block. On an exception that happens before
        // the handler runs, so the message appears with the normal cursor.
        struct TCursor {
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        const QString source = SourceFile->text();
        // The extension alone decides, in any letter case: "ADAT.CSV" goes to LoadCsv, everything
        // else to the book's own reader.
        if (QFileInfo(source).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
            if (!LoadCsv(book_, source))
                throw EBorvikaException(QStringLiteral("Nyitás hiba ") + QDir::toNativeSeparators(source));
        } else {
            book_.Read(source);
        }
        // Reached after a successful read, so a file that failed to open does not change where the
        // next open dialog starts.
        lastFolder_ = QFileInfo(source).absolutePath();
        setWindowTitle(QStringLiteral("ZUV - ") + source + QStringLiteral(" -> ") + DataFolder->text());
        Progress->reset();
        Pages->setCurrentIndex(1);
        // A short-lived run, used for nothing but finding the header row; the import makes its own
        // and searches again, as the sheet may have been edited in between.
        TZuvRun layout(book_, columns_);
        if (Target() == TZuvTarget::Vouchers)
            layout.FindHeader(layout.Columns().at(kVoucherId));
        else if (Target() == TZuvTarget::Articles)
            layout.FindHeader(layout.Columns().at(kArticleCode));
        // The number of fixed rows doubles as the header's row number for SelChange,
        // IsProtectedCell and BtnListaClick. With the header in row 4, rows 1 to 4 are fixed and
        // data begins in row 5.
        if (layout.HeaderRow() > 0)
            book_.SetFixedRows(layout.HeaderRow());
        return true;
    } catch (const Exception& error) {
        Tell(error.Message());
        return false;
    }
}

// Called back by the run through OnProgress and once more at the end with an empty key. The row is
// held within the bar's range: with a range of 4 to 120, row 130 shows as 120.
void TZuvForm::ShowProgress(const QString& key, int row)
{
    if (!run_)
        return;
    panels_[0]->setText(key);
    panels_[1]->setText(QString::number(row));
    panels_[2]->setText(QStringLiteral("Új: %1").arg(run_->NewCount));
    panels_[3]->setText(QStringLiteral("Mód.: %1").arg(run_->ModifiedCount));
    panels_[4]->setText(QStringLiteral("Hibás: %1").arg(run_->FailedCount));
    Progress->setValue(qBound(Progress->minimum(), row, Progress->maximum()));
}

// Carries out the whole import and returns whether it got as far as processing rows, not whether
// all rows succeeded; that is in outcome_. Without a target folder it closes the window instead.
bool TZuvForm::RunImport()
{
    if (DataFolder->text().trimmed().isEmpty()) {
        if (autorun_)
            Tell(QStringLiteral("Nincs cél adat könyvtár megadva"));
        close();
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool started = false;
    try {
        // Pick lists opened on the sheet page are let go before the import opens the company and
        // its own tables.
        ApplyTargetFolder();
        // The company has to be open before the table manager is made, and the run in turn needs
        // that manager in BeginRun.
        OpenCompany(programDir_, DataFolder->text(), TwoDigitYear(Year->value()));
        tables_ = std::make_unique<TTopMan>();
        run_ = std::make_unique<TZuvRun>(book_, columns_);
        run_->Target = Target();
        run_->CodeFromName = CodeFromName->isChecked();
        run_->OnProgress = [this](const QString& key, int row) { ShowProgress(key, row); };
        run_->BeginRun(*tables_);
        if (run_->Target == TZuvTarget::Vouchers || run_->Target == TZuvTarget::Articles) {
            run_->FindHeader(run_->Columns().at(run_->Target == TZuvTarget::Vouchers ? kVoucherId : kArticleCode));
            // The bar runs from the header to the last row with a key. qMax keeps the range valid
            // on a sheet without data: header 5 and last key row 0 give 5 to 5.
            Progress->setRange(run_->HeaderRow(), qMax(run_->HeaderRow(), run_->LastKeyRow()));
        }
        // Divides the outcomes: an exception before this point, such as a company that can't be
        // opened, means kNotStarted, and one after it kRowsFailed, since some rows may already be
        // written.
        started = true;
        if (run_->Target == TZuvTarget::Vouchers)
            run_->ImportVouchers();
        else if (run_->Target == TZuvTarget::Articles)
            run_->ImportArticles();
        // Failed rows don't stop the import; the run counts them, and one is enough for
        // kRowsFailed.
        outcome_ = run_->FailedCount > 0 ? kRowsFailed : kAllRowsTaken;
        BtnTovabb2->setEnabled(true);
    } catch (const Exception& error) {
        outcome_ = started ? kRowsFailed : kNotStarted;
        Tell(error.Message());
    } catch (const std::exception& error) {
        outcome_ = started ? kRowsFailed : kNotStarted;
        Tell(QString::fromLocal8Bit(error.what()));
    }
    // Done after an exception too, so the logs show how far the run got. EndRun comes before the
    // tables are released below.
    if (run_) {
        EventLogView->setPlainText(run_->EventLog.join(u'\n'));
        ErrorLogView->setPlainText(run_->ErrorLog.join(u'\n'));
        ShowProgress(QString(), run_->LastKeyRow());
        run_->EndRun();
    }
    // Saved after the handlers, so a message told by them is part of an unattended run's log.
    SaveLog();
    tables_.reset();
    QApplication::restoreOverrideCursor();
    // run_ is kept after the import, as its log lines and counts are still read; the tables are
    // not.
    if (autorun_)
        close();
    return started;
}

// Without a run the log still gets its title and a blank line, so an unattended start that failed
// early leaves a readable file. An empty log path turns saving off. A write error is told, but
// comes too late to be in the file.
void TZuvForm::SaveLog()
{
    QStringList lines = run_ ? run_->EventLog : QStringList{QStringLiteral("ESEMÉNY NAPLÓ"), QString()};
    for (const QString& message : toldMessages_)
        lines.append(QStringLiteral("Üzenet: \t") + message);
    if (!LogFile().isEmpty() && !SaveEventLog(LogFile(), lines))
        Tell(QStringLiteral("Írási hiba ") + QDir::toNativeSeparators(LogFile()));
}

// RunImport saves the log and closes the window itself in an unattended run, so just the failed
// load has to do both here.
void TZuvForm::RunUnattended()
{
    if (!LoadSheet()) {
        outcome_ = kNotStarted;
        SaveLog();
        close();
        return;
    }
    RunImport();
}

void TZuvForm::closeEvent(QCloseEvent* event)
{
    char placement[kPlacementLength] = {};
    // Cutting to 255 bytes makes the length fit the one byte before the text, and CP1250 uses one
    // byte per character, so no character is split. "C:/adat" is stored as 7 and its seven
    // characters. The buffer must hold 256 bytes for the longest folder.
    const QByteArray folder = ToCp1250(lastFolder_).left(255);
    placement[0] = char(folder.size());
    std::memcpy(placement + 1, folder.constData(), size_t(folder.size()));
    SaveFormPlacement(this, placement, kPlacementLength);
    QWidget::closeEvent(event);
}

// Enables the list button on data cells whose column header is the article code or one of the
// three groups, the columns BtnListaClick has a list for.
void TZuvForm::SelChange(int row, int col)
{
    const int headerRow = book_.FixedRows();
    bool listColumn = false;
    if (headerRow > 0 && row > headerRow) {
        for (const int line : {kArticleCode, kGroup1, kGroup2, kGroup3}) {
            const QString header = columns_.value(line);
            // An empty column name is skipped, or it would match any column with a blank header.
            listColumn = listColumn || (!header.isEmpty() && book_.Text(headerRow, col) == header);
        }
    }
    BtnLista->setEnabled(listColumn);
}

// Without a header row nothing is protected. Otherwise the rows down to the header are, and so is
// each column whose header ends in a star: under "Ár*" no cell can be edited.
bool TZuvForm::IsProtectedCell(int row, int col) const
{
    const int headerRow = book_.FixedRows();
    if (headerRow < 1)
        return false;
    return row <= headerRow || book_.Text(headerRow, col).endsWith(u'*');
}

// Fills the active cell from a pick list chosen by the column's header: articles for the article
// code, the group window for anything else. SelChange keeps other columns from getting here
// through the button.
void TZuvForm::BtnListaClick()
{
    int row = 0, col = 0, row2 = 0, col2 = 0;
    if (!book_.GetSelection(0, row, col, row2, col2))
        return;
    const int headerRow = book_.FixedRows();
    const QString header = book_.Text(headerRow, col);
    try {
        // The tables are opened on the first use and kept for later clicks, until
        // ApplyTargetFolder drops them.
        if (!listTables_) {
            OpenCompany(programDir_, DataFolder->text(), TwoDigitYear(Year->value()));
            listTables_ = std::make_unique<TTopMan>();
        }
        if (header == columns_.value(kArticleCode)) {
            TCikkLista list(this, *listTables_);
            // The choice is read when the list ends, so the list waits.
            list.lista->Modal = true;
            // Zeroed first, so a first byte of 0 after the list closes means nothing was chosen
            // and the cell stays as it is.
            schema::CTORZS_Record chosen{};
            list.Execute(&chosen);
            if (chosen.ckod[0] != 0) {
                // The code is a fixed field of 8 bytes that need not end in a zero, hence the
                // explicit length; "AB12" padded with blanks is stored as "AB12".
                book_.SetText(row, col, FromCp1250(QByteArray(chosen.ckod, 8)).trimmed());
                WorkBook->setFocus();
            }
            return;
        }
        if (!groups_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            groups_ = new TCikkcsop_itj(this);
            groups_->FillGroups(Tr(QStringLiteral("Cikkcsoport")), *listTables_->Ctorzs());
            QApplication::restoreOverrideCursor();
        }
        // Set again on each click, because the window is reused while the target cell changes. Row
        // and column are captured by value: show returns at once, and the choice comes after this
        // method has ended.
        groups_->OnChosen = [this, row, col] {
            book_.SetText(row, col, FromCp1250(groups_->ChosenCode.left(8)).trimmed());
        };
        groups_->show();
    } catch (const Exception& error) {
        Tell(error.Message());
    }
}

} // namespace zuv
