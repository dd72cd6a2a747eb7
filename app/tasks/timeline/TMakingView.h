// The timeline control: rows listed in a left header, a time ruler along
// the top and items drawn as bars at a start minute with a length. Items of
// one key in successive rows form a chain: a member starts no earlier than
// an offset after the chain's row-0 item and a delay after the previous
// row's member ends. Items are laid only into free time (working time, no
// non-working day, not taken by a row of the same name) and split into
// pieces around blocked time; moving one later pushes the later rows of its
// chain. Time is counted in whole minutes from minute 0 (StartDate).
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/memory/TMemTable.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tasks {

enum TMakingViewStyle { vsMinute, vsHour, vsDay, vsWeek, vsMonth, vsYear };
enum TMakingViewOption { mvLeftHeaderResize = 1, mvRowCaption = 2 };

// The colour of a fixed item: it is never moved and casts no ghosts.
inline const QColor clNone = QColor();

// What a host hangs on an item; the control owns it and frees it on Clear.
struct TMakingItemData {
    virtual ~TMakingItemData() = default;
};

#pragma pack(push, 1)
struct TMakingItem {
    int32_t ID;  // from 1; 0 is no item
    int32_t Row;
    int32_t Start;
    int32_t Length;
    uint8_t Caption[256];  // length byte, UTF-8
    uint32_t Color;        // ARGB; 0 for a fixed item
    int32_t Key;
    int32_t Offset;  // minutes after the start of the key's row-0 item
    int32_t Delay;   // minutes after the end of the key's item in the row above; 0 none
    double StartDateTime;
    int32_t End;
    int32_t Data;  // the control's handle of the item's data; 0 none
};
#pragma pack(pop)

QString ItemCaption(const TMakingItem& item);
bool IsFixed(const TMakingItem& item);

// A range of the day in minutes; value 0 is not working time.
struct TWorkingRange {
    int32_t Value = 1;
    int32_t Start = 0;
    int32_t Length = 0;
};

class TMakingView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMakingView(QWidget* parent = nullptr);
    ~TMakingView() override;

    // Items
    int32_t AddItem(int32_t row, int32_t start, int32_t offset, int32_t delay, int32_t length, const QString& caption,
                    int32_t key, const QColor& color, std::unique_ptr<TMakingItemData> data = {},
                    const QString& rowCaption = {});
    // The start of the first piece; -1 for a length of 0 or less, or when no
    // free time was found for it (nothing is added then).
    int32_t ScheduleItem(int32_t row, int32_t earliest, const QString& rowCaption, const QColor& color, int32_t key,
                         const QString& caption, int32_t length, int32_t delay, int32_t offset);
    void Clear();
    // The index-th item of the row in start order, or a zeroed record.
    TMakingItem GetItem(int32_t row, int index) const;
    TMakingItem GetSelectedItem() const;
    TMakingItemData* ItemData(const TMakingItem& item) const;
    // False, the selection kept, when no item has the id.
    bool SelectItem(int32_t id);
    bool ItemAt(int x, int y, TMakingItem& item) const;
    void SortRows();
    void SetUnitWidth(int pixels);
    int GetUnitWidth() const { return unitWidths_[style_]; }
    bool MoveItemLeft();
    bool MoveItemRight();
    int ItemCount() const { return items_.GetRecordCount(); }
    int RowCount() const;

    // The tables a host fills: row names (rows of one name share their
    // time), working time of the day, non-working days.
    void SetRowNames(const std::map<int32_t, QString>& names);
    void SetWorkingTimes(const std::vector<TWorkingRange>& ranges);
    void SetHolidays(const std::set<int32_t>& days);

    // Free time
    bool IsWorkingMinute(int64_t minute) const;
    bool IsBlocked(int32_t row, int64_t minute) const;
    // The next run of free minutes from the minute, at most maximum long; a
    // run shorter than minimum is passed over. False when none begins within
    // ten years, so a row that has no free minute at all ends the search.
    bool FindFreeRun(int32_t row, int64_t from, int64_t& length, int64_t& start, int64_t maximum,
                     int64_t minimum) const;
    // The same towards minute 0; before is the blocked minute below the run.
    bool FindFreeRunBackward(int32_t row, int64_t from, int64_t& length, int64_t& before, int64_t minimum) const;

    // Geometry
    int MinutesPerUnit() const;
    int MinutesToPixels(int64_t minutes) const;
    int64_t PixelsToMinutes(int pixels) const;
    int FirstVisibleRow() const;
    int FirstVisibleUnit() const;
    int VisibleRows() const;
    int VisibleUnits() const;
    // The bar of the item as painted, empty when it is not in view.
    QRect ItemRect(const TMakingItem& item) const;
    // The zone under the point: 0 none, 1 move, 2 left edge, 3 right edge,
    // 4 fixed item, 5 header edge.
    int HitTest(int x, int y, TMakingItem* item = nullptr, int* index = nullptr) const;

    // The ruler's tick at the minute; lastDate is the last labelled date
    // (updated when the tick takes a dated label).
    struct TTick {
        int Height = 0;
        int Pen = 1;
        QString Label;
        bool Grid = false;
    };
    TTick RulerTick(int64_t minute, TDateTime& lastDate) const;

    // Properties
    TDateTime StartDate() const { return startDate_; }
    void SetStartDate(TDateTime date);
    TDateTime EndDate() const { return endDate_; }
    void SetEndDate(TDateTime date);
    TMakingViewStyle Style() const { return style_; }
    // vsMonth and vsYear are refused while StartDate is 0.
    void SetStyle(TMakingViewStyle style);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    int LeftHeader() const { return leftHeader_; }
    void SetLeftHeader(int pixels);
    int TopHeader() const { return topHeader_; }
    void SetTopHeader(int pixels);
    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int pixels);
    bool ItemResize = false;
    bool Modified() const { return modified_; }
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);
    bool RowSelect = true;
    bool HideSelection = false;
    int Options = 0;
    QColor CaptionColor = Qt::black;
    QColor LineColor;
    QColor Color;
    int32_t SelectedDelay() const;
    void SetSelectedDelay(int32_t start);

    // Row order for SortRows: negative, 0 or positive.
    std::function<int(int32_t row1, int32_t row2)> OnSortItems;

signals:
    void ItemSelected(const tasks::TMakingItem& item);
    void ItemMoved(const tasks::TMakingItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum TOrder { orRowStart, orEnd, orRowKeyStart, orId };
    void UseOrder(TOrder order) const;
    std::vector<TMakingItem> RowItems(int32_t row) const;
    std::vector<TMakingItem> KeyItems(int32_t row, int32_t key) const;
    bool FindById(int32_t id, TMakingItem& item) const;
    void DeleteItem(int32_t id);
    QString RowName(int32_t row) const;
    bool IsHoliday(int64_t minute) const;
    int64_t TakeChain(int32_t row, int64_t from, bool allowGap, bool chainOnly, int32_t key);
    void PushFollowingRows(const TMakingItem& item);
    void SelectKeyPiece(int32_t row, int32_t key, int64_t from);
    int IndexInRow(const TMakingItem& item) const;
    void NearestItemInRow(int32_t row);
    void UpdateScrollBars();
    // Many items added in a row update the scroll bars once, when the
    // window thread is idle again or a scroll, paint or selection needs them.
    void ScrollBarsLater();
    void SyncScrollBars();
    int HorzRangePixels() const;
    void EnsureVisible();
    void PaintRuler(QPainter& painter);
    void PaintRowHeaders(QPainter& painter);
    void PaintBlockedTime(QPainter& painter);
    void DrawItem(QPainter& painter, const TMakingItem& item, bool selected);
    bool ShowsSelection() const;
    void Restore(const std::vector<TMakingItem>& pieces);

    mutable TMemTable items_;
    mutable TOrder order_ = orRowStart;
    // The next item's id: an id is never given twice between two Clears.
    int32_t nextId_ = 1;
    bool scrollBarsDirty_ = false;
    std::map<int32_t, std::unique_ptr<TMakingItemData>> data_;
    int32_t nextData_ = 1;
    QStringList rowCaptions_;
    std::map<int32_t, QString> rowNames_;
    std::vector<TWorkingRange> workingTimes_;
    std::set<int32_t> holidays_;  // day numbers
    std::array<int, 6> unitWidths_;
    TMakingViewStyle style_ = vsMinute;
    TDateTime startDate_ = 0;
    TDateTime endDate_ = 0;
    bool readOnly_ = false;
    int leftHeader_ = 80;
    int topHeader_ = 35;
    int rowHeight_ = 20;
    bool modified_ = false;
    int row_ = -1;
    int col_ = -1;
    bool anchored_ = false;
    QPoint anchor_;
    bool moving_ = false;
    bool headerDrag_ = false;
    int headerX_ = 0;
};

} // namespace tasks
