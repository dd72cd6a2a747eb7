/*
 * Runs the article manager window: a list side on the left, and on the right either the tabbed
 * pages of the current article or the collector view. The list reports its current row through
 * ListaLsFilter, ShowArticle copies that row to current_, and LoadPage passes it to the pages that
 * refresh_ calls due. A change of tab takes the same way through XPCChange. The tables in topMan_
 * and the cost engine in costs_ are shared by the pages and must outlive them. Settings are read
 * at the first show and written on closing.
 */
#include "app/managers/itemmanager/TTM.h"

#include "app/costs/TKltg.h"
#include "app/frames/functions/Openers.h"
#include "app/managers/itemmanager/CollectorPage.h"
#include "app/managers/itemmanager/ItemBatchesPage.h"
#include "app/managers/itemmanager/ItemPurchaseValuePage.h"
#include "app/managers/itemmanager/ItemCostingPage.h"
#include "app/managers/itemmanager/ItemJobNumbersPage.h"
#include "app/managers/itemmanager/ItemLocationsPage.h"
#include "app/managers/itemmanager/ItemPartnersPage.h"
#include "app/managers/itemmanager/ItemPricesPage.h"
#include "app/managers/itemmanager/ItemVouchersPage.h"
#include "app/managers/itemmanager/ItemStockPage.h"
#include "app/managers/itemmanager/ItemTurnoverPage.h"
#include "app/managers/pages/ManagerPages.h"
#include "app/records/users/UserRestrictions.h"
#include "app/search/TCikkIndex.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/FormPlacement.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/grids/TXListView.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

using namespace itemmanager;

namespace {

using ArticleRecord = schema::CTORZS_Record;

constexpr int CodeLength = sizeof ArticleRecord::ckod;
constexpr int OwnTextLines = 40;       // FKV504: slots 0-39
constexpr int StockCardTextLines = 20;  // KESZ2: slots 40-59
// The documents of an article in FILEXX.
constexpr quint8 ArticleDocuments = 5;
// The restriction records name a page by its caption of 40 characters.

QString Text(const char* field, int width)
{
    return TPrfStd::FromDbText(QByteArrayView(field, width));
}

// The slot's content until the page's own is set.
class TEmptyItemPage : public TItemPage {
public:
    using TItemPage::TItemPage;
    void LoadArticle(const ArticleRecord&) override {}
};

} // namespace

// Prepares the shared data first, then the widgets, then connects the list to its file. Nothing is
// listed yet: FormShow starts the list at the first show, when the stored settings are in place.
TTM::TTM(QWidget* parent)
    : QWidget(parent)
    , topMan_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TM"));
    setWindowTitle(QStringLiteral("Tétetel menedzser"));
    resize(1000, 650);
    PrfStd().ReadTextLines(QStringLiteral("FKV504"), texts_, OwnTextLines - 1);
    QStringList stockCard;
    PrfStd().ReadTextLines(QStringLiteral("KESZ2"), stockCard, StockCardTextLines - 1);
    // The block is brought to exactly 40 entries, so the second file starts at slot 40 whatever
    // the first one holds. If FKV504 gives 35 lines, five empty texts fill slots 35 to 39 and the
    // KESZ2 line with index 3 still lands in slot 43.
    texts_ = texts_.mid(0, OwnTextLines);
    while (texts_.size() < OwnTextLines)
        texts_ << QString();
    texts_ << stockCard.mid(0, StockCardTextLines);
    while (texts_.size() < OwnTextLines + StockCardTextLines)
        texts_ << QString();
    // Filled before BuildPages and BuildCollectorView, which build their pages from this context.
    // Its pointers refer to members of the window.
    context_.Tables = topMan_.get();
    context_.Texts = &texts_;
    context_.Site = QChar::fromLatin1(Sysr().telephely.isEmpty() ? ' ' : Sysr().telephely.at(0));
    try {
        // BuildPages creates the five cost pages when this succeeds. Otherwise their slots keep
        // the empty placeholder, and the collector view is given a null pointer.
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(topMan_.get());
    } catch (const Exception&) {
        // The record layer told why; the turnover page stays empty.
        costs_.reset();
    }
    // The order matters. BuildListSide makes the Splitter and the CollectorSlot, BuildMenus makes
    // MainMenu and MnuFulek, before which SetDataPage inserts page menus, and BuildPages makes the
    // RightSide that the collector view joins.
    BuildListSide();
    BuildMenus();
    BuildPages();
    BuildCollectorView();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    TTopFile* articles = topMan_->Ctorzs();
    // The base filter is set on the file before the list takes the file over.
    articles->SetWhere(ArticleBaseFilter());
    Lista->Loaded();
    Lista->AssignTopFile(articles);
    FreeSharedPageKeys();
}

TTM::~TTM()
{
    // The pages go before the tables and the cost engine they read.
    XPC->blockSignals(true);
    // Members are destroyed before the QWidget base deletes its children, so without this line the
    // pages would still exist after topMan_ and costs_ had gone. The signals of XPC are blocked
    // because removing tabs can change the current one and run XPCChange in a window being
    // destroyed.
    delete Splitter;
}

// Builds the three pages of the left side. They are added in the order of lpNormal, lpSearch and
// lpCollectors, since SetListPage uses these values as tab indexes.
void TTM::BuildListSide()
{
    Splitter = new QSplitter(this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    ListPages = new QTabWidget(Splitter);
    ListPages->setObjectName(QStringLiteral("ListPages"));
    ListPages->tabBar()->hide();  // the menu switches the pages

    auto* normal = new QWidget(ListPages);
    auto* normalLayout = new QVBoxLayout(normal);
    Lista = new TBlstd(normal);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->RecLeir.Name = QStringLiteral("Tétel manager");
    Lista->FileName = QStringLiteral("CTORZS.BDT");
    Lista->MultiSelect = true;
    Lista->FilterOptions = TLstd::foFilter | TLstd::foHipos | TLstd::foSelected;
    Lista->OnLsFilter = [this](TLstd*, uint8_t phase) { return ListaLsFilter(phase); };
    // The position of an icon is its meaning, because OnLsSelectIcon returns an index. An icon
    // that cannot be loaded therefore leaves an empty one in its place: if the second is missing,
    // SNOKESZ16 is still the third.
    for (const char* name : {"SKESZ16", "SKESZJ16", "SNOKESZ16", "SNOKESZJ16"})
        if (!AddResourceIcon(Lista->Images, QLatin1String(name) + QStringLiteral(".svg")))
            Lista->Images << QIcon();
    // Reads the row from Article, the list's record buffer. HasNote is optional; while it is
    // unset, articles count as having no note.
    Lista->OnLsSelectIcon = [this](TLstd*, int& image) {
        const QByteArray code(Article.ckod, CodeLength);
        image = ArticleIcon(Article.kjel == 1, HasNote && HasNote(code));
    };
    auto* codeRow = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("Id.kód:"), normal);
    eIdkod = new QLineEdit(normal);
    eIdkod->setObjectName(QStringLiteral("eIdkod"));
    eIdkod->setReadOnly(true);
    codeLabel->setBuddy(eIdkod);
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(eIdkod, 1);
    auto* supplierRow = new QHBoxLayout;
    auto* supplierLabel = new QLabel(QStringLiteral("Szállító:"), normal);
    cbSzallito = new QComboBox(normal);
    cbSzallito->setObjectName(QStringLiteral("cbSzallito"));
    supplierLabel->setBuddy(cbSzallito);
    supplierRow->addWidget(supplierLabel);
    supplierRow->addWidget(cbSzallito, 1);
    normalLayout->addWidget(Lista, 1);
    normalLayout->addLayout(codeRow);
    normalLayout->addLayout(supplierRow);
    ListPages->addTab(normal, QStringLiteral("Normál lista"));

    auto* search = new QWidget(ListPages);
    auto* searchLayout = new QVBoxLayout(search);
    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Szöveg:"), search);
    edSzoveg = new QLineEdit(search);
    edSzoveg->setObjectName(QStringLiteral("edSzoveg"));
    label->setBuddy(edSzoveg);
    findRow->addWidget(label);
    findRow->addWidget(edSzoveg, 1);
    auto* buttonRow = new QHBoxLayout;
    btnFind = new QPushButton(QStringLiteral("Keresés"), search);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    BtnHelpB = new QPushButton(QStringLiteral("Súgó"), search);
    BtnHelpB->setObjectName(QStringLiteral("BtnHelpB"));
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnFind);
    buttonRow->addWidget(BtnHelpB);
    List = new TXListView(search);
    List->setObjectName(QStringLiteral("List"));
    // The list holds no rows of its own and asks OnData for the texts it needs from the index's
    // results.
    List->SetOwnerData(true);
    List->AddColumn(QStringLiteral("Kód"), 80);
    List->AddColumn(QStringLiteral("Cikknév"), 220);
    List->OnData = [this](int row, TXListDataItem& item) {
        // A row may be asked for before the first search has created the index, or lie beyond the
        // present results; the item is then left as it came.
        if (index_ == nullptr || row < 0 || row >= index_->Results().size())
            return;
        const TIndexResult& result = index_->Results()[row];
        item.Caption = Text(TCikkIndex::Row(result).Code, CodeLength).trimmed();
        item.SubItems = TXListView::JoinSubItems({result.Caption});
    };
    List->OnDataFind = [this](const QString& text, int start) {
        return index_ ? index_->FindResult(text, start) : -1;
    };
    searchLayout->addLayout(findRow);
    searchLayout->addLayout(buttonRow);
    searchLayout->addWidget(List, 1);
    ListPages->addTab(search, QStringLiteral("Szabad keresés"));
    connect(edSzoveg, &QLineEdit::returnPressed, btnFind, &QPushButton::click);
    connect(btnFind, &QPushButton::clicked, this, &TTM::btnFindClick);
    connect(BtnHelpB, &QPushButton::clicked, this, [] { vouchers::TWUgystd::ShowListHelp(); });
    connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this, &TTM::ListChange);

    // An empty slot at first. BuildCollectorView later moves the collector page's own list side
    // into it.
    CollectorSlot = new QWidget(ListPages);
    CollectorSlot->setObjectName(QStringLiteral("GyujtoLista"));
    auto* collectorLayout = new QVBoxLayout(CollectorSlot);
    collectorLayout->setContentsMargins(0, 0, 0, 0);
    ListPages->addTab(CollectorSlot, QStringLiteral("Gyűjtő lista"));
}

// Creates one tab for each page number, so that a page number is also its tab index, and then puts
// the real pages in place of the placeholders.
void TTM::BuildPages()
{
    RightSide = new QStackedWidget(Splitter);
    RightSide->setObjectName(QStringLiteral("RightSide"));
    XPC = new QTabWidget(RightSide);
    RightSide->addWidget(XPC);
    XPC->setObjectName(QStringLiteral("XPC"));
    const QStringList captions = ItemManagerPageCaptions();
    for (int page = 0; page < PageCount; ++page) {
        auto* body = new QWidget(XPC);
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        XPC->addTab(body, captions.value(page));
        // The placeholder gives each page that has a loader an object from the start, so LoadPage
        // can call it even if no real page follows.
        if (HasLoader(page))
            SetDataPage(page, new TEmptyItemPage(context_, body));
    }
    // The pages that value read through the window's cost engine.
    if (costs_) {
        SetDataPage(pgForgalom, new TItemTurnoverPage(context_, *costs_, nullptr));
        SetDataPage(pgElabe, new TItemPurchaseValuePage(context_, *costs_, nullptr));
        SetDataPage(pgKalkulacio, new TItemCostingPage(context_, *costs_, nullptr));
        SetDataPage(pgPartnerek, new TItemPartnersPage(context_, *costs_, nullptr));
        SetDataPage(pgKorosites, new TItemAgeingPage(context_, *costs_, nullptr));
    }
    auto* batches = new TItemBatchesPage(context_, nullptr);
    // The batches page asks for the list's selection through this callback at the time it needs
    // it, so it needs no knowledge of the list.
    batches->SelectedArticles = [this] { return SelectedArticles(); };
    SetDataPage(pgCharge, batches);
    SetDataPage(pgArak, new TItemPricesPage(context_, nullptr));
    SetDataPage(pgBizonylatok, new TItemVouchersPage(context_, nullptr));
    SetDataPage(pgMunkaszam, new TItemJobNumbersPage(context_, nullptr));
    SetDataPage(pgHelyretarolas, new TItemLocationsPage(context_, nullptr));
    SetDataPage(pgKeszletek, new TItemStockPage(context_, nullptr));
    // The documents page has no TItemPage. Its container goes straight into the tab's body, and
    // XPCChange and ShowArticle load it through LoadDocuments.
    QWidget* documents = XPC->widget(pgDokumentumok);
    FileContainer = new TFileContainer(documents);
    FileContainer->setObjectName(QStringLiteral("FileContainer"));
    FileContainer->SetAcceptFiles(true);
    SaveOnEveryChange(
        *FileContainer, [] { return PrfStd().ConfirmText(QStringLiteral("Törölhető?")); }, [this] { SaveDocuments(); });
    documents->layout()->addWidget(FileContainer);
    // Connected last: adding the first tab already changes the current index, and XPCChange should
    // not run while the pages are being put in.
    connect(XPC, &QTabWidget::currentChanged, this, &TTM::XPCChange);
}

// The collector page lives in two places: its main part joins the stack on the right, and its
// CollectorSide is moved into the slot on the left. Both end up under the Splitter, so the
// destructor removes them together.
void TTM::BuildCollectorView()
{
    CollectorView = new TCollectorPage(context_, costs_.get(), RightSide);
    RightSide->addWidget(CollectorView);
    CollectorView->CollectorSide->setParent(CollectorSlot);
    CollectorSlot->layout()->addWidget(CollectorView->CollectorSide);
    CollectorView->ShowCollectorName = [this](const QString& name) { SetCaptionSuffix(this, name); };
}

void TTM::BuildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Adds an item, names it and connects it. The slot is bound to the window as context, so the
    // connection ends with the window.
    const auto add = [this](QMenu* menu, const QString& caption, const char* name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    MnuLista = MainMenu->addMenu(QStringLiteral("&Lista"));
    MnuLista->setObjectName(QStringLiteral("MnuLista"));
    // The two list items switch the left side; their ticks stay as shown.
    MnuCikkLista = add(MnuLista, QStringLiteral("&CikkLista"), "MnuCikkLista", [this] { SetListPage(lpNormal); });
    MnuGyujtoLista =
        add(MnuLista, QStringLiteral("&Gyűjtő lista"), "MnuGyujtoLista", [this] { SetListPage(lpCollectors); });
    for (QAction* item : {MnuCikkLista, MnuGyujtoLista}) {
        item->setCheckable(true);
        // Qt flips a checkable item before it emits triggered. This second connection flips it
        // back, so the ticks stay as FormShow sets them.
        connect(item, &QAction::triggered, item, [item] { item->setChecked(!item->isChecked()); });
    }
    MnuSzabadKereses =
        add(MnuLista, QStringLiteral("Szabad keresés"), "MnuSzabadKereses", [this] { SetListPage(lpSearch); });
    MnuSzabadKereses->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    MnuOnLine = add(MnuLista, QStringLiteral("&OnLine"), "MnuOnLine", [this] { OnlineClick(); });
    MnuOnLine->setCheckable(true);
    MnuOnLine->setChecked(true);
    MnuFrissites = add(MnuLista, QStringLiteral("Fr&issítés"), "MnuFrissites", [this] { Refresh(); });
    MnuFrissites->setEnabled(false);
    MnuTulajdonsagok =
        add(MnuLista, QStringLiteral("Tulajdonságok"), "MnuTulajdonsagok", [this] { TulajdonsagokClick(); });
    MnuLista->addSeparator();
    add(MnuLista, QStringLiteral("Kilépés"), "MnuKilepes", [this] { close(); });
    MnuFulek = MainMenu->addMenu(QStringLiteral("&Fülek"));
    MnuFulek->setObjectName(QStringLiteral("MnuFulek"));
    // Finds the tab by caption without the access marks, because FreeSharedPageKeys may move the
    // marks. Afterwards the purchase value page is hidden again if elabemod is 2, whatever the
    // item's tick says, and the letters are dealt out anew.
    connect(MnuFulek, &QMenu::triggered, this, [this](QAction* item) {
        const QString caption = PageCaptionWithoutMarks(item->text());
        for (int page = 0; page < XPC->count(); ++page)
            if (PageCaptionWithoutMarks(XPC->tabText(page)) == caption)
                XPC->setTabVisible(page, item->isChecked());
        if (Kesz().elabemod == 2)
            XPC->setTabVisible(pgElabe, false);
        FreeSharedPageKeys();
    });
    BuildListPageMenus();
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
}

// "&Bizonylatok" and "&Munkaszám" work only while their page is in front;
// the latter's items have no action (the page's popup holds the working ones).
void TTM::BuildListPageMenus()
{
    MnuBizonylatok = new QMenu(QStringLiteral("&Bizonylatok"), MainMenu);
    MnuBizonylatok->setObjectName(QStringLiteral("MnuBizonylatok"));
    QAction* print = MnuBizonylatok->addAction(QStringLiteral("Nyomtat"));
    print->setObjectName(QStringLiteral("MnuBizNyomtat"));
    // The page is looked up when the item is chosen and not kept, since SetDataPage can delete it
    // and put another in its place. The cast gives null for a placeholder, and then nothing
    // happens.
    connect(print, &QAction::triggered, this, [this] {
        if (auto* vouchers = dynamic_cast<TItemVouchersPage*>(DataPage(pgBizonylatok)))
            vouchers->Nyomtat->trigger();
    });
    MnuMunkaszam = new QMenu(QStringLiteral("&Munkaszám"), MainMenu);
    MnuMunkaszam->setObjectName(QStringLiteral("MnuMunkaszam"));
    MnuMunkaszam->addAction(QStringLiteral("Nyomtat"))->setObjectName(QStringLiteral("MnuMszNyomtat"));
    MnuMunkaszam->addAction(QStringLiteral("Paraméterek"))->setObjectName(QStringLiteral("MnuMszParameterek"));
    // Both menus are inserted before MnuFulek, so the bar shows them in this order ahead of the
    // pages menu.
    MainMenu->insertMenu(MnuFulek->menuAction(), MnuBizonylatok);
    MainMenu->insertMenu(MnuFulek->menuAction(), MnuMunkaszam);
    MnuBeallitasok = MainMenu->addMenu(QStringLiteral("Beállítások"));
    MnuBeallitasok->setObjectName(QStringLiteral("MnuBeallitasok"));
    MnuTetelNezet = MnuBeallitasok->addAction(QStringLiteral("Bizonylat tétel nézet ..."));
    MnuTetelNezet->setObjectName(QStringLiteral("MnuTetelNezet"));
    connect(MnuTetelNezet, &QAction::triggered, this, [this] {
        if (auto* vouchers = dynamic_cast<TItemVouchersPage*>(DataPage(pgBizonylatok)))
            vouchers->ChooseItemColumns();
    });
    MnuMindenTetel = MnuBeallitasok->addAction(QStringLiteral("Minden tétel"));
    MnuMindenTetel->setObjectName(QStringLiteral("MnuMindenTetel"));
    MnuMindenTetel->setCheckable(true);
    // Uses toggled, so a tick set by FormShow arrives here as well as a click. It sets the flag
    // alone; the lines on display change when the page next lists a voucher.
    connect(MnuMindenTetel, &QAction::toggled, this, [this](bool ticked) {
        if (auto* vouchers = dynamic_cast<TItemVouchersPage*>(DataPage(pgBizonylatok)))
            vouchers->AllItems = ticked;
    });
}

// Puts a page into its tab and takes over the slot from the page before it. Pages come with no
// parent and belong to the tab's body from here on; dataPages_ just points to them. Pages without
// a loader and null are refused.
void TTM::SetDataPage(int page, TItemPage* content)
{
    if (!HasLoader(page) || content == nullptr)
        return;
    QWidget* body = XPC->widget(page);
    if (TItemPage* old = dataPages_[size_t(page)]) {
        // Loading is stopped while the old page is still whole, and then the page is deleted.
        old->StopLoading();
        delete old;
    }
    content->setParent(body);
    body->layout()->addWidget(content);
    dataPages_[size_t(page)] = content;
    // The menu goes with its page: a page set in its place takes it away.
    // Its menu's "&Forgalom" would share the F of "&Fülek".
    if (auto* turnover = dynamic_cast<TItemTurnoverPage*>(content)) {
        QMenu* menu = turnover->ViewMenu();
        // The title's old mark is removed and a new one chosen against the letters already in the
        // bar. "&Fülek" holds F, so "&Forgalom" becomes "Forgalom" and is marked at some other
        // free letter.
        QSet<QChar> titles = ShownMenuKeys(MainMenu);
        menu->setTitle(WithAccessKey(PageCaptionWithoutMarks(menu->title()), titles));
        MainMenu->insertMenu(MnuFulek->menuAction(), menu);
    }
    if (auto* costing = dynamic_cast<TItemCostingPage*>(content)) {
        QMenu* menu = costing->CostingMenu();
        QSet<QChar> titles = ShownMenuKeys(MainMenu);
        menu->setTitle(WithAccessKey(PageCaptionWithoutMarks(menu->title()), titles));
        MainMenu->insertMenu(MnuFulek->menuAction(), menu);
    }
    // The visibility of the menus is settled before the letters are shared out, because
    // FreeSharedPageKeys starts from the keys of the menus shown.
    ShowPageMenus();
    FreeSharedPageKeys();
}

// The tabs, the pages' controls and the menu titles share letters ("&Forgalom"
// and "&Fülek", "Pa&rtnerek" and "Á&rak"); the turnover page's menu shows
// only with its page, but holds its letter always.
void TTM::FreeSharedPageKeys()
{
    QSet<QChar> menus = ShownMenuKeys(MainMenu);
    if (auto* turnover = dynamic_cast<TItemTurnoverPage*>(DataPage(pgForgalom)))
        if (const QChar letter = AccessKeyOf(turnover->ViewMenu()->title()); !letter.isNull())
            menus.insert(letter);
    // Starts from the original captions and not from the present tab texts, so repeated calls do
    // not build on marks moved earlier.
    FreePageKeys(XPC, ItemManagerPageCaptions(), menus);
    // The menu items take over the tab texts, marks included. Each is matched by the page number
    // in its data, since its position no longer gives the page once HidePage has removed an item.
    for (QAction* item : MnuFulek->actions())
        item->setText(XPC->tabText(item->data().toInt()));
}

// Matches the menus to what is in front. With the collector view in front none of the three page
// menus is available, even though XPC still has a current tab behind it.
void TTM::ShowPageMenus()
{
    const bool pagesInFront = RightSide != nullptr && RightSide->currentWidget() == XPC;
    MnuBizonylatok->setEnabled(pagesInFront && XPC->currentIndex() == pgBizonylatok);
    MnuMunkaszam->setEnabled(pagesInFront && XPC->currentIndex() == pgMunkaszam);
    auto* turnover = dynamic_cast<TItemTurnoverPage*>(DataPage(pgForgalom));
    // Also the way out while the pages are being built, as long as the slot holds a placeholder.
    if (turnover == nullptr)
        return;
    turnover->ViewMenu()->menuAction()->setVisible(RightSide->currentWidget() == XPC
                                                   && XPC->currentIndex() == pgForgalom);
}

// The check comes before the array access, so a page without a loader gives null. The result can
// be a placeholder, which is why callers cast to the page they want and test it.
TItemPage* TTM::DataPage(int page) const
{
    return HasLoader(page) ? dataPages_[size_t(page)] : nullptr;
}

void TTM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for example after the window was hidden, but the settings must be
    // applied once or they would undo the user's changes. The flag is set before the call so that
    // a nested show event cannot start it again.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

// Applies the stored settings, then the user's rights, and starts the list last. By then the
// pages, the tabs and the online state are ready for the first article it reports.
void TTM::FormShow()
{
    QByteArray stored(TItemManagerSettings::Size, '\0');
    // Nothing stored and bytes that Decode refuses are treated alike: found stays empty, the
    // defaults apply and the window keeps its present place.
    const std::optional<TItemManagerSettings> found =
        Lista->LoadFromReg(stored.data(), int(stored.size())) ? TItemManagerSettings::Decode(stored) : std::nullopt;
    settings_ = found.value_or(TItemManagerSettings{});
    // Without a record the list has centred the window.
    if (found) {
        if (settings_.Width > 0 && settings_.Height > 0) {
            setGeometry(settings_.Left, settings_.Top, settings_.Width, settings_.Height);
            KeepOnScreen(this);
        }
        // The right side gets the rest of the width. In a window 1000 wide a list width of 300
        // leaves 700; a list wider than the window still leaves it 1.
        if (settings_.ListWidth > 0)
            Splitter->setSizes({settings_.ListWidth, std::max(width() - settings_.ListWidth, 1)});
    }
    if (auto* turnover = dynamic_cast<TItemTurnoverPage*>(DataPage(pgForgalom))) {
        turnover->SetOwnershipIndex(settings_.Ownership);
        turnover->SetReservedIndex(settings_.Reservation);
    }
    if (auto* batches = dynamic_cast<TItemBatchesPage*>(DataPage(pgCharge))) {
        batches->BontottTeljeskent->setChecked(settings_.OpenedBatchAsFull);
        batches->UtonKeszletben->setChecked(settings_.OnTheWayInStock);
    }
    if (auto* purchaseValue = dynamic_cast<TItemPurchaseValuePage*>(DataPage(pgElabe)))
        purchaseValue->SetReceiptsWidth(settings_.ReceiptsGroupWidth);
    if (auto* vouchers = dynamic_cast<TItemVouchersPage*>(DataPage(pgBizonylatok))) {
        vouchers->RestoreItemColumns(settings_);
        // Follows RestoreItemColumns, which has just set AllItems. If the tick changes, the
        // toggled handler writes the same value back.
        MnuMindenTetel->setChecked(vouchers->AllItems);
    }
    CollectorView->FillWarehouses();
    // The state is copied by hand because setChecked does not emit triggered, so OnlineClick does
    // not run here.
    refresh_.Online = settings_.Online;
    CollectorView->Online = settings_.Online;
    MnuOnLine->setChecked(settings_.Online);
    MnuFrissites->setEnabled(!settings_.Online);
    for (int page = 0; page < PageCount; ++page)
        XPC->setTabVisible(page, settings_.TabVisible[size_t(page)]);
    if (Kesz().elabemod == 2)
        XPC->setTabVisible(pgElabe, false);
    // Built after the tabs' visibility is set, since the ticks are read from it, and before
    // ApplyTabRights, which removes the items of denied pages. In the reverse order a denied page
    // would get an item back and could be shown with it.
    BuildFulek();
    ApplyTabRights();
    FreeSharedPageKeys();
    MnuCikkLista->setChecked(true);
    MnuGyujtoLista->setChecked(false);
    SetListPage(lpNormal);
    {
        // The stock page comes to the front once the list has shown its article.
        const QSignalBlocker blocker(XPC);
        // XPCChange does not run under the blocker, so nothing is loaded for an article not yet
        // known. The two calls below do the rest of its work.
        XPC->setCurrentIndex(pgKeszletek);
    }
    refresh_.BroughtToFront(pgKeszletek);
    ShowPageMenus();
    // Article is the buffer the list reads its rows into. The callbacks take the row from there,
    // and the first current row arrives through ListaLsFilter as lsHipos.
    Lista->Execute(&Article);
}

void TTM::BuildFulek()
{
    MnuFulek->clear();
    for (int page = 0; page < TabMenuPages; ++page) {
        QAction* item = MnuFulek->addAction(XPC->tabText(page));
        item->setObjectName(QStringLiteral("MnuFul%1").arg(page));
        item->setCheckable(true);
        item->setChecked(XPC->isTabVisible(page));
        // FreeSharedPageKeys and HidePage find the item by this number.
        item->setData(page);
    }
}

// Hides the pages denied to the user. Captions are compared without access marks, since
// FreeSharedPageKeys may have moved these in the tab texts.
void TTM::ApplyTabRights()
{
    QStringList denied;
    try {
        denied = DeniedPageCaptions(rkItemPage, PrgIni().UserNumber);
    } catch (const Exception& error) {
        // A check that failed denies every page.
        PrfStd().Alert(error.Message());
        // Hiding removes the menu items too, so after a failed check the pages cannot be switched
        // back on from the menu.
        for (int page = 0; page < PageCount; ++page)
            HidePage(page);
        return;
    }
    for (int page = 0; page < PageCount; ++page)
        if (denied.contains(PageCaptionWithoutMarks(XPC->tabText(page))))
            HidePage(page);
}

// Takes away the tab and the menu item that could bring it back. The loop runs over the list that
// actions() returned, so removing an item from the menu does not disturb it.
void TTM::HidePage(int page)
{
    XPC->setTabVisible(page, false);
    for (QAction* item : MnuFulek->actions())
        if (item->data().toInt() == page) {
            MnuFulek->removeAction(item);
            delete item;
        }
}

void TTM::SetListPage(int page)
{
    ListPages->setCurrentIndex(page);
    // The collector list brings the collector view to the right side; the two article lists share
    // the tabbed pages.
    RightSide->setCurrentWidget(page == lpCollectors ? static_cast<QWidget*>(CollectorView) : XPC);
    if (page == lpCollectors)
        CollectorView->LoadCollectors();
    // Called after the right side has changed, because it reads which widget is in front.
    ShowPageMenus();
    // The keyboard goes on in the side's list or search text.
    QWidget* const focus[] = {Lista, edSzoveg, CollectorView->Gyujtok};
    // The page number is the index here, so the array must keep the order normal, search,
    // collectors.
    focus[page]->setFocus();
}

bool TTM::ListaLsFilter(uint8_t phase)
{
    switch (phase) {
    case TLstd::lsData:
        // The sum is kept for the lsSelected phase, which relies on lsData having come first for
        // the same row. A sum of -3 answers true there, while 0 and above answer false. No row is
        // dropped, as this phase returns true in any case.
        listedStock_ = SumArticleStockEx(QByteArrayView(Article.ckod, CodeLength), *topMan_->Akeszl(),
                                         *topMan_->Ugyfel());
        return true;
    case TLstd::lsSelected:
        return listedStock_ < 0;
    case TLstd::lsHipos:
        ShowArticle();
        return true;
    default:
        return true;
    }
}

QByteArray TTM::CurrentCode() const
{
    // The full field width with its padding, as the record keys need it. Callers that test for an
    // empty code trim it first.
    return QByteArray(current_.ckod, CodeLength);
}

// Reads the selected rows into copies. Reading moves the position of the file that the list itself
// uses, so the position is noted first and restored at the end.
std::vector<ArticleRecord> TTM::SelectedArticles()
{
    // The list's file keeps its position for the list.
    TTopFile& file = *topMan_->Ctorzs();
    int32_t current = 0;
    const bool hasCurrent = file.GetPosition(current);
    std::vector<ArticleRecord> articles;
    ArticleRecord article{};
    // A position that can no longer be read is left out, so the result may be shorter than the
    // selection.
    for (const int32_t position : Lista->Selection)
        if (file.GetDirectRecord(position, &article))
            articles.push_back(article);
    // The read is made for its effect on the position. It overwrites the local record, whose
    // earlier contents are already copied into the result.
    if (hasCurrent)
        file.GetDirectRecord(current, &article);
    return articles;
}

void TTM::ShowArticle()
{
    // A copy is needed because the list reuses Article for the rows it reads. current_ stays the
    // article on display until the next one is reported.
    current_ = Article;
    SetCaptionSuffix(this, Text(current_.cnev, sizeof current_.cnev).trimmed());
    eIdkod->setText(Text(current_.ikod, sizeof current_.ikod).trimmed());
    FillSuppliers();
    // The settlement article of the program settings is no article to look into.
    if (IsDefaultArticle(CurrentCode(), Sysr().tckod))
        return;
    // The call is cheap for a page that is not due, since LoadPage asks refresh_ first and then
    // returns at once.
    for (int page : {pgKeszletek, pgForgalom, pgBizonylatok, pgMunkaszam, pgCharge, pgElabe, pgPartnerek,
                     pgKalkulacio, pgHelyretarolas, pgKorosites})
        LoadPage(page);
    LoadDocuments();
}

// Lists the names of the article's suppliers from its SZALIT lines. The first line decides: if its
// partner is missing, the list stays empty. A missing partner further on is just left out, so with
// A, B and C and no record for B the names of A and C remain.
void TTM::FillSuppliers()
{
    cbSzallito->clear();
    TTopFile& lines = *topMan_->Szalit();
    TTopFile& partners = *topMan_->Ugyfel();
    schema::SZALIT_Record line{};
    uint8_t key[255] = {};
    // The rest of the key is zero, so the search begins at the article's first line, and the loop
    // ends at the first line with another code.
    std::memcpy(key, current_.ckod, CodeLength);
    lines.DataLen = sizeof line;
    bool first = true;
    for (bool more = lines.btrv(engine::op::kGetGreaterOrEqual, &line, 0, key);
         more && lines.Status == 0 && std::memcmp(line.cikk, current_.ckod, CodeLength) == 0;
         more = lines.btrv(engine::op::kGetNext, &line, 0, key)) {
        // Set again for the next read, as the read before it has left its own length here.
        lines.DataLen = sizeof line;
        schema::UGYFEL_Record partner{};
        uint8_t partnerKey[255] = {};
        std::memcpy(partnerKey, line.szallito, sizeof line.szallito);
        partners.DataLen = sizeof partner;
        const bool found = partners.btrv(engine::op::kGetEqual, &partner, 0, partnerKey) && partners.Status == 0;
        if (!found && first)
            break;
        first = false;
        if (found)
            cbSzallito->addItem(Text(partner.nev, sizeof partner.nev).trimmed());
    }
    // Still true if the article has no lines or the first partner was missing; otherwise the first
    // name is chosen.
    if (first)
        cbSzallito->clear();
    else
        cbSzallito->setCurrentIndex(0);
}

// The one way to a page's LoadArticle from this window. It returns without work if there is no
// article code or refresh_ says that the page is not due for this code.
void TTM::LoadPage(int page)
{
    const QByteArray code = CurrentCode();
    if (code.trimmed().isEmpty() || !refresh_.Due(page, code))
        return;
    // Reported before the load, so the page counts as computed also when its slot holds a
    // placeholder or LoadArticle throws.
    refresh_.Computed(page, code);
    if (TItemPage* content = DataPage(page))
        content->LoadArticle(current_);
}

void TTM::XPCChange(int index)
{
    // refresh_ learns of the new front page first, because LoadPage asks it below whether the page
    // is due.
    refresh_.BroughtToFront(index);
    ShowPageMenus();
    // Before the first show there is no article and the settings are not applied, so a change of
    // tab updates the menus and stops here.
    if (!formShown_)
        return;
    if (index == pgDokumentumok)
        LoadDocuments();
    else
        LoadPage(index);
}

// Forces the next computation and then goes through the same steps as a change to the present tab.
// The menu item is enabled while the online state is off.
void TTM::Refresh()
{
    refresh_.Force();
    XPCChange(XPC->currentIndex());
}

void TTM::OnlineClick()
{
    // Both holders of the state are kept equal to the tick. Nothing is loaded here; the state
    // takes effect at the next change of article or tab.
    refresh_.Online = MnuOnLine->isChecked();
    CollectorView->Online = refresh_.Online;
    MnuFrissites->setEnabled(!refresh_.Online);
}

void TTM::TulajdonsagokClick()
{
    const TCardOpener& opener = ArticleCardOpener();
    // The opener may be unset, and a blank code names no article; in both cases nothing opens.
    if (!opener || CurrentCode().trimmed().isEmpty())
        return;
    QByteArray code = CurrentCode();
    opener(this, code, cards::saShow, QStringLiteral("[FKV504] manager"));
}

// Creates the search index at the first search and keeps it. Until then index_ is null, which the
// callbacks of List and ListChange test for.
TCikkIndex& TTM::ArticleIndex()
{
    if (index_ == nullptr) {
        // An article file of its own: the list's keeps its position and filter.
        index_ = new TCikkIndex(this);
        index_->SetBCTorzs(topMan_->OpenNew(PrgIni().DataDir, QStringLiteral("CTORZS"), 0, true));
        // These tables, unlike the article file, are the window's shared ones.
        index_->SetBKieg(topMan_->Ctkieg());
        index_->BSzalit = topMan_->Szalit();
        index_->BVevokx = topMan_->Vevokx();
    }
    return *index_;
}

void TTM::btnFindClick()
{
    try {
        // Filling the list may change its current row and so send the main list to an article in
        // mid-search. The block ends with the try, and ListChange then runs once if there are
        // results.
        const QSignalBlocker blocker(List->selectionModel());
        ArticleIndex().SearchToListView(List, edSzoveg->text());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    if (!index_->Results().isEmpty())
        ListChange();
}

void TTM::ListChange()
{
    const int row = List->ItemIndex();
    if (index_ != nullptr && row >= 0 && row < index_->Results().size())
        GotoArticleCode(Text(TCikkIndex::Row(index_->Results()[row]).Code, CodeLength));
}

// Moves the main list to a code. The search takes the code or the next one after it, so a code
// that no longer exists leads to its follower; past the last article the list stays where it is.
void TTM::GotoArticleCode(const QString& code)
{
    TTopFile& file = *topMan_->Ctorzs();
    uint8_t key[255] = {};
    // Brought to the key's width: a short code such as AB12 is followed by blanks, and a longer
    // one is cut.
    const QByteArray padded = PrfStd().ToDbText(code).leftJustified(CodeLength, ' ', true);
    std::memcpy(key, padded.constData(), CodeLength);
    ArticleRecord found{};
    file.DataLen = sizeof found;
    int32_t position = 0;
    // The position is asked for directly after the read, while the file still stands on the record
    // found. Article and CurrentPos are set once both have succeeded, so a failure leaves the list
    // unchanged.
    if (!file.btrv(engine::op::kGetGreaterOrEqual, &found, 0, key) || file.Status != 0
        || !file.GetPosition(position))
        return;
    Article = found;
    Lista->CurrentPos = position;
    Lista->ShowFrom(position, TLstd::fmBuffer);
    Lista->RefreshData();
}

void TTM::LoadDocuments()
{
    try {
        FileContainer->LoadEntries(ArticleDocuments, CurrentCode(), *topMan_->Filexx(), CodeLength);
    } catch (const Exception& error) {
        // After a failure the container must not go on showing the previous article's documents,
        // since SaveDocuments would file them under the present code.
        FileContainer->clear();
        PrfStd().Alert(error.Message());
    }
}

bool TTM::SaveDocuments()
{
    // Type, code, table and code width must be the same as in LoadDocuments, or the entries would
    // not be found again.
    return FileContainer->SaveEntries(ArticleDocuments, CurrentCode(), *topMan_->Filexx(), CodeLength);
}

void TTM::closeEvent(QCloseEvent* event)
{
    // The pages stop loading before their state is read for the settings.
    for (TItemPage* page : dataPages_)
        if (page)
            page->StopLoading();
    // A maximised window stores the size it would return to, so that it opens at that size next
    // time. Without a valid one the present geometry is used.
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.Top = bounds.top();
    settings_.Left = bounds.left();
    settings_.Width = bounds.width();
    settings_.Height = bounds.height();
    settings_.ListWidth = Splitter->sizes().value(0);
    settings_.Online = MnuOnLine->isChecked();
    if (auto* turnover = dynamic_cast<TItemTurnoverPage*>(DataPage(pgForgalom))) {
        // An index below 0 means that no button is chosen; it is stored as 0 because the field is
        // unsigned.
        settings_.Ownership = quint8(std::max(turnover->OwnershipIndex(), 0));
        settings_.Reservation = quint8(std::max(turnover->ReservedIndex(), 0));
    }
    if (auto* batches = dynamic_cast<TItemBatchesPage*>(DataPage(pgCharge))) {
        settings_.OpenedBatchAsFull = batches->BontottTeljeskent->isChecked();
        settings_.OnTheWayInStock = batches->UtonKeszletben->isChecked();
    }
    if (auto* purchaseValue = dynamic_cast<TItemPurchaseValuePage*>(DataPage(pgElabe)))
        settings_.ReceiptsGroupWidth = purchaseValue->ReceiptsWidth();
    // With another page in the slot the cast gives null and settings_ keeps the values FormShow
    // loaded, so they are written back unchanged.
    if (auto* vouchers = dynamic_cast<TItemVouchersPage*>(DataPage(pgBizonylatok)))
        vouchers->SaveItemColumns(settings_);
    for (int page = 0; page < PageCount; ++page)
        settings_.TabVisible[size_t(page)] = XPC->isTabVisible(page);
    const QByteArray bytes = settings_.Encode();
    // The counterpart of LoadFromReg in FormShow: both go through Lista, and Decode must be able
    // to read what Encode wrote.
    Lista->SaveToReg(bytes.constData(), int(bytes.size()));
    QWidget::closeEvent(event);
}

QWidget* CreateTM(QWidget* owner)
{
    auto* window = new TTM(owner ? owner->window() : nullptr);
    // A widget with a parent would be shown inside it. The flag makes it a window of its own,
    // while the owner's window still deletes it as a child. The caller has to show it.
    window->setWindowFlag(Qt::Window);
    return window;
}
