/*
 * Shows work items as bars on rows over a time axis counted in minutes, and lets the user select
 * and shift them. The items live in one memory table that is sorted anew for each kind of lookup;
 * the selection is a row and an index into that row's items by start. Scheduling cuts a length
 * into pieces that fit the free minutes, and a move takes pieces off, schedules their total again
 * and puts the old ones back when that fails. Painting and mouse handling share the same
 * unit-based geometry, and scroll bar updates are put off until they are needed.
 */
#include "app/tasks/timeline/TMakingView.h"

#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace tasks {

namespace {

// Indexed by style_, as kDefaultWidths is. The last four styles all count in days and differ here
// just in their width in pixels.
constexpr std::array<int, 6> kMinutesPerUnit{1, 60, 1440, 1440, 1440, 1440};
constexpr std::array<int, 6> kDefaultWidths{4, 10, 140, 32, 64, 128};
constexpr int64_t kMinutesPerDay = 1440;
// The free-time searches give up after ten years.
constexpr int64_t kSearchLimit = 10 * 366 * kMinutesPerDay;

// Compares without subtracting, since searches use INT32_MIN as a start and a 32-bit difference
// with it could overflow.
int Compare(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// One field of a stored item: the orders compare a few, never the caption.
int32_t IntAt(const uint8_t* bytes, size_t offset)
{
    // Copied out byte by byte, because a field inside a stored record need not be aligned for an
    // int32_t.
    int32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

int32_t RowOf(const uint8_t* bytes) { return IntAt(bytes, offsetof(TMakingItem, Row)); }
int32_t StartOf(const uint8_t* bytes) { return IntAt(bytes, offsetof(TMakingItem, Start)); }

// Rounds down for negative minutes too, with b positive: -1 by 1440 gives -1, where plain division
// gives 0 and would put the last minute before the start into day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Day numbers count from 30 December 1899, the zero day of TDateTime; DateText turns them back the
// same way and drops the time of day.
TDateTime Today() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

QString DateText(TDateTime day)
{
    return QLocale().toString(QDate(1899, 12, 30).addDays(int64_t(day)), QLocale::ShortFormat);
}

} // namespace

QString ItemCaption(const TMakingItem& item)
{
    // Caption holds a length byte and then that many UTF-8 bytes, with no closing zero to rely on.
    return QString::fromUtf8(reinterpret_cast<const char*>(item.Caption + 1), item.Caption[0]);
}

// AddItem stores 0 for an invalid colour, so adding an item without a colour is what makes it
// fixed: it cannot be moved, and it is drawn in the button colour without ghosts.
bool IsFixed(const TMakingItem& item) { return item.Color == 0; }

TMakingView::TMakingView(QWidget* parent) : QAbstractScrollArea(parent), unitWidths_(kDefaultWidths)
{
    // The record length and the key have to be set before UseOrder sorts the table for the first
    // time.
    items_.RecordLength = sizeof(TMakingItem);
    items_.AddKey(1, 4);
    items_.Sorted = true;
    UseOrder(orRowStart);
    Color = palette().color(QPalette::Base);
    LineColor = palette().color(QPalette::Button);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    resize(200, 100);
    UpdateScrollBars();
}

TMakingView::~TMakingView() = default;

// --- The item table and its orders ---------------------------------------------

void TMakingView::UseOrder(TOrder order) const
{
    // The table has one current order, so each lookup asks for its own first, and a repeated order
    // costs nothing. The test of OnCompare makes the first call install a comparison even if
    // order_ already has that value. Changing the order in the middle of an mtNext walk would send
    // the walk elsewhere, which is why the lookups below return copies.
    if (order == order_ && items_.OnCompare)
        return;
    order_ = order;
    switch (order) {
    case orRowStart:
        items_.OnCompare = [](const uint8_t* x, const uint8_t* y) {
            const int row = Compare(RowOf(x), RowOf(y));
            return row != 0 ? row : Compare(StartOf(x), StartOf(y));
        };
        break;
    case orEnd:
        items_.OnCompare = [](const uint8_t* x, const uint8_t* y) {
            return Compare(IntAt(x, offsetof(TMakingItem, End)), IntAt(y, offsetof(TMakingItem, End)));
        };
        break;
    case orRowKeyStart:
        items_.OnCompare = [](const uint8_t* x, const uint8_t* y) {
            if (const int row = Compare(RowOf(x), RowOf(y)); row != 0)
                return row;
            const int key = Compare(IntAt(x, offsetof(TMakingItem, Key)), IntAt(y, offsetof(TMakingItem, Key)));
            return key != 0 ? key : Compare(StartOf(x), StartOf(y));
        };
        break;
    case orId:
        items_.OnCompare = [](const uint8_t* x, const uint8_t* y) {
            return Compare(IntAt(x, offsetof(TMakingItem, ID)), IntAt(y, offsetof(TMakingItem, ID)));
        };
        break;
    }
    // The new comparison takes effect for the stored items through this sort; without it the
    // searches would run over the previous order.
    items_.SortBy(0);
}

// Returns the row's items by start. The search begins at the lowest possible start, so items with
// negative starts are found too. The result is a copy, and callers may delete items or switch the
// order while they go through it.
std::vector<TMakingItem> TMakingView::RowItems(int32_t row) const
{
    UseOrder(orRowStart);
    std::vector<TMakingItem> found;
    TMakingItem item{};
    item.Row = row;
    item.Start = INT32_MIN;
    for (bool ok = items_.Execute(mtGreaterOrEqual, &item); ok && item.Row == row; ok = items_.Execute(mtNext, &item))
        found.push_back(item);
    return found;
}

// The pieces of one key in one row, by start: front() begins earliest, which the scheduling uses
// as the anchor of the key.
std::vector<TMakingItem> TMakingView::KeyItems(int32_t row, int32_t key) const
{
    UseOrder(orRowKeyStart);
    std::vector<TMakingItem> found;
    TMakingItem item{};
    item.Row = row;
    item.Key = key;
    item.Start = INT32_MIN;
    for (bool ok = items_.Execute(mtGreaterOrEqual, &item); ok && item.Row == row && item.Key == key;
         ok = items_.Execute(mtNext, &item))
        found.push_back(item);
    return found;
}

bool TMakingView::FindById(int32_t id, TMakingItem& item) const
{
    UseOrder(orId);
    // The wanted ID is written into item before the search, so the return value, not item.ID,
    // tells whether it was found. ID 0 stands for no item and is refused.
    item = TMakingItem{};
    item.ID = id;
    return id != 0 && items_.Execute(mtEqual, &item);
}

// Takes the item's attached data with it. row_ and col_ stay as they are and may then point at
// another item, so a caller that goes on with the selection has to set it again.
void TMakingView::DeleteItem(int32_t id)
{
    TMakingItem item;
    if (!FindById(id, item))
        return;
    items_.Execute(mtDelete, &item);
    if (item.Data != 0)
        data_.erase(item.Data);
}

int TMakingView::RowCount() const
{
    UseOrder(orRowStart);
    TMakingItem item{};
    // A single item in row 7 makes eight rows even if fewer captions exist; captions in turn keep
    // a row alive after its last item is gone.
    const int highest = items_.Execute(mtLast, &item) ? item.Row + 1 : 0;
    return std::max<int>(highest, int(rowCaptions_.size()));
}

int32_t TMakingView::AddItem(int32_t row, int32_t start, int32_t offset, int32_t delay, int32_t length,
                             const QString& caption, int32_t key, const QColor& color,
                             std::unique_ptr<TMakingItemData> data, const QString& rowCaption)
{
    // Inserted in the row order the painting and the walks read, so adding
    // many items never sorts the table again.
    UseOrder(orRowStart);
    TMakingItem item{};
    item.ID = nextId_++;
    item.Row = row;
    item.Start = start;
    item.Length = length;
    // The length has to fit into one byte, so the text is cut at 255 bytes, not characters.
    QByteArray text = caption.toUtf8().left(255);
    item.Caption[0] = uint8_t(text.size());
    std::memcpy(item.Caption + 1, text.constData(), size_t(text.size()));
    item.Color = color.isValid() ? color.rgba() : 0;
    item.Key = key;
    item.Offset = offset;
    item.Delay = delay;
    // Minutes become a fraction of a day: a start of 720 adds 0.5 to the start date, or to today
    // when none is set.
    item.StartDateTime = (startDate_ != 0 ? startDate_ : Today()) + double(start) / kMinutesPerDay;
    item.End = start + length;
    if (data) {
        item.Data = nextData_++;
        data_[item.Data] = std::move(data);
    }
    items_.Execute(mtInsert, &item);
    // The first item of a new row brings its caption; captions given with later items of that row
    // are ignored. One caption is added at a time, so rows are expected to come in ascending order
    // without gaps.
    if (row >= rowCaptions_.size())
        rowCaptions_.append((Options & mvRowCaption) != 0 ? rowCaption : QString::number(row));
    ScrollBarsLater();
    // The new item becomes the selection without an ItemSelected signal. Methods that add items
    // while moving therefore select their piece again afterwards.
    row_ = row;
    col_ = IndexInRow(item);
    viewport()->update();
    return item.ID;
}

void TMakingView::Clear()
{
    items_.Clear();
    // IDs start over, so an ID kept from before Clear may name a different item later.
    nextId_ = 1;
    data_.clear();
    rowCaptions_.clear();
    row_ = -1;
    col_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

TMakingItem TMakingView::GetItem(int32_t row, int index) const
{
    const std::vector<TMakingItem> items = RowItems(row);
    // Outside the row's items the result is a blank item with ID 0. GetSelectedItem passes it on,
    // and the other methods test that ID to see whether anything is selected.
    return index >= 0 && index < int(items.size()) ? items[size_t(index)] : TMakingItem{};
}

TMakingItem TMakingView::GetSelectedItem() const { return GetItem(row_, col_); }

// The pointer stays owned by the view and ends with the item or with Clear.
TMakingItemData* TMakingView::ItemData(const TMakingItem& item) const
{
    const auto found = data_.find(item.Data);
    return found == data_.end() ? nullptr : found->second.get();
}

int TMakingView::IndexInRow(const TMakingItem& item) const
{
    const std::vector<TMakingItem> items = RowItems(item.Row);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ID == item.ID)
            return int(i);
    return -1;
}

bool TMakingView::SelectItem(int32_t id)
{
    TMakingItem item;
    if (!FindById(id, item))
        return false;
    // A pending update must be done first: setValue is limited by the bar's range, and an old
    // range could stop short of a newly added item.
    SyncScrollBars();
    row_ = item.Row;
    col_ = IndexInRow(item);
    if (item.Row < FirstVisibleRow() || item.Row >= FirstVisibleRow() + VisibleRows())
        verticalScrollBar()->setValue(item.Row);
    // The bar counts units, not minutes: with hours as units a start of 600 is unit 10.
    const int unit = int(item.Start / MinutesPerUnit());
    if (unit < FirstVisibleUnit() || unit >= FirstVisibleUnit() + VisibleUnits())
        horizontalScrollBar()->setValue(unit);
    viewport()->update();
    emit ItemSelected(item);
    return true;
}

bool TMakingView::ItemAt(int x, int y, TMakingItem& item) const
{
    item = TMakingItem{};
    // HitTest also reports the edge of the row header, where no item is involved, so the ID has to
    // be checked as well.
    return HitTest(x, y, &item) != 0 && item.ID != 0;
}

// Reorders whole rows by OnSortItems, which gets two row numbers, and numbers them again from 0.
// If the callback puts row 2 before rows 0 and 1, the old rows 2, 0, 1 become 0, 1, 2. Rows
// without items take no part, so rows 0 and 3 alone become 0 and 1.
void TMakingView::SortRows()
{
    std::vector<TMakingItem> all;
    UseOrder(orRowStart);
    TMakingItem item{};
    for (bool ok = items_.Execute(mtFirst, &item); ok; ok = items_.Execute(mtNext, &item))
        all.push_back(item);
    std::stable_sort(all.begin(), all.end(), [this](const TMakingItem& a, const TMakingItem& b) {
        if (a.Row != b.Row) {
            const int order = OnSortItems ? OnSortItems(a.Row, b.Row) : 0;
            // Rows the callback calls equal keep their old sequence; comparing the numbers also
            // stops the items of two such rows from mixing, which the renumbering below relies on.
            return order != 0 ? order < 0 : a.Row < b.Row;
        }
        return a.Start < b.Start;
    });
    const QStringList captions = rowCaptions_;
    // Kept by ID, since row and index both change, and read before the table is emptied.
    const int32_t selected = GetSelectedItem().ID;
    items_.Clear();
    int32_t row = -1;
    int32_t oldRow = INT32_MIN;
    for (TMakingItem& moved : all) {
        if (moved.Row != oldRow) {
            oldRow = moved.Row;
            ++row;
            // Read from the copy, because rowCaptions_ is being overwritten while later rows still
            // need their old text.
            if (oldRow < captions.size() && row < rowCaptions_.size())
                rowCaptions_[row] = captions[oldRow];
        }
        moved.Row = row;
        items_.Execute(mtInsert, &moved);
    }
    if (selected != 0) {
        TMakingItem again;
        if (FindById(selected, again)) {
            row_ = again.Row;
            col_ = IndexInRow(again);
        }
    }
    viewport()->update();
}

void TMakingView::SetUnitWidth(int pixels)
{
    // At least one pixel, as the geometry divides by the unit width. The width belongs to the
    // current style; the others keep theirs.
    unitWidths_[style_] = std::max(1, pixels);
    UpdateScrollBars();
    viewport()->update();
}

// --- Free time ----------------------------------------------------------------------

void TMakingView::SetRowNames(const std::map<int32_t, QString>& names) { rowNames_ = names; }
void TMakingView::SetWorkingTimes(const std::vector<TWorkingRange>& ranges)
{
    workingTimes_ = ranges;
    // IsWorkingMinute takes the first range that contains a minute, so this order decides between
    // overlapping ranges: the earlier start wins, then the shorter one.
    std::sort(workingTimes_.begin(), workingTimes_.end(), [](const TWorkingRange& a, const TWorkingRange& b) {
        return a.Start != b.Start ? a.Start < b.Start : a.Length < b.Length;
    });
    viewport()->update();
}
void TMakingView::SetHolidays(const std::set<int32_t>& days)
{
    holidays_ = days;
    viewport()->update();
}

QString TMakingView::RowName(int32_t row) const
{
    const auto found = rowNames_.find(row);
    // Rows without a name all give the same empty text and so count as sharing one name in
    // IsBlocked.
    return found == rowNames_.end() ? QString() : found->second;
}

bool TMakingView::IsWorkingMinute(int64_t minute) const
{
    if (workingTimes_.empty())
        return true;
    // Brings the minute into 0 to 1439, for negative ones too: -30 becomes 1410, half past eleven
    // at night of the day before. The same ranges thus hold for each day.
    const int64_t m = minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay;
    for (const TWorkingRange& range : workingTimes_)
        if (range.Start <= m && m < range.Start + range.Length)
            return range.Value != 0;
    return false;
}

bool TMakingView::IsHoliday(int64_t minute) const
{
    if (holidays_.empty())
        return false;
    // The day of the minute counts from the shown start, today without one.
    const int64_t day = int64_t(startDate_ != 0 ? startDate_ : Today()) + FloorDiv(minute, kMinutesPerDay);
    return holidays_.count(int32_t(day)) != 0;
}

// A minute is taken if it is outside working time, on a holiday, or covered by an item in this row
// or in a row above it with the same name. Rows further down are not looked at, so an item can be
// scheduled over theirs.
bool TMakingView::IsBlocked(int32_t row, int64_t minute) const
{
    if (!IsWorkingMinute(minute) || IsHoliday(minute))
        return true;
    const QString name = RowName(row);
    for (int32_t other = 0; other <= row; ++other) {
        if (RowName(other) != name)
            continue;
        for (const TMakingItem& item : RowItems(other)) {
            // The items come by start, so no later one can cover the minute. The end is exclusive:
            // an item from 60 to 120 leaves minute 120 free.
            if (item.Start > minute)
                break;
            if (minute < item.End)
                return true;
        }
    }
    return false;
}

// Finds the first free run from the given minute on that has the minimum length, and stops
// counting at the maximum. With minutes 0 to 59 taken, from 30 and a maximum of 120 give start 60
// and length 120 if nothing else is in the way. A run that is too short is skipped and the search
// goes on behind it. Failure gives length 0 and start -1.
bool TMakingView::FindFreeRun(int32_t row, int64_t from, int64_t& length, int64_t& start, int64_t maximum,
                              int64_t minimum) const
{
    const int64_t limit = from + kSearchLimit;
    int64_t m = from;
    while (m < limit) {
        while (m < limit && IsBlocked(row, m))
            ++m;
        if (m >= limit)
            break;
        start = m;
        length = 0;
        while (length < maximum && !IsBlocked(row, m)) {
            ++length;
            ++m;
        }
        if (minimum <= 0 || length >= minimum || length >= maximum)
            return true;
    }
    length = 0;
    start = -1;
    return false;
}

// The same search towards earlier times, with no maximum: the run is followed back until a blocked
// minute. before is the minute in front of the run, so it covers before + 1 to before + length.
// From 179 with minute 59 blocked and 60 to 179 free, length is 120 and before is 59.
bool TMakingView::FindFreeRunBackward(int32_t row, int64_t from, int64_t& length, int64_t& before,
                                      int64_t minimum) const
{
    // The search does not go below minute 0; before can then be -1 on success too, so the return
    // value has to be tested.
    const int64_t limit = std::max<int64_t>(-1, from - kSearchLimit);
    int64_t m = from;
    while (m > limit) {
        while (m > limit && IsBlocked(row, m))
            --m;
        if (m <= limit)
            break;
        length = 0;
        while (m > limit && !IsBlocked(row, m)) {
            ++length;
            --m;
        }
        if (minimum <= 0 || length >= minimum) {
            before = m;
            return true;
        }
    }
    length = 0;
    before = -1;
    return false;
}

// --- Scheduling and moving --------------------------------------------------------

int32_t TMakingView::ScheduleItem(int32_t row, int32_t earliest, const QString& rowCaption, const QColor& color,
                                  int32_t key, const QString& caption, int32_t length, int32_t delay, int32_t offset)
{
    if (length <= 0)
        return -1;
    // The start is the latest of several bounds. If the key's first piece in row 0 starts at 480,
    // offset is 60, the row above ends at 600 and delay is 30, the bounds are 540 and 630, and the
    // item starts at 630 unless earliest is later. In row 0 the offset itself is the bound.
    int64_t start = offset;
    if (row > 0) {
        const std::vector<TMakingItem> first = KeyItems(0, key);
        if (!first.empty())
            start = int64_t(first.front().Start) + offset;
    }
    start = std::max<int64_t>(earliest, start);
    if (row > 0 && delay != 0) {
        // Delay is counted from the end of the key's last piece in the row directly above; if that
        // row has none, it has no effect.
        const std::vector<TMakingItem> above = KeyItems(row - 1, key);
        if (!above.empty())
            start = std::max<int64_t>(start, int64_t(above.back().End) + delay);
    }
    std::vector<int32_t> added;
    int32_t first = -1;
    int64_t remaining = length;
    int64_t from = start;
    // Fills free runs one after another. With working time from 480 to 960 and a length of 600,
    // the first piece takes 480 to 960; the search goes on at 960, finds 1920 on the next day and
    // places the remaining 120 minutes there.
    while (remaining > 0) {
        int64_t run = 0;
        int64_t at = 0;
        // The second test keeps the piece's end inside the 32-bit fields of the item.
        if (!FindFreeRun(row, from, run, at, remaining, 1) || at > INT32_MAX - run) {
            // No free time: what this call added goes again.
            for (int32_t id : added)
                DeleteItem(id);
            return -1;
        }
        if (first == -1)
            first = int32_t(at);
        const int64_t piece = std::min(remaining, run);
        added.push_back(AddItem(row, int32_t(at), offset, delay, int32_t(piece), caption, key, color, {}, rowCaption));
        remaining -= run;
        from = at + run;
    }
    return first;
}

// Deletes the key's pieces that start at from or later and returns their summed length, to be
// scheduled again. With chainOnly it stops at the first piece that does not follow on from the one
// before. Callers need a copy of the pieces, taken beforehand, to undo this.
int64_t TMakingView::TakeChain(int32_t row, int64_t from, bool allowGap, bool chainOnly, int32_t key)
{
    int64_t total = 0;
    std::vector<TMakingItem> pieces = KeyItems(row, key);
    std::erase_if(pieces, [from](const TMakingItem& item) { return item.Start < from; });
    for (size_t i = 0; i < pieces.size(); ++i) {
        total += pieces[i].Length;
        DeleteItem(pieces[i].ID);
        if (!chainOnly || i + 1 == pieces.size())
            continue;
        int64_t run = 0;
        int64_t next = 0;
        const int unit = MinutesPerUnit();
        // Looks for the first free unit behind the deleted piece. The next piece still blocks its
        // own time, so a night between two pieces does not break the chain, but a free unit does.
        // In hours, with one piece ending at 900 and the next starting at 960, a free 900 breaks
        // the chain, while allowGap accepts it.
        if (!FindFreeRun(row, pieces[i].End, run, next, unit, unit))
            next = INT64_MAX - unit;
        if (pieces[i + 1].Start > next + (allowGap ? unit : 0))
            break;
    }
    viewport()->update();
    return total;
}

void TMakingView::Restore(const std::vector<TMakingItem>& pieces)
{
    for (const TMakingItem& piece : pieces) {
        TMakingItem item;
        // Pieces that were not taken off are still in the table and are skipped. The others return
        // under their old IDs, which new items cannot have received meanwhile because nextId_
        // keeps counting.
        if (!FindById(piece.ID, item)) {
            TMakingItem again = piece;
            items_.Execute(mtInsert, &again);
        }
    }
    // FindById left the table in ID order; going back here spares the next walk or insertion that
    // change.
    UseOrder(orRowStart);
}

// Selects the key's first piece at or after the given minute, sending no signal; if there is none,
// the selection stays.
void TMakingView::SelectKeyPiece(int32_t row, int32_t key, int64_t from)
{
    for (const TMakingItem& piece : KeyItems(row, key))
        if (piece.Start >= from) {
            row_ = row;
            col_ = IndexInRow(piece);
            return;
        }
}

// Moves the item one unit into the nearest earlier free run of at least that size. In hours, with
// a start of 180 and 60 to 179 free, before is 59, last is 179 and the new start is 120. The
// pieces that follow in the chain are taken along and scheduled as one length.
bool TMakingView::MoveItemLeft()
{
    const TMakingItem item = GetSelectedItem();
    if (item.ID == 0 || IsFixed(item))
        return false;
    const int unit = MinutesPerUnit();
    int64_t run = 0;
    int64_t before = 0;
    if (!FindFreeRunBackward(item.Row, int64_t(item.Start) - 1, run, before, unit))
        return false;
    const int64_t last = before + run;  // the run's last free minute
    int64_t newStart = last - unit + 1;
    const std::vector<TMakingItem> kept = KeyItems(item.Row, item.Key);
    int64_t length = TakeChain(item.Row, newStart, false, true, item.Key);
    // A run of exactly one unit is filled by the move, so a piece of the same key that ends where
    // the run begins now touches the item. It is taken in as well and the joined length starts at
    // that piece.
    if (run == unit)
        for (const TMakingItem& piece : KeyItems(item.Row, item.Key))
            if (piece.Start <= newStart - 1 && piece.End == before + 1) {
                length += TakeChain(item.Row, piece.Start, false, true, item.Key);
                newStart = piece.Start;
                break;
            }
    const QColor color = QColor::fromRgba(item.Color);
    if (ScheduleItem(item.Row, int32_t(newStart), rowCaptions_.value(item.Row), color, item.Key, ItemCaption(item),
                     int32_t(length), item.Delay, item.Offset)
        < 0) {
        Restore(kept);
        return false;
    }
    SelectKeyPiece(item.Row, item.Key, newStart);
    const TMakingItem moved = GetSelectedItem();
    viewport()->update();
    // The bounds in ScheduleItem can push the item back to where it was; that counts as no move,
    // so there is no signal and the modified mark is not set.
    if (moved.Start == item.Start)
        return false;
    modified_ = true;
    emit ItemMoved(moved);
    return true;
}

bool TMakingView::MoveItemRight()
{
    const TMakingItem item = GetSelectedItem();
    if (item.ID == 0 || IsFixed(item))
        return false;
    const int unit = MinutesPerUnit();
    const std::vector<TMakingItem> kept = KeyItems(item.Row, item.Key);
    // Pieces up to one unit apart are taken along, so moving right closes such small gaps, unlike
    // moving left.
    const int64_t length = TakeChain(item.Row, item.Start, true, true, item.Key);
    const int64_t newStart = int64_t(item.Start) + unit;
    if (ScheduleItem(item.Row, int32_t(newStart), rowCaptions_.value(item.Row), QColor::fromRgba(item.Color),
                     item.Key, ItemCaption(item), int32_t(length), item.Delay, item.Offset)
        < 0) {
        Restore(kept);
        return false;
    }
    SelectKeyPiece(item.Row, item.Key, newStart);
    const TMakingItem moved = GetSelectedItem();
    PushFollowingRows(moved);
    // Pushing the rows below adds items, and each addition moves the selection; this brings it
    // back to the moved item before the signal is sent.
    SelectKeyPiece(item.Row, item.Key, newStart);
    viewport()->update();
    if (moved.Start == item.Start)
        return false;
    modified_ = true;
    emit ItemMoved(GetSelectedItem());
    return true;
}

// Restores the bounds of offset and delay in the rows below after a move to the right. It goes
// from top to bottom, because each row's delay is measured from the row above, which must have
// moved already. Rows are pushed later, not earlier.
void TMakingView::PushFollowingRows(const TMakingItem& item)
{
    int32_t lastRow = item.Row;
    for (int32_t row = item.Row + 1; row < RowCount(); ++row)
        if (!KeyItems(row, item.Key).empty())
            lastRow = row;
    for (int32_t row = item.Row + 1; row <= lastRow; ++row) {
        const std::vector<TMakingItem> pieces = KeyItems(row, item.Key);
        if (pieces.empty())
            continue;
        const TMakingItem& first = pieces.front();
        int64_t earliest = first.Start;
        const std::vector<TMakingItem> head = KeyItems(0, item.Key);
        if (!head.empty())
            earliest = std::max<int64_t>(earliest, int64_t(head.front().Start) + first.Offset);
        if (first.Delay != 0) {
            const std::vector<TMakingItem> above = KeyItems(row - 1, item.Key);
            if (!above.empty())
                earliest = std::max<int64_t>(earliest, int64_t(above.back().End) + first.Delay);
        }
        // A row that still meets its bounds stays. If it starts at 600 with a delay of 30 and the
        // row above now ends at 660, earliest is 690 and all its pieces from the first on are
        // scheduled again from there.
        if (earliest <= first.Start)
            continue;
        const int64_t length = TakeChain(row, first.Start, true, false, item.Key);
        if (ScheduleItem(row, int32_t(earliest), rowCaptions_.value(row), QColor::fromRgba(first.Color), item.Key,
                         ItemCaption(first), int32_t(length), first.Delay, first.Offset)
            < 0)
            Restore(pieces);
    }
}

// Returns the start minute of the selected item, the same figure that SetSelectedDelay takes, or 0
// without a selection.
int32_t TMakingView::SelectedDelay() const { return GetSelectedItem().Start; }

void TMakingView::SetSelectedDelay(int32_t start)
{
    TMakingItem item = GetSelectedItem();
    if (item.ID == 0 || IsFixed(item) || item.Start == start)
        return;
    if (start > item.Start) {
        // Goes in single moves until the start is reached or passed, or a move fails. In hours,
        // from 0 towards 90 over free time gives 60 and then 120, so the result can lie beyond the
        // wanted minute. Each step sends its own ItemMoved.
        while (GetSelectedItem().Start < start && MoveItemRight()) {
        }
    } else {
        while (GetSelectedItem().Start > start && MoveItemLeft()) {
        }
    }
}

// --- Geometry and scrolling --------------------------------------------------------

int TMakingView::MinutesPerUnit() const { return kMinutesPerUnit[style_]; }

int TMakingView::MinutesToPixels(int64_t minutes) const
{
    // Counts whole units: at 10 pixels per hour, 90 minutes give 10 pixels, not 15. The limits at
    // half the int range leave room for adding header widths without overflow.
    return int(std::clamp<int64_t>(int64_t(GetUnitWidth()) * (minutes / MinutesPerUnit()), INT_MIN / 2, INT_MAX / 2));
}

int64_t TMakingView::PixelsToMinutes(int pixels) const
{
    // Gives the first minute of the unit under the pixel: at 10 pixels per hour, pixel 25 gives
    // 120.
    return int64_t(pixels / GetUnitWidth()) * MinutesPerUnit();
}

int TMakingView::FirstVisibleRow() const { return verticalScrollBar()->value(); }
int TMakingView::FirstVisibleUnit() const { return horizontalScrollBar()->value(); }
// Counts whole rows; a row cut off at the bottom is not included, so the painting adds one.
int TMakingView::VisibleRows() const { return std::max(0, (viewport()->height() - topHeader_) / rowHeight_); }
int TMakingView::VisibleUnits() const { return std::max(0, (viewport()->width() - leftHeader_) / GetUnitWidth()); }

int TMakingView::HorzRangePixels() const
{
    // With an end date the range follows the dates and has two units to spare; otherwise it
    // reaches to the latest end among the items. The walk may run in whatever order is current, as
    // it looks at all of them.
    if (endDate_ != 0)
        return MinutesToPixels(int64_t(std::floor(endDate_) - std::floor(startDate_)) * kMinutesPerDay
                               + 2 * MinutesPerUnit());
    int32_t end = 0;
    TMakingItem item{};
    for (bool ok = items_.Execute(mtFirst, &item); ok; ok = items_.Execute(mtNext, &item))
        end = std::max(end, item.End);
    return MinutesToPixels(end);
}

void TMakingView::ScrollBarsLater()
{
    // Many additions in a row ask for one update, which runs once the event loop is reached. Code
    // that needs correct ranges before that calls SyncScrollBars.
    if (scrollBarsDirty_)
        return;
    scrollBarsDirty_ = true;
    QMetaObject::invokeMethod(this, [this] { SyncScrollBars(); }, Qt::QueuedConnection);
}

void TMakingView::SyncScrollBars()
{
    if (scrollBarsDirty_)
        UpdateScrollBars();
}

void TMakingView::UpdateScrollBars()
{
    scrollBarsDirty_ = false;
    const int pixels = HorzRangePixels();
    // The scroll range is what does not fit beside the row header: 2400 pixels of time in a 1000
    // pixel viewport with a 100 pixel header and 10 pixel units give (2400 - 1000 + 100) / 10 =
    // 150 units.
    const int units = pixels == 0 ? 0 : std::max(0, (pixels - viewport()->width() + leftHeader_) / GetUnitWidth());
    horizontalScrollBar()->setRange(0, units);
    horizontalScrollBar()->setPageStep(std::max(1, VisibleUnits()));
    const int rows = RowCount();
    // Comes to rows minus visible rows: 20 rows with 12 visible let the bar go to 8.
    verticalScrollBar()->setRange(0, rows == 0 ? 0 : std::max(0, rows - 1 - VisibleRows() + 1));
    verticalScrollBar()->setPageStep(std::max(1, VisibleRows()));
}

void TMakingView::EnsureVisible()
{
    SyncScrollBars();
    const TMakingItem item = GetSelectedItem();
    if (item.ID == 0)
        return;
    const int unit = item.Start / MinutesPerUnit();
    // An item beyond the right edge is scrolled until its end is at the edge; one to the left is
    // scrolled to its start. The vertical bar is not touched here.
    const int endUnit = item.End / MinutesPerUnit();
    if (unit >= FirstVisibleUnit() + VisibleUnits())
        horizontalScrollBar()->setValue(endUnit - VisibleUnits());
    else if (unit < FirstVisibleUnit())
        horizontalScrollBar()->setValue(unit);
}

void TMakingView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges must fit the new size before EnsureVisible sets a value, or the old limits would
    // cut it off.
    UpdateScrollBars();
    EnsureVisible();
    UpdateScrollBars();
}

// Repaints everything instead of shifting pixels, since the headers are drawn on the same viewport
// and must stay in place.
void TMakingView::scrollContentsBy(int, int) { viewport()->update(); }

// The bar's rectangle in viewport pixels, cut at the row header, the right edge and the end date;
// a null rectangle means there is nothing to draw. Since both ends are rounded to units, an item
// that lies within one unit has no width: in hours, 600 to 630 gives the same pixel twice.
QRect TMakingView::ItemRect(const TMakingItem& item) const
{
    const int first = FirstVisibleRow();
    const int64_t firstMinute = int64_t(FirstVisibleUnit()) * MinutesPerUnit();
    if (item.Row < first || item.End <= firstMinute)
        return {};
    if (endDate_ != 0 && item.Start > int64_t(std::floor(endDate_) - std::floor(startDate_) + 1) * kMinutesPerDay)
        return {};
    const int x0 = leftHeader_ + MinutesToPixels(int64_t(item.Start) - firstMinute);
    const int x1 = leftHeader_ + MinutesToPixels(int64_t(item.End) - firstMinute);
    int right = std::min(viewport()->width(), x1);
    // The end date's own day still belongs to the shown time, hence the added day.
    if (endDate_ != 0)
        right = std::min(right, leftHeader_
                                    + MinutesToPixels(int64_t(std::floor(endDate_) - std::floor(startDate_) + 1)
                                                          * kMinutesPerDay
                                                      - firstMinute));
    const int left = std::max(leftHeader_, x0);
    const int top = topHeader_ + (item.Row - first) * rowHeight_;
    if (right <= left)
        return {};
    // QRect takes inclusive corners, so one pixel is taken off the right, and one stays free above
    // and below the bar.
    return QRect(QPoint(left, top + 1), QPoint(right - 1, top + rowHeight_ - 2));
}

// Tells what lies under a point: 0 nothing, 1 the body of an item, 2 its first unit, 3 its last
// unit, 4 a fixed item, 5 the edge of the row header. mouseMoveEvent uses the number as an index
// into its cursors, so both must change together. found and index are written when an item is hit,
// so callers set them beforehand.
int TMakingView::HitTest(int x, int y, TMakingItem* found, int* index) const
{
    if (x > leftHeader_ && y > topHeader_) {
        const int row = FirstVisibleRow() + (y - topHeader_) / rowHeight_;
        const int64_t minute = PixelsToMinutes(x - leftHeader_) + int64_t(FirstVisibleUnit()) * MinutesPerUnit();
        const std::vector<TMakingItem> items = RowItems(row);
        for (size_t i = 0; i < items.size(); ++i) {
            const TMakingItem& item = items[i];
            if (item.Start <= minute && minute < item.End) {
                if (found)
                    *found = item;
                if (index)
                    *index = int(i);
                if (IsFixed(item))
                    return 4;
                if (!ItemResize)
                    return 1;
                const int unit = MinutesPerUnit();
                if (minute < item.Start + unit)
                    return 2;
                // minute is the first minute of a unit. In hours an item from 600 to 840 gives 2
                // at 600, 1 at 660 and 720, and 3 at 780. A bar of a single unit gives 2, as that
                // test comes first.
                if (minute > int64_t(item.Start) + item.Length - 2 * unit)
                    return 3;
                return 1;
            }
        }
        return 0;
    }
    // The edge can be grabbed within four pixels on either side, in the top header and if the
    // option allows it.
    if (headerDrag_ || (y < topHeader_ && (Options & mvLeftHeaderResize) != 0 && x - 5 < leftHeader_
                        && leftHeader_ < x + 5))
        return 5;
    return 0;
}

// --- Properties -----------------------------------------------------------------------

void TMakingView::SetStartDate(TDateTime date)
{
    // Whole days are kept, because minutes are counted from midnight of the start date.
    date = std::floor(date);
    if (date == startDate_)
        return;
    startDate_ = date;
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetEndDate(TDateTime date)
{
    date = std::floor(date);
    if (date == endDate_)
        return;
    endDate_ = date;
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetStyle(TMakingViewStyle style)
{
    // The month and year styles are refused while no start date is set.
    if (style == style_ || ((style == vsMonth || style == vsYear) && startDate_ == 0))
        return;
    style_ = style;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetReadOnly(bool on)
{
    readOnly_ = on;
    viewport()->unsetCursor();
}

void TMakingView::SetLeftHeader(int pixels)
{
    if (pixels == leftHeader_)
        return;
    // A drag can end left of the viewport, so a negative width becomes 0.
    leftHeader_ = std::max(0, pixels);
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetTopHeader(int pixels)
{
    if (pixels == topHeader_)
        return;
    topHeader_ = std::max(0, pixels);
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetRowHeight(int pixels)
{
    // A height of 0 must not get in: the row counts and the hit test divide by it.
    if (pixels == rowHeight_ || pixels <= 0)
        return;
    rowHeight_ = pixels;
    UpdateScrollBars();
    viewport()->update();
}

void TMakingView::SetRow(int row)
{
    if (row == row_)
        return;
    row_ = row;
    // An index from the old row means nothing in the new one, so no item is selected until a
    // column is set.
    col_ = -1;
    viewport()->update();
}

void TMakingView::SetCol(int col)
{
    if (col == col_ || col > int(RowItems(row_).size()))
        return;
    col_ = col;
    viewport()->update();
    // Setting -1 removes the selection, and the signal then carries a blank item with ID 0.
    emit ItemSelected(GetItem(row_, col_));
}

// --- Keyboard and mouse --------------------------------------------------------------

void TMakingView::NearestItemInRow(int32_t row)
{
    // Moves to the item of the same key in the given row whose start is closest to the selected
    // one. With 600 selected and starts at 480 and 660, the distances are 120 and 60, so 660 is
    // chosen; a tie goes to the later item. If the key is missing there, the row changes but no
    // item is selected and no signal is sent.
    const TMakingItem selected = GetSelectedItem();
    const std::vector<TMakingItem> items = RowItems(row);
    int later = -1;
    int earlier = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Key != selected.Key)
            continue;
        if (items[i].Start >= selected.Start && later == -1)
            later = int(i);
        if (items[i].Start <= selected.Start)
            earlier = int(i);
    }
    int chosen = later;
    if (later != -1 && earlier != -1)
        chosen = selected.Start - items[size_t(earlier)].Start < items[size_t(later)].Start - selected.Start ? earlier
                                                                                                                : later;
    else if (later == -1)
        chosen = earlier;
    row_ = row;
    col_ = chosen;
    if (chosen != -1)
        emit ItemSelected(items[size_t(chosen)]);
}

void TMakingView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool right = event->key() == Qt::Key_Right;
        // With Ctrl the item itself moves. In a read-only view Ctrl has no effect and the key
        // changes the selection as usual.
        if (ctrl && !readOnly_) {
            if (right ? MoveItemRight() : MoveItemLeft())
                EnsureVisible();
        } else if (row_ >= 0) {
            const int count = int(RowItems(row_).size());
            if (count > 0) {
                // Wraps around at both ends of the row; with nothing selected, right starts at the
                // first item and left at the last.
                col_ = right ? (col_ + 1 >= count ? 0 : col_ + 1) : (col_ <= 0 ? count - 1 : col_ - 1);
                emit ItemSelected(GetSelectedItem());
                EnsureVisible();
            }
        }
        viewport()->update();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (row_ < 0)
            break;
        const int row = event->key() == Qt::Key_Up ? row_ - 1 : row_ + 1;
        if (row < 0 || row >= RowCount())
            return;
        NearestItemInRow(row);
        if (row < FirstVisibleRow())
            verticalScrollBar()->setValue(row);
        else if (row >= FirstVisibleRow() + VisibleRows())
            verticalScrollBar()->setValue(row - VisibleRows() + 1);
        viewport()->update();
        return;
    }
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TMakingView::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint at = event->position().toPoint();
    TMakingItem item{};
    int index = -1;
    const int zone = HitTest(at.x(), at.y(), &item, &index);
    anchored_ = false;
    if (item.ID != 0) {
        row_ = item.Row;
        col_ = index;
        emit ItemSelected(item);
        // A drag can start from the body alone, so with ItemResize on, the first and last units of
        // a bar select without starting one.
        if (zone == 1) {
            anchored_ = true;
            anchor_ = at;
        }
    } else if (zone == 5) {
        headerDrag_ = true;
        headerX_ = at.x();
    }
    viewport()->update();
}

void TMakingView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int zone = HitTest(at.x(), at.y());
    if (headerDrag_)
        headerX_ = at.x();
    if (readOnly_) {
        viewport()->setCursor(zone == 5 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    static const Qt::CursorShape kCursors[] = {Qt::ArrowCursor, Qt::PointingHandCursor, Qt::SizeHorCursor,
                                               Qt::SizeHorCursor, Qt::ArrowCursor, Qt::SplitHCursor};
    viewport()->setCursor(kCursors[zone]);
    // moving_ keeps out mouse events that arrive while a move is being handled, for instance
    // through a slot of ItemMoved.
    if (moving_ || !anchored_ || at.x() == anchor_.x())
        return;
    const int units = (at.x() - anchor_.x()) / GetUnitWidth();
    if (units == 0)
        return;
    moving_ = true;
    // One event moves the item by one unit, however far the pointer went.
    if (units < 0 ? MoveItemLeft() : MoveItemRight()) {
        EnsureVisible();
        const QRect bar = ItemRect(GetSelectedItem());
        if (!bar.isNull()) {
            // The pointer is put on the bar's new corner and the drag is measured from there, so
            // pointer and bar stay together even if the item jumped over blocked time.
            anchor_ = QPoint(bar.left(), bar.top());
            QCursor::setPos(viewport()->mapToGlobal(anchor_));
        }
    }
    moving_ = false;
}

void TMakingView::mouseReleaseEvent(QMouseEvent* event)
{
    anchored_ = false;
    if (headerDrag_) {
        headerDrag_ = false;
        // The width changes on release; during the drag the position is just noted.
        SetLeftHeader(event->position().toPoint().x());
    }
}

void TMakingView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TMakingView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- Painting --------------------------------------------------------------------------

TMakingView::TTick TMakingView::RulerTick(int64_t m, TDateTime& lastDate) const
{
    // A midnight gets a date if a start date is set and this date was not the last one written.
    // lastDate 0 switches dates off.
    const bool dated = lastDate != 0 && m % kMinutesPerDay == 0 && startDate_ + double(m / kMinutesPerDay) != lastDate;
    const auto datedLabel = [&] {
        lastDate = startDate_ + double(m / kMinutesPerDay);
        return DateText(lastDate);
    };
    // In each style the tests go from the coarsest step to the finest and the first match wins, as
    // a multiple of 10080 is also one of 1440 and 60. In the minute style, minute 1440 with a date
    // reads 24 hours, 1 day, 0 weeks and the date.
    switch (style_) {
    case vsMinute:
        if (dated)
            return {25, 3,
                    QStringLiteral("%1 óra (%2 nap, %3 hét, %4)").arg(m / 60).arg(m / 1440).arg(m / 10080).arg(
                        datedLabel()),
                    true};
        if (m % 10080 == 0)
            return {25, 2, QStringLiteral("%1 óra (%2 nap, %3 hét)").arg(m / 60).arg(m / 1440).arg(m / 10080), true};
        if (m % 1440 == 0)
            return {25, 3, QStringLiteral("%1 óra (%2 nap)").arg(m / 60).arg(m / 1440), true};
        if (m % 60 == 0)
            return {20, 2, QStringLiteral("%1 óra").arg(m / 60), true};
        if (m % 15 == 0)
            return {15, 1, {}, false};
        return {m % 5 == 0 ? 10 : 5, 1, {}, false};
    case vsHour:
        if (dated)
            return {25, 3,
                    QStringLiteral("%1 óra (%2 nap, %3 hét, %4)").arg(m / 60).arg(m / 1440).arg(m / 10080).arg(
                        datedLabel()),
                    true};
        if (m % 10080 == 0)
            return {20, 2, QStringLiteral("%1 nap (%2 hét)").arg(m / 1440).arg(m / 10080), true};
        if (m % 1440 == 0)
            return {15, 2, QStringLiteral("%1 nap").arg(m / 1440), true};
        if (m % 720 == 0)
            return {10, 2, {}, false};
        return {10 - (m % 180 == 0 ? 0 : 5), 1, {}, false};
    case vsDay:
        if (dated)
            return {15, 3, QStringLiteral("%1 hét (%2)").arg(m / 10080).arg(datedLabel()), true};
        if (m % 10080 == 0)
            return {10, 2, QStringLiteral("%1 hét").arg(m / 10080), false};
        return {5, 1, {}, false};
    default:
        return {};
    }
}

void TMakingView::PaintRuler(QPainter& painter)
{
    const int right = viewport()->width();
    painter.setPen(QPen(LineColor, 2));
    painter.drawLine(leftHeader_, topHeader_ - 2, right, topHeader_ - 2);
    if (style_ == vsWeek || style_ == vsMonth || style_ == vsYear)
        return;
    // 1 stands for a start date without a label so far; it differs from the dates to be shown, so
    // the first midnight can get one.
    TDateTime lastDate = startDate_ != 0 ? 1 : 0;
    const TDateTime endDay = endDate_ != 0 ? std::floor(endDate_) : 0;
    int space = 0;
    const QColor text = palette().color(QPalette::WindowText);
    for (int unit = FirstVisibleUnit();; ++unit) {
        const int x = leftHeader_ + GetUnitWidth() * (unit - FirstVisibleUnit());
        if (x >= right || (endDay != 0 && lastDate > endDay))
            break;
        const int64_t minute = int64_t(unit) * MinutesPerUnit();
        // RulerTick changes the date it is given, so it works on a copy, which is taken over
        // unless the label had to be dropped. A date without room is thus tried again at the next
        // midnight.
        TDateTime candidate = lastDate;
        TTick tick = RulerTick(minute, candidate);
        const bool labelled = !tick.Label.isEmpty() && space <= 0;
        if (!tick.Label.isEmpty() && !labelled)
            tick.Grid = false;
        else
            lastDate = candidate;
        painter.setPen(QPen(text, tick.Pen));
        painter.drawLine(x, topHeader_ - 2 - tick.Height, x, topHeader_ - 2);
        if (tick.Grid && labelled) {
            painter.setPen(QPen(LineColor, 1, Qt::DotLine));
            painter.drawLine(x, topHeader_, x, viewport()->height());
        }
        if (labelled) {
            QFont font = painter.font();
            font.setBold(tick.Pen > 1);
            painter.setFont(font);
            painter.setPen(text);
            const QFontMetrics metrics(font);
            painter.drawText(x + 3, topHeader_ - 1 - tick.Height - metrics.height() + metrics.ascent(), tick.Label);
            // The pixels reserved for the label, reduced by one unit at each tick. A label 52
            // pixels wide reserves 62, so with 10 pixel units the next one can stand seven ticks
            // later.
            space = metrics.horizontalAdvance(tick.Label) + 10;
        }
        space -= GetUnitWidth();
    }
}

void TMakingView::PaintRowHeaders(QPainter& painter)
{
    const QPalette& colours = palette();
    painter.fillRect(0, 0, leftHeader_, viewport()->height(), colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::Base));
    painter.drawLine(leftHeader_ - 2, 0, leftHeader_ - 2, viewport()->height());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(leftHeader_ - 1, 0, leftHeader_ - 1, viewport()->height());
    const int rows = RowCount();
    int y = topHeader_;
    for (int row = FirstVisibleRow(); row < rows && y < viewport()->height(); ++row, y += rowHeight_) {
        painter.setPen(colours.color(QPalette::WindowText));
        // value() gives an empty text for a row that has items but no caption.
        painter.drawText(QRect(2, y, leftHeader_ - 4, rowHeight_), Qt::AlignVCenter | Qt::TextSingleLine,
                         rowCaptions_.value(row));
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawLine(0, y + rowHeight_ - 1, leftHeader_ - 2, y + rowHeight_ - 1);
        painter.setPen(colours.color(QPalette::Base));
        painter.drawLine(0, y + rowHeight_, leftHeader_ - 2, y + rowHeight_);
    }
}

void TMakingView::PaintBlockedTime(QPainter& painter)
{
    if (workingTimes_.empty() && holidays_.empty())
        return;
    const int64_t first = int64_t(FirstVisibleUnit()) * MinutesPerUnit();
    // One unit more than fits, so that a partly visible unit at the right edge is hatched too.
    const int64_t last = first + int64_t(VisibleUnits() + 1) * MinutesPerUnit();
    const int bottom = viewport()->height();
    const auto hatch = [&](int64_t from, int64_t to, Qt::BrushStyle style, const QColor& colour) {
        const int x0 = leftHeader_ + MinutesToPixels(from - first);
        const int x1 = leftHeader_ + MinutesToPixels(to - first);
        if (x1 > x0)
            painter.fillRect(QRect(x0, topHeader_, x1 - x0, bottom - topHeader_), QBrush(colour, style));
    };
    // Working time first, then holidays, with hatching in opposite directions so that both can be
    // seen where they overlap.
    for (int pass = 0; pass < 2; ++pass) {
        int64_t runStart = -1;
        for (int64_t m = first; m <= last; ++m) {
            // m reaches last, where blocked is false by definition; that closes a run still open
            // at the right edge. The loop tests every visible minute, so its cost grows with the
            // time shown.
            const bool blocked = m < last && (pass == 0 ? !IsWorkingMinute(m) : IsHoliday(m));
            if (blocked && runStart < 0)
                runStart = m;
            if (!blocked && runStart >= 0) {
                hatch(runStart, m, pass == 0 ? Qt::BDiagPattern : Qt::FDiagPattern,
                      pass == 0 ? palette().color(QPalette::Button) : QColor(Qt::red));
                runStart = -1;
            }
        }
    }
}

bool TMakingView::ShowsSelection() const { return hasFocus() || !HideSelection; }

void TMakingView::DrawItem(QPainter& painter, const TMakingItem& item, bool selected)
{
    const QRect bar = ItemRect(item);
    if (bar.isNull())
        return;
    const QPalette& colours = palette();
    painter.fillRect(bar, IsFixed(item) ? colours.color(QPalette::Button) : QColor::fromRgba(item.Color));
    painter.setPen(colours.color(QPalette::Base));
    painter.drawLine(bar.topLeft(), bar.topRight());
    painter.drawLine(bar.topLeft(), bar.bottomLeft());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(bar.bottomLeft(), bar.bottomRight());
    painter.drawLine(bar.topRight(), bar.bottomRight());
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    painter.setPen(CaptionColor);
    painter.drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, ItemCaption(item));
    if (selected) {
        painter.setPen(QPen(CaptionColor, 1, Qt::DotLine));
        painter.drawRect(bar.adjusted(2, 2, -2, -2));
    }
    // The ghosts: the time the item takes from the other rows of its name;
    // without row names no row shares its time to show.
    if (IsFixed(item) || rowNames_.empty())
        return;
    const QString name = RowName(item.Row);
    for (int row = FirstVisibleRow(); row < RowCount(); ++row) {
        if (row == item.Row || RowName(row) != name)
            continue;
        // A copy with another row number is enough to let ItemRect work out the same time span
        // there.
        TMakingItem ghost = item;
        ghost.Row = row;
        const QRect shadow = ItemRect(ghost);
        if (!shadow.isNull())
            painter.fillRect(shadow, QBrush(QColor::fromRgba(item.Color), Qt::DiagCrossPattern));
    }
}

void TMakingView::paintEvent(QPaintEvent*)
{
    // Comes before anything reads the scroll positions, which may still belong to the ranges from
    // before the last additions.
    SyncScrollBars();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Color);
    PaintRuler(painter);
    PaintRowHeaders(painter);
    PaintBlockedTime(painter);
    // The tint is laid before the bars, so they keep their own colours; save and restore keep its
    // composition mode from affecting them.
    if (RowSelect && row_ >= FirstVisibleRow() && row_ < FirstVisibleRow() + VisibleRows() && ShowsSelection()) {
        const QColor tint = hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button);
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.fillRect(QRect(leftHeader_, topHeader_ + (row_ - FirstVisibleRow()) * rowHeight_,
                               viewport()->width() - leftHeader_, rowHeight_),
                         tint);
        painter.restore();
    }
    // Includes the row that is cut off at the bottom. Items of rows outside this range are not
    // drawn, and neither are their ghosts in visible rows.
    const int last = std::min(RowCount(), FirstVisibleRow() + VisibleRows() + 1);
    for (int row = FirstVisibleRow(); row < last; ++row) {
        const std::vector<TMakingItem> items = RowItems(row);
        for (size_t i = 0; i < items.size(); ++i)
            DrawItem(painter, items[i], ShowsSelection() && row == row_ && int(i) == col_);
    }
}

} // namespace tasks
