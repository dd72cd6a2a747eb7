/*
 * Shows a workbook in a scroll area, lets the user select cells and edits them in a line edit laid
 * over the cell or in a bar above the sheet. Active cell, selections, scroll position and sizes
 * live in the book; the view changes them there and redraws when the book's listener calls
 * BookChanged. bound_ is the attached book, while book_ is the same pointer or null when a worker
 * is writing it, which is why so many methods test book_ first. ColX, RowY and CellAt translate
 * between cells and viewport pixels for painting, mouse and editor. A typed entry passes from
 * StartEditing through CommitEditing to StoreEntry, which the edit bar calls directly.
 */
#include "base/sheetview/TSheetView.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetFormatDialog.h"
#include "base/sheetview/TSheetPainter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScreenTwipsPerPixel = 15; // 96 dots per inch
constexpr int kFrameRowPadding = 4;

QColor SheetViewToColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The sheet's prompts, named so that a running command file fills them.
void Prepare(QInputDialog& dialog, const char* name, const QString& title, const QString& label)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
}

// value supplies the starting number and receives the result; it is left alone when the dialog is
// cancelled. Input runs from 0 to max with one decimal.
bool AskNumber(QWidget* owner, const char* name, const QString& title, const QString& label, double& value,
               double max)
{
    QInputDialog dialog(owner);
    Prepare(dialog, name, title, label);
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setDoubleRange(0, max);
    dialog.setDoubleDecimals(1);
    dialog.setDoubleValue(value);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    value = dialog.doubleValue();
    return true;
}

} // namespace

TSheetView::TSheetView(QWidget* parent)
    : QAbstractScrollArea(parent), tabs_(new QTabBar(this)), editor_(new QLineEdit(viewport())),
      editBar_(new QWidget(this)), cellRef_(new QLabel(editBar_)), entryEdit_(new QLineEdit(editBar_))
{
    auto* barLayout = new QHBoxLayout(editBar_);
    barLayout->setContentsMargins(2, 2, 2, 2);
    // Wide enough for a long reference, so that the entry field does not shift as the active cell
    // changes.
    cellRef_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("IU1048576")) + 6);
    barLayout->addWidget(cellRef_);
    barLayout->addWidget(entryEdit_, 1);
    editBar_->hide();
    // Enter in the bar writes to the active cell without using the floating editor, then returns
    // the keyboard to the sheet.
    connect(entryEdit_, &QLineEdit::returnPressed, this, [this] {
        if (book_)
            StoreEntry(book_->Row(), book_->Col(), entryEdit_->text());
        setFocus();
    });
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    editor_->hide();
    editor_->setFrame(false);
    // The filter lets the view handle Enter, Tab, Escape and loss of focus in the editor.
    editor_->installEventFilter(this);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // Tabs count from 0 and sheets from 1. An open entry has to be stored before SetSheet,
        // because StoreEntry names only a row and column and so writes to the current sheet.
        if (book_ && index >= 0 && index + 1 != book_->Sheet()) {
            CommitEditing();
            book_->SetSheet(index + 1);
        }
    });
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

TSheetView::~TSheetView()
{
    // The listener captured this view; left in place, the book would go on calling an object that
    // no longer exists.
    if (bound_)
        bound_->SetChangeListener({});
}

void TSheetView::SetBook(TF1Book6* book)
{
    // The previous book must let go of this view first, or its changes would still arrive here.
    if (bound_)
        bound_->SetChangeListener({});
    bound_ = book;
    // A book that a worker is writing is attached but not shown. bound_ keeps it, so the listener
    // can bring it back when the worker has finished.
    book_ = book && !book->WrittenElsewhere() ? book : nullptr;
    if (bound_)
        bound_->SetChangeListener([this](int changes) { BookChanged(changes); });
    Refresh();
}

void TSheetView::BookChanged(int changes)
{
    if (changes & SheetChangeGone) {
        // The entry is dropped rather than stored, as the book is going away. Both pointers are
        // cleared before Refresh so that nothing reads the book again.
        if (IsEditing())
            CancelEditing();
        bound_ = nullptr;
        book_ = nullptr;
        Refresh();
        return;
    }
    // Told on the window thread when a worker takes the book or gives it back;
    // an entry being typed is stored before the worker starts.
    if (changes & SheetChangeWriter) {
        // CommitEditing writes through book_, so it has to run before the assignment below may set
        // that to null.
        if (IsEditing())
            CommitEditing();
        book_ = bound_->WrittenElsewhere() ? nullptr : bound_;
        Refresh();
        return;
    }
    // Changes come in bursts while a listing is written: repaint once after
    // them. The timer posts to the window thread from any thread.
    if (pendingChanges_.fetch_or(changes) == 0)
        QTimer::singleShot(0, this, [this] {
            // The change that finds the flags at 0 posts the timer, and later ones merely add
            // their bits. Clearing them before Refresh means that a change arriving during it
            // posts a new timer instead of being lost.
            pendingChanges_ = 0;
            Refresh();
        });
}

void TSheetView::Refresh()
{
    if (book_)
        setFrameShape(book_->BorderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
    // The order counts: the bar and the tabs settle their visibility first, which decides the
    // height of the viewport, and the scroll bars then take their page step from that height.
    UpdateEditBar();
    UpdateTabs();
    UpdateScrollBars();
    viewport()->update();
}

void TSheetView::UpdateEditBar()
{
    const bool shown = book_ && book_->ShowEditBar();
    editBar_->setVisible(shown);
    if (!shown)
        return;
    cellRef_->setVisible(book_->ShowEditBarCellRef());
    cellRef_->setText(SheetCellName(book_->Row(), book_->Col()));
    // While the user is typing in the bar, a refresh must not replace the text with the stored
    // entry.
    if (!entryEdit_->hasFocus())
        entryEdit_->setText(book_->Entry());
    entryEdit_->setReadOnly(book_->CellLocked(book_->Row(), book_->Col()));
}

void TSheetView::UpdateTabs()
{
    // Adding, removing or selecting tabs would otherwise signal currentChanged and switch the
    // book's sheet.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > (book_ ? book_->NumSheets() : 0))
        tabs_->removeTab(tabs_->count() - 1);
    if (!book_) {
        tabs_->hide();
        return;
    }
    for (int s = 1; s <= book_->NumSheets(); ++s) {
        if (s > tabs_->count())
            tabs_->addTab(book_->SheetName(s));
        else
            tabs_->setTabText(s - 1, book_->SheetName(s));
    }
    tabs_->setCurrentIndex(book_->Sheet() - 1);
    tabs_->setVisible(book_->ShowTabs() != 0);
    // A null event asks for the layout alone, since showing or hiding the tabs changes the
    // margins.
    resizeEvent(nullptr);
}

// Pixels per twip. At 100 percent this is 1/15, so a column of 960 twips is 64 pixels wide; at 150
// percent it is 96.
double TSheetView::Scale() const
{
    const int percent = book_ ? book_->ViewScale() : 100;
    return percent / 100.0 / kScreenTwipsPerPixel;
}

int TSheetView::HeaderWidth() const
{
    if (!book_ || !book_->ShowRowHeading())
        return 0;
    // A width of zero or more is in twips and zooms with the sheet. A negative one selects the
    // automatic width: room for seven digits in the view's font.
    if (book_->HdrWidth() >= 0)
        return int(book_->HdrWidth() * Scale());
    return fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
}

int TSheetView::HeaderHeight() const
{
    return book_ && book_->ShowColHeading() ? fontMetrics().height() + kFrameRowPadding : 0;
}

// Left edge of a column in viewport pixels; callers make sure that book_ is set. Columns scrolled
// out to the left get positions before the first scrolled one. With no heading, no frozen columns,
// LeftCol 3 and columns of 64 pixels, column 5 is at 128 and column 1 at -128.
int TSheetView::ColX(int col) const
{
    // Frozen columns stay put; the others start at the scrolled-to column.
    const int fixed = book_->FixedCols();
    // Summed as a fraction and cut to whole pixels once at the end, so that rounding errors do not
    // add up from column to column.
    double x = HeaderWidth();
    if (col <= fixed) {
        for (int c = 1; c < col; ++c)
            x += book_->ColWidthTwips(c) * Scale();
        return int(x);
    }
    for (int c = 1; c <= fixed; ++c)
        x += book_->ColWidthTwips(c) * Scale();
    const int left = std::max(fixed + 1, book_->LeftCol());
    if (col >= left)
        for (int c = left; c < col; ++c)
            x += book_->ColWidthTwips(c) * Scale();
    else
        for (int c = col; c < left; ++c)
            x -= book_->ColWidthTwips(c) * Scale();
    return int(x);
}

int TSheetView::RowY(int row) const
{
    const int fixed = book_->FixedRows();
    double y = HeaderHeight();
    if (row <= fixed) {
        for (int r = 1; r < row; ++r)
            y += book_->RowHeight(r) * Scale();
        return int(y);
    }
    for (int r = 1; r <= fixed; ++r)
        y += book_->RowHeight(r) * Scale();
    const int top = std::max(fixed + 1, book_->TopRow());
    if (row >= top) {
        // Unlike ColX, the sum stops as soon as it has left the viewport, which saves walking
        // through a very long sheet. For rows far off screen the result therefore says only that
        // they are outside, not how far.
        for (int r = top; r < row && y <= viewport()->height() + 1; ++r)
            y += book_->RowHeight(r) * Scale();
    } else {
        for (int r = row; r < top && y >= -viewport()->height(); ++r)
            y -= book_->RowHeight(r) * Scale();
    }
    return int(y);
}

// Counts from column 1 whatever the scroll position, heading included, and rounds to the nearest
// pixel.
int TSheetView::ColumnsWidth(int lastCol) const
{
    if (!book_)
        return 0;
    double width = HeaderWidth();
    for (int c = 1; c <= lastCol; ++c)
        width += book_->ColWidthTwips(c) * Scale();
    return int(width + 0.5);
}

QRect TSheetView::CellRect(int row, int col) const
{
    if (!book_)
        return {};
    const int x = ColX(col), y = RowY(row);
    return QRect(x, y, int(book_->ColWidthTwips(col) * Scale()), int(book_->RowHeight(row) * Scale()));
}

bool TSheetView::CellAt(QPoint pos, int& row, int& col) const
{
    // Points over the headings belong to no cell, so clicks there select nothing and a drag into
    // them leaves the selection as it was.
    if (!book_ || pos.x() < HeaderWidth() || pos.y() < HeaderHeight())
        return false;
    // Walks the frozen lines, then those from the first scrolled one, and returns the first whose
    // far edge lies beyond the target. With start 40, sizes of 64, nothing frozen and first 3,
    // target 110 passes the edge at 104 and gives 4. A target past the end gives max. The walk is
    // not tied to the viewport, so a drag beyond its right or bottom edge still finds a cell.
    auto find = [&](int fixed, int first, int max, int start, int target, auto size) {
        double at = start;
        for (int i = 1; i <= fixed; ++i) {
            at += size(i);
            if (target < at)
                return i;
        }
        for (int i = std::max(fixed + 1, first); i <= max; ++i) {
            at += size(i);
            if (target < at)
                return i;
        }
        return max;
    };
    col = find(book_->FixedCols(), book_->LeftCol(), book_->MaxCol(), HeaderWidth(), pos.x(),
               [&](int c) { return book_->ColWidthTwips(c) * Scale(); });
    row = find(book_->FixedRows(), book_->TopRow(), book_->MaxRow(), HeaderHeight(), pos.y(),
               [&](int r) { return book_->RowHeight(r) * Scale(); });
    return true;
}

void TSheetView::UpdateScrollBars()
{
    if (!book_)
        return;
    // Without the blockers, the new values would come back through scrollContentsBy, which commits
    // the open entry and writes the position to the book.
    const QSignalBlocker v(verticalScrollBar()), h(horizontalScrollBar());
    // With ScrollToLastRC the sheet scrolls only as far as its used area.
    const bool toLast = book_->ScrollToLastRC();
    // The bars count rows and columns, not pixels. Without the limit there are 50 spare rows and
    // at least 100 in all: a last row of 20 gives 100, one of 200 gives 250.
    verticalScrollBar()->setRange(1, toLast ? std::max(book_->LastRow(), 1) : std::max(book_->LastRow() + 50, 100));
    // The number of default rows that fit in the view; Page Up and Page Down move by the same
    // step. The inner minimum avoids a division by zero when rows shrink below one pixel.
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / std::max(1, int(book_->DefaultRowHeight() * Scale()))));
    verticalScrollBar()->setValue(book_->TopRow());
    horizontalScrollBar()->setRange(1, toLast ? std::max(book_->LastCol(), 1) : book_->MaxCol());
    horizontalScrollBar()->setPageStep(5);
    horizontalScrollBar()->setValue(book_->LeftCol());
    setVerticalScrollBarPolicy(book_->ShowVScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(book_->ShowHScrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TSheetView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QAbstractScrollArea::resizeEvent(event);
    // isHidden tells whether the widget itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the space would be missing at first display.
    const int tabHeight = !tabs_->isHidden() ? tabs_->sizeHint().height() : 0;
    const int barHeight = !editBar_->isHidden() ? editBar_->sizeHint().height() : 0;
    // Must come before the geometry is read, because the margins move and shrink the viewport that
    // the bar and the tabs are placed against.
    setViewportMargins(0, barHeight, 0, tabHeight);
    const QRect area = viewport()->geometry();
    editBar_->setGeometry(area.left(), area.top() - barHeight, area.width(), barHeight);
    tabs_->setGeometry(area.left(), area.bottom() + 1, area.width(), tabHeight);
    if (event)
        UpdateScrollBars();
}

void TSheetView::scrollContentsBy(int, int)
{
    if (!book_)
        return;
    // The editor sits at a fixed place in the viewport and would end up over another cell after
    // scrolling, so its entry is stored first.
    CommitEditing();
    // The position is taken from the bars rather than from the distance passed in, and the whole
    // viewport is repainted.
    book_->SetTopLeft(std::clamp(verticalScrollBar()->value(), 1, book_->MaxRow()),
                      std::clamp(horizontalScrollBar()->value(), 1, book_->MaxCol()));
    viewport()->update();
}

void TSheetView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!book_) {
        painter.fillRect(viewport()->rect(), palette().base());
        return;
    }
    painter.fillRect(viewport()->rect(), SheetViewToColor(book_->BackColor()));
    const int width = viewport()->width(), height = viewport()->height();
    const int fixedRows = book_->FixedRows(), fixedCols = book_->FixedCols();
    const int top = std::max(fixedRows + 1, book_->TopRow());
    const int left = std::max(fixedCols + 1, book_->LeftCol());
    int lastRow = top, lastCol = left;
    // A row that starts inside the viewport is included even when its lower part is cut off; the
    // columns below follow the same rule.
    while (lastRow < book_->MaxRow() && RowY(lastRow + 1) < height)
        ++lastRow;
    while (lastCol < book_->MaxCol() && ColX(lastCol + 1) < width)
        ++lastCol;
    const TSheetPainter cells(*book_, Scale());
    const bool grid = book_->ShowGridLines();
    // Four parts: frozen corner, frozen rows, frozen columns, the scrolled cells.
    struct Part {
        int Row1, Row2, Col1, Col2;
    } parts[] = {{1, fixedRows, 1, fixedCols}, {1, fixedRows, left, lastCol},
                 {top, lastRow, 1, fixedCols}, {top, lastRow, left, lastCol}};
    for (const Part& p : parts) {
        // With nothing frozen, a part runs from 1 to 0 and is skipped.
        if (p.Row1 > p.Row2 || p.Col1 > p.Col2)
            continue;
        painter.save();
        // The clip starts at the part's own corner, so nothing from the scrolled cells can be
        // drawn over the frozen ones or the headings.
        const QRect clip(QPoint(ColX(p.Col1), RowY(p.Row1)), QPoint(width, height));
        painter.setClipRect(clip);
        cells.Paint(painter, TSheetRange{p.Row1, p.Col1, p.Row2, p.Col2}, QPointF(ColX(p.Col1), RowY(p.Row1)), grid);
        painter.restore();
    }

    if (book_->ShowSelections()) {
        QColor shade = palette().highlight().color();
        shade.setAlpha(60);
        for (int n = 0; n < book_->SelectionCount(); ++n) {
            int r1, c1, r2, c2;
            book_->GetSelection(n, r1, c1, r2, c2);
            // A single cell gets no shade; the active cell is marked by the frame drawn below.
            if (r1 == r2 && c1 == c2)
                continue;
            // The far corner is held to the last visible row and column, so a selection that runs
            // far down the sheet is shaded only as far as it can be seen.
            const QRect rect(QPoint(ColX(c1), RowY(r1)), CellRect(std::min(r2, lastRow), std::min(c2, lastCol)).bottomRight());
            painter.fillRect(rect, shade);
        }
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.drawRect(CellRect(book_->Row(), book_->Col()).adjusted(0, 0, -1, -1));
    }

    // Headings.
    painter.setFont(font());
    const QColor headBack = palette().button().color(), headText = palette().buttonText().color();
    const int hw = HeaderWidth(), hh = HeaderHeight();
    if (hh > 0) {
        painter.fillRect(QRect(0, 0, width, hh), headBack);
        // The first round draws the headings of the frozen columns, the second those of the
        // scrolled ones; the columns between them are out of sight. Rows are done in the same way
        // below.
        for (int c : {0, 1}) {
            const int from = c == 0 ? 1 : left, to = c == 0 ? fixedCols : lastCol;
            for (int col = from; col <= to; ++col) {
                const QRect r(ColX(col), 0, CellRect(1, col).width(), hh);
                painter.setPen(headText);
                painter.drawText(r, Qt::AlignCenter, SheetColumnName(col));
                painter.setPen(palette().mid().color());
                painter.drawLine(r.topRight(), r.bottomRight());
            }
        }
    }
    if (hw > 0) {
        painter.fillRect(QRect(0, hh, hw, height), headBack);
        for (int part : {0, 1}) {
            const int from = part == 0 ? 1 : top, to = part == 0 ? fixedRows : lastRow;
            for (int row = from; row <= to; ++row) {
                const QRect r(0, RowY(row), hw, CellRect(row, 1).height());
                painter.setPen(headText);
                painter.drawText(r, Qt::AlignCenter, QString::number(row));
                painter.setPen(palette().mid().color());
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
        }
    }
    // Painted last, so that the corner covers whatever the two heading strips left in it.
    if (hw > 0 && hh > 0)
        painter.fillRect(QRect(0, 0, hw, hh), headBack);
}

void TSheetView::EnsureVisible(int row, int col)
{
    if (!book_)
        return;
    int top = book_->TopRow(), left = book_->LeftCol();
    // Frozen rows are in view at any scroll position, so they need no scrolling. The same holds
    // for frozen columns.
    if (row > book_->FixedRows()) {
        if (row < top)
            top = row;
        else
            while (top < row && RowY(row) + CellRect(row, col).height() > viewport()->height()) {
                // RowY reads the top row from the book, so each step must be written there before
                // the next test. The loop ends at the row itself at the latest, even when that row
                // is taller than the viewport.
                book_->SetTopLeft(++top, left);
            }
    }
    if (col > book_->FixedCols()) {
        if (col < left)
            left = col;
        else
            while (left < col && ColX(col) + CellRect(row, col).width() > viewport()->width())
                book_->SetTopLeft(top, ++left);
    }
    // Needed for the cases in which the target lay above or to the left and only the local values
    // were changed.
    book_->SetTopLeft(top, left);
    UpdateScrollBars();
}

void TSheetView::MoveActive(int rowStep, int colStep, bool extend)
{
    const int row = std::clamp(book_->Row() + rowStep, 1, book_->MaxRow());
    const int col = std::clamp(book_->Col() + colStep, 1, book_->MaxCol());
    if (extend) {
        // The corner that moves is the one opposite the anchor. With the anchor in row 5 and rows
        // 3 to 5 selected, the start differs from the anchor, so a step of -1 gives row 2 and
        // selects 2 to 5. With 5 to 8 selected, the end moves instead.
        const int r = std::clamp((book_->SelStartRow() == anchorRow_ ? book_->SelEndRow() : book_->SelStartRow()) + rowStep, 1, book_->MaxRow());
        const int c = std::clamp((book_->SelStartCol() == anchorCol_ ? book_->SelEndCol() : book_->SelStartCol()) + colStep, 1, book_->MaxCol());
        book_->SetSelection(anchorRow_, anchorCol_, r, c);
        EnsureVisible(r, c);
    } else {
        book_->SetActiveCell(row, col);
        // A plain move starts a new anchor, from which later Shift moves and drags extend.
        // ActiveCellChanged is sent here and not while extending.
        anchorRow_ = row;
        anchorCol_ = col;
        EnsureVisible(row, col);
        emit ActiveCellChanged(row, col);
    }
    UpdateEditBar();
    viewport()->update();
}

void TSheetView::mousePressEvent(QMouseEvent* event)
{
    int row, col;
    if (!book_ || event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), row, col))
        return QAbstractScrollArea::mousePressEvent(event);
    // Stores the open entry before the selection changes.
    CommitEditing();
    if (event->modifiers() & Qt::ShiftModifier) {
        book_->SetSelection(anchorRow_, anchorCol_, row, col);
    } else if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl adds a one-cell range and makes it the anchor, so that a drag that follows widens
        // this range and keeps the others.
        book_->AddSelection(row, col, row, col);
        anchorRow_ = row;
        anchorCol_ = col;
    } else {
        book_->SetActiveCell(row, col);
        anchorRow_ = row;
        anchorCol_ = col;
        emit ActiveCellChanged(row, col);
    }
    UpdateEditBar();
    viewport()->update();
}

void TSheetView::mouseMoveEvent(QMouseEvent* event)
{
    int row, col;
    if (!book_ || !(event->buttons() & Qt::LeftButton) || !CellAt(event->position().toPoint(), row, col))
        return;
    if (book_->SelectionCount() > 1) {
        // Dragging widens the range just added.
        std::vector<TSheetRange> keep;
        for (int n = 0; n + 1 < book_->SelectionCount(); ++n) {
            TSheetRange r;
            book_->GetSelection(n, r.Row1, r.Col1, r.Row2, r.Col2);
            keep.push_back(r);
        }
        // The last range cannot be changed in place, so the list is rebuilt: SetSelection starts
        // it with the first kept range, the rest are added again, and the dragged one goes last.
        // keep has at least one element, since there were two or more selections.
        book_->SetSelection(keep[0].Row1, keep[0].Col1, keep[0].Row2, keep[0].Col2);
        for (size_t i = 1; i < keep.size(); ++i)
            book_->AddSelection(keep[i].Row1, keep[i].Col1, keep[i].Row2, keep[i].Col2);
        book_->AddSelection(anchorRow_, anchorCol_, row, col);
    } else {
        book_->SetSelection(anchorRow_, anchorCol_, row, col);
    }
    viewport()->update();
}

void TSheetView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // row and col serve only to check that the click hit a cell; the editor opens on the active
    // cell, which the press before has set.
    int row, col;
    if (book_ && CellAt(event->position().toPoint(), row, col))
        StartEditing();
}

void TSheetView::wheelEvent(QWheelEvent* event)
{
    if (!book_)
        return;
    // A usual wheel notch is 120, which makes 3 rows. Turning away from the user gives a positive
    // delta and so a step up. The bar's new value then reaches the book through scrollContentsBy.
    const int steps = -event->angleDelta().y() / 40;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + steps);
}

void TSheetView::keyPressEvent(QKeyEvent* event)
{
    if (!book_)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int page = std::max(1, verticalScrollBar()->pageStep());
    if (event->matches(QKeySequence::Copy))
        return book_->EditCopy();
    if (event->matches(QKeySequence::Paste)) {
        if (!book_->CellLocked(book_->Row(), book_->Col()))
            book_->EditPaste();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: return MoveActive(-1, 0, shift);
    case Qt::Key_Down: return MoveActive(1, 0, shift);
    case Qt::Key_Left: return MoveActive(0, -1, shift);
    case Qt::Key_Right: return MoveActive(0, 1, shift);
    case Qt::Key_PageUp: return MoveActive(-page, 0, shift);
    case Qt::Key_PageDown: return MoveActive(page, 0, shift);
    // Tab and Enter move the active cell without extending the selection, even with Shift held.
    case Qt::Key_Tab: return MoveActive(0, 1, false);
    case Qt::Key_Return:
    case Qt::Key_Enter: return MoveActive(1, 0, false);
    case Qt::Key_Home:
        // Steps are relative: from column 5, Home moves by -4 to column 1. With Ctrl the row goes
        // back to 1 as well.
        return MoveActive(event->modifiers() & Qt::ControlModifier ? 1 - book_->Row() : 0, 1 - book_->Col(), shift);
    case Qt::Key_F2: return StartEditing();
    case Qt::Key_Delete:
        if (book_->AllowDelete() && !book_->CellLocked(book_->Row(), book_->Col()))
            book_->EditClear(SheetClearValues);
        return;
    default:
        break;
    }
    // A printable key opens the editor with that character in place of the old entry, whereas F2
    // goes in without one. Ctrl and Alt combinations are left to the base class.
    if (!event->text().isEmpty() && event->text()[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return StartEditing(event->text(), false);
    QAbstractScrollArea::keyPressEvent(event);
}

bool TSheetView::IsEditing() const
{
    return editor_->isVisible();
}

void TSheetView::StartEditing(const QString& initial, bool keepEntry)
{
    if (!book_)
        return;
    const int row = book_->Row(), col = book_->Col();
    if (book_->CellLocked(row, col)) {
        if (book_->ShowLockedCellsError())
            emit EntryRefused(Tr(QStringLiteral("rsSheetLocked=A cella védett, nem módosítható.")));
        return;
    }
    // A connected slot can set the flag to veto the edit. It points to a local variable, so the
    // slot has to run during the emit and must not keep the pointer.
    bool refuse = false;
    emit EditStarting(row, col, &refuse);
    if (refuse)
        return;
    // May scroll, so it has to come before the editor's place is calculated.
    EnsureVisible(row, col);
    // Remembered so that the entry reaches the cell it was opened on, even if the active cell has
    // changed by the time it is stored.
    editRow_ = row;
    editCol_ = col;
    // One pixel stays free at the left and top so the cell's lines remain visible. Joining with
    // the second rectangle gives a narrow column an editor about 80 pixels wide.
    editor_->setGeometry(CellRect(row, col).adjusted(1, 1, 0, 0).united(QRect(ColX(col), RowY(row), 80, 10)));
    editor_->setText(keepEntry ? book_->Entry(row, col) : initial);
    editor_->show();
    editor_->setFocus();
}

void TSheetView::CommitEditing()
{
    if (!IsEditing())
        return;
    // Hiding comes first: IsEditing goes by visibility, so the loss of focus that follows does not
    // commit a second time. The hidden editor still holds its text for StoreEntry.
    editor_->hide();
    setFocus();
    StoreEntry(editRow_, editCol_, editor_->text());
}

void TSheetView::StoreEntry(int row, int col, const QString& entry)
{
    // Checked here too, because the edit bar comes straight to this method without passing
    // StartEditing.
    if (book_->CellLocked(row, col)) {
        if (book_->ShowLockedCellsError())
            emit EntryRefused(Tr(QStringLiteral("rsSheetLocked=A cella védett, nem módosítható.")));
        return;
    }
    // Sent before the write, while the book still has the old entry. EntryStored follows only if
    // SetEntry succeeds.
    emit EntryAboutToStore(row, col);
    try {
        book_->SetEntry(row, col, entry);
    } catch (const EBorvikaException& e) {
        // An entry the book rejects is reported by signal rather than thrown on; the bar and the
        // sheet are then drawn again from the book. Exceptions of other types pass through to the
        // caller.
        emit EntryRefused(e.Message());
        UpdateEditBar();
        viewport()->update();
        return;
    }
    UpdateEditBar();
    viewport()->update();
    emit EntryStored(row, col);
}

void TSheetView::CancelEditing()
{
    // Hidden before the focus moves, as in CommitEditing, so that the focus loss is not taken for
    // a commit and the text is discarded.
    editor_->hide();
    setFocus();
}

bool TSheetView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab) {
            CommitEditing();
            // Tab goes one column to the right, Enter one row down. Returning true keeps the key
            // from the line edit and from Qt's own focus handling.
            MoveActive(key->key() == Qt::Key_Tab ? 0 : 1, key->key() == Qt::Key_Tab ? 1 : 0, false);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            CancelEditing();
            return true;
        }
    }
    // Clicking elsewhere stores the entry. The IsEditing test skips the focus loss caused by
    // hiding the editor.
    if (watched == editor_ && event->type() == QEvent::FocusOut && IsEditing())
        CommitEditing();
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TSheetView::FormatCellsDlg(int page)
{
    if (!book_)
        return false;
    // The page is brought into the range of the enum before the cast, so an outside number opens
    // the first or last page.
    TSheetFormatDialog dialog(*book_, TSheetFormatDialog::Page(std::clamp(page, 0, int(TSheetFormatDialog::NumberPage))), this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    dialog.Apply();
    return true;
}

bool TSheetView::ColWidthDlg()
{
    if (!book_)
        return false;
    // The user sees characters, the book holds twips: with 100 twips per character, 960 is shown
    // as 9.6, and 9.6 is turned back into 960 below.
    double digits = book_->ColWidthTwips(book_->Col()) / double(book_->CharWidthTwips());
    if (!AskNumber(this, "DlgOszlopszelesseg", Tr(QStringLiteral("rsSheetColWidthTitle=Oszlopszélesség")),
                   Tr(QStringLiteral("rsSheetColWidthPrompt=Szélesség (karakter):")), digits, 255))
        return false;
    const int twips = int(std::lround(digits * book_->CharWidthTwips()));
    const int units = book_->ColWidthUnits();
    // The book's unit setting is switched for the calls that pass twips and put back afterwards,
    // so that other users of SetColWidth see the unit they had chosen.
    book_->SetColWidthUnits(1);
    for (int n = 0; n < book_->SelectionCount(); ++n) {
        int r1, c1, r2, c2;
        book_->GetSelection(n, r1, c1, r2, c2);
        // Applies to the columns of every selection; the rows of the ranges play no part.
        book_->SetColWidth(c1, c2, twips, false);
    }
    book_->SetColWidthUnits(units);
    return true;
}

bool TSheetView::RowHeightDlg()
{
    if (!book_)
        return false;
    // 20 twips make a point: 310 twips are shown as 15.5. The starting value comes from the active
    // row, while the result goes to the rows of every selection.
    double points = book_->RowHeight(book_->Row()) / 20.0;
    if (!AskNumber(this, "DlgSormagassag", Tr(QStringLiteral("rsSheetRowHeightTitle=Sormagasság")),
                   Tr(QStringLiteral("rsSheetRowHeightPrompt=Magasság (pont):")), points, 409))
        return false;
    for (int n = 0; n < book_->SelectionCount(); ++n) {
        int r1, c1, r2, c2;
        book_->GetSelection(n, r1, c1, r2, c2);
        book_->SetRowHeight(r1, r2, int(std::lround(points * 20)), false);
    }
    return true;
}

bool TSheetView::FindDlg()
{
    if (!book_)
        return false;
    QInputDialog dialog(this);
    Prepare(dialog, "DlgKereses", Tr(QStringLiteral("rsSheetFindTitle=Keresés")),
            Tr(QStringLiteral("rsSheetFindPrompt=Keresett szöveg:")));
    NameInputDialog(&dialog);
    // False means either that the dialog was cancelled or that nothing was found. After a hit, the
    // book's active cell is taken as the place to scroll to.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || !book_->Find(dialog.textValue()))
        return false;
    EnsureVisible(book_->Row(), book_->Col());
    viewport()->update();
    return true;
}

bool TSheetView::SaveFileDlg(QWidget* parent, const QString& title, QString& path, int& fileType)
{
    const std::pair<int, QString> types[] = {
        {SheetFileXlsx, Tr(QStringLiteral("rsSheetTypeXlsx=xlsx munkafüzet (*.xlsx *.xls)"))},
        {SheetFileNative, Tr(QStringLiteral("rsSheetTypeNative=Munkafüzet (*.vts)"))},
        {SheetFileTabbedText, Tr(QStringLiteral("rsSheetTypeText=Tabulátorral tagolt szöveg (*.txt)"))},
        {SheetFileTabbedValues, Tr(QStringLiteral("rsSheetTypeValues=Tabulátorral tagolt értékek (*.txt)"))},
        {SheetFileHtml, Tr(QStringLiteral("rsSheetTypeHtml=HTML lap (*.html *.htm)"))},
    };
    QStringList filters;
    // Stands as the preselected type when fileType matches none in the list.
    QString selected = types[0].second;
    for (const auto& [type, filter] : types) {
        filters << filter;
        if (type == fileType)
            selected = filter;
    }
    const QString chosen = QFileDialog::getSaveFileName(parent, title, path, filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty())
        return false;
    path = chosen;
    // The type is recognised by its filter text, not by the file extension, because two of the
    // types share *.txt. The filter texts must therefore differ from one another. path and
    // fileType stay unchanged when the user cancels.
    for (const auto& [type, filter] : types)
        if (filter == selected)
            fileType = type;
    return true;
}
