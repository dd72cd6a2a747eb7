/*
 * Runs the voucher header window: it shows stored headers, steps through them, and starts or
 * changes a voucher before handing over to the item window. Header is the record on show and
 * EditMode the state: 0 browsing, 1 a new voucher, 2 a change. form_out turns a mode into enabled
 * and disabled controls, and its mode 3 locks the window while the rows are open. SavedHeader
 * holds what a cancelled entry goes back to, and a CurrentPosition of 0 means the header on show
 * has no stored record behind it.
 */
#include "app/voucherentry/TBizfejForm.h"

#include "app/exchange/TGandrozDLL.h"
#include "app/exchange/ecr/TEcr.h"
#include "app/frames/functions/UserParamMenu.h"
#include "app/print/TSzamla.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/records/users/TUserRights.h"
#include "app/voucherentry/EInvoiceExport.h"
#include "app/voucherentry/TBizInfoForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/voucherentry/TCikkInfoForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/VoucherPlugins.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using namespace vouchers;

namespace {

// The index in this list is the type number kept in the btip and htip fields, so entries must not
// be reordered. BuildControls passes the count, 15, by hand, and ShowHeader tests against 14, the
// last index.
const char* const kVoucherTypes[] = {
    "0 - Egyéb bizonylat", "1 - Vevő számla", "2 - Szállító számla", "3 - Vevő jóváírás", "4 - Szállító terhelés",
    "5 - Egyéb jóváírás", "6 - Egyéb terhelés", "7 - Pénztár jóváírás", "8 - Pénztár terhelés", "9 - Stornó",
    "10 - Megrendelő (Vevő)", "11 - Megrendelő (Szállító)", "12 - Szállítólevél (Ki)", "13 - Szállítólevél (Be)",
    "14 - Tervezési bizonylat"};
// The index is the stored fizmo value; the count of 11 in BuildControls and the limit of 10 in
// ShowHeader go with it.
const char* const kPaymentModes[] = {
    "0 - Nincs kitöltve", "1 - Kp. felvételi utalvány", "2 - Csekk", "3 - Készpénz", "4 - Átutalási megbízás",
    "5 - Beszedési megbízás", "6 - Azonnali inkasszó", "7 - Terv szerinti inkasszó", "8 - Elszámolási utalvány",
    "9 - Belső ügykezelés", "10 - Bank/hitelkártya"};

// The caller vouches for count: the pointer carries no length, so a count above the list's size
// reads past its end.
QComboBox* Combo(const char* const* items, int count, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < count; ++i)
        combo->addItem(QString::fromUtf8(items[i]));
    return combo;
}

QLineEdit* Field(int width, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(width);
    return edit;
}

// The array size comes from the field's type, so a fixed-width field without a closing zero is
// read whole and no further. The padding blanks are trimmed off.
template <size_t N>
QString Text(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, N)).trimmed();
}

// Bytes 24, 1, 5 give "24.01.05". A month of zero stands for no date and gives an empty text.
QString Date3Text(const uint8_t* date)
{
    if (date[1] == 0)
        return {};
    return QStringLiteral("%1.%2.%3").arg(date[0], 2, 10, QLatin1Char('0')).arg(date[1], 2, 10, QLatin1Char('0'))
        .arg(date[2], 2, 10, QLatin1Char('0'));
}

// A 4-byte date: the century first.
QString Date4Text(const uint8_t* date)
{
    // Tested here as well, since an empty date would otherwise show its century alone as "00".
    // Bytes 20, 24, 1, 5 give "2024.01.05".
    if (date[2] == 0)
        return {};
    return QStringLiteral("%1%2").arg(date[0], 2, 10, QLatin1Char('0')).arg(Date3Text(date + 1));
}

// The record begins with its own key, the type byte first, so the first 12 bytes are enough to
// find the voucher again. showEvent copies them back the same way.
QByteArray VoucherKey(const schema::BIZFEJ_Record& header)
{
    return QByteArray(reinterpret_cast<const char*>(&header), 12);
}

} // namespace

TBizfejForm::TBizfejForm(QWidget* owner) : QMainWindow(owner), items_(std::make_unique<vouchers::TItems>())
{
    setObjectName(QStringLiteral("BizfejForm"));
    // Closing deletes the window, so it has to be created with new, and a pointer kept to it is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bizonylatok"));
    BuildControls();
    BuildMenus();
    BindFieldExits();
    BindCommands();
    // Comes last because it fills the parameter menu and ticks a command, both of which BuildMenus
    // has to have made.
    FormCreate();
}

TBizfejForm::~TBizfejForm()
{
    FormDestroy();
}

void TBizfejForm::BuildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    XPageControl1 = new QTabWidget(central);
    XPageControl1->setObjectName(QStringLiteral("XPageControl1"));
    layout->addWidget(XPageControl1);

    auto* basic = new QWidget;
    auto* basicLayout = new QHBoxLayout(basic);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    basicLayout->addLayout(left);
    basicLayout->addLayout(right);
    // The box is made without a parent; the column's layout hands it to the page when it is added.
    auto group = [](const QString& title, QVBoxLayout* column) {
        auto* box = new QGroupBox(title);
        column->addWidget(box);
        return new QFormLayout(box);
    };
    QFormLayout* voucher = group(QStringLiteral("&Bizonylat"), left);
    btip = Combo(kVoucherTypes, 15, basic);
    bszam = Field(8, basic);
    bdatEvHoNap = Field(10, basic);
    // Marks the voucher date as a three-byte date. The other date fields on these pages are filled
    // from four-byte dates that carry the century.
    bdatEvHoNap->setProperty(kDate3FieldProperty, true);
    bizertek = new QLabel(basic);
    bizertek->setObjectName(QStringLiteral("bizertek"));
    voucher->addRow(QStringLiteral("Típus:"), btip);
    voucher->addRow(QStringLiteral("Szám:"), bszam);
    voucher->addRow(QStringLiteral("Dátum:"), bdatEvHoNap);
    voucher->addRow(QStringLiteral("Érték:"), bizertek);
    QFormLayout* partner = group(QStringLiteral("Ü&gyfél"), left);
    ugyf = Field(6, basic);
    ugyfNev = new QLabel(basic);
    ugyfCim = new QLabel(basic);
    partner->addRow(QStringLiteral("Kód:"), ugyf);
    partner->addRow(ugyfNev);
    partner->addRow(ugyfCim);
    QFormLayout* currency = group(QStringLiteral("De&viza"), left);
    // The box around the form layout is kept, so that mezo_allapot can hide the whole group with
    // its title.
    currencyGroup_ = currency->parentWidget();
    devizaIO = Field(3, basic);
    currency->addRow(QStringLiteral("Deviza:"), devizaIO);
    devVetel = new QLabel(basic);
    devEladas = new QLabel(basic);
    currency->addRow(QStringLiteral("Vétel:"), devVetel);
    currency->addRow(QStringLiteral("Eladás:"), devEladas);
    QFormLayout* payment = group(QStringLiteral("&Fizetés"), right);
    fizmo = Combo(kPaymentModes, 11, basic);
    fdatEvHoNap = Field(10, basic);
    payment->addRow(QStringLiteral("Mód:"), fizmo);
    payment->addRow(QStringLiteral("Határideje:"), fdatEvHoNap);
    QFormLayout* store = group(QStringLiteral("Rak&tár"), right);
    warehouseGroup_ = store->parentWidget();
    kulso_rakt = Field(6, basic);
    raktNev = new QLabel(basic);
    store->addRow(QStringLiteral("Raktár:"), kulso_rakt);
    store->addRow(raktNev);
    QFormLayout* reference = group(QStringLiteral("&Hivatkozás"), right);
    htip = Combo(kVoucherTypes, 15, basic);
    hszam = Field(8, basic);
    hdatEvHoNap = Field(10, basic);
    hivertek = new QLabel(basic);
    reference->addRow(QStringLiteral("Típus:"), htip);
    reference->addRow(QStringLiteral("Szám:"), hszam);
    reference->addRow(QStringLiteral("Dátum:"), hdatEvHoNap);
    reference->addRow(QStringLiteral("Érték:"), hivertek);
    // The spin button: its two arrows on one named box.
    auto* spinBox = new QWidget(basic);
    spinBox->setObjectName(QStringLiteral("SpinButton1"));
    auto* spin = new QVBoxLayout(spinBox);
    spin->setContentsMargins(0, 0, 0, 0);
    SpinUp = new QToolButton(spinBox);
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown = new QToolButton(spinBox);
    SpinDown->setArrowType(Qt::DownArrow);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    spin->addStretch();
    basicLayout->addWidget(spinBox);
    // Up goes to the previous voucher in key order, down to the next.
    connect(SpinUp, &QToolButton::clicked, this, [this] { Step(false); });
    connect(SpinDown, &QToolButton::clicked, this, [this] { Step(true); });
    XPageControl1->addTab(basic, QStringLiteral("Alapa&datok"));

    auto* other = new QWidget;
    auto* otherLayout = new QVBoxLayout(other);
    auto* datesBox = new QGroupBox(QStringLiteral("Dá&tumok"), other);
    auto* dates = new QFormLayout(datesBox);
    edatEvHoNap = Field(10, other);
    tdatEvHoNap = Field(10, other);
    kdatEvHoNap = Field(10, other);
    dates->addRow(QStringLiteral("Beérkezés:"), edatEvHoNap);
    dates->addRow(QStringLiteral("Teljesítés:"), tdatEvHoNap);
    dates->addRow(QStringLiteral("Könyvelés (analitika):"), kdatEvHoNap);
    auto* moreBox = new QGroupBox(QStringLiteral("Eg&yéb rögzítési tulajdonságok"), other);
    auto* more = new QFormLayout(moreBox);
    mszamkod = Field(12, other);
    TelepKod = Field(1, other);
    // Shown for reading: the field is also left out of DataFields, so form_out does not touch it.
    TelepKod->setReadOnly(true);
    LBszam = Field(25, other);
    SzamlaTip = new QComboBox(other);
    SzamlaTip->addItems(QualificationItems(Ert().gongyszlev));
    kereskedo = Field(6, other);
    more->addRow(QStringLiteral("Munkaszám:"), mszamkod);
    mszamNev = new QLabel(other);
    more->addRow(QString(), mszamNev);
    more->addRow(QStringLiteral("Telep:"), TelepKod);
    more->addRow(QStringLiteral("Idegen kód:"), LBszam);
    more->addRow(QStringLiteral("Minősítés:"), SzamlaTip);
    more->addRow(QStringLiteral("Kereskedő:"), kereskedo);
    kereskedoNev = new QLabel(other);
    more->addRow(QString(), kereskedoNev);
    auto* statsBox = new QGroupBox(QStringLiteral("Statisztika"), other);
    auto* stats = new QFormLayout(statsBox);
    Paritas = new QComboBox(other);
    Fuvar = new QComboBox(other);
    stats->addRow(QStringLiteral("Paritás:"), Paritas);
    stats->addRow(QStringLiteral("Fuvar:"), Fuvar);
    otherLayout->addWidget(datesBox);
    otherLayout->addWidget(moreBox);
    otherLayout->addWidget(statsBox);
    XPageControl1->addTab(other, QStringLiteral("&Egyéb adatok"));
    XPageControl1->addTab(BuildFilingPage(), QStringLiteral("&Iktatószámok"));
    UserForm = new TUserForm;
    UserForm->setObjectName(QStringLiteral("UserForm"));
    XPageControl1->addTab(UserForm, QStringLiteral("Felhasználói adatok"));
    // Pages are addressed by number: 3 is the user data page here, and BtnRendbenClick takes 2 for
    // the filing page. A page inserted before these shifts both.
    XPageControl1->setTabVisible(3, Sysr().bizfield);

    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(central);
    BtnModos = new TBtnModos(central);
    BtnLista = new TBtnLista(central);
    BtnRendben = new TBtnRendben(central);
    BtnPardon = new TBtnPardon(central);
    buttons->addStretch();
    for (TXButton* button : {BtnUj, BtnModos, BtnLista, BtnRendben, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnUj, &QPushButton::clicked, this, [this] { BtnUjClick(); });
    connect(BtnModos, &QPushButton::clicked, this, [this] { BtnModosClick(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });
    setCentralWidget(central);

    NameObjects({{TelepKod, "TelepKod"}, {hivertek, "hivertek"}, {Paritas, "Paritas"}, {Fuvar, "Fuvar"},
                 {statusBar(), "StatusBar"}});
    const char* const panels[] = {"Érvényes:", "Módosító:", "Módosítva:", "Tételszám:", "Sorszám:", "Iktatószám:"};
    // ShowHeader writes to the panels by these positions, so the captions here and the texts there
    // must keep the same order. The loop runs to the size of StatusPanels, which must not exceed
    // the number of captions.
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(QString::fromUtf8(panels[i]), this);
        statusBar()->addWidget(StatusPanels[i], 1);
    }
}

// The menus; their commands belong to the later parts of voucher entry and
// do nothing yet, except "Kilépés".
void TBizfejForm::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Adatállomány"));
    for (const char* caption : {"Rekord érvény&esítés", "Rekord érvény&telenítés", "Foglalás felszabadítás",
                                "Bizonylat hivatkozás", "Szállítólevél alapján készített számla",
                                "Rendelés alapján készített szállító, vagy számla",
                                "Anyagnorma szerinti bontás, anyagkiadás", "Anyagnorma szerinti bontás, anyagbevétel",
                                "Értékesítés, vagy bevétel bizományosi raktárból", "Szállítói rendelések",
                                "Tervezet alapján készített bizonylat", "Útonlévő raktárból bevételezés", "Bizonylat import", "Módosító", "Tulajdonos"})
        file->addAction(QString::fromUtf8(caption));
    Kilepes = file->addAction(QStringLiteral("Kilépés"));
    // Leaving goes through the cancel button's code, so during an entry the first click drops the
    // entry and a second one closes the window.
    connect(Kilepes, &QAction::triggered, this, [this] { BtnPardonClick(); });
    KarbanMenuItem = menuBar()->addMenu(QStringLiteral("&Karbantartó"));
    // Commands are looked up elsewhere by the captions written here, ampersand included, as
    // FormCreate does with "K&ontítrkód másolás". A caption changed here has to be changed there
    // too.
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Opciók"));
    for (const char* caption : {"&Számla készítés", "EDI üzenet", "Mail üzenet", "E-Szamla (XML)", "&Pénztárbizonylat", "Pénztár kipontozás",
                                "&Könyvelési utasítás", "Tétellista", "Termékdíj lista", "&Új partner", "Partner adatok módosítása",
                                "&Jóváírás/Terhelés lista", "&Bizonylat noteszlap", "Ü&gyfél notesz",
                                "K&ontítrkód másolás", "&Hivatkozás tételek"})
        options->addAction(QString::fromUtf8(caption));
    // Picked by position: an entry put before it in the list would take over the shortcut and the
    // printing.
    QAction* printVoucher = options->actions().front();  // "&Számla készítés"
    printVoucher->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(printVoucher, &QAction::triggered, this, [this] { PrintShownVoucher(this, Header); });
    QMenu* functions = menuBar()->addMenu(QStringLiteral("Fu&nkciók"));
    for (const char* caption : {"Szállítólevelek felnyitása/lezárása", "Fizetési határidő évszázad beírás",
                                "Tervezési bizonylat törlés", "Érték &másolás", "Szállítólevél tételek átrendezése",
                                "Napok száma fizetési határidőhöz", "Számla gyűjtő cikkre"})
        functions->addAction(QString::fromUtf8(caption));
}

void TBizfejForm::FormCreate()
{
    // The bare title, cut to 40 characters, is kept because later titles are built from it by
    // adding the parameter set; adding to the current title would pile up set names.
    keptCaption_ = windowTitle().left(40);
    plugins_ = std::make_unique<TVoucherPlugins>();
    data_ = std::make_unique<TDMFkw32>();
    // Made before the two information windows, which are given a reference to it.
    man_ = std::make_unique<TTopMan>();
    LoadCalendar(PrgIni().YearText, workCalendar_, false);
    try {
        TUserRights rights(PrgIni().ProgramDir);
        rights.Load();
        QString caption;
        LoadUserParamMenu(data_->Winpar(), rights, KarbanMenuItem, [this](QAction* item) { KarbanTetelClick(item); },
                          ParamSet, caption);
        setWindowTitle(keptCaption_ + u' ' + caption);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        // The window cannot be closed from within its constructor, so the close is queued. The
        // rest of the set-up still runs, since closeEvent uses itemWindow_ even in this case. The
        // mark also keeps closeEvent from storing the placement.
        MarkedForClosing = true;
        QTimer::singleShot(0, this, &QWidget::close);
    }
    // Read before the first show, which takes the position, the last parameter set and the last
    // voucher from it.
    ReadBinaryValue(objectName(), &placement_, sizeof placement_);
    Command(QStringLiteral("K&ontítrkód másolás"))->setChecked(placement_.CopyAccounts != 0);
    einvoiceTemplate_ = einvoice::ReadTemplate(PrgIni().DataDir);
    BizInfo = new TBizInfoForm(*man_, this);
    CikkInfo = new TCikkInfoForm(*man_, this);
    // The callback reads itemWindow_, which is created further down, so it must not be called
    // before FormCreate has ended. It passes the price for the whole base quantity along with that
    // quantity: ar 50 and alap 100 give 5000 and 100.
    CikkInfo->UnitPrice = [this](schema::CTORZS_Record& article) {
        TDiscountEntries bonus;
        return ArticleUnitPrice(article, double(article.ar) * article.alap, article.alap,
                                itemWindow_->CurrentMovement, nullptr, bonus);
    };
    CreateUserFields();
    itemWindow_ = new TFkv32Tet(this);
    EvszamJavDisable();
}

void TBizfejForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Everything below belongs to the first show; hiding and showing the window again must not
    // reload the voucher or reset the parameter set.
    if (!firstShow_)
        return;
    if (MarkedForClosing) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Made when a port is set and kept until closeEvent releases it.
    if (Ert().pgport != 0 && !cashRegister_)
        cashRegister_ = std::make_unique<exchange::TEcr>(nullptr, true);
    // Top and Left both zero count as no stored position.
    if (placement_.Top || placement_.Left)
        move(placement_.Left, placement_.Top);
    else
        CentreForm(this);
    if (!OpenedByCaller && PrgIni().UserNumber < 1)
        setWindowTitle(windowTitle() + QStringLiteral(" [SUPERVISOR]"));
    else if (!OpenedByCaller) {
        // The set chosen last time; the first one is current already.
        const QList<QAction*> sets = KarbanMenuItem->actions();
        // The stored index may be older than the menu: with 3 sets, an index of 4 is ignored and
        // the first set stays. Index 0 needs no work, as that set is already loaded.
        if (placement_.ParamSetIndex > 0 && placement_.ParamSetIndex < sets.size()) {
            QAction* item = sets[placement_.ParamSetIndex];
            ChooseParamSet(item->data().toString());
            item->setChecked(true);
            setWindowTitle(keptCaption_ + QStringLiteral(" [") + item->data().toString() + u']');
        }
    }
    // A window opened by a caller does not go back to the last voucher. It needs a parameter set,
    // given or chosen, and closes with a message when there is none; otherwise RunStartAction
    // decides what happens next.
    if (OpenedByCaller) {
        firstShow_ = false;
        if (ParamSetGiven) {
            setWindowTitle(keptCaption_ + QStringLiteral(" [") + Text(ParamSet.nev) + u']');
        } else if (!ChooseCallerParamSet()) {
            PrfStd().Alert(Tr(QStringLiteral("rsNouserparam=Nincs a felhasználónak paramétere")));
            MarkedForClosing = true;
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        mezo_allapot();
        RunStartAction();
        return;
    }
    mezo_allapot();
    // The last voucher shown, else the first one.
    std::memcpy(&Header, placement_.LastVoucherKey, 12);
    uint8_t key[255] = {};
    std::memcpy(key, placement_.LastVoucherKey, 12);
    // A stored type of 99 skips the lookup. In that case, or when the last voucher is gone, the
    // first voucher of the file is taken, and an empty file leaves a blank header.
    if (Header.btip == 99 || !data_->Bizfej().btrv(engine::op::kGetEqual, &Header, 0, key)) {
        std::memset(key, 0, sizeof key);
        if (!data_->Bizfej().btrv(engine::op::kGetFirst, &Header, 0, key))
            Header = {};
    }
    // Taken right after the read, because it is the position of the file's current record, and
    // another read of the file would move it.
    data_->Bizfej().GetPosition(CurrentPosition);
    // The type choice starts from the voucher shown, so stepping and new vouchers stay with its
    // type until another is chosen.
    ChosenType = Header.btip;
    ShowHeader();
    form_out(0);
    // An alap of 0 asks for the voucher type first. The dialog is modal, so it is queued to open
    // after this window has been shown.
    if (ParamSet.alap == 0 && !ParamSetGiven)
        QTimer::singleShot(0, this, [this] { KarbanMenu(); });
    firstShow_ = false;
}

// The currency and warehouse groups as the parameter set has them.
void TBizfejForm::mezo_allapot()
{
    // A setting of 0 hides the group. FormSet opens the field at 2 alone, so a 1 shows it for
    // reading.
    currencyGroup_->setVisible(ParamSet.deviza != 0);
    warehouseGroup_->setVisible(ParamSet.kulsrakt != 0);
}

// The voucher's value, in the number format of the item window's totals.
void TBizfejForm::ShowValue() { bizertek->setText(TPrfStdNumbers::FloatToNumStr(Header.ertek, Sysr().kpkerekit)); }

QList<QWidget*> TBizfejForm::DataFields() const
{
    // The order matters: FirstFocus puts the cursor into the first enabled field of this list.
    // form_out first disables whatever is listed, so an input left out would stay open while
    // browsing.
    return {btip, bszam, bdatEvHoNap, ugyf, devizaIO, fizmo, fdatEvHoNap, kulso_rakt, htip, hszam, hdatEvHoNap,
            edatEvHoNap, tdatEvHoNap, kdatEvHoNap, mszamkod, LBszam, SzamlaTip, kereskedo, Paritas, Fuvar};
}

void TBizfejForm::ShowHeader()
{
    // A type beyond the list is shown as the first entry; the record itself keeps its value. The
    // payment mode and the reference type are handled alike.
    btip->setCurrentIndex(Header.btip <= 14 ? Header.btip : 0);
    bszam->setText(Text(Header.bszam));
    bdatEvHoNap->setText(Date3Shown(Header.bdatum));
    fizmo->setCurrentIndex(Header.fizmo <= 10 ? Header.fizmo : 0);
    fdatEvHoNap->setText(Date4Text(Header.fdatum));
    htip->setCurrentIndex(Header.htip <= 14 ? Header.htip : 0);
    hszam->setText(Text(Header.hszam));
    hdatEvHoNap->setText(Date4Text(Header.hdatum));
    edatEvHoNap->setText(Date4Text(Header.edatum));
    tdatEvHoNap->setText(Date4Text(Header.tdatum));
    kdatEvHoNap->setText(Date4Text(Header.kdatum));
    ugyf->setText(Text(Header.ugyf));
    // Fills Partner from the code in Header, so it has to come before the name and address below.
    ReadPartner();
    ugyfNev->setText(Text(Partner.nev));
    // Town and street are put in by one call, so a percent sign with a digit in the town's name is
    // not taken for a place to fill. Postcode 1051 and Budapest give "1051 Budapest, " and the
    // street; a postcode of 0 leaves the line empty.
    ugyfCim->setText(Partner.irsz ? QStringLiteral("%1 %2, %3").arg(Partner.irsz).arg(Text(Partner.varos), Text(Partner.utca))
                                  : QString());
    kulso_rakt->setText(Text(Header.kulso_rakt));
    LBszam->setText(Text(Header.LBszam));
    kereskedo->setText(Text(Header.kereskedo));
    ShowCodeNames();
    // A blank and a zero byte both mean that no code is set.
    TelepKod->setText(Header.TelepKod == ' ' || Header.TelepKod == 0 ? QString() : QString(QChar(Header.TelepKod)));
    ShowValue();
    StatusPanels[0]->setText(QStringLiteral("Érvényes: %1").arg(Header.stat));
    StatusPanels[1]->setText(QStringLiteral("Módosító: %1").arg(Header.muser));
    StatusPanels[2]->setText(QStringLiteral("Módosítva: ") + Date3Shown(Header.mdatum));
    StatusPanels[3]->setText(QStringLiteral("Tételszám: %1").arg(Header.tetdb));
    StatusPanels[4]->setText(QStringLiteral("Sorszám:"));
    // A negative number is shown as 0.
    StatusPanels[5]->setText(QStringLiteral("Iktatószám: %1").arg(Header.iktszam > 0 ? Header.iktszam : 0));
    LoadUserFields();
    // The reservation release is offered again only by a reservation.
    Command(QStringLiteral("Foglalás felszabadítás"))->setEnabled(false);
    ShowQualification(true);
}

void TBizfejForm::ReadPartner()
{
    uint8_t key[255] = {};
    std::memcpy(key, Header.ugyf, sizeof Header.ugyf);
    // Without this, the previous partner's name and address would stay on show under an unknown
    // code.
    if (!data_->Ugyfel().btrv(engine::op::kGetEqual, &Partner, 0, key))
        PartnerNull(Partner);
}

void TBizfejForm::form_out(int mode)
{
    // Modes 1 and 2 are entry, 0 is browsing and 3 is locked while the rows are open. All data
    // fields are closed first, then those the type allows are opened, so nothing stays open from
    // the voucher before.
    const bool editing = mode == 1 || mode == 2;
    for (QWidget* field : DataFields())
        field->setEnabled(false);
    SpinUp->setEnabled(mode == 0);
    SpinDown->setEnabled(mode == 0);
    if (editing) {
        // FormSet looks at EditMode and not at this mode, so callers set EditMode before they call
        // form_out for an entry.
        FormSet(Header.btip);
        // The type can be changed on a new voucher alone, and there just with an alap of 2; other
        // sets fix it through the type choice.
        btip->setEnabled(mode == 1 && ParamSet.alap == 2);
        SzamlaTip->setEnabled(Header.stat == 1 || mode == 1);
        kereskedo->setEnabled(true);
    }
    UserForm->SetEnabled(editing && (Header.stat == 1 || mode == 1));
    const bool locked = mode == 3;
    BtnUj->setEnabled(!locked);
    BtnLista->setEnabled(!locked);
    BtnPardon->setEnabled(!locked);
    Kilepes->setEnabled(!locked);
    // Closed while a new voucher is entered, where the button would have nothing to do; in mode 2
    // it stays open, as a second press leads on to the rows.
    BtnModos->setEnabled(!locked && mode != 1 && Sysr().bizonylmod);
    BtnRendben->setEnabled(!locked);
    // Another parameter set in the middle of an entry would change which fields are open, so the
    // menu works while browsing only.
    KarbanMenuItem->setEnabled(mode == 0);
}

void TBizfejForm::FormSet(uint8_t type)
{
    // The settings table is read by type up to 14; a type beyond it opens no field and must not be
    // used as an index.
    if (type > 14)
        return;
    // One switch per field and voucher type: on(kFdat) with type 1 says whether the due date is
    // open on a customer invoice.
    const auto on = [type](Ovrsz key) { return Sysr().ovrsz[key][type]; };
    const bool newVoucher = EditMode == 1;
    // On a new voucher the number can be typed when the table allows it and bszamir is 2. On a
    // change the table is not asked: type 14 is closed, and with bizfill on so are types 1 and 7
    // to 12. Type 2, for one, stays open.
    if (newVoucher)
        bszam->setEnabled(on(kBsz) && ParamSet.bszamir == 2);
    else
        bszam->setEnabled(!(type == 14 || (Sysr().bizfill && (type == 1 || (type >= 7 && type <= 12)))));
    bdatEvHoNap->setEnabled(on(kBdat));
    ugyf->setEnabled(on(kUgyf));
    devizaIO->setEnabled(on(kDev) && ParamSet.deviza == 2);
    fizmo->setEnabled(on(kFizm));
    fdatEvHoNap->setEnabled(on(kFdat));
    kulso_rakt->setEnabled(on(kRakt) && ParamSet.kulsrakt == 2);
    htip->setEnabled(on(kHtip));
    hszam->setEnabled(on(kHsz));
    hdatEvHoNap->setEnabled(on(kHdat));
    edatEvHoNap->setEnabled(on(kEdat));
    tdatEvHoNap->setEnabled(on(kTdat));
    kdatEvHoNap->setEnabled(on(kKdat));
    mszamkod->setEnabled(on(kMusz));
    LBszam->setEnabled(on(kLbsz));
    // These two do not depend on the type; they are open whenever the header is being entered.
    Paritas->setEnabled(true);
    Fuvar->setEnabled(true);
}

// The set is loaded first, because the visible groups and the question for the type both depend on
// the new ParamSet.
void TBizfejForm::KarbanTetelClick(QAction* item)
{
    ChooseParamSet(item->data().toString());
    item->setChecked(true);
    setWindowTitle(keptCaption_ + QStringLiteral(" [") + item->data().toString() + u']');
    mezo_allapot();
    if (ParamSet.alap == 0)
        KarbanMenu();
}

bool TBizfejForm::ChooseParamSet(const QString& name)
{
    uint8_t key[255] = {};
    // The key is the user number in one byte, then the set's name in 40. User 3 with the name
    // "Alap" gives a 3, the four letters and 36 blanks.
    key[0] = static_cast<uint8_t>(PrgIni().UserNumber);
    // Padded and cut to exactly 40 bytes in the record's code page, so the copy below neither
    // reads past the text nor misses the stored blanks.
    const QByteArray text = ToCp1250(name).leftJustified(40, ' ', true);
    std::memcpy(key + 1, text.constData(), 40);
    return data_->Winpar().btrv(engine::op::kGetEqual, &ParamSet, 0, key);
}

void TBizfejForm::KarbanMenu()
{
    // A set handed over by the caller already settles the type.
    if (ParamSetGiven)
        return;
    TBtipForm choice(this);
    std::memcpy(choice.ParamSet.data(), &ParamSet, sizeof ParamSet);
    choice.VoucherType = ChosenType;
    // The flag is cleared before the dialog opens, so that cancelling the first choice closes the
    // window, while cancelling a later one leaves the voucher on show as it is.
    const bool firstChoice = firstChoice_;
    firstChoice_ = false;
    if (ShowModalScripted(&choice) != mrOk) {
        if (firstChoice)
            close();
        return;
    }
    ChosenType = choice.VoucherType;
    // The type followed by zeros sorts before the vouchers of that type, so the search lands on
    // the first of them. With no voucher of type 3 it may land on one of type 4, hence the test of
    // btip after the read.
    uint8_t key[255] = {};
    key[0] = ChosenType;
    schema::BIZFEJ_Record found{};
    if (data_->Bizfej().btrv(engine::op::kGetGreaterOrEqual, &found, 0, key) && found.btip == ChosenType) {
        Header = found;
        data_->Bizfej().GetPosition(CurrentPosition);
    } else {
        InitVoucherHeader(TVoucherSettings::Current(), Header, true);
        // Set after the header has been initialised, so that the chosen type is the one that
        // stays.
        Header.btip = ChosenType;
        // No record stands behind this header; Step, BtnModosClick and BtnRendbenClick all test
        // for the 0 and do nothing.
        CurrentPosition = 0;
    }
    ShowHeader();
    form_out(0);
}

void TBizfejForm::Step(bool forward)
{
    if (EditMode != 0 || CurrentPosition == 0)
        return;
    uint8_t key[255] = {};
    std::memcpy(key, &Header, 12);
    schema::BIZFEJ_Record next{};
    TTopFile& file = data_->Bizfej();
    // Next and previous go on from the file's current record, which other reads may have moved, so
    // the shown voucher is found again first. If it has been deleted, the display stays.
    if (!file.btrv(engine::op::kGetEqual, &next, 0, key))
        return;
    // The type choice limits the stepping to its type.
    const bool oneType = ParamSet.alap < 2;
    while (file.btrv(forward ? engine::op::kGetNext : engine::op::kGetPrevious, &next, 0, key)) {
        // The type leads the key, so the first record of another type means the chosen type has
        // ended. Header has not been overwritten yet, so the last voucher stays on show.
        if (oneType && next.btip != ChosenType)
            return;
        Header = next;
        // Kept together with Header: the two must describe the same record.
        file.GetPosition(CurrentPosition);
        ShowHeader();
        return;
    }
}

void TBizfejForm::BtnUjClick()
{
    PlanToDelete.clear();
    KarbanMenuItem->setEnabled(false);
    // The button works in two steps: from browsing it begins a new voucher, and pressed again in
    // that entry it checks the header and opens the rows.
    if (EditMode == 0) {
        ResetEntryState();
        // Saved before the header is overwritten, so BtnPardonClick can bring back the voucher
        // that was on show.
        SavedHeader = Header;
        InitVoucherHeader(TVoucherSettings::Current(), Header, true);
        Header.btip = ChosenType;
        // Set before form_out, whose call of FormSet depends on it to apply the rules for a new
        // number.
        EditMode = 1;
        ClearItems(Items());
        ItemCount = 0;
        ShowHeader();
        form_out(1);
        LoadPartnerKod();
        // Needs the fields already opened by form_out, since a disabled field is passed over.
        FirstFocus();
        if (Sysr().fizablak)
            AskPaymentMode();
        return;
    }
    // A header that fails the check keeps the user in it; the qualification is read and the rows
    // are opened just when it passes.
    if (EditMode == 1 && fejellenor()) {
        ReadQualification();
        OpenItems(true);
    }
}

// What the entry of the previous voucher left behind.
void TBizfejForm::ResetEntryState()
{
    // BtnPardonClick itself clears the notes and the order mark alone. The remaining state of an
    // abandoned entry is dropped here, before the next new voucher, or its rows and answers would
    // carry over.
    NotesToClose.clear();
    StampReferenceOnRows = false;
    RowsToMove.clear();
    HasOrderToComplete = false;
    itemWindow_->PriceRecalculation = true;
    ChosenFilingItem = 0;
    ConsignmentPending = false;
    PaymentWindowAsked = false;
    cashPrefix_.clear();
    DateTyped = {};
    PaymentDays = -1;
}

// Loads the stored voucher with its rows; a missing one is reported.
bool TBizfejForm::LoadStoredImage()
{
    bool split = false, currency = false;
    QByteArray job;
    ClearItems(Items());
    // Loaded into a copy, so a failed load leaves the header on show untouched. The rows, however,
    // have been cleared by then.
    schema::BIZFEJ_Record header = Header;
    if (!LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, Items(), currency,
                          ItemCount, header, &data_->Ctorzs(), &data_->Mozgas())) {
        PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
        KarbanMenuItem->setEnabled(true);
        return false;
    }
    Header = header;
    // The header as stored becomes what a cancelled change returns to.
    SavedHeader = Header;
    data_->Bizfej().GetPosition(CurrentPosition);
    return true;
}

void TBizfejForm::BtnModosClick()
{
    // As with a new voucher, the first press starts the change and the second checks the header
    // and opens the rows. Each refusal on the way returns before EditMode is set, so the window
    // goes on browsing.
    if (EditMode == 0) {
        if (CurrentPosition == 0)
            return;
        if (Header.stat == 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")));
            return;
        }
        // A negative answer means the voucher's qualification is not known for its type, and such
        // a voucher is not opened for change.
        if (ShowQualification(true) < 0) {
            PrfStd().Alert(Tr(QStringLiteral("rsetiperror=Ismeretlen bizonylattípus (Minösítés)")));
            return;
        }
        // The parameter set says which vouchers it may change.
        if (ParamSet.kontir < 2 && (Header.btip == 0 || Header.btip == 5 || Header.btip == 6)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNokontfil=A kontírozás ehhez a bizonylathoz nem adható meg")));
            return;
        }
        // The rows have to be in memory before HasPostingRows can look at them.
        if (!LoadStoredImage())
            return;
        if (ParamSet.alap < 2 && HasPostingRows()) {
            PrfStd().Alert(Tr(QStringLiteral("rsOnlyNormal=Értékesítési típusú karbantartóval nem módosítható")));
            // The change is refused after the rows were read, so they are dropped again and
            // browsing goes on without them.
            ClearItems(Items());
            ItemCount = 0;
            return;
        }
        BtnUj->setEnabled(false);
        EditMode = 2;
        ShowHeader();
        FormSet(Header.btip);
        // With status 1 the header can be changed first. Other vouchers that got this far go
        // straight to their rows, and OpenItems locks the header.
        if (Header.stat == 1) {
            form_out(2);
            FirstFocus();
        } else {
            OpenItems(true);
        }
        return;
    }
    if (EditMode == 2 && fejellenor()) {
        ReadQualification();
        OpenItems(true);
    }
}

// A row without an article that is not a VAT row: a voucher of postings.
bool TBizfejForm::HasPostingRows() const
{
    // Rows from ItemCount on do not belong to the voucher, so the search stops there.
    for (int n = 0; n < ItemCount; ++n) {
        const TItemImage& row = (*items_)[size_t(n)];
        if (row.tettip != 3 && IsBlank(row.ckod, sizeof row.ckod))
            return true;
    }
    return false;
}

void TBizfejForm::BtnRendbenClick()
{
    // On the filing page the button stands for a double click in the list and leaves the entry
    // alone.
    if (XPageControl1->currentIndex() == 2) {
        IktatoListaDblClick();
        return;
    }
    // Back to the first page, so that the header is in view when its check reports something or
    // the rows open.
    XPageControl1->setCurrentIndex(0);
    if (EditMode == 1) {
        BtnUjClick();
    } else if (EditMode == 2) {
        BtnModosClick();
    } else if (EditMode == 0 && CurrentPosition != 0 && LoadStoredImage()) {
        // While browsing, the rows are loaded afresh and opened for viewing, without the right to
        // edit.
        ShowHeader();
        OpenItems(false);
    }
}

void TBizfejForm::FirstFocus()
{
    // Does nothing when no field is enabled, so the focus stays where it was.
    for (QWidget* field : DataFields())
        if (field->isEnabled()) {
            field->setFocus();
            return;
        }
}

void TBizfejForm::OpenItems(bool editable)
{
    // Locks this window first; otherwise the header could be changed or another voucher chosen
    // behind the open rows.
    form_out(3);
    // The partner may have been typed since the last read, so its record is fetched again by the
    // code now in Header.
    ReadPartner();
    // What the item window needs is set before it is shown, because showing it already uses these
    // settings.
    itemWindow_->EditAllowed = editable;
    // A storno posts the reversed voucher's rows; an invoice from delivery
    // notes the notes' rows, unless "szlkarban" lets them change.
    itemWindow_->RowsFixed = Header.btip == 9 || (Header.htip == 12 && !Sysr().szlkarban);
    itemWindow_->FirstActivation = editable;
    // Title, type and number together: an invoice 123 gives "Bizonylatok:[1 123]".
    itemWindow_->setWindowTitle(QStringLiteral("%1:[%2 %3]").arg(keptCaption_).arg(Header.btip).arg(bszam->text()));
    itemWindow_->show();
    itemWindow_->raise();
    itemWindow_->activateWindow();
}

void TBizfejForm::BtnPardonClick()
{
    EvszamJavDisable();
    XPageControl1->setCurrentIndex(0);
    // During an entry the button drops the entry; while browsing it closes the window.
    if (EditMode == 1 || EditMode == 2) {
        if (OpenedByCaller) {
            // For a caller there is no browsing to return to, so the window closes and 3 is left
            // as the result of a cancelled entry.
            CallerResult = 3;
            close();
            return;
        }
        EditMode = 0;
        NotesToClose.clear();
        HasOrderToComplete = false;
        // Header is put back before Visszaolvas and form_out run, so they work with the voucher
        // from before the entry.
        Header = SavedHeader;
        Visszaolvas();
        form_out(0);
        return;
    }
    close();
}

void TBizfejForm::closeEvent(QCloseEvent* event)
{
    if (itemWindow_->isVisible())
        itemWindow_->hide();
    // A failed start or a window opened by a caller must not overwrite the user's own position,
    // parameter set and last voucher.
    if (!MarkedForClosing && !OpenedByCaller) {
        placement_.Top = y();
        placement_.Left = x();
        // The key stored here is what showEvent looks up at the next start.
        std::memcpy(placement_.LastVoucherKey, VoucherKey(Header).constData(), 12);
        const QList<QAction*> sets = KarbanMenuItem->actions();
        // The index is stored in one byte, so a set beyond position 255 is not remembered.
        for (qsizetype i = 0; i < sets.size() && i < 256; ++i)
            if (sets[i]->isChecked())
                placement_.ParamSetIndex = uint8_t(i);
        WriteBinaryValue(objectName(), &placement_, sizeof placement_);
    }
    // Released at the close itself, without waiting for the window's deletion, which comes later.
    plugins_.reset();
    cashRegister_.reset();
    QMainWindow::closeEvent(event);
}

void TBizfejForm::AfterSaveNotify() {}
void TBizfejForm::AfterEditSaved() { itemWindow_->AfterVoucherSaved(); }
bool TBizfejForm::BeforeSaveCheck(int) { return true; }
bool TBizfejForm::AfterSaveCheck(const schema::BIZFEJ_Record&, const vouchers::TItems&, int, int) { return true; }
void TBizfejForm::AfterDueDateTaken(schema::BIZFEJ_Record&) {}
