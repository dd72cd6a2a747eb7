// The topic tree: in mode 0 a "(Nincs)" group, then one group per project
// that has topics, each group loading its topics when first expanded; in
// modes 1-3 the topics of a project, an area or an event; in any other mode
// the current user's own. Columns by the column manager under the host
// form's name and the frame's.
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace kova::common {
class TKovaCom;
}

namespace kova::tree {
class TColumnManager;
}

namespace kova::topics {

// The custom image list's icons of a group and of a topic.
constexpr int GroupImage = 0;
constexpr int TopicImage = 6;

// One node: a group (kind 0) or a topic (kind 1).
struct TTopicNode {
    enum { GroupKind = 0, TopicKind = 1 };
    int Kind = TopicKind;
    int ProjectID = -1;  // a group's project; -1 for "(Nincs)"
    int AreaID = -1;
    int ReportID = -1;
    int TopicID = -1;
    QString Name;
    QDateTime Created;
    QDateTime Modified;
    int UserID = -1;
    QString UserName;
};

class TFrameTopics : public QWidget {
    Q_OBJECT
public:
    TFrameTopics(common::TKovaCom& com, QWidget* parent);

    // The layout loaded under the host form's name; the mode's key ID.
    void Setup(int mode, int keyId);
    void Reload();
    int Mode() const { return mode_; }

    // -1 and empty without a focused topic (a group counts as none).
    int FocusedTopicID() const;
    QString FocusedTopicName() const;
    // The focused topic node goes.
    void RemoveFocused();
    // Saves the column layout.
    void Cleanup();

    QTreeWidget* Tree() const { return tree_; }
    tree::TColumnManager* Columns() const { return columns_; }
    // The node of the item; nullptr for none.
    static const TTopicNode* NodeOf(const QTreeWidgetItem* item);

signals:
    void FocusChanged();
    void TopicActivated(int topicId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TTopicNode& node);
    void FillTopics(QTreeWidgetItem* parent, int mode, int keyId);
    void ExpandGroup(QTreeWidgetItem* item);
    void DefineColumns();

    common::TKovaCom& com_;
    QTreeWidget* tree_;
    tree::TColumnManager* columns_;
    int mode_ = 0;
    int keyId_ = -1;
};

}  // namespace kova::topics
