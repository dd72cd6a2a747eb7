// The job-number tree of the job-number analysis: every node carries two
// value blocks that the analysis fills (their meaning is the analysis's).
// The blocks live in the view, found through the node's handle, and go
// with the view.
#pragma once

#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <deque>

struct TMuszamData {
    std::array<std::uint8_t, 16> Values{};
};

class TMuszamView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TMuszamView(QWidget* parent = nullptr);

    // A child of parent (a root node without one), expanded, with zeroed blocks.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& caption);
    // The node's two blocks; a node not made by AddNode raises std::out_of_range.
    TMuszamData& Data(const QTreeWidgetItem* node);
    TMuszamData& SecondData(const QTreeWidgetItem* node);

    // Lets a node be dragged onto another: NodeDropped tells which, the
    // view moves nothing itself.
    void EnableNodeDragging();
    // The node with its subtree becomes the sibling just before target, or
    // the last top-level node without one. False when target is the node
    // or lies in its subtree.
    bool MoveNodeBefore(QTreeWidgetItem* node, QTreeWidgetItem* target);

signals:
    void NodeDropped(QTreeWidgetItem* node, QTreeWidgetItem* target);

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TNodeData {
        TMuszamData First;
        TMuszamData Second;
    };
    TNodeData& NodeData(const QTreeWidgetItem* node);

    // Addresses stay put as nodes are added.
    std::deque<TNodeData> data_;
};
