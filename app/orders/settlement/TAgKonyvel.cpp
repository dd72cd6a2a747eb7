/*
 * Runs the window that settles delivery notes against an invoice. mode_ steers it: 0 is idle, 1 a
 * new settlement, 2 the change of a stored one. In mode 1 SzamlaExit loads the invoice and its
 * candidate notes, a second press of BtnUj gathers the checked notes into the grid, and BtnRendben
 * posts them; BtnModos enters mode 2 with the stored rows. The grid works on rows_ through FillVar
 * and FillGrid, and saving is open only while the rows' total agrees with amount_. The settled
 * invoices are listed by a thread, which is waited for before the window closes.
 */
#include "app/orders/settlement/TAgKonyvel.h"

#include "app/orders/settlement/TReszadat.h"
#include "app/picklists/partners/BizfejLis.h"
#include "app/vouchers/TTetelSave.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/grids/TXListView.h"
#include "base/lists/RecLeir.h"
#include "base/lists/TBlstd.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace settlement {

namespace {

// Grid columns counted from 0. The cell handlers decide by them which figure was typed and which
// is worked out.
constexpr int kColPrice = 3;
constexpr int kColValue = 4;
constexpr int kColCurrency = 5;

QString DbText(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }
QString DbText(const QByteArray& field) { return TPrfStdFields::FromDbText(field).trimmed(); }

// Year bytes above 79 belong to the 1900s: 26 gives 2026, and 99 gives 2000 + 99 - 100 = 1999.
// SelectedSettlement reads this text back through ParseDate, so the two formats must stay in step.
QString DateText(const uint8_t* date3)
{
    return QStringLiteral("%1.%2.%3")
        .arg(2000 + date3[0] - (date3[0] > 79 ? 100 : 0))
        .arg(date3[1], 2, 10, QLatin1Char('0'))
        .arg(date3[2], 2, 10, QLatin1Char('0'));
}

// Turns "2026.03.05" into 26, 3 and 5. Only the number of parts is checked; a part that is no
// number becomes 0.
bool ParseDate(const QString& text, TDate3& date)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3)
        return false;
    date = {uint8_t(parts[0].toInt() % 100), uint8_t(parts[1].toInt()), uint8_t(parts[2].toInt())};
    return true;
}

QString Amount(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Halves go away from zero: 12.5 with 0 decimals gives 13, and -12.5 gives -13.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int length, bool editable)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(true);
    field->SetCaption(caption);
    field->SetCaptionWidth(110);
    field->SetMaxLength(length);
    field->SetEditWidth(110);
    field->SetEditEnabled(editable);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(300);
    field->setFixedHeight(22);
    return field;
}

TXListView* List(QWidget* parent, const char* name, const QStringList& columns, const QList<int>& widths)
{
    auto* list = new TXListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < columns.size(); ++i)
        list->AddColumn(columns[i], widths.value(i, 90));
    return list;
}

} // namespace

// Runs in the worker thread, so it opens a TTopMan of its own instead of sharing the window's.
// Entries is read by the handler set in StartListing, once the walk is over.
void TLezartThread::DoWork()
{
    TTopMan man;
    ListSettled(*man.Bizfej(), [this](const TSettledEntry& entry) { Entries.push_back(entry); });
}

// Builds the widgets and restores the saved choices, but reads no settlement code and starts no
// listing: both wait for showEvent, which closes the window again if the code cannot be used.
TAgKonyvel::TAgKonyvel(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("AgKonyvel"));
    setAttribute(Qt::WA_DeleteOnClose);
    uint8_t placement[2] = {2, 4};
    LoadFormPlacement(this, placement, 2);
    // Anything but a stored 8 becomes type 2 and anything but a stored 3 becomes edit mode 4, so
    // an odd placement still gives a valid pair.
    invoiceType_ = placement[0] == 8 ? 8 : 2;
    editMode_ = placement[1] == 3 ? 3 : 4;
    // With this setting the currency column can be typed in and sets the value. Edit mode 3 would
    // overwrite that value with quantity times price in TetelMezoExit, so mode 4 is forced and the
    // two menu items for it are hidden below.
    if (Ert().szllikvdev)
        editMode_ = 4;

    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("Header"));
    layout->addWidget(Header);
    Szamla = Field(this, "Szamla", QStringLiteral("Szállítószámla:"), 8, true);
    Szamla->OnExit = [this](TCustomSuperIO*) { return SzamlaExit(); };
    Osszeg = Field(this, "Osszeg", QStringLiteral("Összeg:"), 16, false);
    Ertek = Field(this, "Ertek", QStringLiteral("Számla érték:"), 16, false);
    for (TSuperIO* field : {Szamla, Osszeg, Ertek})
        layout->addWidget(field);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Tetel = new TXGrid(this);
    Tetel->setObjectName(QStringLiteral("Tetel"));
    TRecLeirObj description;
    description.Name = QStringLiteral("SzlevLikvidálás");
    description.Folder = PrgIni().ProgramDir;
    LoadRecLeir(description);
    Tetel->SetRecLeir(description);
    Tetel->Editable = true;
    Tetel->OnMezoExit = [this](int col, int row) { return TetelMezoExit(col, row); };
    Tetel->OnMezoEnter = [this](int col, int row) { TetelMezoEnter(col, row); };
    Tetel->setContextMenuPolicy(Qt::CustomContextMenu);
    // Focus may sit on a child of the grid, so only a move from the grid or its children to
    // something outside counts as leaving it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* widget) { return widget && (widget == Tetel || Tetel->isAncestorOf(widget)); };
        if (inGrid(old) && !inGrid(now))
            TetelExit();
    });
    auto* gridMenu = new QMenu(this);
    MnuPart = gridMenu->addAction(QStringLiteral("Részösszegek"), this, &TAgKonyvel::MnuPartClick);
    MnuPart->setObjectName(QStringLiteral("MnuPart"));
    MnuPart->setEnabled(false);
    MnuHomeDavCalc = gridMenu->addAction(QStringLiteral("Számolás deviza alapján"), this, &TAgKonyvel::MnuHomeDavCalcClick);
    MnuHomeDavCalc->setObjectName(QStringLiteral("MnuHomeDavCalc"));
    connect(Tetel, &QWidget::customContextMenuRequested, this,
            [this, gridMenu](const QPoint& at) { gridMenu->popup(Tetel->mapToGlobal(at)); });
    // The tab order matters: 0 is the grid, 1 the notes and 2 the settled invoices, and the other
    // methods address the pages by these numbers.
    Pages->addTab(Tetel, QStringLiteral("&Karbantartó"));

    auto* notesPage = new QWidget(this);
    auto* notesLayout = new QHBoxLayout(notesPage);
    SzlevLis = List(notesPage, "SzlevLis", {QStringLiteral("Bizonylat"), QStringLiteral("Azonosító"), QStringLiteral("Dátum")},
                    {80, 160, 80});
    SzlevLis->SetCheckboxes(true);
    Sztetel = List(notesPage, "Sztetel",
                   {QStringLiteral("Cikk kód"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"), QStringLiteral("Érték")},
                   {70, 200, 70, 90});
    Sztetel->ColumnType = QStringLiteral("ccdd");
    connect(SzlevLis->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SzlevLisChange(); });
    // Space checks the current note, as a click on its box does.
    SzlevLis->installEventFilter(this);
    notesLayout->addWidget(SzlevLis);
    notesLayout->addWidget(Sztetel);
    Pages->addTab(notesPage, QStringLiteral("&Szállító levél"));

    auto* settledPage = new QWidget(this);
    auto* settledLayout = new QHBoxLayout(settledPage);
    LezartLis = List(settledPage, "LezartLis",
                     {QStringLiteral("Számla szám"), QStringLiteral("Dátum"), QStringLiteral("Partner"), QStringLiteral("Neve"),
                      QStringLiteral("Számla érték")},
                     {80, 80, 60, 180, 90});
    LezartLis->ColumnType = QStringLiteral("ccccd");
    // The caption counts as column 0 and the subitems follow. Asking SettledLess both ways gives a
    // three-way result: when neither row is less, they are equal.
    LezartLis->OnCompare = [](const TXListItem& a, const TXListItem& b, int column) {
        const QStringList left = QStringList{a.Caption} + a.SubItems, right = QStringList{b.Caption} + b.SubItems;
        return SettledLess(left, right, column) ? -1 : SettledLess(right, left, column) ? 1 : 0;
    };
    connect(LezartLis->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LezartLisSelectItem(); });
    LezartLis->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* settledMenu = new QMenu(this);
    MnuUnlikvid = settledMenu->addAction(QStringLiteral("Likvidálás megszüntése"), this, &TAgKonyvel::MnuUnlikvidClick);
    MnuUnlikvid->setObjectName(QStringLiteral("MnuUnlikvid"));
    connect(LezartLis, &QWidget::customContextMenuRequested, this,
            [this, settledMenu](const QPoint& at) { settledMenu->popup(LezartLis->mapToGlobal(at)); });
    XListViewSzlev = List(settledPage, "XListViewSzlev", {QStringLiteral("Szállító száma"), QStringLiteral("Dátum")}, {90, 80});
    settledLayout->addWidget(LezartLis);
    settledLayout->addWidget(XListViewSzlev);
    Pages->addTab(settledPage, QStringLiteral("Lik&vidált számlák"));
    layout->addWidget(Pages);

    BtnUj = new TBtnUj(this);
    BtnUj->setObjectName(QStringLiteral("BtnUj"));
    BtnModos = new TBtnModos(this);
    BtnModos->setObjectName(QStringLiteral("BtnModos"));
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    layout->addLayout(CentredButtonRow({BtnUj, BtnModos, BtnLista, BtnRendben, BtnPardon}));
    EnableOnEnter(BtnLista, true, {Szamla});
    connect(BtnUj, &QPushButton::clicked, this, &TAgKonyvel::BtnUjClick);
    connect(BtnModos, &QPushButton::clicked, this, &TAgKonyvel::BtnModosClick);
    connect(BtnLista, &QPushButton::clicked, this, &TAgKonyvel::BtnListaClick);
    connect(BtnRendben, &QPushButton::clicked, this, &TAgKonyvel::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TAgKonyvel::BtnPardonClick);

    setContextMenuPolicy(Qt::CustomContextMenu);
    auto* windowMenu = new QMenu(this);
    MnuAtutalas = windowMenu->addAction(QStringLiteral("Átutalásos számlák"), this, [this] { SetInvoiceType(2); });
    MnuKeszpenz = windowMenu->addAction(QStringLiteral("Készpénzes számlák"), this, [this] { SetInvoiceType(8); });
    windowMenu->addSeparator();
    // A click toggles a checkable item's mark, so both marks are set outright; a second click on
    // the chosen item would otherwise clear it.
    MnuAr = windowMenu->addAction(QStringLiteral("Ár mezo"), this, [this] {
        editMode_ = 3;
        MnuAr->setChecked(true);
        MnuErtek->setChecked(false);
    });
    MnuErtek = windowMenu->addAction(QStringLiteral("Érték mezo"), this, [this] {
        editMode_ = 4;
        MnuAr->setChecked(false);
        MnuErtek->setChecked(true);
    });
    MnuAtutalas->setObjectName(QStringLiteral("MnuAtutalas"));
    MnuKeszpenz->setObjectName(QStringLiteral("MnuKeszpenz"));
    MnuAr->setObjectName(QStringLiteral("MnuAr"));
    MnuErtek->setObjectName(QStringLiteral("MnuErtek"));
    for (QAction* item : {MnuAtutalas, MnuKeszpenz, MnuAr, MnuErtek})
        item->setCheckable(true);
    MnuAr->setChecked(editMode_ == 3);
    MnuErtek->setChecked(editMode_ == 4);
    MnuAr->setVisible(!Ert().szllikvdev);
    MnuErtek->setVisible(!Ert().szllikvdev);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, windowMenu](const QPoint& at) { windowMenu->popup(mapToGlobal(at)); });

    PrfStd().ReadTextLines(QStringLiteral("renv03"), captions_, 19);
    saver_ = std::make_unique<vouchers::TTetelSave>();
    saver_->BindTables(man_.get());
    saver_->LoadProcessRules();
    // Sized once, because the grid is handed rows_.data() and a later resize could move the rows
    // away from under it. It has to precede ClearInvoice, which makes the first such call.
    rows_.resize(vouchers::kMaxItems);
    ClearInvoice();
    resize(760, 520);
}

// Stores the pair the constructor reads back, invoice type first and edit mode second.
TAgKonyvel::~TAgKonyvel()
{
    WaitForListing();
    uint8_t placement[2] = {uint8_t(invoiceType_), uint8_t(editMode_)};
    SaveFormPlacement(this, placement, 2);
}

// Blocks the caller until the thread has ended; the interruption request only asks it to stop
// early.
void TAgKonyvel::WaitForListing()
{
    if (!listing_)
        return;
    listing_->requestInterruption();
    listing_->wait();
}

// The type, 2 or 8, is what BtnListaClick and SzamlaExit search under. An invoice already loaded
// is kept when it changes.
void TAgKonyvel::SetInvoiceType(int type)
{
    invoiceType_ = type;
    setWindowTitle(captions_.value(type == 8 ? 1 : 0));
    MnuAtutalas->setChecked(type == 2);
    MnuKeszpenz->setChecked(type == 8);
}

// A window can be shown more than once; codeUsable_ lets the start-up below succeed only once.
void TAgKonyvel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (codeUsable_)
        return;
    SetInvoiceType(invoiceType_);
    const QString problem = ReadSettlementCode(man_->Mozgas(), Ert().szlevlikv, code_);
    if (!problem.isEmpty()) {
        PrfStd().Alert(problem);
        // Queued, so that the window closes after its show event has been dealt with.
        QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
        return;
    }
    codeUsable_ = true;
    BtnLista->setEnabled(false);
    BtnRendben->setEnabled(false);
    Szamla->setEnabled(false);
    BtnPardon->setFocus();
    Pages->setCurrentIndex(1);
    // The settled page stays hidden until the handler in StartListing has filled its list.
    Pages->setTabVisible(2, false);
    StartListing();
}

// Rereads the settled invoices from the beginning. A listing still running is waited for, so that
// two never run at once.
void TAgKonyvel::StartListing()
{
    LezartLis->ClearItems();
    WaitForListing();
    // The thread frees itself after its done handler, which may come after
    // the window is gone.
    Header->StartAnimation();
    listing_ = new TLezartThread([window = QPointer<TAgKonyvel>(this)](TXThread* sender) {
        if (!window)
            return;
        window->Header->StopAnimation();
        for (const TSettledEntry& entry : static_cast<TLezartThread*>(sender)->Entries)
            window->AddSettled(entry);
        window->Pages->setTabVisible(2, true);
    });
    listing_->start();
}

void TAgKonyvel::AddSettled(const TSettledEntry& entry)
{
    const QString name = man_->UgyfelName(DbText(entry.partner));
    LezartLis->AddItem(DbText(entry.number), {DateText(entry.date.data()), DbText(entry.partner),
                                               name.isEmpty() ? QStringLiteral("????") : name,
                                               Amount(entry.total, Sysr().kpkerekit)});
}

// Returning true keeps the key from the list itself. The mark is changed in the item and not
// through the view, so the repaint has to be asked for.
bool TAgKonyvel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SzlevLis && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && SzlevLis->ItemIndex() >= 0) {
        TXListItem& item = SzlevLis->Item(SzlevLis->ItemIndex());
        item.Checked = !item.Checked;
        SzlevLis->viewport()->update();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAgKonyvel::closeEvent(QCloseEvent* event)
{
    WaitForListing();
    QDialog::closeEvent(event);
}

// The pick list's choice is fetched when this window becomes active again. SzamlaExit is called
// directly, so a picked number goes through the same checks as a typed one.
void TAgKonyvel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !invoiceList_
        || !TakePickListChoice(invoiceList_->lista->ExitCode))
        return;
    Szamla->SetText(DbText(pickedInvoice_.bszam, 8));
    SzamlaExit();
}

// The grid is emptied by a row count of 0, while rows_ keeps its full size. invoiceLoaded_ has to
// fall as well, or SzamlaExit would skip loading when the same number is entered again.
void TAgKonyvel::ClearInvoice()
{
    Szamla->SetText(QString());
    Szamla->SetPostScript(QString());
    Osszeg->SetText(QString());
    Osszeg->SetPostScript(QString());
    Ertek->SetText(QString());
    SzlevLis->ClearItems();
    Sztetel->ClearItems();
    notes_.clear();
    gathered_.clear();
    invoiceLoaded_ = false;
    amount_ = {};
    Tetel->Execute(rows_.data(), 0, true, sizeof(TGridRow), vouchers::kMaxItems);
}

void TAgKonyvel::BtnListaClick()
{
    if (SIOLastName() != Szamla->objectName())
        return;
    if (!invoiceList_) {
        invoiceList_ = std::make_unique<TBizfejLis>(this);
        // The pick list walks a cursor of its own under its filter.
        man_->ForceNew = true;
        invoiceFile_ = man_->Bizfej();
        // Reset at once, so that only the Bizfej call above gets a file of its own.
        man_->ForceNew = false;
        invoiceList_->lista->AssignTopFile(invoiceFile_);
        invoiceList_->SetPartnerFile(man_->Ugyfel());
        invoiceList_->lista->FilterOptions |= TLstd::foFilter;
        invoiceList_->lista->OnLsFilter = [this](TLstd* sender, uint8_t phase) {
            return phase != TLstd::lsData
                || OfferedInvoice(*man_, *static_cast<const THeader*>(sender->Buffer), code_.clearing);
        };
    }
    // Set at each opening, since the invoice type may have changed since the last one.
    invoiceFile_->SetWhere(QStringLiteral("(btip=%1) and (etip<>2) and (stat=1)").arg(invoiceType_));
    std::memset(&pickedInvoice_, 0, sizeof pickedInvoice_);
    // The list opens at the typed number (type, number, no date).
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    // For type 2 and number "123" the key is the byte 2, "123" with five blanks, then zeros.
    key[0] = uint8_t(invoiceType_);
    std::memcpy(key + 1, TPrfStdFields::ToDbText(Szamla->Text().trimmed()).leftJustified(8, ' ', true).constData(), 8);
    invoiceList_->lista->PositionAt(*invoiceFile_, 0, key, sizeof key, &pickedInvoice_, sizeof pickedInvoice_);
    // PositionAt was given this record as its buffer, so it is emptied again before the list
    // receives it for the choice.
    std::memset(&pickedInvoice_, 0, sizeof pickedInvoice_);
    invoiceList_->lista->Execute(&pickedInvoice_);
}

// Gives false for an unknown number or an invoice with stat 0, which also stops Gather. A settled
// invoice is reported but gives true, without being loaded.
bool TAgKonyvel::SzamlaExit()
{
    // Going to the pick list or giving up checks nothing, nor does the
    // field being disabled by the mode it leaves.
    const QWidget* next = QApplication::focusWidget();
    if (mode_ != 1 || !Szamla->isEnabled() || next == BtnLista || next == BtnPardon)
        return true;
    const QByteArray number = TPrfStdFields::ToDbText(Szamla->Text().trimmed()).leftJustified(8, ' ', true);
    // Leaving the field with the same number keeps the loaded invoice, and with it the marks
    // already set in SzlevLis.
    if (invoiceLoaded_ && std::memcmp(invoice_.bszam, number.constData(), 8) == 0)
        return true;
    THeader invoice;
    if (!FindInvoice(man_->Bizfej(), uint8_t(invoiceType_), number, invoice)) {
        PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), Szamla->Text().trimmed());
        return false;
    }
    if (invoice.stat == 0) {
        PrfStd().Alert(QStringLiteral("rsNoModStat=Érvénytelen bizonylat, vagy lekönyvelt -nem módosítható"),
                       Szamla->Text().trimmed());
        return false;
    }
    if (IsSettled(man_->Bizfej(), invoice)) {
        PrfStd().Alert(QStringLiteral("rsSzlevlikvExist=Likvidált számla"), Szamla->Text().trimmed());
        return true;
    }
    invoice_ = invoice;
    SzamlaPostLoad();
    SzlevLis->setFocus();
    return true;
}

// Serves a new settlement and a change alike. For a partner without a name it returns before
// invoiceLoaded_ and amount_ are set.
void TAgKonyvel::SzamlaPostLoad()
{
    const QString partner = man_->UgyfelName(DbText(invoice_.ugyf, 6));
    if (partner.isEmpty())
        return;
    invoiceLoaded_ = true;
    Szamla->SetPostScript(partner);
    amount_ = AmountToSettle(*man_, Ert(), invoice_, code_.clearing);
    Osszeg->SetText(Amount(amount_.amount, Sysr().kpkerekit));
    // With 400000 to settle and a currency total of 1000, the postscript shows 1000, the currency
    // and, in brackets, 400 for one unit of it. A total of 0 leaves it empty and keeps the
    // division from running.
    Osszeg->SetPostScript(amount_.currencyTotal == 0
                              ? QString()
                              : Amount(amount_.currencyTotal, Sysr().kpdevker) + u' ' + DbText(amount_.currency) + QStringLiteral(" (")
                                  + Amount(amount_.amount / amount_.currencyTotal, Sysr().kpdevker) + u')');
    // A change works on the rows already stored, so no candidate notes are offered.
    if (mode_ != 1)
        return;
    SzlevLis->ClearItems();
    notes_ = CandidateNotes(*man_, invoice_);
    // Row i of SzlevLis stands for notes_[i]. SzlevLisChange and CheckedNotes rely on this, so the
    // list must keep the order in which it is filled.
    for (const THeader& note : notes_)
        SzlevLis->AddItem(DbText(note.bszam, 8), {DbText(note.LBszam, 25), DateText(note.bdatum)});
    if (!notes_.empty()) {
        SzlevLis->SetItemIndex(0);
        SzlevLisChange();
    }
}

// Shows the lines of the current note; without a valid current row the line list stays empty.
void TAgKonyvel::SzlevLisChange()
{
    const int index = SzlevLis->ItemIndex();
    Sztetel->ClearItems();
    if (index < 0 || index >= int(notes_.size()))
        return;
    THeader note = notes_[size_t(index)];
    for (const TGatheredRow& row : SettlementRows(*man_, note))
        Sztetel->AddItem(DbText(row.article), {DbText(row.name), Amount(row.quantity, Sysr().kpmenytiz),
                                               Amount(row.value, Sysr().kpkerekit)});
}

std::vector<THeader> TAgKonyvel::CheckedNotes() const
{
    std::vector<THeader> checked;
    for (int i = 0; i < int(notes_.size()) && i < SzlevLis->ItemCount(); ++i)
        if (SzlevLis->Item(i).Checked)
            checked.push_back(notes_[size_t(i)]);
    return checked;
}

// One button for two steps: in mode 0 it opens the invoice field for a new settlement, in mode 1
// it gathers the checked notes. In mode 2 it does nothing.
void TAgKonyvel::BtnUjClick()
{
    if (mode_ == 0) {
        ClearInvoice();
        BtnModos->setEnabled(false);
        BtnRendben->setEnabled(false);
        Szamla->setEnabled(true);
        Szamla->setFocus();
        mode_ = 1;
        SzlevLis->setEnabled(true);
        Sztetel->setEnabled(true);
        Pages->setCurrentIndex(1);
        return;
    }
    if (mode_ == 1)
        Gather();
}

// With a single candidate note there is nothing to choose, so it is checked on leaving the grid,
// and BtnRendbenClick then finds it through CheckedNotes.
void TAgKonyvel::TetelExit()
{
    if (SzlevLis->ItemCount() == 1) {
        SzlevLis->Item(0).Checked = true;
        SzlevLis->viewport()->update();
    }
}

// The inputs are locked first: BtnRendbenClick reads the check marks again when posting, so they
// must stay as they were when the rows were gathered.
void TAgKonyvel::Gather()
{
    BtnLista->setEnabled(false);
    SzlevLis->setEnabled(false);
    Sztetel->setEnabled(false);
    BtnUj->setEnabled(false);
    if (!invoiceLoaded_ && !SzamlaExit())
        return;
    // The qualified name reaches the free function, which this method's own name hides. Missing
    // notes are reported one by one, and the gathered rows still go to the grid.
    const TGathering gathering = settlement::Gather(*man_, CheckedNotes(), Sysr().aglikvsort);
    for (const QString& number : gathering.missing)
        PrfStd().Alert(QStringLiteral("rsNoexist=Nem létezik"), number);
    ShowRows(gathering.rows);
}

// Gathering and changing both end here. gathered_ keeps all the rows, even those that do not fit
// into rows_, because Rogzitheto checks its size against the row limit and GridRows takes the line
// counts from it.
void TAgKonyvel::ShowRows(const std::vector<TGatheredRow>& rows)
{
    gathered_ = rows;
    if (const QString failure = RowLimitFailure(rows.size()); !failure.isEmpty())
        PrfStd().ShowMsg(failure);
    const int count = int(std::min<size_t>(rows.size(), rows_.size()));
    for (int n = 0; n < count; ++n) {
        TGridRow& row = rows_[size_t(n)];
        std::memset(&row, 0, sizeof row);
        // The text fields have a fixed width: a shorter text is padded with blanks, a longer one
        // is cut by the copy.
        std::memcpy(row.article, rows[size_t(n)].article.leftJustified(8, ' ').constData(), 8);
        std::memcpy(row.name, rows[size_t(n)].name.leftJustified(40, ' ').constData(), 40);
        row.quantity = rows[size_t(n)].quantity;
        row.value = rows[size_t(n)].value;
        // A value of 1000 for 4 gives 250; a quantity of 0 or below gives 0 instead of a division.
        row.price = row.quantity > 0 ? float(row.value / row.quantity) : 0;
        std::memcpy(row.unit, rows[size_t(n)].unit.leftJustified(2, ' ').constData(), 2);
        row.currencyValue = rows[size_t(n)].currencyValue;
    }
    Tetel->Execute(rows_.data(), count, true, sizeof(TGridRow), vouchers::kMaxItems);
    Pages->setCurrentIndex(0);
    TetelEnter();
    Rogzitheto();
}

// Article, name and quantity are no tab stops. Whether price or value is one follows the edit
// mode, so that Tab leads to the figure that is typed and passes the one worked out from it.
void TAgKonyvel::TetelEnter()
{
    for (int col : {0, 1, 2})
        Tetel->SetTabStop(col, false);
    Tetel->SetTabStop(kColCurrency, Ert().szllikvdev);
    Tetel->SetTabStop(kColPrice, editMode_ == 3);
    Tetel->SetTabStop(kColValue, editMode_ == 4);
    if (Tetel->DataRowCount() > 0)
        Tetel->Modosit(TXGrid::mdModify);
}

// FillVar comes first, as it brings the grid's contents into rows_, from which the copy is made. A
// grid row has no line count, so that is taken from gathered_ by position, or is 1 where there is
// none.
std::vector<TGatheredRow> TAgKonyvel::GridRows()
{
    Tetel->FillVar();
    std::vector<TGatheredRow> rows;
    for (int n = 0; n < Tetel->DataRowCount() && n < int(rows_.size()); ++n) {
        const TGridRow& grid = rows_[size_t(n)];
        TGatheredRow row;
        row.article = QByteArray(grid.article, 8);
        row.name = QByteArray(grid.name, 40);
        row.quantity = grid.quantity;
        row.value = grid.value;
        row.unit = QByteArray(grid.unit, 2);
        row.currencyValue = grid.currencyValue;
        row.lines = n < int(gathered_.size()) ? gathered_[size_t(n)].lines : 1;
        rows.push_back(row);
    }
    return rows;
}

// Run after the rows or their values change. Saving opens only if the sum agrees with the amount
// to settle and the number of gathered rows is within the limit.
void TAgKonyvel::Rogzitheto()
{
    const double total = RowsTotal(GridRows());
    Ertek->SetText(Amount(total, Sysr().kpkerekit));
    BtnRendben->setEnabled(RowLimitFailure(gathered_.size()).isEmpty() && TotalsAgree(total, amount_.amount));
}

bool TAgKonyvel::TetelMezoExit(int col, int row)
{
    Tetel->FillVar();
    // The grid counts its data rows from 1, rows_ from 0.
    const int n = row - 1;
    if (n < 0 || n >= Tetel->DataRowCount())
        return true;
    TGridRow& grid = rows_[size_t(n)];
    // The row gets its share of the amount: with 400000 for a currency total of 1000, a currency
    // value of 250 gives 100000.
    if (col == kColCurrency && amount_.currencyTotal != 0)
        grid.value = Rounded(amount_.amount * grid.currencyValue / amount_.currencyTotal, Sysr().kpmenytiz);
    // In mode 3 the price leads, so 4 at 25.5 gives 102. In mode 4 the value leads and the price
    // follows, except that a quantity of 0 or below leaves the price as it is.
    if (editMode_ == 3)
        grid.value = Rounded(double(grid.quantity) * grid.price, Sysr().kpkerekit);
    else if (grid.quantity > 0)
        grid.price = float(grid.value / grid.quantity);
    // The results must reach the grid before the total is taken: Rogzitheto calls FillVar again,
    // which would otherwise bring back the old cells.
    Tetel->FillGrid(Tetel->DataRowCount());
    Rogzitheto();
    return true;
}

// Partial sums belong to the value column: entering it notes the row, counted from 0, for
// MnuPartClick, and entering another column turns the menu item off.
void TAgKonyvel::TetelMezoEnter(int col, int row)
{
    if (col == kColValue) {
        Rogzitheto();
        MnuPart->setEnabled(true);
        partRow_ = row - 1;
        return;
    }
    if (col == kColPrice && editMode_ == 3)
        TetelMezoExit(col, row);
    MnuPart->setEnabled(false);
}

// Works the values out on a copy and takes back nothing but the values, so the prices are not
// touched here. Without a currency total there is nothing to share out by.
void TAgKonyvel::MnuHomeDavCalcClick()
{
    if (amount_.currencyTotal == 0)
        return;
    std::vector<TGatheredRow> rows = GridRows();
    ValuesFromCurrency(rows, amount_, Sysr().kpmenytiz);
    for (size_t n = 0; n < rows.size(); ++n)
        rows_[n].value = rows[n].value;
    Tetel->FillGrid(int(rows.size()));
    Rogzitheto();
}

// A row gathered from a single line has no parts to add up, so nothing is asked. Otherwise the sum
// entered replaces the row's value.
void TAgKonyvel::MnuPartClick()
{
    const std::vector<TGatheredRow> rows = GridRows();
    if (partRow_ < 0 || partRow_ >= int(rows.size()) || rows[size_t(partRow_)].lines < 2)
        return;
    double sum = 0;
    // Cancelling leaves the value as it was.
    if (!AskPartialSums(this, rows[size_t(partRow_)].lines, sum))
        return;
    rows_[size_t(partRow_)].value = Rounded(sum, Sysr().kpkerekit);
    Tetel->FillGrid(int(rows.size()));
    Rogzitheto();
}

void TAgKonyvel::BtnRendbenClick()
{
    const std::vector<TGatheredRow> rows = GridRows();
    // Checked once more on the grid's present contents, since a cell may have been edited after
    // the button was enabled.
    if (!TotalsAgree(RowsTotal(rows), amount_.amount)) {
        BtnRendben->setEnabled(false);
        return;
    }
    // A failed change returns with mode_ and the rows as they were, so it can be corrected and
    // tried again. After a successful one the whole settled list is read anew, while a new posting
    // only adds its own row.
    if (mode_ == 2) {
        QString message;
        if (!ChangeSettlement(*saver_, *man_, changing_, rows, message)) {
            PrfStd().Alert(message);
            return;
        }
        mode_ = 0;
        BtnUj->setEnabled(true);
        BtnModos->setEnabled(true);
        BtnRendben->setEnabled(false);
        BtnLista->setEnabled(false);
        StartListing();
        return;
    }
    const TPosting posting = PostSettlement(*saver_, *man_, invoice_, CheckedNotes(), code_, rows,
                                            uint8_t(PrgIni().UserNumber));
    if (posting.result == TPostResult::Failed) {
        PrfStd().Alert(posting.message);
        return;
    }
    // Failed has returned above and keeps the entry open. Posted adds the new row; for another
    // result the message is shown here, unless the saver shows messages itself and has one.
    if (posting.result == TPostResult::Posted)
        AddSettled({QByteArray(posting.settlement.bszam, 8),
                    {posting.settlement.bdatum[0], posting.settlement.bdatum[1], posting.settlement.bdatum[2]},
                    QByteArray(posting.settlement.ugyf, 6), posting.settlement.ertek});
    else if (!saver_->ShowMessages || saver_->LastMessage.isEmpty())
        PrfStd().Alert(posting.message);
    // Must be 0 before BtnUjClick, which then clears the window for the next invoice; in mode 1
    // the same call would gather again.
    mode_ = 0;
    BtnUj->setEnabled(true);
    BtnModos->setEnabled(true);
    BtnRendben->setEnabled(false);
    BtnLista->setEnabled(false);
    BtnUjClick();
}

// Finds the record behind the selected row by rebuilding its key from the number and date shown.
// Gives false without a selection, with a date that does not have three parts, or when the exact
// read finds nothing.
bool TAgKonyvel::SelectedSettlement(THeader& settlement) const
{
    const int index = LezartLis->ItemIndex();
    if (index < 0)
        return false;
    TDate3 date;
    if (!ParseDate(LezartLis->ItemText(index, 1), date))
        return false;
    THeader key = vouchers::ZeroHeader();
    key.btip = kSettlementType;
    const QByteArray number = TPrfStdFields::ToDbText(LezartLis->ItemText(index, 0)).leftJustified(8, ' ', true);
    std::memcpy(key.bszam, number.constData(), 8);
    std::memcpy(key.bdatum, date.data(), 3);
    uint8_t buffer[255] = {};
    // The key is copied as the first bytes of the header, so type, number and date have to lead
    // that record in key order.
    std::memcpy(buffer, &key, vouchers::kVoucherKeyLength);
    return man_->Bizfej()->btrv(engine::op::kGetEqual, &settlement, 0, buffer);
}

// The link takes two steps: from the settlement to its invoice, then from the invoice to its
// notes.
void TAgKonyvel::LezartLisSelectItem()
{
    XListViewSzlev->ClearItems();
    THeader settlement, invoice;
    if (!SelectedSettlement(settlement) || !InvoiceOf(man_->Bizfej(), settlement, invoice))
        return;
    for (const THeader& note : NotesOf(man_->Bizfej(), invoice))
        XListViewSzlev->AddItem(DbText(note.bszam, 8), {DateText(note.bdatum)});
}

void TAgKonyvel::BtnModosClick()
{
    THeader settlement, invoice;
    if (mode_ != 0 || !SelectedSettlement(settlement) || !InvoiceOf(man_->Bizfej(), settlement, invoice))
        return;
    changing_ = settlement;
    invoice_ = invoice;
    Szamla->SetText(DbText(invoice.bszam, 8));
    // Set before SzamlaPostLoad, which in mode 1 would go on to load candidate notes. That call in
    // turn precedes ShowRows, whose total is compared with the amount_ it sets.
    mode_ = 2;
    SzamlaPostLoad();
    BtnUj->setEnabled(false);
    BtnModos->setEnabled(false);
    BtnLista->setEnabled(false);
    ShowRows(SettlementRows(*man_, settlement));
}

void TAgKonyvel::MnuUnlikvidClick()
{
    THeader settlement;
    if (!SelectedSettlement(settlement))
        return;
    // The row is noted before the reversal and deleted only after it succeeds, so a failure leaves
    // the list unchanged.
    const int index = LezartLis->ItemIndex();
    QString message;
    if (!ReverseSettlement(*saver_, *man_, settlement, message)) {
        PrfStd().Alert(message);
        return;
    }
    LezartLis->DeleteItem(index);
    XListViewSzlev->ClearItems();
}

// Closes the window when idle, otherwise gives up the entry. The invoice and rows stay on display
// until BtnUjClick clears them or BtnModosClick replaces them.
void TAgKonyvel::BtnPardonClick()
{
    if (mode_ == 0) {
        close();
        return;
    }
    // Comes before the focus moves, so that SzamlaExit, run as the field is left, returns without
    // checking anything.
    mode_ = 0;
    BtnUj->setEnabled(true);
    BtnModos->setEnabled(true);
    // The field loses its focus with its state: the keys go on to "&Pardon".
    BtnPardon->setFocus();
    Szamla->setEnabled(false);
}

// The caller need not delete the window: WA_DeleteOnClose, set in the constructor, frees it on
// closing.
QWidget* CreateAgKonyvel(QWidget* owner) { return new TAgKonyvel(owner ? owner->window() : nullptr); }

} // namespace settlement
