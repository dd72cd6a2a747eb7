#include "app/processes/window/TPrM.h"
#include "app/processes/window/TPrmBookCommands.h"

#include "app/frames/functions/Openers.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/common/TopSL.h"
#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemReferences.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/store/TPrmStore.h"
#include "app/processes/window/PrmMailReceiving.h"
#include "app/processes/window/TBizProp.h"
#include "app/processes/window/TDokuProp.h"
#include "app/processes/window/TPrm1HivForm.h"
#include "app/processes/window/TPrmBoxes.h"
#include "app/processes/window/TPrmDetails.h"
#include "app/processes/window/TPrmDirector.h"
#include "app/processes/window/TPrmProp.h"
#include "app/processes/window/TPrmItemModel.h"
#include "app/processes/window/TfrmPrM1VersionControl.h"
#include "app/records/term/TTerm.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/TTopFile.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopMirrored.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/MTORZS.h"
#include "schema/records/PROHIV.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

// The state images of box selection.
constexpr int kTicked = 1;
constexpr int kUnticked = 2;
// Menu items tagged from here on stay out of the popup copies.
constexpr int kMenuOnlyTag = 10000;
constexpr int kUserStatusTag = 1000;
constexpr int kUserStatusImage = 12;
constexpr int kForwardRight = 5;
constexpr int kMaxUserStatusKeys = 8;
constexpr int kHeadLength = vouchers::kFixedFilingLength;

TPartnerManagerOpener& PartnerManagerOpenerSlot()
{
    static TPartnerManagerOpener opener;
    return opener;
}

QIcon ColouredIcon(const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(colour);
    painter.setPen(Qt::darkGray);
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

// The five status images, then those of forwarding, partner manager,
// references, status details, attachment, printing and mail.
QList<QIcon> StatusImages()
{
    QList<QIcon> images;
    for (const QColor& colour : {QColor(Qt::white), QColor(Qt::blue), QColor(Qt::green), QColor(Qt::red),
                                 QColor(Qt::black)})
        images << ColouredIcon(colour);
    for (int i = 0; i < 7; ++i)
        images << QIcon();
    return images;
}

// The tree's image of a box: its kind (project, document folder, voucher
// collector), the mail book its own.
QIcon BoxImage(int image)
{
    QStyle* style = QApplication::style();
    switch (image) {
    case 0: return style->standardIcon(QStyle::SP_DirIcon);
    case 1: return style->standardIcon(QStyle::SP_FileIcon);
    case 2: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case kMailBookImage: return style->standardIcon(QStyle::SP_DriveNetIcon);
    default: return QIcon();
    }
}

// The absolute index of the node in the tree's order; -1 for none.
int NodeIndex(const QTreeWidget& tree, const QTreeWidgetItem* node)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

QTreeWidgetItem* NodeAt(QTreeWidget& tree, int index)
{
    int at = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++at)
        if (at == index)
            return *it;
    return nullptr;
}

int NodeCount(QTreeWidget& tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem* NodeOfBox(QTreeWidget& tree, int32_t box)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        schema::PROFEJ_Record record{};
        if (NodeRecord(*it, record) && record.azon == box)
            return *it;
    }
    return nullptr;
}

int NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

bool InSubtree(const QTreeWidgetItem* root, const QTreeWidgetItem* node)
{
    for (const QTreeWidgetItem* at = node; at; at = at->parent())
        if (at == root)
            return true;
    return false;
}

QString ShortText(const uint8_t* field, int size)
{
    const int length = std::min<int>(field[0], size - 1);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, length));
}

// The attached file of the item as shown; empty for other kinds.
QString AttachedFile(const TItemBlock& block)
{
    if (block.item.bytes.empty())
        return QString();
    return FromCp1250(vouchers::ItemFileName(block.item.bytes.data(), int(block.item.bytes.size()))).trimmed();
}

QString DateText(const uint8_t (&date)[3])
{
    if (date[1] == 0)
        return QString();
    const int year = date[0] < 80 ? 2000 + date[0] : 1900 + date[0];
    return QDate(year, date[1], date[2]).toString(QStringLiteral("yyyy.MM.dd"));
}

} // namespace

void RegisterPartnerManagerOpener(TPartnerManagerOpener opener) { PartnerManagerOpenerSlot() = std::move(opener); }

TPrmTexts ReadPrmTexts()
{
    TPrmTexts texts;
    PrfStd().ReadTextLines(QStringLiteral("PRM"), texts.lines, 8);
    return texts;
}

TPrM::TPrM(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), data_(std::make_unique<TPrMD>()),
      store_(std::make_unique<TPrmStore>(this))
{
    setObjectName(QStringLiteral("PrM"));
    setWindowTitle(QStringLiteral("Folyamat kezelő"));
    images_ = StatusImages();
    TTerm term;
    QList<QIcon> userIcons;
    term.LoadTableIcons(userIcons, nullptr, 3);
    images_ << userIcons;
    userStatusNames_ = processes::UserStatusNames();
    BuildWindow();
    BuildMenus();
    {
        QByteArray block(kPrmPlacementLength, '\0');
        LoadFormPlacement(this, block.data(), block.size());
        DecodePrmPlacement(block, placement_);
    }
}

TPrM::~TPrM()
{
    // Selection windows store the same block.
    if (shown_)
        SavePlacement();
}

int TPrM::UserNumber() const { return PrgIni().UserNumber; }

void TPrM::BuildWindow()
{
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("MainMenu"));
    Header = new QLabel(windowTitle(), this);
    Header->setObjectName(QStringLiteral("Header"));
    ControlBar = new QWidget(this);
    ControlBar->setObjectName(QStringLiteral("ControlBar"));
    auto* bar = new QHBoxLayout(ControlBar);
    bar->setContentsMargins(0, 0, 0, 0);
    for (int level = 0; level <= 4; ++level) {
        auto* button = new TXButton(ControlBar);
        button->setObjectName(level < 4 ? QStringLiteral("BtnLevel%1").arg(level) : QStringLiteral("BtnMind"));
        button->setText(level < 4 ? QString::number(level) : QStringLiteral("&Mind"));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, level] { ExpandLevel(level < 4 ? level : -1); });
        bar->addWidget(button);
    }
    bar->addStretch(1);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    PTree = new QTreeWidget(Splitter);
    PTree->setObjectName(QStringLiteral("PTree"));
    PTree->setHeaderHidden(true);
    PTree->setMinimumWidth(170);
    PTree->setSortingEnabled(false);
    PTree->setDragDropMode(QAbstractItemView::DragDrop);
    PTree->setDefaultDropAction(Qt::MoveAction);
    PTree->viewport()->installEventFilter(this);
    PTree->installEventFilter(this);

    auto* right = new QSplitter(Qt::Vertical, Splitter);
    right->setObjectName(QStringLiteral("ItemSplitter"));
    Lists = new QStackedWidget(right);
    Lists->setObjectName(QStringLiteral("Lists"));
    const std::array<TItemList, 3> lists{TItemList::All, TItemList::Documents, TItemList::Vouchers};
    const std::array<const char*, 3> names{"LvAll", "LvDok", "LvBiz"};
    for (size_t i = 0; i < lists.size(); ++i) {
        auto* view = new QTableView(Lists);
        view->setObjectName(QLatin1String(names[i]));
        auto* model = new TPrmItemModel(lists[i], view);
        model->SetImages([this](int index) { return index >= 0 && index < images_.size() ? images_[index] : QIcon(); });
        view->setModel(model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { ListSelectionChanged(); });
        connect(view, &QTableView::doubleClicked, this, [this] { OpenItem(); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            QMenu* popup = view == LvAll ? ProjectItemsPopup : FolderItemsPopup;
            if (popup)
                popup->popup(view->viewport()->mapToGlobal(at));
        });
        Lists->addWidget(view);
        models_[i] = model;
    }
    LvAll = View(TItemList::All);
    LvDok = View(TItemList::Documents);
    LvBiz = View(TItemList::Vouchers);

    Details = new TPrmDetails({&data_->bProFej(), &data_->bProTet(), man_->Prolog(), &data_->bProHiv()},
                              UserNumber(), right);
    Details->SetMailBook(Sysr().postaiktat);
    Details->SetStatusImages(images_.mid(0, 5));
    connect(Details, &TPrmDetails::GoToItem, this, [this](int32_t id) { LocateItem(id); });
    connect(Details, &TPrmDetails::OpenAttachment, this,
            [this](int32_t, const QString& file) { OpenAttachment(file); });
    connect(Details, &TPrmDetails::ItemChanged, this, [this] { Refresh(); });

    BtnNyomtat = new TXButton(this);
    BtnNyomtat->setObjectName(QStringLiteral("BtnNyomtat"));
    BtnNyomtat->setText(QStringLiteral("&Nyomtat"));
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { Print(); });
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnRendben->setText(QStringLiteral("&Rendben"));
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        chosenItem_ = itemSelection_ ? SelectedId() : 0;
        accept();
    });
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    BtnPardon->setText(QStringLiteral("&Pardon"));
    connect(BtnPardon, &QPushButton::clicked, this, [this] {
        chosenItem_ = 0;
        for (QTreeWidgetItemIterator it(PTree); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked)
                (*it)->setCheckState(0, Qt::Unchecked);
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnNyomtat);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(Menu);
    layout->addWidget(Header);
    layout->addWidget(ControlBar);
    layout->addWidget(Splitter, 1);
    layout->addLayout(buttons);
    connect(PTree, &QTreeWidget::currentItemChanged, this, [this] { TreeChanged(); });
    connect(PTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) { TickChanged(node); });
    BizProp = new TBizProp(this, *this);
    DokuProp = new TDokuProp(this, *this);
    BizProp->setEnabled(false);
    DokuProp->setEnabled(false);
    setAcceptDrops(true);
    resize(1000, 640);
}

QAction* TPrM::AddAction(QMenu* menu, const char* name, const QString& caption, int tag, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setData(tag);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    actions_[QLatin1String(name)] = action;
    return action;
}

void TPrM::NameSubmenu(QMenu* menu)
{
    menu->menuAction()->setObjectName(menu->objectName());
    actions_[menu->objectName()] = menu->menuAction();
}

QAction* TPrM::Action(const char* name) const
{
    const auto found = actions_.find(QLatin1String(name));
    return found == actions_.end() ? nullptr : found->second;
}

void TPrM::BuildMenus()
{
    ProjectMenu = Menu->addMenu(QStringLiteral("Project"));
    ProjectMenu->setObjectName(QStringLiteral("MnuProject"));
    QMenu* newBox = ProjectMenu->addMenu(QStringLiteral("Új"));
    newBox->setObjectName(QStringLiteral("MnuUjDoboz"));
    NameSubmenu(newBox);
    connect(AddAction(newBox, "MnuUjProject", QStringLiteral("Project"), 0), &QAction::triggered, this,
            [this] { NewBox(0); });
    connect(AddAction(newBox, "MnuUjBizgyujto", QStringLiteral("Bizonylat gyűjtő"), 2), &QAction::triggered, this,
            [this] { NewBox(2); });
    connect(AddAction(newBox, "MnuUjIratgyujto", QStringLiteral("Iratgyűjtő"), 1), &QAction::triggered, this,
            [this] { NewBox(1); });
    connect(AddAction(newBox, "MnuUjFoproject", QStringLiteral("Főproject"), kMainProjectKind), &QAction::triggered,
            this, [this] { NewBox(kMainProjectKind); });
    // The structure copy, the box delete and the mail book are connected and
    // enabled by the box maintenance (TPrmBookCommands).
    connect(AddAction(ProjectMenu, "MnuDobozTulajdonsag", QStringLiteral("Tulajdonságok")), &QAction::triggered, this,
            [this] { TPrmProp::Show(*this); });
    connect(AddAction(ProjectMenu, "MnuParameterek", QStringLiteral("Paraméterek")), &QAction::triggered, this,
            [this] { EditBoxConditions(*this); });
    AddAction(ProjectMenu, "MnuStrukturaMasolas", QStringLiteral("Struktúra másolás"), kMenuOnlyTag)->setEnabled(false);
    AddAction(ProjectMenu, "MnuDobozTorles", QStringLiteral("Törlés"), kMenuOnlyTag)->setEnabled(false);
    ProjectMenu->addSeparator()->setData(kMenuOnlyTag);
    connect(AddAction(ProjectMenu, "MnuKilepes", QStringLiteral("Kilépés"), kMenuOnlyTag, Qt::Key_Escape),
            &QAction::triggered, this, [this] { close(); });

    FolderItemsMenu = Menu->addMenu(QStringLiteral("Tételek"));
    FolderItemsMenu->setObjectName(QStringLiteral("MnuTetelek"));
    connect(AddAction(FolderItemsMenu, "MnuUj", QStringLiteral("Új")), &QAction::triggered, this, [this] {
        schema::PROFEJ_Record box{};
        if (SelectedBox(box))
            NewItem(box.allapot);
    });
    connect(AddAction(FolderItemsMenu, "MnuTorles", QStringLiteral("Törlés")), &QAction::triggered, this,
            [this] { DeleteItems(); });
    StatusMenu = FolderItemsMenu->addMenu(QStringLiteral("Státusz"));
    StatusMenu->setObjectName(QStringLiteral("MnuStatusz"));
    NameSubmenu(StatusMenu);
    for (int status = 0; status <= 4; ++status) {
        const QByteArray name = "MnuStat" + QByteArray::number(status);
        QAction* action = AddAction(StatusMenu, name.constData(), ItemStatusText(status), status);
        action->setIcon(images_.value(status));
        connect(action, &QAction::triggered, this, [this, status] { SetStatus(uint8_t(status)); });
    }
    QMenu* closing = FolderItemsMenu->addMenu(QStringLiteral("Bizonylat Státuszok"));
    closing->setObjectName(QStringLiteral("MnuBizStatuszok"));
    NameSubmenu(closing);
    connect(AddAction(closing, "MnuKonyvelesiZaras", QStringLiteral("Könyvelési zárás"), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_K)),
            &QAction::triggered, this, [this] { CloseVouchers(TClosingCommand::Booking); });
    connect(AddAction(closing, "MnuModositasTiltas", QStringLiteral("Minden módosítás tiltása")), &QAction::triggered,
            this, [this] { CloseVouchers(TClosingCommand::LockAll); });
    UserStatusMenu = FolderItemsMenu->addMenu(QStringLiteral("Felhasználói státusz"));
    UserStatusMenu->setObjectName(QStringLiteral("MnuFelhStatusz"));
    NameSubmenu(UserStatusMenu);
    BuildUserStatusMenu();
    connect(AddAction(FolderItemsMenu, "MnuTovabbitas", QStringLiteral("Továbbítás"), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, [this] { Forward(); });
    connect(AddAction(FolderItemsMenu, "MnuPartnerMenedzser", QStringLiteral("Partner menedzser"), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { PartnerManager(); });
    connect(AddAction(FolderItemsMenu, "MnuHivatkozoTetelek", QStringLiteral("Hivatkozó tételek ..."), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_H)),
            &QAction::triggered, this, [this] { ShowReferences(); });
    connect(AddAction(FolderItemsMenu, "MnuStatuszReszletezo", QStringLiteral("Státusz részletező ..."), 0,
                      QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { ShowStatusDetails(); });
    QAction* load = AddAction(FolderItemsMenu, "MnuCsatoltAllomany", QStringLiteral("Csatolt állomány betöltése"));
    load->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    load->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Enter in an item list.
    for (QTableView* view : {LvAll, LvDok, LvBiz})
        view->addAction(load);
    connect(load, &QAction::triggered, this, [this] {
        if (TItemBlock* block = SelectedBlock(); block && !store_->Open(*block))
            OpenAttachment(AttachedFile(*block));
    });
    connect(AddAction(FolderItemsMenu, "MnuNyomtatas", QStringLiteral("Nyomtatás")), &QAction::triggered, this,
            [this] { Print(); });
    connect(AddAction(FolderItemsMenu, "MnuTulajdonsagok", QStringLiteral("Tulajdonságok"), 0,
                      QKeySequence(Qt::ALT | Qt::Key_Return)),
            &QAction::triggered, this, [this] { ShowProperties(); });

    ProjectItemsMenu = Menu->addMenu(QStringLiteral("Tételek"));
    ProjectItemsMenu->setObjectName(QStringLiteral("MnuTetelekProject"));
    QMenu* newItem = ProjectItemsMenu->addMenu(QStringLiteral("Új "));
    newItem->setObjectName(QStringLiteral("MnuUjTetel"));
    NameSubmenu(newItem);
    connect(AddAction(newItem, "MnuUjDokumentum", QStringLiteral("Dokumentum")), &QAction::triggered, this,
            [this] { NewItem(vouchers::kDocumentItem); });
    connect(AddAction(newItem, "MnuUjBizonylat", QStringLiteral("Bizonylat")), &QAction::triggered, this,
            [this] { NewItem(vouchers::kVoucherItem); });
    connect(AddAction(ProjectItemsMenu, "MnuPTorles", QStringLiteral("Törlés")), &QAction::triggered, this,
            [this] { DeleteItems(); });
    connect(AddAction(ProjectItemsMenu, "MnuPTovabbitas", QStringLiteral("Továbbítás")), &QAction::triggered, this,
            [this] { Forward(); });
    connect(AddAction(ProjectItemsMenu, "MnuPNyomtatas", QStringLiteral("Nyomtatás")), &QAction::triggered, this,
            [this] { Print(); });
    connect(AddAction(ProjectItemsMenu, "MnuPTulajdonsagok", QStringLiteral("Tulajdonságok"), 0,
                      QKeySequence(Qt::ALT | Qt::Key_Return)),
            &QAction::triggered, this, [this] { ShowProperties(); });

    FunctionsMenu = Menu->addMenu(QStringLiteral("Funkciók"));
    FunctionsMenu->setObjectName(QStringLiteral("MnuFunkciok"));
    connect(AddAction(FunctionsMenu, "MnuSzuresTeljesites", QStringLiteral("Szűrés teljesítés dátumra")),
            &QAction::triggered, this, [this] { FilterByFulfilment(); });
    connect(AddAction(FunctionsMenu, "MnuEmailFogadas", QStringLiteral("E-mail-ek fogadása")), &QAction::triggered,
            this, [this] { ReceiveBoxMail(*this); });
    connect(AddAction(FunctionsMenu, "MnuPostazas", QStringLiteral("Postázás")), &QAction::triggered, this,
            [this] { BulkForward(); });
    connect(AddAction(FunctionsMenu, "MnuEsemenyek", QStringLiteral("Események...")), &QAction::triggered, this,
            [this] { ShowBoxPendingEvents(this, *this); });
    AddAction(FunctionsMenu, "MnuPostakonyv", QStringLiteral("Postakönyv készítés"))->setEnabled(false);
    if (TBomPlugin::Installed())
        connect(AddAction(FunctionsMenu, "MnuNormaSzerint", QStringLiteral("Bizonylat norma szerint")),
                &QAction::triggered, this, [this] { VouchersByNorm(); });

    ViewMenu = Menu->addMenu(QStringLiteral("Nézet"));
    ViewMenu->setObjectName(QStringLiteral("MnuNezet"));
    const auto toggle = [this](const char* name, const QString& caption) {
        QAction* action = AddAction(ViewMenu, name, caption);
        action->setCheckable(true);
        return action;
    };
    connect(toggle("MnuEszkozok", QStringLiteral("Eszközök")), &QAction::toggled, this,
            [this](bool on) { ControlBar->setVisible(on); });
    connect(toggle("MnuStatuszReszletezoNezet", QStringLiteral("Státusz részletező")), &QAction::toggled, this,
            [this](bool on) {
                Details->XlvStatlist->setVisible(on);
                Details->RefreshLists();
            });
    connect(toggle("MnuHivatkozoNezet", QStringLiteral("Hivatkozó tételek")), &QAction::toggled, this,
            [this](bool on) {
                Details->XlvHivlist->setVisible(on);
                Details->RefreshLists();
            });
    connect(toggle("MnuMegjegyzes", QStringLiteral("Megjegyzés")), &QAction::toggled, this, [this](bool on) {
        if (QWidget* panel = Details->findChild<QWidget*>(QStringLiteral("MemoPanel")))
            panel->setVisible(on);
    });
    connect(AddAction(ViewMenu, "MnuFrissites", QStringLiteral("Frissítés"), 0, Qt::Key_F5), &QAction::triggered,
            this, [this] { Refresh(); });
    connect(toggle("MnuFeldolgozott", QStringLiteral("Feldolgozott tételek")), &QAction::toggled, this,
            [this] { Refresh(); });
    connect(toggle("MnuTeljesUtvonal", QStringLiteral("Teljes útvonal")), &QAction::toggled, this, [this](bool on) {
        Details->SetFullPath(on);
        Refresh();
    });
    connect(toggle("MnuMindenTetel", QStringLiteral("Sátusz részletező minden tétele")), &QAction::toggled, this,
            [this] { Refresh(); });

    TreePopup = PopupCopy(ProjectMenu, "TreePopup");
    FolderItemsPopup = PopupCopy(FolderItemsMenu, "FolderItemsPopup");
    ProjectItemsPopup = PopupCopy(ProjectItemsMenu, "ProjectItemsPopup");
    PTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (TreePopup)
            TreePopup->popup(PTree->viewport()->mapToGlobal(at));
    });

    auto* itemsBar = new QToolBar(ControlBar);
    itemsBar->setObjectName(QStringLiteral("ItemsBar"));
    for (const char* name : {"MnuTovabbitas", "MnuPartnerMenedzser", "MnuHivatkozoTetelek", "MnuStatuszReszletezo",
                             "MnuCsatoltAllomany", "MnuNyomtatas"})
        itemsBar->addAction(Action(name));
    auto* statusBar = new QToolBar(ControlBar);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->addActions(StatusMenu->actions());
    auto* userBar = new QToolBar(ControlBar);
    userBar->setObjectName(QStringLiteral("UserStatusBar"));
    userBar->addActions(UserStatusMenu->actions());
    auto* bar = static_cast<QHBoxLayout*>(ControlBar->layout());
    bar->insertWidget(0, userBar);
    bar->insertWidget(0, statusBar);
    bar->insertWidget(0, itemsBar);
    ConnectBookCommands(*this);
}

void TPrM::BuildRegistryFunctions()
{
    for (QAction* action : FunctionsMenu->actions())
        actions_.erase(action->objectName());
    FunctionsMenu->clear();
    // The box maintenance runs the year's books and enables them (TPrmBookCommands).
    if (mainMenuIndex_ == 0) {
        AddAction(FunctionsMenu, "MnuAutoIktatokonyv", QStringLiteral("Automatikus iktatókönyv létrehozás tárgyévben"))
            ->setEnabled(false);
    } else {
        AddAction(FunctionsMenu, "MnuKeziIktatokonyv", QStringLiteral("Kézi iktatókönyv létrehozás tárgyévben"))
            ->setEnabled(false);
        AddAction(FunctionsMenu, "MnuAlabontas", QStringLiteral("Iktatókönyv alábontás"))->setEnabled(false);
    }
    connect(AddAction(FunctionsMenu, "MnuIktatKilepes", QStringLiteral("Kilépés")), &QAction::triggered, this,
            [this] { close(); });
}

void TPrM::BuildUserStatusMenu()
{
    for (int n = 0; n < userStatusNames_.size(); ++n) {
        const QByteArray name = "MnuFh" + QByteArray::number(n);
        QAction* action = AddAction(UserStatusMenu, name.constData(), userStatusNames_[n], kUserStatusTag + n,
                                    n < kMaxUserStatusKeys ? QKeySequence(Qt::CTRL | (Qt::Key_F1 + n))
                                                           : QKeySequence());
        action->setIcon(images_.value(kUserStatusImage + n));
        connect(action, &QAction::triggered, this, [this, n] { SetUserStatus(uint8_t(n)); });
    }
}

QMenu* TPrM::PopupCopy(QMenu* menu, const char* name)
{
    auto* popup = new QMenu(this);
    popup->setObjectName(QLatin1String(name));
    for (QAction* action : menu->actions())
        if (action->data().toInt() < kMenuOnlyTag)
            popup->addAction(action);
    return popup;
}

std::unique_ptr<TPrM> TPrM::CreateSelectForm(QWidget* owner, bool boxSelection, bool itemSelection)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto window = std::make_unique<TPrM>(owner);
    window->boxSelection_ = boxSelection;
    window->itemSelection_ = itemSelection;
    window->showAll_ = true;
    window->PTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    window->FirstShow();
    window->PTree->expandAll();
    if (window->PTree->topLevelItemCount() > 0)
        window->PTree->scrollToItem(window->PTree->topLevelItem(0));
    QApplication::restoreOverrideCursor();
    return window;
}

bool TPrM::SelectRegistryItem(QWidget* owner, int32_t& itemId)
{
    std::unique_ptr<TPrM> window = CreateSelectForm(owner, false, true);
    if (itemId != -1)
        window->LocateItem(itemId);
    if (ShowModalScripted(window.get()) != mrOk || window->chosenItem_ == 0)
        return false;
    itemId = window->chosenItem_;
    return true;
}

int32_t TPrM::SelectItemByBox(QWidget*)
{
    if (!itemPicker_)
        itemPicker_ = CreateSelectForm(this, true, true);
    itemPicker_->chosenItem_ = 0;
    if (ShowModalScripted(itemPicker_.get()) != mrOk)
        return 0;
    return itemPicker_->chosenItem_;
}

int TPrM::AggregateStatus(int32_t itemId)
{
    return processes::AggregateStatus(&data_->bProTet2(), man_->Prolog(), itemId, UserNumber());
}

void TPrM::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FirstShow();
}

void TPrM::closeEvent(QCloseEvent* event)
{
    for (TPrmItemModel* model : models_)
        model->SetBlocks({});
    QDialog::closeEvent(event);
}

void TPrM::FirstShow()
{
    if (shown_)
        return;
    shown_ = true;
    if (UserNumber() > vouchers::kHighestPrmUser) {
        PrfStd().ShowMsg(QStringLiteral("Felhasználói azonosító nem lehet nagyobb mint 127!"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    texts_ = ReadPrmTexts();
    const bool selection = boxSelection_ || itemSelection_;
    BtnRendben->setVisible(selection);
    BtnNyomtat->setVisible(!selection && registryBooks_);
    BtnPardon->setVisible(selection || registryBooks_);
    Header->setVisible(!selection);
    Menu->setVisible(!selection);
    Lists->setVisible(!selection || itemSelection_);
    Details->setVisible(!selection || itemSelection_);
    if (!selection) {
        setWindowTitle(registryBooks_ ? QStringLiteral("Folyamat kezelő - Iktatókönyvek")
                                      : QStringLiteral("Folyamat kezelő"));
        Menu->setObjectName(!registryBooks_ ? QStringLiteral("MainMenu")
                                            : mainMenuIndex_ == 0 ? QStringLiteral("MainMenuIktat")
                                                                  : QStringLiteral("MainMenuKeziIktat"));
    }
    if (registryBooks_ && !selection)
        BuildRegistryFunctions();
    ApplyPlacement();
    if (registryBooks_ || selection) {
        TreePopup = nullptr;
        FolderItemsPopup = nullptr;
        ProjectItemsPopup = nullptr;
        ControlBar->hide();
        Details->XlvHivlist->hide();
    }
    LoadTree();
    if (!selection && !registryBooks_ && PTree->topLevelItemCount() == 0 && !AskForMainProject()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    const int index = RestoredNodeIndex(placement_, PrgIni().DataDir, NodeCount(*PTree));
    if (index >= 0)
        PTree->setCurrentItem(NodeAt(*PTree, index));
    if (selection && PTree->topLevelItemCount() > 0)
        PTree->topLevelItem(0)->setExpanded(true);
    TreeChanged();
    PTree->setFocus();
}

bool TPrM::AskForMainProject()
{
    if (!PrfStd().ConfirmText(texts_.Line(4)))
        return false;
    try {
        AddBox(&data_->bProFej(), kMainProjectKind, MainProjectName(), nullptr, registryBooks_);
    } catch (const Exception& error) {
        ShowError(error.Message());
        return false;
    }
    // The new box shows though the user may hold no right on it yet.
    const bool showAll = showAll_;
    LoadTree();
    showAll_ = showAll;
    if (PTree->topLevelItemCount() == 0) {
        schema::PROFEJ_Record box{};
        uint8_t key[engine::kMaxKeyLength] = {};
        if (QuietOp(data_->bProFej(), engine::op::kGetLast, &box, sizeof box, 1, key)) {
            auto* node = new QTreeWidgetItem(QStringList{ProcessName(box)});
            node->setData(0, Qt::UserRole, QVariant::fromValue(TPrmAdat{box}));
            node->setData(0, kImageRole, 0);
            PTree->addTopLevelItem(node);
            PTree->setCurrentItem(node);
        }
    }
    return true;
}

void TPrM::ApplyPlacement()
{
    const auto set = [this](const char* name, bool on) {
        if (QAction* action = Action(name)) {
            // Clicked from the opposite state, so that its view follows.
            action->setChecked(!on);
            action->setChecked(on);
        }
    };
    set("MnuStatuszReszletezoNezet", placement_.statusDetails);
    set("MnuHivatkozoNezet", placement_.references);
    set("MnuMegjegyzes", placement_.memo);
    const QSignalBlocker processed(Action("MnuFeldolgozott"));
    Action("MnuFeldolgozott")->setChecked(placement_.processed);
    const QSignalBlocker all(Action("MnuMindenTetel"));
    Action("MnuMindenTetel")->setChecked(placement_.allDetails);
    set("MnuEszkozok", placement_.tools);
}

TPrmPlacement TPrM::CurrentPlacement() const
{
    TPrmPlacement placement = placement_;
    placement.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    placement.references = Action("MnuHivatkozoNezet")->isChecked();
    placement.memo = Action("MnuMegjegyzes")->isChecked();
    placement.statusDetails = Action("MnuStatuszReszletezoNezet")->isChecked();
    placement.processed = Action("MnuFeldolgozott")->isChecked();
    placement.tools = Action("MnuEszkozok")->isChecked();
    placement.allDetails = Action("MnuMindenTetel")->isChecked();
    placement.nodeIndex = NodeIndex(*PTree, PTree->currentItem());
    placement.dataFolder = PrgIni().DataDir;
    placement.docPropsLeft = DokuProp->x();
    placement.docPropsTop = DokuProp->y();
    placement.docPropsWidth = DokuProp->width();
    placement.docPropsHeight = DokuProp->height();
    placement.docPropsVisible = DokuProp->isVisible();
    placement.statusListHeight = Details->XlvStatlist->height();
    placement.referenceListHeight = Details->XlvHivlist->height();
    if (const QWidget* memo = Details->findChild<QWidget*>(QStringLiteral("MemoPanel")))
        placement.memoHeight = memo->height();
    return placement;
}

void TPrM::SavePlacement()
{
    const QByteArray block = EncodePrmPlacement(CurrentPlacement());
    // A box selection shows no item area and its tree fills the window: the
    // sizes of its splitters and lists are not the manager's to keep.
    SaveFormPlacement(this, block.constData(), block.size(), Lists->isVisibleTo(this));
}

void TPrM::LoadTree()
{
    const QSignalBlocker blocker(PTree);
    LoadProcessTree(*PTree, &data_->bProFej(), boxSelection_ ? kUnticked : 0, showAll_, UserNumber(),
                    Sysr().postaiktat);
    for (QTreeWidgetItemIterator it(PTree); *it; ++it) {
        QTreeWidgetItem* node = *it;
        node->setIcon(0, BoxImage(node->data(0, kImageRole).toInt()));
        if (boxSelection_) {
            node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
            node->setCheckState(0, Qt::Unchecked);
        }
    }
}

bool TPrM::SelectedBox(schema::PROFEJ_Record& box) const { return NodeRecord(PTree->currentItem(), box); }

TItemList TPrM::CurrentList() const
{
    schema::PROFEJ_Record box{};
    return SelectedBox(box) ? ListOfBox(box.allapot) : TItemList::All;
}

QTableView* TPrM::View(TItemList list) const { return static_cast<QTableView*>(Lists->widget(int(list))); }

TPrmItemModel* TPrM::Model(TItemList list) const { return models_[size_t(list)]; }

int TPrM::SelectedRow() const
{
    const QTableView* view = View(CurrentList());
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && view->selectionModel()->isRowSelected(current.row(), {}))
        return current.row();
    return rows.first().row();
}

void TPrM::SelectRow(int row)
{
    QTableView* view = View(CurrentList());
    view->clearSelection();
    if (row < 0)
        return;
    // Through the selection model: a view's own row selection follows the
    // keyboard modifiers held at that moment.
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

TItemBlock* TPrM::SelectedBlock()
{
    const int row = SelectedRow();
    return row < 0 ? nullptr : &Model(CurrentList())->Block(row);
}

int32_t TPrM::SelectedId() const
{
    const int row = SelectedRow();
    return row < 0 ? 0 : Model(CurrentList())->Blocks()[size_t(row)].Id();
}

void TPrM::TreeChanged()
{
    for (TPrmItemModel* model : models_)
        model->SetBlocks({});
    Details->SetItem(0);
    period_.reset();
    if (boxSelection_ && !itemSelection_)
        return;
    LoadBox();
    UpdateCommands();
}

void TPrM::LoadBox()
{
    schema::PROFEJ_Record box{};
    if (!SelectedBox(box))
        return;
    const TItemList list = ListOfBox(box.allapot);
    Lists->setCurrentIndex(int(list));
    store_->SelectBox(box);
    // The tree shows every box in a selection window; only a box the user
    // may read lists its items.
    if (!PrmBoxAllows(box, UserNumber(), kSeeRight)) {
        period_.reset();
        return;
    }
    TBoxLoadOptions options;
    options.itemSelection = itemSelection_;
    options.processedItems = Action("MnuFeldolgozott")->isChecked();
    options.period = period_;
    period_.reset();
    TRowTextSources sources;
    sources.protet = &data_->bProTet2();
    sources.profej = &data_->bProFej();
    sources.prolog = man_->Prolog();
    sources.userStatusNames = userStatusNames_;
    sources.excludedLines = ExcludedBoxLines();
    sources.userNumber = UserNumber();
    try {
        Model(list)->SetBlocks(LoadBoxItems(&data_->bProTet(), &data_->bProTet2(), box, options,
                                            [&](TItemBlock& block) { FillItemRow(block, list, sources); }));
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TPrM::Refresh()
{
    const int32_t selected = SelectedId();
    for (TPrmItemModel* model : models_)
        model->SetBlocks({});
    LoadBox();
    if (selected != 0)
        SelectRow(Model(CurrentList())->RowOfItem(selected));
    UpdateCommands();
}

void TPrM::ListSelectionChanged()
{
    UpdateCommands();
    TItemBlock* block = SelectedBlock();
    BizProp->setEnabled(false);
    DokuProp->setEnabled(false);
    Details->SetItem(block ? block->Id() : 0);
    store_->Follow(block);
    if (!block)
        return;
    if (block->Kind() == vouchers::kVoucherItem)
        BizProp->Friss(*block);
    else if (block->Kind() == vouchers::kDocumentItem)
        DokuProp->Friss(*block);
}

void TPrM::UpdateCommands()
{
    schema::PROFEJ_Record box{};
    const bool hasBox = SelectedBox(box);
    const QTreeWidgetItem* node = PTree->currentItem();
    const TPrmCommandStates states =
        PrmCommandStates(hasBox ? &box : nullptr, node && !node->parent(), UserNumber(), SelectedRow() >= 0);
    Action("MnuUjDoboz")->setEnabled(states.newBox && !registryBooks_);
    Action("MnuUjProject")->setEnabled(states.newSubProject);
    FolderItemsMenu->menuAction()->setVisible(!hasBox || states.folderItems);
    ProjectItemsMenu->menuAction()->setVisible(hasBox && states.projectItems);
    for (const char* name : {"MnuUj", "MnuUjTetel"})
        Action(name)->setEnabled(states.newItem);
    for (const char* name : {"MnuTorles", "MnuPTorles"})
        Action(name)->setEnabled(states.deleteItem);
    Action("MnuStatusz")->setEnabled(states.status);
    for (const char* name : {"MnuTovabbitas", "MnuPTovabbitas", "MnuTulajdonsagok", "MnuPTulajdonsagok",
                             "MnuPartnerMenedzser", "MnuHivatkozoTetelek", "MnuStatuszReszletezo",
                             "MnuFelhStatusz", "MnuCsatoltAllomany"})
        Action(name)->setEnabled(states.itemCommands);
    for (QAction* action : StatusMenu->actions())
        action->setEnabled(states.itemCommands);
    for (QAction* action : UserStatusMenu->actions())
        action->setEnabled(states.itemCommands);
    Action("MnuBizStatuszok")->setEnabled(states.itemCommands && box.allapot == vouchers::kVoucherItem);
    if (!registryBooks_) {
        Action("MnuSzuresTeljesites")->setEnabled(states.dateFilter);
        Action("MnuPostazas")->setEnabled(hasBox);
        Action("MnuEmailFogadas")->setEnabled(states.dateFilter);
        Action("MnuEsemenyek")->setEnabled(hasBox);
    }
    UpdateBookCommands(*this, states);
}

void TPrM::ExpandLevel(int level)
{
    PTree->clearSelection();
    for (QTreeWidgetItemIterator it(PTree); *it; ++it)
        (*it)->setExpanded(level < 0 || NodeLevel(*it) < level);
}

bool TPrM::MoveBox(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    schema::PROFEJ_Record moved{}, onto{};
    if (!NodeRecord(dragged, moved) || (target && !NodeRecord(target, onto)))
        return false;
    if (!PrmBoxMoveAllowed(UserNumber(), moved, target ? &onto : nullptr, target && InSubtree(dragged, target)))
        return false;
    try {
        if (!processes::MoveBox(&data_->bProFej(), moved.azon, target ? onto.azon : 0))
            return false;
    } catch (const Exception& error) {
        ShowError(error.Message());
        return false;
    }
    moved.szulo = target ? onto.azon : 0;
    dragged->setData(0, Qt::UserRole, QVariant::fromValue(TPrmAdat{moved}));
    QTreeWidgetItem* parent = dragged->parent();
    if (parent)
        parent->removeChild(dragged);
    else
        PTree->takeTopLevelItem(PTree->indexOfTopLevelItem(dragged));
    if (target)
        target->addChild(dragged);
    else
        PTree->addTopLevelItem(dragged);
    PTree->sortItems(0, Qt::AscendingOrder);
    PTree->setCurrentItem(dragged);
    return true;
}

void TPrM::NewBox(uint8_t kind)
{
    schema::PROFEJ_Record parent{};
    const bool hasParent = SelectedBox(parent);
    if (kind != kMainProjectKind && !hasParent)
        return;
    static const QStringList names{QStringLiteral("Új project"), QStringLiteral("Új dokumentumok"),
                                   QStringLiteral("Új bizonylatok")};
    const QString name = kind == kMainProjectKind ? MainProjectName() : names.value(kind);
    try {
        const schema::PROFEJ_Record box =
            AddBox(&data_->bProFej(), kind, name, kind == kMainProjectKind ? nullptr : &parent, registryBooks_);
        auto* node = new QTreeWidgetItem(QStringList{ProcessName(box)});
        node->setData(0, Qt::UserRole, QVariant::fromValue(TPrmAdat{box}));
        node->setData(0, kImageRole, int(box.allapot));
        node->setIcon(0, BoxImage(box.allapot));
        if (kind == kMainProjectKind)
            PTree->addTopLevelItem(node);
        else
            PTree->currentItem()->addChild(node);
        PTree->scrollToItem(node);
        PTree->setCurrentItem(node);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TPrM::ShowError(const QString& text) const { PrfStd().ShowMsg(text); }

void TPrM::SaveBlock(TItemBlock& block)
{
    SaveItemRecord(&data_->bProFej(), &data_->bProTet(), man_->Prolog(), block, UserNumber());
    TRowTextSources sources;
    sources.protet = &data_->bProTet2();
    sources.profej = &data_->bProFej();
    sources.prolog = man_->Prolog();
    sources.userStatusNames = userStatusNames_;
    sources.excludedLines = ExcludedBoxLines();
    sources.userNumber = UserNumber();
    FillItemRow(block, CurrentList(), sources);
}

bool TPrM::NewItem(uint16_t kind, const QString& fileName)
{
    schema::PROFEJ_Record box{};
    if (!SelectedBox(box))
        return false;
    std::optional<TItemBlock> block;
    try {
        block = NewItemBlock(box, kind, UserNumber(), fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
        return false;
    }
    if (!block) {
        MessageBeep();
        return false;
    }
    TPrmItemModel* model = Model(CurrentList());
    View(CurrentList())->clearSelection();
    const int row = model->AppendBlock(*block);
    SelectRow(row);
    QDialog* window = kind == vouchers::kVoucherItem ? static_cast<QDialog*>(BizProp) : DokuProp;
    window->setEnabled(true);
    // The properties window stores the item on "&Rendben"; a window left
    // without storing it leaves the block unstored, and the block goes.
    ShowModalScripted(window);
    if (model->Block(row).position == 0) {
        store_->DropNewItemStore(model->Block(row));
        model->RemoveBlock(row);
        return false;
    }
    model->RefreshRow(row);
    SelectRow(row);
    return true;
}

void TPrM::DeleteItems()
{
    QTableView* view = View(CurrentList());
    QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.isEmpty() || !PrfStd().Confirm(QStringLiteral("rsDelete=Törölhető?")))
        return;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    TPrmItemModel* model = Model(CurrentList());
    for (const QModelIndex& index : rows) {
        const int row = index.row();
        view->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        try {
            const TDeleteOutcome outcome = processes::DeleteItem(&data_->bProTet(), model->Block(row).Id());
            if (outcome == TDeleteOutcome::Deleted || outcome == TDeleteOutcome::Missing)
                model->RemoveBlock(row);
            else
                ShowError(DeleteRefusalText(outcome, texts_.Line(1)));
        } catch (const Exception& error) {
            ShowError(error.Message());
        }
    }
}

void TPrM::ShowProperties()
{
    TItemBlock* block = SelectedBlock();
    if (!block)
        return;
    // Shown again from the stored item: what a cancelled showing left in
    // the fields is never offered as the item's.
    QDialog* window = nullptr;
    if (block->Kind() == vouchers::kVoucherItem) {
        BizProp->Friss(*block);
        window = BizProp;
    } else if (block->Kind() == vouchers::kDocumentItem) {
        DokuProp->Friss(*block);
        window = DokuProp;
    }
    if (!window)
        return;
    window->setEnabled(true);
    ShowModalScripted(window);
    const int row = SelectedRow();
    if (row >= 0)
        Model(CurrentList())->RefreshRow(row);
}

void TPrM::OpenItem()
{
    TItemBlock* block = SelectedBlock();
    if (!block)
        return;
    if (block->Kind() == vouchers::kVoucherItem)
        BizExecute(*block);
    else if (block->Kind() == vouchers::kDocumentItem)
        DokExecute(*block);
}

void TPrM::OpenAttachment(const QString& file)
{
    switch (AttachmentOpening(file)) {
    case TAttachmentOpening::Nothing:
        return;
    case TAttachmentOpening::Shell:
        PrfStd().OpenDocument(file);
        return;
    case TAttachmentOpening::Store:
        OpenStore(this, file);
        return;
    }
}

void TPrM::DokExecute(TItemBlock& block)
{
    const QString name = AttachedFile(block);
    if (name.isEmpty() || !QFileInfo::exists(ItemStorePath(name))) {
        PrfStd().Alert(QStringLiteral("rsFileNotExist=Az állomány nem található (2)"), name, true);
        return;
    }
    if (!store_->Open(block))
        OpenAttachment(name);
}

void TPrM::BizExecute(TItemBlock& block)
{
    uint8_t key[vouchers::kVoucherKeyLength];
    if (!ItemVoucherKey(block.item, key)) {
        OpenAttachment(AttachedFile(block));
        return;
    }
    schema::BIZFEJ_Record header{};
    uint8_t search[engine::kMaxKeyLength] = {};
    std::memcpy(search, key, sizeof key);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = QuietOp(data_->Bizfej(), engine::op::kGetEqual, &header, sizeof header, 0, search);
    QApplication::restoreOverrideCursor();
    bool saved = false;
    schema::BIZFEJ_Record stored{};
    if (found) {
        const TVoucherEntryOpener& open = VoucherEntryOpener();
        saved = open && open(this, header, true, QString(), block.caption);
        stored = header;
    } else {
        const TNewVoucherOpener& open = NewVoucherOpener();
        schema::BIZFEJ_Record fresh{};
        std::memcpy(&fresh, key, sizeof key);
        saved = open && open(this, fresh, QString(), block.caption, stored);
    }
    if (!saved)
        return;
    uint8_t storedKey[vouchers::kVoucherKeyLength];
    std::memcpy(storedKey, &stored, sizeof storedKey);
    TakeSavedVoucher(block.item, storedKey);
    try {
        SaveBlock(block);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
    RepaintList();
}

void TPrM::SetStatus(uint8_t status)
{
    schema::PROFEJ_Record box{};
    TItemBlock* block = SelectedBlock();
    if (!block || !SelectedBox(box) || !PrmBoxAllows(box, UserNumber(), kStatusRight))
        return;
    block->item.Head().jelzo = status;
    SaveChangedRow(*block);
}

void TPrM::SetUserStatus(uint8_t userStatus)
{
    TItemBlock* block = SelectedBlock();
    if (!block)
        return;
    block->item.Head().fhstat = userStatus;
    SaveChangedRow(*block);
}

void TPrM::SaveChangedRow(TItemBlock& block)
{
    try {
        SaveBlock(block);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
    RepaintList();
    Details->RefreshLists();
}

TTreeBoxes TPrM::Boxes() const { return TreeBoxes(*PTree); }

bool TPrM::ForwardInto(int32_t targetBox)
{
    TItemBlock* block = SelectedBlock();
    if (!block || block->position == 0)
        return false;
    try {
        const TForwardResult result =
            ForwardItem(&data_->bProFej(), &data_->bProTet(), Boxes(), block->Id(), targetBox, UserNumber());
        for (const QString& error : result.mailErrors)
            PrfStd().LogError(error, QString());
        return !result.copies.empty();
    } catch (const Exception& error) {
        ShowError(error.Message());
        return false;
    }
}

void TPrM::Forward()
{
    schema::PROFEJ_Record box{};
    if (!SelectedBlock() || !SelectedBox(box))
        return;
    if (!forwardPicker_)
        forwardPicker_ = CreateSelectForm(this, true, false);
    const std::vector<int32_t> choices = ForwardingChoices(Boxes(), box.azon, UserNumber());
    {
        const QSignalBlocker blocker(forwardPicker_->PTree);
        for (QTreeWidgetItemIterator it(forwardPicker_->PTree); *it; ++it) {
            schema::PROFEJ_Record record{};
            const bool offered = NodeRecord(*it, record)
                                 && std::find(choices.begin(), choices.end(), record.azon) != choices.end();
            (*it)->setData(0, kStateImageRole, offered ? kUnticked : 0);
            if (offered) {
                (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
                (*it)->setCheckState(0, Qt::Unchecked);
            } else {
                (*it)->setFlags((*it)->flags() & ~Qt::ItemIsUserCheckable);
                (*it)->setData(0, Qt::CheckStateRole, QVariant());
            }
        }
    }
    if (ShowModalScripted(forwardPicker_.get()) != mrOk)
        return;
    if (box.allapot == 0) {
        ShowError(QStringLiteral("A továbbítás itt nem müködik!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    for (int32_t target : forwardPicker_->TickedBoxes())
        ForwardInto(target);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    Details->RefreshLists();
}

void TPrM::BulkForward()
{
    schema::PROFEJ_Record box{};
    if (!SelectedBox(box))
        return;
    std::vector<int32_t> items;
    for (const TItemBlock& block : Model(CurrentList())->Blocks())
        items.push_back(block.Id());
    int forwarded = 0;
    QStringList mailErrors;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        processes::BulkForward(&data_->bProFej(), &data_->bProTet(), Boxes(), box.azon, items, UserNumber(),
                               forwarded, mailErrors);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        ShowError(error.Message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    for (const QString& error : mailErrors)
        PrfStd().LogError(error, QString());
    Refresh();
    PrfStd().ShowMsg(BulkForwardText(forwarded));
}

void TPrM::ShowStatusDetails()
{
    const int32_t id = SelectedId();
    if (id == 0)
        return;
    TPrm1HivForm form(this, &data_->bProTet2(), images_.mid(0, 5));
    form.setWindowTitle(QStringLiteral("Státusz részletező"));
    form.FillStatusDetails(man_->Prolog(), &data_->bProFej(), id, UserNumber(),
                           Action("MnuMindenTetel")->isChecked(), Action("MnuTeljesUtvonal")->isChecked());
    if (ShowModalScripted(&form) == mrOk && form.SelectedItem() != 0)
        LocateItem(form.SelectedItem());
}

void TPrM::ShowReferences()
{
    const int32_t id = SelectedId();
    if (id == 0)
        return;
    TPrm1HivForm form(this, &data_->bProTet2(), images_.mid(0, 5));
    form.FillReferences(&data_->bProHiv(), &data_->bProFej(), id, Sysr().postaiktat,
                        Action("MnuTeljesUtvonal")->isChecked());
    if (ShowModalScripted(&form) == mrOk && form.SelectedItem() != 0)
        LocateItem(form.SelectedItem());
}

void TPrM::PartnerManager()
{
    TItemBlock* block = SelectedBlock();
    if (!block)
        return;
    QString name = QStringLiteral("$$$");
    if (block->Kind() == vouchers::kDocumentItem) {
        const auto& document = *reinterpret_cast<const vouchers::TDocumentItem*>(block->item.bytes.data());
        name = ShortText(document.kitol, sizeof document.kitol);
    }
    QByteArray key = ToCp1250(name).left(40);
    key.append(QByteArray(40 - key.size(), ' '));
    QByteArray record(2048, '\0');
    uint8_t search[engine::kMaxKeyLength] = {};
    std::memcpy(search, key.constData(), size_t(key.size()));
    if (!QuietOp(data_->Ugyfel(), engine::op::kGetEqual, record.data(), uint16_t(record.size()), 1, search))
        return;
    const QByteArray code = record.left(6);
    if (const TPartnerManagerOpener& open = PartnerManagerOpenerSlot())
        open(this, code);
    else
        ShowPartnerEditor(this, code, QString(), false);
}

void TPrM::FilterByFulfilment()
{
    const QDate today = QDate::currentDate();
    const TDateTime now = EncodeDateTimeParts(today.year(), today.month(), today.day(), 0, 0, 0);
    TDateTime from = FirstOfMonth(now);
    TDateTime to = LastOfMonth(now);
    if (!AskPeriod(QStringLiteral("Idôszak:"), from, to, true))
        return;
    period_ = TFulfilmentPeriod{from, to};
    const int32_t selected = SelectedId();
    for (TPrmItemModel* model : models_)
        model->SetBlocks({});
    LoadBox();
    if (selected != 0)
        SelectRow(Model(CurrentList())->RowOfItem(selected));
}

void TPrM::CloseVouchers(TClosingCommand command)
{
    schema::PROFEJ_Record box{};
    TItemBlock* block = SelectedBlock();
    if (!block || !SelectedBox(box) || block->Kind() != vouchers::kVoucherItem)
        return;
    uint8_t key[vouchers::kVoucherKeyLength];
    if (!ItemVoucherKey(block->item, key)) {
        MessageBeep();
        return;
    }
    try {
        const TClosingOutcome outcome = CloseVoucher(&data_->Bizfej(), &data_->Biztet(), box, key,
                                                     command, UserNumber());
        if (outcome == TClosingOutcome::Missing || outcome == TClosingOutcome::NoRight)
            MessageBeep();
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TPrM::VouchersByNorm()
{
    if (CurrentList() != TItemList::Vouchers)
        return;
    TBomPlugin plugin;
    if (!plugin.Present())
        return;
    QTableView* view = LvBiz;
    QModelIndexList rows = view->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    TPrmItemModel* model = Model(TItemList::Vouchers);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QModelIndex& index : rows) {
        TItemBlock& block = model->Block(index.row());
        vouchers::THeader header{};
        uint8_t key[vouchers::kVoucherKeyLength];
        uint8_t search[engine::kMaxKeyLength] = {};
        if (!ItemVoucherKey(block.item, key))
            continue;
        std::memcpy(search, key, sizeof key);
        if (!QuietOp(data_->Bizfej(), engine::op::kGetEqual, &header, sizeof header, 0, search))
            continue;
        if (!plugin.Convert(header, PrgIni().YearText, PrgIni().DataDir, UserNumber()))
            continue;
        view->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        if (processes::DeleteItem(&data_->bProTet(), block.Id()) == TDeleteOutcome::Deleted)
            model->RemoveBlock(index.row());
    }
    QApplication::restoreOverrideCursor();
}

void TPrM::Print()
{
    schema::PROFEJ_Record box{};
    if (!SelectedBox(box))
        return;
    const TItemList list = CurrentList();
    const TPrmItemModel* model = Model(list);
    QTreeWidget sheet;
    sheet.setHeaderLabels(TPrmItemModel::ColumnTitles(list));
    for (int row = 0; row < model->rowCount(); ++row) {
        auto* item = new QTreeWidgetItem(&sheet);
        for (int column = 0; column < model->columnCount(); ++column)
            item->setText(column, model->data(model->index(row, column), Qt::DisplayRole).toString());
    }
    static const QStringList types{QStringLiteral("isss"), QStringLiteral("issssss"), QStringLiteral("issrssi")};
    ListViewToSheet(sheet, this, windowTitle() + u'/' + ProcessName(box), QStringLiteral("PrM1a"),
                    types[int(list)], false, {}, true);
}

void TPrM::ToggleTick(QTreeWidgetItem* node)
{
    if (node && (node->flags() & Qt::ItemIsUserCheckable))
        node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TPrM::TickChanged(QTreeWidgetItem* node)
{
    if (!(node->flags() & Qt::ItemIsUserCheckable))
        return;
    const int state = node->checkState(0) == Qt::Checked ? kTicked : kUnticked;
    if (node->data(0, kStateImageRole).toInt() == state)
        return;
    node->setData(0, kStateImageRole, state);
    schema::PROFEJ_Record box{};
    if (state != kTicked || !NodeRecord(node, box) || box.ertesit == 0)
        return;
    const TDateTime away = UsersNames().GetOutOfOffice(box.ertesit);
    if (away == 0)
        return;
    QString text = Tr(QStringLiteral("rsOutOut=%s %s -ig irodán kívűl van! "));
    const QString date = DateToText(away);
    for (const QString& part : {UsersNames().GetLongName(box.ertesit).trimmed(), date}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at >= 0)
            text.replace(at, 2, part);
    }
    PrfStd().ShowMsg(text);
}

bool TPrM::LocateItem(int32_t itemId)
{
    TItemImage item;
    if (!ReadItem(&data_->bProTet2(), itemId, item))
        return false;
    QTreeWidgetItem* node = NodeOfBox(*PTree, item.Head().folyamat);
    if (!node)
        return false;
    PTree->setCurrentItem(node);
    const int row = Model(CurrentList())->RowOfItem(itemId);
    SelectRow(row);
    return row >= 0;
}

std::vector<int32_t> TPrM::TickedBoxes() const
{
    std::vector<int32_t> boxes;
    for (QTreeWidgetItemIterator it(PTree); *it; ++it) {
        schema::PROFEJ_Record record{};
        if ((*it)->data(0, kStateImageRole).toInt() == kTicked && NodeRecord(*it, record))
            boxes.push_back(record.azon);
    }
    return boxes;
}

QByteArray TPrM::YearCalendar() const { return DefaultWorkCalendar(QDate::currentDate().year()); }

void TPrM::LoadMemo(QPlainTextEdit* memo)
{
    memo->clear();
    if (const TItemBlock* block = SelectedBlock())
        memo->setPlainText(ItemMemoText(&data_->bProTet2(), block->Id()));
    memo->document()->setModified(false);
}

void TPrM::SaveMemo(QPlainTextEdit* memo)
{
    TItemBlock* block = SelectedBlock();
    if (!block || !memo->document()->isModified() || block->position == 0)
        return;
    try {
        const int32_t id = processes::SaveMemo(&data_->bProTet(), block->Id(), memo->toPlainText());
        if (id != 0)
            block->item.Head().memo = id;
        memo->document()->setModified(false);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

void TPrM::FillHistoryTree(QTreeWidget* tree)
{
    tree->clear();
    const TItemBlock* block = SelectedBlock();
    TItemImage item;
    if (!block || !ReadItem(&data_->bProTet2(), block->Id(), item))
        return;
    TTopFile* protet = &data_->bProTet2();
    std::set<int32_t> added;
    std::function<void(int32_t, QTreeWidgetItem*)> add = [&](int32_t id, QTreeWidgetItem* parent) {
        TItemImage node;
        schema::PROFEJ_Record box{};
        if (!added.insert(id).second || !ReadItem(protet, id, node)
            || !FindProcess(&data_->bProFej(), node.Head().folyamat, box))
            return;
        auto* row = new QTreeWidgetItem(QStringList{ProcessName(box)});
        const schema::PROTET_Record& head = node.Head();
        row->setData(0, Qt::UserRole, vouchers::FilingNumberText(head, protet, &data_->bProFej()));
        row->setData(0, Qt::UserRole + 1, DateText(head.datum));
        row->setData(0, Qt::UserRole + 2, UsersNames().GetLogonName(head.user));
        row->setData(0, Qt::UserRole + 3, box.azon);
        if (parent)
            parent->addChild(row);
        else
            tree->addTopLevelItem(row);
        for (int32_t copy : CopiesOf(protet, id))
            add(copy, row);
    };
    add(ChainRootId(protet, item), nullptr);
    tree->expandAll();
}

TPrmHistoryDetails TPrM::TorTreeChange(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    return {node->data(0, Qt::UserRole).toString(), node->data(0, Qt::UserRole + 2).toString()};
}

void TPrM::FillReferenceList(QTreeWidget* list)
{
    list->clear();
    const int32_t id = SelectedId();
    if (id == 0)
        return;
    for (const TStatusDetailRow& row : ReferenceRows(&data_->bProTet2(), &data_->bProHiv(), &data_->bProFej(), id,
                                                     Sysr().postaiktat, Action("MnuTeljesUtvonal")->isChecked())) {
        auto* item = new QTreeWidgetItem(list, QStringList{row.caption, row.box, row.filingNumber, row.file});
        item->setData(0, Qt::UserRole, row.id);
    }
}

void TPrM::AddReference(int32_t itemId, int32_t referredId)
{
    TItemImage item;
    if (!ReadItem(&data_->bProTet2(), itemId, item))
        return;
    schema::PROHIV_Record record{};
    record.fajta = 0;
    record.egyik = ChainRootId(&data_->bProTet2(), item);
    record.masik = referredId;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(data_->bProHiv(), engine::op::kInsert, &record, sizeof record, 0, key))
        ShowError(data_->bProHiv().StatusText());
}

void TPrM::RemoveReference(const QTreeWidgetItem* row)
{
    const int32_t id = SelectedId();
    if (!row || id == 0)
        return;
    TItemImage item;
    if (!ReadItem(&data_->bProTet2(), id, item))
        return;
    const int32_t root = ChainRootId(&data_->bProTet2(), item);
    const int32_t other = row->data(0, Qt::UserRole).toInt();
    schema::PROHIV_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    record.egyik = root;
    std::memcpy(key + 1, &root, sizeof root);
    for (bool more = QuietOp(data_->bProHiv(), engine::op::kGetEqual, &record, sizeof record, 0, key);
         more && record.egyik == root;
         more = QuietOp(data_->bProHiv(), engine::op::kGetNext, &record, sizeof record, 0, key)) {
        if (record.masik == other) {
            QuietOp(data_->bProHiv(), engine::op::kDelete, &record, sizeof record, 0, key);
            return;
        }
    }
}

bool TPrM::PickPartner(QWidget* receiver, TPrmPartnerChoice& choice)
{
    TUgyfelSegedLista list(this);
    list.TopFile = &data_->Ugyfel();
    list.Modal = true;
    bool chosen = false;
    list.OnExecuted = [&chosen](TLstd*) { chosen = true; };
    list.Execute(receiver);
    if (!chosen)
        return false;
    const auto& partner = *reinterpret_cast<const schema::UGYFEL_Record*>(list.Record());
    choice.code = QByteArray(reinterpret_cast<const char*>(partner.kod), sizeof partner.kod);
    choice.name = FromCp1250(QByteArray(reinterpret_cast<const char*>(partner.nev), sizeof partner.nev)).trimmed();
    // A partner without payment days leaves the due date to the default.
    choice.paymentDays = partner.fizhat > 0 ? partner.fizhat : -1;
    return true;
}

QString TPrM::NewPartner(QWidget* receiver)
{
    bool saved = false;
    const QByteArray code = ShowPartnerEditor(receiver, QByteArray(6, ' '), QString(), false, &saved);
    if (!saved)
        return QString();
    QByteArray record(2048, '\0');
    uint8_t search[engine::kMaxKeyLength] = {};
    std::memcpy(search, code.constData(), size_t(std::min<qsizetype>(code.size(), 6)));
    if (!QuietOp(data_->Ugyfel(), engine::op::kGetEqual, record.data(), uint16_t(record.size()), 0, search))
        return QString();
    return FromCp1250(record.mid(6, 40)).trimmed();
}

bool TPrM::PickEmployee(QWidget* receiver, QString& name)
{
    TTopFile* employees = nullptr;
    try {
        employees = &data_->EmployeeFile();
    } catch (const Exception& error) {
        ShowError(error.Message());
        return false;
    }
    TMtorzsLis list(receiver);
    list.setWindowTitle(QStringLiteral("Munkavállalók lista"));
    list.lista->AssignTopFile(employees);
    list.lista->Modal = true;
    schema::MTORZS_Record employee{};
    bool chosen = false;
    list.lista->OnLsOK = [&](TLstd* sender) {
        std::memcpy(&employee, sender->Buffer, sizeof employee);
        chosen = true;
        list.accept();
    };
    list.lista->Execute(&employee);
    if (!chosen)
        return false;
    name = FromCp1250(QByteArray(reinterpret_cast<const char*>(employee.nev), sizeof employee.nev)).trimmed();
    return true;
}

TBORVIKASFSManager& TPrM::StoreWindow()
{
    return *store_->Window();
}

void TPrM::ChkFileAttrib(const QString& oldName, const QString& newName)
{
    MarkSourceFiles(*this, oldName, newName);
}

void TPrM::RepaintList()
{
    const int row = SelectedRow();
    if (row >= 0)
        Model(CurrentList())->RefreshRow(row);
    View(CurrentList())->viewport()->update();
}

void TPrM::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && !registryBooks_)
        event->acceptProposedAction();
}

void TPrM::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    NewItem(vouchers::kDocumentItem, urls.first().toLocalFile());
}

bool TPrM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PTree->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* target = PTree->itemAt(drop->position().toPoint());
        if (drop->source() == PTree) {
            // A box moved inside the tree.
            MoveBox(PTree->currentItem(), target);
        } else if (target && drop->source() && Lists->isAncestorOf(qobject_cast<QWidget*>(drop->source()))) {
            // An item dropped onto a box is forwarded there.
            schema::PROFEJ_Record box{};
            if (NodeRecord(target, box) && ForwardInto(box.azon))
                Details->RefreshLists();
        }
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    if (watched == PTree && event->type() == QEvent::KeyPress && boxSelection_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && PTree->currentItem()) {
            ToggleTick(PTree->currentItem());
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && qobject_cast<QTableView*>(watched)) {
        auto* view = static_cast<QTableView*>(watched);
        if (!view->selectionModel()->hasSelection() && view->model()->rowCount() > 0)
            view->selectionModel()->setCurrentIndex(view->model()->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                                     | QItemSelectionModel::Rows);
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* CreatePrM(QWidget* owner)
{
    auto* window = new TPrM(owner ? owner->window() : nullptr);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void RegisterProcessManagerFunctions()
{
    RegisterFunctionFactory(QStringLiteral("PRMA1"), CreatePrM);
    RegisterFunctionFactory(QStringLiteral("IKTAT"), CreatePrM);
}

} // namespace processes
