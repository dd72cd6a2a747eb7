/*
 * Shows a status area on the left and a progress bar to the right of it, in a strip of fixed
 * height. The status area holds either one joined text or a row of sunken panels. Arrange picks
 * between them and places both parts by hand, so a change to what is shown must be followed by a
 * call to it. Range and position live in the progress widget, and the calls here pass them on.
 */
#include "base/ll/TllProcessBar.h"

#include "base/ll/TllProgress.h"

#include <QHBoxLayout>
#include <QLabel>

TllCustomProcessBar::TllCustomProcessBar(QWidget* parent)
    : QWidget(parent), status_(new QWidget(this)), simpleText_(new QLabel(status_)), progress_(new TllProgress(this))
{
    auto* layout = new QHBoxLayout(status_);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(simpleText_);
    progress_->SetStyle(psWait);
    progress_->SetAutoStep(false);
    progress_->SetStep(1);
    resize(300, 19);
    setFixedHeight(19);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Arrange();
}

void TllCustomProcessBar::SetInfo(const QString& text)
{
    if (text == info_)
        return;
    info_ = text;
    Arrange();
}

void TllCustomProcessBar::SetInfoCaption(const QString& text)
{
    if (text == infoCaption_)
        return;
    infoCaption_ = text;
    Arrange();
}

void TllCustomProcessBar::SetInfoWidth(int width)
{
    infoWidth_ = width;
    Arrange();
}

void TllCustomProcessBar::SetPanels(const QStringList& texts)
{
    // ShowPanels brings panelLabels_ to the length of panels_. SetPanelText checks its index
    // against panels_ alone and relies on both lists being equally long.
    panels_ = texts;
    ShowPanels();
    Arrange();
}

void TllCustomProcessBar::SetPanelText(int index, const QString& text)
{
    if (index < 0 || index >= panels_.size())
        return;
    panels_[index] = text;
    panelLabels_[index]->setText(text);
}

void TllCustomProcessBar::ShowPanels()
{
    // Existing labels are reused and the surplus is taken from the end; deleting a widget also
    // removes it from its layout.
    while (panelLabels_.size() > panels_.size())
        delete panelLabels_.takeLast();
    while (panelLabels_.size() < panels_.size()) {
        auto* label = new QLabel(status_);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        status_->layout()->addWidget(label);
        panelLabels_.append(label);
    }
    for (int i = 0; i < panels_.size(); ++i)
        panelLabels_[i]->setText(panels_[i]);
}

QString TllCustomProcessBar::StatusText() const
{
    return panels_.isEmpty() ? simpleText_->text() : QString();
}

qint64 TllCustomProcessBar::Min() const { return progress_->Min(); }
qint64 TllCustomProcessBar::Max() const { return progress_->Max(); }
qint64 TllCustomProcessBar::Position() const { return progress_->Position(); }
void TllCustomProcessBar::SetMin(qint64 value) { progress_->SetMin(value); }
void TllCustomProcessBar::SetMax(qint64 value) { progress_->SetMax(value); }
bool TllCustomProcessBar::AutoStep() const { return progress_->AutoStep(); }
void TllCustomProcessBar::SetAutoStep(bool value) { progress_->SetAutoStep(value); }

void TllCustomProcessBar::SetPosition(qint64 value)
{
    progress_->SetPosition(value);
    // repaint() draws at once, so progress shows even while a long loop keeps the event loop
    // waiting.
    progress_->viewport()->repaint();
}

void TllCustomProcessBar::StepIt()
{
    progress_->StepIt();
    progress_->viewport()->repaint();
    status_->repaint();
}

void TllCustomProcessBar::SetStepping(bool value)
{
    stepping_ = value;
    progress_->SetStyle(value ? psWait : psProgress);
}

void TllCustomProcessBar::Reset()
{
    info_.clear();
    infoCaption_.clear();
    progress_->SetPosition(progress_->Min());
    // The panels stay in number and lose their texts; the range is kept too.
    for (int i = 0; i < panels_.size(); ++i)
        SetPanelText(i, QString());
    Arrange();
}

void TllCustomProcessBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void TllCustomProcessBar::Arrange()
{
    // trimmed() drops the joining space when either part is empty, so two empty texts give an
    // empty one and hide the label.
    const QString simple = (infoCaption_ + QLatin1Char(' ') + info_).trimmed();
    simpleText_->setText(simple);
    const bool simpleMode = !simple.isEmpty() && panels_.isEmpty();
    simpleText_->setVisible(simpleMode);
    const bool statusShown = simpleMode || !panels_.isEmpty();
    status_->setVisible(statusShown);
    status_->setGeometry(0, 0, infoWidth_, height());
    // With a width of 300 and infoWidth_ at 100 the bar starts at 102 and is 197 wide, which
    // leaves 2 pixels before it and 1 after it.
    if (statusShown)
        progress_->setGeometry(infoWidth_ + 2, 2, width() - infoWidth_ - 3, height() - 2);
    else
        progress_->setGeometry(0, 2, width(), height() - 2);
}
