/*
 * Builds and runs one window that pairs a partner list with a set of tab pages about the partner
 * chosen in it. The constructor builds list, pages and menus in that order. The first show then
 * restores the settings, applies rights and mode, and starts the list. A move in the list reaches
 * ShowPartner, which copies the list's record into shown_, stops running loads and loads the
 * visible tab; other tabs load when they are opened. Two top lists walk the voucher rows and total
 * them per partner. Closing the window writes the layout back to the settings.
 */
#include "app/managers/partnermanager/TPM.h"

#include "app/costs/TKltg.h"
#include "app/crm/events/TFrameEvents.h"
#include "app/crm/window/TfrmCRM.h"
#include "app/frames/functions/Openers.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/kova/KovaServices.h"
#include "app/managers/pages/ManagerPages.h"
#include "app/managers/partnermanager/CustomerOrdersPage.h"
#include "app/managers/partnermanager/CustomerRatingPage.h"
#include "app/managers/partnermanager/FinancePage.h"
#include "app/managers/partnermanager/MonthTurnover.h"
#include "app/managers/partnermanager/PartnerNotes.h"
#include "app/managers/partnermanager/PartnerObligationsPage.h"
#include "app/managers/partnermanager/PartnerPricePage.h"
#include "app/managers/partnermanager/PartnerTopListMenu.h"
#include "app/managers/partnermanager/PartnerPanels.h"
#include "app/managers/partnermanager/PartnerVouchersPage.h"
#include "app/managers/partnermanager/SupplierReceivablesPage.h"
#include "app/managers/partnermanager/TCikkForgalom1Page.h"
#include "app/managers/partnermanager/TCikkForgalom2Page.h"
#include "app/managers/partnermanager/TTurnoverChartPage.h"
#include "app/managers/partnermanager/TTurnoverSheetPage.h"
#include "app/notes/Tnoteszlap.h"
#include "app/records/users/UserRestrictions.h"
#include "app/search/TPartnerIndex.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/AccessKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/TllProcessBar.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <vector>

using namespace partnermanager;

namespace {

using Row = schema::BIZTET_Record;
using PartnerRecord = schema::UGYFEL_Record;

// Both lengths are taken from the record fields, so keys built from them match the field widths
// byte for byte. Codes and accounts are compared at full width, padded with blanks.
constexpr int CodeLength = sizeof PartnerRecord::kod;
constexpr int AccountLength = sizeof Row::fk1;
// TopSzlaEgyenleg writes its search key in this segment order, partner code then account then
// date. The two numbers also decide whether fk1 or fk2 is compared during the walk.
constexpr uint8_t DebitKey = 10;   // ugyf, fk1, bdatum
constexpr uint8_t CreditKey = 11;  // ugyf, fk2, bdatum
constexpr char CostAccount = 'K';
// The restriction records name a page by its caption of 40 characters.
// The user fields of a partner are keyed by its code, blank-padded.
constexpr int UserFieldKeyLength = 8;

// Reads by exact code through key 0. The code is copied into the key buffer before the read, so it
// may point into the same record that the read overwrites; TopMkodEgyenleg relies on that for the
// paying partner. False means the read failed or ended with a non-zero status, and the record
// should then not be used.
bool ReadPartner(TTopFile& file, const char* code, PartnerRecord& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, code, CodeLength);
    file.DataLen = sizeof partner;
    return file.btrv(engine::op::kGetEqual, &partner, 0, key) && file.Status == 0;
}

QString NameOf(const PartnerRecord& partner)
{
    return PrfStd().FromDbText(QByteArrayView(partner.nev, sizeof partner.nev));
}

QByteArray CodeOf(const PartnerRecord& partner)
{
    return QByteArray(partner.kod, CodeLength);
}

// A filter set on the shared row file for one walk, taken off however the
// walk ends.
class TWalkFilter {
public:
    TWalkFilter(TTopFile& file, const QString& where)
        : file_(file), previous_(file.Where())
    {
        // The previous condition was saved in the initialiser list, before this call replaces it.
        // If this throws, the object was never constructed and the destructor does not run.
        file_.SetWhere(where);
    }
    ~TWalkFilter()
    {
        try {
            // Setting a condition can throw, and an exception leaving a destructor would end the
            // program if the walk is already unwinding from another one, so it is caught here.
            file_.SetWhere(previous_);
        } catch (const std::exception&) {
            // The text compiled when it was set.
        }
    }
    // A copy would put the previous condition back a second time, possibly while a later walk has
    // its own filter set.
    TWalkFilter(const TWalkFilter&) = delete;
    TWalkFilter& operator=(const TWalkFilter&) = delete;

private:
    TTopFile& file_;
    QString previous_;
};

// The slot's content until the page's own is set.
class TEmptyPartnerPage : public TPartnerPage {
public:
    using TPartnerPage::TPartnerPage;
    void LoadPartner(const PartnerRecord&) override {}
};

// True for the pages whose content is a TPartnerPage held in dataPages_. The personal, user field,
// event and contact pages are excluded, because BuildPages or ShowCrmPage fills them and
// LoadActivePage handles each in its own branch.
bool IsDataPage(int page)
{
    return page > pgSzemelyes && page < PageCount && page != pgFelhasznaloi && page != pgEsemenyek
           && page != pgKapcsolatok;
}

QWidget* PageBody(QTabWidget* pages, int page)
{
    // Works because page numbers equal tab indexes: BuildPages adds the tabs in number order and
    // pages are later hidden rather than removed. Removing or moving a tab would shift the numbers
    // used all over this class.
    return pages->widget(page);
}

} // namespace

// The order matters. context_ and costs_ are handed to the pages, so they come before BuildPages,
// and the menus take over actions owned by the voucher and turnover pages, so BuildMenus comes
// after it. FreeSharedPageKeys needs the tabs, the unit menu and the tab menu to exist.
TPM::TPM(QWidget* parent)
    : QWidget(parent)
    , topMan_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("PM"));
    setWindowTitle(QStringLiteral("Partner Manager"));
    resize(900, 600);
    PrfStd().ReadTextLines(QStringLiteral("FKV501"), texts_, 39);
    context_ = {&data_, topMan_.get(), &texts_};
    try {
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(&data_.TopMan);
    } catch (const Exception&) {
        // The record layer told why; the article turnover lists stay empty.
        costs_.reset();
    }
    turnover_ = std::make_unique<TMonthTurnover>(data_, &texts_, this);
    BuildListSide();
    BuildPages();
    BuildMenus();
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    connect(turnover_.get(), &TMonthTurnover::Notice, StatusBar,
            [this](const QString& text) { StatusBar->showMessage(text); });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Splitter);
    layout->addWidget(StatusBar);
    PartnerLista->Loaded();
    PartnerLista->AssignTopFile(PartnerFile());
    TopLista = new TTopLista(this, *this);
    FreeSharedPageKeys();
}

TPM::~TPM() = default;

void TPM::BuildListSide()
{
    Splitter = new QSplitter(this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    ListPages = new QTabWidget(Splitter);
    ListPages->setObjectName(QStringLiteral("ListPages"));

    auto* normal = new QWidget(ListPages);
    auto* normalLayout = new QVBoxLayout(normal);
    PartnerLista = new TBlstd(normal);
    PartnerLista->setObjectName(QStringLiteral("Lista"));
    PartnerLista->RecLeir.Name = QStringLiteral("Ügyfél");
    PartnerLista->FileName = QStringLiteral("UGYFEL.BDT");
    PartnerLista->FilterOptions = TLstd::foFilter | TLstd::foHipos;
    // The list calls back in phases: ListaLsFilter decides in one whether a record is listed and
    // in another reacts to the highlighted row.
    PartnerLista->OnLsFilter = [this](TLstd*, uint8_t phase) { return ListaLsFilter(phase); };
    PCim = new QLabel(normal);
    PCim->setObjectName(QStringLiteral("PCim"));
    PAzon = new QLabel(normal);
    PAzon->setObjectName(QStringLiteral("PAzon"));
    normalLayout->addWidget(PartnerLista, 1);
    normalLayout->addWidget(PCim);
    normalLayout->addWidget(PAzon);
    ListPages->addTab(normal, QStringLiteral("Normál lista"));

    auto* search = new QWidget(ListPages);
    auto* searchLayout = new QVBoxLayout(search);
    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Szöveg:"), search);
    edSzoveg = new QLineEdit(search);
    edSzoveg->setObjectName(QStringLiteral("edSzoveg"));
    label->setBuddy(edSzoveg);
    btnFind = new QPushButton(QStringLiteral("Keresés"), search);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    BtnHelpB = new QPushButton(QStringLiteral("Súgó"), search);
    BtnHelpB->setObjectName(QStringLiteral("BtnHelpB"));
    findRow->addWidget(label);
    findRow->addWidget(edSzoveg, 1);
    // The buttons under the text, which keeps the width of the narrow list side.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(btnFind);
    buttonRow->addWidget(BtnHelpB);
    List = new QTreeWidget(search);
    List->setObjectName(QStringLiteral("List"));
    List->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Név")});
    List->setRootIsDecorated(false);
    PKeresCim = new QLabel(search);
    PKeresCim->setObjectName(QStringLiteral("PKeresCim"));
    searchLayout->addLayout(findRow);
    searchLayout->addLayout(buttonRow);
    searchLayout->addWidget(List, 1);
    searchLayout->addWidget(PKeresCim);
    ListPages->addTab(search, QStringLiteral("Szabad keresés"));
    // Enter in the text field goes through the button's click, so both ways run the same search.
    connect(edSzoveg, &QLineEdit::returnPressed, btnFind, &QPushButton::click);
    connect(btnFind, &QPushButton::clicked, this, &TPM::btnFindClick);
    connect(BtnHelpB, &QPushButton::clicked, this, [] { vouchers::TWUgystd::ShowListHelp(); });
    connect(List, &QTreeWidget::currentItemChanged, this, &TPM::ListChange);
}

void TPM::BuildPages()
{
    XPC = new QTabWidget(Splitter);
    XPC->setObjectName(QStringLiteral("XPC"));
    const QStringList captions = PartnerManagerPageCaptions();
    for (int page = 0; page < PageCount; ++page) {
        auto* body = new QWidget(XPC);
        auto* layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        // Tabs are added in page number order, hidden ones included, which makes the page number
        // usable as the tab index from here on.
        XPC->addTab(body, captions[page]);
        // The placeholder keeps dataPages_ filled, so a page without content of its own can still
        // be loaded; its LoadPartner does nothing. BuildDataPages swaps it for the real page.
        if (IsDataPage(page))
            SetDataPage(page, new TEmptyPartnerPage(context_, body));
    }
    auto* personal = PageBody(XPC, pgSzemelyes);
    notesz = new QTextEdit(personal);
    notesz->setObjectName(QStringLiteral("notesz"));
    notesz->setReadOnly(true);
    // In a scrolling text widget the mouse events go to the viewport, so a filter on the notes
    // widget itself would not see the double-click.
    notesz->viewport()->installEventFilter(this);
    FileContainer = new TFileContainer(personal);
    FileContainer->setObjectName(QStringLiteral("FileContainer"));
    FileContainer->SetAcceptFiles(true);
    SaveOnEveryChange(
        *FileContainer, [] { return PrfStd().Confirm(QStringLiteral("rsTorles=Törlés")); }, [this] { FileContainerSave(); });
    personal->layout()->addWidget(notesz);
    personal->layout()->addWidget(FileContainer);
    UserForm = new TUserForm(PageBody(XPC, pgFelhasznaloi));
    UserForm->setObjectName(QStringLiteral("UserForm"));
    UserForm->TopMan = topMan_.get();
    PageBody(XPC, pgFelhasznaloi)->layout()->addWidget(UserForm);
    Events = new TFrameEvents(PageBody(XPC, pgEsemenyek));
    Events->Setup();
    PageBody(XPC, pgEsemenyek)->layout()->addWidget(Events);
    BuildDataPages();
    // Connected last on purpose. The first addTab already changes the current tab, and XPCChange
    // uses unitMenu_ and MnuLisPrint, which do not exist until BuildMenus has run.
    connect(XPC, &QTabWidget::currentChanged, this, &TPM::XPCChange);
}

void TPM::BuildDataPages()
{
    // Pages are created without a parent, and SetDataPage gives them to the tab body, which then
    // owns them. The members set here are plain pointers for access and must not be deleted
    // separately.
    Vouchers = new TPartnerVouchersPage(context_, nullptr);
    SetDataPage(pgBizonylatok, Vouchers);
    Vouchers->ExciseLicenceOf = [this](const PartnerRecord& partner) {
        // The result is empty when user fields are off or could not be opened, since UserFieldText
        // returns nothing in that case.
        return UserFieldText(partner, Ert().jovedeki).trimmed();
    };
    // The excise choice is part of the list's filter, so the list is rebuilt from its first page.
    // A changed voucher does not alter which partners qualify, and a refresh in place is enough
    // for it.
    connect(Vouchers, &TPartnerVouchersPage::ExciseChoiceChanged, this, [this] { PartnerLista->FirstPage(); });
    connect(Vouchers, &TPartnerVouchersPage::VouchersChanged, this, [this] { PartnerLista->RefreshData(); });
    // The page feed setting belongs to the manager window and may change while this one is open,
    // so it is read again each time the menu opens. Without a manager window it is off.
    connect(Vouchers->BizonylatMenu, &QMenu::aboutToShow, this, [this] {
        const TManagerForm* manager = ManagerForm();
        Vouchers->PageFeed = manager && manager->PageFeed();
    });
    TurnoverSheet = new TTurnoverSheetPage(context_, *turnover_, nullptr);
    SetDataPage(pgHaviForgalom, TurnoverSheet);
    TurnoverChart = new TTurnoverChartPage(context_, *turnover_, nullptr);
    SetDataPage(pgGrafikon, TurnoverChart);
    SupplierReceivables = new TSupplierReceivablesPage(context_, nullptr);
    SetDataPage(pgSzallitoKintlevoseg, SupplierReceivables);
    Finance = new TFinancePage(context_, nullptr);
    SetDataPage(pgPenzugy, Finance);
    CikkForgalom1 = new TCikkForgalom1Page(context_, nullptr);
    SetDataPage(pgCikkForgalom1, CikkForgalom1);
    CikkForgalom2 = new TCikkForgalom2Page(context_, costs_.get(), nullptr);
    SetDataPage(pgCikkForgalom2, CikkForgalom2);
    CustomerRating = new TCustomerRatingPage(context_, nullptr);
    SetDataPage(pgVevoMinosites, CustomerRating);
    CustomerOrders = new TCustomerOrdersPage(context_, nullptr);
    SetDataPage(pgVevoRendeles, CustomerOrders);
    Kotelezettsegek = new TPartnerObligationsPage(context_, nullptr);
    SetDataPage(pgKotelezettsegek, Kotelezettsegek);
    // Rows being edited belong to the partner shown: no other is chosen meanwhile.
    Kotelezettsegek->OnEditing = [this](bool editing) { ListPages->setEnabled(!editing); };
    PricePage = new TPartnerPricePage(context_, nullptr);
    SetDataPage(pgAr, PricePage);
}

// Must run after BuildPages, as it places the voucher page's menus and the turnover page's unit
// menu in the menu bar. While building, it collects actions in fullViewActions_ and kovaActions_;
// ApplyMode later hides those groups according to the window's mode.
void TPM::BuildMenus()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // The object name is more than a label: the KOVA items are looked up by it further down with
    // findChild, so a renamed item makes those look-ups return null.
    const auto add = [](QMenu* menu, const QString& caption, const char* name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, slot);
        return action;
    };
    const auto menu = [this](QMenu* parent, const QString& caption, const char* name) {
        QMenu* sub = parent ? parent->addMenu(caption) : MainMenu->addMenu(caption);
        sub->setObjectName(QLatin1String(name));
        // A submenu has two objects, the menu and the action that shows it in its parent. The
        // action gets the menu's name with \"Item\" added, so the two can be told apart by name.
        sub->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Item"));
        return sub;
    };

    QMenu* partner = menu(nullptr, QStringLiteral("P&artner"), "MnuPartner");
    add(partner, QStringLiteral("Új ..."), "j1", [this] { NewPartner(); });
    add(partner, QStringLiteral("Módosít ..."), "Modosit", [this] { ModositClick(); });
    add(partner, QStringLiteral("Nézeget"), "Nzeget1", [this] { Nzeget1Click(); });
    Szabadkeress1 = add(partner, QStringLiteral("Szabad keresés"), "Szabadkeress1", [this] { Szabadkeress1Click(); });
    Szabadkeress1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    partner->addSeparator();
    add(partner, QStringLiteral("Kilépés"), "N2", [this] { close(); });

    MnuFunkciok = menu(nullptr, QStringLiteral("F&unkciók"), "MnuFunkciok");
    // The print item depends on the current tab, so its state is worked out again just before the
    // menu drops down.
    connect(MnuFunkciok, &QMenu::aboutToShow, this, &TPM::MnuFunkciokClick);
    MnuLisPrint = add(MnuFunkciok, QStringLiteral("Listanyomtatás..."), "MnuLisPrint", [this] { MnuLisPrintClick(); });
    QAction* tickOff =
        add(MnuFunkciok, QStringLiteral("Folyószámla kipontozás..."), "MnuKipontoz", [this] { mKipontozasClick(); });
    fullViewActions_ << MnuLisPrint << tickOff;

    MainMenu->addMenu(Vouchers->BizonylatMenu);
    Vouchers->mnuSzamla->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    fullViewActions_ << Vouchers->BizonylatMenu->menuAction();

    QMenu* notes = menu(nullptr, QStringLiteral("Noteszlap"), "MnuNoteszlap");
    add(notes, QStringLiteral("Szűrők..."), "szuro", [this] { szuroClick(); })->setEnabled(bool(NoteWordPicker()));
    add(notes, QStringLiteral("Módosítás..."), "NoteszModosit", [this] { NoteszModos(); });

    MnuToplista = menu(nullptr, QStringLiteral("Toplista"), "MnuToplista");
    TopListMenu = new TPartnerTopListMenu(*this, *MnuToplista);
    fullViewActions_ << MnuToplista->menuAction();

    // The voucher page's settings, under the window's settings menu as well.
    QMenu* settings = menu(nullptr, QStringLiteral("Beállítások"), "MnuBeallitasok");
    settings->addAction(Vouchers->MnuOpciok);
    settings->addAction(Vouchers->KarbanMenu->menuAction());
    settings->addAction(Vouchers->MnuNyitottChk);
    fullViewActions_ << Vouchers->MnuOpciok << Vouchers->KarbanMenu->menuAction() << Vouchers->MnuNyitottChk;
    MnuFulek = menu(settings, QStringLiteral("Fülek"), "MnuFulek");
    connect(MnuFulek, &QMenu::triggered, this, &TPM::MnuFulekClick);
    settings->addMenu(Vouchers->JovedekiMenu);
    fullViewActions_ << Vouchers->JovedekiMenu->menuAction();
    QMenu* listSettings = menu(settings, QStringLiteral("Partner lista"), "MnuPartnerLista");
    mnuCim = add(listSettings, QStringLiteral("Cím"), "mnuCim", [this] { mnuCimClick(); });
    mnuCim->setCheckable(true);
    mnuAzon = add(listSettings, QStringLiteral("Idegen azonosító"), "mnuAzon", [this] { mnuAzonClick(); });
    mnuAzon->setCheckable(true);

    // KOVA is not connected to this program: its items stay disabled.
    MnuKova = menu(nullptr, QStringLiteral("KOVA"), "MnuKova");
    const std::pair<const char*, const char*> kovaItems[] = {
        {"Új esemény...", "aNewReport"},         {"Új üzenet...", "aNewMessage"},
        {"Új esemény sablonból", "MnuSablon"},    {"Projekt rögzítése az ügyfélhez", "aCreateProject"},
        {"Azonosító szerinti keresés...", "aFindByID"}, {"Ügyfél eseményei...", "aPartnerReports"},
        {"Feladatlistám...", "aMyReports"},       {"Üzeneteim...", "aMyMessages"},
        {"Keresés...", "aFind"},                  {"Menedzser", "aManager"}};
    for (const auto& [caption, name] : kovaItems)
        add(MnuKova, QString::fromUtf8(caption), name, [] {})->setEnabled(false);
    // But one: the partner's project made by KOVA's wizard, while KOVA is
    // there and connected and the partner shown has no project yet.
    QAction* createProject = MnuKova->findChild<QAction*>(QStringLiteral("aCreateProject"));
    connect(createProject, &QAction::triggered, this, &TPM::CreateKovaProject);
    // Enabled anew at each opening, because the connection, the partner shown and its project can
    // all change between two openings.
    connect(MnuKova, &QMenu::aboutToShow, this, [this, createProject] {
        createProject->setEnabled(CanCreateKovaProject());
    });
    MnuKova->findChild<QAction*>(QStringLiteral("aNewReport"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MnuKova->findChild<QAction*>(QStringLiteral("aNewMessage"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    MnuKova->findChild<QAction*>(QStringLiteral("aFindByID"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    MnuKova->findChild<QAction*>(QStringLiteral("aPartnerReports"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    MnuKova->findChild<QAction*>(QStringLiteral("aMyReports"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MnuKova->findChild<QAction*>(QStringLiteral("aManager"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    unitMenu_ = MainMenu->addMenu(TurnoverSheet->UnitMenu());
    // ShowPageMenus makes it visible while the monthly turnover tab is current.
    unitMenu_->setVisible(false);
    mWindows = menu(nullptr, QStringLiteral("Ablakok"), "mWindows");
    add(mWindows, QStringLiteral("Borvika menedzser"), "mBorvikaMan", [] {})->setEnabled(false);
    kovaActions_ << MnuKova->menuAction() << mWindows->menuAction();

    PartnerPopup = new QMenu(this);
    PartnerPopup->setObjectName(QStringLiteral("PartnerPopup"));
    add(PartnerPopup, QStringLiteral("Új partner..."), "j2", [this] { NewPartner(); });
    add(PartnerPopup, QStringLiteral("Módosít..."), "Modosit2", [this] { ModositClick(); });
    add(PartnerPopup, QStringLiteral("Noteszlap szűrők"), "szuro2", [this] { szuroClick(); })
        ->setEnabled(bool(NoteWordPicker()));
    for (const auto& [caption, name] : {std::pair{"Új esemény...", "aNewReport2"}, std::pair{"Új üzenet...", "aNewMessage2"},
                                        std::pair{"Ügyfél eseményei...", "aPartnerReports2"}}) {
        QAction* action = add(PartnerPopup, QString::fromUtf8(caption), name, [] {});
        action->setEnabled(false);
        kovaActions_ << action;
    }
    PartnerLista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PartnerLista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PartnerPopup->popup(PartnerLista->mapToGlobal(at)); });

    BtnPardon1 = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    BtnPardon1->hide();
    connect(BtnPardon1, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces the content of a data page and takes ownership of the new widget. The old page is told
// to stop before it is deleted, and the page number leaves loaded_, so the new content is loaded
// even if the old one had already been loaded for this partner. Null content and pages that are
// not data pages are ignored.
void TPM::SetDataPage(int page, TPartnerPage* content)
{
    if (!IsDataPage(page) || content == nullptr)
        return;
    QWidget* body = PageBody(XPC, page);
    if (TPartnerPage* old = dataPages_[page]) {
        old->StopLoading();
        delete old;
    }
    content->setParent(body);
    body->layout()->addWidget(content);
    dataPages_[page] = content;
    loaded_.erase(page);
}

// Null for the pages built in other ways, so callers can pass any current index. A dynamic_cast on
// that null gives null again, which the print methods rely on.
TPartnerPage* TPM::DataPage(int page) const
{
    return IsDataPage(page) ? dataPages_[page] : nullptr;
}

void TPM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again whenever a hidden window is shown. The flag is set before FormShow
    // runs, so the start-up work happens once, and the tab changes FormShow makes are already
    // treated as those of a live window.
    if (!formShown_) {
        formShown_ = true;
        FormShow();
    }
}

// Start-up at the first show. Stored tab visibility is applied first, BuildFulek copies it into
// the tab menu, and only then do rights and mode take pages away, because HidePage also removes
// their menu items. Rebuilding the menu after that would offer denied pages again. The list starts
// last, when filter, pages and settings are ready.
void TPM::FormShow()
{
    // A dynamic property that was never set reads as 0, which has neither the full nor the KOVA
    // bit, so ApplyMode then hides both groups. It must be set before the first show, as it is not
    // read again.
    mode_ = uint8_t(property("ViewFlags").toInt());
    QByteArray stored(TPartnerManagerSettings::Size, '\0');
    const bool found = PartnerLista->LoadFromReg(stored.data(), int(stored.size()));
    // Settings that are absent and settings that cannot be decoded both end in the defaults.
    settings_ = found ? TPartnerManagerSettings::Decode(stored).value_or(TPartnerManagerSettings{})
                      : TPartnerManagerSettings{};
    ApplySettings();
    if (Sysr().ugyffield) {
        try {
            userFields_ = new TCtkiegx(data_.TopMan.Utkieg(), this);
            UserForm->FormName = QStringLiteral("UGYFEL");
            UserForm->Loaded();
            UserForm->SetEnabled(false);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
            userFields_ = nullptr;
        }
    }
    if (!userFields_)
        XPC->setTabVisible(pgFelhasznaloi, false);
    BuildFulek();
    ApplyTabRights();
    if (!Sysr().bizonylmod)
        Vouchers->MnuBizModos->setEnabled(false);
    CikkForgalom1->CikkTabParLoad();
    XPC->setCurrentIndex(pgKotelezettsegek);
    obligationsActive_ = true;
    ApplyMode();
    const QList<QAction*> functions = MnuFunkciok->actions();
    // Runs after ApplyMode, which may have hidden the items. Separators do not count, so a menu
    // left with nothing to click disappears from the bar.
    MnuFunkciok->menuAction()->setVisible(std::any_of(functions.begin(), functions.end(), [](const QAction* action) {
        return action->isVisible() && !action->isSeparator();
    }));
    // Makes the lowest-numbered visible tab current, since the one selected above may have been
    // hidden by settings, rights or mode.
    for (int page = 0; page < PageCount; ++page)
        if (XPC->isTabVisible(page)) {
            XPC->setCurrentIndex(page);
            break;
        }
    // The list works in this record: ListaLsFilter tests it for each record offered, and
    // ShowPartner copies it for the highlighted row.
    PartnerLista->Execute(&Partner);
}

void TPM::ApplySettings()
{
    ListPages->setCurrentIndex(0);
    // A width of 0 means none was stored, and resizeEvent then keeps the list at a third of the
    // window. In a window 900 wide a stored 300 gives 300 and 600.
    if (settings_.ListWidth > 0)
        Splitter->setSizes({settings_.ListWidth, std::max(width() - settings_.ListWidth, 1)});
    // A splitter's first part, or its second with the rest left to the first.
    const auto restore = [](QSplitter* splitter, int size, bool second) {
        if (size <= 0)
            return;
        const QList<int> sizes = splitter->sizes();
        // Before the first layout the parts can add up to 0, so the total is raised to at least
        // one more than the stored size. Sizes 300 and 100 with 150 stored for the second part
        // give 250 and 150; sizes 0 and 0 with 200 stored for the first give 200 and 1.
        const int whole = std::max(std::accumulate(sizes.begin(), sizes.end(), 0), size + 1);
        splitter->setSizes(second ? QList<int>{whole - size, size} : QList<int>{size, whole - size});
    };
    restore(CikkForgalom1->Panels, settings_.SalesPanelWidth, false);
    restore(CikkForgalom2->SidePanels, settings_.IncomingPanelWidth, false);
    restore(CikkForgalom2->Panels, settings_.PartnerPanelHeight, true);
    Kotelezettsegek->SetLayout(settings_.ObligationWidths, settings_.ObligationDefaults);
    PricePage->OpenStoredWorkbook(settings_.PriceWorkbook);
    PCim->setVisible(settings_.AddressShown);
    PAzon->setVisible(settings_.ForeignIdShown);
    // setChecked does not emit triggered, so mnuCimClick and mnuAzonClick do not run here; that is
    // why the labels are shown or hidden separately above.
    mnuCim->setChecked(settings_.AddressShown);
    mnuAzon->setChecked(settings_.ForeignIdShown);
    for (int page = 0; page < PageCount; ++page)
        XPC->setTabVisible(page, settings_.TabVisible[page]);
}

// Each item carries its page number as data. HidePage, MnuFulekClick, FreeSharedPageKeys and
// closeEvent find the page by that number, not by the item's position, which shifts once items are
// removed.
void TPM::BuildFulek()
{
    MnuFulek->clear();
    for (int page = 0; page < PageCount; ++page) {
        QAction* item = MnuFulek->addAction(XPC->tabText(page));
        item->setObjectName(QStringLiteral("MnuFul%1").arg(page));
        item->setCheckable(true);
        item->setChecked(XPC->isTabVisible(page));
        item->setData(page);
    }
}

// Hides the pages the current user is denied. Captions are compared without their access key
// marks, because FreeSharedPageKeys may have moved a mark to another letter.
void TPM::ApplyTabRights()
{
    QStringList denied;
    try {
        denied = DeniedPageCaptions(rkPartnerPage, PrgIni().UserNumber);
    } catch (const Exception& error) {
        // A check that failed denies: only the personal page stays.
        PrfStd().Alert(error.Message());
        for (int page = pgSzemelyes + 1; page < PageCount; ++page)
            HidePage(page);
        return;
    }
    for (int page = 0; page < PageCount; ++page)
        if (denied.contains(PageCaptionWithoutMarks(XPC->tabText(page))))
            HidePage(page);
}

// True when KOVA is there and connected, a partner with a code is shown, and the look-up answers
// -1, which stands for no project. The null test must stay first, as the connection is asked
// through that pointer.
bool TPM::CanCreateKovaProject()
{
    kova::TKovaCom* com = kova::KovaCom();
    const QString code = PrfStd().FromDbText(CodeOf(shown_)).trimmed();
    if (com == nullptr || !com->KovaDM().IsConnected() || code.isEmpty())
        return false;
    try {
        return com->KovaDM().FindPartnerProject(code) == -1;
    } catch (const Exception& error) {
        // A look-up that failed offers nothing: a second project is worse
        // than a menu item off.
        PrfStd().Alert(error.Message());
        return false;
    }
}

void TPM::CreateKovaProject()
{
    // Asked again at the click, since the connection or the project may have changed after the
    // menu was opened. It also guarantees that KovaCom is not null in the call below.
    if (!CanCreateKovaProject())
        return;
    kova::KovaCom()->ExecuteProjectWizard(NameOf(shown_).trimmed(), PrfStd().FromDbText(CodeOf(shown_)).trimmed(),
                                          PrgIni().UserNumber);
}

// Only hides, so it cannot bring back what settings or rights have taken away. The access keys are
// shared out again afterwards, because hidden menu titles no longer occupy their letters.
void TPM::ApplyMode()
{
    for (int page : PagesOutsideMode(mode_))
        HidePage(page);
    if (!(mode_ & mdFull))
        for (QAction* action : std::as_const(fullViewActions_))
            action->setVisible(false);
    if (!(mode_ & mdKova))
        for (QAction* action : std::as_const(kovaActions_))
            action->setVisible(false);
    FreeSharedPageKeys();
}

// Pages, their buttons and the menu titles share letters ("Köt&elezettségek"
// and "&Események", the obligations page's "&Uj" and "F&unkciók"); the unit
// menu shows only with its page, but holds its letter always.
void TPM::FreeSharedPageKeys()
{
    QSet<QChar> menus = ShownMenuKeys(MainMenu);
    if (const QChar unit = AccessKeyOf(unitMenu_->text()); !unit.isNull())
        menus.insert(unit);
    // Starts from the original captions rather than the present tab texts, so a second call does
    // not build on marks moved by the first.
    FreePageKeys(XPC, PartnerManagerPageCaptions(), menus);
    // The tab menu repeats the tab texts, so its items are renamed to match after the marks have
    // moved.
    for (QAction* item : MnuFulek->actions())
        item->setText(XPC->tabText(item->data().toInt()));
}

// Takes the page away for this session: without a menu item the user cannot tick it back on.
// closeEvent saves visibility from the remaining items, so the stored choice for a page hidden
// here stays as it was and returns when the right or mode does.
void TPM::HidePage(int page)
{
    XPC->setTabVisible(page, false);
    // actions() returns a list by value, so removing and deleting an item does not disturb this
    // loop.
    for (QAction* item : MnuFulek->actions())
        if (item->data().toInt() == page) {
            MnuFulek->removeAction(item);
            delete item;
        }
}

void TPM::MnuFulekClick(QAction* item)
{
    XPC->setTabVisible(item->data().toInt(), item->isChecked());
}

void TPM::ShowPageMenus()
{
    unitMenu_->setVisible(XPC->currentIndex() == pgHaviForgalom);
}

// Also called on each tab change, not just when the menu opens, so the item's state follows the
// current page in between. Pages that do not implement TPartnerListPrint leave it disabled.
void TPM::MnuFunkciokClick()
{
    const auto* page = dynamic_cast<const TPartnerListPrint*>(DataPage(XPC->currentIndex()));
    MnuLisPrint->setEnabled(page && page->ListPrintable());
}

void TPM::MnuLisPrintClick()
{
    // Printability is tested again here, because the list may have become empty since the item was
    // last enabled.
    if (auto* page = dynamic_cast<TPartnerListPrint*>(DataPage(XPC->currentIndex())); page && page->ListPrintable())
        page->PrintList();
}

void TPM::mnuCimClick()
{
    PCim->setVisible(mnuCim->isChecked());
}

void TPM::mnuAzonClick()
{
    PAzon->setVisible(mnuAzon->isChecked());
}

// In the data phase the return value decides whether the record in Partner is listed. In the
// highlight phase the chosen partner is shown, and the value is true as for the other phases. Once
// closeEvent clears filterActive_, both effects stop, so a closing window loads no more partners.
bool TPM::ListaLsFilter(uint8_t phase)
{
    if (!filterActive_)
        return true;
    if (phase == TLstd::lsData) {
        TPartnerListFilter filter;
        filter.ExciseOnly = ExciseListTicked(Vouchers->ExciseChoice());
        filter.ExciseField = Ert().jovedeki;
        filter.UserFieldText = [this](const PartnerRecord& partner, const QByteArray& field) {
            return UserFieldText(partner, field);
        };
        filter.NoteWords = NoteWords;
        // The word file is needed only when note words were picked; without them the filter gets
        // null and the file is not fetched.
        filter.NoteWordFile = NoteWords.isEmpty() ? nullptr : topMan_->Ugyfin();
        return filter.Listed(Partner);
    }
    if (phase == TLstd::lsHipos)
        ShowPartner();
    return true;
}

// Used by the list filter and the excise licence, for the partner passed in and not for the one
// shown.
QString TPM::UserFieldText(const PartnerRecord& partner, const QByteArray& field)
{
    if (!userFields_)
        return {};
    char key[UserFieldKeyLength];
    // The buffer is blanked before the code is copied over its start, and it has no terminator.
    // The code must not be longer than UserFieldKeyLength.
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, partner.kod, CodeLength);
    return userFields_->GetFieldTextByCode(key, field);
}

void TPM::StopPages()
{
    for (TPartnerPage* page : dataPages_)
        if (page)
            page->StopLoading();
}

// Switches the window to the record in Partner. Running loads are stopped and loaded_ is cleared
// before the active page loads, otherwise a page computed once per partner would keep the previous
// partner's figures.
void TPM::ShowPartner()
{
    // A copy is needed because the list goes on reading other records into Partner while it
    // filters and scrolls. The pages and the save methods work from shown_.
    shown_ = Partner;
    SetCaptionSuffix(this, NameOf(shown_).trimmed());
    StopPages();
    notesz->clear();
    loaded_.clear();
    // 0 means the partner has no notes, and the memo stays cleared.
    if (shown_.notesz != 0)
        NoteszLoad();
    LoadActivePage();
    const QString address = AddressText(shown_);
    PCim->setText(address);
    PKeresCim->setText(address);
    PAzon->setText(ForeignIdText(shown_));
    // Updated only if the contacts page has been opened before; otherwise ShowCrmPage creates it
    // on the first visit with the partner shown then.
    if (CrmPage)
        CrmPage->SetPartner(PrfStd().FromDbText(CodeOf(shown_)));
}

void TPM::ShowCrmPage()
{
    if (!CrmPage) {
        CrmPage = new TfrmCRM;
        CrmPage->EmbedIn(PageBody(XPC, pgKapcsolatok));
    }
    CrmPage->SetPartner(PrfStd().FromDbText(CodeOf(shown_)));
}

// Loads only the current tab, so moving through the list does not compute pages nobody sees. The
// four special pages are handled first. The rest need a partner with a code, and those that
// compute once per partner are skipped while their number is in loaded_.
void TPM::LoadActivePage()
{
    const int page = XPC->currentIndex();
    if (page == pgSzemelyes) {
        FileLoad();
        return;
    }
    if (page == pgFelhasznaloi) {
        Felhasznaloi();
        return;
    }
    if (page == pgEsemenyek) {
        // Returning to the tab with the same partner leaves the events as they are.
        if (Events->Partner() != CodeOf(shown_))
            Events->SetPartner(CodeOf(shown_));
        return;
    }
    if (page == pgKapcsolatok) {
        ShowCrmPage();
        return;
    }
    TPartnerPage* content = DataPage(page);
    if (!content || CodeOf(shown_).trimmed().isEmpty())
        return;
    if (ComputesOncePerPartner(page) && loaded_.count(page))
        return;
    loaded_.insert(page);
    content->LoadPartner(shown_);
}

void TPM::XPCChange(int index)
{
    obligationsActive_ = index == pgKotelezettsegek;
    ShowPageMenus();
    MnuFunkciokClick();
    // Before the first show there is no partner yet, and tab changes only update the menus.
    if (!formShown_)
        return;
    LoadActivePage();
    if (obligationsActive_)
        if (TPartnerPage* page = DataPage(index))
            page->setFocus();
}

void TPM::GotoPartner(const PartnerRecord& partner)
{
    TTopFile& file = *PartnerFile();
    PartnerRecord found{};
    int32_t position = 0;
    // The position must be asked for directly after the read, as it belongs to the record the file
    // read last.
    if (!ReadPartner(file, partner.kod, found) || !file.GetPosition(position))
        return;
    Partner = found;
    PartnerLista->CurrentPos = position;
    PartnerLista->ShowFrom(position, TLstd::fmBuffer);
    int32_t at = position;
    PartnerLista->GetDirect(at);
    ShowPartner();
}

// Finds the first partner whose code is equal to or after the given one, so a code that does not
// exist lands on its successor: with 100 and 300 on file, 200 goes to 300. Past the last code the
// list stays where it is.
void TPM::GotoPartnerCode(const QString& code)
{
    TTopFile& file = *PartnerFile();
    uint8_t key[255] = {};
    // Converted to the database text first and padded after, so the width is counted in stored
    // bytes. A longer text is cut to the code length.
    const QByteArray padded = PrfStd().ToDbText(code).leftJustified(CodeLength, ' ', true);
    std::memcpy(key, padded.constData(), CodeLength);
    PartnerRecord found{};
    file.DataLen = sizeof found;
    int32_t position = 0;
    if (!file.btrv(engine::op::kGetGreaterOrEqual, &found, 0, key) || file.Status != 0
        || !file.GetPosition(position))
        return;
    Partner = found;
    PartnerLista->CurrentPos = position;
    PartnerLista->ShowFrom(position, TLstd::fmBuffer);
    PartnerLista->RefreshData();
}

void TPM::NoteszLoad()
{
    QStringList lines;
    try {
        lines = ReadPartnerNotes(*topMan_->Ugyfex(), shown_.notesz);
    } catch (const Exception&) {
        // A notes file that cannot be opened leaves the memo empty.
    }
    // Painting is held back while the text is replaced and the caret put at the top, so the memo
    // does not flicker.
    notesz->setUpdatesEnabled(false);
    notesz->setPlainText(lines.join(u'\n'));
    notesz->moveCursor(QTextCursor::Start);
    notesz->setUpdatesEnabled(true);
}

void TPM::NoteszModos()
{
    if (CodeOf(shown_).trimmed().isEmpty())
        return;
    Tnoteszlap page(this, data_.TopMan, notes::kPartnerNotes);
    page.TemplateName = Sysr().pnotesz;
    // The notes dialog works on a byte copy of the partner record, because it may change the
    // record's link to its notes. The copy goes back into shown_ only if it still has the record's
    // exact size, which keeps the memcpy within bounds.
    page.Page.Owner = QByteArray(reinterpret_cast<const char*>(&shown_), sizeof shown_);
    ShowModalScripted(&page);
    if (page.Page.Owner.size() == qsizetype(sizeof shown_))
        std::memcpy(&shown_, page.Page.Owner.constData(), sizeof shown_);
    notesz->clear();
    NoteszLoad();
    if (XPC->currentIndex() == pgSzemelyes)
        notesz->setFocus();
}

// Acts on the selected text: mail and web targets go to the desktop, a document is opened, and a
// number is handed to the dialler, with a message if that reports a non-zero result.
void TPM::noteszDblClick()
{
    const TNotesTarget target = NotesSelectionTarget(notesz->textCursor().selectedText());
    switch (target.Kind) {
    case TNotesTarget::None:
        return;
    case TNotesTarget::Mail:
    case TNotesTarget::Web:
        QDesktopServices::openUrl(QUrl(target.Text));
        return;
    case TNotesTarget::Document:
        PrfStd().OpenDocument(target.Text);
        return;
    case TNotesTarget::Dial:
        if (PrfStd().DialNumber(target.Text, NameOf(shown_).trimmed()) != 0)
            PrfStd().Alert(QStringLiteral("A hívást nem vette át telefonos program."), target.Text);
        return;
    }
}

bool TPM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == notesz->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The word under the caret is selected first, as the memo does.
        const bool handled = QWidget::eventFilter(watched, event);
        // Queued, so it runs from the event loop after the editor has handled the double-click. A
        // direct call would still see the selection from before it.
        QMetaObject::invokeMethod(this, &TPM::noteszDblClick, Qt::QueuedConnection);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void TPM::szuroClick()
{
    // The picker is an optional function and may be empty. The list is rebuilt only when it
    // returns true, which leaves the list in place otherwise.
    if (const TNoteWordPicker& picker = NoteWordPicker(); picker && picker(this, *topMan_->Ugyfin(), NoteWords))
        PartnerLista->FirstPage();
}

void TPM::FileLoad()
{
    try {
        FileContainer->LoadEntries(TFileContainer::EntryFile, CodeOf(shown_), data_.Filexx(), CodeLength);
    } catch (const Exception& error) {
        // Without clearing, the previous partner's files would stay visible, and the next change
        // would save them under the code of the partner now shown.
        FileContainer->clear();
        PrfStd().Alert(error.Message());
    }
}

// Runs after each change in the container, so there is no separate save step. The entries are
// stored under the code of shown_, the same key FileLoad reads.
bool TPM::FileContainerSave()
{
    return FileContainer->SaveEntries(TFileContainer::EntryFile, CodeOf(shown_), data_.Filexx(), CodeLength);
}

void TPM::Felhasznaloi()
{
    if (!userFields_)
        return;
    char key[UserFieldKeyLength];
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, shown_.kod, CodeLength);
    userFields_->LoadUserForm(key, UserForm);
}

QString TPM::PartnerCardCaption() const
{
    return Tr(QStringLiteral("rsPartner_caption=Partnertörzs")) + QStringLiteral(" [Manager]");
}

// The editor starts from a blank code and returns the one it saved. The list jumps to that partner
// only if something was saved, and is refreshed either way.
void TPM::NewPartner()
{
    bool saved = false;
    const QByteArray code =
        ShowPartnerEditor(this, QByteArray(CodeLength, ' '), PartnerCardCaption(), false, &saved);
    if (saved)
        GotoPartnerCode(TPrfStd::FromDbText(code));
    PartnerLista->RefreshData();
}

// The card of the partner shown, with the start action; false without a
// card in the program or a partner shown.
bool TPM::OpenShownPartnerCard(cards::TStartAction action)
{
    const TCardOpener& opener = PartnerCardOpener();
    if (!opener || CodeOf(shown_).trimmed().isEmpty())
        return false;
    // The opener gets a copy, so the code in shown_ does not change if the card changes its
    // argument.
    QByteArray code = CodeOf(shown_);
    opener(this, code, action, PartnerCardCaption());
    return true;
}

// After the card closes, the record is read again into a temporary, so a failed read leaves shown_
// intact. The current page is taken out of loaded_, otherwise a page computed once per partner
// would not pick up the changes.
void TPM::ModositClick()
{
    if (!OpenShownPartnerCard(cards::saModify))
        return;
    PartnerRecord partner{};
    if (ReadPartner(*PartnerFile(), shown_.kod, partner))
        shown_ = partner;
    loaded_.erase(XPC->currentIndex());
    LoadActivePage();
    PartnerLista->RefreshData();
}

void TPM::Nzeget1Click() { OpenShownPartnerCard(cards::saShow); }

// Created at the first search and kept for later ones, so a window that never searches does not
// open the index's files. The window is passed as its owner.
TPartnerIndex& TPM::PartnerIndex()
{
    if (index_ == nullptr) {
        index_ = new TPartnerIndex(this);
        index_->SetBUgyfel(topMan_->Ugyfel());
        index_->OpenUtkieg();
        index_->OpenTeleph();
    }
    return *index_;
}

void TPM::Szabadkeress1Click()
{
    ListPages->setCurrentIndex(ListPages->currentIndex() == 0 ? 1 : 0);
    if (ListPages->currentIndex() == 1)
        edSzoveg->setFocus();
}

void TPM::btnFindClick()
{
    const QStringList terms = edSzoveg->text().split(u' ', Qt::SkipEmptyParts);
    if (terms.isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoKeresSzoveg=Nincs keresendő szöveg megadva")));
        return;
    }
    TPartnerIndex& index = PartnerIndex();
    // One word is searched as text; several words must go together through FindAllTerms. Splitting
    // skips empty parts, so extra blanks do not count as words.
    if (terms.size() == 1)
        index.FindText(terms.first());
    else
        index.FindAllTerms(terms);
    // Clearing and filling the list can change its current item, which would send ListChange off
    // to another partner in the middle of the refill.
    const QSignalBlocker blocker(List);
    List->clear();
    for (const TIndexResult& result : index.Results()) {
        const QString code = TPrfStd::FromDbText(QByteArrayView(TPartnerIndex::Row(result).Code, CodeLength)).trimmed();
        List->addTopLevelItem(new QTreeWidgetItem({code, result.Caption}));
    }
}

void TPM::ListChange()
{
    // There is no current item after the list has been emptied. The trimmed code in the first
    // column is padded again by GotoPartnerCode.
    if (const QTreeWidgetItem* item = List->currentItem())
        GotoPartnerCode(item->text(0));
}

void TPM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Applies only while no list width was stored. 900 is split into 300 and 600, and 100 into 33
    // and 67, so the parts still add up to the whole after rounding.
    if (settings_.ListWidth <= 0)
        Splitter->setSizes({width() / 3, width() - width() / 3});
}

void TPM::closeEvent(QCloseEvent* event)
{
    // Must come first: from here on, list callbacks neither filter nor load a partner while the
    // pages are being stopped and saved.
    filterActive_ = false;
    StopPages();
    // The normal geometry is the size before maximising, so a maximised window is not stored at
    // full-screen size. If it is not valid, the present geometry is used.
    const QRect bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.Top = bounds.top();
    settings_.Left = bounds.left();
    settings_.Width = bounds.width();
    settings_.Height = bounds.height();
    settings_.ListWidth = Splitter->sizes().value(0);
    settings_.NotesHeight = notesz->height();
    settings_.SalesPanelWidth = CikkForgalom1->Panels->sizes().value(0);
    settings_.IncomingPanelWidth = CikkForgalom2->SidePanels->sizes().value(0);
    settings_.PartnerPanelHeight = CikkForgalom2->Panels->sizes().value(1);
    settings_.PriceWorkbook = PricePage->WorkbookFileName();
    settings_.ObligationWidths = Kotelezettsegek->ColumnWidths();
    settings_.ObligationDefaults = Kotelezettsegek->DefaultRow();
    settings_.AddressShown = mnuCim->isChecked();
    settings_.ForeignIdShown = mnuAzon->isChecked();
    // Covers just the pages still in the menu. Pages removed by HidePage keep the value that was
    // loaded, so a temporary denial is not saved as the user's choice.
    for (QAction* item : MnuFulek->actions())
        settings_.TabVisible[item->data().toInt()] = item->isChecked();
    const QByteArray bytes = settings_.Encode();
    // Stored through the partner list, the same way FormShow reads the bytes back.
    PartnerLista->SaveToReg(bytes.constData(), int(bytes.size()));
    QWidget::closeEvent(event);
}

double TPM::InvoicedValue(const Row& row)
{
    if (!costs_)
        return 0;
    // The row is passed on as a copy, so the engine cannot alter the caller's record during a
    // walk.
    Row copy = row;
    return costs_->GetInvoicedValue(copy, true);
}

TTopFile* TPM::PartnerFile()
{
    return data_.TopMan.Ugyfel();
}

void TPM::TopSzlaEgyenleg()
{
    // Repeats the last list with the remembered prefixes, for example for a new date range. The
    // argument is then the member itself, so the other overload must not clear accountPrefixes_
    // before it has read its parameter.
    TopSzlaEgyenleg(accountPrefixes_);
}

void TPM::TopMkodEgyenleg()
{
    TopMkodEgyenleg(movementCodes_, movementMode_);
}

// Fixes the date range for the whole walk and empties the result list. Painting stays off until
// EndTopList, so each way out of a top list has to call that.
void TPM::StartTopList(int mode)
{
    const PackedDate from = TopLista->DatTol->GetDate();
    const PackedDate to = TopLista->DatIg->GetDate();
    // Ordered from century down to day, so that comparing the arrays element by element compares
    // the dates.
    topFrom_ = {from.Century, from.Year, from.Month, from.Day};
    topTo_ = {to.Century, to.Year, to.Month, to.Day};
    TopLista->Mode = mode;
    TopLista->show();
    TopLista->XLVTop1->ClearItems();
    TopLista->XLVTop1->setUpdatesEnabled(false);
}

void TPM::EndTopList()
{
    TopLista->ProcessBar1->Reset();
    TopLista->XLVTop1->setUpdatesEnabled(true);
}

bool TPM::InRange(const uint8_t* date) const
{
    const std::array<uint8_t, 4> day{date[0], date[1], date[2], date[3]};
    // Both ends are included. The arrays compare from left to right: 20,24,3,31 comes before
    // 20,24,4,1, because the month decides before the day is looked at.
    return day >= topFrom_ && day <= topTo_;
}

// For each valid partner other than the own company code, adds the rows where an account starting
// with a prefix is on the debit side and subtracts those on the credit side: 1000 debit and 400
// credit give 600. The partner, account and row files are separate objects, so the inner reads do
// not move the outer partner walk.
void TPM::TopSzlaEgyenleg(const QList<QByteArray>& prefixes)
{
    accountPrefixes_ = prefixes;
    StartTopList(TTopLista::tmSzamla);
    TTopFile& partners = *topMan_->Ugyfel();
    TTopFile& accounts = *topMan_->Szamla();
    TTopFile& rows = *topMan_->Biztet();
    const QByteArray ownCode = Sysr().ugyf.leftJustified(CodeLength, ' ', true);
    PartnerRecord partner{};
    uint8_t partnerKey[255] = {};
    partners.DataLen = sizeof partner;
    for (bool found = partners.btrv(engine::op::kGetFirst, &partner, 0, partnerKey); found && partners.Status == 0;
         found = partners.btrv(engine::op::kGetNext, &partner, 0, partnerKey)) {
        // The data length is both input and output in a Btrieve call, so the full record size is
        // set again before the next read.
        partners.DataLen = sizeof partner;
        const QByteArray code(partner.kod, CodeLength);
        if (partner.ervenyes == 0 || code == ownCode)
            continue;
        int sign = 1;
        double total = 0;
        TopLista->ProcessBar1->SetInfo(PrfStd().FromDbText(code));
        for (const QByteArray& prefix : accountPrefixes_) {
            TopLista->ProcessBar1->StepIt();
            const QByteArray account = prefix.leftJustified(AccountLength, ' ', true);
            schema::SZAMLA_Record ledger{};
            QByteArray accountKey = account;
            accounts.DataLen = sizeof ledger;
            // A prefix must itself exist as an account in the ledger file; otherwise it adds
            // nothing for this partner.
            if (!accounts.btrv(engine::op::kGetEqual, &ledger, 0, accountKey.data()) || accounts.Status != 0)
                continue;
            if (ledger.egyjel == CostAccount)
                sign = -1;
            // Without the padding, the prefix matches its sub-accounts as well. For 31 the walk
            // starts at the first account not below 31, takes 311 and 312, and stops at 32.
            const QByteArray begins = account.trimmed();
            for (const auto& [keyNumber, factor] : {std::pair{DebitKey, 1.0}, std::pair{CreditKey, -1.0}}) {
                uint8_t key[255] = {};
                std::memcpy(key, partner.kod, CodeLength);
                std::memcpy(key + CodeLength, account.constData(), AccountLength);  // then the lowest date
                Row row{};
                rows.DataLen = sizeof row;
                for (bool more = rows.btrv(engine::op::kGetGreaterOrEqual, &row, keyNumber, key);
                     more && rows.Status == 0; more = rows.btrv(engine::op::kGetNext, &row, keyNumber, key)) {
                    rows.DataLen = sizeof row;
                    const QByteArray rowAccount(keyNumber == DebitKey ? row.fk1 : row.fk2, AccountLength);
                    // The key sorts by partner and then account, so the first row of another
                    // partner or outside the prefix ends the walk; no matching row can follow.
                    if (QByteArray(row.ugyf, CodeLength) != code || !rowAccount.startsWith(begins))
                        break;
                    // The range is tested on kdatum while the key is ordered by bdatum, so a row
                    // outside the range is passed over and cannot end the walk.
                    if (row.stat != 0 && InRange(row.kdatum))
                        total += factor * row.ertek;
                }
            }
        }
        total *= sign;
        // Partners whose rows cancel out, or who have none in the range, are not listed.
        if (total != 0)
            TopLista->XLVTop1->AddItem(PrfStd().FromDbText(code),
                                       {NameOf(partner), TPrfStd::FloatToFixed(total, Sysr().kpkerekit)});
    }
    EndTopList();
}

// Walks the rows with the given movement codes and sums their invoiced value per partner, or per
// paying partner in mmFizkozp mode. Codes and mode are remembered for the overload without
// arguments. An empty code list leaves the result empty and reads no rows.
void TPM::TopMkodEgyenleg(const QList<uint16_t>& codes, int mode)
{
    movementCodes_ = codes;
    movementMode_ = mode;
    StartTopList(TTopLista::tmMozgaskod);
    if (codes.isEmpty()) {
        EndTopList();
        return;
    }
    QStringList terms;
    // Codes 5 and 7 give the condition (kod=5) or (kod=7).
    for (uint16_t code : codes)
        terms << QStringLiteral("(kod=%1)").arg(code);
    TTopFile& rows = *topMan_->Biztet();
    TTopFile& partners = *topMan_->Ugyfel();
    std::vector<TTopRow> found;
    {
        // The inner block limits the filter's life: the shared row file has its earlier condition
        // back before the results are listed, and also if a read throws.
        const TWalkFilter filter(rows, terms.join(QStringLiteral(" or ")));
        Row row{};
        uint8_t key[255] = {};
        rows.DataLen = sizeof row;
        for (bool more = rows.btrv(filtered_op::kGetFirst, &row, 0, key); more && rows.Status == 0;
             more = rows.btrv(engine::op::kGetNextExtended, &row, 0, key)) {
            rows.DataLen = sizeof row;
            TopLista->ProcessBar1->StepIt();
            if (row.stat == 0 || !InRange(row.kdatum))
                continue;
            QByteArray code(row.ugyf, CodeLength);
            PartnerRecord partner{};
            if (mode == mmFizkozp) {
                // The first read finds the row's partner, the second replaces it with the partner
                // named in its fizkozp field. If either is not found, the row is left out.
                if (!ReadPartner(partners, row.ugyf, partner) || !ReadPartner(partners, partner.fizkozp, partner))
                    continue;
                code = QByteArray(partner.kod, CodeLength);
            }
            if (code.trimmed().isEmpty())
                continue;
            const double value = InvoicedValue(row);
            // A partner takes one entry, and later rows add to it: rows of 100 and 50 for one code
            // give a single line of 150. Entries keep the order in which partners first appear.
            auto existing =
                std::find_if(found.begin(), found.end(), [&code](const TTopRow& r) { return r.Code == code; });
            if (existing != found.end()) {
                existing->Value += value;
                continue;
            }
            // The name is looked up only for a partner's first row. If the partner is no longer on
            // file, the name is left blank, but the value still counts under the code.
            if (mode != mmFizkozp && !ReadPartner(partners, code.constData(), partner))
                std::memset(partner.nev, ' ', sizeof partner.nev);
            found.push_back({code, NameOf(partner), value});
        }
    }
    // Listed after the walk, because a sum is not final until the last row has been read.
    for (const TTopRow& row : found)
        TopLista->XLVTop1->AddItem(PrfStd().FromDbText(row.Code), {row.Name, TPrfStd::FloatToFixed(row.Value, 2)});
    EndTopList();
}

// The owner's top-level window becomes the parent, so this window is destroyed with it. The window
// flag keeps it a separate window instead of a widget placed inside that parent. It is returned
// unshown, which leaves time to set ViewFlags before FormShow reads it.
QWidget* CreatePM(QWidget* owner)
{
    auto* window = new TPM(owner ? owner->window() : nullptr);
    window->setWindowFlag(Qt::Window);
    return window;
}
