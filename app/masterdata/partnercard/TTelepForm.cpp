#include "app/masterdata/partnercard/TTelepForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/cardcommon/CardFields.h"
#include "app/picklists/common/PostalCodes.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/TTopFile.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cstring>

TTelepForm::TTelepForm(QWidget* owner, TTopFile* postalCodes) : QDialog(owner), postalCodes_(postalCodes)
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
    BtnLista = new TBtnLista(this);
    BtnLista->setEnabled(false);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnLista, BtnRendben, BtnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    FitCardFields(this);
    EnableOnEnter(BtnLista, true, {iranyszam, varosnev});
    EnableOnEnter(BtnLista, false, {nev, utca});
    if (postalCodes_ != nullptr) {
        PostalCodeList = new TIrszamLista(this);
        PostalCodeList->lista->AssignTopFile(postalCodes_);
    }
    iranyszam->OnExit = [this](TCustomSuperIO*) { return iranyszamExit(); };
    connect(BtnLista, &QAbstractButton::clicked, this, &TTelepForm::BtnListaClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TTelepForm::ShowPostalCodeList(const QString& code)
{
    if (PostalCodeList == nullptr)
        return;
    chosen_ = {};
    if (!code.trimmed().isEmpty()) {
        std::array<uint8_t, 255> key{};
        const QByteArray bytes = ledger::FieldBytes(code.trimmed(), sizeof chosen_.irsz);
        std::memcpy(key.data(), bytes.constData(), sizeof chosen_.irsz);
        PostalCodeList->lista->b_First(&chosen_, key.data());
    }
    PostalCodeList->lista->Execute(&chosen_);
}

void TTelepForm::BtnListaClick()
{
    const QString field = SIOLastName();
    if (field == iranyszam->objectName() || field == varosnev->objectName())
        ShowPostalCodeList(iranyszam->Text());
}

bool TTelepForm::iranyszamExit()
{
    if (postalCodes_ == nullptr || BtnPardon->hasFocus() || BtnLista->hasFocus())
        return true;
    const QStringList towns = TownsOfPostalCode(*postalCodes_, iranyszam->Text());
    if (towns.size() > 1)
        ShowPostalCodeList(iranyszam->Text());
    else if (towns.size() == 1)
        varosnev->SetText(towns.front());
    return true;
}

void TTelepForm::TakePostalCodeChoice()
{
    if (PostalCodeList == nullptr || !TakePickListChoice(PostalCodeList->lista->ExitCode))
        return;
    iranyszam->SetAsDouble(ledger::GetText(chosen_.irsz, sizeof chosen_.irsz).toUInt());
    varosnev->SetText(ledger::GetText(chosen_.varos, sizeof chosen_.varos));
    // After the activation, which gives the focus back to where it was.
    QTimer::singleShot(0, utca, [this] { utca->Activate(); });
}

void TTelepForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    QDialog::showEvent(event);
}

bool TTelepForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        TakePostalCodeChoice();
    return QDialog::event(event);
}
