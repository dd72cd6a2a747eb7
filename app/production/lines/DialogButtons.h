// The foot of the line windows' small dialogs: the buttons at the right,
// none of them a default button (Enter steps through the fields), and the
// keys that run a dialog's commands from any of its fields.
#pragma once

#include "base/controls/TXButton.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>

#include <functional>
#include <initializer_list>
#include <utility>

inline QHBoxLayout* RightButtonRow(std::initializer_list<TXButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (TXButton* button : buttons) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return row;
}

inline void OnDialogKey(QDialog* dialog, Qt::Key key, std::function<void()> run)
{
    auto* action = new QAction(dialog);
    action->setShortcut(key);
    dialog->addAction(action);
    QObject::connect(action, &QAction::triggered, dialog, std::move(run));
}
