/*
 * Runs the dialog where bills of materials are browsed in a tree and their items edited in a grid.
 * mode_ and treeActive_ steer it: UpdateActions derives from them, and from the current node,
 * which commands may run, so it must follow a change of these. In Browse a new current node
 * refills the grid from the tables; an editing command drops the total rows and opens the grid,
 * and Save or Cancel leads back to Browse and a fresh fill. A new bill of materials is held as a
 * tree node and newHeader_ until Save stores its rows.
 */
#include "app/production/bom/TfrmAnyagnorma.h"

#include "app/production/bom/BomGridRows.h"
#include "app/production/bom/BomStore.h"
#include "app/production/bom/TAnyagnormaTetelek.h"
#include "app/production/bom/TAnyagnormaThread.h"
#include "app/production/bom/TBomTreeModel.h"
#include "app/production/bom/TfrmAnyagnormaList01.h"
#include "app/production/bom/TfrmAnyagnormaSzuro.h"
#include "app/production/bom/TfrmAnyagnormaValtozatok.h"
#include "app/records/term/BomWalk.h"
#include "app/records/term/TTerm.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/USERSNAM.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kFirstRow = 1;  // below the caption row

// The position is the price kind: the menu, priceKind_ and the value saved with the window use it,
// so a changed order would give a saved choice another meaning.
const char* const kPriceKinds[] = {"Bázis ár",    "Ár 1.",           "Ár 2.",           "Ár 3.",        "Átlag ár",
                                   "Elábé ár",    "Készlet érték",   "Utolsó beszerzés", "Nyílvántartás"};

// Qt stacks override cursors, so each set needs its restore; the destructor gives it even when an
// exception leaves the scope.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Shows an error of a command in the system's words and keeps the window.
template <typename F>
void Guarded(F&& command)
{
    // Exception and its descendants stop here; other thrown types go on to the caller.
    try {
        command();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

} // namespace

TfrmAnyagnorma::TfrmAnyagnorma(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAnyagnorma"));
    caption_ = QStringLiteral("Anyagnorma");
    setWindowTitle(caption_);
    // These three come first: the tree model takes the table manager, and the grid's columns and
    // the container lists are built from the other two.
    man_ = std::make_unique<TTopMan>();
    term_ = std::make_unique<TTerm>();
    columns_ = std::make_unique<TAnyagnormaTetelek>();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    // Added to the window itself, the shortcut works wherever the focus is in it, without its menu
    // being open.
    const auto action = [this](const QString& text, const QKeySequence& key = {}) {
        auto* made = new QAction(text, this);
        made->setShortcut(key);
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    acFejUj = action(QStringLiteral("&Új..."));
    acFejModosit = action(QStringLiteral("&Módosít..."));
    acFejTorol = action(QStringLiteral("&Töröl"));
    acKereses = action(QStringLiteral("&Keresés..."));
    acSzurok = action(QStringLiteral("&Szűrők..."));
    acJellemzok = action(QStringLiteral("Termelési jellemzők lista..."));
    acNormaLista = action(QStringLiteral("Norma lista..."));
    acMasolas = action(QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_C));
    acTetelUj = action(QStringLiteral("&Új"));
    acTetelModosit = action(QStringLiteral("&Módosít"));
    acTetelTorol = action(QStringLiteral("&Töröl"));
    acTetelLista = action(QStringLiteral("&Lista..."));
    acRendben = action(QStringLiteral("&Rendben"), QKeySequence(Qt::Key_F10));
    acPardon = action(QStringLiteral("&Pardon"), QKeySequence(Qt::Key_Escape));
    acBeillesztes = action(QStringLiteral("Beillesztés"), QKeySequence(Qt::CTRL | Qt::Key_V));
    acKilepes = new QAction(QStringLiteral("Kilépés"), this);
    acKarbantarto = new QAction(QStringLiteral("&Karbantartó"), this);
    // F1-F3 and F6 serve the header commands in the tree and the item
    // commands in the grid.
    const struct {
        int key;
        QAction* header;
        QAction* item;
    } keys[] = {{Qt::Key_F1, acFejUj, acTetelUj},
                {Qt::Key_F2, acFejModosit, acTetelModosit},
                {Qt::Key_F3, acFejTorol, acTetelTorol},
                {Qt::Key_F6, acKereses, acTetelLista}};
    // The function keys sit on nameless actions of their own. Given to both commands of a pair,
    // one key would be ambiguous and Qt would run neither.
    for (const auto& k : keys) {
        auto* shortcut = action(QString());
        shortcut->setShortcut(QKeySequence(k.key));
        connect(shortcut, &QAction::triggered, this, [this, k] {
            // Outside Browse the item command is taken whatever treeActive_ says.
            QAction* chosen = treeActive_ && mode_ == Browse ? k.header : k.item;
            if (chosen->isEnabled())
                chosen->trigger();
        });
    }

    QMenu* functions = bar->addMenu(QStringLiteral("Funkciók"));
    QMenu* header = functions->addMenu(QStringLiteral("Fej"));
    header->addActions({acFejUj, acFejModosit, acFejTorol, acKereses, acSzurok, acJellemzok, acNormaLista, acMasolas});
    QMenu* item = functions->addMenu(QStringLiteral("Tétel"));
    item->addActions({acTetelUj, acTetelModosit, acTetelTorol, acTetelLista, acRendben, acPardon, acBeillesztes});
    functions->addSeparator();
    functions->addAction(acKilepes);
    QMenu* prices = bar->addMenu(QStringLiteral("Árak"));
    agArak = new QActionGroup(this);
    for (int kind = 0; kind < 9; ++kind) {
        QAction* price = prices->addAction(QString::fromUtf8(kPriceKinds[kind]));
        price->setCheckable(true);
        price->setData(kind);
        agArak->addAction(price);
        connect(price, &QAction::triggered, this, [this, kind] { SetPriceKind(kind); });
    }
    // setChecked does not raise triggered, so this does not start a fill of the grid.
    agArak->actions().first()->setChecked(true);
    bar->addAction(acKarbantarto);

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    vtNormak = new QTreeView(left);
    vtNormak->setObjectName(QStringLiteral("vtNormak"));
    Tree = new TBomTreeModel(*man_, this);
    vtNormak->setModel(Tree);
    vtNormak->setColumnWidth(0, 90);
    vtNormak->setColumnWidth(1, 90);
    vtNormak->setContextMenuPolicy(Qt::ActionsContextMenu);
    vtNormak->addActions({acFejUj, acFejModosit, acFejTorol, acKereses, acSzurok, acJellemzok, acMasolas});
    leftLayout->addWidget(vtNormak, 1);
    auto* headerButtons = new QHBoxLayout;
    const auto button = [this](QLayout* buttons, const QString& text, QAction* target) {
        auto* made = new TXButton(this);
        made->setText(text);
        // Keeps Enter from pressing the button; without a focus of its own, a click leaves the
        // focus in the tree or the grid.
        made->setAutoDefault(false);
        made->setFocusPolicy(Qt::NoFocus);
        connect(made, &QPushButton::clicked, target, &QAction::trigger);
        // The button follows its action's enabled state, so UpdateActions has to set the action
        // alone.
        connect(target, &QAction::changed, made, [made, target] { made->setEnabled(target->isEnabled()); });
        buttons->addWidget(made);
    };
    // The item buttons hold the letters; F1-F3 and F6 reach these.
    button(headerButtons, QStringLiteral("Új... (F1)"), acFejUj);
    button(headerButtons, QStringLiteral("Módosít... (F2)"), acFejModosit);
    button(headerButtons, QStringLiteral("Töröl (F3)"), acFejTorol);
    button(headerButtons, QStringLiteral("Keresés... (F6)"), acKereses);
    leftLayout->addLayout(headerButtons);

    pcLapok = new QTabWidget(splitter);
    pcLapok->setObjectName(QStringLiteral("pcLapok"));
    auto* normak = new QWidget(pcLapok);
    auto* normakLayout = new QVBoxLayout(normak);
    sgNormak = new TCustomSuperGrid(normak);
    sgNormak->setObjectName(QStringLiteral("sgNormak"));
    sgNormak->SetColCount(columns_->Count());
    // Grid column n is column n of columns_. The rest of the window relies on this when it uses an
    // IndexOf result as a grid column.
    for (int n = 0; n < columns_->Count(); ++n) {
        const TAnyagnormaTetel& definition = columns_->GetItem(n);
        TSuperGridColumn& column = sgNormak->Columns()[n];
        column.SetCaption(definition.Caption);
        column.SetWidth(definition.Width);
        column.Alignment = definition.RightAligned ? Qt::AlignRight : Qt::AlignLeft;
        column.ValueType = definition.ValueType;
        column.ValueDec = definition.Decimals;
        column.EditEnabled = definition.Editable;
        // Container columns take names from a list and no typed text; the empty first entry lets
        // the user clear the cell.
        if (definition.Field == u"indexa" || definition.Field == u"indexr") {
            QListWidget names;
            term_->FillIconList(names, 0);
            QStringList items{QString()};
            for (int i = 0; i < names.count(); ++i)
                items << names.item(i)->text();
            column.Items = items;
            column.DropDownEnabled = true;
            column.EditEnabled = false;
        }
        if (definition.Field == u"kod")
            column.MaxLength = 8;
    }
    sgNormak->setContextMenuPolicy(Qt::ActionsContextMenu);
    sgNormak->addActions({acTetelUj, acTetelModosit, acTetelTorol, acTetelLista, acRendben, acPardon, acBeillesztes});
    normakLayout->addWidget(sgNormak, 1);
    auto* itemButtons = new QHBoxLayout;
    button(itemButtons, QStringLiteral("&Új"), acTetelUj);
    button(itemButtons, QStringLiteral("&Módosít"), acTetelModosit);
    button(itemButtons, QStringLiteral("&Töröl"), acTetelTorol);
    button(itemButtons, QStringLiteral("&Lista..."), acTetelLista);
    button(itemButtons, QStringLiteral("&Rendben"), acRendben);
    button(itemButtons, QStringLiteral("&Pardon"), acPardon);
    normakLayout->addLayout(itemButtons);
    pcLapok->addTab(normak, QStringLiteral("&Normák"));

    // The containers tab needs at least one of the two columns. Without it lvKepek is not created,
    // so UpdateActions and RefreshContainers test the pointers first.
    const bool issue = columns_->IndexOf(QStringLiteral("indexa")) >= 0;
    const bool order = columns_->IndexOf(QStringLiteral("indexr")) >= 0;
    if (issue || order) {
        auto* containers = new QWidget(pcLapok);
        auto* containersLayout = new QHBoxLayout(containers);
        lvKepek = new QListWidget(containers);
        lvKepek->setObjectName(QStringLiteral("lvKepek"));
        term_->FillIconList(*lvKepek, 0);
        auto* uses = new QTabWidget(containers);
        if (issue) {
            lvAnyagkiadas = new QListWidget(uses);
            lvAnyagkiadas->setObjectName(QStringLiteral("lvAnyagkiadas"));
            uses->addTab(lvAnyagkiadas, QStringLiteral("&Anyagkiadás"));
        }
        if (order) {
            lvRendeles = new QListWidget(uses);
            lvRendeles->setObjectName(QStringLiteral("lvRendeles"));
            uses->addTab(lvRendeles, QStringLiteral("&Rendelés"));
        }
        containersLayout->addWidget(lvKepek);
        containersLayout->addWidget(uses, 1);
        // K belongs to "&Karbantartó" of the menu bar.
        pcLapok->addTab(containers, QStringLiteral("K&onténerek"));
        connect(lvKepek, &QListWidget::itemDoubleClicked, this, [this, uses](QListWidgetItem* picked) {
            if ((mode_ != NewBom && mode_ != ModifyBom) || sgNormak->Row() < kFirstRow)
                return;
            // The open tab decides which of the two fields the picked name goes to.
            const bool toIssue = uses->currentWidget() == lvAnyagkiadas;
            const int column = columns_->IndexOf(toIssue ? QStringLiteral("indexa") : QStringLiteral("indexr"));
            if (column >= 0)
                sgNormak->SetCell(column, sgNormak->Row(), picked->text());
            RefreshContainers();
        });
    }
    splitter->addWidget(left);
    splitter->addWidget(pcLapok);
    layout->addWidget(splitter, 1);
    sbModosito = new QLabel(this);
    sbModosito->setObjectName(QStringLiteral("sbModosito"));
    layout->addWidget(sbModosito);

    connect(acFejUj, &QAction::triggered, this, [this] { Guarded([this] { HeaderNew(); }); });
    connect(acFejModosit, &QAction::triggered, this, [this] { Guarded([this] { HeaderModify(); }); });
    connect(acFejTorol, &QAction::triggered, this, [this] { Guarded([this] { HeaderDelete(); }); });
    connect(acKereses, &QAction::triggered, this, [this] {
        QString text;
        if (AskText(QStringLiteral("Keresés"), QStringLiteral("Cikk-kód:"), text))
            SearchCode(text.left(8));
    });
    connect(acSzurok, &QAction::triggered, this, [this] { FilterDialog(); });
    connect(acJellemzok, &QAction::triggered, this, [this] {
        std::vector<TBomNodeRecord> roots;
        // The roots in the tree, as filtered, with their sub-assemblies left out.
        for (int row = 0; row < Tree->rowCount(); ++row)
            roots.push_back(*Tree->Record(Tree->index(row, 0)));
        ShowCharacteristicsList(this, *man_, *term_, *columns_, roots);
    });
    connect(acNormaLista, &QAction::triggered, this, [this] { NormaList(); });
    connect(acMasolas, &QAction::triggered, this, [this] { Copy(); });
    connect(acTetelUj, &QAction::triggered, this, [this] { Guarded([this] { ItemNew(); }); });
    connect(acTetelModosit, &QAction::triggered, this, [this] { ItemModify(); });
    connect(acTetelTorol, &QAction::triggered, this, [this] { ItemDelete(); });
    connect(acTetelLista, &QAction::triggered, this, [this] { Guarded([this] { ItemList(); }); });
    connect(acRendben, &QAction::triggered, this, [this] { Save(); });
    connect(acPardon, &QAction::triggered, this, [this] { Cancel(); });
    connect(acBeillesztes, &QAction::triggered, this, [this] { Guarded([this] { Paste(); }); });
    connect(acKilepes, &QAction::triggered, this, &QWidget::close);
    connect(acKarbantarto, &QAction::triggered, this, [this] { Guarded([this] { Maintenance(); }); });
    connect(vtNormak->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Outside Browse the grid belongs to the edit, and a moved current node must not overwrite
        // it.
        if (mode_ == Browse)
            Guarded([this] { Focused(); });
    });
    connect(vtNormak, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // A missing article raises out of fetchMore; Guarded turns that into a message.
        Guarded([this, &index] {
            if (Tree->canFetchMore(index))
                Tree->fetchMore(index);
        });
    });
    // Only a cell the user has changed is checked when it is left: leaving a
    // code unchanged must not reset its row.
    connect(sgNormak, &QTableWidget::cellChanged, this, [this](int row, int col) {
        // The signal counts data rows from 0 and the grid's own calls count the caption row first,
        // so signal row 0 is stored as row 1. While checking_ is set the code writes the cells and
        // nothing is marked.
        if (!checking_)
            edited_ = {col, row + kFirstRow};
    });
    sgNormak->OnCellExit = [this](int col, int row) {
        // The check needs a mode other than Browse and the very cell marked in edited_; otherwise
        // leaving is allowed.
        if (checking_ || mode_ == Browse || row < kFirstRow || col < 0 || edited_ != QPoint(col, row))
            return true;
        // The mark is used up before the check, so the cell is checked again only after it is
        // marked anew.
        edited_ = QPoint(-1, -1);
        // CellEdited works on a copy of the whole row and may change other cells of it. If it
        // raises, the grid has not been written yet and keeps the typed text.
        QStringList cells;
        for (int n = 0; n < columns_->Count(); ++n)
            cells << sgNormak->GetCell(n, row);
        bool kept = true;
        checking_ = true;
        try {
            bom::TBomGridRows(*man_, *term_, *columns_, priceKind_).CellEdited(cells, col);
            for (int n = 0; n < columns_->Count(); ++n)
                sgNormak->SetCell(n, row, cells[n]);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
            kept = false;
        }
        checking_ = false;
        RefreshContainers();
        return kept;
    };
    // A new row only below a row with an article code; it takes the defaults.
    sgNormak->OnNewBegin = [this](int, int row) {
        const int code = columns_->IndexOf(QStringLiteral("kod"));
        if (row > kFirstRow && code >= 0 && sgNormak->GetCell(code, row - 1).trimmed().isEmpty())
            return false;
        const QStringList cells = bom::TBomGridRows(*man_, *term_, *columns_, priceKind_).NewRow();
        // The defaults must not count as user edits.
        checking_ = true;
        for (int n = 0; n < columns_->Count(); ++n)
            sgNormak->SetCell(n, row, cells[n]);
        checking_ = false;
        return true;
    };
    vtNormak->installEventFilter(this);
    sgNormak->installEventFilter(this);

    filterDialog_ = new TfrmAnyagnormaSzuro(this);
    // The price kind travels with the window placement; closeEvent writes it as an int of the same
    // size. Numbers outside 1 to 8 are ignored: entry 0 is checked already, and the others have no
    // action among the nine.
    int savedKind = 0;
    LoadFormPlacement(this, &savedKind, sizeof savedKind);
    if (savedKind > 0 && savedKind < 9) {
        priceKind_ = savedKind;
        agArak->actions()[savedKind]->setChecked(true);
    }
    resize(900, 520);
    // Sets the first enabled states; the buttons follow through the changed signal.
    SetMode(Browse);
}

TfrmAnyagnorma::~TfrmAnyagnorma() = default;

void TfrmAnyagnorma::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    // Waits for the event loop, so the showing of the window is finished before the progress form
    // comes up. A stopped load closes the window.
    QTimer::singleShot(0, this, [this] {
        if (!LoadTree())
            close();
    });
}

void TfrmAnyagnorma::closeEvent(QCloseEvent* event)
{
    // Refuses to close while loading or editing, so open changes are ended by Save or Cancel.
    if (mode_ != Browse) {
        event->ignore();
        return;
    }
    // Takes over the widths the user dragged; the destructor of columns_ writes them to the
    // settings.
    for (int n = 0; n < columns_->Count(); ++n)
        columns_->SetWidth(n, sgNormak->columnWidth(n));
    int kind = priceKind_;
    SaveFormPlacement(this, &kind, sizeof kind);
    QDialog::closeEvent(event);
}

bool TfrmAnyagnorma::eventFilter(QObject* watched, QEvent* event)
{
    // While editing, focus in the tree does not switch the commands back to the header ones; focus
    // in the grid counts in any mode.
    if (event->type() == QEvent::FocusIn && (mode_ == Browse || watched == sgNormak)) {
        const bool tree = watched == vtNormak;
        if (tree != treeActive_) {
            treeActive_ = tree;
            UpdateActions();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmAnyagnorma::LoadTree()
{
    SetMode(Loading);
    Tree->Clear();
    const bool completed = LoadBomTree(this, filter_, [this](const TBomNodeRecord& node) { Tree->AddRoot(node); });
    // Must precede the return: closeEvent refuses in Loading mode, and the callers close the
    // window after false.
    mode_ = Browse;
    if (!completed)
        return false;
    treeActive_ = true;
    SelectNode(Tree->index(0, 0));
    vtNormak->setFocus();
    SetMode(Browse);
    // With no root in the tree no node change fires, and this call still puts up the blank row.
    Guarded([this] { FillGrid(); });
    return true;
}

void TfrmAnyagnorma::SetMode(TMode mode)
{
    mode_ = mode;
    // Indexed by the mode's number, so the order must match TMode. Browse has no text here and
    // takes caption_ alone.
    static const char* const captions[] = {nullptr, "%1 - Az anygnormák kigyűjtése", "%1 - Új anyagnorma rögzítése",
                                           "%1 - Anyagnorma módosítás"};
    setWindowTitle(mode == Browse ? caption_ : QString::fromUtf8(captions[mode]).arg(caption_));
    // ShowRows reads this state to decide on bold totals, so the mode is set before the grid is
    // filled.
    sgNormak->SetReadOnly(mode == Browse || mode == Loading);
    UpdateActions();
}

void TfrmAnyagnorma::UpdateActions()
{
    const bool b = FocusedHasItems();
    // User number 0 is the one who may delete headers and run the maintenance.
    const bool supervisor = PrgIni().UserNumber == 0;
    const int code = columns_->IndexOf(QStringLiteral("kod"));
    const bool firstHasCode = code >= 0 && sgNormak->RowCount() > kFirstRow
                              && !sgNormak->GetCell(code, kFirstRow).trimmed().isEmpty();
    const bool editing = mode_ == NewBom || mode_ == ModifyBom;
    const bool browse = mode_ == Browse;
    // A zero first byte of kod means nothing has been copied.
    const bool pasteable = !treeActive_ && copy_.kod[0] != '\0' && (browse || editing);
    // A disabled tree keeps the user from moving the current node during editing; Save takes its
    // key from that node.
    vtNormak->setEnabled(browse);
    acFejUj->setEnabled(browse && treeActive_);
    acFejTorol->setEnabled(browse && supervisor && treeActive_ && b);
    acFejModosit->setEnabled(browse && Sysr().karbanmod && treeActive_ && b);
    acJellemzok->setEnabled(browse && Sysr().karbanmod && treeActive_ && b);
    acSzurok->setEnabled(browse && Sysr().cikkfield && treeActive_);
    acTetelUj->setEnabled(editing || (browse && !treeActive_ && b));
    acTetelModosit->setEnabled(browse && !treeActive_ && (b || !Sysr().karbanmod) && firstHasCode);
    acTetelTorol->setEnabled(editing);
    acTetelLista->setEnabled(editing);
    acRendben->setEnabled(editing);
    if (lvKepek)
        lvKepek->setEnabled(editing);
    acPardon->setEnabled(mode_ != Loading);
    acKereses->setEnabled(browse);
    acKilepes->setEnabled(browse);
    acMasolas->setEnabled(browse && treeActive_ && b);
    acBeillesztes->setEnabled(pasteable);
    acKarbantarto->setEnabled(browse && supervisor && Current().isValid());
    acNormaLista->setEnabled(mode_ != Loading);
    agArak->setEnabled(mode_ != Loading);
}

QModelIndex TfrmAnyagnorma::Current() const
{
    const QModelIndex index = vtNormak->currentIndex();
    // Column 0 whatever column was clicked, as the model hangs children on column 0.
    return index.isValid() ? index.siblingAtColumn(0) : index;
}

QByteArray TfrmAnyagnorma::CurrentKey() const
{
    const TBomNodeRecord* node = Tree->Record(Current());
    // An empty key means no current node; FillGrid then shows a blank row.
    return node ? BomKey(node->kod, node->varia) : QByteArray();
}

bool TfrmAnyagnorma::FocusedHasItems() const { return Tree->HasItems(Current()); }

void TfrmAnyagnorma::SelectNode(const QModelIndex& index)
{
    // In Browse this alone refills the grid, through currentChanged, if the current node changes.
    vtNormak->setCurrentIndex(index);
    if (index.isValid())
        vtNormak->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmAnyagnorma::Focused()
{
    FillGrid();
    UpdateActions();
}

void TfrmAnyagnorma::ShowRows(const std::vector<QStringList>& rows, int itemRows)
{
    // The border between items and totals. GridRows stops at it, EnterEditing cuts the grid there,
    // and the commands that add or remove a row must move it.
    itemRows_ = itemRows;
    // The rows first: a fill adds none.
    sgNormak->SetRowCount(kFirstRow + int(rows.size()));
    sgNormak->BeginFill();
    for (size_t r = 0; r < rows.size(); ++r)
        for (int n = 0; n < columns_->Count(); ++n)
            sgNormak->SetCell(n, kFirstRow + int(r), rows[r][n]);
    sgNormak->EndFill();
    // A row kept from the last fill may have been a total row.
    const bool boldTotals = sgNormak->ReadOnly() && sgNormak->RowCount() > 2;
    // With three items and one total the grid has five rows, the caption among them: rows 1 to 3
    // stay plain and row 4 turns bold.
    for (int r = kFirstRow; r < sgNormak->RowCount(); ++r)
        sgNormak->SetRowBold(r, boldTotals && r >= kFirstRow + itemRows_);
}

void TfrmAnyagnorma::FillGrid()
{
    TWaitCursor wait;
    // Emptied first, so no earlier name stays when the node has no header record.
    sbModosito->clear();
    bom::TBomGridRows grid(*man_, *term_, *columns_, priceKind_);
    const QByteArray key = CurrentKey();
    int items = 0;
    // Without a node one row of defaults is shown and counted as an item; otherwise Rows reports
    // the number of items through its second argument.
    const std::vector<QStringList> rows =
        key.isEmpty() ? std::vector<QStringList>{grid.NewRow()} : grid.Rows(key, items);
    ShowRows(rows, key.isEmpty() ? 1 : items);
    RefreshContainers();
    schema::STRFEJ_Record header;
    if (!key.isEmpty() && TBomWalk(man_->Strfej(), man_->Strtet()).ReadHeader(key, header)) {
        schema::USERSNAM_Record user{};
        uint8_t userKey[255] = {};
        // Held as a 32-bit value so that the four bytes copied into the key are the whole number.
        const int32_t id = header.felh;
        std::memcpy(userKey, &id, 4);
        man_->Usersnam()->DataLen = sizeof user;
        const QString name = man_->Usersnam()->btrv(engine::op::kGetEqual, &user, 0, userKey)
                                 ? FromCp1250(QByteArrayView(user.hosszunev, 40)).trimmed()
                                 : QString();
        sbModosito->setText(QStringLiteral("Módosította: %1 [%2]").arg(name).arg(header.felh));
    }
}

std::vector<QStringList> TfrmAnyagnorma::GridRows() const
{
    std::vector<QStringList> rows;
    // Total rows are left out, since these rows go to SaveRows.
    for (int r = kFirstRow; r < kFirstRow + itemRows_ && r < sgNormak->RowCount(); ++r) {
        QStringList cells;
        for (int n = 0; n < columns_->Count(); ++n)
            cells << sgNormak->GetCell(n, r);
        rows.push_back(cells);
    }
    return rows;
}

void TfrmAnyagnorma::RefreshContainers()
{
    const int code = columns_->IndexOf(QStringLiteral("kod"));
    const int name = columns_->IndexOf(QStringLiteral("nev"));
    const auto fill = [&](QListWidget* list, const QString& field) {
        if (!list)
            return;
        list->clear();
        const int column = columns_->IndexOf(field);
        int last = 0;
        // Finds the last row with a code. Blank rows before it still get an entry, so entry n
        // belongs to grid row n + 1: codes in rows 1 and 3 give three entries.
        for (int r = kFirstRow; r < sgNormak->RowCount(); ++r)
            if (code >= 0 && !sgNormak->GetCell(code, r).trimmed().isEmpty())
                last = r;
        for (int r = kFirstRow; r <= last; ++r) {
            auto* entry = new QListWidgetItem(name >= 0 ? sgNormak->GetCell(name, r) : QString(), list);
            const QString container = column >= 0 ? sgNormak->GetCell(column, r) : QString();
            // The cell holds the container's name, so the icon is found by comparing texts; an
            // unknown name gets none.
            for (int i = 0; lvKepek && i < lvKepek->count(); ++i)
                if (!container.isEmpty() && lvKepek->item(i)->text() == container)
                    entry->setIcon(lvKepek->item(i)->icon());
        }
        if (list->count() > 0)
            list->setCurrentRow(0);
    };
    fill(lvAnyagkiadas, QStringLiteral("indexa"));
    fill(lvRendeles, QStringLiteral("indexr"));
}

void TfrmAnyagnorma::EnterEditing(TMode mode)
{
    // UpdateActions reads this inside SetMode, so it is set first.
    treeActive_ = false;
    // Editing shows no total rows.
    sgNormak->SetRowCount(kFirstRow + itemRows_);
    SetMode(mode);
    sgNormak->setFocus();
    sgNormak->MoveTo(0, kFirstRow);
}

void TfrmAnyagnorma::HeaderNew()
{
    TBomHeaderEntry entry;
    if (!NewBomHeader(*man_, this, entry))
        return;
    // Kept until Save, which hands the name and the kind to SaveBom.
    newHeader_ = entry;
    beforeNew_ = Current();
    TBomNodeRecord node{};
    // Padded with blanks to the full eight bytes; the same bytes serve as the article key below.
    std::memcpy(node.kod, entry.Code.leftJustified(8, ' ', true).constData(), 8);
    node.varia = uint8_t(entry.Variant);
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, node.kod, 8);
    man_->Ctorzs()->DataLen = sizeof article;
    if (man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key))
        std::memcpy(node.cnev, article.cnev, 40);
    else
        std::memset(node.cnev, ' ', 40);
    const QByteArray name = ToCp1250(entry.Name).leftJustified(20, ' ', true);
    std::memcpy(node.nev, name.constData(), 20);
    std::memset(node.mee, ' ', 2);
    created_ = Tree->AddRoot(node);
    // Still in Browse, so this fills the grid for the new key; ShowRows after it puts the starting
    // row in place.
    SelectNode(created_);
    ShowRows({bom::TBomGridRows(*man_, *term_, *columns_, priceKind_).NewRow()}, 1);
    EnterEditing(NewBom);
}

void TfrmAnyagnorma::HeaderModify()
{
    const TBomNodeRecord* node = Tree->Record(Current());
    if (!node)
        return;
    int kind = 0;
    QString name;
    if (!ModifyBomHeader(*man_, this, QByteArray(node->kod, 8), node->varia, kind, name))
        return;
    Tree->SetVariantName(Current(), name);
    // The key holds the code and the variant number, so the new name does not change it.
    bom::UpdateBomHeader({man_->Strfej(), man_->Strtet(), man_->Strter()}, CurrentKey(), name, kind);
}

void TfrmAnyagnorma::HeaderDelete()
{
    const QModelIndex current = Current();
    // The command works on roots; a sub-assembly shown below another node is not deleted from
    // there.
    if (!current.isValid() || current.parent().isValid())
        return;
    if (PrfStd().MessageBox(QStringLiteral("Törölhető?"), mtConfirmation, mbYes | mbNo, 1) != mrYes)
        return;
    // Before the tree is touched: if this raises, the node stays.
    bom::DeleteBom({man_->Strfej(), man_->Strtet(), man_->Strter()}, CurrentKey());
    const int row = current.row();
    // The node that moves up takes the selection: of five roots, deleting row 2 selects the new
    // row 2 and deleting row 4 selects row 3. A lone root gives -1 and no selection.
    const int next = row + 1 < Tree->rowCount() ? row : row - 1;
    Tree->RemoveRoot(row);
    SelectNode(next >= 0 ? Tree->index(next, 0) : QModelIndex());
    FillGrid();
    UpdateActions();
}

void TfrmAnyagnorma::SearchCode(const QString& text)
{
    // The first root whose code begins with the text is selected. Case counts, children are not
    // searched, and with no hit or an empty text the selection stays.
    const QByteArray wanted = ToCp1250(text);
    for (int row = 0; row < Tree->rowCount(); ++row) {
        const TBomNodeRecord* node = Tree->Record(Tree->index(row, 0));
        if (!wanted.isEmpty() && QByteArray(node->kod, 8).startsWith(wanted)) {
            SelectNode(Tree->index(row, 0));
            return;
        }
    }
}

void TfrmAnyagnorma::ItemNew()
{
    // Goes into editing first, which removes the totals, so the new row lands among the items.
    if (mode_ == Browse)
        EnterEditing(ModifyBom);
    const int before = sgNormak->RowCount();
    sgNormak->InsertRow(sgNormak->Row() >= kFirstRow ? sgNormak->Row() : -1);
    // Counted from the grid, because OnNewBegin can refuse the row.
    itemRows_ += sgNormak->RowCount() - before;
}

void TfrmAnyagnorma::ItemModify()
{
    if (mode_ == Browse)
        EnterEditing(ModifyBom);
}

void TfrmAnyagnorma::ItemDelete()
{
    const int row = sgNormak->Row();
    if (row < kFirstRow)
        return;
    // The last item row is reset to the defaults and not removed, so the grid keeps a row to type
    // in.
    if (itemRows_ <= 1) {
        const QStringList cells = bom::TBomGridRows(*man_, *term_, *columns_, priceKind_).NewRow();
        checking_ = true;
        for (int n = 0; n < columns_->Count(); ++n)
            sgNormak->SetCell(n, row, cells[n]);
        checking_ = false;
    } else {
        sgNormak->RemoveRow(row);
        --itemRows_;
    }
    RefreshContainers();
}

void TfrmAnyagnorma::ItemList()
{
    const int row = sgNormak->Row();
    const int col = sgNormak->Col();
    if (row < kFirstRow || col < 0)
        return;
    const QString field = columns_->GetItem(col).Field;
    // In the varia column the variants of the row's own article are offered; the code is the one
    // in the grid, saved or not.
    if (field == u"varia") {
        const int code = columns_->IndexOf(QStringLiteral("kod"));
        const int current = int(TPrfStdNumbers::StrToNum(sgNormak->GetCell(col, row)));
        sgNormak->SetCell(col, row,
                          QString::number(PickBomVariant(*man_, this, ToCp1250(sgNormak->GetCell(code, row)), current)));
        return;
    }
    if (field != u"kod")
        return;
    // Built at the first use and kept for later calls.
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->TopFile = man_->Ctorzs();
        articleList_->OnFilter = [this](uint8_t kind) {
            if (kind != TLstd::lsData)
                return kind != TLstd::lsSelected;
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            return article->stat != 0 && article->isz == 5;
        };
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            const int code = columns_->IndexOf(QStringLiteral("kod"));
            const int row = sgNormak->Row();
            sgNormak->SetCell(code, row, FromCp1250(QByteArrayView(article->ckod, 8)).trimmed());
            // Marked by hand, so OnCellExit checks the row even if the same code was picked and
            // the cell did not change.
            edited_ = QPoint(code, row);
            sgNormak->OnCellExit(code, row);
            sgNormak->setFocus();
        };
    }
    articleList_->Execute(this);
}

void TfrmAnyagnorma::Save()
{
    if (mode_ != NewBom && mode_ != ModifyBom)
        return;
    // The cell being edited counts.
    if (sgNormak->EditorOpen())
        sgNormak->ShowEditor(false);
    // A changed cell that was not left yet is checked now, since the check may still alter other
    // cells of the row.
    sgNormak->OnCellExit(sgNormak->Col(), sgNormak->Row());
    const int code = columns_->IndexOf(QStringLiteral("kod"));
    if (code < 0 || sgNormak->GetCell(code, kFirstRow).trimmed().isEmpty()) {
        PrfStd().MessageBox(QStringLiteral("A rögzítéshez legalább egy tétel szükséges!"), mtWarning, mbOK, 0);
        return;
    }
    try {
        bom::TBomGridRows grid(*man_, *term_, *columns_, priceKind_);
        // SaveRows has finished before SaveBom is entered, so rows that it rejects reach no table.
        bom::SaveBom({man_->Strfej(), man_->Strtet(), man_->Strter()}, CurrentKey(),
                     {newHeader_.Name, newHeader_.Kind}, grid.SaveRows(GridRows()));
    } catch (const Exception& error) {
        // Nothing was written: the rows stay for another try.
        PrfStd().Alert(error.Message());
        return;
    }
    treeActive_ = true;
    // The grid turns read-only before the fill, so the totals come back in bold.
    SetMode(Browse);
    vtNormak->setFocus();
    Guarded([this] { FillGrid(); });
    UpdateActions();
}

void TfrmAnyagnorma::Cancel()
{
    if (mode_ == Browse) {
        close();
        return;
    }
    if (mode_ == NewBom) {
        // The node goes while mode_ is still NewBom, so currentChanged does not fill the grid in
        // between.
        if (created_.isValid())
            Tree->RemoveRoot(created_.row());
        // The node that was current before, or the first root if there was none.
        SelectNode(beforeNew_.isValid() ? QModelIndex(beforeNew_) : Tree->index(0, 0));
    }
    treeActive_ = true;
    SetMode(Browse);
    vtNormak->setFocus();
    Guarded([this] { FillGrid(); });
    UpdateActions();
}

void TfrmAnyagnorma::Copy()
{
    // A copy of the record, so it outlasts a reload of the tree. The items are read when they are
    // pasted, not now.
    if (const TBomNodeRecord* node = Tree->Record(Current()))
        copy_ = *node;
}

void TfrmAnyagnorma::Paste()
{
    // Pasting onto a plain item would make a header of variant 0: refused.
    if (!FocusedHasItems()) {
        PrfStd().MessageBox(QStringLiteral("Csak anyagnormába lehet beilleszteni!"), mtWarning, mbOK, 0);
        return;
    }
    const std::vector<QStringList> rows =
        bom::TBomGridRows(*man_, *term_, *columns_, priceKind_).ItemRows(BomKey(copy_.kod, copy_.varia));
    if (rows.empty())
        return;
    // Replaces the grid's rows. ShowRows goes first because EnterEditing sizes the grid by
    // itemRows_.
    ShowRows(rows, int(rows.size()));
    // A new bill of materials stays new, so Cancel still removes its node.
    EnterEditing(mode_ == NewBom ? NewBom : ModifyBom);
    RefreshContainers();
}

void TfrmAnyagnorma::SetPriceKind(int kind)
{
    priceKind_ = kind;
    agArak->actions()[kind]->setChecked(true);
    // A refill during editing would discard the unsaved rows; the new kind then counts from the
    // next cell check on.
    if (mode_ == Browse)
        Guarded([this] { FillGrid(); });
    UpdateActions();
}

void TfrmAnyagnorma::Maintenance()
{
    TWaitCursor wait;
    bom::MendDivisors(man_->Strtet());
    // The grid shows values read before the mending, so it is read again.
    FillGrid();
}

void TfrmAnyagnorma::NormaList()
{
    const TBomNodeRecord* node = Tree->Record(Current());
    if (!node)
        return;
    // The last two names go in with one arg call, so a percent mark in the first is not taken for
    // the place of the second.
    const QString title = QStringLiteral("%1 (%2) - %3 / %4")
                              .arg(FromCp1250(QByteArrayView(node->kod, 8)).trimmed())
                              .arg(node->varia)
                              .arg(FromCp1250(QByteArrayView(node->cnev, 40)).trimmed(),
                                   FromCp1250(QByteArrayView(node->nev, 20)).trimmed());
    // The sheet reads a table's items, and the grid keeps its texts beside
    // them: a hidden table of what the grid shows goes to the sheet.
    QTableWidget shown(sgNormak->DataRowCount(), sgNormak->ColCount(), this);
    shown.hide();
    shown.setObjectName(sgNormak->objectName());
    for (int col = 0; col < sgNormak->ColCount(); ++col) {
        auto* caption = new QTableWidgetItem(sgNormak->Columns()[col].Caption());
        caption->setTextAlignment(sgNormak->Columns()[col].Alignment);
        shown.setHorizontalHeaderItem(col, caption);
        // Rows of the hidden table count from 0, those of the grid from kFirstRow: table row 0
        // takes grid row 1.
        for (int row = 0; row < sgNormak->DataRowCount(); ++row)
            shown.setItem(row, col, new QTableWidgetItem(sgNormak->DisplayText(col, kFirstRow + row)));
    }
    ShowGridSheet(title, shown);
}

void TfrmAnyagnorma::FilterDialog()
{
    // A cancelled dialog leaves the filter and the tree as they were.
    if (!filterDialog_->Execute())
        return;
    filter_ = filterDialog_->Filter();
    // The tree is read anew with the filter; a stopped load closes the window, as the tree may
    // then lack some of the roots.
    if (!LoadTree())
        close();
}

QWidget* CreateAnyagnorma(QWidget* owner)
{
    try {
        return new TfrmAnyagnorma(owner ? owner->window() : nullptr);
    } catch (const Exception& error) {
        // The owner comes back when the constructor raises, so a result equal to owner means that
        // no window was made.
        PrfStd().Alert(error.Message());
        return owner;
    }
}
