/*
 * Draws a ruler with three draggable markers for a paragraph's indents and converts between their
 * pixels and points. Follow places the markers from given indents. A drag runs through Press,
 * MoveTo and Release, and only Release computes new indents and emits IndentsChosen. The
 * conversions in both directions have to stay exact counterparts, or a marker would jump when let
 * go.
 */
#include "tools/kbas/editor/TKbaRuler.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace kbas {

namespace {

constexpr int kMarkerWidth = 8;  // the grab offset, half of it, puts its middle under the mouse
constexpr int kLineOffset = 6;

} // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. std::floor keeps
// the rest between 0 and 1 for negative values as well.
int RoundHalfEven(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5)
        return int(down) + 1;
    if (rest < 0.5)
        return int(down);
    return std::fmod(down, 2.0) == 0 ? int(down) : int(down) + 1;
}

int FirstMarkerAt(const TIndents& indents)
{
    // The 2 is the line's offset of 6 less half a marker, so the middle of the marker stands on
    // the position. First 15 gives 2 + 20 = 22, with the middle at 26.
    return 2 + RoundHalfEven(indents.First * 4.0 / 3.0);
}

int LeftMarkerAt(const TIndents& indents)
{
    return 2 + RoundHalfEven((indents.Left + indents.First) * 4.0 / 3.0);
}

int RightMarkerAt(int rulerWidth, const TIndents& indents)
{
    // Counted from the right edge: at a width of 400, Right 15 gives 394 - 28 = 366.
    return (rulerWidth - 6) - RoundHalfEven((indents.Right + 6) * 4.0 / 3.0);
}

TKbaRuler::TKbaRuler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlRuler"));
    setFixedHeight(26);
    stops_ = new QLabel(this);
    QString caption;
    for (int i = 0; i < 100; ++i)
        caption += QStringLiteral("\t|");
    stops_->setText(caption);
    stops_->move(0, 10);
    line_ = new QWidget(this);
    line_->setStyleSheet(QStringLiteral("background: black"));
    line_->setGeometry(kLineOffset, 12, 100, 1);
    const char* names[] = {"lblFirstIndent", "lblLeftIndent", "lblRightIndent"};
    const char16_t* glyphs[] = {u"\u25BC", u"\u25B2", u"\u25B2"};
    for (int i = 0; i < 3; ++i) {
        markers_[i] = new QLabel(QString::fromUtf16(glyphs[i]), this);
        markers_[i]->setObjectName(QString::fromLatin1(names[i]));
        markers_[i]->setFixedSize(kMarkerWidth, 10);
        QFont small = markers_[i]->font();
        small.setPixelSize(8);
        markers_[i]->setFont(small);
        markers_[i]->installEventFilter(this);
    }
    markers_[0]->move(0, 0);
    markers_[1]->move(0, 14);
    markers_[2]->move(0, 14);
    lblFirstIndent = markers_[0];
    lblLeftIndent = markers_[1];
    lblRightIndent = markers_[2];
    Follow({});
}

// Remembers the indents, because the right marker depends on the width and resizeEvent has to
// place it again.
void TKbaRuler::Follow(const TIndents& indents)
{
    shown_ = indents;
    markers_[0]->move(FirstMarkerAt(indents), markers_[0]->y());
    markers_[1]->move(LeftMarkerAt(indents), markers_[1]->y());
    markers_[2]->move(RightMarkerAt(width(), indents), markers_[2]->y());
}

void TKbaRuler::SetMarkersEnabled(bool enabled)
{
    for (QLabel* marker : markers_)
        marker->setEnabled(enabled);
}

void TKbaRuler::Press(int which, int x)
{
    // A disabled marker starts no drag; pressed_ stays as it was, and the later moves and the
    // release find nothing to do.
    if (!markers_[which]->isEnabled())
        return;
    pressed_ = which;
    offset_ = markers_[which]->width() / 2;
    MoveTo(x);
}

void TKbaRuler::MoveTo(int x)
{
    if (pressed_ >= 0)
        markers_[pressed_]->move(x - offset_, markers_[pressed_]->y());
}

void TKbaRuler::Release()
{
    if (pressed_ < 0)
        return;
    // Starts from the indents last shown, so the values that the dragged marker does not affect
    // are kept.
    TIndents indents = shown_;
    const auto at = [this](int which) { return markers_[which]->x() + markers_[which]->width() / 2; };
    switch (pressed_) {
    case 0:
        indents.First = RoundHalfEven((markers_[0]->x() + offset_ - 6) * 3.0 / 4.0);
        // The other lines stay where the left marker stands.
        indents.Left = RoundHalfEven((at(1) - 6) * 3.0 / 4.0) - indents.First;
        break;
    case 1:
        indents.Left = RoundHalfEven((markers_[1]->x() + offset_ - 6) * 3.0 / 4.0) - indents.First;
        break;
    default:
        // Undoes RightMarkerAt: at a width of 400 a marker at 366 gives (400 + 4 - 366 - 2) * 3/4
        // - 12 = 15.
        indents.Right = RoundHalfEven((width() + offset_ - markers_[2]->x() - 2) * 3.0 / 4.0) - 12;
        break;
    }
    pressed_ = -1;
    // Moves the marker to the rounded value before anyone is told, so it stands right even if no
    // listener answers.
    Follow(indents);
    emit IndentsChosen(indents);
}

bool TKbaRuler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 3; ++i) {
        if (watched != markers_[i])
            continue;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The mouse position is relative to the marker, which itself moves during the drag. Only
        // the ruler's coordinates give a steady x.
        const int x = markers_[i]->mapToParent(mouse->position().toPoint()).x();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            Press(i, x);
            return true;
        }
        if (event->type() == QEvent::MouseMove && pressed_ == i) {
            MoveTo(x);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && pressed_ == i) {
            Release();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TKbaRuler::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    line_->setGeometry(kLineOffset, 12, std::max(0, width() - 2 * kLineOffset), 1);
    stops_->resize(width(), 14);
    Follow(shown_);
}

} // namespace kbas
