/*
 * Builds and reads lists with a check box in the first column of each row. MakeTickList sets up
 * the empty list and its context menu, FillTickList replaces the rows, and TickedCodes collects
 * the codes that FillTickList stored in them.
 */
#include "app/masterdata/promotions/TickList.h"

#include <QAction>
#include <QTreeWidget>

QTreeWidget* MakeTickList(QWidget* parent, const char* name, const QStringList& captions)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Acts on the selected rows, which is not the same as the ticked ones: with five rows
    // selected, the menu sets those five boxes and the others keep their state.
    auto tick = [list](Qt::CheckState state) {
        for (QTreeWidgetItem* item : list->selectedItems())
            item->setCheckState(0, state);
    };
    auto* mark = new QAction(QStringLiteral("Megjelöltek kiválasztása"), list);
    auto* unmark = new QAction(QStringLiteral("Megjelöltek kitörlése"), list);
    QObject::connect(mark, &QAction::triggered, list, [tick] { tick(Qt::Checked); });
    QObject::connect(unmark, &QAction::triggered, list, [tick] { tick(Qt::Unchecked); });
    list->addActions({mark, unmark});
    return list;
}

void FillTickList(QTreeWidget* list, const QList<codelists::TCodeRow>& rows, bool withAddress)
{
    list->clear();
    for (const codelists::TCodeRow& row : rows) {
        QStringList cells = {QString::fromLatin1(row.Code).trimmed(), row.Name};
        if (withAddress)
            cells << row.Address;
        auto* item = new QTreeWidgetItem(list, cells);
        // The code is kept byte for byte beside the trimmed text on display, so TickedCodes
        // returns it with its padding.
        item->setData(0, Qt::UserRole, row.Code);
        item->setCheckState(0, Qt::Unchecked);
    }
}

QList<QByteArray> TickedCodes(const QTreeWidget* list)
{
    QList<QByteArray> codes;
    // Codes come in row order, not in the order of ticking; no tick gives an empty list.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (const QTreeWidgetItem* item = list->topLevelItem(i); item->checkState(0) == Qt::Checked)
            codes << item->data(0, Qt::UserRole).toByteArray();
    return codes;
}

