/*
 * Builds the read-only line grid, searches a column by its texts and asks how to split a line's
 * quantity. The functions keep no state between calls. The search relies on grid row 0 being the
 * header, so the data starts at row 1.
 */
#include "app/stock/boxwork/BoxLineGrid.h"

#include "app/stock/boxwork/TfrmLokExpand.h"
#include "base/containers/TfrmSelect.h"
#include "base/grids/TCustomSuperGrid.h"

namespace stock {

TCustomSuperGrid* MakeLineGrid(QWidget* parent, const std::vector<TLineColumn>& columns)
{
    auto* grid = new TCustomSuperGrid(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetColCount(int(columns.size()));
    for (int i = 0; i < int(columns.size()); ++i) {
        TSuperGridColumn& column = grid->Columns()[i];
        column.SetCaption(columns[size_t(i)].caption);
        column.SetWidth(columns[size_t(i)].width);
        column.Alignment = columns[size_t(i)].right ? Qt::AlignRight : Qt::AlignLeft;
        column.DropDownEnabled = columns[size_t(i)].dropDown;
        column.EditEnabled = false;
    }
    grid->SetReadOnly(true);
    // Every column is read-only: grey cells would hide the current one.
    grid->ReadOnlyGray = false;
    return grid;
}

void FindInColumn(TCustomSuperGrid* grid, int col)
{
    TStringObjects texts;
    for (int row = 1; row < grid->RowCount(); ++row)
        texts.append({grid->GetCell(col, row), row});
    SortUnique(texts);
    TStringObjects chosen;
    if (!SelectFromList(texts, chosen) || chosen.size() != 1)
        return;
    // The list offers each text once, so the choice is turned back into a row by comparing texts
    // from the top: with the same name in rows 2 and 5, row 2 becomes current.
    for (int row = 1; row < grid->RowCount(); ++row)
        if (grid->GetCell(col, row) == chosen.front().Text) {
            grid->MoveTo(col, row);
            return;
        }
}

bool AskSplit(QWidget* owner, const QString& code, const QString& name, double quantity, std::vector<double>& parts)
{
    TfrmLokExpand dialog(owner);
    dialog.SetArticle(code);
    dialog.SetArticleName(name);
    dialog.SetAmount(quantity);
    // On cancel parts is left as the caller passed it.
    if (!dialog.Execute())
        return false;
    parts = dialog.Parts();
    return true;
}

} // namespace stock
