/*
 * Builds the common layout of a chooser dialog and returns pointers to its parts, which the form
 * owns as their Qt parent.
 */
#include "app/picklists/common/ListViewChooser.h"

#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"

#include <QBoxLayout>
#include <QDialog>

// The form must not have a layout yet, as this one is installed on it.
TListViewChooserFrame MakeListViewChooserFrame(QDialog* form)
{
    auto* layout = new QVBoxLayout(form);
    TListViewChooserFrame frame{};
    frame.lista = new TXListView(form);
    frame.lista->setObjectName(QStringLiteral("lista"));
    layout->addWidget(frame.lista);
    frame.buttons = new QHBoxLayout;
    frame.BtnRendben = new TBtnRendben(form);
    frame.BtnPardon = new TBtnPardon(form);
    // The stretch takes the spare width, which keeps both buttons at the right.
    frame.buttons->addStretch();
    frame.buttons->addWidget(frame.BtnRendben);
    frame.buttons->addWidget(frame.BtnPardon);
    layout->addLayout(frame.buttons);
    return frame;
}
