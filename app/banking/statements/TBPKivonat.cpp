/*
 * Builds and drives the window in which a bank or cash statement is entered and listed statements
 * are looked up. The first show reads the accounts and starts a thread that fills list_; the list
 * page stays hidden until ThreadDone. A chosen entry goes through ShowEntry, which loads its rows
 * into rows_, the buffer the grid works on directly. For a new statement entry_ becomes 1 and the
 * header opens; a further press of the same button runs StartRowEntry, which checks and locks the
 * header and hands the grid over. FormOut sets what is enabled in each state, so anything that
 * differs from it has to be set after the call.
 */
#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/TBordero.h"
#include "app/banking/statements/TLoadThread.h"
#include "app/banking/statements/TStatementDocuments.h"
#include "app/banking/statements/rules/StatementCurrency.h"
#include "app/banking/statements/rules/StatementList.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/lists/TIlstd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Makes one captioned input of the header. A blank type leaves the control's own value type, and
// length 0 sets no limit.
TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, QChar type, int decimals, int length)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(90);
    field->SetEditEnabled(true);
    if (type != u' ')
        field->SetValueType(type);
    field->SetValueDec(decimals);
    if (length > 0)
        field->SetMaxLength(length);
    field->setMinimumWidth(220);
    field->setFixedHeight(22);
    return field;
}

} // namespace

// rows_ gets its full size here once. The grid is given its address, so later code clears and
// refills the rows instead of resizing the vector, which could move them.
TBPKivonat::TBPKivonat(QWidget* owner, const banking::TStatementMode& mode)
    : QMainWindow(owner), mode_(mode), rows_(banking::kMaxStatementRows)
{
    setObjectName(QStringLiteral("BPKivonat"));
    setWindowTitle(QStringLiteral("Bank/Pénztár könyvelés"));
    // The window deletes itself on closing, so a pointer kept elsewhere can dangle; the thread's
    // handler holds a QPointer for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    banking::PrepareStatementList(list_);
    saver_ = std::make_unique<vouchers::TTetelSave>();
    saver_->BindTables(&man_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    Pages = new QTabWidget(central);
    Pages->setObjectName(QStringLiteral("Pages"));
    PageKarbantartas = new QWidget(Pages);
    PageKarbantartas->setObjectName(QStringLiteral("Karbantartas"));
    auto* pageLayout = new QVBoxLayout(PageKarbantartas);
    BuildHeader(PageKarbantartas);
    tetelek = new TXGrid(PageKarbantartas);
    tetelek->setObjectName(QStringLiteral("tetelek"));
    tetelek->setMinimumSize(900, 300);
    pageLayout->addWidget(tetelek);
    Pages->addTab(PageKarbantartas, QStringLiteral("&Karbantartás"));
    PageLista = new QWidget(Pages);
    PageLista->setObjectName(QStringLiteral("KivonatLista"));
    auto* listLayout = new QVBoxLayout(PageLista);
    BankLista = new TIlstd(PageLista);
    BankLista->setObjectName(QStringLiteral("BankLista"));
    BankLista->RecLeir.Name = QStringLiteral("Bankbizonylat lista1");
    BankLista->FixedRows = 1;
    // The list control works on the window's own list_, the same list the loading thread fills.
    BankLista->ImemFile = &list_;
    BankLista->setMinimumSize(600, 300);
    listLayout->addWidget(BankLista);
    Pages->addTab(PageLista, QStringLiteral("K&ivonat lista"));
    layout->addWidget(Pages);

    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(central);
    BtnModos = new TBtnModos(central);
    BtnTorol = new TBtnTorol(central);
    BtnLista = new TBtnLista(central);
    BtnBrutto = new TXButton(central);
    BtnBrutto->setObjectName(QStringLiteral("BtnBrutto"));
    BtnBrutto->setText(QStringLiteral("&Bruttó"));
    BtnPlusz = new TXButton(central);
    BtnPlusz->setObjectName(QStringLiteral("BtnPlusz"));
    BtnPlusz->setText(QStringLiteral("+"));
    BtnMinusz = new TXButton(central);
    BtnMinusz->setObjectName(QStringLiteral("BtnMinusz"));
    BtnMinusz->setText(QStringLiteral("-"));
    BtnRendben = new TBtnRendben(central);
    BtnPardon = new TBtnPardon(central);
    for (TXButton* button : {BtnUj, BtnModos, BtnTorol, BtnLista, BtnBrutto, BtnPlusz, BtnMinusz, BtnRendben,
                             BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(1000, 640);
    BuildMenu();
    // In row entry the buttons work the grid; else the window.
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { RowEntry() ? tetelek->UjClick() : BtnUjClick(); });
    // While a row is being edited, cancel gives up only that edit. With the grid in browse mode it
    // goes on to the window's own cancel.
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] {
        if (RowEntry() && tetelek->Mode() != TXGrid::mdBrowse)
            tetelek->PardonClick();
        else
            BtnPardonClick();
    });
    connect(BtnModos, &QAbstractButton::clicked, this, [this] {
        if (RowEntry())
            tetelek->ModosClick();
        else
            ModosClick();
    });
    // Outside row entry this button and the list button do nothing.
    connect(BtnTorol, &QAbstractButton::clicked, this, [this] {
        if (RowEntry())
            tetelek->TorolClick();
    });
    connect(BtnLista, &QAbstractButton::clicked, this, [this] {
        if (RowEntry())
            tetelek->ListaClick();
    });
    connect(BtnRendben, &QAbstractButton::clicked, this, &TBPKivonat::BtnRendbenClick);
    connect(BtnBrutto, &QAbstractButton::clicked, this, &TBPKivonat::BtnBruttoClick);
    connect(BtnPlusz, &QAbstractButton::clicked, this, [this] { StepAmount(1); });
    connect(BtnMinusz, &QAbstractButton::clicked, this, [this] { StepAmount(-1); });
    // On the list page "&Rendben" confirms the list's choice.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        // Going back to the first page disables the button again; on the list page it works only
        // once the list is complete.
        BtnRendben->setEnabled(page == 1 && listLoaded_);
        if (page == 1 && listLoaded_)
            BankLista->Execute(&listEntry_);
    });
    // Execute was given the address of listEntry_, so the chosen entry is read from there.
    BankLista->OnLsOK = [this](TLstd*) { ShowEntry(listEntry_); };
    WireGrid();
}

// The loading thread fills the window's list: it ends before the list goes.
TBPKivonat::~TBPKivonat()
{
    StopLoading();
}

void TBPKivonat::BuildHeader(QWidget* page)
{
    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("Fejlec"));
    auto* grid = new QGridLayout(header);
    Kivonat = Field(header, "Kivonat", QStringLiteral("Kivonat száma:"), u'i', 0, 4);
    Kivonat->SetPostScriptEnabled(true);
    Kivonat->SetPostScriptWidth(20);
    EvHoNap = Field(header, "EvHoNap", QStringLiteral("Dátum:"), u'y', 0, 0);
    FkvSzla = Field(header, "FkvSzla", QStringLiteral("Számla:"), u' ', 0, 8);
    Jovair = Field(header, "Jovair", QStringLiteral("Jóváírás:"), u'n', Sysr().kpkerekit, 15);
    Terhel = Field(header, "Terhel", QStringLiteral("Terhelés:"), u'n', Sysr().kpkerekit, 15);
    Jovairt = Field(header, "Jovairt", QStringLiteral("Könyvelt:"), u'n', Sysr().kpkerekit, 15);
    Terhelt = Field(header, "Terhelt", QStringLiteral("Könyvelt:"), u'n', Sysr().kpkerekit, 15);
    Jovairhato = Field(header, "Jovairhato", QStringLiteral("Eltérés:"), u'n', Sysr().kpkerekit, 15);
    Terhelheto = Field(header, "Terhelheto", QStringLiteral("Eltérés:"), u'n', Sysr().kpkerekit, 15);
    grid->addWidget(Kivonat, 0, 0);
    grid->addWidget(EvHoNap, 1, 0);
    grid->addWidget(FkvSzla, 2, 0);
    grid->addWidget(Jovair, 0, 1);
    grid->addWidget(Jovairt, 1, 1);
    grid->addWidget(Jovairhato, 2, 1);
    grid->addWidget(Terhel, 0, 2);
    grid->addWidget(Terhelt, 1, 2);
    grid->addWidget(Terhelheto, 2, 2);
    Jdec = Field(header, "Jdec", QStringLiteral("Dec:"), u'i', 0, 1);
    Tdec = Field(header, "Tdec", QStringLiteral("Dec:"), u'i', 0, 1);
    grid->addWidget(Jdec, 3, 1);
    grid->addWidget(Tdec, 3, 2);
    DevizaIO = Field(header, "DevizaIO", QString(), u'n', 6, 20);
    grid->addWidget(DevizaIO, 3, 0);
    // The rate is taken over on leaving the field; StartRowEntry reads it once more for a foreign
    // currency.
    DevizaIO->OnExit = [this](TCustomSuperIO*) {
        rate_ = DevizaIO->GetAsDouble();
        return true;
    };
    DCJovair = new QCheckBox(QStringLiteral("Dev"), header);
    DCJovair->setObjectName(QStringLiteral("DCJovair"));
    DCTerhel = new QCheckBox(QStringLiteral("Dev"), header);
    DCTerhel->setObjectName(QStringLiteral("DCTerhel"));
    grid->addWidget(DCJovair, 0, 3);
    grid->addWidget(DCTerhel, 1, 3);
    // The booked totals are worked out again only during row entry; before that the boxes merely
    // hold their state.
    for (QCheckBox* box : {DCJovair, DCTerhel})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (RowEntry())
                Konyveltolt();
        });
    Jdec->OnExit = [this](TCustomSuperIO*) {
        SetSideDecimals(true, Jdec->Text().trimmed().toInt());
        return true;
    };
    Tdec->OnExit = [this](TCustomSuperIO*) {
        SetSideDecimals(false, Tdec->Text().trimmed().toInt());
        return true;
    };
    // These four show computed amounts and are not for typing. FormOut leaves them out of its
    // list, so they stay disabled in every state.
    for (TSuperIO* shown : {Jovairt, Terhelt, Jovairhato, Terhelheto})
        shown->setEnabled(false);
    EvHoNap->OnExit = [this](TCustomSuperIO*) { return EvHoNapExit(); };
    FkvSzla->OnExit = [this](TCustomSuperIO*) {
        // Leaving for the buttons that give the header up checks nothing.
        QWidget* next = QApplication::focusWidget();
        return next == BtnPardon || next == BtnLista || FkvSzlaExit();
    };
    page->layout()->addWidget(header);
}

void TBPKivonat::BuildMenu()
{
    MenuFunkciok = menuBar()->addMenu(QStringLiteral("&Funkciók"));
    MenuFunkciok->setObjectName(QStringLiteral("Funkciok"));
    ActBankiEsemenyek =
        MenuFunkciok->addAction(QStringLiteral("Banki események"), this, &TBPKivonat::BankiEsemenyekClick);
    ActElteres = MenuFunkciok->addAction(QStringLiteral("Megengedett eltérés"), this, &TBPKivonat::ElteresClick);
    ActSzurtLista = MenuFunkciok->addAction(QStringLiteral("Szűrt bizonylat lista"));
    ActSzurtLista->setCheckable(true);
    ActSzurtLista->setChecked(Sysr().banklista);
    // Connected after the check mark is set, so building the menu does not fire it. The choice
    // goes into the shared settings, where the next window built reads it.
    connect(ActSzurtLista, &QAction::toggled, this, [](bool on) { Sysr().banklista = on; });
    ActBordero = MenuFunkciok->addAction(QStringLiteral("Borderó módosítás"), this, &TBPKivonat::BorderoClick);
    ActBordero->setEnabled(false);
    bordero_ = new TBordero(this);
    ActNyomtatas = MenuFunkciok->addAction(QStringLiteral("Kivonat nyomtatás"), this, &TBPKivonat::PrintClick);
    ActMentes = MenuFunkciok->addAction(QStringLiteral("Mentés"), this, &TBPKivonat::MentesClick);
    ActVisszatoltes = MenuFunkciok->addAction(QStringLiteral("Visszatöltés"), this, &TBPKivonat::VisszatoltesClick);
    ActNoteszlap = MenuFunkciok->addAction(QStringLiteral("Noteszlap"), this, &TBPKivonat::NoteszlapClick);
    ActPenztar = MenuFunkciok->addAction(QStringLiteral("Pénztári művelet"), this, &TBPKivonat::PenztarClick);
    // Offered only in the window opened for a bank.
    ActPenztar->setVisible(mode_.IsBank());
    MenuFunkciok->addSeparator();
    ActKilepes = MenuFunkciok->addAction(QStringLiteral("Kilépés"), this, &TBPKivonat::BtnPardonClick);
    new TStatementDocuments(this);
}

void TBPKivonat::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window appears again, also after being minimized. A
    // second run would start another thread on the same list.
    if (shown_)
        return;
    shown_ = true;
    vouchers::TBankCashEntries entries;
    uint8_t count = 0;
    uint8_t idLength = 3;
    try {
        vouchers::LoadBankCashParams(mode_.section, entries, idLength, count);
    } catch (const Exception& error) {
        // A wrong account line is told; the window is left without accounts.
        PrfStd().ShowMsg(error.Message());
    }
    // The array has a fixed size; only its first `count` entries were filled.
    accounts_.entries = QList<vouchers::TBankCashEntry>(entries.begin(), entries.begin() + count);
    accounts_.idLength = idLength;
    BankLista->Loaded();
    LoadPlacement();
    // Hidden before the thread starts, so the user cannot open the list while it is being filled.
    ShowListTab(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Qt stacks override cursors, so this one must be taken off exactly once; the flag records
    // that it is still due.
    busyCursor_ = true;
    // The thread frees itself after its done handler, which may come after
    // the window has gone.
    thread_ = new TLoadThread(mode_, accounts_, list_, [window = QPointer<TBPKivonat>(this)](TXThread*) {
        if (window)
            window->ThreadDone();
    }, nullptr);
    thread_->start();
    ClearHeader();
    FormOut(0);
    SetDeviza();
}

// Called both when loading ends and when the window stops it. Whichever comes second finds the
// flag cleared and leaves other override cursors alone.
void TBPKivonat::EndBusyCursor()
{
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
    busyCursor_ = false;
}

// Sets listLoaded_ before showing the page, because the page's change handler opens the list only
// when the flag is set.
void TBPKivonat::ThreadDone()
{
    EndBusyCursor();
    listLoaded_ = true;
    ShowListTab(true);
}

// Asks the thread to stop and then blocks until it has ended, so it cannot write into list_ once
// the caller goes on. When no thread is running, only the cursor is restored.
void TBPKivonat::StopLoading()
{
    if (thread_ != nullptr && thread_->isRunning()) {
        thread_->requestInterruption();
        thread_->wait();
    }
    EndBusyCursor();
}

// The list page is index 1, the number the page tests elsewhere use. Hiding the tab instead of
// removing it keeps that index valid.
void TBPKivonat::ShowListTab(bool visible)
{
    Pages->setTabVisible(1, visible);
}

void TBPKivonat::closeEvent(QCloseEvent* event)
{
    // The thread is stopped here already, as accepting the close deletes the window.
    StopLoading();
    SavePlacement();
    QMainWindow::closeEvent(event);
}

void TBPKivonat::ClearHeader()
{
    Kivonat->SetText(QString());
    Kivonat->SetPostScript(QString());
    // Only the current year is filled in. Month and day stay zero, so EvHoNapExit refuses the date
    // until the user completes it.
    Date3 year{TPrfStdDates::Today3.Year, 0, 0};
    EvHoNap->SetDate3(year);
    FkvSzla->SetText(QString());
    for (TSuperIO* field : {Jovair, Terhel, Jovairt, Terhelt, Jovairhato, Terhelheto})
        field->SetAsDouble(0);
    // An earlier statement may have changed either side's decimals, so both return to the default
    // setting.
    SetSideDecimals(true, Sysr().kpkerekit);
    SetSideDecimals(false, Sysr().kpkerekit);
    SetStatementCurrency({});
    SetRate(1);
}

// Sets the decimals of one side's entered, booked and difference amounts together with the field
// that shows the number. RowDecimals reads them back from the entered amount, so they should be
// changed only through here.
void TBPKivonat::SetSideDecimals(bool credit, int decimals)
{
    (credit ? Jdec : Tdec)->SetText(QString::number(decimals));
    const std::array<TSuperIO*, 3> fields = credit ? std::array{Jovair, Jovairt, Jovairhato}
                                                   : std::array{Terhel, Terhelt, Terhelheto};
    for (TSuperIO* field : fields)
        field->SetValueDec(decimals);
}

int TBPKivonat::RowDecimals(int row) const
{
    // Types 3 and 5 follow the credit side, 4 and 6 the debit side. An empty or unreadable type
    // converts to 0 and takes the default.
    switch (tetelek->Cell(ColType, row).trimmed().toInt()) {
    case 3:
    case 5:
        return Jovair->ValueDec();
    case 4:
    case 6:
        return Terhel->ValueDec();
    default:
        return Sysr().kpkerekit;
    }
}

// Sets the window for browsing (0) or for entering a header (1). Both leave the change, confirm,
// plus and minus buttons disabled, so a caller that needs one enables it afterwards. In state 1
// the grid is disabled too, until StartRowEntry opens it.
void TBPKivonat::FormOut(int entry)
{
    entry_ = entry;
    for (TSuperIO* field : {Kivonat, EvHoNap, FkvSzla, Jovair, Terhel, Jdec, Tdec, DevizaIO})
        field->setEnabled(entry == 1);
    for (TXButton* button : {BtnModos, BtnRendben, BtnPlusz, BtnMinusz})
        button->setEnabled(false);
    ActMentes->setEnabled(entry == 1);
    ActBordero->setEnabled(entry == 1);
    ActVisszatoltes->setEnabled(entry == 0);
    tetelek->setEnabled(entry == 0);
    // Empties the grid, so a caller with rows to show must bind them after this call.
    if (entry == 0)
        BindGrid(0, false);
}

// Hands the grid the first `count` rows of rows_, with the row size and the full capacity as its
// limits. The columns that need no typing are then taken out of the Tab order.
void TBPKivonat::BindGrid(int count, bool editable)
{
    tetelek->Reset();
    tetelek->Execute(rows_.data(), count, editable, sizeof(banking::TStatementRow), banking::kMaxStatementRows);
    for (int col : {int(ColCurrency), int(ColVatMarker), int(ColVatRate)})
        tetelek->SetTabStop(col, false);
    // Rate and currency amount are stops only when the statement is kept in a currency.
    if (!CurrencyOn())
        for (int col : {int(ColRate), int(ColCurrencyAmount)})
            tetelek->SetTabStop(col, false);
    tetelek->SetTabStop(ColRefDate, false);
    // Bank events fill the type, the code and the accounts.
    if (Sysr().bankmod)
        for (int col : {int(ColType), int(ColCode), int(ColDebit), int(ColCredit)})
            tetelek->SetTabStop(col, false);
}

banking::TStatementHeader TBPKivonat::CurrentHeader() const
{
    banking::TStatementHeader header;
    header.mode = mode_;
    header.idLength = accounts_.idLength;
    header.letter = accounts_.BankChar(ToCp1250(FkvSzla->Text()));
    // Text that is not a number gives 0, which StartRowEntry refuses.
    header.number = Kivonat->Text().trimmed().toInt();
    const Date3 date = EvHoNap->GetDate3();
    header.date[0] = date.Year;
    header.date[1] = date.Month;
    header.date[2] = date.Day;
    return header;
}

QByteArray TBPKivonat::CurrentKey() const
{
    const banking::TStatementHeader header = CurrentHeader();
    // The bank letter of the account and the statement number, written with the identifier length
    // of the accounts. StartRowEntry looks this key up in the list to catch a statement number
    // used before.
    return banking::StatementKey(header.letter, header.number, header.idLength);
}

void TBPKivonat::BtnUjClick()
{
    // The first press opens an empty header, the next one, with the header filled in, starts row
    // entry.
    if (entry_ == 0) {
        posted_ = false;
        ClearHeader();
        // StartRowEntry counts the rows already in the buffer, so rows left from a viewed
        // statement would otherwise be taken into the new one.
        std::fill(rows_.begin(), rows_.end(), banking::TStatementRow{});
        FormOut(1);
        tetelek->setEnabled(false);
        Pages->setCurrentIndex(0);
        Kivonat->setFocus();
        return;
    }
    StartRowEntry();
}

void TBPKivonat::StartRowEntry()
{
    // One side is enough: a statement with only credits or only debits passes.
    if (Jovair->GetAsDouble() == 0 && Terhel->GetAsDouble() == 0) {
        PrfStd().Alert(QStringLiteral("rsBankTerhelJovair=A kivonat jóváírás/terhelés adatait meg kell adni"));
        Jovair->setFocus();
        return;
    }
    // The header can be reached without these checks having run, so they are repeated. The account
    // check also settles the currency, which the rate below depends on. A failed date check ends
    // the test, so only one message appears.
    if (!EvHoNapExit() || !FkvSzlaExit())
        return;
    const banking::TStatementHeader header = CurrentHeader();
    if (header.number == 0 || banking::StatementListed(list_, CurrentKey())) {
        PrfStd().Alert(
            QStringLiteral("rsBankNoKivonat=Ez a bankkivonat rögzítve lett vagy nincs kitöltve a kivonatszám"));
        Kivonat->setFocus();
        return;
    }
    // Locked because the rows are entered under this number, date and account; changing them now
    // would no longer match the rows.
    for (TSuperIO* field : {Kivonat, EvHoNap, FkvSzla, Jovair, Terhel, Jdec, Tdec, DevizaIO})
        field->setEnabled(false);
    if (banking::IsForeignCurrency(currency_, HomeCurrency()))
        rate_ = DevizaIO->GetAsDouble();
    enteredCredit_ = Jovair->GetAsDouble();
    enteredDebit_ = Terhel->GetAsDouble();
    int count = 0;
    // Rows in use stand at the front, and the first with type 0 ends them: types 3, 4, 0 give a
    // count of 2.
    while (count < banking::kMaxStatementRows && rows_[size_t(count)].btip != 0)
        ++count;
    tetelek->setEnabled(true);
    BindGrid(count, true);
    // Without the list page no other statement can be loaded over the rows being entered.
    ShowListTab(false);
    Konyveltolt();
    tetelek->setFocus();
}

bool TBPKivonat::EvHoNapExit()
{
    const Date3 date = EvHoNap->GetDate3();
    // The field starts with a year and zeros, so a missing month or day is what shows an
    // unfinished date.
    if (date.Month == 0 || date.Day == 0) {
        PrfStd().Alert(QStringLiteral("rsDatumfill=A dátum kitöltése hiányos"), EvHoNap->Text());
        return false;
    }
    return true;
}

bool TBPKivonat::FkvSzlaExit()
{
    // Converted before cutting, because the accounts are eight bytes in the code page, not eight
    // characters of Unicode.
    const QByteArray account = ToCp1250(FkvSzla->Text().trimmed()).left(8);
    // Cleared first and set again only at the end, so a refused account leaves no bank letter
    // beside the number.
    Kivonat->SetPostScript(QString());
    if (!accounts_.IsBankAccount(account)) {
        PrfStd().Alert(QStringLiteral("rsBankSzamla=A kontírkód, vagy számlaszám nem tartalmaz bankszámlát"),
                       FromCp1250(account));
        return false;
    }
    if (!AccountCurrencyExit(account))
        return false;
    Kivonat->SetPostScript(QString(QLatin1Char(accounts_.BankChar(account))));
    return true;
}

// Fills the header and the grid from a chosen list entry, for viewing. The rows come from the
// voucher tables, the totals from the entry itself.
void TBPKivonat::ShowEntry(const banking::TStatementEntry& entry)
{
    const QByteArray key = banking::EntryKey(entry);
    // The key is the bank letter followed by the number with leading zeros: B012 shows as 12 with
    // the letter B behind it.
    Kivonat->SetText(QString::number(key.mid(1).toInt()));
    Kivonat->SetPostScript(QString(QLatin1Char(key.isEmpty() ? ' ' : key[0])));
    EvHoNap->SetDate3(Date3{entry.date[0], entry.date[1], entry.date[2]});
    Jovair->SetAsDouble(entry.credit);
    Terhel->SetAsDouble(entry.debit);
    // A listed statement counts as fully booked, so the booked amounts repeat the entered ones and
    // the differences are 0.
    Jovairt->SetAsDouble(entry.credit);
    Terhelt->SetAsDouble(entry.debit);
    Jovairhato->SetAsDouble(0);
    Terhelheto->SetAsDouble(0);
    // The rows are looked up by the mode character followed by the key, which keeps bank and cash
    // statements with the same letter and number apart.
    const QByteArray prefix = QByteArray(1, mode_.modeChar) + key;
    const banking::TLoadedRows loaded =
        banking::LoadStatementRows(*man_.Bizfej(), *man_.Biztet(), man_.Bizdev(), mode_, prefix);
    // The statement has more rows than the buffer takes. The user is told the limit, and the rows
    // that were loaded are still shown.
    if (loaded.cut)
        PrfStd().Alert(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba"),
                       QString::number(banking::kMaxStatementRows));
    // The whole buffer is cleared, since a shorter statement would leave rows of the previous one
    // behind it. The copy relies on the loader returning no more than kMaxStatementRows rows.
    std::fill(rows_.begin(), rows_.end(), banking::TStatementRow{});
    std::copy(loaded.rows.begin(), loaded.rows.end(), rows_.begin());
    if (!loaded.rows.empty()) {
        // The bank account may stand on either side of the first row. If both sides are bank
        // accounts, fk2 is the one shown.
        for (const char* account : {loaded.rows[0].fk1, loaded.rows[0].fk2})
            if (accounts_.IsBankAccount(QByteArrayView(account, 8)))
                FkvSzla->SetText(FromCp1250(QByteArrayView(account, 8)).trimmed());
    }
    FormOut(0);
    // Must follow FormOut, which has just bound an empty grid and disabled the change button set
    // below.
    BindGrid(int(loaded.rows.size()), false);
    // A posted voucher is changed where vouchers may be.
    BtnModos->setEnabled(Sysr().bizonylmod && !loaded.rows.empty());
    Pages->setCurrentIndex(0);
}

void TBPKivonat::BtnPardonClick()
{
    // On the list page cancel only returns to the first page; nothing is given up.
    if (Pages->currentIndex() == 1) {
        Pages->setCurrentIndex(0);
        return;
    }
    if (entry_ == 1) {
        // The question comes only while the statement is unposted. After posting there is nothing
        // to lose, and the window goes straight back to browsing.
        if (!posted_ && !PrfStd().Confirm(QStringLiteral("rsKilepe=Módosítás nélkül kilép")))
            return;
        FormOut(0);
        ClearHeader();
        return;
    }
    close();
}

bool TBPKivonat::event(QEvent* event)
{
    // An invoice chosen in another window is picked up when this one becomes active again. This
    // runs on every activation, also when no choice was made.
    if (event->type() == QEvent::WindowActivate)
        TakeInvoiceChoice();
    return QMainWindow::event(event);
}
