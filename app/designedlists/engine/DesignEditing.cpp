// The engine's operations on lists, templates and cell parameters: what the
// designer and the runner call to open, save, delete and copy, and to keep
// the cell parameters of every template in step with the workbook's rows
// and columns.
#include "app/designedlists/engine/TDesignCom.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/sheet/TF1Book6.h"

#include <functional>

namespace designedlists {

// LoadList fills the workbook and a local name, so ListId and ListName change only once it has
// returned without an exception. The evaluation order is built when workbook and id belong to the
// same list.
void TDesignCom::OpenList(int32_t listId)
{
    QString name;
    dm_->LoadList(*book_, listId, name);
    ListId = listId;
    ListName = name;
    book_->SetModified(false);
    BuildEvaluationOrder();
    AddRecentList(name, listId);
}

void TDesignCom::NewList()
{
    ListId = -1;
    ListName.clear();
    book_->ClearRange(1, 1, book_->MaxRow(), book_->MaxCol(), SheetClearAll);
    // Reset after the clearing, so that emptying the sheet does not leave the new list marked as
    // modified.
    book_->SetModified(false);
}

void TDesignCom::SaveList()
{
    dm_->SaveList(*book_, ListId, ListName);
    book_->SetModified(false);
    BuildEvaluationOrder();
}

void TDesignCom::DeleteList(int32_t listId)
{
    dm_->DeleteList(listId);
}

void TDesignCom::OpenTemplate(int32_t templateId)
{
    // -1 is the id NewTemplate sets; it stands for no stored record, so it is not passed to
    // LoadTemplate.
    if (templateId == -1) {
        NewTemplate();
        return;
    }
    // Loaded into locals first: if LoadTemplate throws, the members still hold the template that
    // was open before.
    schema::LISTMP_Record record{};
    QString name;
    TCellTable cells;
    dm_->LoadTemplate(ListId, templateId, name, record, cells);
    TemplateId = templateId;
    TemplateName = name;
    Cells = std::move(cells);
    Template.Cikk = DbTextOf(record.cikk, 8);
    Template.DatumTol = record.datumtol;
    Template.DatumIg = record.datumig;
    Template.Partner = DbTextOf(record.partner, 6);
    Template.Munkaszam = DbTextOf(record.muszam, 12);
    Template.Fkv = DbTextOf(record.fkv, 8);
    Template.Mozgaskod = record.mozgas;
}

void TDesignCom::NewTemplate()
{
    TemplateId = -1;
    TemplateName.clear();
    Template = TDesignParams{};
    Cells.clear();
}

void TDesignCom::SaveTemplate()
{
    schema::LISTMP_Record record{};
    // The way back from the field copies in OpenTemplate; a parameter carried by only one of the
    // two would be lost between saving and opening.
    PutParamFields(Template, record);
    dm_->SaveTemplate(ListId, TemplateId, record, TemplateName, Cells);
}

void TDesignCom::DeleteTemplate(int32_t templateId)
{
    dm_->DeleteTemplate(ListId, templateId);
}

void TDesignCom::CopyTemplates(int32_t fromListId, int32_t toListId)
{
    dm_->CopyTemplates(fromListId, toListId);
}

void TDesignCom::SetCellData(const TCellData& cell)
{
    // The key is column first, while GetCellData and DeleteCellData take the row first.
    Cells[{cell.Col, cell.Row}] = cell;
}

bool TDesignCom::GetCellData(int row, int col, TCellData& cell) const
{
    const auto found = Cells.find({col, row});
    if (found == Cells.end())
        return false;
    cell = found->second;
    return true;
}

void TDesignCom::DeleteCellData(int row, int col)
{
    Cells.erase({col, row});
}

// Opens each template of the current list in turn, so step works on the member Cells and
// SaveTemplate writes the result back under that template's id. The id open before is kept aside
// because OpenTemplate overwrites TemplateId.
void TDesignCom::ForEachTemplate(const std::function<void(TCellTable&)>& step)
{
    const int32_t openId = TemplateId;
    for (const auto& [name, id] : dm_->TemplateNames(ListId)) {
        OpenTemplate(id);
        step(Cells);
        SaveTemplate();
    }
    OpenTemplate(openId);
}

// Moves the cell parameters along with a row or column inserted or deleted at the workbook's
// current position. With row 5 inserted, a cell of row 5 goes to 6 and one of row 4 stays; with
// row 5 deleted, its cells are dropped and row 6 becomes 5.
void TDesignCom::ShiftCellData(TShiftKind kind)
{
    const bool rows = kind == RowInserted || kind == RowDeleted;
    const bool deleted = kind == RowDeleted || kind == ColDeleted;
    const int at = rows ? book_->Row() : book_->Col();
    ForEachTemplate([&](TCellTable& cells) {
        // A new table is built because the position is the map's key: moving row 5 to 6 in place
        // could overwrite a cell of row 6 that has not moved yet.
        TCellTable shifted;
        for (auto [position, cell] : cells) {
            int& place = rows ? cell.Row : cell.Col;
            if (deleted && place == at)
                continue;
            if (place >= at)
                place += deleted ? -1 : 1;
            shifted[{cell.Col, cell.Row}] = cell;
        }
        cells = std::move(shifted);
    });
}

void TDesignCom::ClearSelectedCellData()
{
    ForEachTemplate([&](TCellTable& cells) {
        for (int n = 0; n < book_->SelectionCount(); ++n) {
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            book_->GetSelection(n, row1, col1, row2, col2);
            // Both corners belong to the selection. Where selections overlap, the later one just
            // finds fewer cells to erase.
            std::erase_if(cells, [&](const auto& entry) {
                const TCellData& cell = entry.second;
                return cell.Row >= row1 && cell.Row <= row2 && cell.Col >= col1 && cell.Col <= col2;
            });
        }
    });
}

} // namespace designedlists
