/*
 * Shows one page of records in a grid, however long the list is. rows_ holds the page in rows 1 to
 * rowCount_, and row 0 serves printing; the virtual data methods read one record at a time into
 * Buffer, from which GetRec() fills a row. ShowFrom() and ShowFromBack() build pages downwards and
 * upwards, and UpdateGrid() hands them to the model. Keys, mouse and scroll bar change hiRow_ and
 * then call SelectRow(), which puts the highlighted record into Buffer and its position into
 * CurrentPos. Loaded() comes first, then Execute() with the buffer.
 */
#include "base/lists/TLstd.h"

#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/controls/FormPlacement.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/ScanInterrupt.h"
#include "base/sheetform/ListSheets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Rejected records between two looks at the user's Esc.
constexpr int kRejectsPerPoll = 1000;

} // namespace

// --- the grid ---

TLstdModel::TLstdModel(TLstd* list)
    : QAbstractTableModel(list)
    , list_(list)
{
}

int TLstdModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TLstdModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TLstdModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1;
    if (!list_->RowValid(row))
        return QVariant();
    const TLstd::Row& source = list_->rows_[static_cast<size_t>(row)];
    const int icon = list_->IconColumns();
    // The described columns follow the icon column: with IconColumns() at 1, grid column 3 is
    // Columns[2].
    if (index.column() < icon) {
        if (role == Qt::DecorationRole && source.Image >= 0 && source.Image < list_->Images.size())
            return list_->Images[source.Image];
        return QVariant();
    }
    const int column = index.column() - icon;
    switch (role) {
    case Qt::DisplayRole:
        if (column >= source.Cells.size())
            return QString();
        return DisplayedFieldText(list_->RecLeir.Columns[static_cast<size_t>(column)].Type, source.Cells[column]);
    case Qt::TextAlignmentRole: {
        const uint8_t alignment = list_->RecLeir.Columns[static_cast<size_t>(column)].Alignment;
        return int(Qt::AlignVCenter
                   | (alignment == 2 ? Qt::AlignRight : alignment == 6 ? Qt::AlignHCenter : Qt::AlignLeft));
    }
    case Qt::ForegroundRole:
        if (source.Marked)
            return QBrush(row == list_->hiRow_ ? Qt::cyan : Qt::blue);
        return QVariant();
    case Qt::BackgroundRole:
        // The view allows a single selected row, so other chosen rows are coloured here; the
        // highlighted row is left to the view.
        if (row != list_->hiRow_ && list_->Selection.count(source.Position) > 0)
            return list_->palette().highlight();
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TLstdModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= captions_.size())
        return QVariant();
    return captions_[section];
}

void TLstdModel::SetShape(int rows, int columns, const QStringList& captions)
{
    // Every page comes through here. Without this test each would reset the model, which clears
    // the view's selection and makes ShowHighlight() select again.
    if (rows == rows_ && columns == columns_ && captions == captions_)
        return;
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    captions_ = captions;
    endResetModel();
}

void TLstdModel::Refresh()
{
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

TLstdGrid::TLstdGrid(TLstd* list)
    : QTableView(list)
    , list_(list)
    , model_(new TLstdModel(list))
{
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(TLstd::DefaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

void TLstdGrid::keyPressEvent(QKeyEvent* event)
{
    list_->GridKey(event);
}

void TLstdGrid::wheelEvent(QWheelEvent* event)
{
    list_->GridWheel(event->angleDelta().y());
    event->accept();
}

void TLstdGrid::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        list_->GridClick(row + 1, event->button(), event->modifiers());
    event->accept();
}

void TLstdGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0 && list_->RowValid(row + 1))
        list_->Rendben(list_);
    event->accept();
}

void TLstdGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

// --- the list ---

TLstd::TLstd(QWidget* parent)
    : QWidget(parent)
    , rows_(MaxRows + 1)
{
    resize(200, 100);
    bevel_ = new QFrame(this);
    bevel_->setFrameShape(QFrame::Box);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid_ = new TLstdGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setRange(1, 1);
    setFocusProxy(grid_);

    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { HeaderClicked(); });
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        int pos = scrollBar_->sliderPosition();
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: ScrollBarScroll(scLineUp, pos); break;
        case QAbstractSlider::SliderSingleStepAdd: ScrollBarScroll(scLineDown, pos); break;
        case QAbstractSlider::SliderPageStepSub: ScrollBarScroll(scPageUp, pos); break;
        case QAbstractSlider::SliderPageStepAdd: ScrollBarScroll(scPageDown, pos); break;
        default: return;
        }
        // Qt has moved the slider but not yet taken over the value when this signal comes, so the
        // position set here replaces Qt's own step with the place the list reached.
        scrollBar_->setSliderPosition(pos);
    });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
        int pos = scrollBar_->sliderPosition();
        ScrollBarScroll(scEndScroll, pos);
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setValue(pos);
    });
    grid_->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    // The view's selection also changes without the list (a reset of the
    // model clears it, a drag with the mouse moves it): the highlight is then
    // selected again.
    const auto forgetShownRow = [this] { shownRow_ = -1; };
    connect(grid_->Model(), &QAbstractItemModel::modelReset, this, forgetShownRow);
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, forgetShownRow);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, forgetShownRow);
}

TLstd::~TLstd() = default;

// Runs once, after the owner has set the buttons and OnLsHint: what is missing now is not
// connected later, and a second run would connect everything twice.
void TLstd::Loaded()
{
    RecLeir.Folder = PrgIni().ProgramDir;
    LoadRecLeir(RecLeir);
    const int icon = IconColumns();
    grid_->Model()->SetShape(rowCount_, icon + RecLeir.ColumnCount, Captions());
    grid_->horizontalHeader()->setVisible(FixedRows > 0);
    if (icon)
        grid_->setColumnWidth(0, 20);
    // A 3-byte date is drawn with its century (DisplayedFieldText): never clipped.
    const int dateWidth = grid_->fontMetrics().horizontalAdvance(TPrfStdDates::DatumToStr({})) + 8;
    for (int c = 0; c < RecLeir.ColumnCount; ++c) {
        const TRecLeirColumn& column = RecLeir.Columns[static_cast<size_t>(c)];
        const bool date3 = column.Type == 'b' && column.Length == 3;
        grid_->setColumnWidth(icon + c, date3 ? qMax(int(column.Width), dateWidth) : column.Width);
    }
    ComputeRowCount();

    if (ButtonRendben)
        connect(ButtonRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    if (ButtonPardon)
        connect(ButtonPardon, &QAbstractButton::clicked, this, [this] { BtnPardonClick(); });
    if (ButtonKeres)
        connect(ButtonKeres, &QAbstractButton::clicked, this, [this] { BtnKeresClick(); });

    auto* print = new QAction(QStringLiteral("Lista nyomtatás..."), this);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(print, &QAction::triggered, this, [this] { OnNyomtatasClick(); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (!grid_->actions().isEmpty())
        grid_->addAction(separator);
    grid_->addAction(print);

    if (OnLsHint) {
        hintTimer_ = new QTimer(this);
        hintTimer_->setInterval(500);
        connect(hintTimer_, &QTimer::timeout, this, [this] { HintTick(); });
        hintTimer_->start();
    }
    loaded_ = true;
}

// --- the data side of the base: no records ---

int TLstd::GetMaxRecords() { return -1; }
// 2 is the end of the data for GetRec(), so the base shows an empty list.
uint8_t TLstd::GetRecDat(int, int32_t) { return 2; }
int32_t TLstd::GetPos() { return 0; }
bool TLstd::GetDirect(int32_t&) { return true; }
int TLstd::GetScrollPos(int row) { return RowPosition(row); }
int32_t TLstd::SetByPercent(int value) { return value; }
void TLstd::Keres(QWidget*, QChar) {}
void TLstd::Sorrend(QObject*) {}
void TLstd::Szuro(QObject*) {}

int TLstd::RecordLength() const
{
    int length = 0;
    for (int c = 0; c < RecLeir.ColumnCount; ++c) {
        const TRecLeirColumn& column = RecLeir.Columns[static_cast<size_t>(c)];
        // The record reaches as far as its furthest column. Position counts from 1: a field at 11
        // with 4 bytes ends at 14; a Position of 0 takes no part.
        if (column.Position > 0)
            length = std::max(length, column.Position - 1
                                          + PrfStd().FieldSize(column.Type, column.Length));
    }
    return length;
}

// --- rows ---

bool TLstd::RowValid(int row) const
{
    // Row 0 exists in rows_ but is never valid here, so what printing leaves in it is not shown.
    return row >= 1 && row <= rowCount_ && rows_[static_cast<size_t>(row)].Valid;
}

int32_t TLstd::RowPosition(int row) const
{
    return row >= 1 && row <= MaxRows ? rows_[static_cast<size_t>(row)].Position : 0;
}

bool TLstd::RowMarked(int row) const
{
    return RowValid(row) && rows_[static_cast<size_t>(row)].Marked;
}

QString TLstd::CellText(int row, int column) const
{
    if (!RowValid(row))
        return QString();
    const QStringList& cells = rows_[static_cast<size_t>(row)].Cells;
    return column >= 1 && column <= cells.size() ? cells[column - 1] : QString();
}

int TLstd::LastErv() const
{
    for (int row = rowCount_; row >= 1; --row) {
        if (rows_[static_cast<size_t>(row)].Valid)
            return row;
    }
    return 1;
}

QStringList TLstd::Captions() const
{
    QStringList captions;
    if (IconColumns() > 0)
        captions << QString();
    for (int c = 0; c < RecLeir.ColumnCount; ++c)
        captions << RecLeir.Columns[static_cast<size_t>(c)].Caption;
    return captions;
}

void TLstd::ComputeRowCount()
{
    const int header = FixedRows > 0 ? grid_->horizontalHeader()->sizeHint().height() : 0;
    const int available = grid_->height() - header - 2;
    // A partly visible row is not counted. The result is at least 1 and at most MaxRows, so
    // rows_[1] and rows_[rowCount_] can be indexed without a test.
    rowCount_ = std::clamp(available / DefaultRowHeight, 1, MaxRows);
    grid_->Model()->SetShape(rowCount_, IconColumns() + RecLeir.ColumnCount, Captions());
}

void TLstd::ClearRows()
{
    // The rows keep their cells' storage for the next page; a row that is
    // not valid is never shown.
    for (Row& row : rows_) {
        row.Position = 0;
        row.Valid = false;
        row.Marked = false;
        row.Image = -1;
    }
}

void TLstd::ZeroBuffer()
{
    // Called for a page without records, so Buffer does not keep one that is gone. The caller's
    // buffer must have RecordLength() bytes.
    if (Buffer != nullptr)
        std::memset(Buffer, 0, static_cast<size_t>(RecordLength()));
}

void TLstd::PrepareColumnFormats()
{
    columnFormats_.clear();
    for (int c = 0; c < RecLeir.ColumnCount; ++c)
        columnFormats_.emplace_back(RecLeir.Columns[static_cast<size_t>(c)], numbers_);
}

void TLstd::FillRec(int row)
{
    // BeginFill() prepares the formats once for a whole page; outside a fill, as in printing, they
    // are made for each record.
    if (!Filling())
        PrepareColumnFormats();
    Row& target = rows_[static_cast<size_t>(row)];
    const auto* record = static_cast<const uint8_t*>(Buffer);
    const int length = RecordLength();
    const auto columns = static_cast<int>(columnFormats_.size());
    target.Cells.resize(columns);
    // Each cell is written over the text it held on the page before.
    for (int c = 0; c < columns; ++c)
        columnFormats_[static_cast<size_t>(c)].Write(record, length, target.Cells[c]);
}

// Fills one row with the next record that passes OnLsFilter and leaves that record in Buffer.
// False means no row. True is not enough to count on one: fmFirst on a list without records gives
// true with esNoData and a row that is not valid, so ShowFrom() also tests endState_.
bool TLstd::GetRec(int32_t pos, int row, int mode, bool reposition)
{
    Row& target = rows_[static_cast<size_t>(row)];
    target.Valid = false;
    endState_ = esNormal;
    // mode changes after the first read, but the end of the data is judged by how the search
    // began.
    const int startMode = mode;
    // With reposition false the engine must already stand on the neighbouring record, as it does
    // when rows are read one after another; this saves a read for each row.
    if (reposition && (mode == fmNext || mode == fmPrior || mode == fmBuffer)) {
        if (!GetDirect(pos))
            return false;
    }
    int rejected = 0;
    bool marked = false;
    for (;;) {
        // With fmBuffer, GetDirect() has just read the record to test; if the filter rejects it,
        // the search goes on to the next one.
        if (mode != fmBuffer) {
            const uint8_t result = GetRecDat(mode, pos);
            if (result == 2) {
                if (startMode == fmNext || startMode == fmPrior) {
                    endState_ = esEnd;
                    return false;
                }
                if (startMode == fmFirst) {
                    endState_ = esNoData;
                    return true;
                }
                return false;
            }
            if (result != 0)
                return false;
        }
        // After a rejected first or last record the search moves on; repeating the mode would read
        // the same record for ever.
        if (mode == fmFirst || mode == fmBuffer)
            mode = fmNext;
        else if (mode == fmLast)
            mode = fmPrior;
        const bool passes = !(OnLsFilter && (FilterOptions & foFilter)) || OnLsFilter(this, lsData);
        if (passes) {
            marked = OnLsFilter && (FilterOptions & foSelected) && OnLsFilter(this, lsSelected);
            break;
        }
        // Esc is looked for at rejects 1000, 2000 and so on, so a page that fills quickly does not
        // poll here. A stopped search leaves the row empty and endState_ at esNormal, which keeps
        // ShowFrom() from jumping to the last page.
        if (++rejected % kRejectsPerPoll == 0 && !PollScan())
            return false;
    }
    int image = -1;
    if (OnLsSelectIcon)
        OnLsSelectIcon(this, image);
    FillRec(row);
    target.Image = image;
    target.Marked = marked;
    target.Position = GetPos();
    target.Valid = true;
    return true;
}

void TLstd::BeginFill()
{
    // Fills nest, for ShowFrom() calls ScrollDown(): only the outermost one prepares the formats
    // and, in EndFill(), lets the interrupt object go. Each BeginFill() needs its EndFill(), or an
    // interrupt object made meanwhile would go on holding back input.
    if (fillDepth_++ == 0)
        PrepareColumnFormats();
}

void TLstd::EndFill()
{
    if (--fillDepth_ == 0)
        scan_.reset();
}

bool TLstd::PollScan()
{
    // Made at the first poll, so a quick page shows no wait cursor. Once Esc was pressed the
    // object stays, and every later poll in the same fill answers false too.
    if (!scan_)
        scan_ = std::make_unique<TScanInterrupt>();
    return scan_->Poll();
}

// --- filling ---

void TLstd::ShowFrom(int32_t pos, int mode)
{
    BeginFill();
    ClearRows();
    // Only row 1 looks up its place; the rows below it read on from the record before them. Buffer
    // ends up with the last record read, not the highlighted one, until SelectRow() reads that
    // again.
    bool filled = GetRec(pos, 1, mode, true) && endState_ == esNormal;
    for (int row = 2; filled && row <= rowCount_; ++row)
        filled = GetRec(rows_[static_cast<size_t>(row - 1)].Position, row, fmNext, false)
            && endState_ == esNormal;
    hiRow_ = 1;
    // Nothing lies after the start, so the last page is shown instead. This cannot go in circles
    // with ShowFromBack(): its way out is FirstPage(), and a search that starts with fmFirst ends
    // in esNoData, not esEnd.
    if (!rows_[1].Valid && endState_ == esEnd) {
        EndFill();
        LastPage();
        return;
    }
    // Fewer records than rows after the start: earlier ones come in at the top.
    if (rows_[1].Valid) {
        // Each scroll pushes the start record one row down, and hiRow_ follows it. With 10 rows
        // and 3 records from the start on, seven scrolls bring the start to row 8, provided that
        // many records come before it.
        while (!rows_[static_cast<size_t>(rowCount_)].Valid && ScrollDown(false))
            ++hiRow_;
    }
    if (!rows_[1].Valid)
        ZeroBuffer();
    EndFill();
    UpdateGrid();
}

// The page is read from the bottom row upwards. pos and mode describe the record for the last row;
// top is the highest row filled so far, and rowCount_ + 1 means none.
void TLstd::ShowFromBack(int32_t pos, int mode)
{
    BeginFill();
    ClearRows();
    int top = rowCount_ + 1;
    if (GetRec(pos, rowCount_, mode, true) && rows_[static_cast<size_t>(rowCount_)].Valid) {
        top = rowCount_;
        while (top > 1 && GetRec(rows_[static_cast<size_t>(top)].Position, top - 1, fmPrior, false)
               && rows_[static_cast<size_t>(top - 1)].Valid)
            --top;
    }
    if (top > rowCount_) {
        EndFill();
        FirstPage();
        return;
    }
    if (top > 1) {
        // The start was reached first: the page begins with it and goes on after the last row.
        const int shift = top - 1;
        // With 10 rows and 4 records found, these stand in rows 7 to 10 and the shift is 6: they
        // move to rows 1 to 4, and rows 5 to 10 are emptied.
        for (int row = 1; row + shift <= rowCount_; ++row)
            rows_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row + shift)];
        for (int row = rowCount_ - shift + 1; row <= rowCount_; ++row)
            rows_[static_cast<size_t>(row)] = Row();
        int last = rowCount_ - shift;
        // Reading upwards left the engine at the start of the list, so it is put back on the last
        // filled row before the rows below are read forwards.
        if (GetDirect(rows_[static_cast<size_t>(last)].Position)) {
            while (last < rowCount_ && GetRec(0, last + 1, fmNext, false))
                ++last;
        }
    }
    if (!rows_[1].Valid)
        ZeroBuffer();
    EndFill();
    UpdateGrid();
}

void TLstd::FirstPage()
{
    ShowFrom(0, fmFirst);
    SetHighlight(1);
}

void TLstd::LastPage()
{
    ShowFromBack(0, fmLast);
    SetHighlight(LastErv());
}

void TLstd::PageUp()
{
    if (!rows_[1].Valid) {
        FirstPage();
        return;
    }
    ShowFromBack(rows_[1].Position, fmPrior);
    SetHighlight(1);
}

void TLstd::PageDown()
{
    const int last = LastErv();
    if (!rows_[static_cast<size_t>(last)].Valid)
        return;
    ShowFrom(rows_[static_cast<size_t>(last)].Position, fmNext);
    endState_ = esNormal;
    if (!rows_[static_cast<size_t>(rowCount_)].Valid)
        LastPage();
    SetHighlight(LastErv());
}

bool TLstd::ScrollUp(bool noFetch)
{
    // An empty bottom row means that nothing follows.
    if (!rows_[static_cast<size_t>(rowCount_)].Valid && !noFetch)
        return false;
    BeginFill();
    // The shift overwrites the top row; this copy restores the page when no further record is
    // found.
    const Row first = rows_[1];
    const int32_t lastPos = rows_[static_cast<size_t>(rowCount_)].Position;
    for (int row = 1; row < rowCount_; ++row)
        rows_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row + 1)];
    rows_[static_cast<size_t>(rowCount_)] = Row();
    bool moved = true;
    if (!noFetch && !GetRec(lastPos, rowCount_, fmNext, true)) {
        for (int row = rowCount_; row > 1; --row)
            rows_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row - 1)];
        rows_[1] = first;
        moved = false;
    }
    EndFill();
    // Inside a page being filled, drawing is left to the end of that fill.
    if (fillDepth_ == 0)
        UpdateGrid();
    return moved;
}

bool TLstd::ScrollDown(bool noFetch)
{
    if (!rows_[1].Valid && !noFetch)
        return false;
    BeginFill();
    const Row last = rows_[static_cast<size_t>(rowCount_)];
    const int32_t firstPos = rows_[1].Position;
    for (int row = rowCount_; row > 1; --row)
        rows_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row - 1)];
    rows_[1] = Row();
    bool moved = true;
    if (!noFetch && !GetRec(firstPos, 1, fmPrior, true)) {
        for (int row = 1; row < rowCount_; ++row)
            rows_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row + 1)];
        rows_[static_cast<size_t>(rowCount_)] = last;
        moved = false;
    }
    EndFill();
    if (fillDepth_ == 0)
        UpdateGrid();
    return moved;
}

// Reads the page again from CurrentPos, which callers set to the record to keep, and holds that
// record at its old row if possible. A record that cannot be read, or a position of 0, gives the
// first page.
void TLstd::RefreshData()
{
    const int row = hiRow_;
    if (CurrentPos == 0) {
        FirstPage();
        return;
    }
    ShowFrom(CurrentPos, fmBuffer);
    if (!rows_[1].Valid) {
        FirstPage();
        return;
    }
    // Keep the highlighted record where it stood when the page allows it:
    // never below the last row, where a scroll would push it off the page
    // (a page that lost rows).
    int target = 1;
    for (int r = 1; r <= rowCount_; ++r) {
        if (rows_[static_cast<size_t>(r)].Valid && rows_[static_cast<size_t>(r)].Position == CurrentPos)
            target = r;
    }
    // A record found in row 1 that stood in row 5 takes four scrolls; on a page cut to 3 rows it
    // stops at row 3.
    while (target < std::min(row, rowCount_) && ScrollDown(false))
        ++target;
    // Makes SelectRow() read the record again; the fill and the scrolls may have left another one
    // in Buffer.
    CurrentPos = 0;
    SetHighlight(target);
}

void TLstd::UpdateGrid()
{
    grid_->Model()->SetShape(rowCount_, IconColumns() + RecLeir.ColumnCount, Captions());
    grid_->Model()->Refresh();
    ShowHighlight();
}

void TLstd::ShowHighlight()
{
    // Selecting the row again would cost the view a pass over its selection
    // at every page: a new page keeps the selection of its rows.
    const int row = hiRow_ - 1;
    if (shownRow_ == row)
        return;
    const QSignalBlocker blocker(grid_);
    grid_->selectRow(row);
    // Set after selectRow(): the blocker silences the grid but not its selection model, whose
    // signals reset shownRow_ to -1 during the call.
    shownRow_ = row;
}

void TLstd::SetHighlight(int row)
{
    hiRow_ = std::clamp(row, 1, rowCount_);
    ShowHighlight();
    SelectRow(hiRow_, true);
}

// Makes the record of a row the current one: Buffer gets its contents and CurrentPos its position.
// Nothing happens for the record at CurrentPos, so a caller that needs a new read sets CurrentPos
// to 0 first.
void TLstd::SelectRow(int row, bool setScroll)
{
    if (Buffer == nullptr || executing_ || !RowValid(row))
        return;
    Row& target = rows_[static_cast<size_t>(row)];
    if (target.Position == CurrentPos)
        return;
    if ((FilterOptions & foOldItem) && OnLsFilter && CurrentPos != 0) {
        // The record being left is read back into Buffer for lsOldItem, with a copy of the
        // position because GetDirect() may change it.
        int32_t previous = CurrentPos;
        if (GetDirect(previous))
            OnLsFilter(this, lsOldItem);
    }
    CurrentPos = target.Position;
    int32_t pos = CurrentPos;
    GetDirect(pos);
    // lsHipos comes after the read, so the callback finds the new record in Buffer.
    if (FilterOptions & foHipos)
        OnLsFilter && OnLsFilter(this, lsHipos);
    if (setScroll) {
        const QSignalBlocker blocker(scrollBar_);
        scrollBar_->setValue(GetScrollPos(row));
    }
}

// --- keys, mouse and the scroll bar ---

void TLstd::GridKey(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    lastModifiers_ = modifiers;
    lastHiPos_ = RowPosition(hiRow_);
    // A key that moves the highlight or searches starts afresh; a modifier
    // pressed on its own, Tab and an Alt shortcut keep what was chosen, so
    // the chosen rows reach the window's buttons.
    const bool alt = modifiers & Qt::AltModifier;
    const bool keepsChoice = ctrl || alt || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift
                             || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
                             || key == Qt::Key_Meta;
    if (!keepsChoice && MultiSelect && !Selection.empty())
        ClearSelection();
    int row = hiRow_;
    bool select = true;
    // Each case works out row; the common end below moves the highlight and reads the record.
    // Cases that clear select skip that end.
    switch (key) {
    case Qt::Key_Space:
        if (ctrl && MultiSelect) {
            ToggleSelection(hiRow_);
            break;
        }
        Keres(window(), QLatin1Char(' '));
        select = false;
        break;
    case Qt::Key_PageUp:
        if (hiRow_ == 1) {
            PageUp();
            row = 1;
        } else {
            row = 1;
        }
        break;
    case Qt::Key_PageDown:
        if (hiRow_ == rowCount_) {
            PageDown();
            row = LastErv();
        } else {
            row = LastErv();
        }
        break;
    case Qt::Key_End:
        LastPage();
        row = hiRow_;
        break;
    case Qt::Key_Home:
        FirstPage();
        row = 1;
        break;
    case Qt::Key_Left:
        grid_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        grid_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        // The highlight stays in row 1 while the page moves under it, so SelectRow() sees a new
        // position. When no record came in, the position is the same and nothing is read.
        if (hiRow_ == 1 && !ctrl)
            ScrollDown(false);
        else if (hiRow_ > 1)
            --row;
        break;
    case Qt::Key_Down:
        if (hiRow_ == rowCount_ && !ctrl)
            ScrollUp(false);
        else if (RowValid(hiRow_ + 1))
            ++row;
        break;
    case Qt::Key_F4:
        if (ctrl)
            OnNyomtatasClick();
        break;
    case Qt::Key_F8:
        Szuro(this);
        break;
    case Qt::Key_F9:
        Sorrend(this);
        select = false;
        break;
    default: {
        const QString text = event->text();
        // A printable character opens the search with itself as the first letter. Other keys are
        // passed on as ignored, so a dialog still gets Esc.
        if (key != Qt::Key_Escape && !text.isEmpty() && text[0].isPrint() && !ctrl && !alt)
            Keres(window(), text[0]);
        else
            event->ignore();
        select = false;
        break;
    }
    }
    if (!select)
        return;
    hiRow_ = std::clamp(row, 1, rowCount_);
    ShowHighlight();
    SelectRow(hiRow_, true);
}

void TLstd::GridWheel(int delta)
{
    if (delta == 0)
        return;
    // A turn of the wheel is one step of an arrow key, whatever its size, and like the key it ends
    // a multiple selection.
    QKeyEvent key(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    GridKey(&key);
}

void TLstd::GridClick(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!RowValid(row))
        return;
    if (MultiSelect) {
        // A right or middle click on a chosen row keeps the choice, so a context menu can act on
        // all of it.
        const bool selected = Selection.count(RowPosition(row)) > 0;
        if ((button == Qt::RightButton || button == Qt::MiddleButton) && selected) {
            // keeps the selection
        } else if (modifiers & Qt::ControlModifier) {
            ToggleSelection(row);
        } else if (!Selection.empty()) {
            ClearSelection();
        }
    }
    hiRow_ = row;
    ShowHighlight();
    SelectRow(hiRow_, true);
    UpdateGrid();
}

void TLstd::HeaderClicked()
{
    Ascending = !Ascending;
    if (Buffer == nullptr)
        return;
    CurrentPos = RowPosition(hiRow_);
    RefreshData();
}

void TLstd::ToggleSelection(int row)
{
    if (!RowValid(row))
        return;
    const int32_t pos = RowPosition(row);
    // erase() returns 0 when the position was not chosen, and then it is added. Positions, not
    // rows, are kept, so the choice outlasts paging.
    if (!Selection.erase(pos))
        Selection.insert(pos);
    if (OnChangeSelection)
        OnChangeSelection(this);
    UpdateGrid();
}

void TLstd::ClearSelection()
{
    if (!MultiSelect || Selection.empty())
        return;
    Selection.clear();
    if (OnChangeSelection)
        OnChangeSelection(this);
    UpdateGrid();
}

void TLstd::ScrollBarScroll(TScrollCode code, int& pos)
{
    grid_->setFocus();
    int row = hiRow_;
    switch (code) {
    case scLineUp:
        if (row > 1)
            --row;
        else
            ScrollDown(false);
        break;
    case scLineDown:
        if (row < rowCount_ && RowValid(row + 1))
            ++row;
        else if (row == rowCount_)
            ScrollUp(false);
        break;
    case scPageUp:
        if (row == 1)
            PageUp();
        row = 1;
        break;
    case scPageDown:
        if (row == rowCount_ || !RowValid(rowCount_))
            PageDown();
        row = LastErv();
        break;
    case scEndScroll:
        // Both ends have pages of their own. On a bar from 1 to 9999, 1 gives the first page, 9999
        // the last, and 5000 goes through SetByPercent().
        if (pos <= scrollBar_->minimum()) {
            FirstPage();
            row = 1;
        } else if (pos >= scrollBar_->maximum()) {
            LastPage();
            row = LastErv();
        } else {
            ShowFrom(SetByPercent(pos), fmNext);
            row = 1;
        }
        break;
    }
    hiRow_ = std::clamp(row, 1, rowCount_);
    ShowHighlight();
    SelectRow(hiRow_, false);
    // Handed back so that the slider goes to the record now highlighted, which need not be where
    // the user left it.
    pos = GetScrollPos(hiRow_);
}

// --- OK, cancel, search button ---

void TLstd::Rendben(QObject* sender)
{
    // 4 marks an OK that came without the buttons, such as a double click; BtnRendbenClick() sets
    // 1 and BtnPardonClick() 2.
    if (ExitCode == 0)
        ExitCode = 4;
    int32_t pos = RowPosition(hiRow_);
    // Puts the highlighted record into Buffer before the handlers look at it.
    if (RowValid(hiRow_))
        GetDirect(pos);
    if (OnLsExit)
        OnLsExit(this, ExitCode);
    if (OnLsOK) {
        OnLsOK(this);
        return;
    }
    if (CallingForm && AutoClose) {
        QWidget* form = window();
        // A double click in a form that is not modal leaves it open, because the sender is then
        // the list.
        if (qobject_cast<QAbstractButton*>(sender) != nullptr || Modal) {
            if (auto* dialog = qobject_cast<QDialog*>(form))
                dialog->done(QDialog::Accepted);
            else
                form->close();
        }
        if (!OnLsExit) {
            CallingForm->show();
            CallingForm->activateWindow();
        }
    }
}

void TLstd::BtnRendbenClick()
{
    ExitCode = 1;
    Rendben(ButtonRendben.data());
}

void TLstd::BtnPardonClick()
{
    ExitCode = 2;
    QWidget* form = window();
    if (auto* dialog = qobject_cast<QDialog*>(form))
        dialog->done(QDialog::Rejected);
    else if (form != this)
        form->close();
    if (OnLsExit)
        OnLsExit(this, 2);
}

void TLstd::BtnKeresClick()
{
    Keres(window(), QChar());
}

// --- Execute ---

void TLstd::Execute(void* buffer)
{
    lastHiPos_ = 0;
    QWidget* form = window();
    QWidget* callingOwner = nullptr;
    // With OnLsOK the list answers to its handler, so no calling form is looked up. A CallingForm
    // already set is kept.
    if (!OnLsOK && form->parentWidget() != nullptr) {
        callingOwner = form->parentWidget()->window();
        if (!CallingForm)
            CallingForm = callingOwner;
    }
    endState_ = esNormal;
    executing_ = true;
    hiRow_ = 1;
    executing_ = false;
    // Only the pointer is kept, so the buffer must live as long as the list is used.
    Buffer = buffer;

    ComputeRowCount();  // the form may not have been laid out yet
    scrollBar_->setMinimum(1);
    const int maximum = GetMaxRecords();
    if (maximum <= 0) {
        endState_ = esNoData;
    } else {
        scrollBar_->setMaximum(maximum > 1 ? maximum - 1 : 1);
        // A CurrentPos left from before reopens the list on that record, but only while the form
        // is hidden; a visible page is left as it is.
        if (CurrentPos == 0)
            FirstPage();
        else if (!form->isVisible())
            RefreshData();
        if (!rows_[1].Valid)
            endState_ = esNoData;
    }
    if (endState_ == esNoData) {
        PrfStd().Alert(QStringLiteral("rsNodatlis=A listában nincs adat"));
        return;
    }
    // The test for a bracket keeps a second Execute() from adding the caller's title again.
    if (callingOwner != nullptr && AutoClose && CallingForm
        && !form->windowTitle().contains(u'('))
        form->setWindowTitle(form->windowTitle() + QStringLiteral(" (")
                             + CallingForm->windowTitle() + u')');
    if (form == this)
        return;
    if (Modal) {
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            ShowModalScripted(dialog);
            return;
        }
        form->setWindowModality(Qt::ApplicationModal);
    }
    form->show();
}

// --- layout and hints ---

void TLstd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (height() < 60)
        return;
    const int bar = scrollBar_->sizeHint().width();
    const int oldHeight = grid_->height();
    scrollBar_->setGeometry(width() - bar - 1, 1, bar, height() - 2);
    grid_->setGeometry(0, 0, width() - bar + 1, height());
    bevel_->setGeometry(0, 0, width(), height());
    const int rowsBefore = rowCount_;
    ComputeRowCount();
    // The page is read again only when the number of rows changed. Not during a fill: polling for
    // Esc handles events, so a resize can arrive in the middle of one, and a new page would
    // overwrite the rows being filled.
    if (grid_->height() != oldHeight && rowCount_ != rowsBefore && loaded_ && Buffer != nullptr
        && !Filling()) {
        CurrentPos = RowPosition(hiRow_);
        RefreshData();
    }
}

bool TLstd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}

void TLstd::HintTick()
{
    const QPoint mouse = QCursor::pos();
    // A hint needs two ticks at the same place, so the mouse has to rest for about half a second
    // or more.
    const bool still = mouse == lastMouse_;
    lastMouse_ = mouse;
    if (!still || QApplication::activeWindow() != window() || QToolTip::isVisible())
        return;
    const QPoint local = grid_->viewport()->mapFromGlobal(mouse);
    if (!grid_->viewport()->rect().contains(local))
        return;
    // rowAt() gives -1 outside the rows, which becomes 0 and is turned away below. The callback
    // gets rows from 1 but columns from 0, an icon column included.
    const int row = grid_->rowAt(local.y()) + 1;
    const int col = grid_->columnAt(local.x());
    if (row < 1 || col < 0)
        return;
    QString hint;
    OnLsHint(this, col, row, hint);
    if (!hint.isEmpty())
        QToolTip::showText(mouse - QPoint(0, 20), hint, grid_);
}

// --- placement ---

namespace {

#pragma pack(push, 1)
// Written to the registry as it lies in memory, so the order, size and packing of the fields are
// the stored format; a change would misread what users have saved.
struct PlacementBlock {
    int32_t Left, Top, Width, Height;
    int16_t Widths[TRecLeirObj::MaxColumns];
    uint8_t State;
    uint8_t Descendant;
    uint8_t Data[TLstd::MaxCallerData];
};
#pragma pack(pop)
// Data must start at PlacementSize, because both methods give the registry PlacementSize plus the
// caller's bytes as the length.
static_assert(offsetof(PlacementBlock, Data) == TLstd::PlacementSize);

} // namespace

bool TLstd::SaveToReg(const void* data, int size)
{
    size = std::clamp(size, 0, MaxCallerData);
    // Zeroed, so columns that do not exist now are saved with width 0, which LoadFromReg() skips.
    PlacementBlock block{};
    QWidget* form = window();
    const QRect bounds = form->normalGeometry().isValid() ? form->normalGeometry() : form->geometry();
    block.Left = bounds.left();
    block.Top = bounds.top();
    block.Width = bounds.width();
    block.Height = bounds.height();
    block.State = form->isMaximized() ? 2 : form->isMinimized() ? 1 : 0;
    for (int c = 0; c < RecLeir.ColumnCount; ++c)
        block.Widths[c] = static_cast<int16_t>(grid_->columnWidth(IconColumns() + c));
    // A byte for the derived list; TBlstd keeps its key number in it.
    block.Descendant = PlacementByte();
    if (size > 0 && data != nullptr)
        std::memcpy(block.Data, data, static_cast<size_t>(size));
    return PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, form->objectName(), &block,
                                   static_cast<quint16>(PlacementSize + size));
}

bool TLstd::LoadFromReg(void* data, int size)
{
    size = std::clamp(size, 0, MaxCallerData);
    PlacementBlock block{};
    QWidget* form = window();
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, form->objectName(), &block,
                                static_cast<quint16>(PlacementSize + size))) {
        CentreForm(form);
        return false;
    }
    if (size > 0 && data != nullptr)
        std::memcpy(data, block.Data, static_cast<size_t>(size));
    // TBlstd takes its order from this, so it belongs before Execute(), which reads the first page
    // in that order.
    SetPlacementByte(block.Descendant);
    if (block.Left < block.Width && block.Top < block.Height) {
        form->setGeometry(block.Left, block.Top, block.Width, block.Height);
        // Saved on a larger screen or past its edge, it comes back onto this one.
        KeepOnScreen(form);
        // Maximising comes after the geometry is set, so leaving that state returns to the saved
        // bounds. A form saved minimised opens at its normal size.
        if (block.State == 2)
            form->showMaximized();
        // A width of 0 was saved for a column the description did not have
        // then: it keeps the described width.
        for (int c = 0; c < RecLeir.ColumnCount; ++c)
            if (block.Widths[c] > 0)
                grid_->setColumnWidth(IconColumns() + c, block.Widths[c]);
    } else {
        CentreForm(form);
    }
    return true;
}

// --- printing ---

// The list as the sheet writer walks it: every record from the first, in
// the list's order and through its own filter.
class TLstdSheetList : public TSheetRecordList {
public:
    explicit TLstdSheetList(TLstd& list) : list_(list) {}
    QString ParentCaption() const override { return list_.window()->windowTitle(); }
    int ColumnCount() const override { return list_.grid_->columnCount(); }
    int ColumnWidth(int col) const override { return list_.grid_->columnWidth(col); }
    QString HeaderCell(int col) const override
    {
        return list_.grid_->HeaderText(col);
    }
    bool ShowsImages() const override { return list_.IconColumns() > 0; }
    bool First() override { return Step(TLstd::fmFirst); }
    bool Next() override { return Step(TLstd::fmNext); }
    QStringList FillRow() override
    {
        // Row 0 lies outside the page, so the rows on screen stay as they are.
        list_.FillRec(0);
        QStringList cells = list_.rows_[0].Cells;
        if (ShowsImages())
            cells.prepend(QString());
        return cells;
    }
    // The walk has moved the engine and Buffer away from the page; this sets both to the first
    // record again.
    void FirstPage() override { list_.FirstPage(); }

private:
    bool Step(int mode)
    {
        for (;;) {
            // Reads without GetRec(), so the page, the marks and the icons are not touched;
            // anything but 0 ends the walk.
            if (list_.GetRecDat(mode, 0) != 0)
                return false;
            mode = TLstd::fmNext;
            if (!(list_.OnLsFilter && (list_.FilterOptions & TLstd::foFilter))
                || list_.OnLsFilter(&list_, TLstd::lsData))
                return true;
        }
    }
    TLstd& list_;
};

void TLstd::OnNyomtatasClick()
{
    if (Buffer == nullptr)
        return;
    TLstdSheetList sheetList(*this);
    ListToSheet(sheetList, window(), QStringLiteral("LSTD"));
}
