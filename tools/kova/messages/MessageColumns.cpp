/*
 * Defines the columns of a message tree and turns a node into cell text. ApplyMessageColumns
 * stores each column's kind in the header item, ColumnKind reads it back, and MessageCellText
 * picks the field for that kind, so a changed column order needs no change in the cell code.
 */
#include "tools/kova/messages/MessageColumns.h"

#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/helpers/KovaDates.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kova::messages {

namespace {

constexpr int kKindRole = Qt::UserRole + 1;

}  // namespace

// In this order each entry's index equals its kind, for example mcType is entry 4 and kind 4.
// ColumnKind's fallback relies on that.
std::vector<TMessageColumn> DefaultMessageColumns()
{
    return {
        {mcSubject, QStringLiteral("Tárgy"), true, 180},
        {mcSender, QStringLiteral("Feladó"), true, 100},
        {mcCreated, QStringLiteral("Létrehozva"), false, 110},
        {mcStatus, QStringLiteral("Állapot"), false, 120},
        {mcType, QStringLiteral("Típus"), true, 90},
        {mcModifier, QStringLiteral("Módosító"), false, 100},
        {mcResponsible, QStringLiteral("Felelős "), true, 100},
        {mcModified, QStringLiteral("Módosítva"), false, 110},
        {mcProject, QStringLiteral("Projekt"), false, 110},
    };
}

std::vector<TMessageColumn> MessageColumnLayout()
{
    return DefaultMessageColumns();
}

void ApplyMessageColumns(QTreeWidget* tree, const std::vector<TMessageColumn>& layout)
{
    tree->setColumnCount(int(layout.size()));
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < int(layout.size()); ++i) {
        header->setText(i, layout[i].Caption);
        header->setData(i, kKindRole, layout[i].Kind);
    }
    tree->setHeaderItem(header);
    for (int i = 0; i < int(layout.size()); ++i) {
        tree->setColumnWidth(i, layout[i].Width);
        tree->setColumnHidden(i, !layout[i].Shown);
    }
}

int ColumnKind(const QTreeWidget* tree, int column)
{
    // With mcModified placed in column 2 this gives 7, and the cell shows the modification time. A
    // header without a stored kind gives the column number itself, which is right for the default
    // order.
    const QVariant kind = tree->headerItem()->data(column, kKindRole);
    return kind.isValid() ? kind.toInt() : column;
}

QString MessageCellText(const data::TMessageNodeData& node, int kind)
{
    switch (kind) {
    case mcSubject: return node.Subject;
    case mcSender: return node.OwnerName;
    case mcCreated: return helpers::DateTimeToListText(false, node.Created);
    case mcStatus: return common::MessageStatusText(node.Flag);
    case mcType: return node.MsgTypeName;
    case mcModifier: return node.ModifierName;
    case mcResponsible: return node.AssignName;
    case mcModified: return helpers::DateTimeToListText(false, node.Modified);
    case mcProject: return node.ProjectName;
    }
    // A kind outside the enum gives an empty cell, not an error.
    return QString();
}

}  // namespace kova::messages
