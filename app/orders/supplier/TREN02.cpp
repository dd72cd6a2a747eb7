/*
 * Runs the supplier-order window from customer requests to saved order groups. Requests move from
 * rendelheto into the set in rendelesek, RebuildDemand turns the set into demand per article in
 * dm_->Cikkek, and SaveSet stores it as a group with its workbook. The demand is read lazily:
 * changes raise demandStale_ and the demand page rebuilds when shown. Setting lastJobNumber_ to
 * "?" forces the next LoadRequests to read again. group_ is 0 until a group is saved or loaded.
 * book_ owns the workbook and RendelBook displays it, so both are emptied together.
 */
#include "app/orders/supplier/TREN02.h"

#include "app/frames/listings/ListingField.h"
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "app/orders/supplier/TFoglalForm.h"
#include "app/orders/supplier/TREN02Relations.h"
#include "app/orders/supplier/TfrmSzallRendDiszpo.h"
#include "app/orders/supplier/rules/OrderRun.h"
#include "app/orders/supplier/rules/Reservations.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

// Record fields have a fixed width, so the width is passed rather than relying on a terminating
// zero, and the padding is trimmed for display.
QString REN02Trimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// The object name matters beyond styling: the demand page is recognised by finding a tree named
// "Tetelek" inside it.
QTreeWidget* MakeTree(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderLabels(columns);
    tree->setRootIsDecorated(false);
    tree->setAllColumnsShowFocus(true);
    return tree;
}

QListWidget* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// The layout makes widget a child of the new box, so box and widget live and die together. The
// stretch gives spare height to the widget and leaves the caption at its natural size.
QWidget* Labelled(QWidget* parent, const QString& caption, QWidget* widget)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(widget, 1);
    return box;
}

// The placement's own bytes: the request choice and the only-active flag.
struct TPlacementChoices {
    // Stored as raw bytes with the form placement, so the order and size of the fields are the
    // stored format. The constructor reads 2 as MnuBelso, 3 as MnuKereskedelmi and anything else
    // as MnuMinden; closeEvent writes the number of TRequestChoice, which has to agree with that
    // reading.
    uint8_t choice = 1;
    uint8_t onlyActive = 0;
};

} // namespace

TXButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    return button;
}

// The order of the calls matters. BuildMenu creates the layout that BuildPages adds to, the stored
// choices need the menu actions, and ApplySimplifiedMode needs the pages and their buttons. The
// requests are read last, when the choice that filters them is known.
TREN02::TREN02(QWidget* owner, TRenv02Texts texts)
    : QDialog(owner, Qt::Window), texts_(std::move(texts)), dm_(std::make_unique<TDMRen02>())
{
    setObjectName(QStringLiteral("REN02"));
    setWindowTitle(QStringLiteral("Kimeno rendelések létrehozása"));
    // The window deletes itself once closed, so closeEvent is the last chance to save anything and
    // nobody may keep a pointer beyond it.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildMenu();
    BuildPages();
    TPlacementChoices choices;
    // The defaults in choices stand when nothing is stored. setChecked does not emit triggered, so
    // restoring the choice reads no requests by itself; the LoadRequests call further down does
    // that.
    LoadFormPlacement(this, &choices, sizeof choices);
    (choices.choice == 2 ? MnuBelso : choices.choice == 3 ? MnuKereskedelmi : MnuMinden)->setChecked(true);
    MnuCsakAktiv->setChecked(choices.onlyActive != 0);
    // Ordering stays off until LoadGroup opens an open group or ApplySimplifiedMode turns it on.
    BtnRendeles->setEnabled(false);
    LoadGroupLists();
    ApplySimplifiedMode();
    LoadRequests();
    LoadNewOrders();
    resize(1040, 680);
}

TREN02::~TREN02() = default;

bool TREN02::SimplifiedMode() const { return Sysr().rendeltip == 1; }

// User number 0 may order whatever the rendelok setting says.
bool TREN02::MayOrder() const { return Sysr().rendelok || PrgIni().UserNumber == 0; }

void TREN02::BuildMenu()
{
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    QMenu* menu = menuBar->addMenu(QStringLiteral("Menü"));
    menu->setObjectName(QStringLiteral("MnuMenu"));
    MnuUjRendeles = menu->addAction(QStringLiteral("Új rendelés"));
    MnuUjRendeles->setObjectName(QStringLiteral("MnuUjRendeles"));
    connect(MnuUjRendeles, &QAction::triggered, this, &TREN02::NewSet);
    menu->addSeparator();
    // An action group is exclusive by default, so checking one of the three choices clears the
    // other two and Choice can test them one after another.
    auto* choices = new QActionGroup(this);
    MnuMinden = menu->addAction(QStringLiteral("Minden rendelés"));
    MnuMinden->setObjectName(QStringLiteral("MnuMinden"));
    MnuBelso = menu->addAction(QStringLiteral("Belso rendelések"));
    MnuBelso->setObjectName(QStringLiteral("MnuBelso"));
    MnuKereskedelmi = menu->addAction(QStringLiteral("Kereskedelmi rendelések"));
    MnuKereskedelmi->setObjectName(QStringLiteral("MnuKereskedelmi"));
    for (QAction* choice : {MnuMinden, MnuBelso, MnuKereskedelmi}) {
        choice->setCheckable(true);
        choices->addAction(choice);
        connect(choice, &QAction::triggered, this, [this] {
            lastJobNumber_ = "?";  // the choice changed: the requests are read again
            LoadRequests();
        });
    }
    MnuCsakAktiv = menu->addAction(QStringLiteral("Csak az aktiv rendelések jelennek meg"));
    MnuCsakAktiv->setObjectName(QStringLiteral("MnuCsakAktiv"));
    MnuCsakAktiv->setCheckable(true);
    menu->addSeparator();
    MnuKilepes = menu->addAction(QStringLiteral("Kilépés"));
    MnuKilepes->setObjectName(QStringLiteral("MnuKilepes"));
    // Esc is bound to close() so that closeEvent runs and saves. The dialog's own handling of Esc
    // would call reject, which hides the window without that event.
    MnuKilepes->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(MnuKilepes, &QAction::triggered, this, &QDialog::close);
}

// Tab positions carry meaning: the handler below takes page 1 for the workbook page, so a tab
// inserted before it has to change that number too.
void TREN02::BuildPages()
{
    PControlRendel = new QTabWidget(this);
    PControlRendel->setObjectName(QStringLiteral("PControlRendel"));
    PControlRendel->addTab(BuildPreprocessingPage(), QStringLiteral("Elő&feldolgozás"));
    PControlRendel->addTab(BuildWorkbookPage(), QStringLiteral("Rendelés &készítés"));
    PControlRendel->addTab(BuildFollowUpPage(), QStringLiteral("Re&ndelések követése"));
    PControlRendel->addTab(new TREN02Relations(this), QStringLiteral("K&apcsolatok"));
    layout()->addWidget(PControlRendel);
    // The workbook is made on the first visit to its page and kept after that. Code that changes
    // the set drops book_, which makes the next visit build a new one.
    connect(PControlRendel, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && !book_)
            MakeBook();
    });
}

QWidget* TREN02::BuildPreprocessingPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* fields = new QHBoxLayout;
    Projekt = MakeListingField(page, "Projekt", QStringLiteral("Projekt:"), 4, false, 60);
    Projekt->SetValueType(u'w');
    Munkaszam = MakeListingField(page, "Munkaszam", QStringLiteral("Munkaszám:"), 12, false, 80);
    RendelesCsoport = MakeListingField(page, "RendelesCsoport", QStringLiteral("Rendelés csoport:"), 30, false, 110);
    for (TSuperIO* field : {Projekt, Munkaszam, RendelesCsoport}) {
        field->setMinimumWidth(field->CaptionWidth() + field->EditWidth());
        fields->addWidget(field);
    }
    BtnMunkaszamLista = MakeButton(page, "BtnMunkaszamLista", QStringLiteral("&Lista"));
    // Projekt is at position 0 and Munkaszam at 1, so position 2 puts the list button directly
    // after the job number it fills.
    fields->insertWidget(2, BtnMunkaszamLista);
    fields->addStretch();
    layout->addLayout(fields);
    // Leaving the field without a change is cheap, because LoadRequests returns when job number
    // and project are as they were at the last read. Projekt gets a copy of this handler below, so
    // it has to be assigned first.
    Munkaszam->OnExit = [this](TCustomSuperIO*) {
        LoadRequests();
        return true;
    };
    Projekt->OnExit = Munkaszam->OnExit;
    requestJobs_ = picklists::TCodePick::Jobs(this, dm_->Man);
    requestJobs_->SetOnChosen([this](const QByteArray& record) {
        Munkaszam->SetText(requestJobs_->Code(record));
        LoadRequests();
    });
    connect(BtnMunkaszamLista, &QPushButton::clicked, this, [this] { requestJobs_->OpenAt(Munkaszam->Text().trimmed()); });

    auto* splitter = new QSplitter(page);
    PControlIgeny = new QTabWidget(splitter);
    PControlIgeny->setObjectName(QStringLiteral("PControlIgeny"));
    // The requests in two views.
    auto* requests = new QWidget(PControlIgeny);
    auto* requestLayout = new QVBoxLayout(requests);
    auto* views = new QTabWidget(requests);
    rendelheto = MakeList(views, "rendelheto");
    // Without igenyszum a set is meant to hold one request, so the list allows a single selection
    // and BtnMindentAtrak is disabled further down.
    rendelheto->setSelectionMode(Ert().igenyszum ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    ListView = MakeTree(views, "ListView", {QStringLiteral("Rend.Szám"), QStringLiteral("Munkaszám"),
                                            QStringLiteral("Projekt")});
    views->addTab(Labelled(views, QStringLiteral("Igénylés"), rendelheto), QStringLiteral("&1. nézet"));
    views->addTab(ListView, QStringLiteral("&2. nézet"));
    requestLayout->addWidget(views, 1);
    auto* moves = new QHBoxLayout;
    BtnKijeloltAtrak = MakeButton(requests, "BtnKijeloltAtrak", QStringLiteral("Kijelöltet át&rak"));
    BtnMindentAtrak = MakeButton(requests, "BtnMindentAtrak", QStringLiteral("&Mindent átrak"));
    BtnMindentAtrak->setEnabled(Ert().igenyszum);
    moves->addWidget(BtnKijeloltAtrak);
    moves->addWidget(BtnMindentAtrak);
    requestLayout->addLayout(moves);
    PControlIgeny->addTab(requests, QStringLiteral("Igénylések"));
    // One request.
    auto* header = new QWidget(PControlIgeny);
    auto* headerLayout = new QGridLayout(header);
    Megrendelo = new QLabel(header);
    Megrendelo->setObjectName(QStringLiteral("Megrendelo"));
    RendelesDatum = new QLabel(header);
    RendelesDatum->setObjectName(QStringLiteral("RendelesDatum"));
    Visszaigazolas = new QLabel(header);
    Visszaigazolas->setObjectName(QStringLiteral("Visszaigazolas"));
    IgenyMegjegyzes = new QPlainTextEdit(header);
    IgenyMegjegyzes->setObjectName(QStringLiteral("IgenyMegjegyzes"));
    IgenyMegjegyzes->setReadOnly(true);
    headerLayout->addWidget(new QLabel(QStringLiteral("Megrendelo:"), header), 0, 0);
    headerLayout->addWidget(Megrendelo, 0, 1);
    headerLayout->addWidget(new QLabel(QStringLiteral("Rendelés:"), header), 1, 0);
    headerLayout->addWidget(RendelesDatum, 1, 1);
    headerLayout->addWidget(new QLabel(QStringLiteral("Visszaigazolás:"), header), 2, 0);
    headerLayout->addWidget(Visszaigazolas, 2, 1);
    headerLayout->addWidget(IgenyMegjegyzes, 3, 0, 1, 2);
    PControlIgeny->addTab(header, QStringLiteral("&Igénylés fejlap"));
    tetel = MakeTree(PControlIgeny, "tetel", {QStringLiteral("Kód"), QStringLiteral("Megnevezés"),
                                               QStringLiteral("Rendelt"), QStringLiteral("Megjegyzés"),
                                               QStringLiteral("Szabad készlet")});
    PControlIgeny->addTab(tetel, QStringLiteral("I&génylés tételek"));
    // All requests: the demand per article.
    auto* all = new QWidget(PControlIgeny);
    auto* allLayout = new QVBoxLayout(all);
    auto* demandSplit = new QSplitter(Qt::Vertical, all);
    Tetelek = MakeTree(demandSplit, "Tetelek", {QStringLiteral("Kód"), QStringLiteral("Megnevezés"),
                                                 QStringLiteral("Rendelt"), QStringLiteral("Szabad készlet")});
    Tetelek->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Beszallitok = MakeTree(demandSplit, "Beszallitok", {QStringLiteral("Szállító"), QStringLiteral("Szállító neve")});
    // One action serves the context menus of both lists. EditArticleSuppliers takes the article
    // from the current row of Tetelek, even when the menu was opened over Beszallitok.
    MnuSzallitoAdatok = new QAction(QStringLiteral("Szállító adatok karbantartása"), this);
    MnuSzallitoAdatok->setObjectName(QStringLiteral("MnuSzallitoAdatok"));
    for (QTreeWidget* list : {Tetelek, Beszallitok}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(MnuSzallitoAdatok);
    }
    connect(MnuSzallitoAdatok, &QAction::triggered, this, &TREN02::EditArticleSuppliers);
    allLayout->addWidget(demandSplit, 1);
    auto* demandButtons = new QHBoxLayout;
    BtnFoglalas = MakeButton(all, "BtnFoglalas", QStringLiteral("F&oglalás"));
    BtnKijeloles = MakeButton(all, "BtnKijeloles", QStringLiteral("Ki&jelölés"));
    BtnInverz = MakeButton(all, "BtnInverz", QStringLiteral("In&verz"));
    for (TXButton* button : {BtnFoglalas, BtnKijeloles, BtnInverz})
        demandButtons->addWidget(button);
    demandButtons->addStretch();
    allLayout->addLayout(demandButtons);
    PControlIgeny->addTab(all, QStringLiteral("Ö&sszes igénylés"));

    // The set and the groups.
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rendelesek = MakeList(right, "rendelesek");
    rightLayout->addWidget(Labelled(right, QStringLiteral("Rendelés"), rendelesek), 1);
    BtnRendben = MakeButton(right, "BtnRendben", QStringLiteral("R&endben"));
    rightLayout->addWidget(BtnRendben);
    auto* groups = new QTabWidget(right);
    auto* open = new QWidget(groups);
    auto* openLayout = new QVBoxLayout(open);
    rendelgroup = MakeTree(open, "rendelgroup", {QStringLiteral("Szám"), QStringLiteral("Megnevezés")});
    grendelesek = MakeList(open, "grendelesek");
    openLayout->addWidget(rendelgroup, 2);
    openLayout->addWidget(grendelesek, 1);
    groups->addTab(open, QStringLiteral("Nyi&tott rendelés"));
    auto* closed = new QWidget(groups);
    auto* closedLayout = new QVBoxLayout(closed);
    zartrendelgroup = MakeTree(closed, "zartrendelgroup", {QStringLiteral("Szám"), QStringLiteral("Megnevezés")});
    zartgrendelesek = MakeList(closed, "zartgrendelesek");
    closedLayout->addWidget(zartrendelgroup, 2);
    closedLayout->addWidget(zartgrendelesek, 1);
    groups->addTab(closed, QStringLiteral("Le&zárt rendelés"));
    rightLayout->addWidget(groups, 2);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    connect(rendelheto, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // One request per set unless several are allowed.
        if (Ert().igenyszum || rendelesek->count() == 0)
            MoveToSet({item});
    });
    connect(BtnKijeloltAtrak, &QPushButton::clicked, this, [this] { MoveToSet(rendelheto->selectedItems()); });
    connect(BtnMindentAtrak, &QPushButton::clicked, this, [this] {
        QList<QListWidgetItem*> items;
        for (int i = 0; i < rendelheto->count(); ++i)
            items.append(rendelheto->item(i));
        MoveToSet(items);
    });
    // Double-clicking a set member takes it out of the set. This is refused while a workbook
    // exists, since its sheets were made from the set. The item goes before LoadRequests runs, so
    // SetOrders no longer contains it when the requests are collected.
    connect(rendelesek, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (book_)
            return;
        delete item;
        demandStale_ = true;
        lastJobNumber_ = "?";
        LoadRequests();
    });
    // The four lists hold order numbers as their item text, so one handler serves them. With
    // several items selected the request shown before stays, as there is no single one to show.
    for (QListWidget* list : {rendelheto, rendelesek, grendelesek, zartgrendelesek})
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) {
            if (list->selectedItems().size() <= 1)
                ShowRequest(item->text().toLatin1());
        });
    // Page numbers are not used here because ApplySimplifiedMode removes pages and shifts them;
    // the demand page is found by the tree inside it. A demand that is still current is not
    // rebuilt, which also keeps the selection in Tetelek.
    connect(PControlIgeny, &QTabWidget::currentChanged, this, [this](int page) {
        if (PControlIgeny->widget(page)->findChild<QTreeWidget*>(QStringLiteral("Tetelek")) && demandStale_)
            RebuildDemand();
    });
    // Clearing the tree can report a null current item, so the supplier list is left alone in that
    // case.
    connect(Tetelek, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ShowDemandSuppliers(item->text(0).toLatin1());
    });
    connect(Tetelek, &QTreeWidget::itemDoubleClicked, this, [this] { ReserveSelected(); });
    connect(BtnFoglalas, &QPushButton::clicked, this, &TREN02::ReserveSelected);
    connect(BtnKijeloles, &QPushButton::clicked, this, &TREN02::SelectArticlesOnBook);
    connect(BtnInverz, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < Tetelek->topLevelItemCount(); ++i)
            Tetelek->topLevelItem(i)->setSelected(!Tetelek->topLevelItem(i)->isSelected());
    });
    connect(BtnRendben, &QPushButton::clicked, this, &TREN02::SaveSet);
    // A group from the open list may be ordered from; the same call with false, for the closed
    // list below, loads the group for viewing with BtnRendeles and BtnRendelheto disabled.
    connect(rendelgroup, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { LoadGroup(item->text(0).toInt(), true); });
    connect(zartrendelgroup, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { LoadGroup(item->text(0).toInt(), false); });
    for (QTreeWidget* groupList : {rendelgroup, zartrendelgroup})
        connect(groupList, &QTreeWidget::currentItemChanged, this, [this, groupList](QTreeWidgetItem* item) {
            // The order list is emptied first, so it stays blank when no group is current or the
            // group cannot be read.
            QListWidget* orders = groupList == rendelgroup ? grendelesek : zartgrendelesek;
            orders->clear();
            TOrderGroup group;
            if (item && ReadGroup(*dm_->Man.Rendef(), item->text(0).toInt(), group))
                for (const QByteArray& number : group.orders)
                    orders->addItem(QString::fromLatin1(number));
        });
    return page;
}

void TREN02::ApplySimplifiedMode()
{
    if (!SimplifiedMode())
        return;
    // Every open customer order is the demand: no requests, sets or groups.
    for (int page = PControlIgeny->count() - 1; page >= 0; --page)
        if (!PControlIgeny->widget(page)->findChild<QTreeWidget*>(QStringLiteral("Tetelek")))
            PControlIgeny->removeTab(page);
    BtnRendben->setEnabled(false);
    BtnFrissit->setEnabled(false);
    // No group is loaded in this mode, so the button depends on the user's right alone.
    BtnRendeles->setEnabled(MayOrder());
}

// MnuMinden is not tested: when neither of the other two is checked the answer is All.
TRequestChoice TREN02::Choice() const
{
    if (MnuBelso->isChecked())
        return TRequestChoice::Internal;
    return MnuKereskedelmi->isChecked() ? TRequestChoice::Commercial : TRequestChoice::All;
}

// The list widget itself is the store of the set; there is no second copy to keep in step. The
// order of the numbers is that of the list.
QList<QByteArray> TREN02::SetOrders() const
{
    QList<QByteArray> orders;
    for (int i = 0; i < rendelesek->count(); ++i)
        orders.append(rendelesek->item(i)->text().toLatin1());
    return orders;
}

// Refills both request views, but only when the job number or the project differs from the last
// read. Callers that changed something else, such as the set or the choice, first put "?" into
// lastJobNumber_ so that the comparison fails. In simplified mode there are no requests to list.
void TREN02::LoadRequests()
{
    const QByteArray job = ToCp1250(Munkaszam->Text().trimmed());
    const int project = Projekt->GetAsWord();
    if (SimplifiedMode() || (job == lastJobNumber_ && project == lastProject_))
        return;
    lastJobNumber_ = job;
    lastProject_ = project;
    rendelheto->clear();
    ListView->clear();
    for (const TRequest& request : CollectRequests(dm_->Man, Choice(), job, SetOrders())) {
        const QString number = QString::fromLatin1(request.number);
        auto* item = new QListWidgetItem(number, rendelheto);
        item->setData(Qt::UserRole, request.etip);
        new QTreeWidgetItem(ListView, {number, FromCp1250(request.jobNumber).trimmed(), QString::number(project)});
    }
    // Set even though the set itself may be unchanged, so the demand is rebuilt the next time its
    // page is shown.
    demandStale_ = true;
}

// Moves requests into the set without reading the files again: each item leaves both views here,
// so lastJobNumber_ can stay as it is.
void TREN02::MoveToSet(const QList<QListWidgetItem*>& items)
{
    if (items.isEmpty())
        return;
    // A new set member makes the workbook stale.
    book_.reset();
    RendelBook->SetBook(nullptr);
    // A request appears in both views, so its row in ListView is removed by its number as well.
    // The item's text is used up before the item is deleted, and deleting it also takes it out of
    // rendelheto. The passed list holds plain pointers, which are not valid after this loop.
    for (QListWidgetItem* item : items) {
        rendelesek->addItem(item->text());
        for (QTreeWidgetItem* row : ListView->findItems(item->text(), Qt::MatchExactly, 0))
            delete row;
        delete item;
    }
    demandStale_ = true;
}

// Fills the header page and the item page for one customer order. The fields are cleared before
// the search, so an order that is not found leaves them empty instead of showing the previous one.
void TREN02::ShowRequest(const QByteArray& number)
{
    if (number == requestShown_)
        return;
    // Remembered before the read, so clicking the same number again does nothing, even if it was
    // not found. A different number has to be shown before this one is read anew.
    requestShown_ = number;
    Megrendelo->clear();
    RendelesDatum->clear();
    Visszaigazolas->clear();
    IgenyMegjegyzes->clear();
    tetel->clear();
    TTopMan& man = dm_->Man;
    uint8_t key[255] = {};
    // The key is the order type in byte 0 and the number in bytes 1 to 8; what follows stays zero,
    // so the search lands on the first entry from there on. That may be the next order, hence the
    // check of type and number after the read.
    key[0] = kCustomerOrderType;
    const QByteArray wanted = ops::FixedCode(number, 8);
    std::memcpy(key + 1, wanted.constData(), 8);
    vouchers::THeader header{};
    if (!man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key) || header.btip != kCustomerOrderType
        || std::memcmp(header.bszam, wanted.constData(), 8) != 0)
        return;
    schema::UGYFEL_Record customer{};
    if (ops::ReadEqual(man.Ugyfel(), 0, header.ugyf, 6, customer))
        Megrendelo->setText(REN02Trimmed(customer.nev, 40));
    RendelesDatum->setText(YmdToText(Date3{header.bdatum[0], header.bdatum[1], header.bdatum[2]}));
    Visszaigazolas->setText(CymdToText(PackedDate{header.edatum[0], header.edatum[1], header.edatum[2], header.edatum[3]}));
    const int decimals = Sysr().kpmenytiz;
    // Line numbers start at 1 and tetdb is the highest one tried. A line that is missing or whose
    // stat is not 1 is skipped, so with tetdb 5 fewer than five rows may appear.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength] = {};
        vouchers::RowKeyOf(header, uint8_t(line), rowKey);
        vouchers::TRow item{};
        if (!ops::ReadEqual(man.Biztet(), 0, rowKey, sizeof rowKey, item) || item.stat != 1)
            continue;
        schema::CTORZS_Record article{};
        // A missing article does not hide the line: it is listed under its code with "Error" as
        // the name, as RebuildDemand does too.
        const QString name = ops::ReadEqual(man.Ctorzs(), 0, item.ckod, 8, article) ? REN02Trimmed(article.cnev, 40)
                                                                                   : QStringLiteral("Error");
        const double free = GetFreeStock(QByteArrayView(item.ckod, 8), *man.Akeszl(), *man.Ugyfel(), false,
                                                   *man.Foglal());
        new QTreeWidgetItem(tetel, {REN02Trimmed(item.ckod, 8), name, QString::number(OpenItemQuantity(man, item), 'f', decimals),
                                    REN02Trimmed(item.szoveg, sizeof item.szoveg), QString::number(free, 'f', decimals)});
    }
}

// Chooses the orders, has BuildDemand fill dm_->Cikkek from them and lists the result. Simplified
// mode takes the customer orders with stat 1 or 2, otherwise the set counts. With an empty set the
// orders of the current group are used, which is the state SaveSet leaves behind: rendelesek is
// cleared but group_ remains.
void TREN02::RebuildDemand()
{
    TTopMan& man = dm_->Man;
    QList<QByteArray> orders = SetOrders();
    if (SimplifiedMode()) {
        orders.clear();
        vouchers::THeader header{};
        uint8_t key[255] = {};
        key[0] = kCustomerOrderType;
        // Starts at the first order of this type, since the rest of the key is zero, and stops
        // when the type changes. The same key buffer goes into every call because GetNext
        // continues from the position the previous call left.
        for (bool found = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key);
             found && header.btip == kCustomerOrderType; found = man.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            if (header.stat == 1 || header.stat == 2)
                orders.append(QByteArray(header.bszam, 8));
    } else if (orders.isEmpty() && group_ != 0) {
        TOrderGroup group;
        if (ReadGroup(*man.Rendef(), group_, group))
            orders = group.orders;
    }
    BuildDemand(man, orders, dm_->Cikkek);
    Tetelek->clear();
    const int decimals = Sysr().kpmenytiz;
    const std::vector<TDemandRecord> lines = DemandLines(dm_->Cikkek);
    for (const TDemandRecord& line : lines) {
        schema::CTORZS_Record article{};
        const QString name = ops::ReadEqual(man.Ctorzs(), 0, line.article, 8, article) ? REN02Trimmed(article.cnev, 40)
                                                                                       : QStringLiteral("Error");
        const double free = GetFreeStock(QByteArrayView(line.article, 8), *man.Akeszl(), *man.Ugyfel(),
                                                   false, *man.Foglal());
        new QTreeWidgetItem(Tetelek, {REN02Trimmed(line.article, 8), name, QString::number(line.quantity, 'f', decimals),
                                      QString::number(free, 'f', decimals)});
    }
    // The field takes the job number that SharedJobNumber gives for the demand, replacing what
    // stood there. lastJobNumber_ follows it, so that leaving the field afterwards does not count
    // this as a change typed by the user.
    Munkaszam->SetText(FromCp1250(SharedJobNumber(lines)).trimmed());
    lastJobNumber_ = ToCp1250(Munkaszam->Text().trimmed());
    demandStale_ = false;
}

// Lists the suppliers recorded for an article by walking the entries whose key begins with its
// 8-byte code. The zero bytes after the code make the search start at the first of them, and the
// comparison ends the walk at the next article. A supplier without a partner record is listed with
// an empty name.
void TREN02::ShowDemandSuppliers(const QByteArray& article)
{
    Beszallitok->clear();
    TTopMan& man = dm_->Man;
    const QByteArray code = ops::FixedCode(article, 8);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::SZALIT_Record line{};
    for (bool found = man.Szalit()->btrv(op::kGetGreaterOrEqual, &line, 0, key);
         found && std::memcmp(line.cikk, code.constData(), 8) == 0; found = man.Szalit()->btrv(op::kGetNext, &line, 0, key)) {
        schema::UGYFEL_Record supplier{};
        const QString name = ops::ReadEqual(man.Ugyfel(), 0, line.szallito, 6, supplier) ? REN02Trimmed(supplier.nev, 40)
                                                                                          : QString();
        new QTreeWidgetItem(Beszallitok, {REN02Trimmed(line.szallito, 6), name});
    }
}

// Opens the reservation form for one demand row. The tree allows several rows to be selected, so
// any other number than one is ignored.
void TREN02::ReserveSelected()
{
    const QList<QTreeWidgetItem*> selected = Tetelek->selectedItems();
    if (selected.size() != 1)
        return;
    TTopMan& man = dm_->Man;
    // The tree shows the code trimmed, while the work table and the article file are searched by
    // all 8 bytes, so the code is brought back to that length.
    const QByteArray article = ops::FixedCode(selected.first()->text(0).toLatin1(), 8);
    TDemandRecord demand{};
    std::memcpy(demand.article, article.constData(), 8);
    // The quantity comes from the work table and not from the row's text, which is rounded to the
    // displayed decimals. An article no longer in the table ends the call.
    if (dm_->Cikkek.imem(imemGetEqual, &demand) != imemOk)
        return;
    schema::CTORZS_Record record{};
    const bool known = ops::ReadEqual(man.Ctorzs(), 0, article.constData(), 8, record);
    const double covered = CoveredQuantity(man, PrgIni().UserNumber, group_, article);
    // The form opens only while something is uncovered. With a demand of 10 and 10 covered the
    // user gets the message; with 4 covered the form opens and is given the whole demand of 10,
    // not the remaining 6.
    if (demand.quantity <= covered) {
        PrfStd().Alert(texts_.Slot(28) + QStringLiteral(" (") + (known ? REN02Trimmed(record.cnev, 40) : QString()) + u')');
        return;
    }
    TReservationList list;
    list.article = article;
    // The reservations are held in the user's name; closeEvent deletes by the same holder, so both
    // places must build it with UserReservationOwner.
    list.holder = UserReservationOwner(PrgIni().UserNumber);
    list.needed = demand.quantity;
    list.smallestFree = demand.quantity;
    list.byHand = Ert().foglaltip == 1;
    list.setOrders = SetOrders();
    list.today = TPrfStdDates::Today;
    TFoglalForm form(this, man, texts_, list, known ? REN02Trimmed(record.cnev, 40) : QString());
    ShowModalScripted(&form);
    // Rebuilt whichever way the form was left, because reserving and dropping reservations can
    // both change the free stock shown in the list.
    demandStale_ = true;
    RebuildDemand();
}

// Marks the articles that occur on the sheets and unmarks the others, so an earlier selection is
// replaced. The comparison is exact and uses the trimmed code in the first column. Rebuilding the
// demand recreates the rows, so this has to run after it.
void TREN02::SelectArticlesOnBook()
{
    if (!book_)
        return;
    const std::vector<QByteArray> articles = ArticlesOnSheets(*book_);
    for (int i = 0; i < Tetelek->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Tetelek->topLevelItem(i);
        item->setSelected(std::find(articles.begin(), articles.end(), item->text(0).toLatin1()) != articles.end());
    }
}

// Stores the set as a group, then its workbook, and returns the page to its starting state. group_
// is passed as the number, so a loaded group is saved under the number it has. An empty set is not
// saved.
void TREN02::SaveSet()
{
    if (SimplifiedMode() || rendelesek->count() == 0)
        return;
    TGroupSave save;
    save.number = group_;
    save.project = uint16_t(Projekt->GetAsWord());
    save.jobNumber = ToCp1250(Munkaszam->Text().trimmed());
    save.name = RendelesCsoport->Text().trimmed();
    save.today = TPrfStdDates::Today3;
    save.user = PrgIni().UserNumber;
    QString message;
    const int32_t number = SaveOrderGroup(dm_->Man, save, SetOrders(), message);
    // Number 0 means the group was not saved. Leaving here keeps the set, the fields and the
    // workbook as they were, so the user can try again.
    if (number == 0) {
        PrfStd().Alert(message);
        return;
    }
    // Has to come before SaveBook, which builds the file name from group_ and writes nothing while
    // it is 0.
    group_ = number;
    SaveBook();
    LoadGroupLists();
    // The set is emptied before the requests are read, because LoadRequests passes SetOrders to
    // the collection. The "?" is needed as the job number may be the same as before.
    rendelesek->clear();
    lastJobNumber_ = "?";
    LoadRequests();
    PControlIgeny->setCurrentIndex(0);
}

// Discards the set, the workbook and the link to the current group after a question; nothing is
// saved on the way.
void TREN02::NewSet()
{
    if (!AskYesNo(texts_.Slot(21)))
        return;
    book_.reset();
    RendelBook->SetBook(nullptr);
    Projekt->SetText(QString());
    Munkaszam->SetText(QString());
    RendelesCsoport->SetText(QString());
    rendelesek->clear();
    Tetelek->clear();
    // With 0 here the next SaveSet does not pass the former group's number, and an empty set no
    // longer falls back on that group's orders in RebuildDemand.
    group_ = 0;
    lastJobNumber_ = "?";
    LoadRequests();
}

void TREN02::LoadGroupLists()
{
    rendelgroup->clear();
    zartrendelgroup->clear();
    TTopFile* rendef = dm_->Man.Rendef();
    QByteArray record(kGroupMaxLength, '\0');
    uint8_t key[255] = {};
    // Only the fixed head of a group is wanted here, not its list of orders. A Btrieve call
    // returns the length of the record in the same field, so DataLen is set again before each
    // further read.
    rendef->DataLen = uint16_t(kGroupFixedLength);
    const bool errors = rendef->ErrorMsg;
    // Messages are switched off during the scan and the former setting is put back after it, so
    // the loop must not be left by a return.
    rendef->ErrorMsg = false;
    for (bool found = rendef->btrv(op::kGetFirst, record.data(), 0, key); found;
         found = (rendef->DataLen = uint16_t(kGroupFixedLength), rendef->btrv(op::kGetNext, record.data(), 0, key))) {
        schema::RENDEF_Record head{};
        std::memcpy(&head, record.constData(), kGroupFixedLength);
        // The file also has records of other kinds, which are passed over. Of the groups, those
        // marked kGroupClosed go to the closed list and those in a different state to the open
        // one.
        if (head.tipus != kGroupKind)
            continue;
        new QTreeWidgetItem(head.allapot == kGroupClosed ? zartrendelgroup : rendelgroup,
                            {QString::number(head.csoport), REN02Trimmed(head.nev, 30)});
    }
    rendef->ErrorMsg = errors;
}

// Makes a stored group the current one, with its fields, its set and its workbook. If the group
// cannot be read, the current set and workbook stay.
void TREN02::LoadGroup(int32_t number, bool open)
{
    BtnRendeles->setEnabled(open && MayOrder());
    BtnRendelheto->setEnabled(open);
    TOrderGroup group;
    if (!ReadGroup(*dm_->Man.Rendef(), number, group))
        return;
    // Set together with rendelesek before RebuildDemand, which takes its orders from the set and
    // turns to group_ when the set is empty.
    group_ = number;
    RendelesCsoport->SetText(REN02Trimmed(group.head.nev, 30));
    Munkaszam->SetText(REN02Trimmed(group.head.muszam, 12));
    Projekt->SetAsWord(group.head.projekt);
    rendelesek->clear();
    for (const QByteArray& order : group.orders)
        rendelesek->addItem(QString::fromLatin1(order));
    RebuildDemand();
    book_.reset();
    RendelBook->SetBook(nullptr);
    const QString file = BookFile(number);
    // A group without a file is left with no book_, and the workbook is then made when its page is
    // next opened.
    if (QFile::exists(file)) {
        book_ = std::make_unique<TF1Book6>();
        book_->Read(file);
        // The links are written anew over the sheets as they were kept.
        WriteSummary(*book_, texts_, BookHead(), DemandByArticle());
        RendelBook->SetBook(book_.get());
        // Runs after RebuildDemand above, so the selection is put on the new rows, and after Read,
        // so the sheets have their content.
        SelectArticlesOnBook();
    }
}

QString TREN02::BookFile(int32_t group) const
{
    return OrderBookFileName(PrgIni().DataDir, Ert().rendvtsdir, PrgIni().YearShort(), group);
}

// Does nothing without a workbook or a group number: a set that was never saved has no number to
// name a file with.
void TREN02::SaveBook()
{
    if (book_ && group_ != 0)
        book_->Write(BookFile(group_), SheetFileNative);
}

// Writes pending edits, the menu choices and the placement before the base class closes the
// window, since the object is deleted after that. Line events are saved only when a line is
// current and they were changed, the note only when it was changed.
void TREN02::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    if (line_ != 0 && lineEventsDirty_)
        SaveLineEvents();
    if (noteDirty_)
        SaveNote();
    TPlacementChoices choices;
    choices.choice = uint8_t(Choice());
    choices.onlyActive = MnuCsakAktiv->isChecked() ? 1 : 0;
    SaveFormPlacement(this, &choices, sizeof choices);
    // Reservations the user left unassigned go with the window.
    DeleteUserReservations(dm_->Man, UserReservationOwner(PrgIni().UserNumber), QByteArray());
    QDialog::closeEvent(event);
}

// Creates the window once its texts are loaded. If they cannot be, an alert is shown and owner
// itself is returned, so a result equal to owner means no window was made. The new window gets the
// top-level window of owner as its parent, or none, and it is not shown here.
QWidget* CreateRen02(QWidget* owner)
{
    TRenv02Texts texts;
    const QString language = Rst().LanguageCode();
    if (!LoadRenv02(PrgIni().DataDir, PrgIni().ProgramDir, language, texts)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), Renv02FileName(language), true);
        return owner;
    }
    return new TREN02(owner ? owner->window() : nullptr, std::move(texts));
}

// Opens the supplier lines of the current article for editing. It goes by the current row, not the
// selection, so it works with several rows selected, and it does nothing when the article has no
// record.
void TREN02::EditArticleSuppliers()
{
    QTreeWidgetItem* item = Tetelek->currentItem();
    if (!item)
        return;
    TTopMan& man = dm_->Man;
    const QByteArray article = ops::FixedCode(ToCp1250(item->text(0)), 8);
    schema::CTORZS_Record record{};
    if (!ops::ReadEqual(man.Ctorzs(), 0, article.constData(), 8, record))
        return;
    TSzalForm suppliers(this);
    suppliers.Title = QStringLiteral("Szállítók");
    suppliers.Lines = man.Szalit();
    suppliers.Partners = man.Ugyfel();
    suppliers.Article = record;
    suppliers.FormOut(true);
    ShowModalScripted(&suppliers);
    // The lines may have been changed in the form, and the current row has not moved, so no signal
    // would refresh the supplier list.
    ShowDemandSuppliers(article);
}

} // namespace supplierorders
