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

private:
    struct TNodeData {
        TMuszamData First;
        TMuszamData Second;
    };
    TNodeData& NodeData(const QTreeWidgetItem* node);

    // Addresses stay put as nodes are added.
    std::deque<TNodeData> data_;
};
