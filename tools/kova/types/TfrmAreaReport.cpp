/*
 * Edits in memory which event types belong to which area type, and writes the result back as a
 * whole. ExecuteAreaReportDialog builds the dialog, has LoadTypes fill both lists, then runs it
 * modally. A new pair comes from a drop, the button or a double click; all three meet in
 * AddDropped, which calls AddPair, the one place where pairs enter the tree. The tree itself is
 * the working state: its roots are area types, their children event types, and Save reads the
 * pairs back from it.
 */
#include "tools/kova/types/TfrmAreaReport.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::types {

namespace {

// Holds the type's ID in both widgets. In the tree its meaning depends on the level: an area type
// ID on a root, an event type ID on a child.
constexpr int TypeIdRole = Qt::UserRole;

// Reads the ID that TReportTypeList::mimeData wrote as decimal text: "17" gives 17. Null data,
// another format or text that is no number leaves ok false and gives -1, which the drag handlers
// take as "not ours".
int DroppedTypeId(const QMimeData* data)
{
    bool ok = false;
    const int id = data && data->hasFormat(ReportTypeMimeType) ? data->data(ReportTypeMimeType).toInt(&ok) : -1;
    return ok ? id : -1;
}

}  // namespace

QStringList TReportTypeList::mimeTypes() const
{
    return {ReportTypeMimeType};
}

// Carries the first item's ID alone, since a drop adds one pair. With no items it returns null and
// Qt starts no drag; otherwise the data object passes to the caller.
QMimeData* TReportTypeList::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(ReportTypeMimeType, QByteArray::number(items.front()->data(TypeIdRole).toInt()));
    return data;
}

void TAreaTypeTree::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedTypeId(event->mimeData()) != -1)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TAreaTypeTree::dragMoveEvent(QDragMoveEvent* event)
{
    // The format alone is not enough here: over the empty space below the nodes there is no area
    // type to take the event type, so the move is refused there.
    if (DroppedTypeId(event->mimeData()) != -1 && itemAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Does not call the base class, which would try to insert the dropped data into the tree by
// itself. The tree only reports target and ID; the dialog decides whether the pair may be added.
// The target may be a root or a child.
void TAreaTypeTree::dropEvent(QDropEvent* event)
{
    const int typeId = DroppedTypeId(event->mimeData());
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (typeId == -1 || !target) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit ReportTypeDropped(target, typeId);
}

TfrmAreaReport::TfrmAreaReport(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmAreaReport"));
    setWindowTitle(QStringLiteral("Terület- és eseménytípusok összerendelése"));
    resize(560, 420);
    auto* explanation = new QLabel(
        QStringLiteral("A terület- és eseménytípusok összerendelésével megadható, hogy adott típusú területhez milyen "
                       "típussal rendelkező események legyenek felvehetők. Egy eseménytípus több területtípushoz is "
                       "tarthozhat. "),
        this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    tvAreaTypes_ = new TAreaTypeTree(this);
    tvAreaTypes_->setObjectName(QStringLiteral("tvAreaTypes"));
    tvAreaTypes_->setHeaderHidden(true);
    tvAreaTypes_->setAcceptDrops(true);
    tvAreaTypes_->viewport()->setAcceptDrops(true);
    tvAreaTypes_->setDragDropMode(QAbstractItemView::DropOnly);
    lvReportTypes_ = new TReportTypeList(this);
    lvReportTypes_->setObjectName(QStringLiteral("lvReportTypes"));
    lvReportTypes_->setDragEnabled(true);
    lvReportTypes_->setDragDropMode(QAbstractItemView::DragOnly);
    auto* lbAreaTypes = new QLabel(QStringLiteral("T&erülettípusok:"), this);
    lbAreaTypes->setBuddy(tvAreaTypes_);
    auto* lbReportTypes = new QLabel(QStringLiteral("E&seménytípusok:"), this);
    lbReportTypes->setBuddy(lvReportTypes_);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Without this, a focused button would become the default one, and Enter would press it
        // instead of Ok.
        b->setAutoDefault(false);
        return b;
    };
    btnAssign_ = button("btnAssign", QStringLiteral("&Hozzárendelés"));
    btnDelete_ = button("btnDelete", QStringLiteral("&Törlés"));
    btnOk_ = button("btnOk", QStringLiteral("&Ok"));
    btnOk_->setDefault(true);
    helpers::SetButtonKey(btnOk_, QKeySequence(Qt::Key_F10));
    QPushButton* cancel = button("btnCancel", QStringLiteral("&Pardon"));

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lbAreaTypes);
    left->addWidget(tvAreaTypes_);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnAssign_);
    middle->addWidget(btnDelete_);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(lbReportTypes);
    right->addWidget(lvReportTypes_);
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    connect(btnAssign_, &QPushButton::clicked, this, &TfrmAreaReport::AddSelected);
    connect(lvReportTypes_, &QListWidget::itemDoubleClicked, this, &TfrmAreaReport::AddSelected);
    connect(tvAreaTypes_, &TAreaTypeTree::ReportTypeDropped, this, &TfrmAreaReport::AddDropped);
    connect(btnDelete_, &QPushButton::clicked, this, &TfrmAreaReport::DeletePair);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmAreaReport::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvAreaTypes_, &QTreeWidget::currentItemChanged, this, &TfrmAreaReport::UpdateButtons);
    connect(lvReportTypes_, &QListWidget::currentItemChanged, this, &TfrmAreaReport::UpdateButtons);
    helpers::LoadKovaPlacement(this);
    UpdateButtons();
}

TfrmAreaReport::~TfrmAreaReport()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

// Rebuilds both lists from the caches and then hangs the stored pairs under their roots. The roots
// have to exist first, because each pair looks for its root by area type ID.
void TfrmAreaReport::LoadTypes()
{
    data::TKovaTypeCaches& types = com_.Caches().Types;
    data::TKovaImages& images = com_.Caches().Images;
    tvAreaTypes_->clear();
    lvReportTypes_->clear();
    for (const data::TAreaType& type : types.AreaTypes()) {
        auto* root = new QTreeWidgetItem(tvAreaTypes_, {type.Caption});
        root->setData(0, TypeIdRole, type.ID);
        root->setIcon(0, images.GetCustomIcon(types.GetAreaTypeImageIndex(type.ID)));
    }
    // Sorted while the tree holds roots alone, so the children added below keep the order in which
    // they are added.
    tvAreaTypes_->sortItems(0, Qt::AscendingOrder);
    for (const data::TReportType& type : types.ReportTypes()) {
        auto* row = new QListWidgetItem(images.GetCustomIcon(types.GetReportTypeImageIndex(type.ID)), type.Name,
                                        lvReportTypes_);
        row->setData(TypeIdRole, type.ID);
    }
    lvReportTypes_->setCurrentRow(0);
    data::KovaQueryPtr pairs = types.OpenAreaTypeReportTypeLinks();
    pairs->Open();
    for (; !pairs->Eof(); pairs->Next()) {
        const int areaTypeId = pairs->Int(0);
        for (int i = 0; i < tvAreaTypes_->topLevelItemCount(); ++i)
            if (tvAreaTypes_->topLevelItem(i)->data(0, TypeIdRole).toInt() == areaTypeId) {
                try {
                    AddPair(tvAreaTypes_->topLevelItem(i), pairs->Int(1));
                } catch (const data::EKovaException&) {
                    // a pair stored twice shows once
                }
                break;
            }
    }
    pairs->Close();
    if (QTreeWidgetItem* first = tvAreaTypes_->topLevelItem(0)) {
        // AddPair makes every child it adds the current one, so after loading the selection would
        // rest on the last pair; this brings it back to the first area type.
        tvAreaTypes_->setCurrentItem(first);
        tvAreaTypes_->scrollToItem(first);
    }
    UpdateButtons();
}

// Accepts a root or one of its children and works on the root in both cases, which keeps the tree
// at two levels. The duplicate check comes before the new item is made. With children 5 and 8
// under a root, adding 5 throws and adding 9 appends a third child, opens the root and selects the
// new child.
void TfrmAreaReport::AddPair(QTreeWidgetItem* node, int reportTypeId)
{
    QTreeWidgetItem* root = node->parent() ? node->parent() : node;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, TypeIdRole).toInt() == reportTypeId)
            throw data::EKovaException(QStringLiteral("Az eseménytípus már szerepel ebben a csoportban"));
    data::TKovaTypeCaches& types = com_.Caches().Types;
    auto* child = new QTreeWidgetItem(root, {types.GetReportTypeName(reportTypeId)});
    child->setData(0, TypeIdRole, reportTypeId);
    child->setIcon(0, com_.Caches().Images.GetCustomIcon(types.GetReportTypeImageIndex(reportTypeId)));
    root->setExpanded(true);
    tvAreaTypes_->setCurrentItem(child);
}

// Shared end of the drop, the button and the double click: an error from AddPair becomes a message
// box here and does not leave the event handler. LoadTypes calls AddPair directly, so that
// duplicates there stay silent.
void TfrmAreaReport::AddDropped(QTreeWidgetItem* node, int reportTypeId)
{
    try {
        AddPair(node, reportTypeId);
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

void TfrmAreaReport::AddSelected()
{
    QTreeWidgetItem* node = tvAreaTypes_->currentItem();
    QListWidgetItem* type = lvReportTypes_->currentItem();
    if (node && type)
        AddDropped(node, type->data(TypeIdRole).toInt());
}

void TfrmAreaReport::DeletePair()
{
    QTreeWidgetItem* child = tvAreaTypes_->currentItem();
    // Area types themselves cannot be deleted here, just the event types under them.
    if (!child || !child->parent())
        return;
    if (!helpers::ConfirmYesNo(
            QStringLiteral("Biztosan törölni kívánja a kiválasztott területtípus-eseménytípus összerendelést?")))
        return;
    // Deleting the item also takes it out of its parent and the tree. The database keeps the pair
    // until Save.
    delete child;
    tvAreaTypes_->setCurrentItem(tvAreaTypes_->topLevelItem(0));
    // Called directly, since setCurrentItem signals no change when the first root is already
    // current.
    UpdateButtons();
}

void TfrmAreaReport::UpdateButtons()
{
    QTreeWidgetItem* node = tvAreaTypes_->currentItem();
    btnAssign_->setEnabled(node && lvReportTypes_->currentItem());
    btnDelete_->setEnabled(node && node->parent());
}

void TfrmAreaReport::Save()
{
    // One area type without event types is enough for the question, and it is asked once however
    // many there are. Answering no returns to the dialog with nothing written.
    for (int i = 0; i < tvAreaTypes_->topLevelItemCount(); ++i)
        if (tvAreaTypes_->topLevelItem(i)->childCount() == 0) {
            if (!helpers::ConfirmYesNo(QStringLiteral("Van olyan területtípus, amihez nem vett fel eseménytípust, "
                                                      "\rígy ahhoz nem lehet eseményeket rögzíteni.\rBiztosan kilép?")))
                return;
            break;
        }
    try {
        // Lives inside the try block, so it is gone before the error box appears and before the
        // dialog closes.
        helpers::TKovaWorking working(helpers::WorkingSavingText);
        data::TKovaTypeCaches& types = com_.Caches().Types;
        // The stored pairs are replaced, not compared: all are cleared, then the tree is written
        // out. Root 1 with children 4 and 7 and root 2 with child 4 give (1,4), (1,7) and (2,4).
        // Clearing and adding belong in the same RunVerb call, or a failure between them could
        // leave the pairs half stored.
        com_.DM().RunVerb([&] {
            types.ClearAreaTypeReportTypes();
            for (int i = 0; i < tvAreaTypes_->topLevelItemCount(); ++i) {
                QTreeWidgetItem* root = tvAreaTypes_->topLevelItem(i);
                for (int j = 0; j < root->childCount(); ++j)
                    types.AddAreaTypeReportType(root->data(0, TypeIdRole).toInt(),
                                                root->child(j)->data(0, TypeIdRole).toInt());
            }
        });
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        // The dialog stays open after a failure, so the edited tree is kept and the user can try
        // again or cancel.
        return;
    }
    accept();
}

bool ExecuteAreaReportDialog(common::TKovaCom& com)
{
    TfrmAreaReport dialog(com, com.FormOwner());
    {
        // The inner block ends the working notice before the modal dialog starts.
        helpers::TKovaWorking working(helpers::WorkingLoadingText);
        dialog.LoadTypes();
    }
    return ShowModalScripted(&dialog) == QDialog::Accepted;
}

}  // namespace kova::types
