/*
 * Edits the job-report tree in place and writes it back to the file at JobTreePath. A node's depth
 * decides what it is: 0 a report, 1 a group, 2 an account, 3 a job-number mask; the buttons, the
 * default texts and the pick lists follow from that depth. User actions go through the click
 * handlers or the view's itemChanged signal, and both end in Changed(), which makes closeEvent ask
 * about saving. loading_ marks changes made by the code itself, so that MVEdited does not take
 * them for edits.
 */
#include "app/ledger/jobs/TMAnal.h"

#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "base/containers/TMuszamView.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

namespace ledger::jobs {
namespace {

// Depths as counted by Level, with a report at 0. Accounts take their text from the account list
// and masks from the job list, and nothing is added below a mask.
constexpr int kAccountLevel = 2;
constexpr int kMaskLevel = 3;

// Counts the parents above a node: a report gives 0, a mask under an account gives 3. A null node
// also gives 0, the same as a report, so callers must test for null themselves.
int Level(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        ++level;
    return level;
}

QPushButton* MAnalButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Copies a node with its whole subtree by recursion, children in view order, so the saved file
// keeps the order the user dragged them into.
TJobTreeNode NodeOf(const QTreeWidgetItem* item)
{
    TJobTreeNode node{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        node.children.push_back(NodeOf(item->child(i)));
    return node;
}

} // namespace

TMAnal::TMAnal(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    setObjectName(QStringLiteral("MAnal"));
    setWindowTitle(QStringLiteral("Munkaszám elemzés tervezo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 380);
    // The lines serve as default texts: 0 names a new report, 1 to 3 a new node at that depth, and
    // 4 replaces a typed "*". Padding keeps the list at 20 entries or more if the file is short or
    // absent.
    PrfStd().ReadTextLines(QStringLiteral("FKV69"), Texts, 19);
    while (Texts.size() < 20)
        Texts.append(QString());

    auto* layout = new QHBoxLayout(this);
    MV = new TMuszamView(this);
    MV->setObjectName(QStringLiteral("MV"));
    MV->EnableNodeDragging();
    MV->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(MV, 1);
    auto* buttons = new QVBoxLayout;
    BtnUj1 = MAnalButton(this, "BtnUj1", QStringLiteral("&Uj megnevezés"));
    BtnUj2 = MAnalButton(this, "BtnUj2", QStringLiteral("Uj s&zámla/munkaszám"));
    BtnLista = MAnalButton(this, "BtnLista", QStringLiteral("&Lista"));
    BtnTorol1 = MAnalButton(this, "BtnTorol1", QStringLiteral("&Törlés"));
    BtnSave = MAnalButton(this, "BtnSave", QStringLiteral("&Mentés"));
    BtnPardon1 = MAnalButton(this, "BtnPardon1", QStringLiteral("&Pardon"));
    for (QPushButton* button : {BtnUj1, BtnUj2, BtnLista, BtnTorol1, BtnSave, BtnPardon1})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addAction(QStringLiteral("Uj megnevezés"), this, &TMAnal::BtnUj1Click);
    PopupMenu->addAction(QStringLiteral("Uj Számla/munkaszám"), this, &TMAnal::BtnUj2Click);
    PopupMenu->addAction(QStringLiteral("Átnevezés"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                         &TMAnal::MnuNevModosClick);
    PopupMenu->addAction(QStringLiteral("Törlés"), this, &TMAnal::BtnTorol1Click);
    PopupMenu->addAction(QStringLiteral("Mentés"), this, &TMAnal::BtnSaveClick);
    connect(MV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(MV->viewport()->mapToGlobal(at)); });
    // Lets Ctrl+N start the rename from the window itself while the popup menu is closed.
    auto* rename = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(rename, &QShortcut::activated, this, &TMAnal::MnuNevModosClick);

    connect(BtnUj1, &QPushButton::clicked, this, &TMAnal::BtnUj1Click);
    connect(BtnUj2, &QPushButton::clicked, this, &TMAnal::BtnUj2Click);
    connect(BtnLista, &QPushButton::clicked, this, &TMAnal::BtnListaClick);
    connect(BtnTorol1, &QPushButton::clicked, this, &TMAnal::BtnTorol1Click);
    connect(BtnSave, &QPushButton::clicked, this, &TMAnal::BtnSaveClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QWidget::close);
    connect(MV, &QTreeWidget::currentItemChanged, this, &TMAnal::MVChange);
    connect(MV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) { MVEdited(node); });
    // A refused move returns false and leaves both the selection and the modified flag as they
    // were.
    connect(MV, &TMuszamView::NodeDropped, this, [this](QTreeWidgetItem* node, QTreeWidgetItem* target) {
        if (MV->MoveNodeBefore(node, target)) {
            MV->setCurrentItem(node);
            Changed();
        }
    });

    TTopFile* accounts = man_->Szamla();
    accountPick_ = new picklists::TCodePick(this, 0, sizeof(schema::SZAMLA_Record), [accounts](QWidget* window) {
        auto* list = new TFokszamok(window);
        list->lista->AssignTopFile(accounts);
        // The filter judges data records alone, since in other phases the buffer need not hold
        // one. Accounts with tipus 0 are turned down.
        list->lista->OnLsFilter = [](TLstd* sender, uint8_t phase) {
            if (phase != TLstd::lsData || sender->Buffer == nullptr)
                return true;
            return static_cast<const schema::SZAMLA_Record*>(sender->Buffer)->tipus != 0;
        };
        return picklists::TPickList(list->lista);
    });
    accountPick_->SetOnChosen([this](const QByteArray& record) {
        const auto* account = reinterpret_cast<const schema::SZAMLA_Record*>(record.constData());
        // The code as stored, trailing blanks and all: it is compared over 8.
        TakeIntoSelected(TPrfStdFields::FromDbText(QByteArrayView(account->kod, 8)));
    });
    TTopFile* jobs = man_->Muszam();
    jobPick_ = new picklists::TCodePick(this, 0, sizeof(schema::MUSZAM_Record), [jobs](QWidget* window) {
        auto* list = new TMuszamLis(window);
        list->lista->AssignTopFile(jobs);
        // Jobs with stat 0 are turned down, unless Sysr().statusz is set, which lets them through.
        list->lista->OnLsFilter = [](TLstd* sender, uint8_t phase) {
            if (phase != TLstd::lsData || sender->Buffer == nullptr || Sysr().statusz)
                return true;
            return static_cast<const schema::MUSZAM_Record*>(sender->Buffer)->stat != 0;
        };
        return picklists::TPickList(list->lista);
    });
    jobPick_->SetOnChosen([this](const QByteArray& record) {
        const auto* job = reinterpret_cast<const schema::MUSZAM_Record*>(record.constData());
        TakeIntoSelected(TPrfStdFields::FromDbText(QByteArrayView(job->kod, 12)).trimmed());
    });
    // Loading comes after the connections, so loading_ has to keep the incoming nodes from
    // counting as edits. MVChange then sets the buttons for a tree that may have no current node.
    LoadTree(JobTreePath());
    MVChange();
    resize(520, 420);
}

TMAnal::~TMAnal() = default;

// Replaces the view's content by the file's tree and resets the modified flag, dropping unsaved
// changes without a question. On a bad line, the part read before it is still shown and the alert
// names the line.
void TMAnal::LoadTree(const QString& path)
{
    const TJobTreeRead read = ReadJobTree(path);
    loading_ = true;
    MV->clear();
    const std::function<void(QTreeWidgetItem*, const TJobTreeNode&)> add = [&](QTreeWidgetItem* parent,
                                                                                const TJobTreeNode& node) {
        QTreeWidgetItem* item = AddNode(parent, node.text);
        for (const TJobTreeNode& child : node.children)
            add(item, child);
    };
    for (const TJobTreeNode& report : read.tree)
        add(nullptr, report);
    loading_ = false;
    modified_ = false;
    if (read.badLine > 0)
        PrfStd().Alert(Tr(QStringLiteral("rsTreeLine=Hibás sor, a táblázat eddig olvasható: %1. sor"))
                           .arg(read.badLine),
                       read.badText);
}

TJobTree TMAnal::Tree() const
{
    TJobTree tree;
    for (int i = 0; i < MV->topLevelItemCount(); ++i)
        tree.push_back(NodeOf(MV->topLevelItem(i)));
    return tree;
}

// Setting the text and the flags of an item makes the view emit itemChanged, so loading_ is raised
// meanwhile. The former value is put back rather than false, because LoadTree calls this in a loop
// with loading_ already raised.
QTreeWidgetItem* TMAnal::AddNode(QTreeWidgetItem* parent, const QString& text)
{
    const bool wasLoading = loading_;
    loading_ = true;
    QTreeWidgetItem* node = MV->AddNode(parent, text);
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    loading_ = wasLoading;
    return node;
}

void TMAnal::BtnUj1Click()
{
    MV->setCurrentItem(AddNode(nullptr, JobTreeText(Texts.value(0))));
    Changed();
}

void TMAnal::BtnUj2Click()
{
    QTreeWidgetItem* selected = MV->currentItem();
    const int level = Level(selected);
    if (selected == nullptr || level >= kMaskLevel)
        return;
    AddNode(selected, JobTreeText(Texts.value(level + 1)));
    selected->setExpanded(true);
    Changed();
}

// Keeps the buttons in step with the selected depth. F6 relies on this too, as it looks at whether
// BtnLista is enabled.
void TMAnal::MVChange()
{
    QTreeWidgetItem* selected = MV->currentItem();
    const int level = Level(selected);
    BtnLista->setEnabled(selected && (level == kAccountLevel || level == kMaskLevel));
    BtnUj2->setEnabled(selected && level < kMaskLevel);
}

void TMAnal::BtnListaClick()
{
    QTreeWidgetItem* selected = MV->currentItem();
    if (selected == nullptr)
        return;
    if (Level(selected) == kAccountLevel)
        accountPick_->OpenAt(QString());
    else if (Level(selected) == kMaskLevel)
        jobPick_->OpenAt(QString());
}

// Takes a picked code into the node that is current when the pick arrives. setText emits
// itemChanged, so the code passes through MVEdited as typed text does.
void TMAnal::TakeIntoSelected(const QString& code)
{
    if (QTreeWidgetItem* selected = MV->currentItem()) {
        selected->setText(0, code);
        Changed();
    }
}

void TMAnal::MnuNevModosClick()
{
    if (QTreeWidgetItem* selected = MV->currentItem())
        MV->editItem(selected, 0);
}

void TMAnal::MVEdited(QTreeWidgetItem* node)
{
    if (loading_ || node == nullptr)
        return;
    QString text = JobTreeText(node->text(0));
    const int level = Level(node);
    if ((level == 1 || level == kAccountLevel) && text == QStringLiteral("*"))
        text = JobTreeText(Texts.value(4));
    if (text != node->text(0)) {
        loading_ = true;
        node->setText(0, text);
        loading_ = false;
    }
    Changed();
}

// Deleting the item takes its whole subtree along, and the view drops it by itself. The buttons
// are set again for whichever node is current afterwards.
void TMAnal::BtnTorol1Click()
{
    QTreeWidgetItem* selected = MV->currentItem();
    if (selected == nullptr || !PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), selected->text(0), true))
        return;
    delete selected;
    Changed();
    MVChange();
}

// Returns false when the file cannot be written. The modified flag then stays set, and closeEvent
// uses the result to keep the window open with the changes still in it.
bool TMAnal::BtnSaveClick()
{
    QString error;
    if (!WriteJobTree(JobTreePath(), Tree(), &error)) {
        PrfStd().Alert(Tr(QStringLiteral("rsWriteError=Az állomány nem írható")), JobTreePath() + u' ' + error);
        return false;
    }
    modified_ = false;
    return true;
}

void TMAnal::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        BtnUj1Click();
        return;
    case Qt::Key_F3:
        BtnTorol1Click();
        return;
    case Qt::Key_F6:
        if (BtnLista->isEnabled())
            BtnListaClick();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Yes closes the window only after a successful save, No drops the changes, Cancel keeps the
// window. An accepted close also deletes the window, because of WA_DeleteOnClose.
void TMAnal::closeEvent(QCloseEvent* event)
{
    if (modified_) {
        const int answer = PrfStd().MessageBox(Tr(QStringLiteral("rsSaveModified=Elmentsem a módosításokat?")),
                                               mtConfirmation, mbYes | mbNo | mbCancel, 0);
        if (answer == mrCancel || (answer == mrYes && !BtnSaveClick())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

QWidget* CreateMAnal(QWidget* owner)
{
    return new TMAnal(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
