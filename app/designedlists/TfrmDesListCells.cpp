// The runner's cells: the current function cell, the chosen cells, the cell
// box with its apply buttons and pick lists, and the properties dialog.
#include "app/designedlists/TfrmDesList.h"

#include "app/designedlists/TDesignPickLists.h"
#include "app/designedlists/TfrmDesProp.h"
#include "app/users/TBorvikaDM.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/WindowOps.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <set>

namespace designedlists {

namespace {

constexpr int kWithRecordImage = 16;
constexpr int kWithoutRecordImage = 17;
// ApplyField numbers the fields 0 to 7, and this is the last of them. The code fields take 2 to 6,
// a range changeEvent also computes from the code kind, so renumbering one side means renumbering
// the other.
constexpr int kGeneralField = 7;

// Each list item keeps its cell as a point in column 0, with x as the column and y as the row. A
// point (3, 12) is therefore row 12, column 3, and callers pass y first to the engine.
QPoint ItemCell(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).toPoint();  // (col, row)
}

} // namespace

// Only the yes or no of GetCellData counts here; the cell it fills is ignored. The icons do not
// follow the engine by themselves, so every command that writes or deletes cell records calls this
// afterwards.
void TfrmDesList::RefreshItemImages()
{
    TCellData cell;
    for (int j = 0; j < LV->topLevelItemCount(); ++j) {
        QTreeWidgetItem* item = LV->topLevelItem(j);
        const QPoint at = ItemCell(item);
        item->setIcon(0, BorvikaDM().Image(engine_.GetCellData(at.y(), at.x(), cell) ? kWithRecordImage
                                                                                     : kWithoutRecordImage));
    }
}

// The answer depends on the view on top. In the sheet view row and col are written even when the
// result is false, so callers must test the result before using them.
bool TfrmDesList::CurrentFunctionCell(int& row, int& col) const
{
    if (views_->currentWidget() == LV) {
        const QTreeWidgetItem* item = LV->currentItem();
        // Qt can keep a current item after it has been deselected, so being current is not enough:
        // the item must also be selected.
        if (!item || !item->isSelected())
            return false;
        const QPoint at = ItemCell(item);
        row = at.y();
        col = at.x();
        return true;
    }
    row = book_.Row();
    col = book_.Col();
    const QString entry = book_.Entry(row, col);
    // In the sheet an empty entry, or one starting with "~" or "=", is no function cell. What is
    // left must still be one the engine knows as ordered.
    return !entry.isEmpty() && !entry.startsWith(u'~') && !entry.startsWith(u'=') && engine_.IsOrderedCell(row, col);
}

std::vector<std::pair<int, int>> TfrmDesList::ChosenCells() const
{
    std::vector<std::pair<int, int>> cells;
    if (views_->currentWidget() == LV) {
        for (const QTreeWidgetItem* item : LV->selectedItems()) {
            const QPoint at = ItemCell(item);
            cells.emplace_back(at.y(), at.x());
        }
        return cells;
    }
    // Selected ranges may overlap, and the set drops repeats while the vector keeps the order of
    // the walk. Ranges (1,1)-(2,2) and (2,2)-(3,2) cover 4 + 2 cells but yield 5, as (2,2) is
    // added once.
    std::set<std::pair<int, int>> seen;
    for (int n = 0; n < book_.SelectionCount(); ++n) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        if (!book_.GetSelection(n, row1, col1, row2, col2))
            continue;
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col)
                if (seen.insert({row, col}).second)
                    cells.emplace_back(row, col);
    }
    return cells;
}

// The three actions are set before the visibility test because the menus need them even while the
// box is hidden. With the box hidden boxEditable_ keeps its old value, which is why
// PickListCommand tests visibility as well.
void TfrmDesList::RefreshCellBox()
{
    int row = 0, col = 0;
    const bool current = CurrentFunctionCell(row, col);
    ActDeleteCellData->setEnabled(current);
    ActCellProperties->setEnabled(current);
    ActRunCell->setEnabled(current);
    if (!CellBox->isVisibleTo(this))
        return;
    boxEditable_ = current;
    if (!current) {
        box_.Clear();
        DisableControls(CellBox);
        return;
    }
    // A cell without a record still gets an enabled, empty box, so its first record can be entered
    // there.
    EnableControls(CellBox);
    TCellData cell;
    if (engine_.GetCellData(row, col, cell)) {
        box_.Show(dm_, cell, cell.Altalanos);
    } else {
        box_.Clear();
    }
}

// Each chosen cell's record is read, one field is replaced and the whole record is written back,
// so its other fields keep their values. With no cell chosen nothing is stored and
// templateChanged_ stays as it was.
void TfrmDesList::ApplyField(int field)
{
    TWaitCursor wait;
    // Only the applied field is read: what another field holds never stops it.
    const uint16_t movement = field == 6 ? box_.MovementCode() : 0;
    const auto code = [this](TCodeKind kind) { return PaddedCode(kind, box_.Codes[kind]->Text()); };
    for (const auto& [row, col] : ChosenCells()) {
        TCellData cell;
        if (!engine_.GetCellData(row, col, cell)) {
            // The reset makes sure a new record starts from defaults, with nothing left in it by
            // the failed lookup.
            cell = TCellData{};
            cell.Row = row;
            cell.Col = col;
        }
        switch (field) {
        case 0: cell.DatumTol = box_.From->GetAsDateTime(); break;
        case 1: cell.DatumIg = box_.To->GetAsDateTime(); break;
        case 2: cell.Cikk = code(ckArticle); break;
        case 3: cell.Partner = code(ckPartner); break;
        case 4: cell.Munkaszam = code(ckJobNumber); break;
        case 5: cell.Fkv = code(ckAccount); break;
        case 6: cell.Mozgaskod = movement; break;
        case kGeneralField: cell.Altalanos = box_.General->Text(); break;
        // An unknown field number leaves before SetCellData, so no record is made for it.
        default: return;
        }
        engine_.SetCellData(cell);
        templateChanged_ = true;
    }
    RefreshItemImages();
}

void TfrmDesList::PickListCommand()
{
    if (CellBox->isVisibleTo(this) && boxEditable_)
        pickLists_->ShowPickList(box_);
}

// A pick list choice is collected when this window becomes active again. It goes into the box and
// straight on to the chosen cells, without an apply button.
void TfrmDesList::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !pickLists_)
        return;
    TCodeKind kind;
    QString code;
    if (!pickLists_->TakeChoice({ckArticle, ckPartner, ckJobNumber, ckAccount, ckMovement}, kind, code))
        return;
    Guarded([&] {
        box_.SetCode(dm_, kind, code);
        // The zero timer moves the focus only after the activation has been dealt with. The field
        // is the timer's context object, so nothing runs if it is destroyed first.
        QTimer::singleShot(0, box_.Codes[kind], [field = box_.Codes[kind]] { field->Activate(); });
        // This needs the code kinds to run from 0 to 4 in the order of cases 2 to 6. Kind 3, for
        // example, gives 5, the Fkv case.
        ApplyField(2 + int(kind));
    });
}

// The current cell only decides whether the command may run; the deletion covers all the chosen
// cells. The box is refreshed last because the record it shows may be gone by then.
void TfrmDesList::DeleteCellDataCommand()
{
    int row = 0, col = 0;
    if (!CurrentFunctionCell(row, col))
        return;
    TWaitCursor wait;
    for (const auto& [cellRow, cellCol] : ChosenCells()) {
        engine_.DeleteCellData(cellRow, cellCol);
        templateChanged_ = true;
    }
    RefreshItemImages();
    RefreshCellBox();
}

// The dialog is kept between uses, so callers fill it before each run. The guarded pointer turns
// null if the dialog is destroyed, and the next call then makes a new one.
TfrmDesProp* TfrmDesList::PropertiesDialog()
{
    if (!properties_)
        properties_ = new TfrmDesProp(this, dm_, *pickLists_);
    return properties_;
}

void TfrmDesList::ListPropertiesCommand()
{
    TfrmDesProp* dialog = PropertiesDialog();
    pickLists_->ClosePickLists();
    dialog->Fill(engine_.Template, QString());
    dialog->SetMode(TfrmDesProp::ListProperties);
    if (!dialog->Execute())
        return;
    // The template takes the codes unpadded, while CellPropertiesCommand asks for them
    // blank-filled.
    const TCellData values = dialog->Values(false);
    engine_.Template = values;
    templateChanged_ = true;
    RefreshCellBox();
}

// A cell without its own record starts from the template's parameters and an empty general text.
// On acceptance every field goes to all chosen cells, replacing values in which they differed from
// the current one.
void TfrmDesList::CellPropertiesCommand()
{
    int row = 0, col = 0;
    if (!CurrentFunctionCell(row, col))
        return;
    TfrmDesProp* dialog = PropertiesDialog();
    dialog->SetMode(TfrmDesProp::CellProperties);
    TCellData cell;
    if (engine_.GetCellData(row, col, cell))
        dialog->Fill(cell, cell.Altalanos);
    else
        dialog->Fill(engine_.Template, QString());
    if (!dialog->Execute())
        return;
    const TCellData values = dialog->Values(true);
    for (const auto& [cellRow, cellCol] : ChosenCells()) {
        // The dialog's values serve all the cells, so each gets a copy with its own row and column
        // before it is stored.
        TCellData written = values;
        written.Row = cellRow;
        written.Col = cellCol;
        engine_.SetCellData(written);
        templateChanged_ = true;
    }
    RefreshItemImages();
    RefreshCellBox();
}

} // namespace designedlists
