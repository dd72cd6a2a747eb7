/*
 * Builds a notice dialog with one closing button and hands the menu the makers for three
 * production codes. TASAK and TERMTERV share the notice, while FKV21 goes to CreateAnyagnorma. The
 * dialog keeps no data and returns nothing to its opener.
 */
#include "app/production/TFrmTasakAlap.h"

#include "app/frames/functions/Openers.h"
#include "app/production/bom/TfrmAnyagnorma.h"
#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmTasakAlap::TFrmTasakAlap(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmTasakAlap"));
    XLabel1 = new QLabel(QStringLiteral("Ez a funkció az általános rendszerben nem elérhető."), this);
    XLabel1->setObjectName(QStringLiteral("XLabel1"));
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(XLabel1);
    layout->addLayout(buttons);
    connect(BtnRendben1, &QPushButton::clicked, this, &TFrmTasakAlap::BtnRendben1Click);
    BtnRendben1->setDefault(true);
}

void TFrmTasakAlap::BtnRendben1Click() { close(); }

void RegisterProductionFunctions()
{
    // The maker captures nothing, so it does not depend on the loop variable once registered; a
    // call makes a new window.
    for (const char* code : {"TASAK", "TERMTERV"})
        RegisterFunctionFactory(QString::fromLatin1(code), [](QWidget* owner) { return new TFrmTasakAlap(owner); });
    RegisterFunctionFactory(QStringLiteral("FKV21"), CreateAnyagnorma);
}
