/*
 * Draws the images of its own icon list from the first visible one downwards and keeps at most one
 * selected. The list reports changes to ListChanged, which corrects the selection and the scroll
 * position before it repaints. Keys and wheel go through Select, which also scrolls; a mouse click
 * sets the index alone. Scrolling counts images while drawing needs pixels, so ImageRect adds up
 * image heights from the current scroll position, and painting, hit testing and scrolling to the
 * selection rely on it.
 */
#include "base/ll/TllIconView.h"

#include "base/ll/TllIcon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TllCustomIconView::TllCustomIconView(QWidget* parent)
    : TllCustomControl(parent), iconList_(new TllIcon(this))
{
    iconList_->OnChange = [this](TllIcon*) { ListChanged(); };
    SetScrollBars(ssVertical);
    resize(160, 320);
}

TllCustomIconView::~TllCustomIconView()
{
    // The list's last change comes while this view is half gone.
    iconList_->OnChange = nullptr;
}

void TllCustomIconView::ListChanged()
{
    // The index is corrected directly and not through SetItemIndex, which would fire OnChange a
    // second time. With image 4 selected and three images left, the selection moves to 2.
    if (iconList_->GetCount() == 0)
        itemIndex_ = -1;
    else if (itemIndex_ >= iconList_->GetCount())
        itemIndex_ = iconList_->GetCount() - 1;
    UpdateScrollBars();
    if (ScrollPosition().y() > GetVertScrollMax())
        SetScrollY(GetVertScrollMax());
    Repaint();
    if (OnChange)
        OnChange(this);
}

void TllCustomIconView::SetItemIndex(int value)
{
    if (value < -1 || value >= iconList_->GetCount())
        value = -1;
    if (value == itemIndex_)
        return;
    itemIndex_ = value;
    Repaint();
    if (OnChange)
        OnChange(this);
}

void TllCustomIconView::SetShowSize(bool value)
{
    showSize_ = value;
    Repaint();
}

int TllCustomIconView::Gap() const { return showSize_ ? fontMetrics().boundingRect(QStringLiteral("W")).height() : 2; }

// Five images give a maximum of 4, so even the last one can be scrolled to the top; an empty list
// gives 0, not -1.
int TllCustomIconView::GetVertScrollMax() const { return qMax(0, iconList_->GetCount() - 1); }

QRect TllCustomIconView::ImageRect(int index) const
{
    const int first = ScrollPosition().y();
    if (index < first || index >= iconList_->GetCount())
        return QRect();
    const int gap = Gap();
    const int clientWidth = viewport()->width();
    int top = gap;
    // The loop needs no end test because index was checked to lie between first and the count.
    // With a gap of 2 and a first image 32 high, the first two tops are 2 and 36.
    for (int i = first;; ++i) {
        const TllIconImage& image = iconList_->GetImage(i);
        if (i == index)
            return QRect(qMax(0, clientWidth / 2 - image.Width() / 2), top, image.Width(), image.Height());
        top += image.Height() + gap;
    }
}

int TllCustomIconView::ImageAt(QPoint point) const
{
    for (int i = ScrollPosition().y(); i < iconList_->GetCount(); ++i) {
        const QRect rect = ImageRect(i);
        // Tops grow downwards, so a point above this image lies in a gap and no later image can
        // hold it.
        if (rect.top() > point.y())
            break;
        if (point.y() <= rect.bottom())
            return i;
    }
    return -1;
}

QString TllCustomIconView::SizeText(int index) const
{
    const TllIconImage& image = iconList_->GetImage(index);
    return QString::asprintf("%d x %d x %d bit", image.Width(), image.Height(), image.BitCount());
}

void TllCustomIconView::Select(int index)
{
    SetItemIndex(index);
    ScrollToSelection();
}

// Up one image at a time while the selection is above the first visible
// one, down one at a time while its bottom is below the client area.
void TllCustomIconView::ScrollToSelection()
{
    if (itemIndex_ < 0)
        return;
    int first = ScrollPosition().y();
    if (itemIndex_ < first)
        first = itemIndex_;
    SetScrollY(first);
    // ImageRect measures from the current scroll position, so each step must be set before the
    // next test. At the latest the loop stops with the selection on top, even when the image is
    // taller than the view.
    while (first < itemIndex_ && ImageRect(itemIndex_).bottom() >= viewport()->height())
        SetScrollY(++first);
}

void TllCustomIconView::keyPressEvent(QKeyEvent* event)
{
    const int count = iconList_->GetCount();
    if (count == 0) {
        TllCustomControl::keyPressEvent(event);
        return;
    }
    // With nothing selected (-1) the next image is 0 and the previous one is the last.
    const int next = itemIndex_ + 1 >= count ? 0 : itemIndex_ + 1;
    const int previous = itemIndex_ <= 0 ? count - 1 : itemIndex_ - 1;
    switch (event->key()) {
    case Qt::Key_Home: Select(0); break;
    case Qt::Key_End: Select(count - 1); break;
    case Qt::Key_Left:
    case Qt::Key_Down: Select(next); break;
    case Qt::Key_Up:
    case Qt::Key_Right: Select(previous); break;
    default: TllCustomControl::keyPressEvent(event); return;
    }
    event->accept();
}

void TllCustomIconView::wheelEvent(QWheelEvent* event)
{
    const int count = iconList_->GetCount();
    const int delta = event->angleDelta().y();
    if (count == 0 || delta == 0) {
        event->ignore();
        return;
    }
    if (delta < 0)
        Select(itemIndex_ + 1 >= count ? 0 : itemIndex_ + 1);
    else
        Select(itemIndex_ <= 0 ? count - 1 : itemIndex_ - 1);
    event->accept();
}

void TllCustomIconView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const int index = ImageAt(event->position().toPoint());
    // A click outside the images' heights keeps the selection.
    if (index >= 0)
        SetItemIndex(index);
    TllCustomControl::mousePressEvent(event);
}

void TllCustomIconView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int gap = Gap();
    const int clientWidth = viewport()->width();
    for (int i = ScrollPosition().y(); i < iconList_->GetCount(); ++i) {
        const QRect image = ImageRect(i);
        if (image.top() - gap > viewport()->height())
            break;
        const QRect row(0, image.top() - gap, clientWidth, image.height() + 2 * gap);
        if (i == itemIndex_)
            painter.fillRect(row, hasFocus() ? palette().color(QPalette::Active, QPalette::Highlight)
                                             : palette().color(QPalette::Mid));
        iconList_->GetImage(i).Draw(painter, image.left(), image.top());
        if (showSize_) {
            painter.setPen(palette().color(i == itemIndex_ && hasFocus() ? QPalette::HighlightedText : QPalette::Text));
            // The text fills the gap under the image. QRect::bottom() still lies inside the row,
            // hence the + 1: with a gap of 15 and a 32 high image at 15, the row ends at 61 and
            // the text starts at 47.
            painter.drawText(QRect(row.left(), row.bottom() - gap + 1, row.width(), gap), Qt::AlignHCenter | Qt::AlignBottom,
                             SizeText(i));
        }
    }
}

TllIconView::TllIconView(QWidget* parent)
    : TllCustomIconView(parent)
{
}
