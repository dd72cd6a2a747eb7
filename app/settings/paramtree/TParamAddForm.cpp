/*
 * Shows a copy of the tree editor's items and hands the picked line's text to the form that owns
 * the dialog. The owner chooses the section, fills in the value and writes the file; this dialog
 * only picks and beeps, and stays open after each add.
 */
#include "app/settings/paramtree/TParamAddForm.h"

#include "app/settings/paramtree/TParamForm.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ControlHelpers.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

TParamAddForm::TParamAddForm(TParamForm* owner, QTreeWidget* source) : QDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("ParamAddForm"));
    setWindowTitle(QStringLiteral("Új user paraméter"));
    AddIniTree = new QTreeWidget(this);
    AddIniTree->setObjectName(QStringLiteral("AddIniTree"));
    AddIniTree->setHeaderHidden(true);
    AddIniTree->setFont(source->font());
    // These must be clones: a successful AddLine clears and refills the owner's tree, which would
    // delete borrowed items.
    for (int i = 0; i < source->topLevelItemCount(); ++i)
        AddIniTree->addTopLevelItem(source->topLevelItem(i)->clone());
    AddIniTree->expandAll();
    BtnAdd = new TXButton(this);
    BtnAdd->setText(QStringLiteral("Hozzáad"));
    BtnClose = new TXButton(this);
    BtnClose->setText(QStringLiteral("Bezár"));
    NameObjects({{BtnAdd, "BtnAdd"}, {BtnClose, "BtnClose"}});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnAdd);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddIniTree, 1);
    layout->addLayout(buttons);
    resize(420, 480);
    CentreForm(this);
    connect(BtnAdd, &QPushButton::clicked, this, &TParamAddForm::AddClick);
    connect(AddIniTree, &QTreeWidget::itemDoubleClicked, this, &TParamAddForm::AddClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TParamAddForm::AddClick()
{
    const QTreeWidgetItem* item = AddIniTree->currentItem();
    // A line has its section as parent and the root as grandparent. AddLine is reached only for
    // such an item, and returns false when no section is selected or the write fails.
    if (!item || !item->parent() || !item->parent()->parent() || !owner_->AddLine(item->text(0)))
        MessageBeep();
}
