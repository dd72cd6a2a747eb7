/*
 * Builds the process tree from the PROFEJ records and reads it back. LoadProcessTree fetches the
 * roots and descends through ChildrenOf, and each node carries its whole record. NodeRecord is the
 * way back from a node to that record; PrmNodeAllows and TreeBoxes rely on it and so need no file
 * access.
 */
#include "app/processes/ProcessTree.h"

#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QTreeWidget>

#include <cstring>
#include <set>
#include <vector>

namespace processes {
namespace {

constexpr uint8_t kParentKey = 0;  // PROFEJ: parent, number
constexpr uint8_t kNumberKey = 1;  // PROFEJ: number

// The rights block copied out of the packed record.
bool Allows(const schema::PROFEJ_Record& record, int userNumber, int right)
{
    int32_t rights[vouchers::kRightsEntries];
    std::memcpy(rights, record.jogok, sizeof rights);
    return vouchers::PrmRightAllows(rights, userNumber, right);
}

bool MaySee(const schema::PROFEJ_Record& record, int userNumber)
{
    return Allows(record, userNumber, kSeeRight);
}

// The processes whose parent is the number, in key order.
std::vector<schema::PROFEJ_Record> ChildrenOf(TTopFile* profej, int32_t parent)
{
    // The children are collected completely before the caller descends. Deeper levels read through
    // the same file object and move its position, so a kGetNext after a descent would continue in
    // the wrong place.
    std::vector<schema::PROFEJ_Record> children;
    uint8_t key[255] = {};
    std::memcpy(key, &parent, sizeof parent);
    schema::PROFEJ_Record record{};
    // The rest of the key is zero, so reading starts at the parent's first child numbered 0 or
    // above. The key sorts by parent first, so the first record with another parent ends the
    // group.
    for (bool more = profej->btrv(engine::op::kGetGreaterOrEqual, &record, kParentKey, key);
         more && record.szulo == parent; more = profej->btrv(engine::op::kGetNext, &record, kParentKey, key))
        children.push_back(record);
    return children;
}

QTreeWidgetItem* NodeOf(const schema::PROFEJ_Record& record, int stateIndex, int32_t mailBook)
{
    auto* node = new QTreeWidgetItem(QStringList{ProcessName(record)});
    node->setData(0, Qt::UserRole, QVariant::fromValue(TPrmAdat{record}));
    // A mailBook of 0 or less marks no node; otherwise the image follows the record's state.
    node->setData(0, kImageRole, mailBook > 0 && record.azon == mailBook ? kMailBookImage : int(record.allapot));
    node->setData(0, kStateImageRole, stateIndex);
    return node;
}

struct TTreeLoad {
    TTopFile* profej;
    int stateIndex;
    bool showAll;
    int userNumber;
    int32_t mailBook;
    std::set<int32_t> added;

    // A child is entered in added before its own children are read, so no number is descended into
    // twice and the recursion ends even if records refer to each other. A child that may not be
    // seen is left out with everything below it, and its number is not entered.
    void AddChildren(QTreeWidgetItem* parent, int32_t number)
    {
        for (const schema::PROFEJ_Record& child : ChildrenOf(profej, number)) {
            if (!(showAll || MaySee(child, userNumber)) || !added.insert(child.azon).second)
                continue;
            QTreeWidgetItem* node = NodeOf(child, stateIndex, mailBook);
            parent->addChild(node);
            AddChildren(node, child.azon);
        }
    }
};

} // namespace

QString ProcessName(const schema::PROFEJ_Record& record)
{
    // A short string: its length byte, then the characters.
    const int length = std::min<int>(record.nev[0], int(sizeof record.nev) - 1);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(record.nev) + 1, length)).trimmed();
}

// Error messages are switched off for the read and the previous setting is restored afterwards,
// whatever the result. DataLen has to be set to the record size before the call.
bool FindProcess(TTopFile* profej, int32_t number, schema::PROFEJ_Record& record)
{
    uint8_t key[255] = {};
    std::memcpy(key, &number, sizeof number);
    const bool saved = profej->ErrorMsg;
    profej->ErrorMsg = false;
    profej->DataLen = sizeof record;
    const bool found = profej->btrv(engine::op::kGetEqual, &record, kNumberKey, key) && profej->Status == 0;
    profej->ErrorMsg = saved;
    return found;
}

// Clearing the tree deletes the old items, so node pointers kept from before are no longer valid.
void LoadProcessTree(QTreeWidget& tree, TTopFile* profej, int stateIndex, bool showAll, int userNumber,
                     int32_t mailBook)
{
    tree.clear();
    TTreeLoad load{profej, stateIndex, showAll, userNumber, mailBook, {}};
    // A root (parent 0) numbered 0 would be its own child.
    load.added.insert(0);
    for (const schema::PROFEJ_Record& root : ChildrenOf(profej, 0)) {
        // showAll is not consulted here: a root needs the see right even when all children are
        // shown.
        if (!MaySee(root, userNumber) || !load.added.insert(root.azon).second)
            continue;
        QTreeWidgetItem* node = NodeOf(root, stateIndex, mailBook);
        tree.addTopLevelItem(node);
        load.AddChildren(node, root.azon);
    }
    // Sorting comes before the selection, so the current item is the first by name, not the first
    // in key order.
    tree.sortItems(0, Qt::AscendingOrder);
    if (tree.topLevelItemCount() > 0)
        tree.setCurrentItem(tree.topLevelItem(0));
}

// A null node, or one without a stored record, gives false and leaves record unchanged.
bool NodeRecord(const QTreeWidgetItem* node, schema::PROFEJ_Record& record)
{
    if (!node || !node->data(0, Qt::UserRole).canConvert<TPrmAdat>())
        return false;
    record = node->data(0, Qt::UserRole).value<TPrmAdat>().record;
    return true;
}

// A node without a record allows nothing; its rights are not even tested.
bool PrmNodeAllows(const QTreeWidgetItem* node, int userNumber, int right)
{
    schema::PROFEJ_Record record{};
    return NodeRecord(node, record) && Allows(record, userNumber, right);
}

namespace {

// The path is passed by value, so each branch extends its own copy: "B" under root "A" gets "A",
// "B", and its sibling starts from "A" again. A node without a record ends its whole branch.
void CollectTreeBoxes(const QTreeWidgetItem* node, QStringList path, TTreeBoxes& boxes)
{
    TTreeBox box;
    if (!NodeRecord(node, box.record))
        return;
    path << node->text(0);
    box.path = path;
    boxes.emplace(box.record.azon, box);
    for (int i = 0; i < node->childCount(); ++i)
        CollectTreeBoxes(node->child(i), path, boxes);
}

} // namespace

TTreeBoxes TreeBoxes(const QTreeWidget& tree)
{
    TTreeBoxes boxes;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        CollectTreeBoxes(tree.topLevelItem(i), {}, boxes);
    return boxes;
}

} // namespace processes
