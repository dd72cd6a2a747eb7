// The rows of standard buttons at the foot of the small dialogs: the buttons
// side by side, centred or at the right.
#pragma once

#include <QHBoxLayout>
#include <QWidget>

#include <initializer_list>

inline QHBoxLayout* CentredButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

inline QHBoxLayout* RightButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}
