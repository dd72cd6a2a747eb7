/*
 * Shows orders and offers in one window: four lists on the left (orders, partners, articles,
 * offers) and, on the right, the headers and items of what is chosen there. The lists read their
 * records into order_, partner_, article_ and offer_, which FormShow binds, and their filter
 * callbacks carry the choice on to ShowItems, PartnerChosen or ArticleChosen. Header rows on the
 * right match orderHeaders_ and offerHeaders_ by index. Commands that change a voucher fetch it
 * through ChosenVoucher, which reads it again from the file. The menus must be built first, as the
 * buttons and the popup use their actions.
 */
#include "app/managers/ordermanager/TRM.h"

#include "app/frames/functions/Openers.h"
#include "app/managers/ordermanager/rules/OrderChanges.h"
#include "app/managers/partnermanager/PartnerPanels.h"
#include "app/managers/partnermanager/PartnerVouchers.h"
#include "app/records/users/TUsersNames.h"
#include "app/users/TBorvikaDM.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TColumnsPlacement.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/FormPlacement.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/lists/TBlstd.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace managers {

namespace {

namespace op = engine::op;

// Orders and offers share this btip; the two filtered openings below part them by etip, 7 for
// orders and 23 for offers.
constexpr uint8_t kRmCustomerOrder = 10;

// Column ids of the four lists, as the placements keep them.
enum TRmHeaderColumn { hcSzam = 1, hcPartnerKod, hcPartnerNev, hcTeljesites, hcTelephely, hcRogzito };
enum TRmItemColumn { icCikk = 1, icMegnevezes, icRendelt, icLeszallitott, icElteres, icEgysegar, icTelephely };

QTreeWidget* RmList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Turns a menu caption into a plain one: "Rendelés elosztás..." becomes "Rendelés elosztás" and
// "&Pardon" becomes "Pardon".
QString RmWithoutMnemonic(QString caption) { return caption.remove(u'&').remove(QStringLiteral("...")); }

QString RmVoucherId(const vouchers::THeader& header) { return BizIdShortText(&header, u'b'); }

} // namespace

TRM::TRM(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("RM"));
    setWindowTitle(QStringLiteral("Rendelés menedzser"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The plain BIZFEJ first: lookups find the first file of a table.
    man_->Bizfej();
    // Two openings of their own, so each list can have its filter while the plain BIZFEJ stays
    // unfiltered for ChosenVoucher's lookups. The destructor closes them.
    ordersFile_ = man_->OpenNew(man_->DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    ordersFile_->SetWhere(QStringLiteral("(btip=10) and (stat>0) and (etip=7)"));
    offersFile_ = man_->OpenNew(man_->DefaultFolder, QStringLiteral("BIZFEJ"), 0, true);
    offersFile_->SetWhere(QStringLiteral("(btip=10) and (stat>0) and (etip=23)"));

    BuildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(new TBorvikaHeader(this));
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    BuildListSide(splitter);
    BuildRightSide(splitter);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // An empty path needs its own test, since QDir takes it for the working directory, which
    // exists.
    MnuWord->setEnabled(QDir(Sysr().WordTemplatePath()).exists() && !Sysr().WordTemplatePath().isEmpty());
    // The default size first: the stored place, or the centring without one, is of the window's size.
    resize(1000, 640);
    QByteArray stored(TOrderManagerView::Size, '\0');
    LoadFormPlacement(this, stored.data(), int(stored.size()));
    // The view's bytes travel with the window placement. When Decode yields nothing, a default
    // view is used; FormShow applies it at the first showing.
    view_ = TOrderManagerView::Decode(stored).value_or(TOrderManagerView{});
    FreeSharedKeys();
}

TRM::~TRM()
{
    // Encoded while the lists and tabs still exist, since View() reads the page and the key
    // numbers from them.
    const QByteArray stored = View().Encode();
    SaveFormPlacement(this, stored.constData(), int(stored.size()));
    for (TTopFile* file : {ordersFile_, offersFile_})
        man_->CloseFile(file);
}

void TRM::BuildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto add = [this](QMenu* menu, QAction*& action, const char* name, const QString& caption,
                            const QKeySequence& keys, auto run) {
        action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, run);
    };
    QMenu* orders = MainMenu->addMenu(QStringLiteral("&Rendelés"));
    add(orders, MnuRendFelvetel, "MnuRendFelvetel", QStringLiteral("Rendelés felvétel..."), Qt::Key_F1,
        [this] { NewVoucher(kManagedOrder); });
    add(orders, MnuRendModositas, "MnuRendModositas", QStringLiteral("Rendelés módosítás..."), Qt::Key_F2, [this] {
        vouchers::THeader header{};
        if (!ChosenVoucher(kManagedOrder, header))
            return;
        // header has just been read from the file, so this is the present status and not the
        // listed one. Below 2 or exactly 11 may be edited: 1 and 11 pass, 2 and 10 are refused.
        if (!(header.stat < 2 || header.stat == 11))
            return Refused(Tr(QStringLiteral("rsNomodos=Nem módosítható")));
        if (const TOrderChangeOpener& opener = OrderChangeOpener(); opener && opener(this, header))
            RedrawChanged(kManagedOrder);
    });
    add(orders, MnuRendElosztas, "MnuRendElosztas", QStringLiteral("Rendelés elosztás..."),
        QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { StockFill(2, MnuRendElosztas); });
    add(orders, MnuSzallitoiRendeles, "MnuSzallitoiRendeles", QStringLiteral("Szállítói rendelés előkészítés..."),
        QKeySequence(Qt::CTRL | Qt::Key_F4), [this] { StockFill(3, MnuSzallitoiRendeles); });
    add(orders, MnuRendErvenytelen, "MnuRendErvenytelen", QStringLiteral("Rendelés érvénytelenítés"), {},
        [this] { InvalidateOrder(); });
    orders->addSeparator();
    add(orders, MnuPardon, "MnuPardon", QStringLiteral("&Pardon"), Qt::Key_Escape, [this] { close(); });

    QMenu* offers = MainMenu->addMenu(QStringLiteral("&Ajánlat"));
    add(offers, MnuAjanlFelvetel, "MnuAjanlFelvetel", QStringLiteral("Ajánlat felvétel..."),
        QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { NewVoucher(kManagedOffer); });
    add(offers, MnuAjanlModositas, "MnuAjanlModositas", QStringLiteral("Ajánlat módosítás..."),
        QKeySequence(Qt::CTRL | Qt::Key_F2), [this] {
            vouchers::THeader header{};
            if (!ChosenVoucher(kManagedOffer, header))
                return;
            if (!(header.stat < 2 || header.stat == 11))
                return Refused(Tr(QStringLiteral("rsNomodos=Nem módosítható")));
            if (const TOrderChangeOpener& opener = OrderChangeOpener())
                opener(this, header);
            RedrawChanged(kManagedOffer);
        });
    add(offers, MnuAjanlbolRendeles, "MnuAjanlbolRendeles", QStringLiteral("Ajánlatból rendelés"), {},
        [this] { ConvertOffer(); });
    add(offers, MnuAjanlErvenytelen, "MnuAjanlErvenytelen", QStringLiteral("Ajánlat érvénytelenítés"), {},
        [this] { InvalidateOffer(); });

    QMenu* functions = MainMenu->addMenu(QStringLiteral("Funkciók"));
    add(functions, MnuWord, "MnuWord", QStringLiteral("Word dokumentum készítése..."), {}, [this] { WordDocument(); });

    QMenu* show = MainMenu->addMenu(QStringLiteral("&Megjelenítés"));
    add(show, MnuRendFejlecek, "MnuRendFejlecek", QStringLiteral("Rendelés fejlécek..."), {},
        [this] { RendFejColumns->Execute(); });
    add(show, MnuRendTetelek, "MnuRendTetelek", QStringLiteral("Rendelés tételek..."), {},
        [this] { RendTetColumns->Execute(); });
    add(show, MnuAjanlFejlecek, "MnuAjanlFejlecek", QStringLiteral("Ajánlat fejlécek..."), {},
        [this] { AjanlFejColumns->Execute(); });
    add(show, MnuAjanlTetelek, "MnuAjanlTetelek", QStringLiteral("Ajánlat tételek..."), {},
        [this] { AjanlTetColumns->Execute(); });
    show->addSeparator();
    // Checking changes the action's state before triggered is emitted, so RedrawLists already sees
    // the new ShowClosed().
    add(show, MnuLezartRendelesek, "MnuLezartRendelesek", QStringLiteral("Lezárt rendelések"), {},
        [this] { RedrawLists(); });
    MnuLezartRendelesek->setCheckable(true);
    // Brings the enabled state up to date at the moment the menu opens. Page switches and row
    // choices also call UpdateActions, because a disabled action's shortcut does not work either.
    for (QMenu* menu : {orders, offers})
        connect(menu, &QMenu::aboutToShow, this, &TRM::UpdateActions);
}

// Lays out one page, the sort-order box above its list, and returns the list without a file. The
// caller still has to set the filter, call Loaded and assign a file, as BuildListSide does. The
// box is named after the list, so "BlsRend" gets "BlsRendSorrend".
TBlstd* TRM::MakeList(QWidget* page, const char* name, const char* layout, const char* file)
{
    auto* box = new QComboBox(page);
    box->setObjectName(QLatin1String(name) + QStringLiteral("Sorrend"));
    auto* list = new TBlstd(page);
    list->setObjectName(QLatin1String(name));
    list->RecLeir.Name = QString::fromUtf8(layout);
    list->FileName = QLatin1String(file);
    list->BoxSorrend = box;
    auto* pageLayout = new QVBoxLayout(page);
    auto* orderRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Sorrend"), page);
    label->setBuddy(box);
    orderRow->addWidget(label);
    orderRow->addWidget(box, 1);
    pageLayout->addLayout(orderRow);
    pageLayout->addWidget(list, 1);
    return list;
}

void TRM::BuildListSide(QWidget* parent)
{
    ListPage = new QTabWidget(parent);
    ListPage->setObjectName(QStringLiteral("ListPage"));
    const auto page = [this](const QString& caption) {
        auto* widget = new QWidget(ListPage);
        ListPage->addTab(widget, caption);
        return widget;
    };
    QWidget* ordersPage = page(QStringLiteral("&Rendelések"));
    BlsRend = MakeList(ordersPage, "BlsRend", "Bizonylatfej", "BIZFEJ.BDT");
    BlsRend->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foSelected;
    // order_ is passed by reference and is the list's record buffer, so the callback sees
    // whichever record the list has just read.
    BlsRend->OnLsFilter = [this](TLstd*, uint8_t phase) { return OrderListFilter(phase, BlsRend, order_); };
    // Loads the icons 0 to StateImage(3) in order, so that the number StateImage gives can serve
    // directly as an index in OnLsSelectIcon.
    for (int index = 0; index <= StateImage(3); ++index)
        BlsRend->Images << BorvikaDM().Image(index);
    BlsRend->OnLsSelectIcon = [this](TLstd*, int& image) {
        image = StateImage(DeliveryState(order_, ManagedItems(*man_, order_)));
    };
    BtnRendUj = new QPushButton(QStringLiteral("&Új..."), ordersPage);
    BtnRendUj->setObjectName(QStringLiteral("BtnRendUj"));
    BtnRendModosit = new QPushButton(QStringLiteral("&Módosít..."), ordersPage);
    BtnRendModosit->setObjectName(QStringLiteral("BtnRendModosit"));
    auto* orderButtons = new QHBoxLayout;
    orderButtons->addWidget(BtnRendUj);
    orderButtons->addWidget(BtnRendModosit);
    static_cast<QVBoxLayout*>(ordersPage->layout())->addLayout(orderButtons);
    connect(BtnRendUj, &QPushButton::clicked, MnuRendFelvetel, &QAction::trigger);
    connect(BtnRendModosit, &QPushButton::clicked, MnuRendModositas, &QAction::trigger);

    QWidget* partnersPage = page(QStringLiteral("&Partner"));
    BlsUgyfel = MakeList(partnersPage, "BlsUgyfel", "partnermanager", "UGYFEL.BDT");
    BlsUgyfel->FilterOptions = TLstd::foFilter | TLstd::foHipos;
    BlsUgyfel->OnLsFilter = [this](TLstd*, uint8_t phase) {
        if (phase == TLstd::lsHipos)
            PartnerChosen();
        return true;
    };
    PCim = new QLabel(partnersPage);
    PCim->setObjectName(QStringLiteral("PCim"));
    partnersPage->layout()->addWidget(PCim);

    QWidget* articlesPage = page(QStringLiteral("&Cikk"));
    BlsCikk = MakeList(articlesPage, "BlsCikk", "Tétel törzs lista", "CTORZS.BDT");
    BlsCikk->FilterOptions = TLstd::foFilter | TLstd::foHipos;
    BlsCikk->OnLsFilter = [this](TLstd*, uint8_t phase) {
        if (phase == TLstd::lsData)
            return article_.kjel == 1;
        if (phase == TLstd::lsHipos)
            ArticleChosen();
        return true;
    };

    QWidget* offersPage = page(QStringLiteral("&Ajánlatok"));
    BlsAjanl = MakeList(offersPage, "BlsAjanl", "Bizonylatfej", "BIZFEJ.BDT");
    BlsAjanl->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foSelected;
    BlsAjanl->OnLsFilter = [this](TLstd*, uint8_t phase) { return OrderListFilter(phase, BlsAjanl, offer_); };
    BtnAjanlUj = new QPushButton(QStringLiteral("&Uj"), offersPage);
    BtnAjanlUj->setObjectName(QStringLiteral("BtnAjanlUj"));
    BtnAjanlModosit = new QPushButton(QStringLiteral("&Módosít"), offersPage);
    BtnAjanlModosit->setObjectName(QStringLiteral("BtnAjanlModosit"));
    auto* offerButtons = new QHBoxLayout;
    offerButtons->addWidget(BtnAjanlUj);
    offerButtons->addWidget(BtnAjanlModosit);
    static_cast<QVBoxLayout*>(offersPage->layout())->addLayout(offerButtons);
    connect(BtnAjanlUj, &QPushButton::clicked, MnuAjanlFelvetel, &QAction::trigger);
    auto* offerPopup = new QMenu(BlsAjanl);
    // The popup holds the menu's own action, so UpdateActions enables or disables both together.
    offerPopup->addAction(MnuAjanlbolRendeles);
    BlsAjanl->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BlsAjanl, &QWidget::customContextMenuRequested, this,
            [this, offerPopup](const QPoint& at) { offerPopup->popup(BlsAjanl->mapToGlobal(at)); });

    BlsRend->Loaded();
    BlsRend->AssignTopFile(ordersFile_);
    BlsUgyfel->Loaded();
    BlsUgyfel->AssignTopFile(man_->Ugyfel());
    BlsCikk->Loaded();
    BlsCikk->AssignTopFile(man_->Ctorzs());
    BlsAjanl->Loaded();
    BlsAjanl->AssignTopFile(offersFile_);
    // Connected last: adding the first tab already changes the current index, and ArrangePages
    // uses PageControl1, which BuildRightSide creates later.
    connect(ListPage, &QTabWidget::currentChanged, this, &TRM::ArrangePages);
}

void TRM::BuildRightSide(QWidget* parent)
{
    PageControl1 = new QTabWidget(parent);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Both pages are built alike and hand their widgets back through the references. The header
    // list sits with its caption in a panel of its own, so that ArrangePages can hide them while
    // the items stay visible.
    const auto page = [this](const QString& caption, const QString& headersCaption, const char* panelName,
                             QWidget*& panel, QTreeWidget*& headers, const char* headersName, QTreeWidget*& items,
                             const char* itemsName) {
        auto* widget = new QWidget(PageControl1);
        auto* layout = new QVBoxLayout(widget);
        panel = new QWidget(widget);
        panel->setObjectName(QLatin1String(panelName));
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        headers = RmList(panel, headersName);
        auto* headersLabel = new QLabel(headersCaption, panel);
        headersLabel->setBuddy(headers);
        panelLayout->addWidget(headersLabel);
        panelLayout->addWidget(headers, 1);
        items = RmList(widget, itemsName);
        auto* itemsLabel = new QLabel(QStringLiteral("&Tételek"), widget);
        itemsLabel->setBuddy(items);
        layout->addWidget(panel, 1);
        layout->addWidget(itemsLabel);
        layout->addWidget(items, 1);
        PageControl1->addTab(widget, caption);
    };
    page(QStringLiteral("&1. Rendelés"), QStringLiteral("&Rendelések"), "PanelRendFej", PanelRendFej, LVRendFej,
         "LVRendFej", LVRendTet, "LVRendTet");
    page(QStringLiteral("&2. Ajánlatok"), QStringLiteral("&Ajánlatok"), "PanelAjanlFej", PanelAjanlFej, LVAjanlFej,
         "LVAjanlFej", LVAjanlTet, "LVAjanlTet");

    // Makes a list's column placement; refill runs on a change of the columns, since the cell
    // texts are laid out by visible column and would otherwise stand under the wrong captions.
    const auto placement = [this](QTreeWidget* list, const std::function<void()>& refill) {
        auto* columns = new TColumnsPlacement(this);
        columns->SetListView(list);
        // The view's own default column is none of the list's.
        columns->ClearDefinitions();
        columns->SetOnChange([refill](TColumnsPlacement*) { refill(); });
        return columns;
    };
    RendFejColumns = placement(LVRendFej, [this] { FillHeaders(LVRendFej, RendFejColumns, orderHeaders_, false); });
    RendFejColumns->AddColumn(hcSzam, QStringLiteral("Rendelés szám"), true, 0, 130);
    RendFejColumns->AddColumn(hcPartnerKod, QStringLiteral("Partner kódja"), true, 0, 100);
    RendFejColumns->AddColumn(hcPartnerNev, QStringLiteral("Partner neve"), true, 0, 200);
    RendFejColumns->AddColumn(hcTeljesites, QStringLiteral("Teljesítés"), true, 0, 70);
    RendFejColumns->AddColumn(hcTelephely, QStringLiteral("Telephely"), true, 0, 200);
    RendFejColumns->AddColumn(hcRogzito, QStringLiteral("Rögzítő"), true, 0, 200);
    AjanlFejColumns = placement(LVAjanlFej, [this] { FillHeaders(LVAjanlFej, AjanlFejColumns, offerHeaders_, true); });
    AjanlFejColumns->AddColumn(hcSzam, QStringLiteral("Rendelés szám"), true, 0, 130);
    AjanlFejColumns->AddColumn(hcPartnerKod, QStringLiteral("Partner kódja"), true, 0, 100);
    AjanlFejColumns->AddColumn(hcPartnerNev, QStringLiteral("Partner neve"), true, 0, 200);
    AjanlFejColumns->AddColumn(hcTeljesites, QStringLiteral("Teljesítés"), true, 0, 70);
    RendTetColumns = placement(LVRendTet, [this] { ShowItems(kManagedOrder, shownOrder_); });
    AjanlTetColumns = placement(LVAjanlTet, [this] { ShowItems(kManagedOffer, shownOffer_); });
    for (TColumnsPlacement* columns : {RendTetColumns, AjanlTetColumns}) {
        columns->AddColumn(icCikk, QStringLiteral("Cikk"), true, 0, 75);
        columns->AddColumn(icMegnevezes, QStringLiteral("Megnevezés"), true, 0, 120);
        columns->AddColumn(icRendelt, QStringLiteral("Rendelt menny."), true, 1, 80);
        columns->AddColumn(icLeszallitott, QStringLiteral("Leszállított menny."), true, 1, 80);
        columns->AddColumn(icElteres, QStringLiteral("Eltérés"), true, 1, 80);
        columns->AddColumn(icEgysegar, QStringLiteral("Egységár"), true, 1, 80);
    }
    RendTetColumns->AddColumn(icTelephely, QStringLiteral("Telephely"), true, 0, 200);
    for (TColumnsPlacement* columns : {RendFejColumns, RendTetColumns, AjanlFejColumns, AjanlTetColumns}) {
        columns->Reload();
        columns->ApplyToListView();
    }

    // Both signals are needed: the keyboard changes the current item without a click, and a click
    // on the row that is already current changes nothing but should show its items again.
    // ShowChosenItems asks sender(), so the lists must be connected to it directly.
    connect(LVRendFej, &QTreeWidget::itemClicked, this, &TRM::ShowChosenItems);
    connect(LVRendFej, &QTreeWidget::currentItemChanged, this, &TRM::ShowChosenItems);
    connect(LVAjanlFej, &QTreeWidget::itemClicked, this, &TRM::ShowChosenItems);
    connect(LVAjanlFej, &QTreeWidget::currentItemChanged, this, &TRM::ShowChosenItems);
    // PartnerChosen and ArticleChosen load only the right-hand page in front, so turning to the
    // other one has to load it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (ListPage->currentIndex() == lpPartner)
            PartnerChosen();
        else if (ListPage->currentIndex() == lpCikk)
            ArticleChosen();
    });
}

void TRM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // shown_ is set before FormShow because ArrangePages, called from it, refreshes the current
    // list only when the flag is on. The setup runs once, while the shared keys are worked out
    // again at each showing.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    FreeSharedKeys();
}

void TRM::FormShow()
{
    const struct {
        TBlstd* list;
        void* buffer;
        int32_t order;
    } lists[] = {{BlsRend, &order_, view_.orders},
                 {BlsUgyfel, &partner_, view_.partners},
                 {BlsCikk, &article_, view_.articles},
                 {BlsAjanl, &offer_, view_.offers}};
    for (const auto& shown : lists) {
        // The cast keeps 8 bits, so a stored number outside 0 to 255 is ignored and the list keeps
        // its own: 3 is taken, -1 is not, and 256 would otherwise wrap to 0.
        if (shown.order >= 0 && shown.order < 256)
            shown.list->KeyNumber = uint8_t(shown.order);
        // Bound and filled without Execute, which names an empty list in a
        // box: an empty page here is no error.
        shown.list->Buffer = shown.buffer;
        shown.list->FirstPage();
    }
    ListPage->setCurrentIndex(view_.page);
    // Called directly as well, because setCurrentIndex sends no signal when the stored page is the
    // one already current.
    ArrangePages();
}

TOrderManagerView TRM::View() const
{
    return {ListPage->currentIndex(), BlsRend->KeyNumber, BlsUgyfel->KeyNumber, BlsCikk->KeyNumber,
            BlsAjanl->KeyNumber};
}

bool TRM::ShowClosed() const { return MnuLezartRendelesek->isChecked(); }

// Fits the right side to the left page. Under orders or offers just the matching tab is visible
// and the header panel is hidden, as the left list already shows the headers; under partners and
// articles both tabs and their header lists are offered.
void TRM::ArrangePages()
{
    LVRendTet->clear();
    const int page = ListPage->currentIndex();
    PanelRendFej->setVisible(page == lpPartner || page == lpCikk);
    PanelAjanlFej->setVisible(page == lpPartner || page == lpCikk);
    PageControl1->setTabVisible(rpRendeles, page != lpAjanlatok);
    PageControl1->setTabVisible(rpAjanlatok, page != lpRendelesek);
    if (page == lpRendelesek)
        PageControl1->setCurrentIndex(rpRendeles);
    else if (page == lpAjanlatok)
        PageControl1->setCurrentIndex(rpAjanlatok);
    // Indexed by page, so the array has to follow the order in which BuildListSide adds the tabs.
    // Before the first showing the lists have no buffers yet and are not refreshed.
    TBlstd* const lists[] = {BlsRend, BlsUgyfel, BlsCikk, BlsAjanl};
    if (shown_ && page >= 0 && page < 4)
        lists[page]->RefreshData();
    UpdateActions();
    FreeSharedKeys();
}

// Menu and tab captions compete for the same Alt keys: "&Rendelés" and "&Rendelések" both want R.
// The tab captions are stored on the first call, before anything alters them, and each later call
// starts from those originals with the menu keys of the moment.
void TRM::FreeSharedKeys()
{
    if (listCaptions_.isEmpty()) {
        for (int page = 0; page < ListPage->count(); ++page)
            listCaptions_ << ListPage->tabText(page);
        for (int page = 0; page < PageControl1->count(); ++page)
            pageCaptions_ << PageControl1->tabText(page);
    }
    const QSet<QChar> menus = ShownMenuKeys(MainMenu);
    FreePageKeys(ListPage, listCaptions_, menus);
    FreePageKeys(PageControl1, pageCaptions_, menus);
}

// isVisibleTo looks at the list's panel and tab page but not at whether the window itself is
// shown. A selection left in a hidden list must not count.
bool TRM::HasSelectedRow(QTreeWidget* list) const
{
    return list->isVisibleTo(this) && !list->selectedItems().isEmpty();
}

// On the orders or offers page the matching commands are enabled without asking for a row.
// Elsewhere a selected row in the front tab decides: under partners, with an offer selected on the
// offers tab, the offer commands are on and the order commands off.
void TRM::UpdateActions()
{
    const int page = ListPage->currentIndex();
    const bool order = page == lpRendelesek
                       || (HasSelectedRow(LVRendFej) && PageControl1->currentIndex() == rpRendeles);
    const bool offer = page == lpAjanlatok
                       || (HasSelectedRow(LVAjanlFej) && PageControl1->currentIndex() == rpAjanlatok);
    MnuRendModositas->setEnabled(order);
    MnuRendErvenytelen->setEnabled(order);
    MnuAjanlModositas->setEnabled(offer);
    MnuAjanlbolRendeles->setEnabled(offer);
    MnuAjanlErvenytelen->setEnabled(offer);
}

// Redraws both voucher lists whichever page is in front, because a conversion concerns both, and
// then loads the right side again under partners or articles. With fromStart the lists begin at
// their first page instead of the present place.
void TRM::RedrawLists(bool fromStart)
{
    // A voucher that left a list (converted, void) is no place to redraw from.
    for (TBlstd* list : {BlsRend, BlsAjanl})
        fromStart ? list->FirstPage() : list->RefreshData();
    if (ListPage->currentIndex() == lpPartner)
        PartnerChosen();
    else if (ListPage->currentIndex() == lpCikk)
        ArticleChosen();
    UpdateActions();
}

// Redrawing under partners or articles refills the header list and so drops its selection;
// ChosenVoucher then returns false and the items stay empty. Under orders or offers it finds the
// list's record again and shows its items anew. A voucher that is gone brings no message.
void TRM::RedrawChanged(uint8_t kind)
{
    RedrawLists();
    vouchers::THeader changed{};
    if (ChosenVoucher(kind, changed, true))
        ShowItems(kind, changed);
}

bool TRM::OrderListFilter(uint8_t phase, TBlstd* list, const vouchers::THeader& header)
{
    switch (phase) {
    case TLstd::lsData:
        return ListedVoucher(header.stat, ShowClosed());
    case TLstd::lsSelected:
        return DrawnClosed(header.stat);
    case TLstd::lsHipos: {
        // RedrawLists also redraws the order list while another page is in front; the page test
        // keeps that from replacing the items shown there.
        const int page = ListPage->currentIndex();
        if (list == BlsRend && page == lpRendelesek && PageControl1->currentIndex() == rpRendeles)
            ShowItems(kManagedOrder, header);
        if (list == BlsAjanl && PageControl1->currentIndex() == rpAjanlatok)
            ShowItems(kManagedOffer, header);
        return true;
    }
    default:
        return true;
    }
}

void TRM::PartnerChosen()
{
    PCim->setText(partnermanager::AddressText(partner_));
    const QByteArray code(partner_.kod, sizeof partner_.kod);
    if (PageControl1->currentIndex() == rpRendeles && ListPage->currentIndex() == lpPartner) {
        orderHeaders_ = PartnerVouchers(*man_, code, kManagedOrder, ShowClosed());
        FillHeaders(LVRendFej, RendFejColumns, orderHeaders_, false);
    }
    if (PageControl1->currentIndex() == rpAjanlatok) {
        offerHeaders_ = PartnerVouchers(*man_, code, kManagedOffer, ShowClosed());
        FillHeaders(LVAjanlFej, AjanlFejColumns, offerHeaders_, true);
    }
}

void TRM::ArticleChosen()
{
    const QByteArray code(article_.ckod, sizeof article_.ckod);
    // The vector is assigned only after ArticleVouchers returns, so a failure there leaves the old
    // headers and rows together, and the user gets a message instead of an exception leaving the
    // list's callback.
    try {
        if (PageControl1->currentIndex() == rpRendeles && ListPage->currentIndex() == lpCikk) {
            orderHeaders_ = ArticleVouchers(*man_, code, kManagedOrder, ShowClosed());
            FillHeaders(LVRendFej, RendFejColumns, orderHeaders_, false);
        }
        if (PageControl1->currentIndex() == rpAjanlatok) {
            offerHeaders_ = ArticleVouchers(*man_, code, kManagedOffer, ShowClosed());
            FillHeaders(LVAjanlFej, AjanlFejColumns, offerHeaders_, true);
        }
    } catch (const Exception& error) {
        Refused(error.Message());
    }
}

// Blank or zero stands for no site and gives an empty text. TelepKod is a single character without
// a terminator, hence the view of length 1; 'A' becomes "[A] - " followed by the name UgyfelName
// returns.
QString TRM::SiteText(const vouchers::THeader& header)
{
    if (header.TelepKod == ' ' || header.TelepKod == '\0')
        return {};
    const QString code = TPrfStd::FromDbText(QByteArrayView(&header.TelepKod, 1));
    return QStringLiteral("[%1] - %2").arg(code, man_->UgyfelName(code));
}

// One row per voucher, in the vector's order: ShowChosenItems and ChosenVoucher use the row number
// as an index into orderHeaders_ or offerHeaders_, so rows may be neither skipped nor sorted. The
// callers store the vector before calling.
void TRM::FillHeaders(QTreeWidget* list, TColumnsPlacement* columns, const std::vector<TManagedVoucher>& vouchers,
                      bool offers)
{
    list->clear();
    (offers ? LVAjanlTet : LVRendTet)->clear();
    for (const TManagedVoucher& voucher : vouchers) {
        const vouchers::THeader& header = voucher.header;
        auto* row = new QTreeWidgetItem(list);
        // k counts the visible columns in their present order; the id tells what belongs there, so
        // hidden or moved columns need no special case.
        for (int k = 0; k < columns->GetVisibleCount(); ++k) {
            QString text;
            switch (columns->GetColumnId(k)) {
            case hcSzam:
                text = RmVoucherId(header);
                break;
            case hcPartnerKod:
                text = TPrfStd::FromDbText(QByteArrayView(header.ugyf, sizeof header.ugyf)).trimmed();
                break;
            case hcPartnerNev:
                text = voucher.partnerName;
                break;
            case hcTeljesites:
                text = TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(header.tdatum));
                break;
            case hcTelephely:
                text = SiteText(header);
                break;
            case hcRogzito:
                text = QStringLiteral("[%1] - %2").arg(header.muser).arg(UsersNames().GetLongName(header.muser));
                break;
            default:
                break;
            }
            row->setText(k, text);
        }
        // An offer's icon follows its stat, an order's its delivery state. The number is stored in
        // ImageRole as well, because a QIcon does not tell which image it was made from.
        const int image = offers ? OfferImage(header.stat) : StateImage(voucher.deliveryState);
        row->setIcon(0, BorvikaDM().Image(image));
        row->setData(0, ImageRole, image);
    }
    UpdateActions();
}

void TRM::ShowChosenItems()
{
    const bool offers = sender() == LVAjanlFej;
    QTreeWidget* list = offers ? LVAjanlFej : LVRendFej;
    const int index = list->indexOfTopLevelItem(list->currentItem());
    const std::vector<TManagedVoucher>& headers = offers ? offerHeaders_ : orderHeaders_;
    // No current item gives index -1. The callers of FillHeaders replace the vector before the
    // rows, so an old row number can lie beyond its end.
    if (index >= 0 && index < int(headers.size()))
        ShowItems(offers ? kManagedOffer : kManagedOrder, headers[size_t(index)].header);
    UpdateActions();
}

// The header is remembered even when nothing is listed, so a later column change asks again. That
// change passes shownOrder_ or shownOffer_ itself, for which the assignment changes nothing.
void TRM::ShowItems(uint8_t kind, const vouchers::THeader& header)
{
    const bool offers = kind == kManagedOffer;
    QTreeWidget* list = offers ? LVAjanlTet : LVRendTet;
    TColumnsPlacement* columns = offers ? AjanlTetColumns : RendTetColumns;
    (offers ? shownOffer_ : shownOrder_) = header;
    list->clear();
    // With closed vouchers hidden only stat 1 gets items: 2 leaves the list empty until they are
    // switched on. Another btip than 10 never lists any.
    if (header.btip != kRmCustomerOrder || !(header.stat == 1 || ShowClosed()))
        return;
    const QString site = offers ? QString() : SiteText(header);
    for (const TManagedItem& item : ManagedItems(*man_, header)) {
        auto* row = new QTreeWidgetItem(list);
        for (int k = 0; k < columns->GetVisibleCount(); ++k) {
            QString text;
            switch (columns->GetColumnId(k)) {
            case icCikk:
                text = QString::fromLatin1(item.article);
                break;
            case icMegnevezes:
                text = item.name;
                break;
            case icRendelt:
                text = QuantityText(item.ordered, item.unit);
                break;
            case icLeszallitott:
                text = QuantityText(item.delivered, item.unit);
                break;
            case icElteres:
                text = QuantityText(item.ordered - item.delivered, item.unit);
                break;
            case icEgysegar:
                text = PriceText(item.unitPrice);
                break;
            case icTelephely:
                text = site;
                break;
            default:
                break;
            }
            row->setText(k, text);
            if (columns->GetAlignment(k) == 1)
                row->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        }
        if (!offers) {
            row->setIcon(0, BorvikaDM().Image(StateImage(item.state)));
            row->setData(0, ImageRole, StateImage(item.state));
        }
    }
}

// Takes the record of the left list when the kind's own page is in front, or else the first
// selected row on the right, then reads it afresh from the file. An empty selection returns false
// without a word; only a voucher missing from the file is reported, and quietWhenMissing
// suppresses that. Callers may use header only after true.
bool TRM::ChosenVoucher(uint8_t kind, vouchers::THeader& header, bool quietWhenMissing)
{
    const bool offer = kind == kManagedOffer;
    vouchers::THeader listed{};
    if (ListPage->currentIndex() == (offer ? lpAjanlatok : lpRendelesek)) {
        listed = offer ? offer_ : order_;
    } else {
        QTreeWidget* list = offer ? LVAjanlFej : LVRendFej;
        const std::vector<TManagedVoucher>& headers = offer ? offerHeaders_ : orderHeaders_;
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        const int index = selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
        if (index < 0 || index >= int(headers.size()))
            return false;
        listed = headers[size_t(index)].header;
    }
    uint8_t key[255] = {};
    // A THeader begins with its key, so its first kVoucherKeyLength bytes are the search key; the
    // rest of the buffer stays zero.
    std::memcpy(key, &listed, vouchers::kVoucherKeyLength);
    if (man_->Bizfej()->btrv(op::kGetEqual, &header, 0, key))
        return true;
    if (!quietWhenMissing)
        Refused(MissingVoucherText());
    return false;
}

void TRM::Refused(const QString& text) { PrfStd().Alert(text); }

// Two ways lead to a new voucher: with a settings name in rendelkarb and a user number other than
// 0 the voucher window opens with those settings, otherwise the separate order entry. In both, an
// opener that is not registered means nothing is opened.
void TRM::NewVoucher(uint8_t kind)
{
    const QByteArray settingsName = Ert().rendelkarb;
    const QByteArray partner(partner_.kod, sizeof partner_.kod);
    if (!settingsName.trimmed().isEmpty() && PrgIni().UserNumber != 0) {
        const TNewVoucherOpener& opener = NewVoucherOpener();
        if (!opener)
            return;
        // The name is in DOS letters and passes through Windows-1250 to Unicode. partner_ is the
        // record last read by the partner list, whatever page is in front.
        const partnermanager::TNewVoucherStart start = partnermanager::NewVoucherStart(
            vouchers::TVoucherSettings::Current(), partner, kRmCustomerOrder,
            FromCp1250(DosToCp1250(settingsName)).trimmed());
        const QString caption = kind == kManagedOrder ? Tr(QStringLiteral("rsRendeles=Rendelés felvétel"))
                                                      : QStringLiteral("Ajánlat felvétel");
        vouchers::THeader stored{};
        try {
            // Both kinds start with btip 10, so the kind is put on the voucher only after it was
            // stored, by the key made from the stored header. A false result skips this step.
            if (opener(this, start.Header, start.ParamSet, caption, stored)) {
                uint8_t key[vouchers::kVoucherKeyLength];
                vouchers::VoucherKeyOf(stored, key);
                SetVoucherQualification(OrderFilesOf(*man_), key, kind);
            }
        } catch (const Exception& error) {
            Refused(error.Message());
        }
    } else if (const TOrderEntryOpener& opener = OrderEntryOpener()) {
        opener(this, kind == kManagedOffer, QByteArray());
    }
    RedrawLists();
}

void TRM::ConvertOffer()
{
    vouchers::THeader offer{};
    if (!ChosenVoucher(kManagedOffer, offer))
        return;
    try {
        ConvertOfferToOrder(OrderFilesOf(*man_), offer);
    } catch (const Exception& error) {
        Refused(error.Message());
    }
    RedrawLists(true);
}

void TRM::InvalidateOrder()
{
    vouchers::THeader order{};
    // A missing order to invalidate is let go.
    if (!ChosenVoucher(kManagedOrder, order, true))
        return;
    try {
        // A refused or missing order changes nothing, so only Done redraws. The lists are redrawn
        // before the message, which then stands over the new state.
        switch (InvalidateVoucher(OrderFilesOf(*man_), order)) {
        case TInvalidation::Refused:
            Refused(NotInvalidableText());
            return;
        case TInvalidation::Missing:
            return;
        case TInvalidation::Done:
            RedrawLists(true);
            PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")));
            return;
        }
    } catch (const Exception& error) {
        Refused(error.Message());
    }
}

void TRM::InvalidateOffer()
{
    vouchers::THeader offer{};
    if (!ChosenVoucher(kManagedOffer, offer))
        return;
    try {
        if (InvalidateVoucher(OrderFilesOf(*man_), offer) == TInvalidation::Missing)
            return Refused(MissingVoucherText());
        RedrawLists(true);
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")));
    } catch (const Exception& error) {
        Refused(error.Message());
    }
}

// mode tells the opener which task is meant: 2 for the distribution of orders, 3 for preparing
// supplier orders. The caption of the chosen menu item goes along without its dots.
void TRM::StockFill(uint8_t mode, QAction* action)
{
    if (const TOrderStockFillOpener& opener = OrderStockFillOpener())
        opener(this, mode, RmWithoutMnemonic(action->text()));
}

void TRM::WordDocument()
{
    const TVoucherDocumentOpener& opener = VoucherDocumentOpener();
    if (!opener)
        return;
    vouchers::THeader header{};
    const int page = ListPage->currentIndex();
    if (page == lpRendelesek) {
        // On the orders page the list's own buffer is used without another read; its btip guards
        // against a buffer no order was read into yet. On the offers page no document is made.
        if (order_.btip != kRmCustomerOrder)
            return;
        header = order_;
    } else if (page == lpPartner || page == lpCikk) {
        if (!ChosenVoucher(kManagedOrder, header))
            return;
    } else {
        return;
    }
    opener(this, &header);
}

// The window gets the owner's top-level window as parent, or none, and frees itself when closed,
// so the caller need not delete it.
QWidget* CreateRM(QWidget* owner) { return new TRM(owner ? owner->window() : nullptr); }

} // namespace managers
