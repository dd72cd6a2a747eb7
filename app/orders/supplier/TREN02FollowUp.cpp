// The follow-up page of the supplier-order window: the orders by state,
// an order's header with its events and note, its lines with their events,
// substitute, dispositions and customer orders.
#include "app/orders/supplier/TREN02.h"

#include "app/frames/listings/ListingField.h"
#include "app/notes/Tnoteszlap.h"
#include "app/orders/supplier/OrderPrint.h"
#include "app/orders/supplier/TfrmSzallRendDiszpo.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

QString REN02FollowUpTrimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// Column 0 has to hold the order number: showing and printing read it back from there as the
// record key.
QTreeWidget* OrderList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels({QStringLiteral("Rendelés"), QStringLiteral("Partner")});
    list->setRootIsDecorated(false);
    return list;
}

// The row of an event in the list is its number in the stored states, so the rows must keep the
// order of the texts.
QListWidget* EventList(QWidget* parent, const char* name, const QStringList& events, bool threeState)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const QString& event : events) {
        auto* item = new QListWidgetItem(event, list);
        // Where three states are allowed, a box can also be half checked, which is stored as 1
        // between 0 and 2.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | (threeState ? Qt::ItemIsAutoTristate : Qt::NoItemFlags));
        item->setCheckState(Qt::Unchecked);
    }
    return list;
}

// The minimum width counts in the 240 of the text behind the field, where the name belonging to a
// code is shown later.
TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int length, bool date = false)
{
    TSuperIO* field = MakeListingField(parent, name, caption, length, date, 110);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(240);
    field->setMinimumWidth(field->CaptionWidth() + field->EditWidth() + 240);
    return field;
}

// The position in this list is the value stored in the order's fizmo: "Készpénz" is 3, and 0 is
// the empty entry. Moving or inserting an entry would change the meaning of stored orders.
const QStringList& PaymentModes()
{
    static const QStringList modes{QString(),
                                   QStringLiteral("Kp. felvételi utalvány"),
                                   QStringLiteral("Csekk"),
                                   QStringLiteral("Készpénz"),
                                   QStringLiteral("Átutalási megbízás"),
                                   QStringLiteral("Beszedési megbízás"),
                                   QStringLiteral("Azonnali inkasszó"),
                                   QStringLiteral("Terv szerinti inkasszó"),
                                   QStringLiteral("Elszámolási utalvány"),
                                   QStringLiteral("Belső ügykezelés"),
                                   QStringLiteral("Bank/hitelkártya")};
    return modes;
}

// The slot texts double as button captions, where the ampersand marks the access key; a group box
// title would claim that key as well.
QString WithoutAmpersand(QString text) { return text.remove(u'&'); }

} // namespace

// A paged list of the orders over RENFUJ in the order chosen below it;
// moving to a record shows it, leaving one saves the order shown.
TBlstd* TREN02::OrderBrowser(QWidget* parent, const char* name, QComboBox* order, schema::RENFUJ_Record& buffer,
                             bool fulfilled)
{
    auto* list = new TBlstd(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->RecLeir.Name = QStringLiteral("Rendelések");
    list->FileName = QStringLiteral("RENFUJ.BDT");
    list->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foOldItem;
    list->BoxSorrend = order;
    // The buffer is captured by reference and read at later calls, so it has to be a member of the
    // window and not a local of the caller.
    list->OnLsFilter = [this, &buffer, fulfilled](TLstd*, uint8_t phase) {
        switch (phase) {
        // The two lists share no order: one takes the states from kFulfilledOrder up, the other
        // those from 2 to just below it. State 1 is in neither, as "&Uj" lists it.
        case TLstd::lsData: return fulfilled ? buffer.stat >= vouchers::kFulfilledOrder
                                             : buffer.stat >= 2 && buffer.stat < vouchers::kFulfilledOrder;
        // True is returned whether or not the save went through, so a refused save does not hold
        // the highlight back.
        case TLstd::lsOldItem: SaveHeader(); return true;
        case TLstd::lsHipos:
            // While the list is being refreshed by code nothing is shown from here; the page
            // change shows the order once, when the refresh is over.
            if (!loading_ && !closing_)
                ShowOrder(QByteArray(buffer.rszam, 8));
            return true;
        default: return true;
        }
    };
    list->Loaded();
    list->AssignTopFile(dm_->Renfej);
    list->Buffer = &buffer;
    return list;
}

// The record under the list's highlight, or an empty header.
void TREN02::ShowListedOrder(TBlstd* list)
{
    int32_t position = list->RowPosition(list->HighlightedRow());
    // The row is tested before its position is read. GetDirect fills the list's buffer, and the
    // number is then taken from that buffer.
    if (list->RowValid(list->HighlightedRow()) && list->GetDirect(position)) {
        list->CurrentPos = position;
        ShowOrder(QByteArray(static_cast<const schema::RENFUJ_Record*>(list->Buffer)->rszam, 8));
    } else {
        // An empty number makes ShowOrder clear the page, so an order from another list does not
        // stay on screen.
        ShowOrder(QByteArray());
    }
}

QWidget* TREN02::BuildFollowUpPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* splitter = new QSplitter(page);
    RendelPC = new QTabWidget(splitter);
    RendelPC->setObjectName(QStringLiteral("RendelPC"));
    UjLis = OrderList(RendelPC, "UjLis");
    UjLis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RendelPC->addTab(UjLis, QStringLiteral("&Uj"));
    // The combo box comes in as a reference to the member pointer and is made before OrderBrowser,
    // which needs it for the list's sort order.
    const auto browserPage = [&](const char* name, const char* orderName, QComboBox*& order,
                                 schema::RENFUJ_Record& buffer, bool fulfilled) {
        auto* holder = new QWidget(RendelPC);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        order = new QComboBox(holder);
        order->setObjectName(QString::fromLatin1(orderName));
        TBlstd* list = OrderBrowser(holder, name, order, buffer, fulfilled);
        column->addWidget(list, 1);
        auto* orderRow = new QHBoxLayout;
        orderRow->addWidget(new QLabel(QStringLiteral("Sorrend:"), holder));
        orderRow->addWidget(order, 1);
        column->addLayout(orderRow);
        return std::pair{holder, list};
    };
    const auto [activePage, active] = browserPage("AktivLis", "AktivSorrend", AktivSorrend, activeListed_, false);
    const auto [fulfilledPage, fulfilled] =
        browserPage("TeljesLis", "TeljesSorrend", TeljesSorrend, fulfilledListed_, true);
    AktivLis = active;
    TeljesLis = fulfilled;
    RendelPC->addTab(activePage, QStringLiteral("Ak&tív"));  // "K&apcsolatok" takes A
    RendelPC->addTab(fulfilledPage, QStringLiteral("Tel&jesített"));
    RendelesLapok = new QTabWidget(splitter);
    RendelesLapok->setObjectName(QStringLiteral("RendelesLapok"));
    RendelesLapok->addTab(BuildOrderHeaderPage(), QStringLiteral("Rendelés fejla&p"));
    RendelesLapok->addTab(BuildOrderLinesPage(), QStringLiteral("Rende&lés tételek"));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter);
    // One pair of actions serves the three lists, so enabling or disabling one takes effect in all
    // their popups.
    MnuMindentNyomtat = new QAction(QStringLiteral("Mindent nyomtat"), this);
    MnuMindentNyomtat->setObjectName(QStringLiteral("MnuMindentNyomtat"));
    MnuKijeloltetNyomtat = new QAction(QStringLiteral("Kijelöltet nyomtat"), this);
    MnuKijeloltetNyomtat->setObjectName(QStringLiteral("MnuKijeloltetNyomtat"));
    connect(MnuMindentNyomtat, &QAction::triggered, this, [this] { PrintOrders(true); });
    connect(MnuKijeloltetNyomtat, &QAction::triggered, this, [this] { PrintOrders(false); });
    for (QWidget* list : std::initializer_list<QWidget*>{UjLis, AktivLis, TeljesLis}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(MnuMindentNyomtat);
        list->addAction(MnuKijeloltetNyomtat);
    }
    // Clearing the list also raises this signal, with no item. LoadNewOrders does that under
    // loading_, so neither a save nor a display comes from it.
    connect(UjLis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (loading_ || closing_)
            return;
        // The save has to come first, because ShowOrder replaces order_ and the field contents
        // that SaveHeader reads.
        SaveHeader();
        if (item)
            ShowOrder(item->text(0).toLatin1());
    });
    // Connected after the tabs are added, since adding the first tab already changes the current
    // page.
    connect(RendelPC, &QTabWidget::currentChanged, this, [this](int page) {
        if (closing_)
            return;
        // The header on screen still belongs to the page being left, and both branches below
        // replace it.
        SaveHeader();
        // The numbers follow the order of the addTab calls: 0 new, 1 active, 2 fulfilled.
        const bool fresh = page == 0, fulfilledShown = page == 2;
        // What may be edited depends on the page: line events are closed for new orders, a
        // substitute can be given for active ones, and the three dates are locked once the order
        // is fulfilled.
        TetelEsemenyek->setEnabled(!fresh);
        Helyettesito->SetEditEnabled(page == 1);
        for (TSuperIO* date : {Datum1, Datum2, Datum3})
            date->SetEditEnabled(!fulfilledShown);
        MnuMindentNyomtat->setEnabled(fulfilledShown);
        if (fresh) {
            LoadNewOrders();
            return;
        }
        TBlstd* list = fulfilledShown ? TeljesLis : AktivLis;
        // The refresh moves the highlight and so calls the list's filter. Under loading_ both
        // ShowOrder and SaveHeader stay out of it, the latter by its own test.
        loading_ = true;
        list->RefreshData();  // at the order shown there last, one that left the list gone
        loading_ = false;
        // The order is shown once, after loading_ is cleared and the highlight has settled.
        ShowListedOrder(list);
    });
    return page;
}

QWidget* TREN02::BuildOrderHeaderPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The number, the date and the partner identify the order and are closed to editing;
    // SaveHeader does not collect them either.
    RendSzam = Field(page, "RendSzam", QStringLiteral("Rendelés szám:"), 8);
    RendSzam->SetEditEnabled(false);
    RendDatum = Field(page, "RendDatum", QStringLiteral("Dátum:"), 0, true);
    RendDatum->SetEditEnabled(false);
    Partner = Field(page, "Partner", QStringLiteral("Partner:"), 6);
    Partner->SetEditEnabled(false);
    PartnerCim = new QLabel(page);
    PartnerCim->setObjectName(QStringLiteral("PartnerCim"));
    Fizmod = Field(page, "Fizmod", QStringLiteral("Fizetési mód:"), 30);
    Fizmod->SetItems(PaymentModes());
    Fizmod->SetDropDownEnabled(true);
    FMunkaszam = Field(page, "FMunkaszam", QStringLiteral("Munkaszám:"), 12);
    Szallitas = Field(page, "Szallitas", QStringLiteral("Szállítási cím:"), 6);
    Telephely = Field(page, "Telephely", QStringLiteral("Telephely:"), 40);
    Telephely->SetEditEnabled(false);
    Datum1 = Field(page, "Datum1", texts_.dateCaptions[0] + u':', 0, true);
    Datum2 = Field(page, "Datum2", texts_.dateCaptions[1] + u':', 0, true);
    Datum3 = Field(page, "Datum3", texts_.dateCaptions[2] + u':', 0, true);
    for (QWidget* field : std::initializer_list<QWidget*>{RendSzam, RendDatum, Partner})
        layout->addWidget(field);
    auto* address = new QHBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("Partner címe:"), page));
    address->addWidget(PartnerCim, 1);
    layout->addLayout(address);
    layout->addWidget(Telephely);
    for (TSuperIO* field : {Fizmod, FMunkaszam, Szallitas, Datum1, Datum2, Datum3}) {
        layout->addWidget(field);
        // Leaving a field saves the whole header, even if the field was not changed. Returning
        // true lets the focus go on.
        field->OnExit = [this](TCustomSuperIO*) {
            SaveHeader();
            return true;
        };
    }
    // Replaces the handler set in the loop above. The address is looked up first, because that
    // empties an unknown partner code; the save then stores a blank instead of the unknown code.
    Szallitas->OnExit = [this](TCustomSuperIO*) {
        ShowDeliveryAddress();
        SaveHeader();
        return true;
    };
    BtnLista = new TXButton(page);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnLista->setText(QStringLiteral("L&ista"));
    BtnLista->setEnabled(false);
    layout->addWidget(BtnLista, 0, Qt::AlignLeft);
    // Pairs the two fields with their pick lists, so that the one button can open the list of the
    // field left last.
    headerPicks_ = std::make_unique<picklists::TCodePickTable>(
        std::initializer_list<std::pair<TSuperIO*, picklists::TCodePick*>>{
            {Szallitas, picklists::TCodePick::Partners(this, dm_->Man)},
            {FMunkaszam, picklists::TCodePick::Jobs(this, dm_->Man)}});
    // The button is switched on by entering a field that has a list and off by entering one that
    // has none. It thus stays on while the focus moves from the field to the button.
    EnableOnEnter(BtnLista, true, {Szallitas, FMunkaszam});
    EnableOnEnter(BtnLista, false, {Fizmod, Datum1, Datum2, Datum3});
    connect(BtnLista, &QPushButton::clicked, this, [this] { headerPicks_->OpenForLastField(); });
    // Slot 31 names the events and slot 30 the note. The title names the side shown and the button
    // the other one, so the two texts change places at each switch.
    Esemenyek = new QGroupBox(WithoutAmpersand(texts_.Slot(31)), page);
    Esemenyek->setObjectName(QStringLiteral("Esemenyek"));
    auto* events = new QVBoxLayout(Esemenyek);
    EsemenyLap = new QStackedWidget(Esemenyek);
    // The list is filled and unchecked before itemChanged is connected further down, so the
    // filling saves nothing.
    FejEsemenyek = EventList(EsemenyLap, "FejEsemenyek", texts_.events, Ert().rendelstep);
    Jegyzet = new QPlainTextEdit(EsemenyLap);
    Jegyzet->setObjectName(QStringLiteral("Jegyzet"));
    EsemenyLap->addWidget(FejEsemenyek);
    EsemenyLap->addWidget(Jegyzet);
    events->addWidget(EsemenyLap, 1);
    BtnNotesz = new TXButton(Esemenyek);
    BtnNotesz->setObjectName(QStringLiteral("BtnNotesz"));
    BtnNotesz->setText(texts_.Slot(30));
    events->addWidget(BtnNotesz);
    layout->addWidget(Esemenyek, 1);
    connect(BtnNotesz, &QPushButton::clicked, this, [this] {
        // Read before the page is switched, since it decides what to save: leaving the note saves
        // the note, leaving the events saves the header.
        const bool toNote = EsemenyLap->currentWidget() == FejEsemenyek;
        if (!toNote)
            SaveNote();
        else
            SaveHeader();
        EsemenyLap->setCurrentWidget(toNote ? static_cast<QWidget*>(Jegyzet) : FejEsemenyek);
        BtnNotesz->setText(texts_.Slot(toNote ? 31 : 30));
        Esemenyek->setTitle(WithoutAmpersand(texts_.Slot(toNote ? 30 : 31)));
    });
    // Setting the text by code raises this signal too, hence the test; otherwise showing a note
    // would mark it as edited.
    connect(Jegyzet, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            noteDirty_ = true;
    });
    connect(FejEsemenyek, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Without an order there is no record to write to, so a click on an event changes just the
        // box.
        if (loading_ || order_.rszam[0] == 0)
            return;
        const int event = FejEsemenyek->row(item);
        // Turns the box into the stored value: checked is 2, half checked is 1 where steps are in
        // use, and anything else is 0.
        const uint8_t state = item->checkState() == Qt::Checked ? 2
                              : item->checkState() == Qt::PartiallyChecked && Ert().rendelstep ? 1
                                                                                                : 0;
        // The box has already changed when the signal comes, so ShownStates inside SaveHeader sees
        // the new state as well.
        SaveHeader(event, state);
        // Spreading an event can change the states of the lines, so the line on screen is read
        // again.
        if (line_ != 0)
            ShowLine(line_);
    });
    return page;
}

QWidget* TREN02::BuildOrderLinesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Each row carries its line number as data, because the position in the list need not match
    // it.
    RenTetelView = new QTreeWidget(page);
    RenTetelView->setObjectName(QStringLiteral("RenTetelView"));
    RenTetelView->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Helyettesítő"), QStringLiteral("Megnevezés"),
                                   QStringLiteral("Mennyiség")});
    RenTetelView->setRootIsDecorated(false);
    layout->addWidget(RenTetelView, 2);
    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("Cikk neve:"), page));
    CikkNeve = new QComboBox(page);
    CikkNeve->setObjectName(QStringLiteral("CikkNeve"));
    names->addWidget(CikkNeve, 1);
    layout->addLayout(names);
    Helyettesito = Field(page, "Helyettesito", QStringLiteral("Helyettesitő cikk"), 8);
    layout->addWidget(Helyettesito);
    auto* buttons = new QHBoxLayout;
    BtnDiszpo = new TXButton(page);
    BtnDiszpo->setObjectName(QStringLiteral("BtnDiszpo"));
    BtnDiszpo->setText(QStringLiteral("Diszpozíciók"));
    BtnBeRendel = new TXButton(page);
    BtnBeRendel->setObjectName(QStringLiteral("BtnBeRendel"));
    BtnBeRendel->setText(texts_.Slot(42));
    buttons->addWidget(BtnDiszpo);
    buttons->addWidget(BtnBeRendel);
    buttons->addStretch();
    layout->addLayout(buttons);
    TetelLap = new QStackedWidget(page);
    auto* dispositions = new QWidget(TetelLap);
    auto* grid = new QGridLayout(dispositions);
    Diszpozicio = Field(dispositions, "Diszpozicio", QStringLiteral("Diszpozició:"), 4);
    DiszpDatum = Field(dispositions, "DiszpDatum", QStringLiteral("Diszp. Dátum:"), 10);
    Diszponalt = Field(dispositions, "Diszponalt", QStringLiteral("Diszponált:"), 12);
    NemTeljesitett = Field(dispositions, "NemTeljesitett", QStringLiteral("Nem teljesített:"), 12);
    int row = 0;
    for (TSuperIO* field : {Diszpozicio, DiszpDatum, Diszponalt, NemTeljesitett}) {
        // These four are worked out from the dispositions by ShowDispositionFields and cannot be
        // typed into.
        field->SetEditEnabled(false);
        grid->addWidget(field, row++, 0);
    }
    TetelEsemenyek = EventList(dispositions, "TetelEsemenyek", texts_.events, Ert().rendelstep);
    // After the loop row is 4, so the event list spans rows 0 to 3 and stands beside the four
    // fields.
    grid->addWidget(TetelEsemenyek, 0, 1, row, 1);
    BeRendelView = new QTreeWidget(TetelLap);
    BeRendelView->setObjectName(QStringLiteral("BeRendelView"));
    BeRendelView->setHeaderLabels({QStringLiteral("Megrendelo"), QStringLiteral("Bizonylat"), QStringLiteral("Mennyiség")});
    BeRendelView->setRootIsDecorated(false);
    // Must be added first: ToggleCustomerOrders returns to this page by index 0.
    TetelLap->addWidget(dispositions);
    TetelLap->addWidget(BeRendelView);
    layout->addWidget(TetelLap, 2);
    connect(RenTetelView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (loading_)
            return;
        // Saved before ShowLine, because line_ still names the line being left and the boxes still
        // show its states.
        if (lineEventsDirty_)
            SaveLineEvents();
        if (item)
            ShowLine(uint8_t(item->data(0, Qt::UserRole).toInt()));
    });
    // A click on a line event is just noted here and written when another line is chosen, unlike a
    // header event, which is written at once.
    connect(TetelEsemenyek, &QListWidget::itemChanged, this, [this] {
        if (!loading_)
            lineEventsDirty_ = true;
    });
    // This signal comes from the user's choice and not from filling the box, so ShowLine can
    // refill it without losing the chosen position.
    connect(CikkNeve, &QComboBox::activated, this, [this](int position) { namePosition_ = position; });
    connect(BtnDiszpo, &QPushButton::clicked, this, &TREN02::OpenDispositions);
    connect(BtnBeRendel, &QPushButton::clicked, this, &TREN02::ToggleCustomerOrders);
    // An entry picked from the drop-down reads as code, " - " and name; the part before the
    // separator is the code, so "A12 - Csavar" is tested as "A12".
    Helyettesito->OnExit = [this](TCustomSuperIO*) {
        const QString refusal = SubstituteRefusal(dm_->Man, RenTetelView->currentItem()
                                                                ? RenTetelView->currentItem()->text(0).toLatin1()
                                                                : QByteArray(),
                                                  ToCp1250(Helyettesito->Text().section(QStringLiteral(" - "), 0, 0).trimmed()));
        // A refused code is not stored, since TakeSubstitute comes after this test.
        if (!refusal.isEmpty()) {
            PrfStd().Alert(refusal);
            return false;  // the focus stays
        }
        TakeSubstitute();
        return true;
    };
    return page;
}

// Header and line saves both take their rules from here, so the two follow the same settings.
TEventRules TREN02::EventRules() const
{
    TEventRules rules;
    rules.threeState = Ert().rendelstep;
    rules.closeAll = Ert().nemrendel;
    return rules;
}

TEventStates TREN02::ShownStates(const QListWidget* list) const
{
    // Starts from zeros, so events beyond the list's length are reported as 0. The second bound
    // keeps a longer list from writing past the array.
    TEventStates states{};
    for (int e = 0; e < list->count() && e < kMaxEvents; ++e) {
        const Qt::CheckState state = list->item(e)->checkState();
        states[size_t(e)] = state == Qt::Checked ? 2 : state == Qt::PartiallyChecked ? 1 : 0;
    }
    return states;
}

// A null pointer unchecks the whole list, which is how the page is cleared when there is no order
// or line.
void TREN02::ShowStates(QListWidget* list, const uint8_t* states)
{
    // The earlier value is put back at the end instead of plain false, because ShowOrder and
    // ShowLine call this in the middle of their own loading, which must not end here.
    const bool quiet = loading_;
    loading_ = true;
    const bool threeState = Ert().rendelstep;
    for (int e = 0; e < list->count() && e < kMaxEvents; ++e) {
        const uint8_t state = states ? states[e] : 0;
        // A stored 1 is drawn half checked where steps are in use and unchecked where they are
        // not.
        list->item(e)->setCheckState(state == 2                ? Qt::Checked
                                     : state == 1 && threeState ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
    }
    loading_ = quiet;
}

void TREN02::LoadNewOrders()
{
    // Clearing and refilling would otherwise save and show orders through the list's signal.
    loading_ = true;
    UjLis->clear();
    TTopFile* renfuj = dm_->Man.Renfuj();
    schema::RENFUJ_Record order{};
    uint8_t key[255] = {};
    // The index used here starts with the order's state. State 1 followed by zeros is the lowest
    // key of the new orders, so the walk begins at the first of them and ends at the first other
    // state.
    key[0] = 1;
    for (bool found = renfuj->btrv(op::kGetGreaterOrEqual, &order, 2, key); found && order.stat == 1;
         found = renfuj->btrv(op::kGetNext, &order, 2, key)) {
        // If the partner's record is gone, the partner's code stands in the column instead of the
        // name.
        schema::UGYFEL_Record partner{};
        const QString name = ops::ReadEqual(dm_->Man.Ugyfel(), 0, order.ugyf, 6, partner) ? REN02FollowUpTrimmed(partner.nev, 40)
                                                                                           : REN02FollowUpTrimmed(order.ugyf, 6);
        new QTreeWidgetItem(UjLis, {QString::fromLatin1(QByteArray(order.rszam, 8)), name});
    }
    // Made current while loading_ is still set, so the signal does nothing and the order is shown
    // once, by the call below.
    if (UjLis->topLevelItemCount() > 0)
        UjLis->setCurrentItem(UjLis->topLevelItem(0));
    loading_ = false;
    // With another page in front, the order shown there is left alone. An empty list passes an
    // empty number, which clears the fields.
    if (RendelPC->currentWidget() == UjLis)
        ShowOrder(UjLis->currentItem() ? UjLis->currentItem()->text(0).toLatin1() : QByteArray());
}

void TREN02::ShowOrder(const QByteArray& number)
{
    // Set for the whole filling, so that the changes to fields, note and boxes are not taken for
    // edits.
    loading_ = true;
    // Number, line and the marks of unsaved edits are dropped before anything is read, so a caller
    // that wants to keep the edits must save first.
    order_ = {};
    line_ = 0;
    lineEventsDirty_ = false;
    noteDirty_ = false;
    for (TSuperIO* field : {RendSzam, Partner, FMunkaszam, Szallitas, Telephely}) {
        field->SetText(QString());
        field->SetPostScript(QString());
    }
    for (TSuperIO* date : {RendDatum, Datum1, Datum2, Datum3})
        date->SetDate3(Date3{});
    PartnerCim->clear();
    RenTetelView->clear();
    Jegyzet->clear();
    TTopMan& man = dm_->Man;
    if (number.isEmpty() || !ops::ReadEqual(man.Renfuj(), 0, ops::FixedCode(number, 8).constData(), 8, order_)) {
        // Emptied again because the failed read was given this record as its target; the other
        // methods recognise "no order" by the first byte of the number.
        order_ = {};
        ShowStates(FejEsemenyek, nullptr);
        ShowStates(TetelEsemenyek, nullptr);
        loading_ = false;
        return;
    }
    RendSzam->SetText(QString::fromLatin1(QByteArray(order_.rszam, 8)));
    RendDatum->SetDate3(Date3{order_.rdatum[0], order_.rdatum[1], order_.rdatum[2]});
    Partner->SetText(REN02FollowUpTrimmed(order_.ugyf, 6));
    schema::UGYFEL_Record partner{};
    // If the partner cannot be read, the code stays alone, without name and address.
    if (ops::ReadEqual(man.Ugyfel(), 0, order_.ugyf, 6, partner)) {
        Partner->SetPostScript(REN02FollowUpTrimmed(partner.nev, 40));
        PartnerCim->setText(QString::number(partner.irsz) + QStringLiteral(", ") + REN02FollowUpTrimmed(partner.varos, 30) + u' '
                            + REN02FollowUpTrimmed(partner.utca, 30));
    }
    Fizmod->SetItemIndex(order_.fizmo);
    FMunkaszam->SetText(REN02FollowUpTrimmed(order_.muszam, 12));
    Szallitas->SetText(vouchers::IsBlank(order_.szallcim, 6) ? QString() : REN02FollowUpTrimmed(order_.szallcim, 6));
    ShowDeliveryAddress();
    ShowCustomerSite();
    Datum1->SetDate3(Date3{order_.datum1[0], order_.datum1[1], order_.datum1[2]});
    Datum2->SetDate3(Date3{order_.datum2[0], order_.datum2[1], order_.datum2[2]});
    Datum3->SetDate3(Date3{order_.datum3[0], order_.datum3[1], order_.datum3[2]});
    const TEventStates derived = HeaderEventsOfLines(man, order_);
    ShowStates(FejEsemenyek, order_.tetdb == 0 ? derived.data() : order_.esemeny);
    const int decimals = Sysr().kpmenytiz;
    // Lines are counted from 1, and the key is the 8 bytes of the order number followed by the
    // line number in one byte.
    for (int line = 1; line <= order_.tetdb; ++line) {
        uint8_t key[9] = {};
        std::memcpy(key, order_.rszam, 8);
        key[8] = uint8_t(line);
        schema::RENTUJ_Record item{};
        if (!ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, item))
            continue;
        schema::CTORZS_Record article{};
        // "van" needs both a code in the line and an existing article under it; a code without an
        // article shows "nincs".
        const bool substitute = !vouchers::IsBlank(item.helyett, 8)
                                && ops::ReadEqual(man.Ctorzs(), 0, item.helyett, 8, article);
        // Reads into the same record as the substitute above, so it must come second for the name
        // to be that of the ordered article.
        const QString name = ops::ReadEqual(man.Ctorzs(), 0, item.cikk, 8, article) ? REN02FollowUpTrimmed(article.cnev, 40) : QString();
        auto* row = new QTreeWidgetItem(RenTetelView, {REN02FollowUpTrimmed(item.cikk, 8),
                                                       substitute ? QStringLiteral("van") : QStringLiteral("nincs"), name,
                                                       QString::number(item.menny, 'f', decimals)});
        row->setData(0, Qt::UserRole, line);
    }
    Jegyzet->setPlainText(ReadOrderNote(man, order_).join(u'\n'));
    // Cleared before the first row is made current, because the row's handler has to run this time
    // and show the line.
    loading_ = false;
    if (RenTetelView->topLevelItemCount() > 0)
        RenTetelView->setCurrentItem(RenTetelView->topLevelItem(0));
    else
        ShowStates(TetelEsemenyek, nullptr);
}

void TREN02::SaveHeader(int spreadEvent, uint8_t spreadState)
{
    // With this test the method can be called from handlers without their checking first whether
    // an order is shown.
    if (loading_ || order_.rszam[0] == 0)
        return;
    // A copy of its own is needed, as order_ is itself the target of the read further down.
    const QByteArray number(order_.rszam, 8);
    TOrderHeaderFields fields;
    fields.datum1 = Datum1->GetDate3();
    fields.datum2 = Datum2->GetDate3();
    fields.datum3 = Datum3->GetDate3();
    // No chosen entry gives a negative index, which is stored as 0, the empty payment mode.
    fields.fizmo = uint8_t(std::max(0, Fizmod->GetItemIndex()));
    fields.szallcim = ToCp1250(Szallitas->Text().trimmed());
    fields.muszam = ToCp1250(FMunkaszam->Text().trimmed());
    uint8_t before = 0, after = 0;
    TTopMan& man = dm_->Man;
    try {
        // Both ways write the fields along with the events; they differ in whether the clicked
        // event also goes into the lines.
        const bool saved =
            spreadEvent >= 0
                ? SpreadHeaderEvent(man, number, spreadEvent, spreadState, ShownStates(FejEsemenyek),
                                    FejEsemenyek->count(), texts_, EventRules(), before, after, &fields)
                : SaveHeaderEvents(man, number, ShownStates(FejEsemenyek), FejEsemenyek->count(), texts_,
                                   EventRules(), before, after, &fields);
        // Nothing was saved, so order_ and the boxes are left as they are.
        if (!saved)
            return;
    } catch (const Exception& error) {
        // The error is shown and the typed values stay on screen, so they go along with the next
        // save.
        PrfStd().Alert(error.Message());
        return;
    }
    // order_ must follow the record just written, since the other methods take the state and the
    // events from it.
    if (!ops::ReadEqual(man.Renfuj(), 0, number.constData(), 8, order_))
        return;
    // True when the order has crossed into or out of the fulfilled state, in either direction. The
    // boxes are then drawn from the stored events rather than left as clicked.
    if ((before == vouchers::kFulfilledOrder) != (after == vouchers::kFulfilledOrder)) {
        loading_ = true;
        ShowStates(FejEsemenyek, order_.esemeny);
        loading_ = false;
    }
}

// The delivery partner's city and street; a partner that does not exist is cleared.
void TREN02::ShowDeliveryAddress()
{
    // Cleared first, so that an empty or unknown code does not keep the previous partner's address
    // beside it.
    Szallitas->SetPostScript(QString());
    const QByteArray code = ToCp1250(Szallitas->Text().trimmed());
    if (code.isEmpty())
        return;
    schema::UGYFEL_Record partner{};
    // FixedCode brings the typed code to the 6 bytes that the partner key has.
    if (ops::ReadEqual(dm_->Man.Ugyfel(), 0, ops::FixedCode(code, 6).constData(), 6, partner))
        Szallitas->SetPostScript(REN02FollowUpTrimmed(partner.varos, 30) + u' ' + REN02FollowUpTrimmed(partner.utca, 30));
    else
        Szallitas->SetText(QString());
}

// The site of the customer order that line 1 serves: its name, city and street.
void TREN02::ShowCustomerSite()
{
    // Emptied at the start, so that each early return below leaves the site blank.
    Telephely->SetText(QString());
    Telephely->SetPostScript(QString());
    TTopMan& man = dm_->Man;
    uint8_t lineKey[9] = {};
    std::memcpy(lineKey, order_.rszam, 8);
    lineKey[8] = 1;
    schema::RENTUJ_Record line{};
    // A line that is missing, or that carries no customer order number, has no site to show.
    if (!ops::ReadEqual(man.Rentuj(), 0, lineKey, sizeof lineKey, line) || vouchers::IsBlank(line.vbszam, 8))
        return;
    // The key is the voucher type followed by the 8 bytes of the order number.
    uint8_t key[255] = {};
    key[0] = kCustomerOrderType;
    std::memcpy(key + 1, line.vbszam, 8);
    vouchers::THeader customerOrder{};
    // The read gives the next record if there is no exact match, so type and number are compared
    // before it is used. Site number 0 means that the order names no site.
    if (!man.Bizfej()->btrv(op::kGetGreaterOrEqual, &customerOrder, 0, key) || customerOrder.btip != key[0]
        || std::memcmp(customerOrder.bszam, line.vbszam, 8) != 0 || customerOrder.telep == 0)
        return;
    // A site is keyed by the customer's 6 bytes and the site number in one byte, both taken from
    // the customer order and not from the supplier.
    uint8_t siteKey[7] = {};
    std::memcpy(siteKey, customerOrder.ugyf, 6);
    siteKey[6] = customerOrder.telep;
    schema::TELEPH_Record site{};
    if (!ops::ReadEqual(man.Teleph(), 0, siteKey, sizeof siteKey, site))
        return;
    Telephely->SetText(REN02FollowUpTrimmed(site.nev, 40));
    Telephely->SetPostScript(REN02FollowUpTrimmed(site.varos, 30) + u' ' + REN02FollowUpTrimmed(site.utca, 30));
}

void TREN02::ShowLine(uint8_t line)
{
    loading_ = true;
    line_ = line;
    // The boxes are about to be redrawn, so states not yet saved must have been written by the
    // caller; the row change does this.
    lineEventsDirty_ = false;
    TTopMan& man = dm_->Man;
    uint8_t key[9] = {};
    std::memcpy(key, order_.rszam, 8);
    key[8] = line;
    schema::RENTUJ_Record item{};
    CikkNeve->clear();
    Helyettesito->SetText(QString());
    Helyettesito->SetPostScript(QString());
    // The name and the substitute are already empty here, so a missing line leaves them blank and
    // its events unchecked.
    if (!ops::ReadEqual(man.Rentuj(), 0, key, sizeof key, item)) {
        ShowStates(TetelEsemenyek, nullptr);
        loading_ = false;
        return;
    }
    // The article's name and the supplier's own name of it; the position
    // chosen stays from line to line.
    schema::CTORZS_Record article{};
    if (ops::ReadEqual(man.Ctorzs(), 0, item.cikk, 8, article))
        CikkNeve->addItem(REN02FollowUpTrimmed(article.cnev, 40));
    // The key is the article's 8 bytes followed by the supplier's 6, 14 in all.
    uint8_t ownKey[14] = {};
    std::memcpy(ownKey, item.cikk, 8);
    std::memcpy(ownKey + 8, order_.ugyf, 6);
    schema::SZALIT_Record own{};
    if (ops::ReadEqual(man.Szalit(), 4, ownKey, sizeof ownKey, own))
        CikkNeve->addItem(REN02FollowUpTrimmed(own.sznev, 50));
    // If position 1 was chosen and this line has just one name, entry 0 is shown. namePosition_
    // itself stays 1, so the next line with two names shows the second again.
    CikkNeve->setCurrentIndex(namePosition_ < CikkNeve->count() ? namePosition_ : 0);
    // The drop-down offers the articles that substitute the line's.
    QStringList substitutes;
    // The index used here is ordered by hcikk. The walk starts at the line's own code and ends at
    // the first article whose hcikk differs.
    uint8_t substituteKey[255] = {};
    std::memcpy(substituteKey, item.cikk, 8);
    schema::CTORZS_Record candidate{};
    for (bool found = man.Ctorzs()->btrv(op::kGetGreaterOrEqual, &candidate, 9, substituteKey);
         found && std::memcmp(candidate.hcikk, item.cikk, 8) == 0;
         found = man.Ctorzs()->btrv(op::kGetNext, &candidate, 9, substituteKey))
        substitutes << REN02FollowUpTrimmed(candidate.ckod, 8) + QStringLiteral(" - ") + REN02FollowUpTrimmed(candidate.cnev, 40);
    // The entries have the form of code, " - " and name, which the field's exit handler and
    // TakeSubstitute cut at the separator.
    Helyettesito->SetItems(substitutes);
    Helyettesito->SetDropDownEnabled(!substitutes.isEmpty());
    if (!vouchers::IsBlank(item.helyett, 8)) {
        Helyettesito->SetText(REN02FollowUpTrimmed(item.helyett, 8));
        // A substitute whose article no longer exists keeps its code in the field but gets no
        // name.
        if (ops::ReadEqual(man.Ctorzs(), 0, item.helyett, 8, article))
            Helyettesito->SetPostScript(REN02FollowUpTrimmed(article.cnev, 40));
    }
    ShowDispositionFields(item);
    ShowStates(TetelEsemenyek, item.esemeny);
    loading_ = false;
    // The customer orders on view belong to the previous line. Setting the caption back to slot 42
    // makes the toggle take its filling branch, so it lists them anew instead of switching back.
    if (TetelLap->currentWidget() == BeRendelView) {
        BtnBeRendel->setText(texts_.Slot(42));
        ToggleCustomerOrders();
    }
}

void TREN02::ShowDispositionFields(const schema::RENTUJ_Record& line)
{
    TTopMan& man = dm_->Man;
    uint8_t key[255] = {};
    // Order number and line number followed by zeros give the lowest key of the line, so the walk
    // starts at its first disposition.
    std::memcpy(key, line.rszam, 8);
    key[8] = line.sorsz;
    schema::DISZPO_Record disposition{};
    double all = 0;
    uint8_t last = 0;
    TDateTime lastDate = 0;
    for (bool found = man.Diszpo()->btrv(op::kGetGreaterOrEqual, &disposition, 0, key);
         found && std::memcmp(disposition.rszam, line.rszam, 8) == 0 && disposition.sorsz == line.sorsz;
         found = man.Diszpo()->btrv(op::kGetNext, &disposition, 0, key)) {
        // The quantities are added up while the number and date are overwritten each time. Two
        // dispositions of 3 and 5 therefore give 8, with the number and date of the second.
        all += disposition.dmenny;
        last = disposition.dszam;
        lastDate = disposition.ddatum;
    }
    const int decimals = Sysr().kpmenytiz;
    // A line without dispositions leaves last at 0, which is shown as an empty field rather than
    // as a number.
    Diszpozicio->SetText(last != 0 ? QString::number(last) : QString());
    DiszpDatum->SetText(DateToTextOrEmpty(lastDate));
    Diszponalt->SetText(QString::number(all, 'f', decimals));
    // Taken from OutstandingQuantity with the order and the line, and not as the ordered quantity
    // less the sum above.
    NemTeljesitett->SetText(QString::number(OutstandingQuantity(man, order_, line), 'f', decimals));
}

void TREN02::SaveLineEvents()
{
    if (line_ == 0 || order_.rszam[0] == 0)
        return;
    // Copied because order_, which holds the number, is the target of the read after the save.
    const QByteArray number(order_.rszam, 8);
    try {
        // The namespace is needed to reach the function that writes the record; the bare name is
        // this method. After a save the header is read again, so that its events can be redrawn
        // below.
        if (supplierorders::SaveLineEvents(dm_->Man, number, line_, ShownStates(TetelEsemenyek),
                                           TetelEsemenyek->count(), texts_, EventRules()))
            ops::ReadEqual(dm_->Man.Renfuj(), 0, number.constData(), 8, order_);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    lineEventsDirty_ = false;
    const bool quiet = loading_;
    loading_ = true;
    // The header's boxes follow order_: the new states after a save, or the ones last read if the
    // save was refused.
    ShowStates(FejEsemenyek, order_.esemeny);
    loading_ = quiet;
}

void TREN02::SaveNote()
{
    // An unedited note is not written, so switching between note and events costs no save.
    if (!noteDirty_ || order_.rszam[0] == 0)
        return;
    QString message;
    // A refused note is shown by the save and keeps its text in the memo.
    if (!SaveOrderNote(dm_->Man, QByteArray(order_.rszam, 8), Jegyzet->toPlainText().split(u'\n'), message))
        return;
    // Reached after a successful save alone; a refused note stays marked as edited and is tried
    // again the next time.
    noteDirty_ = false;
    // ReadOrderNote works from the header record, so order_ is brought up to date after the note
    // is stored.
    ops::ReadEqual(dm_->Man.Renfuj(), 0, order_.rszam, 8, order_);
}

void TREN02::OpenDispositions()
{
    if (line_ == 0 || order_.rszam[0] == 0)
        return;
    // The window is made at its first use and kept for later; LoadItem gives it the current line
    // each time.
    if (!dispositions_)
        dispositions_ = new TfrmSzallRendDiszpo(this, dm_->Man);
    dispositions_->LoadItem(QByteArray(order_.rszam, 8), line_);
    ShowModalScripted(dispositions_);
    // The sums and the outstanding quantity may have changed in the window, so the line is read
    // again.
    ShowLine(line_);
}

void TREN02::ToggleCustomerOrders()
{
    // The button's caption serves as the state: the text of slot 42 means that the dispositions
    // are in front. The texts of slots 42 and 43 must therefore differ, or the way back would not
    // be taken.
    if (BtnBeRendel->text() != texts_.Slot(42)) {
        TetelLap->setCurrentIndex(0);
        BtnBeRendel->setText(texts_.Slot(42));
        return;
    }
    BeRendelView->clear();
    TTopMan& man = dm_->Man;
    // Without a current row the article is empty and is passed on like that.
    const QByteArray article = RenTetelView->currentItem() ? RenTetelView->currentItem()->text(0).toLatin1() : QByteArray();
    const int decimals = Sysr().kpmenytiz;
    for (const TLineCustomerOrder& row : LineCustomerOrders(man, order_, article)) {
        schema::UGYFEL_Record customer{};
        // A customer whose record is missing is shown by the code.
        const QString name = ops::ReadEqual(man.Ugyfel(), 0, row.customer.constData(), 6, customer)
                                 ? REN02FollowUpTrimmed(customer.nev, 40)
                                 : FromCp1250(row.customer).trimmed();
        new QTreeWidgetItem(BeRendelView, {name, QString::fromLatin1(row.order), QString::number(row.quantity, 'f', decimals)});
    }
    TetelLap->setCurrentWidget(BeRendelView);
    BtnBeRendel->setText(texts_.Slot(43));
}

void TREN02::TakeSubstitute()
{
    if (line_ == 0 || order_.rszam[0] == 0)
        return;
    // Cut in the same way as in the exit handler, so the code stored is the one that was tested
    // there.
    const QByteArray typed = ToCp1250(Helyettesito->Text().section(QStringLiteral(" - "), 0, 0).trimmed());
    // An emptied field is passed on too, as an empty code.
    SetSubstitute(dm_->Man, QByteArray(order_.rszam, 8), line_, typed);
    schema::CTORZS_Record article{};
    const bool known = !typed.isEmpty() && ops::ReadEqual(dm_->Man.Ctorzs(), 0, ops::FixedCode(typed, 8).constData(), 8, article);
    Helyettesito->SetPostScript(known ? REN02FollowUpTrimmed(article.cnev, 40) : QString());
    // Changes the mark in the row directly, which spares reloading the order and keeps the current
    // line.
    if (QTreeWidgetItem* item = RenTetelView->currentItem())
        item->setText(1, known ? QStringLiteral("van") : QStringLiteral("nincs"));
}

void TREN02::PrintOrders(bool all)
{
    TTopMan& man = dm_->Man;
    // The numbers are collected before anything is printed, so the walk along the state index is
    // over when MarkPrinted gets to the orders.
    QList<QByteArray> numbers;
    if (all) {
        uint8_t key[255] = {};
        key[0] = 1;
        schema::RENFUJ_Record order{};
        for (bool found = man.Renfuj()->btrv(op::kGetGreaterOrEqual, &order, 2, key); found && order.stat == 1;
             found = man.Renfuj()->btrv(op::kGetNext, &order, 2, key))
            numbers.append(QByteArray(order.rszam, 8));
    } else if (RendelPC->currentWidget() == UjLis) {
        // Several rows can be selected in "&Uj", and all of them are taken; the other lists give
        // just the order on screen.
        for (QTreeWidgetItem* item : UjLis->selectedItems())
            numbers.append(item->text(0).toLatin1());
    } else if (order_.rszam[0] != 0) {
        numbers.append(QByteArray(order_.rszam, 8));
    }
    TGSzamlaForm form(this);
    TOrderVariables variables(man);
    // The form calls this back for its fields, handing over the voucher's key, whose 8 bytes are
    // the order number. variables is held by reference and has to live until Execute returns.
    form.OnFieldCode = [&variables](TGSzamlaForm&, const uint8_t* voucherKey, QString& text, int line,
                                    const QString& code) {
        text = variables.Text(QByteArray(reinterpret_cast<const char*>(voucherKey), 8), code, line);
    };
    // The remark can be edited when chosen orders are printed, but not when all new ones are.
    if (!all)
        form.OnNote = [this](TBiz& image) { EditPrintedRemark(image); };
    // Counts the images made and not the numbers: with three orders, one of them without an image,
    // it ends at 2.
    int added = 0;
    for (const QByteArray& number : numbers) {
        std::unique_ptr<TBiz> image = OrderImage(man, number, texts_);
        if (!image)
            continue;  // a supplier gone: nothing to print for it
        form.BizAdd(std::move(image), QString::fromLatin1(number));
        MarkPrinted(man, number);
        ++added;
    }
    // With no image at all the print form is not opened.
    if (added > 0)
        form.Execute();
    // Runs whether or not something was printed, and brings "&Uj" in line with the stored states.
    LoadNewOrders();
}

// The order's notes page from the print form; what it keeps is printed.
void TREN02::EditPrintedRemark(TBiz& image)
{
    TTopMan& man = dm_->Man;
    schema::RENFUJ_Record header{};
    // The image carries the number of its order, which need not be the order on screen, so the
    // header is read by that key.
    if (!ops::ReadEqual(man.Renfuj(), 0, reinterpret_cast<const char*>(image.VoucherKey), 8, header))
        return;
    Tnoteszlap page(this, man, notes::kOrderNotes);
    // The notes page is given the bytes of the whole header record as its owner, not just the
    // order number.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    ShowModalScripted(&page);
    // Read again after the page is closed, so that the remark is taken from what was stored there.
    if (ops::ReadEqual(man.Renfuj(), 0, header.rszam, 8, header))
        image.SetText(QStringLiteral("*Megjegyzés1"), PrintedRemark(ReadOrderNote(man, header)));
    // If the same order is on screen, its header and note are renewed as well, so that a later
    // save does not work from the old ones.
    if (std::memcmp(header.rszam, order_.rszam, 8) == 0) {
        order_ = header;
        // Keeps the new text from marking the note as edited.
        loading_ = true;
        Jegyzet->setPlainText(ReadOrderNote(man, order_).join(u'\n'));
        loading_ = false;
    }
}

} // namespace supplierorders
