// Two operations on report workbooks. Inline, so that only the units that
// use a workbook (and link the workbook's library) depend on it.
#pragma once

#include "base/sheet/TF1Book6.h"

#include <QString>

// Name + "_" + the number of sheets whose name begins with name; the name
// itself when none does.
inline QString UniqueSheetName(const TF1Book6& book, const QString& name)
{
    int count = 0;
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet)
        if (book.SheetName(sheet).startsWith(name))
            ++count;
    return count == 0 ? name : name + u'_' + QString::number(count);
}

// True when the cell lies in one of the book's selected ranges.
inline bool CellInSelection(const TF1Book6& book, int row, int col)
{
    for (int n = 0; n < book.SelectionCount(); ++n) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        if (book.GetSelection(n, row1, col1, row2, col2) && row >= row1 && row <= row2 && col >= col1
            && col <= col2)
            return true;
    }
    return false;
}
