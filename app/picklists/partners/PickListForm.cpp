/*
 * Lays out the common body of the pick lists and wires its buttons to the list. Construction has
 * two stages: the constructor creates the widgets, then the derived class sets its hooks and calls
 * FinishList, which loads the list and restores the user's placement.
 */
#include "app/picklists/partners/PickListForm.h"

#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TPickListForm::TPickListForm(QWidget* owner, const QString& name, const QString& title,
                             const QString& orderCaption, bool keepEditingFlag, QWidget* listPage)
    : QDialog(owner)
{
    setObjectName(name);
    setWindowTitle(title);
    // Everything is built on this widget, so a derived form can put the whole list into a tab
    // page.
    QWidget* host = listPage != nullptr ? listPage : this;
    auto* layout = new QVBoxLayout(host);
    lista = new TBlstd(host);
    lista->setObjectName(QStringLiteral("lista"));
    layout->addWidget(lista, 1);
    buttonRow_ = new QHBoxLayout;
    // Without a caption there is no order box and BoxSorrend stays null.
    if (!orderCaption.isEmpty()) {
        auto* caption = new QLabel(orderCaption, host);
        BoxSorrend = new QComboBox(host);
        BoxSorrend->setObjectName(QStringLiteral("BoxSorrend"));
        caption->setBuddy(BoxSorrend);
        buttonRow_->addWidget(caption);
        buttonRow_->addWidget(BoxSorrend);
    }
    buttonRow_->addStretch(1);
    BtnRendben = new TBtnRendben(host);
    BtnKeres = new TBtnKeres(host);
    BtnPardon = new TBtnPardon(host);
    for (TXButton* button : {BtnRendben, BtnKeres, BtnPardon})
        buttonRow_->addWidget(button);
    layout->addLayout(buttonRow_);
    new TPickListProtocol(this, [this]() -> uint8_t& { return lista->ExitCode; }, lista->Grid(),
                          keepEditingFlag);
}

TPickListForm::~TPickListForm()
{
    // Nothing is saved unless FinishList got as far as loading the placement.
    if (placementLoaded_)
        lista->SaveToReg(nullptr, 0);
}

// Escape and closing the window arrive here too, so they cancel through the list as its button
// does.
void TPickListForm::reject()
{
    lista->BtnPardonClick();
}

void TPickListForm::FinishList(const QString& description, const QString& fileName,
                               unsigned filterOptions)
{
    lista->RecLeir.Name = description;
    lista->FileName = fileName;
    lista->FilterOptions = filterOptions;
    lista->ButtonRendben = BtnRendben;
    lista->ButtonKeres = BtnKeres;
    lista->ButtonPardon = BtnPardon;
    lista->BoxSorrend = BoxSorrend;
    lista->AutoClose = true;
    // Comes after the assignments, so that the list loads with its file, filter options and
    // buttons known.
    lista->Loaded();
    resize(520, 400);  // until a placement of the user's is restored
    lista->LoadFromReg(nullptr, 0);
    placementLoaded_ = true;
}
