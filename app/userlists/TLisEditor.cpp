/*
 * Builds the editor window of one user list and keeps its column records in step with the tree.
 * Each node has a record in nodes_, keyed by the node's pointer; a change of selection stores the
 * widgets into the record of the node left and loads that of the node entered. Adding, deleting
 * and moving work on the tree, and Columns() walks it to give the flat list used for saving,
 * export and the run. Edits may still sit only in the widgets, so StoreFields has to run before
 * Columns().
 */
#include "app/userlists/TLisEditor.h"

#include "app/userlists/TSpecMezo.h"
#include "app/userlists/TslBflVar.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace userlists;

namespace {

// Pairs the style code kept in a column record with its label. The combo box carries the code as
// item data, so code 5 is found in row 3 whatever the label says. The first entry is also the one
// ShowFields selects for a code not listed here.
const QList<std::pair<int, QString>>& Styles()
{
    static const QList<std::pair<int, QString>> styles = {
        {7, QStringLiteral("Jobbra igazított")}, {6, QStringLiteral("Balra igazított")},
        {8, QStringLiteral("Középre igazított")}, {5, QStringLiteral("Pénz formátum")},
        {4, QStringLiteral("Szám formátum")},    {11, QStringLiteral("Hexadecimális")}};
    return styles;
}

QLineEdit* DisplayOnly(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TListaTree::TListaTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ListaTree"));
    setHeaderHidden(true);
    // The user can't unfold a branch, so every place that adds or moves nodes calls expandAll()
    // afterwards; a closed branch would stay out of reach.
    setItemsExpandable(false);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// Reorders siblings by taking the node out and inserting it again. Its subtree goes with it, and
// its record in nodes_ still belongs to it because the pointer doesn't change.
bool TListaTree::MoveBefore(QTreeWidgetItem* moved, QTreeWidgetItem* target)
{
    // The root has no parent and so can't be moved; a drop on empty space arrives here as a null
    // target.
    if (!moved || !target || moved == target || !moved->parent() || moved->parent() != target->parent())
        return false;
    QTreeWidgetItem* parent = moved->parent();
    parent->takeChild(parent->indexOfChild(moved));
    // The target's index is read only after the node is out. Moving A before C in A, B, C leaves
    // B, C with C at 1, which gives B, A, C; the earlier index 2 would put A behind C.
    parent->insertChild(parent->indexOfChild(target), moved);
    expandAll();
    setCurrentItem(moved);
    return true;
}

void TListaTree::dropEvent(QDropEvent* event)
{
    // Qt's own move would put a node anywhere: only a move among siblings is taken.
    MoveBefore(currentItem(), itemAt(event->position().toPoint()));
    // After a move action Qt's drag code removes the dragged rows itself. IgnoreAction keeps it
    // from deleting the node that MoveBefore has just put back.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

// The order of construction matters: the menu needs the layout, the pages need their tab widget,
// and the tree's signals are connected only when the buttons and nodes they work on exist.
TLisEditor::TLisEditor(QWidget* owner, const TListHeader& header, const QList<TAdatok>& columns)
    : QDialog(owner, Qt::Window), header_(header)
{
    setObjectName(QStringLiteral("LisEditor"));
    setWindowTitle(header.Name);
    // Closing destroys the object, so an editor has to be created with new, and a pointer to it is
    // good only until it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BuildMenu();
    auto* body = new QHBoxLayout;
    ListaTree = new TListaTree(this);
    body->addWidget(ListaTree, 1);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    body->addWidget(Pages, 2);
    layout->addLayout(body);
    BuildPages();

    auto* buttons = new QHBoxLayout;
    BtnUjMezo = new TBtnUj(this);
    BtnUjMezo->setText(QStringLiteral("&Uj mező"));
    BtnTorles = new TBtnTorol(this);
    BtnTorles->setText(QStringLiteral("&Törlés"));
    BtnMentes = new TXButton(this);
    BtnMentes->setText(QStringLiteral("M&entés"));
    BtnFeldolgozas = new TBtnFeldolg(this);
    BtnFeldolgozas->setText(QStringLiteral("&Feldolgozás"));
    BtnPardon = new TBtnPardon(this);
    for (auto [button, name] : {std::pair{BtnUjMezo, "BtnUjMezo"}, std::pair{BtnTorles, "BtnTorles"},
                                std::pair{BtnMentes, "BtnMentes"}, std::pair{BtnFeldolgozas, "BtnFeldolgozas"},
                                std::pair{BtnPardon, "BtnPardon"}}) {
        button->setObjectName(QLatin1String(name));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    connect(BtnUjMezo, &QPushButton::clicked, this, &TLisEditor::UjMezoClick);
    connect(BtnTorles, &QPushButton::clicked, this, &TLisEditor::TorlesClick);
    connect(BtnMentes, &QPushButton::clicked, this, &TLisEditor::MentesClick);
    connect(BtnFeldolgozas, &QPushButton::clicked, this, &TLisEditor::FeldolgozasClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TLisEditor::PardonClick);

    // The root holds the main file; the column records hang below by level.
    TAdatok root;
    root.Caption = header.Name;
    root.LinkedFile = header.MainFile;
    auto* rootItem = new QTreeWidgetItem(ListaTree, {header.Name});
    // The root's text is the list's name, so editing it in place renames the list at the next
    // save.
    rootItem->setFlags(rootItem->flags() | Qt::ItemIsEditable);
    nodes_[rootItem] = root;
    const QList<int> parents = ColumnParents(columns);
    QList<QTreeWidgetItem*> items;
    // A parent's index must be lower than the column's own, since items holds only the nodes made
    // so far. With parents -1, 0, 0 the first column hangs under the root and the other two under
    // the first.
    for (int i = 0; i < columns.size(); ++i)
        items << AddNode(parents[i] < 0 ? rootItem : items[parents[i]], columns[i]);
    ListaTree->expandAll();
    // The order is fixed: the widgets still show the node being left, so they must be stored
    // before ShowFields overwrites them.
    connect(ListaTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        StoreFields(before);
        ShowFields(now);
        UpdateButtons();
    });
    connect(ListaTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // AddNode sets the flags of a node before it has a record, and that already raises this
        // signal. Without the test, nodes_[item] would insert an empty record.
        if (nodes_.contains(item))
            nodes_[item].Caption = item->text(0);
    });
    // The first selection goes through the handler above, which loads the root's fields and sets
    // the button states.
    ListaTree->setCurrentItem(rootItem);
    FillDatabases();
    resize(760, 520);
}

TLisEditor::~TLisEditor() = default;

// The actions call the same slots as the buttons but aren't disabled along with them. UjMezoClick,
// TorlesClick and FeldolgozasClick therefore check for themselves whether they may act.
void TLisEditor::BuildMenu()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* menu = bar->addMenu(QStringLiteral("F&unkciók"));
    menu->setObjectName(QStringLiteral("Funkciok"));
    menu->addAction(QStringLiteral("Új mező..."), QKeySequence(Qt::Key_F1), this, &TLisEditor::UjMezoClick);
    menu->addAction(QStringLiteral("Törlés"), QKeySequence(Qt::Key_F3), this, &TLisEditor::TorlesClick);
    menu->addAction(QStringLiteral("Mentés"), this, &TLisEditor::MentesClick);
    menu->addAction(QStringLiteral("Mentés állományba ..."), this, [this] {
        QFileDialog files(this, QStringLiteral("Mentés állományba ..."), QString(), QStringLiteral("*.wbc"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets one: "lista" becomes "lista.wbc".
        files.setDefaultSuffix(QStringLiteral("wbc"));
        if (ShowModalScripted(&files) == QDialog::Accepted && !files.selectedFiles().isEmpty())
            SaveToFile(files.selectedFiles().first());
    });
    menu->addAction(QStringLiteral("Szűrők törlése"), this, &TLisEditor::SzurokTorleseClick);
    menu->addAction(QStringLiteral("Speciális kapcsolatok..."), this, &TLisEditor::SpecialisClick);
    menu->addAction(QStringLiteral("Feldolgozás"), QKeySequence(Qt::Key_F10), this, &TLisEditor::FeldolgozasClick);
    menu->addAction(QStringLiteral("Kilépés"), this, &TLisEditor::PardonClick);
}

void TLisEditor::BuildPages()
{
    auto* basics = new QWidget(Pages);
    auto* basicsLayout = new QVBoxLayout(basics);
    auto* group = new QGroupBox(QStringLiteral("Mező adatok"), basics);
    auto* form = new QFormLayout(group);
    Tol = new QLineEdit(group);
    Tol->setObjectName(QStringLiteral("Tol"));
    Ig = new QLineEdit(group);
    Ig->setObjectName(QStringLiteral("Ig"));
    for (QLineEdit* bound : {Tol, Ig})
        bound->setMaxLength(kBoundLength);
    auto* bounds = new QHBoxLayout;
    bounds->addWidget(Tol);
    bounds->addWidget(new QLabel(QStringLiteral("-tól"), group));
    bounds->addWidget(Ig);
    bounds->addWidget(new QLabel(QStringLiteral("-ig"), group));
    form->addRow(QStringLiteral("Szűrő"), bounds);
    Szelesseg = new QSpinBox(group);
    Szelesseg->setObjectName(QStringLiteral("Szelesseg"));
    Szelesseg->setRange(0, 255);
    form->addRow(QStringLiteral("Szélesség"), Szelesseg);
    KapcsFajl = DisplayOnly(group, "KapcsFajl");
    form->addRow(QStringLiteral("Kapcs.fájl"), KapcsFajl);
    Tipus = DisplayOnly(group, "Tipus");
    form->addRow(QStringLiteral("Típus"), Tipus);
    Meret = DisplayOnly(group, "Meret");
    form->addRow(QStringLiteral("Méret"), Meret);
    Tizedesek = new QSpinBox(group);
    Tizedesek->setObjectName(QStringLiteral("Tizedesek"));
    Tizedesek->setRange(0, 9);
    form->addRow(QStringLiteral("Tizedesek"), Tizedesek);
    Stilus = new QComboBox(group);
    Stilus->setObjectName(QStringLiteral("Stilus"));
    // The code goes in as item data; StoreFields reads it back with currentData().
    for (const auto& [code, name] : Styles())
        Stilus->addItem(name, code);
    form->addRow(QStringLiteral("Stílus"), Stilus);
    NullaErtek = new QComboBox(group);
    NullaErtek->setObjectName(QStringLiteral("NullaErtek"));
    // The row numbers carry meaning here and in Osszegzes: row 1 is stored as true in HideZero and
    // Sum, row 0 as false.
    NullaErtek->addItems({QStringLiteral("látható"), QStringLiteral("nem látható")});
    form->addRow(QStringLiteral("Nulla érték"), NullaErtek);
    Osszegzes = new QComboBox(group);
    Osszegzes->setObjectName(QStringLiteral("Osszegzes"));
    Osszegzes->addItems({QStringLiteral("nincs"), QStringLiteral("van")});
    form->addRow(QStringLiteral("Összegzés"), Osszegzes);
    basicsLayout->addWidget(group);
    basicsLayout->addStretch();
    Pages->addTab(basics, QStringLiteral("&Alapadatok"));

    auto* filters = new QWidget(Pages);
    auto* filtersLayout = new QVBoxLayout(filters);
    SzuroNev = new QLabel(filters);
    SzuroNev->setObjectName(QStringLiteral("SzuroNev"));
    filtersLayout->addWidget(SzuroNev);
    Ertekek = new QPlainTextEdit(filters);
    Ertekek->setObjectName(QStringLiteral("Ertekek"));
    filtersLayout->addWidget(Ertekek);
    // The two radio buttons share a parent, so Qt unchecks one when the other is checked;
    // StoreFields needs to read only Kizaro.
    Befoglalo = new QRadioButton(QStringLiteral("Befoglaló"), filters);
    Befoglalo->setObjectName(QStringLiteral("Befoglalo"));
    Kizaro = new QRadioButton(QStringLiteral("Kizáró"), filters);
    Kizaro->setObjectName(QStringLiteral("Kizaro"));
    filtersLayout->addWidget(Befoglalo);
    filtersLayout->addWidget(new QLabel(QStringLiteral("A fő tól-ig szűrőn belül csak azok az elemek kerülnek bele a "
                                                       "listába, amelyek itt szerepelnek."),
                                        filters));
    filtersLayout->addWidget(Kizaro);
    filtersLayout->addWidget(new QLabel(QStringLiteral("A fő tól-ig szűrőn belül minden elem bekerül a  listába, "
                                                       "kivéve amelyek itt szerepelnek."),
                                        filters));
    Pages->addTab(filters, QStringLiteral("T&ovábbi szűrők"));

    auto* databases = new QWidget(Pages);
    auto* databasesLayout = new QHBoxLayout(databases);
    Cegek = new QListWidget(databases);
    Cegek->setObjectName(QStringLiteral("Cegek"));
    Evek = new QListWidget(databases);
    Evek->setObjectName(QStringLiteral("Evek"));
    databasesLayout->addWidget(Cegek, 2);
    databasesLayout->addWidget(Evek, 1);
    Pages->addTab(databases, QStringLiteral("A&datbázisok"));

    // Leaving a bound stores the fields at once, so the filter icon in the tree follows without a
    // change of selection. The other widgets are stored at the next selection change, save, export
    // or run.
    for (QLineEdit* edit : {Tol, Ig})
        connect(edit, &QLineEdit::editingFinished, this, [this] { StoreFields(ListaTree->currentItem()); });
}

// Makes the node and its record together. Nodes below the root should come only from here, or they
// would be missing from nodes_.
QTreeWidgetItem* TLisEditor::AddNode(QTreeWidgetItem* parent, const TAdatok& column)
{
    auto* item = new QTreeWidgetItem(parent, {column.Caption});
    item->setFlags((item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
    nodes_[item] = column;
    UpdateIcon(item);
    return item;
}

// Lists the columns depth first, each parent directly before its children. Level and caption come
// from the tree and not from the record: a child of the root gets level 1, its own child level 2.
// The root itself isn't part of the result.
QList<TAdatok> TLisEditor::Columns() const
{
    QList<TAdatok> columns;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int level) {
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem* child = node->child(i);
            TAdatok column = nodes_.value(child);
            column.Level = level;
            column.Caption = child->text(0);
            columns << column;
            walk(child, level + 1);
        }
    };
    walk(Root(), 1);
    return columns;
}

// Loads a node's record into the widgets and notes in shown_ whose data they now hold. A null
// node, as when nothing is selected, leaves the widgets as they are but makes StoreFields do
// nothing.
void TLisEditor::ShowFields(QTreeWidgetItem* node)
{
    shown_ = node;
    if (!node)
        return;
    const TAdatok& column = nodes_[node];
    // A 3-byte date takes its bounds as dates.
    const bool date = node != Root() && column.Type == 'b' && column.Length == 3;
    // The mask has to be set before the text, because QLineEdit fits the text to the mask in
    // force.
    for (QLineEdit* bound : {Tol, Ig})
        bound->setInputMask(date ? QStringLiteral("9999.99.99") : QString());
    Tol->setText(column.Lower);
    Ig->setText(column.Upper);
    Szelesseg->setValue(column.Width);
    KapcsFajl->setText(column.LinkedFile);
    Tipus->setText(node == Root() ? QString() : QString(QChar::fromLatin1(column.Type)));
    Meret->setText(node == Root() ? QString() : QString::number(column.Length));
    Tizedesek->setValue(column.Decimals);
    const int style = Stilus->findData(column.Style);
    Stilus->setCurrentIndex(style < 0 ? 0 : style);
    NullaErtek->setCurrentIndex(column.HideZero ? 1 : 0);
    Osszegzes->setCurrentIndex(column.Sum ? 1 : 0);
    SzuroNev->setText(node->text(0));
    Ertekek->setPlainText(column.Values.join(u'\n'));
    (column.Exclude ? Kizaro : Befoglalo)->setChecked(true);
}

// Writes the widgets back into the record. It does so only for the node they were loaded from, as
// any other would receive a stranger's values. The root is left out: its record only supplies the
// caption and the main file.
void TLisEditor::StoreFields(QTreeWidgetItem* node)
{
    if (!node || node != shown_ || !nodes_.contains(node) || node == Root())
        return;
    TAdatok& column = nodes_[node];
    // A blank date bound keeps only its separators: it is stored empty.
    const auto bound = [](const QLineEdit* edit) {
        const QString text = edit->text().trimmed();
        // With a date mask, an untouched bound reads "..", which is empty once the dots are gone.
        // Without a mask the trimmed text is kept, even a lone dot.
        return !edit->inputMask().isEmpty() && QString(text).remove(u'.').trimmed().isEmpty() ? QString() : text;
    };
    column.Lower = bound(Tol);
    column.Upper = bound(Ig);
    column.Width = Szelesseg->value();
    column.Decimals = Tizedesek->value();
    column.Style = Stilus->currentData().toInt();
    column.HideZero = NullaErtek->currentIndex() == 1;
    column.Sum = Osszegzes->currentIndex() == 1;
    column.Values = StoredValueList(Ertekek->toPlainText());
    column.Exclude = Kizaro->isChecked();
    UpdateIcon(node);
}

// The icon shows whether the column has a filter, so it must be refreshed after each change to the
// bounds or values.
void TLisEditor::UpdateIcon(QTreeWidgetItem* node)
{
    node->setIcon(0, style()->standardIcon(nodes_[node].HasFilter() ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
}

// New fields need a linked file to pick from; the root qualifies through the main file. The state
// also depends on running_, so SetControlsEnabled calls this after running_ has changed.
void TLisEditor::UpdateButtons()
{
    QTreeWidgetItem* node = ListaTree->currentItem();
    BtnUjMezo->setEnabled(!running_ && node && !nodes_.value(node).LinkedFile.isEmpty());
    BtnTorles->setEnabled(!running_ && node && node != Root());
}

void TLisEditor::UjMezoClick()
{
    QTreeWidgetItem* node = ListaTree->currentItem();
    // Repeats the test of UpdateButtons, because F1 reaches this slot even while the button is
    // disabled.
    if (running_ || !node || nodes_.value(node).LinkedFile.isEmpty())
        return;
    TslBflVar picker(this, nodes_.value(node).LinkedFile);
    if (ShowModalScripted(&picker) == QDialog::Accepted)
        AddFields(picker.Chosen());
}

void TLisEditor::AddFields(const QList<TPickField>& fields)
{
    QTreeWidgetItem* node = ListaTree->currentItem();
    if (!node || nodes_.value(node).LinkedFile.isEmpty())
        return;
    // Counts the level of the new children: 1 under the root, 2 under a child of the root.
    int level = 1;
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    for (const TPickField& field : fields)
        AddNode(node, ColumnOfField(field, level));
    ListaTree->expandAll();
}

// Deletes the selected column with everything below it. The root can't be deleted, and nothing is
// deleted during a run.
void TLisEditor::TorlesClick()
{
    QTreeWidgetItem* node = ListaTree->currentItem();
    if (running_ || !node || node == Root())
        return;
    // Deleting a node frees its children too, so the records of the whole subtree go first. A key
    // left behind would point to freed memory and could match a later node at the same address.
    std::function<void(QTreeWidgetItem*)> forget = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i)
            forget(item->child(i));
        nodes_.remove(item);
    };
    forget(node);
    // The deletion changes the selection and calls StoreFields for the dying node; with shown_
    // null that call returns at once.
    shown_ = nullptr;
    delete node;
}

void TLisEditor::MentesClick()
{
    StoreFields(ListaTree->currentItem());
    try {
        SaveList(header_.Id, Root()->text(0), Columns());
        // Reached only when SaveList hasn't thrown, so after a failed save the header keeps the
        // old name.
        header_.Name = Root()->text(0);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Exports the columns alone, without the list's name. A failure is shown as an alert and the
// editor stays open.
void TLisEditor::SaveToFile(const QString& fileName)
{
    StoreFields(ListaTree->currentItem());
    try {
        WriteColumnFile(fileName, Columns());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TLisEditor::SzurokTorleseClick()
{
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
        it->Lower.clear();
        it->Upper.clear();
        it->Values.clear();
        UpdateIcon(it.key());
    }
    // Reloads the widgets from the cleared record; otherwise the next StoreFields would write the
    // old filters back.
    ShowFields(ListaTree->currentItem());
}

void TLisEditor::SpecialisClick()
{
    TSpecMezo dialog(this);
    if (ShowModalScripted(&dialog) == QDialog::Accepted)
        AddJoin(dialog.Fajl->text().trimmed(), dialog.Kulcs->value(), dialog.Segments());
}

// Hangs the join directly under the root, whichever node is selected.
void TLisEditor::AddJoin(const QString& file, int keyNumber, const std::array<uint8_t, 5>& segments)
{
    AddNode(Root(), JoinColumn(file, keyNumber, segments));
    ListaTree->expandAll();
}
