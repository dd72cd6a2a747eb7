// Base of the component library's drawn controls (progress bar, contact-card
// view, thumbnail grid, icon view): border and scroll-bar styles, a height
// taken from the font, a scroll position with an overridable step, and
// tracking of the mouse entering and leaving. Descendants paint on the
// viewport and report their scroll ranges.
#pragma once

#include <QAbstractScrollArea>

#include <functional>

class TllCustomControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum TBorderStyle { bsNone, bsSingle };
    enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    enum TScrollBarKind { sbHorizontal, sbVertical };
    enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scTrack };

    using TMouseHoverEvent = std::function<void(TllCustomControl* sender, Qt::KeyboardModifiers shift, int x, int y)>;
    using TScrollStepEvent =
        std::function<void(TllCustomControl* sender, TScrollBarKind bar, int& position, TScrollCode code)>;

    explicit TllCustomControl(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    // Keeps the arrows of a shown bar enabled when there is nothing to scroll.
    bool KeepArrowsEnabled() const { return keepArrows_; }
    void SetKeepArrowsEnabled(bool value);

    QPoint ScrollPosition() const { return position_; }
    void SetScrollPosition(int x, int y);
    void SetScrollX(int x) { SetScrollPosition(x, position_.y()); }
    void SetScrollY(int y) { SetScrollPosition(position_.x(), y); }
    void UpdateScrollBars();

    bool IsHovered() const { return hovered_; }

    TMouseHoverEvent OnMouseHover;
    TScrollStepEvent OnScrollStep;

protected:
    virtual int GetHorzScrollMax() const { return 0; }
    virtual int GetVertScrollMax() const { return 0; }
    virtual void ScrollStep(TScrollBarKind bar, TScrollCode code, int& position);
    virtual void MouseEnter(Qt::KeyboardModifiers shift, QPoint point);
    virtual void MouseLeave(Qt::KeyboardModifiers shift, QPoint point);

    void ApplyAutoHeight();
    void Repaint() { viewport()->update(); }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void OnBarAction(TScrollBarKind bar, int action);

    bool autoSize_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    TScrollStyle scrollBars_ = ssNone;
    bool keepArrows_ = true;
    QPoint position_;
    bool hovered_ = false;
};
