#include "base/containers/TBorvikaHeader.h"

#include "base/containers/TXLabel.h"
#include "base/core/TPrfStdBasics.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr int AnimationSize = 32;
constexpr int AnimationLeft = 10;
constexpr int AnimationTop = 5;

// A turning wheel of dots in place of the animation file.
class TBusyWheel : public QWidget {
public:
    TBusyWheel(QWidget* parent, const int& frame) : QWidget(parent), frame_(frame) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 8; ++i) {
            QColor color(0, 0, 128);
            color.setAlphaF(((i + frame_) % 8 + 1) / 8.0);
            painter.setBrush(color);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(10 * std::cos(i * M_PI / 4), 10 * std::sin(i * M_PI / 4)), 3, 3);
        }
    }

private:
    const int& frame_;
};
}  // namespace

TBorvikaHeader::TBorvikaHeader(QWidget* parent)
    : QWidget(parent), title_(new TXLabel(this)), timer_(new QTimer(this))
{
    setFixedHeight(HeaderHeight);
    setFocusPolicy(Qt::NoFocus);
    animation_ = new TBusyWheel(this, frame_);
    animation_->setGeometry(AnimationLeft, AnimationTop, AnimationSize, AnimationSize);
    animation_->hide();
    QFont font(QStringLiteral("USABlack"), 16);
    font.setBold(true);
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title_->setPalette(palette);
    title_->SetShadow(true);
    title_->setGeometry(AnimationLeft + AnimationSize + 20, 15, 600, 30);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % 8;
        animation_->update();
    });
}

QString TBorvikaHeader::Title() const { return title_->text(); }

void TBorvikaHeader::SetTitle(const QString& text)
{
    title_->setText(text);
    title_->resize(title_->fontMetrics().horizontalAdvance(text) + 4, title_->height());
}

int TBorvikaHeader::GetTitleWidth() const
{
    return title_->fontMetrics().horizontalAdvance(title_->text()) + 2 * title_->x();
}

void TBorvikaHeader::SetBorder(bool value)
{
    border_ = value;
    update();
}

void TBorvikaHeader::StartAnimation()
{
    animation_->show();
    timer_->start();
}

void TBorvikaHeader::StopAnimation()
{
    timer_->stop();
    animation_->hide();
}

bool TBorvikaHeader::Animating() const { return timer_->isActive(); }

void TBorvikaHeader::Loaded()
{
    loaded_ = true;
    QWidget* form = window();
    if (ProgramTitle.isEmpty())
        ProgramTitle = form->windowTitle();
    // A window keeps the caption of its own; the menu group captions only a
    // window without one (two windows of one group would read alike).
    if (form->windowTitle().isEmpty())
        form->setWindowTitle(WindowTitle);
    SetTitle(ProgramTitle);
}

void TBorvikaHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!loaded_)
        Loaded();
}

void TBorvikaHeader::paintEvent(QPaintEvent*)
{
    if (!border_)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ApplyTitleFontFallback(TXLabel* label)
{
    if (QFontDatabase::families().contains(QStringLiteral("Serlio")))
        return;
    QFont font = label->font();
    const qreal size = font.pointSizeF();
    if (size > 20)
        label->move(label->x(), label->y() + 6);
    font.setFamily(QStringLiteral("Times New Roman"));
    font.setPointSize(static_cast<int>(std::lround(size * 2 / 3)));
    label->setFont(font);
    label->setText(label->text().toUpper());
}
