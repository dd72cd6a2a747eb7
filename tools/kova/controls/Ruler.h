// The paragraph-indent ruler above KOVA's rich-text editor: a scale strip
// (TXPanel) with a tick every 12 pixels and three markers the user drags,
// snapped to 6 pixels: the first-line marker at the top, the left marker
// (dragged by its square, it takes the first-line marker along) and the
// right marker below. An indent is the Left of its marker, in pixels.
#pragma once

#include <QFrame>
#include <QWidget>

#include <functional>

namespace kova {

class TRuler;

// The scale strip.
class TXPanel : public QWidget {
    Q_OBJECT
public:
    explicit TXPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A marker: its mouse goes to the ruler.
class TIndentControl : public QWidget {
    Q_OBJECT
public:
    // The first-line marker, 9×8, pointing down.
    explicit TIndentControl(TRuler* ruler);

protected:
    TIndentControl(TRuler* ruler, int height);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    TRuler* ruler_;
};

// The right marker, 9×8, pointing up.
class TRightIndentControl : public TIndentControl {
    Q_OBJECT
public:
    explicit TRightIndentControl(TRuler* ruler);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The left marker, 9×14: the up-pointing pentagon over a square.
class TLeftIndentControl : public TIndentControl {
    Q_OBJECT
public:
    explicit TLeftIndentControl(TRuler* ruler);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TRuler : public QFrame {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TRuler* sender)>;

    explicit TRuler(QWidget* parent = nullptr);

    int FirstIndent() const;
    int LeftIndent() const;
    int RightIndent() const;
    void SetFirstIndent(int value);
    void SetLeftIndent(int value);
    void SetRightIndent(int value);
    // True while the left marker is dragged by its square.
    bool MoveTogether() const { return moveTogether_; }

    TNotifyEvent OnFirstIndent;
    TNotifyEvent OnLeftIndent;
    TNotifyEvent OnRightIndent;
    TNotifyEvent OnDblClickFirst;
    TNotifyEvent OnDblClickLeft;
    TNotifyEvent OnDblClickRight;

    TXPanel* Scale;
    TIndentControl* FirstMarker;
    TRightIndentControl* RightMarker;
    TLeftIndentControl* LeftMarker;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TIndentControl;
    // x is the mouse's position in the marker's coordinates.
    void MarkerDown(TIndentControl* marker, Qt::MouseButton button, int y);
    void MarkerMove(TIndentControl* marker, int x);
    void MarkerUp(TIndentControl* marker);
    void MarkerDoubleClick(TIndentControl* marker);
    // The Left where the mouse at x of the marker snaps it.
    int SnappedLeft(const TIndentControl* marker, int x) const;
    void MoveMarker(TIndentControl* marker, int left);

    bool dragging_ = false;
    bool moveTogether_ = false;
};

} // namespace kova
