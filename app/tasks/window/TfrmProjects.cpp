/*
 * Lets the user pick a project or a template from a two-level tree, initial letters above and
 * names below. FillTree walks the whole table to learn which letters occur and gives each a blank
 * child; opening a letter makes LoadGroup walk the table again for its names. Both apply the same
 * Passes and ProjectGroupOf tests, so the names found under a letter agree with the letters shown.
 * The state buttons refill the tree, and PickFromProjects runs the dialog and hands back the
 * chosen TreeID.
 */
#include "app/tasks/window/TfrmProjects.h"

#include "app/tasks/data/TPPCom.h"
#include "app/tasks/data/TaskSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPTREE.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>

namespace tasks {

namespace {

// A name carries its TreeID under the first role and a letter carries -1. The second role marks a
// letter whose names have been read.
constexpr int kTreeIdRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2;

// Every project and template in the order of its name.
void WalkTrees(const std::function<void(const schema::PPTREE_Record&)>& visit)
{
    TTopFile& file = *PPCom().Tables().Pptree();
    schema::PPTREE_Record record{};
    // Get Next goes on from the position and key left by the previous read, so the same buffer
    // serves the whole walk.
    uint8_t key[engine::kMaxKeyLength] = {};
    // The engine takes the buffer size through DataLen and returns the record's length in it,
    // hence the reset before every further read.
    file.DataLen = sizeof record;
    for (bool found = file.btrv(engine::op::kGetFirst, &record, 1, key); found;
         found = file.btrv(engine::op::kGetNext, &record, 1, key)) {
        // The walk depends on the position in this file, so visit must not read through the same
        // file object.
        visit(record);
        file.DataLen = sizeof record;
    }
}

} // namespace

// Blanks in front do not count: "  alma" belongs to "A", while "3D terv" and an empty name belong
// to "#".
QString ProjectGroupOf(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("#");
    const QChar folded = FoldAccentedInitial(trimmed.front());
    return folded >= u'a' && folded <= u'z' ? QString(folded.toUpper()) : QStringLiteral("#");
}

TfrmProjects::TfrmProjects(int mode, QWidget* owner) : QDialog(owner), mode_(mode)
{
    setObjectName(QStringLiteral("frmProjects"));
    setWindowTitle(mode == 1 ? QStringLiteral("Sablonok") : QStringLiteral("Projektek"));
    auto* layout = new QVBoxLayout(this);
    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Megnevezés")});
    Tree = new QTreeView(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setModel(model_);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setColumnWidth(0, 457);
    layout->addWidget(Tree);
    rgState = new QGroupBox(this);
    rgState->setObjectName(QStringLiteral("rgState"));
    auto* radios = new QHBoxLayout(rgState);
    rbAll = new QRadioButton(QStringLiteral("&Minden projekt"), rgState);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbActive = new QRadioButton(QStringLiteral("&Aktív projektek"), rgState);
    rbActive->setObjectName(QStringLiteral("rbActive"));
    rbClosed = new QRadioButton(QStringLiteral("&Lezárt projektek"), rgState);
    rbClosed->setObjectName(QStringLiteral("rbClosed"));
    for (QRadioButton* radio : {rbAll, rbActive, rbClosed}) {
        radios->addWidget(radio);
        // clicked comes from the user and not from setChecked, so restoring the saved choice below
        // does not fill the tree an extra time. The focus moves to the tree just when the dialog
        // is already on screen.
        connect(radio, &QRadioButton::clicked, this, [this] {
            FillTree();
            if (isVisible())
                Tree->setFocus();
        });
    }
    layout->addWidget(rgState);
    btnOk = new TBtnRendben(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new TBtnPardon(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // A letter can be focused too, so OK, double click and Enter all check for a real project
    // before accepting.
    connect(btnOk, &QAbstractButton::clicked, this, [this] {
        if (FocusedProject() >= 0)
            accept();
    });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(Tree, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { LoadGroup(model_->itemFromIndex(index)); });
    connect(Tree, &QTreeView::doubleClicked, this, [this] {
        if (FocusedProject() >= 0)
            accept();
    });
    connect(Tree, &QTreeView::activated, this, [this] {
        if (FocusedProject() >= 0)
            accept();
    });
    // This has to follow setModel, which gives the view a new selection model; a connection to the
    // earlier one would miss the changes.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmProjects::UpdateOk);
    if (mode_ == 1) {
        // Templates are not divided by state: with rbAll checked Passes skips the state test, and
        // the choice is hidden.
        rbAll->setChecked(true);
        rgState->hide();
    } else {
        // 1 is active and 2 is closed; another number, or text that toInt turns into 0, means all.
        const int index = ReadTaskSetting(QStringLiteral("OpenIndex"), QStringLiteral("0")).toInt();
        (index == 1 ? rbActive : index == 2 ? rbClosed : rbAll)->setChecked(true);
    }
    LoadFormPlacement(this, nullptr, 0, false);
    // Comes after the radio buttons are set, because Passes reads them.
    FillTree();
}

TfrmProjects::~TfrmProjects()
{
    // The template picker leaves the setting alone; its hidden rbAll would otherwise replace the
    // user's project choice with 0.
    if (mode_ == 0)
        WriteTaskSetting(QStringLiteral("OpenIndex"),
                         QString::number(rbActive->isChecked() ? 1 : rbClosed->isChecked() ? 2 : 0));
    SaveFormPlacement(this, nullptr, 0, false);
}

// State 0 counts as active and 2 as closed. A record in another state, such as 1, appears just
// under "all".
bool TfrmProjects::Passes(int32_t isTemplate, int32_t state) const
{
    if (isTemplate != mode_)
        return false;
    if (rbActive->isChecked())
        return state == 0;
    if (rbClosed->isChecked())
        return state == 2;
    return true;
}

void TfrmProjects::FillTree()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loaded marks go with the old rows, so each letter reads its names anew under the changed
    // state choice.
    model_->removeRows(0, model_->rowCount());
    QStringList groups;
    WalkTrees([&](const schema::PPTREE_Record& record) {
        if (Passes(record.IsTemplate, record.State)) {
            const QString group = ProjectGroupOf(FixedFieldText(record.Name));
            if (!groups.contains(group))
                groups << group;
        }
    });
    // Fixes the order of the letters whatever the walk found first: "Zebra", "3D" and "Alma" give
    // #, A, Z.
    const QString order = QStringLiteral("#ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const QChar letter : order) {
        if (!groups.contains(QString(letter)))
            continue;
        auto* group = new QStandardItem(QString(letter));
        group->setData(-1, kTreeIdRole);
        group->setEditable(false);
        // Expandable before its names are read.
        group->appendRow(new QStandardItem);
        model_->appendRow(group);
    }
    if (model_->rowCount() > 0)
        Tree->setCurrentIndex(model_->index(0, 0));
    // Called directly as well, since an empty tree may bring no change of the current item to
    // trigger it.
    UpdateOk();
    QApplication::restoreOverrideCursor();
}

// Connected to the tree's expanded signal. Items with a parent are names and have nothing to load.
void TfrmProjects::LoadGroup(QStandardItem* group)
{
    if (group == nullptr || group->parent() != nullptr || group->data(kLoadedRole).toBool())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    group->setData(true, kLoadedRole);
    // Removes the blank child that made the letter expandable. The names then arrive in key order,
    // so they need no sorting.
    group->removeRows(0, group->rowCount());
    WalkTrees([&](const schema::PPTREE_Record& record) {
        const QString name = FixedFieldText(record.Name);
        if (!Passes(record.IsTemplate, record.State) || ProjectGroupOf(name) != group->text())
            return;
        auto* item = new QStandardItem(name);
        item->setData(record.TreeID, kTreeIdRole);
        item->setEditable(false);
        group->appendRow(item);
    });
    QApplication::restoreOverrideCursor();
}

// A letter has no parent index and gives -1. The blank child has no TreeID stored, so it gives -1
// as well.
int32_t TfrmProjects::FocusedProject() const
{
    const QModelIndex index = Tree->currentIndex();
    if (!index.isValid() || !index.parent().isValid())
        return -1;
    const QVariant id = index.data(kTreeIdRole);
    return id.isValid() ? id.toInt() : -1;
}

void TfrmProjects::UpdateOk() { btnOk->setEnabled(FocusedProject() >= 0); }

// On cancel id keeps the caller's value. The dialog lives on the stack, so its destructor saves
// placement and state choice on every way out.
bool PickFromProjects(int mode, int32_t& id, QWidget* owner)
{
    TfrmProjects dialog(mode, owner);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    id = dialog.FocusedProject();
    return id >= 0;
}

} // namespace tasks
