// The designer's edit and format commands: each records its undo first
// (a cut right after), and the cell parameters of every template of the
// list follow what happens to the cells.
#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/designer/TfrmDesFloat.h"
#include "app/designedlists/designer/TfrmAutoForm.h"
#include "app/designedlists/designer/TfrmBookAlign.h"
#include "app/designedlists/designer/TfrmBookStyle.h"
#include "app/designedlists/designer/TfrmDesMain.h"
#include "app/designedlists/designer/rules/TemplateLines.h"
#include "base/containers/SmallDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/report/SheetClipboard.h"
#include "base/sheetview/TSheetView.h"

#include <QApplication>
#include <QClipboard>

namespace designedlists {

namespace {

QString ClipboardText() { return QApplication::clipboard()->text(); }

} // namespace

void TfrmDesMain::UndoLast()
{
    undo_.Undo();
    UpdateUndoAction();
}

void TfrmDesMain::CopyCells() { CopyBookSelection(book_); }

// The order matters: the cell parameters are cleared for the selection being cut, and the undo is
// recorded last because it needs the clipboard text that the cut itself puts there. Answering no
// leaves the cells, the parameters and the clipboard untouched.
void TfrmDesMain::CutCells()
{
    if (!AskYesNo(Tr(QStringLiteral(
            "rsSureToLoseTemplates=A kivágott cellák sablonjai törlésre kerülnek. Kívánja folytatni?"))))
        return;
    engine_->ClearSelectedCellData();
    CutBookSelection(book_);
    undo_.RecordCut(ClipboardText());
    UpdateUndoAction();
}

void TfrmDesMain::PasteCells()
{
    // Recorded before the paste, from the text that is about to be pasted.
    undo_.RecordPaste(ClipboardText());
    PasteIntoBook(book_);
    UpdateUndoAction();
}

// Clearing values has its own undo record; formats and everything are recorded as a complex
// change. The template parameters of the cells go with their contents, so they survive only when
// just the formats are cleared.
void TfrmDesMain::DeleteCells(int clearType)
{
    if (clearType == SheetClearValues)
        undo_.RecordDeleteValues();
    else
        undo_.RecordComplexChange();
    if (clearType != SheetClearFormats)
        engine_->ClearSelectedCellData();
    for (int n = 0; n < book_.SelectionCount(); ++n) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        book_.GetSelection(n, row1, col1, row2, col2);
        book_.ClearRange(row1, col1, row2, col2, clearType);
    }
    UpdateUndoAction();
}

// Moves the template parameters, records the undo and then changes the book, in that order. With
// rows 3 to 5 selected, DeleteRow gives at = 3 and count = 3, so the templates shift by -3; the
// undo shifts them by +3 at row 3 and then puts back the parameters that were removed.
void TfrmDesMain::LineCommand(TLineCommand command)
{
    TWaitCursor wait;
    const bool rows = command == InsertRow || command == DeleteRow;
    const bool insert = command == InsertRow || command == InsertColumn;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    // Position and count are taken from range 0 of the selection.
    book_.GetSelection(0, row1, col1, row2, col2);
    const int at = rows ? row1 : col1;
    // Every line of the selection is inserted or deleted, so the templates
    // move by all of them.
    const int count = rows ? row2 - row1 + 1 : col2 - col1 + 1;
    TTemplateCells removed = ShiftTemplateLines(*engine_, rows, at, insert ? count : -count);
    switch (command) {
    case InsertRow: undo_.RecordInsertRow(); break;
    case DeleteRow: undo_.RecordDeleteRow(); break;
    case InsertColumn: undo_.RecordInsertColumn(); break;
    case DeleteColumn: undo_.RecordDeleteColumn(); break;
    }
    // Has to follow the switch directly, because it attaches to the record just made there. The
    // closure holds its own copy of the removed cells, as it runs long after this method has
    // returned.
    undo_.AttachToNewest([this, rows, at, count, insert, removed] {
        ShiftTemplateLines(*engine_, rows, at, insert ? -count : count);
        RestoreTemplateCells(*engine_, removed);
    });
    if (insert)
        book_.EditInsert(rows ? SheetShiftRows : SheetShiftCols);
    else
        book_.EditDelete(rows ? SheetShiftRows : SheetShiftCols);
    UpdateUndoAction();
}

// Decides whether the menus offer the captions command: a text that already starts with ~ is a
// caption, and an empty one has nothing to turn into one.
bool TfrmDesMain::CaptionsEnabled() const
{
    const QString text = book_.Text();
    return !text.isEmpty() && !text.startsWith(u'~');
}

// Puts ~ in front of each plain entry of the selection: Név becomes ~Név, while empty cells,
// formulas starting with = and existing captions stay as they are. A second run therefore changes
// nothing.
void TfrmDesMain::MakeCaptions()
{
    undo_.RecordComplexChange();
    for (int n = 0; n < book_.SelectionCount(); ++n) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        book_.GetSelection(n, row1, col1, row2, col2);
        // Cut down to the used area, so that selecting a whole column does not walk through all
        // its empty rows. A range lying wholly beyond that area ends before it starts, and the
        // loops skip it.
        row2 = std::min(row2, book_.LastRow());
        col2 = std::min(col2, book_.LastCol());
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col) {
                const QString entry = book_.Entry(row, col);
                if (!entry.isEmpty() && !entry.startsWith(u'=') && !entry.startsWith(u'~'))
                    book_.SetText(row, col, u'~' + entry);
            }
    }
    UpdateUndoAction();
}

void TfrmDesMain::InsertFunctionAsked()
{
    QStringList names;
    for (const TSysFunctionRecord& function : engine_->Functions())
        names << function.Name;
    names.sort(Qt::CaseInsensitive);
    QString chosen;
    QVariant data;
    // Cancelling the choice leaves the cells alone.
    if (SelectFromList(names, {}, chosen, data))
        InsertFunctionName(chosen);
}

// Appends the name to the end of each selected cell's entry, so =1+ followed by SUM becomes
// =1+SUM.
void TfrmDesMain::InsertFunctionName(const QString& name)
{
    TWaitCursor wait;
    // Text still being typed is committed first, so that Entry below already contains it.
    view_->CommitEditing();
    setUpdatesEnabled(false);
    for (int n = 0; n < book_.SelectionCount(); ++n) {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        book_.GetSelection(n, row1, col1, row2, col2);
        if (row1 <= 0 || col1 <= 0 || row2 <= 0 || col2 <= 0 || row2 < row1)
            continue;
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col) {
                const QString entry = book_.Entry(row, col);
                // The old entry is recorded before SetEntry replaces it.
                undo_.RecordCellText(row, col, entry);
                book_.SetEntry(row, col, entry + name);
            }
    }
    setUpdatesEnabled(true);
    UpdateUndoAction();
    view_->setFocus();
}

// Numbers 0 to 4 open a format dialog after recording the matching undo; 5 to 14 pass on to
// commands that handle their own undo. The menus call this with fixed numbers, so renumbering the
// cases means changing BuildFormatMenu and BuildContextMenu too. An unknown number does nothing.
void TfrmDesMain::FormatCommand(int number)
{
    switch (number) {
    case 0: undo_.RecordFont(); view_->FormatCellsDlg(0); break;
    case 1: undo_.RecordBorder(); view_->FormatCellsDlg(2); break;
    case 2: undo_.RecordPattern(); view_->FormatCellsDlg(3); break;
    case 3: undo_.RecordAlignment(); EditBookAlignment(book_, this); break;
    case 4: undo_.RecordNumberFormat(); view_->FormatCellsDlg(4); break;
    case 5: NewList(); break;
    case 6: OpenListAsked(); break;
    case 7: SaveListAs(); break;
    case 8: CopyCells(); break;
    case 9: CutCells(); break;
    case 10: PasteCells(); break;
    case 11: LineCommand(InsertRow); break;
    case 12: LineCommand(DeleteRow); break;
    case 13: LineCommand(InsertColumn); break;
    case 14: LineCommand(DeleteColumn); break;
    default: break;
    }
    UpdateUndoAction();
}

void TfrmDesMain::SetGeneralFormat(int kind)
{
    undo_.RecordNumberFormat();
    SetBookNumberFormat(book_, kind);
    UpdateUndoAction();
}

void TfrmDesMain::ApplyStyle(int32_t id)
{
    undo_.RecordComplexChange();
    styles_.ApplyStyle(book_, id);
    UpdateUndoAction();
}

// The dialog edits styles_ directly. Accepting writes it to the file and rebuilds the menus, as
// names and ids may have changed; otherwise the file is read again to drop the edits.
void TfrmDesMain::EditStyles()
{
    if (EditBookStyles(styles_, this)) {
        styles_.SaveToFile();
        RebuildStyleMenus();
    } else {
        styles_.LoadFromFile();
    }
}

void TfrmDesMain::AutoFormat()
{
    if (!AutoFormatAvailable(book_))
        return;
    undo_.RecordComplexChange();
    AutoFormatSelection(book_, this);
    UpdateUndoAction();
}

} // namespace designedlists
