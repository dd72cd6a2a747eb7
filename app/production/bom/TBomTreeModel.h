// The tree of "Anyagnorma": root nodes of the year's bills of materials, the
// children of a node built when it is first unfolded. A bill of materials
// met again on its own way down is shown without children, so unfolding
// old data that holds a cycle ends.
#pragma once

#include "app/production/bom/BomTree.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class TTopMan;

class TBomTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TBomTreeModel(TTopMan& man, QObject* parent = nullptr);
    ~TBomTreeModel() override;

    void Clear();
    QModelIndex AddRoot(const TBomNodeRecord& node);
    void RemoveRoot(int row);
    // The node record of the index; null for an invalid one.
    const TBomNodeRecord* Record(const QModelIndex& index) const;
    void SetVariantName(const QModelIndex& index, const QString& name);
    // True when the node has items (every root and every sub-assembly).
    bool HasItems(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // Builds the children; a missing article raises "Nem található cikk".
    void fetchMore(const QModelIndex& parent) override;

private:
    struct TNode {
        TBomNodeRecord Record{};
        bool HasItems = false;
        bool Built = false;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
    };
    TNode* NodeOf(const QModelIndex& index) const;
    int RowOf(const TNode* node) const;

    TTopMan& man_;
    TNode root_;
};
