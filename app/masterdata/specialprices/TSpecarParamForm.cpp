/*
 * Asks for order and extent of the price list and opens the grid with them. The dialog owns the
 * table manager whose CTORZS and SPECAR files the grid works on, so it has to outlive the grid;
 * the grid is its child and runs modally over it.
 */
#include "app/masterdata/specialprices/TSpecarParamForm.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/specialprices/TSpecarForm.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TSpecarParamForm::TSpecarParamForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("SpecarParamForm"));
    setWindowTitle(QStringLiteral("Egyedi árak karbantartása"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Sorrend = new TRadioGroup(QStringLiteral("A lista &sorrendje"),
                              {QStringLiteral("&Kód szerint"), QStringLiteral("&Név szerint")}, this);
    Tulajdonsag = new TRadioGroup(QStringLiteral("&Tulajdonság"),
                                  {QStringLiteral("&Minden tétel"), QStringLiteral("&Csak az árral rendelkező tételek")},
                                  this);
    NameObjects({{Sorrend, "Sorrend"}, {Tulajdonsag, "Tulajdonsag"}});
    // Starts with code order and all articles.
    Sorrend->SetItemIndex(0);
    Tulajdonsag->SetItemIndex(0);
    layout->addWidget(Sorrend);
    layout->addWidget(Tulajdonsag);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TSpecarParamForm::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
}

// Defined here because the unique_ptr needs the complete TTopMan to delete it, and the header just
// declares the class.
TSpecarParamForm::~TSpecarParamForm() = default;

void TSpecarParamForm::BtnRendbenClick()
{
    // The second choice in each group is the special one: index 1 gives key 1 (name) or limits the
    // list to priced articles. Any other index falls back to code order and all articles.
    auto* grid = new TSpecarForm(this, man_->Ctorzs(), man_->Specar(), uint8_t(Sorrend->ItemIndex() == 1 ? 1 : 0),
                                 Tulajdonsag->ItemIndex() != 1);
    ShowModalScripted(grid);
}

// Takes the owner's top-level window as parent, or none when there is no owner.
QWidget* CreateSpecarParamForm(QWidget* owner)
{
    return new TSpecarParamForm(owner ? owner->window() : nullptr);
}
