#include "base/ll/TllProgress.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
// The busy block moves at most once in this many milliseconds.
constexpr qint64 BusyStepMilliseconds = 6;
}

void DrawGradient(QPainter& painter, int x, int y, bool vertical, const QColor& endColor,
                  const QColor& startColor, int height, int width)
{
    QLinearGradient gradient(x, y, vertical ? x : x + width, vertical ? y + height : y);
    gradient.setColorAt(0, startColor);
    gradient.setColorAt(1, endColor);
    painter.fillRect(QRect(x, y, width, height), gradient);
}

TllCustomProgress::TllCustomProgress(QWidget* parent)
    : TllCustomControl(parent), timer_(new QTimer(this))
{
    SetBorderStyle(bsNone);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    startColor_ = palette().color(QPalette::Base);
    endColor_ = palette().color(QPalette::Highlight);
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &TllCustomProgress::StepIt);
    resize(150, 15);
    startTime_.start();
}

int TllCustomProgress::Length() const
{
    return orientation_ == poHorizontal ? viewport()->width() : viewport()->height();
}

void TllCustomProgress::RestartClock()
{
    startTime_.restart();
    offset_ = 0;
}

void TllCustomProgress::SetPosition(qint64 value)
{
    if (value == position_ && style_ == psProgress)
        return;
    position_ = qBound(min_, value, qMax(min_, max_));
    if (position_ == min_)
        RestartClock();
    Repaint();
}

void TllCustomProgress::SetMin(qint64 value)
{
    min_ = value;
    position_ = qBound(min_, position_, qMax(min_, max_));
    if (position_ == min_)
        RestartClock();
    Repaint();
}

void TllCustomProgress::SetMax(qint64 value)
{
    max_ = value;
    position_ = qBound(min_, position_, qMax(min_, max_));
    if (position_ == min_)
        RestartClock();
    Repaint();
}

int TllCustomProgress::Percent() const
{
    if (max_ - min_ <= 0)
        return 0;
    return static_cast<int>(std::lround(100.0 * static_cast<double>(position_ - min_) / static_cast<double>(max_ - min_)));
}

void TllCustomProgress::SetPercent(int value)
{
    if (value == Percent())
        return;
    SetPosition(std::llround(value / 100.0 * static_cast<double>(max_ - min_)) + min_);
}

void TllCustomProgress::UpdateTimer()
{
    if (autoStep_ && style_ == psWait)
        timer_->start();
    else
        timer_->stop();
}

void TllCustomProgress::SetStyle(TllProgressStyle value)
{
    timer_->stop();
    style_ = value;
    PrepareBitmaps();
    UpdateTimer();
    Repaint();
}

void TllCustomProgress::SetAutoStep(bool value)
{
    autoStep_ = value;
    offset_ = 0;
    UpdateTimer();
    Repaint();
}

void TllCustomProgress::SetOrientation(TllProgressOrientation value)
{
    orientation_ = value;
    PrepareBitmaps();
    Repaint();
}

int TllCustomProgress::Interval() const { return timer_->interval(); }
void TllCustomProgress::SetInterval(int milliseconds) { timer_->setInterval(milliseconds); }
void TllCustomProgress::SetStartColor(const QColor& color) { startColor_ = color; PrepareBitmaps(); Repaint(); }
void TllCustomProgress::SetEndColor(const QColor& color) { endColor_ = color; PrepareBitmaps(); Repaint(); }
void TllCustomProgress::SetShowPercent(bool value) { showPercent_ = value; Repaint(); }
void TllCustomProgress::SetShowPosition(bool value) { showPosition_ = value; Repaint(); }
void TllCustomProgress::SetShowRemaind(bool value) { showRemaind_ = value; Repaint(); }
void TllCustomProgress::SetText(const QString& text) { text_ = text; Repaint(); }

void TllCustomProgress::StepIt()
{
    if (position_ == min_)
        startTime_.restart();
    if (style_ == psProgress) {
        SetPosition(position_ + step_);
        return;
    }
    if (lastBusyStep_.isValid() && lastBusyStep_.elapsed() < BusyStepMilliseconds)
        return;
    lastBusyStep_.start();
    offset_ = qMax(0, offset_ + direction_ * step_);
    if (offset_ + blockSize_ >= Length()) {
        offset_ = qMax(0, Length() - blockSize_);
        direction_ = -direction_;
    } else if (offset_ == 0) {
        offset_ = 1;
        direction_ = -direction_;
    }
    Repaint();
}

QTime TllCustomProgress::RemainingTime() const
{
    const qint64 seconds = startTime_.elapsed() / 1000;
    const int percent = Percent();
    if (seconds == 0 || percent == 0)
        return QTime(0, 0);
    const qint64 remaining = std::llround((100 - percent) * (static_cast<double>(seconds) / percent));
    return QTime(0, 0).addSecs(static_cast<int>(remaining % 86400));
}

QString TllCustomProgress::DisplayText() const
{
    QString text = text_;
    if (style_ == psProgress) {
        if (showPosition_)
            text += QString::number(position_);
        if (showPercent_) {
            if (!text.isEmpty())
                text += QStringLiteral("; ");
            text += QString::number(Percent()) + QStringLiteral(" %");
        }
        if (showRemaind_) {
            if (!text.isEmpty())
                text += QStringLiteral("; ");
            text += RemainingTime().toString(QStringLiteral("HH:mm:ss"));
        }
    }
    if (OnText)
        OnText(const_cast<TllCustomProgress*>(this), text);
    return text;
}

void TllCustomProgress::PrepareBitmaps()
{
    const QSize client = viewport()->size();
    if (client.isEmpty())
        return;
    const bool horizontal = orientation_ == poHorizontal;
    blockSize_ = (horizontal ? client.width() : client.height()) / 2;
    offset_ = 0;
    direction_ = 1;
    if (style_ == psProgress) {
        bitmap_ = QPixmap(client);
        QPainter painter(&bitmap_);
        // Across the bar's thickness: top down for a horizontal bar.
        DrawGradient(painter, 0, 0, horizontal, endColor_, startColor_, client.height(), client.width());
        return;
    }
    const QSize block = horizontal ? QSize(blockSize_, client.height()) : QSize(client.width(), blockSize_);
    if (block.isEmpty())
        return;
    bitmap_ = QPixmap(block);
    QPainter painter(&bitmap_);
    const QColor own = palette().color(QPalette::Button);
    if (horizontal) {
        DrawGradient(painter, 0, 0, false, endColor_, own, block.height(), block.width() / 2);
        DrawGradient(painter, block.width() / 2, 0, false, own, endColor_, block.height(), block.width() - block.width() / 2);
    } else {
        DrawGradient(painter, 0, 0, true, endColor_, own, block.height() / 2, block.width());
        DrawGradient(painter, 0, block.height() / 2, true, own, endColor_, block.height() - block.height() / 2, block.width());
    }
}

void TllCustomProgress::resizeEvent(QResizeEvent* event)
{
    TllCustomControl::resizeEvent(event);
    PrepareBitmaps();
}

void TllCustomProgress::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    if (style_ == psProgress) {
        if (position_ != min_ && max_ > min_) {
            const double share = static_cast<double>(position_ - min_) / static_cast<double>(max_ - min_);
            if (orientation_ == poHorizontal) {
                const int width = static_cast<int>(std::lround(client.width() * share));
                painter.drawPixmap(0, 0, bitmap_, 0, 0, width, client.height());
            } else {
                const int height = static_cast<int>(std::lround(client.height() * share));
                const int top = client.height() - height;
                painter.drawPixmap(0, top, bitmap_, 0, top, client.width(), height);
            }
        }
    } else if (offset_ != 0) {
        if (orientation_ == poHorizontal)
            painter.drawPixmap(offset_, 0, bitmap_);
        else
            painter.drawPixmap(0, offset_, bitmap_);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, DisplayText());
}
