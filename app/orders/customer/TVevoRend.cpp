/*
 * Runs a two-page order window: a list filled from the voucher header table, and a maintenance
 * page that shows one stored order or takes in a new one. Turning the page does the loading, as
 * the tab handler reads the list's current order on the way in and refills the list on the way
 * back. header_, items_ and count_ hold the voucher on screen, partner_ with partnerRead_ the
 * partner last looked up, and insert_ and readOnly_ decide which controls are open. The widgets
 * have to be built before the grid setup and the first list fill, which both work on them.
 */
#include "app/orders/customer/TVevoRend.h"

#include "app/frames/listings/ListingField.h"
#include "app/orders/customer/rules/JobNumberPlugin.h"
#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/OrderFulfilmentDate.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/TELEPH.h"
#include "schema/records/VEVOKX.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace orders {

using vouchers::THeader;

namespace {

// Rows of the order list keep the voucher's raw key bytes under this role; entries of the article
// list keep the article code.
constexpr int kKeyRole = Qt::UserRole;
// The page numbers follow from the order of the addTab calls in BuildWidgets and must change with
// it.
constexpr int kListPage = 0;
constexpr int kMaintenancePage = 1;

// Record fields are fixed-width CP1250 bytes padded with blanks and carry no terminator, so the
// size has to be given and the padding is trimmed.
QString Text(const char* bytes, int size)
{
    return FromCp1250(QByteArrayView(bytes, size)).trimmed();
}

// The reverse of Text: cuts or pads to the exact field width, so the result can be copied into a
// key or compared bytewise. "12" at width 6 becomes "12" and four blanks. Cutting after the
// conversion counts bytes, as the fields do.
QByteArray Code(const QString& text, int width)
{
    return ToCp1250(text.trimmed()).left(width).leftJustified(width, ' ');
}

// A voucher number as a caption: a series character "&" is no mnemonic.
QString Caption(const char (&number)[8])
{
    return Text(number, 8).replace(u'&', QStringLiteral("&&"));
}

// Blank parts are dropped before joining, so a site without a town gives "Name Street" with one
// blank between them and not two.
QString JoinedBlanks(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    return kept.join(u' ');
}

} // namespace

TVevoRend::TVevoRend(QWidget* owner)
    : QDialog(owner, Qt::Window), man_(std::make_unique<TTopMan>()), items_(std::make_unique<vouchers::TItems>())
{
    setObjectName(QStringLiteral("VevoRend"));
    setWindowTitle(QStringLiteral("Vevői rendelések"));
    // The window deletes itself when closed, so a pointer from CreateVevoRend must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    vouchers::ClearItems(*items_);
    BuildWidgets();
    BuildGrid();
    BuildPicks();
    // Each line is written with its own delivery date, and new orders are
    // numbered in their series whatever the company's numbering says.
    saver_ = std::make_unique<vouchers::TTetelSave>(vouchers::TVoucherSettings::Current());
    saver_->Settings.bizfill = true;
    saver_->PerItemDate = true;
    // The saver gets a bare pointer to the tables. man_ is declared before saver_ and is therefore
    // destroyed after it; keep that order in the class.
    saver_->BindTables(man_.get());
    saver_->LoadProcessRules();
    InstallSaveHooks();
    // A refusal is only noted here, since a constructor can't close the window; the list is filled
    // all the same and showEvent does the closing.
    StartChecks();
    FillList();
    resize(1000, 640);
}

// Defined here and not in the header because the unique_ptr members need the complete types, which
// the header only declares.
TVevoRend::~TVevoRend() = default;

void TVevoRend::BuildWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* functions = menuBar->addMenu(QStringLiteral("&Funkciók"));
    functions->setObjectName(QStringLiteral("MnuFunkciok"));
    MnuDeviza = functions->addAction(QStringLiteral("&Deviza"));
    MnuDeviza->setObjectName(QStringLiteral("MnuDeviza"));
    MnuDeviza->setCheckable(true);
    connect(MnuDeviza, &QAction::toggled, this, [this](bool on) { SetDevizaShown(on); });
    MnuNyomtatas = functions->addAction(QStringLiteral("Nyomtatás"));
    MnuNyomtatas->setObjectName(QStringLiteral("MnuNyomtatas"));
    MnuNyomtatas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(MnuNyomtatas, &QAction::triggered, this, [this] { PrintOrder(); });
    MnuTeljDatum = functions->addAction(QStringLiteral("Teljesítés dátum"));
    MnuTeljDatum->setObjectName(QStringLiteral("MnuTeljDatum"));
    // Stays off until OpenCurrentOrder finds an order whose stat allows a new date.
    MnuTeljDatum->setEnabled(false);
    connect(MnuTeljDatum, &QAction::triggered, this, [this] { AskFulfilmentDate(); });
    BuildEntryActions(functions);

    XPageControl = new QTabWidget(this);
    XPageControl->setObjectName(QStringLiteral("XPageControl"));
    layout->addWidget(XPageControl);

    RendLista = new QTreeWidget;
    RendLista->setObjectName(QStringLiteral("RendLista"));
    RendLista->setRootIsDecorated(false);
    RendLista->setHeaderLabels({QStringLiteral("Bizonylatszám"), QStringLiteral("Dátum"), QStringLiteral("Partner"),
                                QStringLiteral("Teljesítés")});
    // This also fires while FillList clears the tree, with no current item left; ListRowChanged
    // has to cope with that.
    connect(RendLista, &QTreeWidget::currentItemChanged, this, [this] { ListRowChanged(); });
    // Activating a row only turns the page; the order is read by the tab handler connected at the
    // end of this method.
    connect(RendLista, &QTreeWidget::itemActivated, this, [this] { XPageControl->setCurrentIndex(kMaintenancePage); });
    XPageControl->addTab(RendLista, QStringLiteral("R&endelés Lista"));

    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    GroupRendeles = new QGroupBox(QStringLiteral("Rendelés"), page);
    GroupRendeles->setObjectName(QStringLiteral("GroupRendeles"));
    auto* head = new QGridLayout(GroupRendeles);
    SioPartner = MakeListingField(GroupRendeles, "SioPartner", QStringLiteral("Partner:"), 6, false, 100);
    SioRendszam = MakeListingField(GroupRendeles, "SioRendszam", QStringLiteral("Rendelésszám:"), 8, false, 100);
    SioTeljesites = MakeListingField(GroupRendeles, "SioTeljesites", QStringLiteral("Teljesítés:"), 10, true, 100);
    // A fulfilment date may lie in any year, not only the business year's.
    SioTeljesites->SetDateCenturyEnabled(true);
    SioTeljesites->SetDateYearEnabled(true);
    Telephely = new QComboBox(GroupRendeles);
    Telephely->setObjectName(QStringLiteral("Telephely"));
    Nev = new QLabel(GroupRendeles);
    Nev->setObjectName(QStringLiteral("Nev"));
    Cim1 = new QLabel(GroupRendeles);
    Cim1->setObjectName(QStringLiteral("cim1"));
    Cim2 = new QLabel(GroupRendeles);
    Cim2->setObjectName(QStringLiteral("cim2"));
    head->addWidget(SioPartner, 0, 0);
    head->addWidget(Nev, 0, 1);
    head->addWidget(SioRendszam, 1, 0);
    head->addWidget(Cim1, 1, 1);
    head->addWidget(SioTeljesites, 2, 0);
    head->addWidget(Cim2, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("Telephely:"), GroupRendeles), 3, 0);
    head->addWidget(Telephely, 3, 1);
    BtnUj = new TBtnUj(GroupRendeles);
    BtnUj->setObjectName(QStringLiteral("BtnUj"));
    BtnPardon = new TBtnPardon(GroupRendeles);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    head->addWidget(BtnUj, 0, 2);
    head->addWidget(BtnPardon, 1, 2);
    BtnLista = new TBtnLista(GroupRendeles);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    head->addWidget(BtnLista, 2, 2);
    pageLayout->addWidget(GroupRendeles);
    SioPartner->OnExit = [this](TCustomSuperIO*) { return PartnerExit(); };
    connect(BtnUj, &QAbstractButton::clicked, this, [this] { BtnUjClick(); });
    // Going back to the list is the whole cancel: the tab handler ends the insert and nothing
    // typed has been written yet.
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] { XPageControl->setCurrentIndex(kListPage); });

    auto* items = new QGroupBox(QStringLiteral("Tételek"), page);
    auto* itemsLayout = new QHBoxLayout(items);
    XGrid = new TXGrid(items);
    XGrid->setObjectName(QStringLiteral("XGrid"));
    itemsLayout->addWidget(XGrid, 1);
    CikkLis = new QListWidget(items);
    CikkLis->setObjectName(QStringLiteral("CikkLis"));
    CikkLis->setMaximumWidth(220);
    itemsLayout->addWidget(CikkLis);
    pageLayout->addWidget(items, 1);
    auto* buttons = new QHBoxLayout;
    BtnTetUj = new TBtnUj(page);
    BtnTetUj->setObjectName(QStringLiteral("BtnTetUj"));
    BtnTetModos = new TBtnModos(page);
    BtnTetModos->setObjectName(QStringLiteral("BtnTetModos"));
    BtnTetTorol = new TBtnTorol(page);
    BtnTetTorol->setObjectName(QStringLiteral("BtnTetTorol"));
    BtnTetPardon = new TBtnPardon(page);
    BtnTetPardon->setObjectName(QStringLiteral("BtnTetPardon"));
    // The header's "&Uj" and "&Pardon" keep their letters and the header's
    // Esc; the rows' new row is F1 and their Esc the grid's own.
    BtnTetUj->setText(QStringLiteral("Uj"));
    BtnTetPardon->setText(QStringLiteral("Pardon"));
    BtnTetPardon->SetHotKey(0);
    BtnUj->SetHotKey(0);
    BtnRendben = new TBtnRendben(page);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnTetLista = new TBtnLista(page);
    BtnTetLista->setObjectName(QStringLiteral("BtnTetLista"));
    BtnTetLista->setText(QStringLiteral("Lista"));
    BtnTetLista->SetHotKey(0);
    // Push buttons in a QDialog are auto-default, so without this Enter could click one of them
    // while rows are being typed.
    for (TXButton* button : {BtnTetUj, BtnTetModos, BtnTetTorol, BtnTetPardon, BtnTetLista, BtnRendben}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    pageLayout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    // A double-clicked article goes into the current row only while the grid is being edited. Data
    // rows count from 1, so a lower row number means there is no row to fill.
    connect(CikkLis, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (XGrid->Mode() != TXGrid::mdBrowse && XGrid->Row() >= 1)
            XGrid->SetCellText(ColCikk, XGrid->Row(), item->data(kKeyRole).toString());
    });
    XPageControl->addTab(page, QStringLiteral("K&arbantartás"));
    // Connected after both addTab calls, because adding the first page already makes it current
    // and would start a load. The handler always ends an insert, so code that turns the page and
    // wants to insert must set insert_ afterwards.
    connect(XPageControl, &QTabWidget::currentChanged, this, [this](int index) {
        insert_ = false;
        if (index == kMaintenancePage)
            OpenCurrentOrder();
        else
            ShowList();
    });
}

// The check also gets movement_, the movement record that the grid later hands to the price
// calculation.
void TVevoRend::StartChecks()
{
    const std::optional<TStartRefusal> refusal =
        CheckOrderMovement(*man_->Mozgas(), *man_->Szamla(), Ert().vevorend, movement_);
    if (!refusal)
        return;
    PrfStd().Alert(Tr(refusal->text), refusal->detail);
    startFailed_ = true;
}

void TVevoRend::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (startFailed_)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TVevoRend::FillList()
{
    RendLista->clear();
    THeader header{};
    uint8_t key[255] = {kCustomerOrder};
    // The key holds the type byte followed by zeros, so the first read lands on the lowest voucher
    // of this type. The walk goes on in key order and stops at the first header of another type or
    // at the end of the table.
    for (bool found = man_->Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
         found && header.btip == kCustomerOrder; found = man_->Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
        // Headers with stat 0 are left out of the list.
        if (header.stat == 0)
            continue;
        auto* item = new QTreeWidgetItem(RendLista);
        item->setText(0, Text(header.bszam, 8));
        item->setText(1, DisplayedFieldText(
                             'b', TPrfStdDates::Datum3ToStr(*reinterpret_cast<const Date3*>(header.bdatum))));
        item->setText(2, Text(header.ugyf, 6));
        item->setText(3, TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(header.tdatum)));
        // The voucher key is the leading part of the header itself, so these bytes can be copied
        // back to the start of a header or of a key buffer to find the order again.
        item->setData(0, kKeyRole, QByteArray(reinterpret_cast<const char*>(&header), vouchers::kVoucherKeyLength));
        // An order no longer open is told apart in blue.
        if (header.stat != kOrderOpen)
            for (int col = 0; col < 4; ++col)
                item->setForeground(col, Qt::blue);
    }
    // A refill doesn't keep the earlier selection: the first row becomes current, which runs
    // ListRowChanged and shows its partner. An empty list leaves the fields as they were.
    if (RendLista->topLevelItemCount() > 0)
        RendLista->setCurrentItem(RendLista->topLevelItem(0));
}

// Shows what the list row already knows, plus the partner's name and address. Rows, site and
// customer number wait until OpenCurrentOrder reads the whole order.
void TVevoRend::ListRowChanged()
{
    QTreeWidgetItem* item = RendLista->currentItem();
    if (!item)
        return;
    SioPartner->SetText(item->text(2));
    SioTeljesites->SetText(item->text(3));
    ReadPartner(Code(item->text(2), 6));
    ShowPartner();
}

// Expects the list page to be turned to by the caller; it only ends the insert, reads the orders
// afresh and takes the focus.
void TVevoRend::ShowList()
{
    insert_ = false;
    FillList();
    RendLista->setFocus(Qt::OtherFocusReason);
}

// The code must hold at least six bytes, blank-padded, as Code or a record field gives it. The
// outcome is kept in partnerRead_, because after a miss partner_ doesn't stand for the code asked
// for.
bool TVevoRend::ReadPartner(const QByteArray& code)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    partnerRead_ = man_->Ugyfel()->btrv(engine::op::kGetEqual, &partner_, 0, key);
    return partnerRead_;
}

void TVevoRend::ShowPartner()
{
    Nev->setText(partnerRead_ ? Text(partner_.nev, 40) : QString());
    Cim1->setText(partnerRead_ ? Text(partner_.varos, 30) : QString());
    Cim2->setText(partnerRead_ ? Text(partner_.utca, 30) : QString());
}

// Fills the site and article lists for partner_, so ReadPartner has to run first, and header_ must
// already be the order's own for the site to be selected. Both lists are emptied before the test,
// so an unknown partner leaves none of the previous one's entries behind.
void TVevoRend::RendelLoad()
{
    Telephely->clear();
    CikkLis->clear();
    if (!partnerRead_)
        return;
    if (Sysr().teleph) {
        schema::TELEPH_Record site{};
        uint8_t key[255] = {};
        std::memcpy(key, partner_.kod, 6);
        // Starts at the partner's first site, as the rest of the key is zero, and ends when the
        // partner code changes.
        for (bool found = man_->Teleph()->btrv(engine::op::kGetGreaterOrEqual, &site, 0, key);
             found && std::memcmp(site.kod, partner_.kod, 6) == 0;
             found = man_->Teleph()->btrv(engine::op::kGetNext, &site, 0, key))
            Telephely->addItem(JoinedBlanks({Text(site.nev, 40), Text(site.varos, 30), Text(site.utca, 30)}));
        // Site numbers count from 1 in the key order just read, and combo box rows from 0: site 3
        // selects row 2, and site 0 gives -1, which is no selection. HeaderFields turns this
        // round.
        Telephely->setCurrentIndex(int(SiteOf(header_)) - 1);
    }
    if (Sysr().vevokx) {
        // The partner's articles are few; the file has no key by partner.
        schema::VEVOKX_Record line{};
        uint8_t key[255] = {};
        for (bool found = man_->Vevokx()->btrv(engine::op::kGetFirst, &line, 0, key); found;
             found = man_->Vevokx()->btrv(engine::op::kGetNext, &line, 0, key)) {
            if (std::memcmp(line.vevo, partner_.kod, 6) != 0)
                continue;
            schema::CTORZS_Record article{};
            uint8_t articleKey[255] = {};
            std::memcpy(articleKey, line.cikk, 8);
            // An article no longer in the article table is still listed, by its code alone.
            const bool known = man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, articleKey);
            auto* entry = new QListWidgetItem(JoinedBlanks({Text(line.cikk, 8), known ? Text(article.cnev, 40) : QString()}),
                                              CikkLis);
            entry->setData(kKeyRole, Text(line.cikk, 8));
        }
    }
}

// Returns false only for a code that isn't in the partner table.
bool TVevoRend::PartnerExit()
{
    // Someone leaving for these two buttons is cancelling or about to pick a partner, so an
    // unfinished code must not raise the alert.
    if (BtnPardon->hasFocus() || BtnLista->hasFocus())
        return true;
    const QString typed = SioPartner->Text().trimmed();
    // An empty field passes, since InsertAble asks for the partner later. An unchanged code passes
    // without a new read, because RendelLoad would rebuild the site list and drop the site already
    // chosen.
    if (typed.isEmpty() || (partnerRead_ && Code(typed, 6) == QByteArray(partner_.kod, 6)))
        return true;
    if (!ReadPartner(Code(typed, 6))) {
        // The failed read has cleared partnerRead_, so this blanks the name and address of the
        // partner shown before.
        ShowPartner();
        PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), typed);
        return false;
    }
    ShowPartner();
    RendelLoad();
    return true;
}

// Covers the input fields alone. The callers switch "&Uj" and "&Rendben" themselves, and "&Pardon"
// stays usable throughout.
void TVevoRend::SetHeaderEnabled(bool enabled)
{
    for (QWidget* field : {static_cast<QWidget*>(SioPartner), static_cast<QWidget*>(SioRendszam),
                           static_cast<QWidget*>(SioTeljesites), static_cast<QWidget*>(Telephely)})
        field->setEnabled(enabled);
}

// Starts from an empty, read-only voucher and opens it for editing only after the stored header
// proves to be open. Without a current list row it stays that way.
void TVevoRend::OpenCurrentOrder()
{
    QTreeWidgetItem* item = RendLista->currentItem();
    readOnly_ = true;
    header_ = vouchers::ZeroHeader();
    vouchers::ClearItems(*items_);
    count_ = 0;
    if (item) {
        const QByteArray key = item->data(0, kKeyRole).toByteArray();
        // Only the key part of header_ is filled here; LoadVoucherImage gets header_ with it and
        // brings in the rest along with the rows.
        std::memcpy(&header_, key.constData(), size_t(key.size()));
        bool splitRows = false;
        bool currency = false;
        QByteArray firstJob;
        if (!vouchers::LoadVoucherImage(man_->Bizfej(), man_->Biztet(), man_->Bizdev(), splitRows, firstJob, *items_,
                                        currency, count_, header_, man_->Ctorzs(), man_->Mozgas())) {
            // A failed load may have filled some rows already; they are thrown away so that no
            // partial order is shown.
            vouchers::ClearItems(*items_);
            count_ = 0;
        }
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, &header_, vouchers::kVoucherKeyLength);
        THeader stored{};
        // The header is read again by its key because GetPosition refers to the record last read
        // in that table. The same read gives before_ a copy that stays apart from the edits to
        // header_.
        if (man_->Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, headerKey))
            man_->Bizfej()->GetPosition(position_);
        before_ = stored;
        readOnly_ = header_.stat != kOrderOpen;
        // Rows with currency can't be edited while the currency columns are hidden. Checking the
        // menu item afterwards only shows the columns; the order has to be opened again to become
        // editable.
        if (currency && !MnuDeviza->isChecked()) {
            PrfStd().Alert(Tr(QStringLiteral("rsNodevbiz=Devizát tartalmazó bizonylat, nem rögzíthető/módosítható")));
            readOnly_ = true;
        }
        ShowOrderNumber();
        SioPartner->SetText(Text(header_.ugyf, 6));
        SioRendszam->SetText(Text(header_.hszam, 8));
        SioTeljesites->SetDate(*reinterpret_cast<const PackedDate*>(header_.tdatum));
        // The order of these calls matters: the name and the lists both come from the partner read
        // here.
        ReadPartner(QByteArray(header_.ugyf, 6));
        ShowPartner();
        RendelLoad();
    }
    // Decided by stat and not by readOnly_, so an order locked above merely for its currency rows
    // doesn't get the action for that reason.
    MnuTeljDatum->setEnabled(item && header_.stat >= 2);
    ShowRows(!readOnly_);
    SetHeaderEnabled(!readOnly_);
    BtnUj->setEnabled(true);
    BtnRendben->setEnabled(!readOnly_);
    if (!readOnly_)
        SioPartner->setFocus(Qt::OtherFocusReason);
}

// Hands the grid the item images with their record size and the row limit. filling_ is up
// meanwhile, so the cell and row handlers return at once and don't look up articles or reprice
// rows that are only being displayed.
void TVevoRend::ShowRows(bool editable)
{
    filling_ = true;
    XGrid->Reset();
    XGrid->Execute(items_->data(), count_, editable, sizeof(vouchers::TItemImage), vouchers::kMaxItems);
    filling_ = false;
    SetDevizaShown(MnuDeviza->isChecked());
}

// insert_ tells the two presses apart. It stays set when InsertAble turns the header down, so the
// next press tries again and doesn't clear what was typed.
void TVevoRend::BtnUjClick()
{
    if (!insert_)
        InsertSet();
    else
        InsertAble();
}

void TVevoRend::InsertSet()
{
    if (XPageControl->currentIndex() != kMaintenancePage) {
        // Turning the page loads the list's current order and clears insert_, so this has to come
        // before the new order's state is set below.
        XPageControl->setCurrentIndex(kMaintenancePage);
    }
    insert_ = true;
    readOnly_ = false;
    header_ = NewOrderHeader(TPrfStdDates::Today3);
    before_ = header_;
    vouchers::ClearItems(*items_);
    count_ = 0;
    jobNumber_.clear();
    // A new order has no number to show yet, so the window title stands in its place.
    GroupRendeles->setTitle(windowTitle());
    SioPartner->SetText(QString());
    SioTeljesites->SetText(QString());
    SioRendszam->SetText(QString());
    // Without this, typing the previous partner's code again would count as unchanged in
    // PartnerExit, and the name would stay blank.
    partnerRead_ = false;
    ShowPartner();
    Telephely->clear();
    CikkLis->clear();
    MnuTeljDatum->setEnabled(false);
    ShowRows(true);
    // The grid is already set up for editing but stays shut until InsertAble has accepted the
    // partner and the date.
    XGrid->setEnabled(false);
    BtnRendben->setEnabled(false);
    SetHeaderEnabled(true);
    SioPartner->setFocus(Qt::OtherFocusReason);
}

// Goes on only with a known partner and a date that has a year and a month; otherwise it returns
// without a message and the header stays open for typing.
void TVevoRend::InsertAble()
{
    const QString typed = SioPartner->Text().trimmed();
    const PackedDate date = SioTeljesites->GetDate();
    if (typed.isEmpty() || !ReadPartner(Code(typed, 6)) || date.Year == 0 || date.Month == 0)
        return;
    ShowPartner();
    RendelLoad();
    // The header with its "&Uj" rests while the rows are typed: Alt+U is
    // then the rows' own "&Uj".
    SetHeaderEnabled(false);
    BtnUj->setEnabled(false);
    XGrid->setEnabled(true);
    BtnRendben->setEnabled(true);
    XGrid->setFocus(Qt::OtherFocusReason);
    // A grid still browsing has to be put into new-row mode before the cursor moves to the article
    // cell.
    if (XGrid->Mode() == TXGrid::mdBrowse)
        XGrid->Modosit(TXGrid::mdNewRow);
    XGrid->MoveTo(ColCikk, 1);
    // Fills in the first row's defaults. Should the grid have called its row-begin handler
    // already, this only writes the same values again.
    BeginRow(1);
}

TOrderFields TVevoRend::HeaderFields() const
{
    TOrderFields fields;
    fields.partner = Code(SioPartner->Text(), 6);
    fields.customerNumber = Code(SioRendszam->Text(), 8);
    fields.fulfilment = SioTeljesites->GetDate();
    // No selection is stored as site 0, and row 2 as site 3, matching RendelLoad.
    fields.site = Telephely->currentIndex() < 0 ? 0 : uint8_t(Telephely->currentIndex() + 1);
    return fields;
}

void TVevoRend::ShowOrderNumber()
{
    GroupRendeles->setTitle(Caption(header_.bszam));
}

// Takes the owner's top-level window as parent and returns the window unshown, leaving that to the
// caller.
QWidget* CreateVevoRend(QWidget* owner)
{
    return new TVevoRend(owner ? owner->window() : nullptr);
}

} // namespace orders
