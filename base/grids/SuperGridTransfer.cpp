// The editing grid's record transfer, clipboard and drawing.
#include "base/grids/TCustomSuperGrid.h"

#include "base/grids/GridFields.h"
#include "base/grids/SuperGridEditor.h"

#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>

#include <cstring>

namespace {

// Describes a column's field for the record functions. Size serves as both byte count and length,
// and a column without a value type is treated as 's'.
TFieldPlace PlaceOf(const TSuperGridColumn& column)
{
    TFieldPlace place;
    place.Position = column.Position;
    place.Bytes = column.Size;
    place.Length = column.Size;
    place.Type = column.ValueType.isNull() ? 's' : static_cast<char>(column.ValueType.toLatin1());
    place.Decimals = column.ValueDec;
    return place;
}

// Keeps one horizontal flag and drops the vertical bits, as PaintCell adds AlignTop itself. Right
// wins over centre, and whatever is neither becomes left.
int TextFlags(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return Qt::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

// Run before a transfer touches any record or cell. A Position of 0 means the column has no field
// in the record, so it is skipped here and in both transfer loops.
void TCustomSuperGrid::CheckLayout(int recordLength) const
{
    if (recordLength <= 0)
        throw EBorvikaException(Tr(QStringLiteral("rsGridRecordLength=Érvénytelen rekordhossz: %1")).arg(recordLength));
    for (int c = FixedCols(); c < columns_.Count(); ++c) {
        const TSuperGridColumn& column = columns_[c];
        if (column.Position != 0 && !FieldFits(PlaceOf(column), recordLength))
            throw EBorvikaException(
                Tr(QStringLiteral("rsGridFieldOutside=A(z) %1. oszlop mezője kívül esik a %2 bájtos rekordon."))
                    .arg(c + 1)
                    .arg(recordLength));
    }
}

// The capacity is in records, not bytes, and count is set only when the whole transfer has
// succeeded. Three rows of 40 bytes fill 120 bytes, with the last record starting at byte 80.
void TCustomSuperGrid::SaveToBuffer(void* buffer, int capacity, int& count, int recordLength) const
{
    CheckLayout(recordLength);
    const int rows = DataRowCount();
    if (rows > capacity)
        throw EBorvikaException(
            Tr(QStringLiteral("rsGridBufferFull=A táblázat %1 sora nem fér el a(z) %2 rekordnyi helyen."))
                .arg(rows)
                .arg(capacity));
    // Converted in a copy first: a cell that does not convert leaves the
    // caller's records as they were.
    QByteArray records(static_cast<const char*>(buffer), qsizetype(rows) * recordLength);
    // The copy starts out with the caller's own bytes, so parts of a record that no column covers
    // come back unchanged.
    for (int r = 0; r < rows; ++r) {
        auto* record = reinterpret_cast<uint8_t*>(records.data()) + qsizetype(r) * recordLength;
        for (int c = FixedCols(); c < columns_.Count(); ++c)
            if (columns_[c].Position != 0)
                WriteFieldText(record, PlaceOf(columns_[c]), Cell(c, GridRow(r)));
    }
    std::memcpy(buffer, records.constData(), static_cast<size_t>(records.size()));
    count = rows;
}

// Replaces all rows with count records. Zero or fewer leaves one empty row through ClearRows,
// without looking at the record length.
void TCustomSuperGrid::LoadFromBuffer(const void* buffer, int count, int recordLength)
{
    if (count <= 0) {
        ClearRows();
        return;
    }
    CheckLayout(recordLength);
    // While quiet_ is above zero LeaveCheck agrees to everything and FireEntryEvents calls no
    // handler, so loading does not look like the user moving about.
    ++quiet_;
    // Columns without a field are not written below, so their old texts have to go here.
    clearContents();
    setRowCount(count);
    addedRow_ = -1;
    const auto* records = static_cast<const uint8_t*>(buffer);
    for (int r = 0; r < count; ++r) {
        const uint8_t* record = records + qsizetype(r) * recordLength;
        for (int c = FixedCols(); c < columns_.Count(); ++c)
            if (columns_[c].Position != 0)
                SetCellText(c, GridRow(r), ReadFieldText(record, PlaceOf(columns_[c])));
        FitRowHeight(GridRow(r));
    }
    // The current cell stays where it was if the new rows reach that far, otherwise it goes to the
    // last row. PlaceEditor then gives the editor the newly loaded text.
    PlaceCurrent(qMin(Col(), ColCount() - 1), qMin(Row(), RowCount() - 1));
    PlaceEditor();
    --quiet_;
}

void TCustomSuperGrid::ClearRows()
{
    ++quiet_;
    // Going through 0 discards every old cell; one empty row then remains, because the grid keeps
    // a data row for the editor to stand on.
    setRowCount(0);
    setRowCount(1);
    addedRow_ = -1;
    PlaceCurrent(FixedCols(), FixedRows());
    // PlaceEditor does nothing in read-only mode, so the old text is taken out of the editor here.
    // The flag keeps EditorTextChanged from treating this as typing.
    placing_ = true;
    editor_->SetText(QString());
    placing_ = false;
    PlaceEditor();
    --quiet_;
}

// --- clipboard ---

namespace {
struct TCellRange {
    int Left, Top, Right, Bottom;  // table coordinates
};

// Only the first selected range counts. Without a selection it is the current cell, and without
// that the row is -1, which callers recognise by a negative Top.
TCellRange SelectionOf(const QTableWidget& table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty())
        return {table.currentColumn(), table.currentRow(), table.currentColumn(), table.currentRow()};
    const QTableWidgetSelectionRange& r = ranges.first();
    return {r.leftColumn(), r.topRow(), r.rightColumn(), r.bottomRow()};
}
}  // namespace

void TCustomSuperGrid::CopyToClipboard() const
{
    const TCellRange range = SelectionOf(*this);
    if (range.Top < 0)
        return;
    QString text;
    for (int r = range.Top; r <= range.Bottom; ++r) {
        for (int c = range.Left; c <= range.Right; ++c) {
            // Tabs stand between cells and CR LF after every row, the last included: a 2 by 2
            // range gives a, tab, b, CR LF, c, tab, d, CR LF.
            if (c > range.Left)
                text += u'\t';
            text += Cell(c, GridRow(r));
        }
        text += QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
}

void TCustomSuperGrid::CutToClipboard()
{
    // The copy has to come first, since the next call empties the same cells.
    CopyToClipboard();
    ClearSelectedCells();
}

void TCustomSuperGrid::ClearSelectedCells()
{
    const TCellRange range = SelectionOf(*this);
    if (range.Top < 0)
        return;
    // SetCell also updates the editor when the current cell is in the range, so it does not go on
    // showing the removed text.
    for (int r = range.Top; r <= range.Bottom; ++r)
        for (int c = range.Left; c <= range.Right; ++c)
            SetCell(c, GridRow(r), QString());
}

void TCustomSuperGrid::PasteFromClipboard()
{
    // Lines end in CR LF; a bare LF, as other desktop programs copy, ends one too.
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // The line end after the last row leaves an empty piece behind; kept, it would blank the first
    // cell of the row below the pasted ones. Only one piece is dropped, so an empty line that was
    // really copied still counts.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        const int row = Row() + i;
        // Pasting adds no rows or columns. Three lines pasted at the last but one row fill two
        // rows, and values beyond the last column are dropped as well.
        if (row >= RowCount())
            break;
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList values = line.split(u'\t');
        for (int j = 0; j < values.size() && Col() + j < ColCount(); ++j)
            SetCell(Col() + j, row, values[j]);
    }
}

// --- drawing ---

QString TCustomSuperGrid::DisplayText(int col, int row) const
{
    // Fixed cells and columns without a description show their raw text. Elsewhere the formatting
    // is for display only: the clipboard and SaveToBuffer read Cell.
    const QString text = Cell(col, row);
    if (row < FixedRows() || col < FixedCols() || col >= columns_.Count())
        return text;
    if (columns_[col].Separator)
        return ThousandsText(text, columns_[col].ValueDec);
    return DisplayedFieldText(char(columns_[col].ValueType.toLatin1()), text);
}

// Only ever makes a row higher, so shortening a text does not shrink it. A column 100 wide wraps
// its text at 96; if that takes 32 pixels of height, the row needs 36.
void TCustomSuperGrid::FitRowHeight(int row)
{
    if (!AutoRowHeight || row < FixedRows() || row >= RowCount())
        return;
    int needed = 0;
    const QFontMetrics metrics(RowFont(row));
    for (int c = 0; c < ColCount(); ++c) {
        const QString text = DisplayText(c, row);
        // At 4 pixels or less no width would be left to wrap in.
        if (text.isEmpty() || columnWidth(c) <= 4)
            continue;
        const Qt::Alignment alignment = c < columns_.Count() ? columns_[c].Alignment : Qt::AlignLeft;
        const QRect bound = metrics.boundingRect(QRect(0, 0, columnWidth(c) - 4, 100000),
                                                       Qt::TextWordWrap | TextFlags(alignment), text);
        needed = qMax(needed, bound.height() + 4);
    }
    if (needed > rowHeight(TableRow(row)))
        setRowHeight(TableRow(row), needed);
}

void TCustomSuperGrid::PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column();
    const int row = GridRow(index.row());
    const QRect rect = option.rect;
    if (columnWidth(col) <= 0)
        return;
    const bool fixed = col < FixedCols();
    // The editor is a descendant of the grid, so the grid counts as focused while the user types
    // in a cell.
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    const bool current = index == currentIndex();
    const bool selected = option.state & QStyle::State_Selected;
    QColor back = palette().color(fixed ? QPalette::Button : QPalette::Base);
    QColor pen = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
    if (!fixed) {
        const QColor editColor = col < columns_.Count() ? columns_[col].EditColor : QColor(Qt::white);
        // With the focus in the grid only the current cell has the edit colour, and the rest of
        // the selection is highlighted. Without it the whole selection takes the edit colour, so
        // the highlight branch applies only in focus.
        if ((focused && current) || (!focused && (selected || current))) {
            back = editColor;
            pen = palette().color(QPalette::WindowText);
        } else if (selected) {
            back = palette().color(QPalette::Highlight);
            pen = palette().color(QPalette::HighlightedText);
        }
        const bool editable = col < columns_.Count() && (columns_[col].EditEnabled || columns_[col].DropDownEnabled);
        if (ReadOnlyGray && (readOnly_ || !editable))
            pen = Qt::gray;
    }
    painter.save();
    painter.setBrush(back);
    painter.setPen(pen);
    painter.setFont(RowFont(row));
    // Called before the background is filled, so the handler can change the brush, pen and font
    // that the lines below use. What it paints inside the rectangle itself is covered by an opaque
    // brush.
    if (OnDrawCell)
        OnDrawCell(painter, col, row, rect);
    painter.fillRect(rect, painter.brush());
    const Qt::Alignment alignment = col < columns_.Count() ? columns_[col].Alignment : Qt::AlignLeft;
    const int flags = TextFlags(alignment);
    // Left-aligned text starts 2 pixels in and right-aligned text ends 4 pixels before the edge,
    // so it does not touch the next cell.
    QRect textRect = rect.adjusted(flags == Qt::AlignLeft ? 2 : 0, 2, flags == Qt::AlignRight ? -4 : 0, 0);
    painter.drawText(textRect, flags | Qt::AlignTop | (AutoRowHeight ? Qt::TextWordWrap : 0), DisplayText(col, row));
    // Undoes the handler's settings too, so they do not carry over to the next cell.
    painter.restore();
}
