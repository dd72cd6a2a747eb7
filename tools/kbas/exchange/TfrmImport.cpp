#include "tools/kbas/exchange/TfrmImport.h"

#include "tools/kbas/data/KbaTopics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kbas {

namespace {

constexpr int roleId = Qt::UserRole;
constexpr int roleLoaded = Qt::UserRole + 1;

} // namespace

TfrmImport::TfrmImport(TTopFile& source, const QString& folder, QWidget* parent) : QDialog(parent), source_(source)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import (") + folder + u')');
    resize(420, 480);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    btnImport = new QPushButton(QStringLiteral("&Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnImport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tree);
    layout->addLayout(buttons);
    connect(Tree, &QTreeWidget::itemExpanded, this, &TfrmImport::Expanded);
    connect(btnImport, &QPushButton::clicked, this, &TfrmImport::Accept);
    AddChildren(nullptr);
    Tree->setFocus();
}

QByteArray TfrmImport::ChosenId() const
{
    const QTreeWidgetItem* item = Tree->currentItem();
    return item ? item->data(0, roleId).toByteArray() : QByteArray();
}

void TfrmImport::AddChildren(QTreeWidgetItem* parent)
{
    const QByteArray parentId = parent ? parent->data(0, roleId).toByteArray() : TopLevelParent();
    std::vector<TTopicHead> children = ReadChildren(source_, parentId, false);
    SortByOrder(children);
    for (const TTopicHead& head : children) {
        auto* item = new QTreeWidgetItem(QStringList{FieldText(head.Caption, sizeof head.Caption)});
        const QByteArray id = IdBytes(head.TopicId);
        item->setData(0, roleId, id);
        item->setChildIndicatorPolicy(HasChildren(source_, id, false) ? QTreeWidgetItem::ShowIndicator
                                                                      : QTreeWidgetItem::DontShowIndicator);
        if (parent)
            parent->addChild(item);
        else
            Tree->addTopLevelItem(item);
    }
    if (parent)
        parent->setData(0, roleLoaded, true);
}

void TfrmImport::Expanded(QTreeWidgetItem* item)
{
    if (!item->data(0, roleLoaded).toBool())
        AddChildren(item);
}

void TfrmImport::Accept()
{
    if (Tree->currentItem() != nullptr)
        accept();
}

} // namespace kbas
