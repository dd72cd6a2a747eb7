/*
 * Lets the user pick a topic from a tree that is read level by level. LoadTree fills the top
 * level, and Expand reads a node's children the first time they are needed, whether the user opens
 * the node or SelectTopic walks through it. Pick copies the selected node into result_, which the
 * accept button and the add button share: the first closes the dialog, the second emits Added and
 * leaves it open. The constructor reads no topics, so LoadTree has to run before there is anything
 * to choose.
 */
#include "tools/kbas/chooser/TfrmLinks.h"

#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kbas {

namespace {

// Data kept on column 0 of each node. roleNotLoaded is true until the children have been read, and
// roleImage holds the image index, which cannot be got back from the icon.
enum TNodeRole {
    roleId = Qt::UserRole,
    roleNotLoaded,
    roleOrder,
    roleImage,
};

QByteArray IdOf(const QTreeWidgetItem* item) { return item->data(0, roleId).toByteArray(); }

} // namespace

TfrmLinks::TfrmLinks(TKbaFiles& files, std::function<uint32_t()> rights, std::function<QIcon(int)> images,
                     QWidget* parent)
    : QDialog(parent), files_(files), rights_(std::move(rights)), images_(std::move(images))
{
    setObjectName(QStringLiteral("frmLinks"));
    setWindowTitle(QStringLiteral("Lásd még..."));
    tvTopics = new QTreeWidget;
    tvTopics->setObjectName(QStringLiteral("tvTopics"));
    tvTopics->setHeaderHidden(true);
    tvTopics->setUniformRowHeights(true);
    btnok = new QPushButton(QStringLiteral("&Rendben"));
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("&Pardon"));
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btnAdd = new QPushButton(QStringLiteral("&Hozzáadás"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvTopics);
    layout->addLayout(buttons);
    connect(tvTopics, &QTreeWidget::itemExpanded, this, &TfrmLinks::Expand);
    // Without a selected topic the dialog stays open.
    connect(btnok, &QPushButton::clicked, this, [this] {
        if (Pick())
            accept();
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        if (Pick())
            emit Added();
    });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button, so a double click follows the same path as pressing it.
    connect(tvTopics, &QTreeWidget::itemDoubleClicked, btnok, &QPushButton::click);
    resize(380, 460);
}

// Appends the topics under parentId to the given node, or to the top level when parent is null. It
// does not clear what is there, so calling it twice for one node would list its children twice.
void TfrmLinks::AddChildren(QTreeWidgetItem* parent, const QByteArray& parentId)
{
    const bool seePrivate = rights_() & rtPrivate;
    std::vector<TTopicHead> children = ReadChildren(*files_.Topics, parentId, seePrivate);
    SortByOrder(children);
    for (const TTopicHead& head : children) {
        const QByteArray id = IdBytes(head.TopicId);
        const int image = IsComment(head) ? 1 : 19;
        auto* item = new QTreeWidgetItem({FieldText(head.Caption, sizeof head.Caption)});
        item->setData(0, roleId, id);
        item->setData(0, roleNotLoaded, true);
        item->setData(0, roleOrder, int(head.SiblingPos));
        item->setData(0, roleImage, image);
        QIcon icon = images_(image);
        // Nodes with image 19 change to image 20 while selected; comments keep their one picture.
        if (image == 19)
            icon.addPixmap(images_(20).pixmap(16, 16), QIcon::Selected);
        item->setIcon(0, icon);
        // The new node has no child items yet, so the tree would draw no expand sign by itself.
        // The file is asked instead, with the same private right as the list, so that hidden
        // children give no sign.
        item->setChildIndicatorPolicy(HasChildren(*files_.TopicsRead, id, seePrivate)
                                          ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicator);
        if (parent)
            parent->addChild(item);
        else
            tvTopics->addTopLevelItem(item);
    }
}

// clear() deletes the nodes and with them the loaded marks, so each branch is read afresh. The
// earlier pick is dropped too.
void TfrmLinks::LoadTree()
{
    tvTopics->clear();
    result_ = {};
    AddChildren(nullptr, TopLevelParent());
}

void TfrmLinks::Expand(QTreeWidgetItem* item)
{
    if (!item->data(0, roleNotLoaded).toBool())
        return;
    // Cleared even if no child is found, so a node is read once until the next LoadTree.
    item->setData(0, roleNotLoaded, false);
    AddChildren(item, IdOf(item));
    // The children may have gone since the sign was set, so an empty result takes it away.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// Walks down from the top level, as the chain runs from the topic upwards. For the chain C, B, A
// it finds A at the top, B under A, then C under B. If a step is missing it returns with the
// selection unchanged, though branches read on the way stay loaded.
void TfrmLinks::SelectTopic(const QByteArray& id)
{
    bool broken = false;
    const QList<QByteArray> chain = ParentChain(*files_.TopicsRead, id, &broken);
    if (broken || chain.isEmpty())
        return;
    QTreeWidgetItem* found = nullptr;
    for (auto step = chain.crbegin(); step != chain.crend(); ++step) {
        // Called directly, this reads the children without opening the node, and does nothing if
        // they are already there.
        if (found)
            Expand(found);
        const int count = found ? found->childCount() : tvTopics->topLevelItemCount();
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* child = found ? found->child(i) : tvTopics->topLevelItem(i);
            if (IdOf(child) == *step)
                next = child;
        }
        if (!next)
            return;  // not offered: a private ancestor, or the chain ends below the top
        found = next;
    }
    // The ancestors open only after the whole path is found. The expand signal this raises reads
    // nothing again, because their marks are already cleared.
    for (QTreeWidgetItem* up = found->parent(); up; up = up->parent())
        up->setExpanded(true);
    tvTopics->scrollToItem(found);
    tvTopics->setCurrentItem(found);
    tvTopics->setFocus();
}

bool TfrmLinks::Pick()
{
    QTreeWidgetItem* item = tvTopics->currentItem();
    // A current item can exist without being selected, and then it does not count as a choice.
    // result_ keeps its former value in that case.
    if (!item || !item->isSelected())
        return false;
    result_ = {IdOf(item), item->text(0), item->data(0, roleImage).toInt()};
    return true;
}

void TfrmLinks::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape takes the cancel button's path; other keys, and Escape with a modifier, go to
    // QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btncancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kbas
