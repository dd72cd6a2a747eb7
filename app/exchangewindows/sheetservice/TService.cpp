/*
 * Shows a workbook in a dialog and, when opened for the exchange, lets the user link its columns
 * to data items and run the filling. Selecting a whole row sets headerRow_ and builds columns_;
 * dropping or deleting an item changes columns_, and Process hands them to ProcessRows with the
 * chosen keys. columns_ is the shared state: FillTree redraws the tree from it, and a top-level
 * node's position is the index into it. Macros save that layout and bring it back, with TMacroForm
 * listing, deleting and choosing them.
 */
#include "app/exchangewindows/sheetservice/TService.h"

#include "app/exchangewindows/sheetservice/MacroStore.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetFormatDialog.h"
#include "base/sheetview/TSheetView.h"
#include "base/userfields/TCtkiegx.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace sheetservice;

namespace {

// kColumnRole is set on a header's node and holds the sheet's column number, which is not the
// node's index; kKindRole is set on the item's node below it.
const int kColumnRole = Qt::UserRole;
const int kKindRole = Qt::UserRole + 1;

// The hourglass while the window works.
struct TWaitCursor {
    // Qt stacks the override cursors, so each one set must be taken off once; the destructor does
    // this on an early return and on an exception too.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The last byte of a built-in identifier is mostly not printable, so it is shown as a number: the
// byte 12 after "@@" reads "@@12". Field codes are shown as they are.
QString IdText(const QByteArray& id)
{
    if (id.startsWith('@') && id.size() == 3)
        return QString::fromLatin1(id.left(2)) + QString::number(uint8_t(id[2]));
    return QString::fromLatin1(id);
}

} // namespace

TService::TService(QWidget* owner, bool exchange)
    : QDialog(owner), book_(std::make_unique<TF1Book6>()), exchange_(exchange)
{
    setObjectName(QStringLiteral("Service"));
    setWindowTitle(QStringLiteral("Táblázat testreszabása"));
    auto* layout = new QVBoxLayout(this);
    Sheet = new TSheetView(this);
    Sheet->setObjectName(QStringLiteral("WorkBook"));
    book_->SetShowEditBar(true);
    // The view works on book_ through a plain pointer; the dialog keeps the ownership.
    Sheet->SetBook(book_.get());
    auto* middle = new QHBoxLayout;
    middle->addWidget(Sheet, 1);
    layout->addLayout(middle, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    if (exchange_) {
        // Must come before the lines below, as it creates Panel and the three buttons. Position 0
        // of the button row is the stretch, so positions 1 to 3 put them before BtnRendben and
        // BtnPardon.
        BuildExchange();
        middle->addWidget(Panel);
        buttons->insertWidget(1, BtnBeolvas);
        buttons->insertWidget(2, BtnFeldolg);
        buttons->insertWidget(3, BtnKiir);
        // F10 is the processing's here: nothing goes back to a caller.
        BtnRendben->hide();
    }
    resize(exchange_ ? 1100 : 900, 600);
}

TService::~TService() = default;

// The book is copied through its blob, so the dialog edits a copy and the caller's book changes
// only through CopyWorkBookTo. The view is given the book again after its content has been
// replaced.
void TService::SetWorkBook(const TF1Book6& book)
{
    book_->ReadFromBlob(book.WriteToBlob());
    Sheet->SetBook(book_.get());
}

void TService::CopyWorkBookTo(TF1Book6& book) const { book.ReadFromBlob(book_->WriteToBlob()); }

void TService::BuildExchange()
{
    // The record files have to be open before the lists are filled, because AddUserFieldItems
    // reads the field definitions from them.
    data_ = std::make_unique<TEx01DM>();
    macros_ = std::make_unique<TMacroStore>();
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAccessibleName(QStringLiteral("A lista formázása"));
    auto* panel = new QVBoxLayout(Panel);
    panel->setContentsMargins(0, 0, 0, 0);
    Lists = new QTabWidget(Panel);
    Lists->setObjectName(QStringLiteral("Lists"));
    // One row for each tab. The list and key columns hold the addresses of the window's own
    // pointers, which the loop fills in while it creates the widgets.
    const struct {
        const char* tab;
        const char* keyLabel;
        TItemKind kind;
        QListWidget** list;
        QComboBox** key;
        const char* listName;
        const char* keyName;
    } tabs[] = {{"&Cikk", "Kód:", ItemArticle, &CikkList, &CikkKod, "CikkList", "CikkKod"},
                {"B&izonylatok", "Kód.:", ItemVoucher, &BizList, &BizKod, "BizList", "BizKod"},
                {"&Partner", "Kód:", ItemPartner, &PartnerList, &PartnerKod, "PartnerList", "PartnerKod"}};
    for (const auto& t : tabs) {
        auto* page = new QWidget(Lists);
        auto* box = new QVBoxLayout(page);
        auto* keyRow = new QHBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(t.keyLabel), page);
        *t.key = new QComboBox(page);
        (*t.key)->setObjectName(QString::fromLatin1(t.keyName));
        label->setBuddy(*t.key);
        keyRow->addWidget(label);
        keyRow->addWidget(*t.key, 1);
        box->addLayout(keyRow);
        *t.list = new QListWidget(page);
        (*t.list)->setObjectName(QString::fromLatin1(t.listName));
        const QStringList& items = BuiltInItems(t.kind);
        for (int i = 0; i < items.size(); ++i) {
            auto* item = new QListWidgetItem(items[i], *t.list);
            // The identifier goes with the item, so FillTree and DropItem work by it and not by
            // the caption. The built-in items come first, hence their row equals their index; the
            // user fields follow.
            item->setData(Qt::UserRole, BuiltInId(i));
        }
        AddUserFieldItems(*t.list, t.kind);
        box->addWidget(*t.list, 1);
        // Enter on an item drops it on the column chosen in the tree.
        const TItemKind kind = t.kind;
        // The handler outlives this loop and its table, so it captures copies of the kind and the
        // list pointer, not the table row.
        QListWidget* list = *t.list;
        connect(list, &QListWidget::itemActivated, this, [this, kind, list](QListWidgetItem* item) {
            const QTreeWidgetItem* column = Columns->currentItem();
            // The current node may be the item below a header; the drop is meant for the header,
            // which is the one with an index into columns_. With no current node nothing happens.
            if (column && column->parent())
                column = column->parent();
            if (column)
                DropChosen(Columns->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(column)), kind, list->row(item));
        });
        Lists->addTab(page, QString::fromUtf8(t.tab));
    }
    panel->addWidget(Lists, 1);
    Columns = new QTreeWidget(Panel);
    Columns->setObjectName(QStringLiteral("Columns"));
    Columns->setHeaderHidden(true);
    // With this policy the tree's context menu consists of the actions added to it below.
    Columns->setContextMenuPolicy(Qt::ActionsContextMenu);
    panel->addWidget(Columns, 1);
    Panel->setMinimumWidth(260);

    BtnBeolvas = new TXButton(this);
    BtnBeolvas->setObjectName(QStringLiteral("BtnBeolvas"));
    BtnBeolvas->setText(QStringLiteral("&Beolvasás"));
    BtnFeldolg = new TBtnFeldolg(this);
    BtnKiir = new TXButton(this);
    BtnKiir->setObjectName(QStringLiteral("BtnKiir"));
    BtnKiir->setText(QStringLiteral("&Kiírás"));
    BtnPardon->setText(QStringLiteral("Pardon"));
    connect(BtnBeolvas, &QAbstractButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QString(), PrgIni().DataDir,
            QStringLiteral("All Workbook Files (*.vts *.xls *.txt *.html);;Excel 4, 5/95 97, 2000 (*.xls);;"
                           "Formula One 3/4/5/6 (*.vts);;Tabbed Text (*.txt);;HTML (*.html)"));
        if (!path.isEmpty())
            ReadWorkbook(path);
    });
    connect(BtnFeldolg, &QAbstractButton::clicked, this, [this] { Process(); });
    connect(BtnKiir, &QAbstractButton::clicked, this, [this] {
        QString selected;
        const QStringList filters = sheetfilters::DialogFilters();
        // readFilter_ counts from 1, the list from 0. value gives an empty string for a position
        // outside the list, so no filter is then preselected.
        selected = filters.value(readFilter_ - 1);
        const QString path = QFileDialog::getSaveFileName(this, QString(), readPath_, filters.join(QStringLiteral(";;")), &selected);
        // Back to counting from 1: the first filter becomes 1, and a filter text not in the list
        // becomes 0.
        if (!path.isEmpty())
            WriteWorkbook(path, int(filters.indexOf(selected)) + 1);
    });

    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("F&unkciók"));
    functions->setObjectName(QStringLiteral("MnuFunkciok"));
    MnuTorles = functions->addAction(QStringLiteral("Törlés"));
    MnuTorles->setObjectName(QStringLiteral("MnuTorles"));
    MnuTorles->setShortcut(Qt::Key_Delete);
    // Limits the Delete key to the tree having the focus; with a wider context it would also take
    // an item off a column while the user deletes in the sheet.
    MnuTorles->setShortcutContext(Qt::WidgetShortcut);
    Columns->addAction(MnuTorles);
    MnuMakrok = functions->addAction(QStringLiteral("Makrók"));
    MnuMakrok->setObjectName(QStringLiteral("MnuMakrok"));
    MnuUjMakro = functions->addAction(QStringLiteral("Uj Makró"));
    MnuUjMakro->setObjectName(QStringLiteral("MnuUjMakro"));
    Columns->addAction(MnuMakrok);
    Columns->addAction(MnuUjMakro);
    MnuFormazas = bar->addAction(QStringLiteral("Tábázat formázás"));
    MnuFormazas->setObjectName(QStringLiteral("MnuFormazas"));
    MnuFormazas->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    MnuFormazas->setCheckable(true);
    MnuFormazas->setChecked(true);
    connect(MnuFormazas, &QAction::toggled, Panel, &QWidget::setVisible);
    connect(MnuTorles, &QAction::triggered, this, [this] {
        QTreeWidgetItem* node = Columns->currentItem();
        if (!node)
            return;
        if (node->parent())
            node = node->parent();
        const int index = Columns->indexOfTopLevelItem(node);
        // The node's index is checked against columns_ before it is used, as the two are separate
        // containers kept in step only by FillTree.
        if (index < 0 || size_t(index) >= columns_.size())
            return;
        // Only the mark and the identifier are cleared. The old kind and format stay but count for
        // nothing while HasItem is false, and the next drop overwrites them.
        columns_[size_t(index)].HasItem = false;
        columns_[size_t(index)].Id.clear();
        FillTree();
    });
    connect(MnuMakrok, &QAction::triggered, this, [this] { ApplyMacro(); });
    connect(MnuUjMakro, &QAction::triggered, this, [this] { NewMacro(); });
    // The selection is looked at once a click, a drag or a key has made it.
    Sheet->viewport()->installEventFilter(this);
    // Mouse events arrive at the viewport and key events at the view itself, so both are watched.
    Sheet->installEventFilter(this);
}

// Acts on the release, when the selection is complete, and passes the event on, so the sheet still
// handles it.
bool TService::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
        OnSelection();
    return QDialog::eventFilter(watched, event);
}

// A whole row selected (the first range reaching the last column) is the
// header row.
void TService::OnSelection()
{
    int row1, col1, row2, col2;
    // In an empty book the last column is 0 and any one-row selection from column 1 would pass the
    // test below, so it is left out first.
    if (!book_->GetSelection(0, row1, col1, row2, col2) || book_->LastCol() == 0)
        return;
    // With 5 columns in use, row 3 selected from column 1 to 5 becomes the header row, and from 2
    // to 5 it does not. The row already in use is skipped, since reading it again would throw away
    // the items dropped on its columns.
    if (col1 <= 1 && col2 >= book_->LastCol() && row1 == row2 && row1 != headerRow_)
        SetHeaderRow(row1);
}

// Builds columns_ anew, so the items dropped under the former header row are gone, and the chosen
// keys as well.
void TService::SetHeaderRow(int row)
{
    headerRow_ = row;
    columns_ = HeaderColumns(*book_, row);
    for (QComboBox* selector : {CikkKod, BizKod, PartnerKod}) {
        selector->clear();
        for (const TColumn& column : columns_)
            selector->addItem(column.Header, column.Col);
        // Adding the first entry to an empty combo box makes it current, and KeyOf would take that
        // for a chosen key. The user has to choose one.
        selector->setCurrentIndex(-1);
    }
    FillTree();
}

// The user fields of the article's or partner's extension records, when
// their kind is switched on, after the built-in items: captioned with the
// field's caption, identified by its code.
void TService::AddUserFieldItems(QListWidget* list, TItemKind kind)
{
    // Articles and partners each have their own switch; for vouchers this is always false.
    const bool on = kind == ItemArticle ? Sysr().cikkfield : kind == ItemPartner && Sysr().ugyffield;
    if (!on)
        return;
    const TCtkiegx fields(kind == ItemArticle ? data_->Ctkieg() : data_->Utkieg(), nullptr);
    for (int n = 0; n < fields.GetFieldCount(); ++n) {
        // Both buffers are taken over by their full size, not up to a zero byte; the code keeps
        // all three bytes, because the run looks the field up by them.
        char code[3], caption[40];
        fields.GetFieldCode(n, code);
        fields.GetFieldCaption(n, caption);
        auto* item = new QListWidgetItem(FromCp1250(QByteArray(caption, sizeof caption)).trimmed(), list);
        item->setData(Qt::UserRole, QByteArray(code, sizeof code));
    }
}

QListWidget* TService::ListOf(TItemKind kind) const
{
    return kind == ItemArticle ? CikkList : kind == ItemVoucher ? BizList : PartnerList;
}

// Every column gets a top-level node, with or without an item, in the order of columns_; the index
// taken from the tree is valid only because of that. Clearing deletes the old nodes, so no pointer
// to one may be kept across this call.
void TService::FillTree()
{
    Columns->clear();
    for (const TColumn& column : columns_) {
        auto* node = new QTreeWidgetItem(Columns, {column.Header});
        node->setData(0, kColumnRole, column.Col);
        if (!column.HasItem)
            continue;
        QString caption;
        const QListWidget* list = ListOf(column.Kind);
        // Looks the caption up by identifier in the list of the item's kind. An identifier not
        // listed there, such as a macro's field whose kind is switched off, is shown as its raw
        // code.
        for (int i = 0; i < list->count() && caption.isEmpty(); ++i)
            if (list->item(i)->data(Qt::UserRole).toByteArray() == column.Id)
                caption = list->item(i)->text();
        auto* item = new QTreeWidgetItem(node, {caption.isEmpty() ? QString::fromLatin1(column.Id) : caption});
        item->setData(0, kKindRole, int(column.Kind));
        node->setExpanded(true);
    }
}

bool TService::DropChosen(int column, TItemKind kind, int item)
{
    // An occupied column is refused before the dialog opens, so the user is not asked for a format
    // that could not be used.
    if (column < 0 || size_t(column) >= columns_.size() || columns_[size_t(column)].HasItem)
        return false;
    // The dialog formats a blank book of its own, from which the chosen number format is read
    // back. The sheet on the screen keeps its formats until the processing writes the column.
    TF1Book6 hidden;
    TSheetFormatDialog dialog(hidden, TSheetFormatDialog::NumberPage, this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dialog.Apply();
    return DropItem(column, kind, item, hidden.NumberFormat());
}

// column is an index into columns_ and item a row of the list; neither is a sheet position. Both
// are checked, and any refusal leaves the columns and the tree as they were.
bool TService::DropItem(int column, TItemKind kind, int item, const QString& format)
{
    const QListWidget* list = ListOf(kind);
    if (column < 0 || size_t(column) >= columns_.size() || item < 0 || item >= list->count())
        return false;
    const QByteArray id = list->item(item)->data(Qt::UserRole).toByteArray();
    // The namespace has to be named, since the member function of the same name hides the free one
    // here.
    if (!sheetservice::DropItem(columns_[size_t(column)], id, kind, format))
        return false;
    FillTree();
    // FillTree has deleted the node that was current, so the column is selected again and the next
    // command still refers to it.
    Columns->setCurrentItem(Columns->topLevelItem(column));
    return true;
}

// The entries carry the sheet's column numbers. A column not among them, or 0, gives index -1 and
// so no key.
void TService::ChooseKey(QComboBox* selector, int col)
{
    selector->setCurrentIndex(selector->findData(col));
}

// 0 stands for no key, as in TKeyColumns; sheet columns start at 1.
int TService::KeyOf(const QComboBox* selector) const
{
    return selector->currentIndex() < 0 ? 0 : selector->currentData().toInt();
}

void TService::ReadWorkbook(const QString& path)
{
    TWaitCursor wait;
    try {
        fileType_ = book_->Read(path);
    } catch (const EBorvikaException& error) {
        // The function ends here when the reading fails, and the path, the header row and the
        // columns keep their former values.
        PrfStd().Alert(error.Message());
        return;
    }
    readPath_ = path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The filter the save dialog will offer, counted from 1: "prices.xls" gives 2, "prices.txt" 3,
    // "prices.html" or "prices.htm" 5, and any other suffix 1.
    readFilter_ = suffix == QLatin1String("xls") ? 2 : suffix == QLatin1String("txt") ? 3 : suffix.startsWith(QLatin1String("htm")) ? 5 : 1;
    // The old header row belongs to the old content; 0 lets any row of the new book, even one with
    // the same number, be taken as its header.
    headerRow_ = 0;
    columns_.clear();
    FillTree();
    Sheet->SetBook(book_.get());
}

int TService::Process()
{
    // The order must follow the members of TKeyColumns: article, voucher, partner.
    const TKeyColumns keys{KeyOf(CikkKod), KeyOf(BizKod), KeyOf(PartnerKod)};
    if (!keys.Any())
        return 0;
    TWaitCursor wait;
    return ProcessRows(*data_, *book_, keys, columns_);
}

void TService::WriteWorkbook(const QString& path, int filterIndex)
{
    const int type = sheetfilters::SheetFileType(filterIndex);
    // Type 0 means that the filter stands for no file type, and nothing is written.
    if (type == 0)
        return;
    // The name is first fitted to the filter; with the xlsx type a result of "list.xls" then
    // becomes "list.xlsx".
    QString name = sheetfilters::FileNameFor(path, filterIndex);
    // An xlsx workbook is named as one, whatever the old filter's pattern.
    if (type == SheetFileXlsx && QFileInfo(name).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        name += u'x';
    TWaitCursor wait;
    try {
        book_->Write(name, type);
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

void TService::NewMacro(QString name)
{
    // A macro is built around the article's key column, so without one the command does nothing
    // and does not ask for a name.
    const int key = KeyOf(CikkKod);
    if (!key)
        return;
    if (name.isEmpty() && !AskText(QStringLiteral("Uj Makró"), QStringLiteral("A makró neve:"), name))
        return;
    // Cut before the store is asked, so the question about an existing macro is about the very
    // name that will be stored.
    name = name.left(40);
    try {
        // False means that the user declined to replace the macro; the list is then not shown.
        if (!StoreMacroAsked(*macros_, name, MacroOfLayout(*book_, headerRow_, key, columns_)))
            return;
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    // Shows the stored macro in the list; what is chosen here is not applied.
    TMacroForm window(*macros_, this);
    ShowModalScripted(&window);
}

void TService::ApplyMacro(QString name)
{
    if (name.isEmpty()) {
        TMacroForm window(*macros_, this);
        ShowModalScripted(&window);
        name = window.Chosen();
    }
    const TMacro macro = macros_->Read(name);
    // A macro with no key, columns or cells changes nothing: the book, the columns and the header
    // row stay.
    if (macro.KeyCol == 0 && macro.Columns.empty() && macro.Cells.empty())
        return;
    int key = 0;
    columns_ = sheetservice::ApplyMacro(macro, *book_, key);
    // Set along with the columns, so selecting the macro's header row afterwards does not read it
    // again and lose the items just laid on.
    headerRow_ = macro.KeyRow;
    CikkKod->clear();
    for (const TColumn& column : columns_)
        CikkKod->addItem(column.Header, column.Col);
    // key is 0 when the macro gives no key column, and then nothing is selected.
    ChooseKey(CikkKod, key);
    FillTree();
}

TMacroForm::TMacroForm(TMacroStore& store, QWidget* owner) : QDialog(owner), store_(store)
{
    setObjectName(QStringLiteral("MacroForm"));
    setWindowTitle(QStringLiteral("MacroForm"));
    auto* layout = new QVBoxLayout(this);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree, 1);
    auto* buttons = new QHBoxLayout;
    BtnTorles = new TBtnTorol(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnTorles);
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnTorles, &QAbstractButton::clicked, this, [this] {
        if (const QTreeWidgetItem* node = Tree->currentItem()) {
            try {
                // The text of whichever node is current is passed as the name; a detail line's
                // text normally names no macro, and Delete then answers false without removing
                // anything.
                store_.Delete(node->text(0));
            } catch (const Exception& error) {
                PrfStd().Alert(error.Message());
            }
            // The list is read again even after a failed deletion, so it shows what the store
            // really holds.
            TreeUpdate();
        }
    });
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] {
        // Without a current node the button counts as a cancel, so an accepted window has a node
        // for Chosen to read.
        if (Tree->currentItem())
            accept();
        else
            reject();
    });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    TreeUpdate();
    resize(420, 480);
}

void TMacroForm::TreeUpdate()
{
    Tree->clear();
    QTreeWidgetItem* macro = nullptr;
    QString last;
    bool first = true;
    for (const TMacroRecord& r : store_.All()) {
        // The records come in key order, so those of one macro stand together and a change of name
        // starts a new node. first is needed because an empty name would equal the initial value
        // of last and leave macro null.
        if (first || r.Name != last) {
            macro = new QTreeWidgetItem(Tree, {r.Name});
            last = r.Name;
            first = false;
        }
        // The key record is a single line with its column; the other records get a node with
        // details, a cell its entry and a column its identifier and format.
        if (r.Field == QLatin1String("KeyField")) {
            new QTreeWidgetItem(macro, {QStringLiteral("KeyIndex:") + QString::number(r.Col)});
            continue;
        }
        auto* record = new QTreeWidgetItem(macro, {r.Field});
        new QTreeWidgetItem(record, {QStringLiteral("Col:") + QString::number(r.Col)});
        new QTreeWidgetItem(record, {QStringLiteral("Row:") + QString::number(r.Row)});
        if (r.Field == QLatin1String("ExcelField")) {
            new QTreeWidgetItem(record, {QStringLiteral("Entry:") + r.Entry});
        } else {
            new QTreeWidgetItem(record, {QStringLiteral("Kód:") + IdText(r.Id)});
            new QTreeWidgetItem(record, {QStringLiteral("Form:") + r.Format});
        }
    }
}

// Empty unless the window was accepted, so a cancelled window hands no name to ApplyMacro.
QString TMacroForm::Chosen() const
{
    return result() == QDialog::Accepted && Tree->currentItem() ? Tree->currentItem()->text(0) : QString();
}

QWidget* CreateExchangeService(QWidget* owner)
{
    auto* window = new TService(owner, true);
    // The window deletes itself when closed, so the caller must neither delete it nor use the
    // pointer after that. It is returned without being shown.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    return window;
}
