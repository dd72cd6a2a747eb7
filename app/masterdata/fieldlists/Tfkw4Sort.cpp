/*
 * Lets the user reorder the article table's field definitions and writes them back renumbered.
 * showEvent reads the definitions and keeps each one's raw bytes at its tree node; dragging and
 * the keys both end in MoveSelectedBefore, which touches the tree alone. On confirmation the bytes
 * are collected in tree order and StoreArticleFieldOrder replaces the stored set within one
 * transaction. Those bytes serve both as the data to write and as the proof that the file is still
 * as it was read.
 */
#include "app/masterdata/fieldlists/Tfkw4Sort.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/userfields/FieldDefinitions.h"
#include "engine/btrcall.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];

constexpr int DefRole = Qt::UserRole;
// Padded with blanks to the eight bytes of the Filename field, since it is compared with all eight
// and also begins the key.
const QByteArray kArticleTable("CTORZS  ");

} // namespace

bool StoreArticleFieldOrder(TTopFile& fieldDefs, const QList<QByteArray>& defs)
{
    // Nothing to order counts as success, so the dialog simply closes.
    if (defs.isEmpty())
        return true;
    // The check, the deletions and the insertions share this transaction, and each return before
    // Commit leaves it uncommitted.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(fieldDefs);
    TFieldDef def{};
    TKey key = {};
    std::memcpy(key, kArticleTable.constData(), 8);
    // Only the order changes: definitions another workstation changed, added
    // or removed since the dialog read them are not overwritten.
    QList<QByteArray> inStore;
    for (uint16_t step = op::kGetGreaterOrEqual; QuietOp(fieldDefs, step, &def, sizeof def, 0, key)
                                                 && QByteArray(def.Filename, 8) == kArticleTable;
         step = op::kGetNext)
        inStore << QByteArray(reinterpret_cast<const char*>(&def), sizeof def);
    QList<QByteArray> read = defs;
    // Sorting both sides takes the order out of the comparison, so the user's moves do not count
    // as a difference. Read A, B, C and find A, B, C, D, and the store is refused; the same holds
    // for a single changed byte.
    std::sort(inStore.begin(), inStore.end());
    std::sort(read.begin(), read.end());
    if (inStore != read)
        return ledger::Refuse(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
    // The reads above have left the key behind the article definitions, so it is built afresh; the
    // zero bytes after the table name lead to the first of them.
    std::memset(key, 0, sizeof key);
    std::memcpy(key, kArticleTable.constData(), 8);
    // Every article definition goes, then each comes back with its new number.
    while (QuietOp(fieldDefs, op::kGetGreaterOrEqual, &def, sizeof def, 0, key)
           && QByteArray(def.Filename, 8) == kArticleTable)
        if (!QuietOp(fieldDefs, op::kDelete, &def, sizeof def, 0, key))
            return ledger::Failed(fieldDefs);
    uint8_t number = 0;
    for (const QByteArray& stored : defs) {
        std::memcpy(&def, stored.constData(), std::min<size_t>(sizeof def, size_t(stored.size())));
        // Counted up before use, so the first definition gets 1. The old number inside the copied
        // bytes is overwritten.
        def.Index = ++number;
        if (!QuietOp(fieldDefs, op::kInsert, &def, sizeof def, 0, key))
            return ledger::Failed(fieldDefs);
    }
    // A commit can fail by its result or by an exception; both become a message and false.
    try {
        if (!transaction.Commit())
            return ledger::Failed(fieldDefs);
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    return true;
}

Tfkw4Sort::Tfkw4Sort(QWidget* owner, TTopFile& fieldDefs) : QDialog(owner), fieldDefs_(fieldDefs)
{
    setObjectName(QStringLiteral("fkw4Sort"));
    setWindowTitle(QStringLiteral("Mezô sorrend"));
    resize(320, 380);
    auto* layout = new QVBoxLayout(this);
    ListaTree = new QTreeWidget(this);
    ListaTree->setObjectName(QStringLiteral("ListaTree"));
    ListaTree->setHeaderHidden(true);
    ListaTree->setRootIsDecorated(false);
    // The captions are for moving only and cannot be typed over.
    ListaTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaTree->setDragEnabled(true);
    ListaTree->setAcceptDrops(true);
    ListaTree->viewport()->setAcceptDrops(true);
    ListaTree->setDragDropMode(QAbstractItemView::DragDrop);
    // Drops arrive at the viewport and key presses at the tree itself, so the filter is needed on
    // both.
    ListaTree->viewport()->installEventFilter(this);
    ListaTree->installEventFilter(this);
    layout->addWidget(ListaTree);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &Tfkw4Sort::BtnRendben1Click);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    CentreForm(this);
}

void Tfkw4Sort::showEvent(QShowEvent* event)
{
    // The tree is read anew when the dialog is shown, so a second showing starts from the stored
    // order and not from earlier moves.
    ListaTree->clear();
    TFieldDef def{};
    TKey key = {};
    std::memcpy(key, kArticleTable.constData(), 8);
    for (uint16_t step = op::kGetGreaterOrEqual; QuietOp(fieldDefs_, step, &def, sizeof def, 0, key)
                                                 && QByteArray(def.Filename, 8) == kArticleTable;
         step = op::kGetNext) {
        auto* node = new QTreeWidgetItem(ListaTree, {DefCaption(def)});
        // The whole definition is kept, not just its caption, because storing deletes the
        // originals and compares them byte for byte.
        node->setData(0, DefRole, QByteArray(reinterpret_cast<const char*>(&def), sizeof def));
        // A node that takes no drops cannot become a parent; the order is read from the top level
        // alone.
        node->setFlags(node->flags() & ~Qt::ItemIsDropEnabled);
        ListaTree->setCurrentItem(node);
    }
    QDialog::showEvent(event);
    ListaTree->setFocus();
}

void Tfkw4Sort::MoveSelectedBefore(int target)
{
    QTreeWidgetItem* selected = ListaTree->currentItem();
    if (selected == nullptr)
        return;
    const int from = ListaTree->indexOfTopLevelItem(selected);
    // The count itself is a valid target and means the end.
    if (target < 0 || target > ListaTree->topLevelItemCount() || target == from)
        return;
    ListaTree->takeTopLevelItem(from);
    // target was counted with the node still in place. With A, B, C, D, moving B (1) before D (3)
    // leaves A, C, D after the removal, so it goes in at 2: A, C, B, D. Moving up needs no
    // correction.
    ListaTree->insertTopLevelItem(target > from ? target - 1 : target, selected);
    ListaTree->setCurrentItem(selected);
}

bool Tfkw4Sort::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListaTree->viewport() && event->type() == QEvent::Drop) {
        // The dragged node goes before the node under the mouse (at the end
        // below the last one).
        auto* drop = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* under = ListaTree->itemAt(drop->position().toPoint());
        MoveSelectedBefore(under ? ListaTree->indexOfTopLevelItem(under) : ListaTree->topLevelItemCount());
        // The node has already been moved. Qt removes the dragged item from its source after a
        // move action, so the drop must not be reported as one.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    if (watched == ListaTree && event->type() == QEvent::KeyPress) {
        // The keyboard's way of dragging: Ctrl+Up and Ctrl+Down.
        auto* key = static_cast<QKeyEvent*>(event);
        const int at = ListaTree->indexOfTopLevelItem(ListaTree->currentItem());
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_Up) {
                // On the first node this gives -1, which MoveSelectedBefore ignores.
                MoveSelectedBefore(at - 1);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                // The place before the node after next is one step down: from 1 the target is 3
                // and the node lands at 2. On the last of four the target 5 exceeds the count and
                // nothing moves.
                MoveSelectedBefore(at + 2);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfkw4Sort::BtnRendben1Click()
{
    QList<QByteArray> defs;
    for (int i = 0; i < ListaTree->topLevelItemCount(); ++i)
        defs << ListaTree->topLevelItem(i)->data(0, DefRole).toByteArray();
    // After a refusal or failure the dialog stays open with the user's order.
    if (!StoreArticleFieldOrder(fieldDefs_, defs))
        return;
    accept();
}
