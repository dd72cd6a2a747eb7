// The chart of a production line's steps: one bar per row on a minute
// scale (a pixel a minute). The user selects, drags, resizes and exchanges
// bars; the control keeps only its bars and reports each change by an event,
// so that its owner stores it.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct TMakingRowItem {
    int Start = 0;   // minutes from the chart's origin
    int Length = 0;  // minutes
    uint8_t Kind = 0;  // 0 capacity (a machine step), 1 production line
    QString Caption;
};

class TCustomMakingRow : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TCustomMakingRow(QWidget* parent = nullptr);
    ~TCustomMakingRow() override;

    using TIndexEvent = std::function<void(TCustomMakingRow* sender, int index)>;
    using TReplaceEvent = std::function<void(TCustomMakingRow* sender, int oldIndex, int newIndex)>;

    // An empty caption becomes "Kapacitás" or "Gyártósor" and the number of
    // bars before it; the new bar is selected.
    void AddItem(int start, int length, const QString& caption, uint8_t kind);
    // Removes every bar; ItemIndex -1 without an event.
    void Clear();
    int Count() const { return int(items_.size()); }
    const TMakingRowItem& Item(int index) const { return *items_.at(size_t(index)); }

    // Index -1 means the selected bar; outside the list -1, -1 and "".
    int ItemStart(int index) const;
    int ItemLength(int index) const;
    QString ItemCaption(int index) const;
    void SetItemStart(int index, int start);
    void SetItemCaption(int index, const QString& caption);

    int ItemIndex() const { return itemIndex_; }
    // Ignores the current value and values outside the list.
    void SetItemIndex(int index);
    int HeaderHeight() const { return headerHeight_; }
    void SetHeaderHeight(int value);
    int RowHeight() const { return rowHeight_; }
    // Values below 18 are ignored.
    void SetRowHeight(int value);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    QColor CapacityColor() const { return capacityColor_; }
    void SetCapacityColor(const QColor& value);
    QColor MakingRowColor() const { return makingRowColor_; }
    void SetMakingRowColor(const QColor& value);
    bool NameVisible() const { return nameVisible_; }
    void SetNameVisible(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);

    // The bar under the client point and its zone: 0 outside the bar, 1 left
    // edge, 2 right edge, 3 inside (a production-line bar is only moved).
    // -1 when no bar is hit.
    int HitTest(int x, int y, bool rowMode, int& zone) const;
    // Scrolls the bar into view; true when anything moved.
    bool ScrollIntoView(int index);
    void RefreshItem(int index);
    int HorizontalOffset() const { return hOffset_; }
    int VerticalOffset() const { return vOffset_; }

    TIndexEvent OnItemSelect, OnItemMove, OnItemAfterMove, OnItemResize, OnItemAfterResize;
    TReplaceEvent OnItemReplace;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRanges();
    void Repaint();
    void Fire(const TIndexEvent& event, int index);
    void MoveSelected(int start);
    void ResizeSelected(int length);
    void Exchange(int to);
    void PaintScale(QPainter& painter);
    void PaintRow(QPainter& painter, int row);
    void PaintBar(QPainter& painter, int row);
    QRect BarRect(int index) const;

    std::vector<std::unique_ptr<TMakingRowItem>> items_;
    int itemIndex_ = -1;
    int headerHeight_ = 30;
    int rowHeight_ = 18;
    bool rowSelect_ = true;
    bool hideSelection_ = false;
    QColor capacityColor_;
    QColor makingRowColor_;
    QColor color_;
    bool nameVisible_ = true;
    bool readOnly_ = false;
    int hOffset_ = 0;
    int vOffset_ = 0;
    // The drag: the mouse-down point, the bar's start and length there, the
    // mode (0 none, 1 left edge, 2 right edge, 3 whole bar) and what changed.
    int downX_ = 0;
    int downStart_ = 0;
    int downRow_ = -1;
    int downLength_ = 0;
    int dragMode_ = 0;
    bool moved_ = false;
    bool resized_ = false;
    bool scrolling_ = false;
};

// The control as the composition window creates it.
class TMakingRow : public TCustomMakingRow {
    Q_OBJECT
public:
    using TCustomMakingRow::TCustomMakingRow;
};
