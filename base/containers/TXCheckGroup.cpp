/*
 * Keeps one check box per item line and lays the boxes out in a grid inside the frame. SetItems
 * adjusts the number of boxes, and Arrange recomputes all positions after a change of items,
 * columns, size or font. A user's click sets modified_ and is passed on as OnClick.
 */
#include "base/containers/TXCheckGroup.h"

#include <QEvent>

TXCheckGroup::TXCheckGroup(QWidget* parent)
    : QGroupBox(parent)
{
}

void TXCheckGroup::SetItems(const QStringList& lines)
{
    items_ = lines;
    // Surplus boxes go from the end and the others are reused, so a remaining box keeps its
    // checked and enabled state under its new caption.
    while (buttons_.size() > items_.size())
        delete buttons_.takeLast();
    while (buttons_.size() < items_.size()) {
        auto* button = new TGroupButton(this);
        button->hide();
        // clicked is not emitted by setChecked, so SetChecked neither marks the group modified nor
        // fires OnClick.
        connect(button, &QCheckBox::clicked, this, [this] {
            modified_ = true;
            emit OnClick();
        });
        buttons_ << button;
    }
    for (int i = 0; i < items_.size(); ++i)
        buttons_[i]->setText(items_[i]);
    Arrange();
}

void TXCheckGroup::SetColumns(int value)
{
    columns_ = qBound(1, value, 16);
    Arrange();
}

bool TXCheckGroup::GetChecked(int index) const
{
    if (index < 0 || buttons_.isEmpty())
        return false;
    return buttons_[qMin(index, static_cast<int>(buttons_.size()) - 1)]->isChecked();
}

void TXCheckGroup::SetChecked(int index, bool value)
{
    // Unlike reading, writing ignores an index beyond the last box.
    if (index >= 0 && index < buttons_.size())
        buttons_[index]->setChecked(value);
}

bool TXCheckGroup::GetItemEnabled(int index) const
{
    if (index < 0 || buttons_.isEmpty())
        return false;
    return buttons_[qMin(index, static_cast<int>(buttons_.size()) - 1)]->isEnabled();
}

void TXCheckGroup::SetItemEnabled(int index, bool value)
{
    if (index >= 0 && index < buttons_.size())
        buttons_[index]->setEnabled(value);
}

void TXCheckGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    Arrange();
}

void TXCheckGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Arrange();
}

// Column-major: button i goes to column i div rows and row i mod rows.
void TXCheckGroup::Arrange()
{
    if (buttons_.isEmpty())
        return;
    const int count = static_cast<int>(buttons_.size());
    const int textHeight = fontMetrics().height();
    const int columnWidth = (width() - 10) / columns_;
    // Rounded up: 7 boxes in 3 columns give 3 rows, and box 5 lands in column 1, row 2. With at
    // least one box and one column, rows is never 0 as a divisor.
    const int rows = (count + columns_ - 1) / columns_;
    const int usable = height() - textHeight - 5;
    const int rowHeight = usable / rows;
    // Pixels left over by the division are split: 95 over 4 rows gives 23 each and 3 spare, of
    // which 1 goes above the first row.
    const int spare = usable % rows;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        buttons_[i]->setGeometry(columnWidth * column + 8, textHeight + spare / 2 + rowHeight * row + 1, columnWidth,
                                 rowHeight);
        buttons_[i]->show();
    }
}
