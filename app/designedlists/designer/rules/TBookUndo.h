// The undo stack of the designer's workbook. Before an edit (after it, for a
// cut) the designer records what the edit will change; Undo restores the
// newest record and drops it. There is no redo.
#pragma once

#include "app/designedlists/designer/rules/BookFormat.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TF1Book6;

namespace designedlists {

enum class TUndoKind : uint8_t {
    Cut, Paste, DeleteValues, InsertRow, DeleteRow, InsertColumn, DeleteColumn,
    Font, Border, Pattern, Alignment, NumberFormat, CellText, ComplexChange
};

struct TCellFormat {
    TFontBlock Font;
    TBorderBlock Border;
    TPatternBlock Pattern;
    TAlignBlock Alignment;
    QString NumberFormat;
};

struct TSavedRange {
    int Row1 = -1, Col1 = -1, Row2 = -1, Col2 = -1;
    std::vector<QString> Entries;     // row by row
    std::vector<TCellFormat> Formats; // the same cells, for a complex change
};

struct TUndoRecord {
    TUndoKind Kind = TUndoKind::CellText;
    QString Text;
    int Row1 = -1, Row2 = -1, Col1 = -1, Col2 = -1;
    std::vector<TSavedRange> Ranges;
    TFontBlock Font;
    TBorderBlock Border;
    TPatternBlock Pattern;
    TAlignBlock Alignment;
    QString NumberFormat;
    // What else the edit changed outside the workbook, put back after it.
    std::function<void()> AfterRestore;
};

class TBookUndo {
public:
    void SetBook(TF1Book6* book) { book_ = book; }
    TF1Book6* Book() const { return book_; }
    // -1 keeps every record; a positive level is the most records kept.
    int UndoLevel() const { return undoLevel_; }
    void SetUndoLevel(int level) { undoLevel_ = level; }

    bool CanUndo() const { return !records_.empty(); }
    int Count() const { return int(records_.size()); }
    void Clear() { records_.clear(); }
    // Restores the newest record and drops it; a failed restore keeps it.
    void Undo();
    QString UndoDescription() const;
    static QString KindDescription(TUndoKind kind);

    // An in-cell edit of the active cell ends: its entry before the change.
    void RecordCellEdit();
    void RecordCellText(int row, int col, const QString& text);
    // After the cut: the first selected range and the clipboard text.
    void RecordCut(const QString& clipboardText);
    // Before the paste: the block the text will fill from the active cell.
    void RecordPaste(const QString& clipboardText);
    void RecordDeleteValues();
    // Rows or columns of the first selected range.
    void RecordInsertRow();
    void RecordDeleteRow();
    void RecordInsertColumn();
    void RecordDeleteColumn();
    void RecordFont();
    void RecordBorder();
    void RecordPattern();
    void RecordAlignment();
    void RecordNumberFormat();
    void RecordComplexChange();
    // Runs after the newest record's restore, when it is undone.
    void AttachToNewest(std::function<void()> action);

private:
    TUndoRecord& Add(TUndoKind kind);
    void Restore(const TUndoRecord& record);
    void SaveSelection(TUndoRecord& record, bool entries, bool formats) const;
    void RestoreSelection(const TUndoRecord& record) const;
    void SaveEntries(TSavedRange& range, bool formats) const;
    void RestoreEntries(const TSavedRange& range) const;
    void RecordLines(TUndoKind kind, bool rows);

    TF1Book6* book_ = nullptr;
    int undoLevel_ = -1;
    std::deque<TUndoRecord> records_; // newest first
};

} // namespace designedlists
