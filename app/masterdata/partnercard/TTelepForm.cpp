#include "app/masterdata/partnercard/TTelepForm.h"

#include "app/ledger/TMasterDataForm.h"
#include "app/masterdata/cardcommon/CardFields.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TTelepForm::TTelepForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TelepForm"));
    setWindowTitle(QStringLiteral("Telephelyek"));
    auto* layout = new QVBoxLayout(this);
    nev = MakeMasterDataField(this, QStringLiteral("nev"), QStringLiteral("Neve:"), 40, 300, 110);
    iranyszam = MakeMasterDataField(this, QStringLiteral("iranyszam"), QStringLiteral("Ir.szám, Város:"), 4, 50, 110);
    iranyszam->SetValueType(u'n');
    iranyszam->SetValueDec(0);
    varosnev = MakeMasterDataField(this, QStringLiteral("varosnev"), QStringLiteral("Város:"), 30, 220, 110);
    utca = MakeMasterDataField(this, QStringLiteral("utca"), QStringLiteral("Utca, Házsz.:"), 30, 220, 110);
    for (TSuperIO* field : {nev, iranyszam, varosnev, utca})
        layout->addWidget(field);
    nev->NextControl = iranyszam;
    iranyszam->NextControl = varosnev;
    varosnev->NextControl = utca;
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    FitCardFields(this);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}
