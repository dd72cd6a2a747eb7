// The topic tree's model: a node per topic read, holding the topic's fixed
// part and what the tree knows of it; a node's children are read when it
// opens. No item object per topic: the view asks only for what it shows,
// and the icons and the four fonts are shared.
#pragma once

#include "tools/kbas/data/KbaTopics.h"

#include <QAbstractItemModel>
#include <QFont>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kbas {

// A topic as the tree holds it.
struct TTopicRow {
    TTopicHead Head{};
    bool Unread = false;       // for the current user
    bool HasChildren = false;  // the expand button before its children are read
};

// The image of a topic's node (selected: the image while it is selected).
int TopicImage(const TTopicHead& head, bool selected);

class TKbaTopicModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TRole {
        IdRole = Qt::UserRole,  // the 8 bytes of the id
        FlagsRole,
        OrderRole,
        AliasRole,
        AliasTargetRole,
        UnreadRole,
    };
    // The children of a topic.
    using TChildReader = std::function<std::vector<TTopicRow>(const QByteArray& parentId)>;

    TKbaTopicModel(TChildReader reader, const QFont& font, QObject* parent = nullptr);
    ~TKbaTopicModel() override;

    // The rows in any order: siblings stand by their order field.
    void Reset(std::vector<TTopicRow> topLevel);
    // Reads the node's children once.
    void LoadChildren(const QModelIndex& index);
    bool ChildrenLoaded(const QModelIndex& index) const;
    QModelIndex ChildWithId(const QModelIndex& parent, const QByteArray& id) const;
    // A node after the last child of the parent.
    QModelIndex Append(const QModelIndex& parent, const TTopicRow& row);
    void Remove(const QModelIndex& index);
    // Moves the node to the position among its siblings.
    QModelIndex MoveAmongSiblings(const QModelIndex& index, int position);
    // Moves the node after the last child of the target (whose children are read).
    QModelIndex MoveUnder(const QModelIndex& index, const QModelIndex& target);
    // The fixed part read again; the node's unread mark stays.
    void SetHead(const QModelIndex& index, const TTopicHead& head);
    void SetUnread(const QModelIndex& index, bool unread);
    void SetOrder(const QModelIndex& index, int32_t order);

    QByteArray IdOf(const QModelIndex& index) const;
    const TTopicHead* HeadOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The editor's caption goes to CaptionEdited; the node changes only once
    // the topic is renamed in its file.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

signals:
    void CaptionEdited(const QModelIndex& index, const QString& caption);

private:
    struct TNode;
    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TNode* node) const;
    static void Renumber(TNode& parent, size_t from);
    static void Adopt(TNode& parent, std::vector<TTopicRow>& rows);

    TChildReader reader_;
    std::unique_ptr<TNode> root_;
    std::array<QFont, 4> fonts_;  // plain, bold, underlined, both
};

} // namespace kbas
