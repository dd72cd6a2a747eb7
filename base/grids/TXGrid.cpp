/*
 * Shows a block of fixed-length records as editable text rows and writes the texts back into the
 * same block. SetRecLeir describes the columns, Execute takes over the caller's buffer and fills
 * the cells, and FillVar later writes the cells into it. In between, mode_ moves between browsing,
 * modifying and adding a row, with the in-place editor laid over the current cell. Moves while
 * editing pass through SelectCell, which asks the form's callbacks whether the cell and row being
 * left may be left. lastCol_ and lastRow_ name the cell to check, while addedRow_ and
 * confirmedRow_ tell whether a new row has been accepted.
 */
#include "base/grids/TXGrid.h"

#include "base/grids/GridFields.h"

#include "base/controls/TSuperIO.h"

#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QStyledItemDelegate>

#include <cstring>

namespace {

// Position counts from 1, and 0 marks a column without a field in the record. Bytes comes from
// type and length together, because Length alone need not be the size in the record.
TFieldPlace XGridPlaceOf(const TRecLeirColumn& column)
{
    TFieldPlace place;
    place.Position = column.Position;
    place.Bytes = TPrfStdFields::FieldSize(column.Type, column.Length);
    place.Length = column.Length;
    place.Type = column.Type;
    place.Decimals = column.Decimals;
    return place;
}

// Keeps one place for each column, columns without a field included, so the result is indexed by
// column number.
std::vector<TFieldPlace> PlacesOf(const QList<TRecLeirColumn>& columns)
{
    std::vector<TFieldPlace> places;
    places.reserve(size_t(columns.size()));
    for (const TRecLeirColumn& column : columns)
        places.push_back(XGridPlaceOf(column));
    return places;
}

// What a column's field bytes give (their text, the bytes read back from
// it), worked out once per bytes. A voucher's rows repeat most fields row
// after row, so the bytes the row before gave are tried first.
template <typename T>
class TFieldMemo {
public:
    template <typename Make>
    T Of(const char* field, int size, Make make)
    {
        // hasLast_ matters for a field of size 0: it would equal the still empty lastBytes_ and
        // give a T that make never produced.
        if (hasLast_ && lastBytes_.size() == size && std::memcmp(lastBytes_.constData(), field, size_t(size)) == 0)
            return last_;
        // The raw key only borrows the field's bytes for the lookup. What goes into the hash must
        // be the owned copy below, since the record may change or go while the memo lives.
        auto known = known_.constFind(QByteArray::fromRawData(field, size));
        if (known == known_.cend()) {
            // Taken before make, which may write the field.
            const QByteArray bytes(field, size);
            known = known_.insert(bytes, make());
        }
        lastBytes_ = known.key();
        last_ = known.value();
        hasLast_ = true;
        return last_;
    }

private:
    QHash<QByteArray, T> known_;
    QByteArray lastBytes_;
    T last_;
    bool hasLast_ = false;
};

bool IsPackedDate(const TRecLeirColumn& column)
{
    return column.Type == 'b' && (column.Length == 3 || column.Length == 4);
}

// Only 2 and 6 are told apart; every other code, 0 included, aligns left.
int AlignmentFlags(uint8_t code)
{
    return code == 2 ? Qt::AlignRight : (code == 6 ? Qt::AlignHCenter : Qt::AlignLeft);
}

}  // namespace

class TXGridDelegate : public QStyledItemDelegate {
public:
    explicit TXGridDelegate(TXGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The text goes through DisplayText, so what is drawn can differ from what the cell holds.
    // Grey marks a column that is no tab stop, but the highlighted colour is set after it and wins
    // on a selected row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column();
        const int row = grid_->GridRow(index.row());
        const QPalette& palette = grid_->palette();
        const bool selected = option.state & QStyle::State_Selected;
        QColor pen = palette.color(QPalette::Text);
        if (!grid_->TabStop(col))
            pen = Qt::gray;
        painter->fillRect(option.rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
        if (selected)
            pen = palette.color(QPalette::HighlightedText);
        painter->setPen(pen);
        painter->setFont(grid_->RowFont(row));
        const int flags = col < grid_->recLeir_.size() ? AlignmentFlags(grid_->recLeir_[col].Alignment) : Qt::AlignLeft;
        painter->drawText(option.rect.adjusted(2, 2, -2, 0), flags | Qt::AlignTop, grid_->DisplayText(col, row));
    }

private:
    TXGrid* grid_;
};

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid* grid, QWidget* parent)
    : QLineEdit(parent), grid_(grid)
{
    setFrame(false);
}

// The grid sees the key first, so Enter, Tab, Escape and the arrows move between cells before the
// line edit can use them. Of the rest, a printable character the column's type refuses is dropped
// with a beep; with Ctrl held the test is passed over, so shortcuts still reach the line edit.
void TXGridInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    if (grid_->GridKey(event))
        return;
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)
        && !grid_->CellAcceptsChar(grid_->Col(), text[0])) {
        MessageBeep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TXGrid::TXGrid(QWidget* parent)
    : TStringGrid(parent), editor_(new TXGridInplaceEdit(this, viewport()))
{
    SetDefaultRowHeight(18);
    setItemDelegate(new TXGridDelegate(this));
    // Tab, from the grid or its editor, reaches the key handler and moves between cells.
    setTabKeyNavigation(true);
    editor_->hide();
    // textEdited comes from the user's editing and not from setText, so showing a cell in the
    // editor does not rewrite it. A typed change goes into the cell at once, and the cell's
    // dataChanged then marks the row as no longer as filled.
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!placing_ && mode_ != mdBrowse)
            SetCellText(Col(), Row(), text);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (mode_ != mdBrowse)
            editor_->setGeometry(CellRect(Col(), Row()));
    });
    connect(qApp, &QApplication::focusChanged, this, &TXGrid::FocusChanged);
    TrackRowStates();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

TXGrid::~TXGrid()
{
    // The editor may lose the focus while the widgets go: no check then.
    disconnect(qApp, &QApplication::focusChanged, this, &TXGrid::FocusChanged);
    // The cells go after the row states.
    disconnect(model(), nullptr, this, nullptr);
}

QLineEdit* TXGrid::InplaceEditor() const
{
    return editor_;
}

// Takes only the first ColumnCount entries; the rest of the description's array is not part of the
// layout.
void TXGrid::SetRecLeir(const TRecLeirObj& description)
{
    SetRecLeir(QList<TRecLeirColumn>(description.Columns.begin(), description.Columns.begin() + description.ColumnCount));
}

void TXGrid::SetRecLeir(const QList<TRecLeirColumn>& columns)
{
    recLeir_ = columns;
    // Two fields overlap when each starts before the other ends. A field at position 1 with 4
    // bytes ends before 5, so one at 5 is apart from it and one at 4 is not. With overlapping
    // fields, writing one changes another's bytes, and FillVar then may not reuse results worked
    // out per field.
    fieldsApart_ = true;
    for (int a = 0; a < columns.size(); ++a)
        for (int b = a + 1; b < columns.size(); ++b) {
            const TFieldPlace one = XGridPlaceOf(columns[a]), other = XGridPlaceOf(columns[b]);
            if (one.Position != 0 && other.Position != 0 && one.Position < other.Position + other.Bytes
                && other.Position < one.Position + one.Bytes)
                fieldsApart_ = false;
        }
    // Spans are the byte ranges that FieldBytes and FieldsAre copy and compare, with offsets from
    // 0. Fields at positions 1, 5 and 10 with 4, 2 and 3 bytes give two spans: offset 0 with 6
    // bytes and offset 9 with 3.
    fieldSpans_.clear();
    for (const TRecLeirColumn& column : columns) {
        if (column.Position == 0)
            continue;
        const int offset = column.Position - 1, size = TPrfStdFields::FieldSize(column.Type, column.Length);
        // A field right after the one before is one copy with it.
        if (!fieldSpans_.empty() && fieldSpans_.back().Offset + fieldSpans_.back().Size == offset)
            fieldSpans_.back().Size += size;
        else
            fieldSpans_.push_back({offset, size});
    }
    // The bytes kept for each row are laid out by the old spans and mean nothing under the new
    // ones, so every row counts as not filled until the next FillGrid.
    rowStates_.assign(rowStates_.size(), TRowState{});
    setColumnCount(static_cast<int>(columns.size()));
    tabStops_ = QList<bool>(columns.size(), true);
    for (int c = 0; c < columns.size(); ++c) {
        const TRecLeirColumn& column = columns[c];
        SetCellText(c, 0, column.Caption);
        // A description's width fits its own font's caption, and a 3-byte
        // date drawn with its century (DisplayedFieldText); never clip them.
        int width = qMax(int(column.Width), horizontalHeader()->sectionSizeHint(c));
        if (IsPackedDate(column))
            width = qMax(width, fontMetrics().horizontalAdvance(TPrfStdDates::DatumToStr({})) + 4);
        setColumnWidth(c, width);
        QString sample;
        if (IsPackedDate(column))
            sample = column.Length == 3 ? QStringLiteral("00/00/00") : QStringLiteral("0000/00/00");
        else
            sample = QString(column.Length, u'X');
        if (RowCount() > 2)
            SetCellText(c, 2, sample);
    }
}

// Each button and its menu action lead to the same slot, so both ways run the same steps. Null is
// accepted and leaves the command without that control; the code that uses the pointers tests them
// first.
void TXGrid::SetButtonLista(QAbstractButton* b) { btnLista_ = b; if (b) connect(b, &QAbstractButton::clicked, this, &TXGrid::ListaClick); }
void TXGrid::SetButtonUj(QAbstractButton* b) { btnUj_ = b; if (b) connect(b, &QAbstractButton::clicked, this, &TXGrid::UjClick); }
void TXGrid::SetButtonModos(QAbstractButton* b) { btnModos_ = b; if (b) connect(b, &QAbstractButton::clicked, this, &TXGrid::ModosClick); }
void TXGrid::SetButtonPardon(QAbstractButton* b) { btnPardon_ = b; if (b) connect(b, &QAbstractButton::clicked, this, &TXGrid::PardonClick); }
void TXGrid::SetButtonTorol(QAbstractButton* b) { btnTorol_ = b; if (b) connect(b, &QAbstractButton::clicked, this, &TXGrid::TorolClick); }
void TXGrid::SetMenuLista(QAction* a) { menuLista_ = a; if (a) connect(a, &QAction::triggered, this, &TXGrid::ListaClick); }
void TXGrid::SetMenuUj(QAction* a) { menuUj_ = a; if (a) connect(a, &QAction::triggered, this, &TXGrid::UjClick); }
void TXGrid::SetMenuModos(QAction* a) { menuModos_ = a; if (a) connect(a, &QAction::triggered, this, &TXGrid::ModosClick); }
void TXGrid::SetMenuTorol(QAction* a) { menuTorol_ = a; if (a) connect(a, &QAction::triggered, this, &TXGrid::TorolClick); }

// False for a column outside the grid, which the searches for a tab stop rely on.
bool TXGrid::TabStop(int col) const
{
    return col >= 0 && col < tabStops_.size() && tabStops_[col];
}

void TXGrid::SetTabStop(int col, bool tabStop)
{
    if (col >= 0 && col < tabStops_.size())
        tabStops_[col] = tabStop;
}

// A column without a description accepts every character, as there is no type to judge by.
bool TXGrid::CellAcceptsChar(int col, QChar c) const
{
    // Dates are typed with their separators.
    if (col < 0 || col >= recLeir_.size() || IsPackedDate(recLeir_[col]))
        return true;
    return ValueTypeAcceptsChar(QChar::fromLatin1(recLeir_[col].Type), c);
}

// Only the drawing changes: the cell keeps its plain text, which is what FillVar writes back.
// Header rows and columns beyond the description are shown as they are, and a column marked
// Thousands takes its grouping instead of the display by type.
QString TXGrid::DisplayText(int col, int row) const
{
    const QString text = Cell(col, row);
    if (row < FixedRows() || col >= recLeir_.size())
        return text;
    if (recLeir_[col].Thousands)
        return ThousandsText(text, recLeir_[col].Decimals);
    return DisplayedFieldText(recLeir_[col].Type, text);
}

// --- the block of records ---

void TXGrid::CheckLayout(int recordLength) const
{
    // Columns without a field are passed over. The message counts columns from 1, so the first
    // column is reported as 1.
    for (int c = 0; c < recLeir_.size(); ++c)
        if (recLeir_[c].Position != 0 && !FieldFits(XGridPlaceOf(recLeir_[c]), recordLength))
            throw EBorvikaException(
                Tr(QStringLiteral("rsGridFieldOutside=A(z) %1. oszlop mezője kívül esik a %2 bájtos rekordon."))
                    .arg(c + 1)
                    .arg(recordLength));
}

// The buffer is kept by pointer, not copied. It must outlive the editing and have room for
// capacity records of recordLength bytes, since rows added here are written into it by FillVar.
// Both checks come before anything is stored, so a refused call leaves the previous block in
// place. With no records the grid opens directly on a new empty row, otherwise in browse mode.
void TXGrid::Execute(void* buffer, int count, bool editable, int recordLength, int capacity)
{
    CheckLayout(recordLength);
    if (count > capacity || capacity < 1)
        throw EBorvikaException(
            Tr(QStringLiteral("rsGridBufferFull=A táblázat %1 sora nem fér el a(z) %2 rekordnyi helyen."))
                .arg(count)
                .arg(capacity));
    buffer_ = buffer;
    Editable = editable;
    recordLength_ = recordLength;
    capacity_ = capacity;
    confirmedRow_ = -1;
    if (count > 0) {
        Nezeget();
        FillGrid(count);
    } else {
        ElsoSor();
    }
}

// Row r of the data shows record r. The memo of each column lives for one fill only, so a later
// change of layout cannot meet old texts.
void TXGrid::FillGrid(int count)
{
    // The cells keep their texts (an equal text changes nothing); a row
    // left as filled from an unchanged record is passed over: a refill of
    // rows mostly as shown, as after the VAT rows of a voucher, costs little
    // more than comparing the records.
    SetRowCount(count + FixedRows());
    rowStates_.resize(size_t(DataRowCount()));
    const auto* records = static_cast<const uint8_t*>(buffer_);
    // A field's text depends on its bytes alone, and a voucher's rows repeat
    // most of theirs: each column's texts are worked out once per bytes.
    std::vector<TFieldMemo<QString>> textsOf(size_t(recLeir_.size()));
    const std::vector<TFieldPlace> places = PlacesOf(recLeir_);
    const auto text = [&](const uint8_t* record, int c) {
        const TFieldPlace& place = places[size_t(c)];
        const char* field = reinterpret_cast<const char*>(record) + place.Position - 1;
        return textsOf[size_t(c)].Of(field, place.Bytes, [&] { return ReadFieldText(record, place); });
    };
    const int columns = ColCount();
    // While this is set, the dataChanged handler leaves the row states alone. It stays set through
    // EndFill, so a notice sent there does not mark the rows just filled as changed.
    filling_ = true;
    // The views hear of the fill once, at its end.
    BeginFill();
    for (int r = 0; r < DataRowCount(); ++r) {
        TRowState& state = rowStates_[size_t(r)];
        // A row whose cells show what it was filled from, and whose fields
        // are unchanged, would get the texts it shows.
        if (r < count && state.AsFilled && FieldsAre(records + qsizetype(r) * recordLength_, state.FilledFrom))
            continue;
        // Taken from the record before its texts are set and stored as FilledFrom, the bytes the
        // next fill and FillVar compare with. A row past count gets empty texts and a state that
        // is not as filled.
        const QByteArray fields = r < count ? FieldBytes(records + qsizetype(r) * recordLength_) : QByteArray();
        for (int c = 0; c < columns; ++c)
            if (r < count && c < recLeir_.size() && recLeir_[c].Position != 0)
                SetCellText(c, GridRow(r), text(records + qsizetype(r) * recordLength_, c));
            else
                SetCellText(c, GridRow(r), QString());
        state = TRowState{r < count, fields, QByteArray()};
    }
    EndFill();
    filling_ = false;
}

// Works on a copy of the records and copies it back at the end, so an exception on the way leaves
// the caller's buffer untouched. The copy starts from the buffer's own bytes, which keeps those
// that belong to no column.
void TXGrid::FillVar()
{
    const int rows = DataRowCount();
    if (rows > capacity_)
        throw EBorvikaException(
            Tr(QStringLiteral("rsGridBufferFull=A táblázat %1 sora nem fér el a(z) %2 rekordnyi helyen."))
                .arg(rows)
                .arg(capacity_));
    QByteArray records(static_cast<const char*>(buffer_), qsizetype(rows) * recordLength_);
    rowStates_.resize(size_t(rows));
    // A row left as filled from its unchanged record shows each field's own
    // text, so what reading it back writes depends on the field's bytes
    // alone: worked out once per column and bytes, not once per cell.
    std::vector<TFieldMemo<QByteArray>> givenBackOf(size_t(recLeir_.size()));
    const std::vector<TFieldPlace> places = PlacesOf(recLeir_);
    for (int r = 0; r < rows; ++r) {
        uint8_t* record = reinterpret_cast<uint8_t*>(records.data()) + qsizetype(r) * recordLength_;
        // Three things must hold to reuse results: no fields overlap, no cell text of the row
        // changed since the fill, and the record still has the bytes it was filled from. Otherwise
        // each field is written from its cell.
        const bool asFilled = fieldsApart_ && rowStates_[size_t(r)].AsFilled
                              && FieldsAre(record, rowStates_[size_t(r)].FilledFrom);
        for (int c = 0; c < recLeir_.size(); ++c) {
            const TFieldPlace& place = places[size_t(c)];
            if (place.Position == 0)
                continue;
            if (!asFilled) {
                WriteFieldText(record, place, Cell(c, GridRow(r)).trimmed());
                continue;
            }
            char* field = reinterpret_cast<char*>(record) + place.Position - 1;
            // The first time a value is met, make writes the field and returns the resulting
            // bytes; for a repeated value make is not run and the copy below does the writing. The
            // memo's key is the field as it was before writing.
            const QByteArray givenBack = givenBackOf[size_t(c)].Of(field, place.Bytes, [&] {
                WriteFieldText(record, place, Cell(c, GridRow(r)).trimmed());
                return QByteArray(field, place.Bytes);
            });
            std::memcpy(field, givenBack.constData(), size_t(place.Bytes));
        }
        // Given back from the texts a fill gave, each field is written from
        // its own field text: a round trip leaves the record as it is.
        TRowState& state = rowStates_[size_t(r)];
        // Kept for RoundTripVar, which may skip a record that still has these bytes. An empty
        // array means nothing is known about the row.
        state.GivenBack = state.AsFilled && fieldsApart_ ? FieldBytes(record) : QByteArray();
    }
    std::memcpy(buffer_, records.constData(), static_cast<size_t>(records.size()));
}

// Does to the first count records what a fill followed by FillVar would do to their fields, but
// directly in the buffer and without touching a cell. Count may exceed the rows the grid has
// states for; such records are always converted.
void TXGrid::RoundTripVar(int count)
{
    auto* records = static_cast<uint8_t*>(buffer_);
    QStringList texts(recLeir_.size());
    for (int r = 0; r < count; ++r) {
        uint8_t* record = records + qsizetype(r) * recordLength_;
        // The record as FillVar gave it back is its own round trip.
        if (size_t(r) < rowStates_.size() && !rowStates_[size_t(r)].GivenBack.isEmpty()
            && FieldsAre(record, rowStates_[size_t(r)].GivenBack))
            continue;
        // Every field is read before any is written, as the grid holds them.
        for (int c = 0; c < recLeir_.size(); ++c)
            if (recLeir_[c].Position != 0)
                texts[c] = ReadFieldText(record, XGridPlaceOf(recLeir_[c]));
        for (int c = 0; c < recLeir_.size(); ++c)
            if (recLeir_[c].Position != 0)
                WriteFieldText(record, XGridPlaceOf(recLeir_[c]), texts[c]);
    }
}

// Joins the spans in their order without gaps. With spans of 6 and 3 bytes the result has 9,
// whatever lies between them in the record.
QByteArray TXGrid::FieldBytes(const uint8_t* record) const
{
    qsizetype total = 0;
    for (const TFieldSpan& span : fieldSpans_)
        total += span.Size;
    QByteArray bytes(total, Qt::Uninitialized);
    char* out = bytes.data();
    for (const TFieldSpan& span : fieldSpans_) {
        std::memcpy(out, record + span.Offset, size_t(span.Size));
        out += span.Size;
    }
    return bytes;
}

// Compares without building a second array. The length is checked along the way and at the end, so
// bytes of another total size never count as equal.
bool TXGrid::FieldsAre(const uint8_t* record, const QByteArray& bytes) const
{
    const char* in = bytes.constData();
    const char* const end = in + bytes.size();
    for (const TFieldSpan& span : fieldSpans_) {
        if (end - in < span.Size || std::memcmp(in, record + span.Offset, size_t(span.Size)) != 0)
            return false;
        in += span.Size;
    }
    return in == end;
}

// Keeps rowStates_ in step with the table's rows. A state left at the wrong row would let FillGrid
// pass over a row that shows something else.
void TXGrid::TrackRowStates()
{
    QAbstractItemModel* cells = model();
    connect(cells, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // An empty role list means that anything may have changed, so it counts as a text
                // change. A change of only font or colour leaves the row as filled.
                if (filling_ || !(roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)))
                    return;
                for (int r = topLeft.row(); r <= bottomRight.row() && r < int(rowStates_.size()); ++r)
                    rowStates_[size_t(r)].AsFilled = false;
            });
    rowStates_.assign(size_t(rowCount()), TRowState{});
    connect(cells, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // There may be fewer states than rows, and inserting past the end of the vector is not
        // allowed. The vector is therefore first grown up to the insertion point, and never
        // shrunk.
        rowStates_.resize(qMax(rowStates_.size(), size_t(first)));
        rowStates_.insert(rowStates_.begin() + first, size_t(last - first + 1), TRowState{});
    });
    connect(cells, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        const size_t end = qMin(rowStates_.size(), size_t(last) + 1);
        if (size_t(first) < end)
            rowStates_.erase(rowStates_.begin() + first, rowStates_.begin() + qsizetype(end));
    });
    connect(cells, &QAbstractItemModel::modelReset, this,
            [this] { rowStates_.assign(size_t(rowCount()), TRowState{}); });
}

// --- modes ---

void TXGrid::EnableButtons()
{
    const bool browse = mode_ == mdBrowse;
    const bool list = !browse && Col() < static_cast<int>(ListColumns.size()) && ListColumns[static_cast<size_t>(Col())];
    if (btnLista_) btnLista_->setEnabled(list);
    if (menuLista_) menuLista_->setEnabled(list);
    if (btnUj_) btnUj_->setEnabled(browse ? Editable : true);
    if (menuUj_) menuUj_->setEnabled(browse ? Editable : true);
    if (btnModos_) btnModos_->setEnabled(browse && Editable);
    if (menuModos_) menuModos_->setEnabled(browse && Editable);
    if (browse) {
        if (btnTorol_) btnTorol_->setEnabled(Editable);
        if (menuTorol_) menuTorol_->setEnabled(Editable);
    }
}

void TXGrid::Nezeget()
{
    mode_ = mdBrowse;
    // The proxy goes first, since setFocus on the grid would otherwise pass the focus straight
    // back to the editor. The editor is hidden only after that, so Qt does not have to look for
    // another widget to focus.
    setFocusProxy(nullptr);
    // The grid keeps the focus its editor had.
    if (editor_->hasFocus())
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (currentIndex().isValid())
        selectRow(currentRow());
    if (OnNezegetBegin)
        OnNezegetBegin();
    // With no last cell, the first move of the next editing has nothing to check and calls no exit
    // callback.
    lastCol_ = -1;
    lastRow_ = -1;
    addedRow_ = -1;
    EnableButtons();
}

// OnNezegetEnd runs only when browsing really ends, and before mode_ changes, so the callback
// still finds the grid in browse mode.
void TXGrid::Modosit(int mode)
{
    const bool fromBrowse = mode_ == mdBrowse;
    setSelectionBehavior(QAbstractItemView::SelectItems);
    if (fromBrowse && OnNezegetEnd)
        OnNezegetEnd();
    mode_ = mode;
    EnableButtons();
    ShowEditorOnCurrent();
}

void TXGrid::ShowEditorOnCurrent()
{
    if (mode_ == mdBrowse)
        return;
    const int col = Col();
    placing_ = true;
    // A 3-byte date is shown with its century and typed with or without it.
    editor_->setMaxLength(col < recLeir_.size() && IsPackedDate(recLeir_[col]) ? 10 : 32767);
    // Shown as the cell is drawn; the cell keeps its text until one is typed.
    editor_->setText(col < recLeir_.size() ? DisplayedFieldText(recLeir_[col].Type, Cell(col, Row())) : Cell(col, Row()));
    // Typing into a cell just entered replaces what it shows; a cell that is
    // no tab stop is shown, not typed.
    editor_->selectAll();
    editor_->setReadOnly(!TabStop(col));
    placing_ = false;
    editor_->setGeometry(CellRect(col, Row()));
    editor_->show();
    // From here on, focus given to the grid reaches the editor. The editor takes it at once only
    // if the grid or one of its children already has it, so showing a cell does not pull the focus
    // from another control.
    setFocusProxy(editor_);
    if (hasFocus() || isAncestorOf(QApplication::focusWidget()))
        editor_->setFocus(Qt::OtherFocusReason);
}

int TXGrid::FirstTabStop() const
{
    for (int c = FixedCols(); c < ColCount(); ++c)
        if (TabStop(c))
            return c;
    return FixedCols();
}

// Sets the last cell before the callbacks, so the next move already finds this row as the one to
// check. OnFelvBegin, for the row, comes before OnMezoEnter, for its first cell.
void TXGrid::EnterNewRow(int row)
{
    const int col = FirstTabStop();
    addedRow_ = row;
    PlaceCurrent(col, row);
    lastCol_ = col;
    lastRow_ = row;
    ShowEditorOnCurrent();
    EnableButtons();
    if (OnFelvBegin)
        OnFelvBegin(col, row);
    if (OnMezoEnter)
        OnMezoEnter(col, row);
}

bool TXGrid::UjSor()
{
    // A row added earlier and not yet accepted must pass OnFelvEnd before another is started. Once
    // confirmed it is not asked about again, even if the capacity check below then refuses the new
    // row.
    if (addedRow_ >= 0 && confirmedRow_ != addedRow_ && lastRow_ >= 0) {
        if (OnFelvEnd && !OnFelvEnd(lastCol_, lastRow_))
            return false;
        confirmedRow_ = addedRow_;
    }
    if (DataRowCount() >= capacity_) {
        PrfStd().Alert(Tr(QStringLiteral("rsGridFull=A tételek száma elérte a legtöbbet, amit a bizonylat befogad: %1"))
                           .arg(capacity_),
                       QString(), true);
        return false;
    }
    if (mode_ == mdBrowse)
        Modosit(mdNewRow);
    mode_ = mdNewRow;
    // The new row goes below the current one, not at the end. A confirmed row at or below that
    // place moves down with its index: confirmed row 4 becomes 5 when row 3 is inserted.
    const int row = Row() + 1;
    insertRow(TableRow(row));
    if (confirmedRow_ >= row)
        ++confirmedRow_;
    EnterNewRow(row);
    return true;
}

// Empties the grid to a single blank data row and starts it as a new one, so there is always a row
// to type into.
void TXGrid::ElsoSor()
{
    clearContents();
    setRowCount(1);
    confirmedRow_ = -1;
    if (mode_ == mdBrowse)
        Modosit(mdNewRow);
    mode_ = mdNewRow;
    EnterNewRow(FixedRows());
}

void TXGrid::RemoveDataRow(int row)
{
    removeRow(TableRow(row));
    // Both indexes must follow the rows: removing row 3 turns an added row 3 into -1 and a
    // confirmed row 5 into 4. The last cell is then set to the new current one, so no exit check
    // is run for a row that is gone.
    for (int* index : {&addedRow_, &confirmedRow_}) {
        if (*index == row)
            *index = -1;
        else if (*index > row)
            --*index;
    }
    PlaceCurrent(FixedCols(), qMax(FixedRows(), row - 1));
    lastCol_ = Col();
    lastRow_ = Row();
    ShowEditorOnCurrent();
}

// The last data row is never simply removed. With NullExit the grid goes back to browsing first,
// so that Escape takes its closing branch and calls OnPardon; without it a fresh empty row
// replaces the deleted one.
void TXGrid::DelSor()
{
    if (DataRowCount() == 1) {
        if (NullExit) {
            Nezeget();
            Escape();
        } else {
            ElsoSor();
        }
        return;
    }
    RemoveDataRow(Row());
}

// Steps back one level per call: from a new row to modifying, from modifying to browsing, and from
// browsing to OnPardon. A row given up is removed, or only emptied when it is the sole one, and
// OnFelvPardon is told after the mode has changed.
void TXGrid::Escape()
{
    switch (mode_) {
    case mdNewRow: {
        const bool givenUp = addedRow_ >= 0;
        if (givenUp) {
            if (DataRowCount() > 1) {
                RemoveDataRow(addedRow_);
            } else {
                for (int c = 0; c < ColCount(); ++c)
                    SetCellText(c, addedRow_, QString());
                addedRow_ = -1;
            }
        }
        Modosit(mdModify);
        if (givenUp && OnFelvPardon)
            OnFelvPardon();
        break;
    }
    case mdModify:
        Nezeget();
        break;
    default:
        CloseState = 2;
        if (OnPardon)
            OnPardon();
        break;
    }
}

void TXGrid::Reset()
{
    Nezeget();
    for (bool& stop : tabStops_)
        stop = true;
    PlaceCurrent(FixedCols(), FixedRows());
}

// The move waits for the event loop, so a callback running inside SelectCell can ask for another
// cell without its request being overwritten when the current move finishes. The column is
// compared with the column count at the time of the move.
void TXGrid::SetCellPos(int col, int row)
{
    QMetaObject::invokeMethod(
        this, [this, col, row] { MoveTo(col >= ColCount() ? FixedCols() : col, row); }, Qt::QueuedConnection);
}

// --- buttons ---

void TXGrid::ListaClick()
{
    // The focus goes to the button even when the command came from the menu. FocusChanged lets
    // this button take it without checking the cell, so a value can be picked for a cell that is
    // not yet valid.
    if (btnLista_)
        btnLista_->setFocus(Qt::OtherFocusReason);
    if (OnLista)
        OnLista(Col(), Row());
}

void TXGrid::UjClick()
{
    setFocus(Qt::OtherFocusReason);
    UjSor();
}

void TXGrid::ModosClick()
{
    setUpdatesEnabled(false);
    Modosit(mdModify);
    // Browsing cleared the last cell; setting it here gives the first move something to check.
    lastCol_ = Col();
    lastRow_ = Row();
    if (OnModosBegin)
        OnModosBegin(Col(), Row());
    if (OnMezoEnter)
        OnMezoEnter(Col(), Row());
    setUpdatesEnabled(true);
}

void TXGrid::PardonClick()
{
    setFocus(Qt::OtherFocusReason);
    Escape();
}

// Without an OnDelRow callback the row is deleted unasked; with one, only if it returns true.
void TXGrid::TorolClick()
{
    if (!OnDelRow || OnDelRow(Col(), Row()))
        DelSor();
}

// --- moving ---

int TXGrid::NearestTabStop(int col, bool backwards) const
{
    const int count = ColCount();
    for (int i = 0, c = col; i < count; ++i) {
        if (c < FixedCols())
            c = count - 1;
        if (c >= count)
            c = FixedCols();
        if (TabStop(c))
            return c;
        c += backwards ? -1 : 1;
    }
    return -1;
}

// Returns to the cell that refused to be left. It does not go through SelectCell, which would ask
// the same callbacks again.
void TXGrid::MoveBack()
{
    if (lastCol_ >= 0 && lastRow_ >= 0 && lastRow_ < RowCount())
        PlaceCurrent(lastCol_, lastRow_);
    ShowEditorOnCurrent();
}

bool TXGrid::MoveTo(int col, int row)
{
    return SelectCell(col, row, col < Col());
}

// The order is fixed: find the target column, check the cell being left, check its row if the row
// changes, and only then move. A refusal puts the current cell back and returns false. In browse
// mode the move is only held within the columns, and no callback runs.
bool TXGrid::SelectCell(int col, int row, bool movingLeft)
{
    if (row < FixedRows() || row >= RowCount())
        return false;
    if (mode_ == mdBrowse) {
        PlaceCurrent(qBound(FixedCols(), col, ColCount() - 1), row);
        return true;
    }
    if (!TabStop(col) || col >= ColCount() || col < FixedCols()) {
        col = NearestTabStop(col, movingLeft);
        if (col < 0)
            return false;
    }
    const bool hasLast = lastCol_ >= 0 && lastRow_ >= 0 && lastRow_ < RowCount();
    if (hasLast && (col != lastCol_ || row != lastRow_)) {
        // In columns of types other than c and s, the first comma typed becomes a point before
        // OnMezoExit sees the text: 12,5 is checked and kept as 12.5.
        if (lastCol_ < recLeir_.size() && recLeir_[lastCol_].Type != 'c' && recLeir_[lastCol_].Type != 's') {
            QString text = Cell(lastCol_, lastRow_);
            const auto comma = text.indexOf(u',');
            if (comma >= 0) {
                text[comma] = u'.';
                SetCellText(lastCol_, lastRow_, text);
            }
        }
        if (OnMezoExit && !OnMezoExit(lastCol_, lastRow_)) {
            MoveBack();
            return false;
        }
        // The cell left may change which cells are tab stops (the article
        // decides whether its variant is typed).
        if (!TabStop(col)) {
            col = NearestTabStop(col, movingLeft);
            if (col < 0)
                return false;
        }
    }
    if (hasLast && row != lastRow_) {
        // Leaving an unconfirmed new row needs OnFelvEnd, which is asked once per row. The row
        // entered then begins as a new one only if it is the added row and still unconfirmed; any
        // other row switches the grid to modifying.
        if (mode_ == mdNewRow) {
            if (addedRow_ == lastRow_ && confirmedRow_ != addedRow_) {
                if (OnFelvEnd && !OnFelvEnd(lastCol_, lastRow_)) {
                    MoveBack();
                    return false;
                }
                confirmedRow_ = addedRow_;
            }
            if (row == addedRow_ && confirmedRow_ != addedRow_) {
                if (OnFelvBegin)
                    OnFelvBegin(col, row);
            } else {
                mode_ = mdModify;
                EnableButtons();
                if (OnModosBegin)
                    OnModosBegin(col, row);
            }
        } else {
            if (OnModosEnd && !OnModosEnd(lastCol_, lastRow_)) {
                MessageBeep();
                MoveBack();
                return false;
            }
            if (OnModosBegin)
                OnModosBegin(col, row);
        }
    }
    PlaceCurrent(col, row);
    // Called before the editor is shown, so a text or tab stop the callback changes is already
    // what the editor takes over.
    if (OnMezoEnter)
        OnMezoEnter(col, row);
    lastCol_ = col;
    lastRow_ = row;
    EnableButtons();
    ShowEditorOnCurrent();
    return true;
}

// Serves both the grid and its editor. True means the key is used up, even when no move was
// possible; false leaves it to the caller's default handling.
bool TXGrid::GridKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int col = Col();
    const int row = Row();
    const bool editing = mode_ != mdBrowse;
    const auto click = [](QAbstractButton* button) {
        if (button && button->isEnabled())
            button->click();
    };
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        int next = col + (shift ? -1 : 1);
        if (next < FixedCols() || next >= ColCount())
            next = FixedCols();
        MoveTo(next, row);
        return true;
    }
    // Goes on to the next or previous row at the ends of a row. In the last cell of the last row
    // nothing moves, yet the key counts as used, so Tab does not carry the focus out of the grid.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key == Qt::Key_Backtab;
        int next = col + (back ? -1 : 1);
        int nextRow = row;
        if (next >= ColCount() && row < RowCount() - 1) {
            next = FixedCols();
            ++nextRow;
        } else if (next < FixedCols() && row > FixedRows()) {
            next = ColCount() - 1;
            --nextRow;
        }
        if (next >= FixedCols() && next < ColCount())
            SelectCell(next, nextRow, back);
        return true;
    }
    case Qt::Key_Escape:
        Escape();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!editing) {
            horizontalScrollBar()->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
        // Entering a cell selects its whole text, so the first Right only puts the cursor at the
        // end and the second moves to the next cell. Left likewise goes to the start of the
        // selection first. Inside the text the key is left to the line edit.
        if (editor_->hasSelectedText()) {
            const int start = editor_->selectionStart();
            editor_->deselect();
            editor_->setCursorPosition(key == Qt::Key_Right ? int(editor_->text().size()) : start);
            return true;
        }
        if (key == Qt::Key_Left && editor_->cursorPosition() == 0 && col > FixedCols()) {
            SelectCell(col - 1, row, true);
            return true;
        }
        if (key == Qt::Key_Right && editor_->cursorPosition() >= editor_->text().size() && col < ColCount() - 1) {
            SelectCell(col + 1, row, false);
            return true;
        }
        return false;
    case Qt::Key_Up:
        if (row > FixedRows())
            MoveTo(col, row - 1);
        return true;
    case Qt::Key_Down:
        if (row < RowCount() - 1)
            MoveTo(col, row + 1);
        return true;
    case Qt::Key_F1:
        UjSor();
        return true;
    case Qt::Key_F2:
        click(btnModos_);
        return true;
    case Qt::Key_F3:
        click(btnTorol_);
        return true;
    case Qt::Key_F6:
        click(btnLista_);
        return true;
    default:
        return false;
    }
}

void TXGrid::keyPressEvent(QKeyEvent* event)
{
    if (!GridKey(event))
        TStringGrid::keyPressEvent(event);
}

void TXGrid::mousePressEvent(QMouseEvent* event)
{
    // The grid moves by its own rules instead of the table's press handling,
    // so the click its listeners wait for is told here.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        MoveTo(index.column(), GridRow(index.row()));
    setFocus(Qt::MouseFocusReason);
    // Names the cell that was pressed, in the table's own row numbers, even if the move ended on
    // another tab stop or was refused.
    if (index.isValid())
        emit cellClicked(index.row(), index.column());
}

// The editor is placed after the base class has scrolled, since the cell's rectangle is the new
// one only then.
void TXGrid::scrollContentsBy(int dx, int dy)
{
    TStringGrid::scrollContentsBy(dx, dy);
    if (mode_ != mdBrowse)
        editor_->setGeometry(CellRect(Col(), Row()));
}

// Runs the exit checks when the focus leaves the grid for another control of the same window, a
// move SelectCell does not see. Switching to another window or application checks nothing. The row
// is asked about only if the cell was accepted, and a refusal brings the focus back to the editor.
void TXGrid::FocusChanged(QWidget* old, QWidget* now)
{
    if (!old || !now || old->window() != window() || now->window() != window() || mode_ == mdBrowse)
        return;
    const auto inside = [this](QWidget* w) { return w == this || isAncestorOf(w); };
    // Pardon leaves the cell unchecked: what it holds is given up.
    if (!inside(old) || inside(now) || now == btnLista_ || now == btnPardon_ || lastCol_ < 0 || lastRow_ < 0)
        return;
    const bool ok = (!OnMezoExit || OnMezoExit(lastCol_, lastRow_)) && (!OnModosEnd || OnModosEnd(lastCol_, lastRow_));
    if (!ok) {
        MessageBeep();
        editor_->setFocus(Qt::OtherFocusReason);
    }
}
