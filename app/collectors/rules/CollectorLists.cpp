/*
 * Narrows the users' stored lists to the tour ones and bounds a list's "Turaszám" columns to one
 * collector, working on copies it returns.
 */
#include "app/collectors/rules/CollectorLists.h"

namespace collectors {

QList<userlists::TListHeader> TourLists(int32_t userId)
{
    QList<userlists::TListHeader> lists = userlists::VisibleHeaders(userId);
    lists.removeIf([](const userlists::TListHeader& header) { return !header.Tour; });
    return lists;
}

QList<userlists::TListColumn> ColumnsForCollector(int listId, int code)
{
    QList<userlists::TListColumn> columns = userlists::ReadColumns(listId);
    for (userlists::TListColumn& column : columns)
        if (column.Caption.trimmed() == QStringLiteral("Turaszám")) {
            // Equal bounds let one code through: code 57 gives "57" to "57".
            column.Lower = QString::number(code).left(userlists::kBoundLength);
            column.Upper = column.Lower;
        }
    return columns;
}

} // namespace collectors
