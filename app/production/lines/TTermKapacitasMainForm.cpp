/*
 * Lets the user keep, for each machine, the products it can make with their capacities, and for
 * each such pair the professions and worker counts it needs. The tree holds machines with capacity
 * rows beneath; a current capacity row decides what the worker list shows. Nodes carry raw codes
 * and the record position in their data roles, and the commands read those, not the column texts,
 * to reach the files. Machines are loaded on the first show, after the window placement. Modify
 * and Delete also depend on whether the tree or the list was last clicked, which the event filter
 * records.
 */
#include "app/production/lines/TTermKapacitasMainForm.h"

#include "app/production/lines/THumanForm.h"
#include "app/production/lines/TTermelesiKapacitasForm.h"
#include "app/search/TCikkIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/scopes/TCom.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/KAPACITA.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;

// The placement value: top, left, width, height, the machine panel's width,
// the six tree and the two list column widths.
struct TPlacement {
    int32_t top, left, width, height, panel;
    int32_t tree[6];
    int32_t list[2];
};
// The struct is stored as raw bytes, so its layout is the format of the saved value: 5 + 6 + 2 =
// 13 fields of 4 bytes make 52, with no padding. Adding or reordering fields would make values
// saved earlier read wrongly.
static_assert(sizeof(TPlacement) == 52);

// Runs a command and shows an Exception as an alert, so that it does not leave a slot and unwind
// through Qt's event loop. Exceptions of other types still pass through. What the command did
// before the throw stays done.
template <typename F>
void Guarded(F&& command)
{
    try {
        command();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Looks an article up by its exact code and returns whether the read succeeded. FixedCode has to
// supply the 8 bytes copied into the key. The read moves the current position in ctorzs, so a
// caller that is walking the same file loses its place.
bool ReadArticle(TTopFile& ctorzs, const QByteArray& code, schema::CTORZS_Record& article)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, lines::FixedCode(code).constData(), 8);
    ctorzs.DataLen = sizeof article;
    return ctorzs.btrv(op::kGetEqual, &article, 0, key);
}

} // namespace

TTermKapacitasMainForm::TTermKapacitasMainForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TermKapacitasMainForm"));
    setWindowTitle(QStringLiteral("Termelési kapacitások"));
    setMinimumSize(630, 350);
    man_ = std::make_unique<TTopMan>();
    // files_ holds plain pointers obtained from man_, so man_ has to exist first and must stay
    // alive as long as they are used.
    files_ = {man_->Kapacita(), man_->Human()};
    // Without the payroll rule set's scope the professions stay unnamed and
    // none can be chosen; the capacities are still kept.
    com_ = std::make_unique<TCom>();
    if (!com_->ScopeFolders.isEmpty())
        Guarded([this] { com_->SelectYearEndScope(); });

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("Funkciók"));
    acMasolas = functions->addAction(QStringLiteral("Munkaerőforás másolás"));
    acBeillesztes = functions->addAction(QStringLiteral("Munkaerőforás beillesztés"));

    Splitter = new QSplitter(this);
    GepTree = new QTreeWidget(Splitter);
    GepTree->setObjectName(QStringLiteral("GepTree"));
    GepTree->setHeaderLabels({QStringLiteral("Gép"), QStringLiteral("Gép neve"), QStringLiteral("Termék"),
                              QStringLiteral("Termék neve"), QStringLiteral("Mennyiség"), QStringLiteral("/müszak")});
    const int treeWidths[6] = {85, 80, 75, 100, 80, 32};
    for (int column = 0; column < 6; ++column)
        GepTree->setColumnWidth(column, treeWidths[column]);
    GepTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    HumanList = new QTreeWidget(Splitter);
    HumanList->setObjectName(QStringLiteral("HumanList"));
    HumanList->setRootIsDecorated(false);
    HumanList->setHeaderLabels({QStringLiteral("Szakma"), QStringLiteral("Dolgozó")});
    HumanList->setColumnWidth(0, 150);
    HumanList->setColumnWidth(1, 60);
    HumanList->headerItem()->setTextAlignment(1, Qt::AlignRight);
    HumanList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy Qt builds the context menu from the widget's own actions, so the list
    // offers the same two actions as the menu bar.
    HumanList->setContextMenuPolicy(Qt::ActionsContextMenu);
    HumanList->addActions({acMasolas, acBeillesztes});
    Splitter->addWidget(GepTree);
    Splitter->addWidget(HumanList);
    Splitter->setSizes({520, 210});
    layout->addWidget(Splitter, 1);
    // Mouse presses reach an item view's viewport, while focus arrives at the view itself; both
    // objects of each view are therefore watched.
    GepTree->viewport()->installEventFilter(this);
    HumanList->viewport()->installEventFilter(this);
    GepTree->installEventFilter(this);
    HumanList->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    // Finishes a button: its name, an optional text, a guarded click and an optional shortcut. An
    // empty text leaves the button's own, and Qt::Key_unknown means no shortcut.
    const auto button = [this, buttons](TXButton* made, const char* name, const QString& text, Qt::Key key,
                                        void (TTermKapacitasMainForm::*command)()) {
        made->setObjectName(QString::fromLatin1(name));
        if (!text.isEmpty())
            made->setText(text);
        // In a QDialog push buttons are auto-default, so Enter would press one of them; this turns
        // that off.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, this, [this, command] { Guarded([this, command] { (this->*command)(); }); });
        if (key != Qt::Key_unknown) {
            auto* shortcut = new QAction(this);
            shortcut->setShortcut(key);
            addAction(shortcut);
            // The key goes through the button's click, so it runs the same guarded command and
            // does nothing while the button is disabled or hidden.
            connect(shortcut, &QAction::triggered, made, [made] {
                if (made->isEnabled() && made->isVisible())
                    made->click();
            });
        }
        return made;
    };
    // F1 serves whichever of the two is enabled (one shortcut: two would
    // cancel each other); the letters differ, an access key names one control.
    btnUjKapacitas = button(new TXButton(this), "btnUjKapacitas", QStringLiteral("&Uj kapacitás"), Qt::Key_unknown,
                            &TTermKapacitasMainForm::NewCapacity);
    btnUjSzakma = button(new TXButton(this), "btnUjSzakma", QStringLiteral("Uj &Szakma"), Qt::Key_unknown,
                         &TTermKapacitasMainForm::NewProfession);
    auto* f1 = new QAction(this);
    f1->setShortcut(Qt::Key_F1);
    addAction(f1);
    connect(f1, &QAction::triggered, this, [this] {
        for (TXButton* made : {btnUjKapacitas, btnUjSzakma})
            if (made->isEnabled()) {
                made->click();
                // The loop must end here. NewCapacity may make the new capacity row current, which
                // disables the first button and enables the second; going on would then click that
                // one too with the same key press.
                return;
            }
    });
    btnModosit = button(new TXButton(this), "btnModosit", QStringLiteral("&Módosít"), Qt::Key_F2,
                        &TTermKapacitasMainForm::Modify);
    btnTorles = button(new TXButton(this), "btnTorles", QStringLiteral("&Törlés"), Qt::Key_F3,
                       &TTermKapacitasMainForm::Delete);
    btnFrissit = button(new TXButton(this), "btnFrissit", QStringLiteral("&Frissít"), Qt::Key_F10,
                        &TTermKapacitasMainForm::Refresh);
    buttons->addStretch();
    btnPardon = new TBtnPardon(this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    btnPardon->setAutoDefault(false);
    buttons->addWidget(btnPardon);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::close);
    layout->addLayout(buttons);
    // Neither can work without a current tree node; TreeFocusChanged later enables one and
    // disables the other.
    btnUjKapacitas->setEnabled(false);
    btnUjSzakma->setEnabled(false);

    connect(acMasolas, &QAction::triggered, this, [this] { Guarded([this] { CopyWorkers(); }); });
    connect(acBeillesztes, &QAction::triggered, this, [this] { Guarded([this] { PasteWorkers(); }); });
    connect(GepTree, &QTreeWidget::currentItemChanged, this, [this] { Guarded([this] { TreeFocusChanged(); }); });
    // Closing the window also destroys it, so a pointer to the form must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

TTermKapacitasMainForm::~TTermKapacitasMainForm() = default;

// Remembers which of the two views was last pressed or focused. The buttons are not watched, so
// clicking Modify or Delete leaves the choice as it was. The event is passed on, not consumed.
bool TTermKapacitasMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
        if (watched == GepTree || watched == GepTree->viewport())
            lastClicked_ = Clicked::Tree;
        else if (watched == HumanList || watched == HumanList->viewport())
            lastClicked_ = Clicked::List;
    }
    return QDialog::eventFilter(watched, event);
}

void TTermKapacitasMainForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a window is restored or shown anew; the flag keeps that
    // from resetting the placement and rebuilding the tree.
    if (shown_)
        return;
    shown_ = true;
    LoadPlacement();
    Guarded([this] { LoadMachines(); });
}

void TTermKapacitasMainForm::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    QDialog::closeEvent(event);
}

void TTermKapacitasMainForm::LoadPlacement()
{
    TPlacement placement{};
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)) {
        // Without a stored value the window is centred on the primary screen: with 1920 x 1040
        // available from 0, 0 and a 630 x 350 window, (959, 519) - (314, 174) puts the corner at
        // (645, 345).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    // Each part of the value is checked by itself, so a size of 100 or less leaves the geometry
    // alone while the panel and column widths can still be applied.
    if (placement.width > 100 && placement.height > 100)
        setGeometry(placement.left, placement.top, placement.width, placement.height);
    // The list gets what the tree leaves: 740 wide with a panel of 520 gives 220. If the stored
    // panel is wider than the splitter, the minimum of 1 avoids a negative or zero size, which
    // would collapse the list.
    if (placement.panel > 0)
        Splitter->setSizes({placement.panel, std::max(1, Splitter->width() - placement.panel)});
    // A width of zero or less is skipped and the column keeps the one set in the constructor.
    for (int column = 0; column < 6; ++column)
        if (placement.tree[column] > 0)
            GepTree->setColumnWidth(column, placement.tree[column]);
    for (int column = 0; column < 2; ++column)
        if (placement.list[column] > 0)
            HumanList->setColumnWidth(column, placement.list[column]);
}

void TTermKapacitasMainForm::SavePlacement()
{
    // The initialiser follows the field order, top before left, hence y() before x(). The two
    // arrays start as zeros and are filled below.
    TPlacement placement{int32_t(y()), int32_t(x()), int32_t(width()), int32_t(height()), int32_t(GepTree->width()), {}, {}};
    for (int column = 0; column < 6; ++column)
        placement.tree[column] = GepTree->columnWidth(column);
    for (int column = 0; column < 2; ++column)
        placement.list[column] = HumanList->columnWidth(column);
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

// The tree has two levels, so having a parent is what marks a capacity row. Null gives false,
// which lets callers test FocusedNode() without a separate check.
bool TTermKapacitasMainForm::IsCapacityNode(const QTreeWidgetItem* node)
{
    return node != nullptr && node->parent() != nullptr;
}

QTreeWidgetItem* TTermKapacitasMainForm::FocusedNode() const
{
    return GepTree->currentItem();
}

// Accepts a node of either level and returns the raw code kept on the machine's node. The node
// must not be null.
QByteArray TTermKapacitasMainForm::Machine(const QTreeWidgetItem* node)
{
    const QTreeWidgetItem* machine = node->parent() ? node->parent() : node;
    return machine->data(0, MachineRole).toByteArray();
}

QByteArray TTermKapacitasMainForm::Product(const QTreeWidgetItem* node)
{
    return node->data(0, ProductRole).toByteArray();
}

void TTermKapacitasMainForm::LoadMachines()
{
    GepTree->clear();
    HumanList->clear();
    TTopFile& ctorzs = *man_->Ctorzs();
    // The machines are collected before the tree is built because ReadArticle searches the same
    // ctorzs for products, which would disturb a walk still in progress.
    std::vector<schema::CTORZS_Record> machines;
    ctorzs.SetWhere(QStringLiteral("(isz=7)"));
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    ctorzs.DataLen = sizeof article;
    // 36: the filtered get-next.
    for (bool on = ctorzs.btrv(filtered_op::kGetFirst, &article, 0, key); on && ctorzs.Status == 0;
         on = ctorzs.btrv(36, &article, 0, key)) {
        machines.push_back(article);
        ctorzs.DataLen = sizeof article;
    }
    ctorzs.SetWhere(QString());

    TTopFile& kapacita = *files_.Kapacita;
    for (const schema::CTORZS_Record& machine : machines) {
        auto* node = new QTreeWidgetItem(GepTree);
        // The raw 8 bytes are kept next to the decoded text, since the file keys are built from
        // bytes with their padding.
        node->setData(0, MachineRole, QByteArray(machine.ckod, 8));
        node->setText(0, TPrfStdFields::FromDbText(QByteArrayView(machine.ckod, 8)));
        node->setText(1, TPrfStdFields::FromDbText(QByteArrayView(machine.cnev, 40)));
        schema::KAPACITA_Record capacity{};
        uint8_t capacityKey[engine::kMaxKeyLength] = {};
        std::memcpy(capacityKey, machine.ckod, 8);
        // The key is the machine's code followed by a blank product, which sorts before codes of
        // letters and digits. The search thus lands on the machine's first row, and the loop stops
        // at the first row of another machine: for M1 it reads M1/A10 and M1/B20 and ends at
        // M2/A10.
        std::memset(capacityKey + 8, ' ', 8);
        kapacita.DataLen = sizeof capacity;
        for (bool on = kapacita.btrv(op::kGetGreaterOrEqual, &capacity, 0, capacityKey);
             on && std::memcmp(capacity.gep, machine.ckod, 8) == 0;
             on = kapacita.btrv(op::kGetNext, &capacity, 0, capacityKey)) {
            schema::CTORZS_Record product{};
            int32_t position = 0;
            // Products missing from the year's article master are not shown.
            if (ReadArticle(ctorzs, QByteArray(capacity.termek, 8), product) && kapacita.GetPosition(position))
                AddCapacityNode(node, QByteArray(capacity.termek, 8), capacity.kapacitas, position);
        }
    }
    GepTree->expandAll();
    // Making a node current runs TreeFocusChanged through the signal, and that sets the two
    // buttons that began disabled.
    if (GepTree->topLevelItemCount() > 0)
        GepTree->setCurrentItem(GepTree->topLevelItem(0));
}

// Adds a row for a record already in the file. The position is what Modify and Delete later use to
// find that record again.
QTreeWidgetItem* TTermKapacitasMainForm::AddCapacityNode(QTreeWidgetItem* machine, const QByteArray& product,
                                                          double capacity, int32_t position)
{
    auto* node = new QTreeWidgetItem(machine);
    node->setData(0, PositionRole, position);
    ShowProduct(node, product, capacity);
    return node;
}

// Fills a new row or rewrites a changed one; the position role is left untouched. Name and unit
// are looked up in the article file and stay empty when the product is not found there.
void TTermKapacitasMainForm::ShowProduct(QTreeWidgetItem* node, const QByteArray& product, double capacity)
{
    schema::CTORZS_Record article{};
    const bool found = ReadArticle(*man_->Ctorzs(), product, article);
    node->setData(0, ProductRole, lines::FixedCode(product));
    // The full number is kept here because the column shows it in fixed form; Modify starts its
    // dialog from this value and so loses no digits.
    node->setData(0, CapacityRole, capacity);
    node->setText(2, TPrfStdFields::FromDbText(product));
    node->setText(3, found ? TPrfStdFields::FromDbText(QByteArrayView(article.cnev, 40)) : QString());
    node->setText(4, TPrfStdNumbers::FloatToFixed(capacity, 2));
    node->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    node->setText(5, found ? TPrfStdFields::FromDbText(QByteArrayView(article.mee, 2)) : QString());
}

void TTermKapacitasMainForm::TreeFocusChanged()
{
    QTreeWidgetItem* node = FocusedNode();
    if (node == nullptr)
        return;
    // Exactly one of the two buttons is enabled: new capacities go under a machine, new
    // professions under a capacity. F1 relies on this.
    const bool capacity = IsCapacityNode(node);
    btnUjKapacitas->setEnabled(!capacity);
    btnUjSzakma->setEnabled(capacity);
    if (capacity)
        FillList(node);
}

void TTermKapacitasMainForm::FillList(const QTreeWidgetItem* capacityNode)
{
    HumanList->clear();
    for (const lines::TWorkers& workers : lines::CapacityWorkers(*files_.Human, Machine(capacityNode), Product(capacityNode))) {
        auto* item = new QTreeWidgetItem(HumanList);
        item->setText(0, com_->TreeNodeName(workers.Profession).trimmed());
        item->setText(1, QString::number(workers.Count));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The profession's number identifies the row in later updates, deletions and copies; its
        // name is for display.
        item->setData(0, Qt::UserRole, workers.Profession);
    }
}

QList<QPair<QString, qint32>> TTermKapacitasMainForm::Professions() const
{
    return com_->ListTreeNames(TermRec().foglalkid);
}

// Returns the current capacity row if its record can still be read at the stored position,
// otherwise null. The record itself is dropped; the read is a check made before a dialog or
// question appears.
QTreeWidgetItem* TTermKapacitasMainForm::ReadableCapacityNode() const
{
    QTreeWidgetItem* node = FocusedNode();
    if (!IsCapacityNode(node))
        return nullptr;
    schema::KAPACITA_Record record{};
    return lines::ReadCapacityAt(*files_.Kapacita, node->data(0, PositionRole).toInt(), record) ? node : nullptr;
}

void TTermKapacitasMainForm::NewCapacity()
{
    QTreeWidgetItem* machine = FocusedNode();
    if (machine == nullptr || IsCapacityNode(machine))
        return;
    TTermelesiKapacitasForm dialog(*man_, this);
    dialog.ioKapacitas->SetAsDouble(0);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    int32_t position = 0;
    const double capacity = dialog.ioKapacitas->GetAsDouble();
    // The row is added when the insert succeeds, with the position the insert returned. Selecting
    // it switches the buttons from new capacity to new profession.
    if (lines::InsertCapacity(*files_.Kapacita, Machine(machine), dialog.Product(), capacity, position))
        GepTree->setCurrentItem(AddCapacityNode(machine, dialog.Product(), capacity, position));
}

void TTermKapacitasMainForm::NewProfession()
{
    QTreeWidgetItem* node = FocusedNode();
    if (!IsCapacityNode(node))
        return;
    // Starting a new profession discards the copied workers, even if the dialog is then cancelled;
    // pasting does nothing until the next copy.
    copied_.clear();
    const auto professions = Professions();
    THumanForm dialog(this);
    // The dialog starts with 1 worker and the first profession, or with no selection (-1) when the
    // list is empty. The selected index is later applied to this same list, so it must not be
    // reloaded in between.
    dialog.Fill(professions, 1, professions.isEmpty() ? -1 : 0);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const lines::TWorkers workers{professions.at(dialog.SelectedIndex()).second, dialog.Workers()};
    lines::InsertWorkers(*files_.Human, Machine(node), Product(node), workers);
    FillList(node);
}

void TTermKapacitasMainForm::Modify()
{
    QTreeWidgetItem* node = ReadableCapacityNode();
    if (node == nullptr)
        return;
    if (lastClicked_ == Clicked::List) {
        QTreeWidgetItem* item = HumanList->currentItem();
        if (item == nullptr)
            return;
        const int32_t stored = item->data(0, Qt::UserRole).toInt();
        // The count is read again from the file, not taken from the list's text. If no row with
        // this profession is left, it stays -1 and the command ends without a dialog.
        int workers = -1;
        for (const lines::TWorkers& one : lines::CapacityWorkers(*files_.Human, Machine(node), Product(node)))
            if (one.Profession == stored)
                workers = one.Count;
        if (workers < 0)
            return;
        const auto professions = Professions();
        // A stored profession that is absent from the current list leaves -1, so the dialog opens
        // with none selected.
        int selected = -1;
        for (int index = 0; index < professions.size(); ++index)
            if (professions.at(index).second == stored)
                selected = index;
        THumanForm dialog(this);
        dialog.Fill(professions, workers, selected);
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        // The old profession number tells which row to change and the pair holds the new values,
        // so both the profession and the count may differ.
        lines::UpdateWorkers(*files_.Human, Machine(node), Product(node), stored,
                             {professions.at(dialog.SelectedIndex()).second, dialog.Workers()});
        FillList(node);
    } else if (lastClicked_ == Clicked::Tree) {
        TTermelesiKapacitasForm dialog(*man_, this);
        dialog.SetProduct(TPrfStdFields::FromDbText(Product(node)));
        dialog.ioKapacitas->SetAsDouble(node->data(0, CapacityRole).toDouble());
        if (ShowModalScripted(&dialog) != QDialog::Accepted)
            return;
        const double capacity = dialog.ioKapacitas->GetAsDouble();
        if (lines::ChangeCapacity(files_, node->data(0, PositionRole).toInt(), dialog.Product(), capacity)) {
            // This has to come before FillList, which takes the product from the node's role and
            // would otherwise ask for the workers of the former product.
            ShowProduct(node, dialog.Product(), capacity);
            FillList(node);
        }
    }
}

void TTermKapacitasMainForm::Delete()
{
    // All conditions are checked before the question, so the user is not asked to confirm a
    // deletion that has no target.
    QTreeWidgetItem* node = ReadableCapacityNode();
    if (node == nullptr || lastClicked_ == Clicked::None)
        return;
    QTreeWidgetItem* item = HumanList->currentItem();
    if (lastClicked_ == Clicked::List && item == nullptr)
        return;
    if (!PrfStd().Confirm(QStringLiteral("Törölhető?")))
        return;
    if (lastClicked_ == Clicked::List) {
        lines::DeleteWorkers(*files_.Human, Machine(node), Product(node), item->data(0, Qt::UserRole).toInt());
        FillList(node);
    } else if (lines::DeleteCapacity(files_, node->data(0, PositionRole).toInt())) {
        // The parent is fetched first because deleting a QTreeWidgetItem takes it out of the tree
        // and frees it.
        QTreeWidgetItem* machine = node->parent();
        delete node;
        GepTree->setCurrentItem(machine);
        // A machine as the current node does not refill the list, so the rows are removed here,
        // after the selection changes that could have filled it.
        HumanList->clear();
    }
}

// Proposes products for the current machine: it searches the article index by the machine's own
// code and, if the setting asks for it, by one of its three group codes. What is found is added
// with capacity 0.
void TTermKapacitasMainForm::Refresh()
{
    QTreeWidgetItem* machine = FocusedNode();
    if (machine == nullptr || IsCapacityNode(machine))
        return;
    TCikkIndex index(this);
    index.SetBCTorzs(man_->Ctorzs());
    index.SetBKieg(man_->Ctkieg());
    index.BSzalit = man_->Szalit();
    index.BVevokx = man_->Vevokx();
    schema::CTORZS_Record article{};
    if (!ReadArticle(*man_->Ctorzs(), Machine(machine), article))
        return;
    GenerateCapacities(machine, TPrfStdFields::FromDbText(QByteArrayView(article.ckod, 8)), index);
    const char* groups[] = {article.csop1, article.csop2, article.csop3};
    // The setting counts from 1, so 2 picks groups[1], which is csop2. The range check keeps the
    // index inside the array; other values skip the second search.
    if (TermRec().gepgyujt >= 1 && TermRec().gepgyujt <= 3)
        GenerateCapacities(machine, TPrfStdFields::FromDbText(QByteArrayView(groups[TermRec().gepgyujt - 1], 8)), index);
}

// Inserts a zero capacity for each hit of the search. A blank text, such as an unfilled group
// code, ends it at once, and a product whose insert reports false gets no row.
void TTermKapacitasMainForm::GenerateCapacities(QTreeWidgetItem* machineNode, const QString& text, TCikkIndex& index)
{
    if (text.trimmed().isEmpty())
        return;
    index.FindText(text.trimmed());
    const QByteArray machine = Machine(machineNode);
    for (const TIndexResult& result : index.Results()) {
        const QByteArray product(TCikkIndex::Row(result).Code, 8);
        int32_t position = 0;
        if (lines::InsertCapacity(*files_.Kapacita, machine, product, 0, position))
            AddCapacityNode(machineNode, product, 0, position);
    }
}

// Takes the rows as shown, replacing what was copied before; an empty list leaves nothing to
// paste. The copy lives in this form and is not stored.
void TTermKapacitasMainForm::CopyWorkers()
{
    copied_.clear();
    for (int row = 0; row < HumanList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = HumanList->topLevelItem(row);
        copied_.push_back({item->data(0, Qt::UserRole).toInt(), item->text(1).toInt()});
    }
}

// Adds the copied rows to the current capacity and keeps them, so they can be pasted into several
// capacities in turn. The list is then read back from the file and shows what is really stored
// there.
void TTermKapacitasMainForm::PasteWorkers()
{
    QTreeWidgetItem* node = FocusedNode();
    if (!IsCapacityNode(node) || copied_.empty())
        return;
    for (const lines::TWorkers& workers : copied_)
        lines::InsertWorkers(*files_.Human, Machine(node), Product(node), workers);
    FillList(node);
}

// Creates the form without showing it; its data is loaded at the first show. If construction
// throws an Exception, the user sees the message and the result is owner itself, so a non-null
// result does not prove that a form was made.
QWidget* CreateTermKapacitas(QWidget* owner)
{
    try {
        return new TTermKapacitasMainForm(owner ? owner->window() : nullptr);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return owner;
    }
}
