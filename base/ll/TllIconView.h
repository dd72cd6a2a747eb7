// The images of an icon list stacked one under the other, each centred in a
// row over the full width, with its size under it when ShowSize is on. One
// image is selected by mouse, arrow keys, Home, End or the wheel; the arrows
// wrap around. The vertical scroll position is the index of the first
// visible image.
#pragma once

#include "base/ll/TllCustomControl.h"

#include <QRect>

#include <functional>

class TllIcon;

class TllCustomIconView : public TllCustomControl {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TllCustomIconView* sender)>;

    explicit TllCustomIconView(QWidget* parent = nullptr);
    ~TllCustomIconView() override;

    // The view's own list: changing it clears the selection when it becomes
    // empty, keeps the scroll range, repaints and fires OnChange.
    TllIcon& IconList() const { return *iconList_; }
    int ItemIndex() const { return itemIndex_; }
    // A new value (-1 for none) repaints and fires OnChange.
    void SetItemIndex(int value);
    bool ShowSize() const { return showSize_; }
    void SetShowSize(bool value);

    // The space above and below each image: the text height with the sizes
    // shown, else 2 pixels.
    int Gap() const;
    // The image's own extent in the viewport (without the gaps); empty for
    // an image above the first visible one.
    QRect ImageRect(int index) const;
    // The image whose vertical extent holds the viewport point's height; -1
    // for none.
    int ImageAt(QPoint point) const;
    // The size line of an image: "%d x %d x %d bit".
    QString SizeText(int index) const;

    TNotifyEvent OnChange;

protected:
    int GetVertScrollMax() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ListChanged();
    void Select(int index);
    void ScrollToSelection();

    TllIcon* iconList_;
    int itemIndex_ = -1;
    bool showSize_ = true;
};

class TllIconView : public TllCustomIconView {
    Q_OBJECT
public:
    explicit TllIconView(QWidget* parent = nullptr);
};
