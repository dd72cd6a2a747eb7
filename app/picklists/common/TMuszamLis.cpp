#include "app/picklists/common/TMuszamLis.h"

#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"

#include <QComboBox>

namespace {
// The valid flag of a job-number record.
constexpr int ValidFlagOffset = 53;
}  // namespace

TMuszamLis::TMuszamLis(QWidget* parent)
    : QDialog(parent)
    , statusz_(Sysr().statusz)
{
    setObjectName(QStringLiteral("MuszamLis"));
    setWindowTitle(QStringLiteral("Munkaszám lista"));
    resize(560, 380);
    sorrend = new QComboBox(this);
    sorrend->setObjectName(QStringLiteral("sorrend"));
    sorrend->addItems({QStringLiteral("Munkaszám szerint"), QStringLiteral("Kontírkód szerint"),
                       QStringLiteral("Megnevezés szerint")});
    sorrend->setGeometry(8, 340, 170, 24);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setGeometry(190, 340, 110, 25);
    BtnKeres = new TBtnKeres(this);
    BtnKeres->setGeometry(310, 340, 110, 25);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setGeometry(430, 340, 110, 25);

    lista = new TBlstd(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setGeometry(0, 0, 560, 330);
    lista->RecLeir.Name = QStringLiteral("Munkaszámok");
    lista->FileName = QStringLiteral("MUSZAM.BDT");
    lista->KeyNumber = 0;
    lista->FilterOptions = TLstd::foFilter;
    lista->OnLsFilter = [this](TLstd* sender, uint8_t lsFun) { return listaLsFilter(sender, lsFun); };
    lista->BoxSorrend = sorrend;
    lista->ButtonRendben = BtnRendben;
    lista->ButtonKeres = BtnKeres;
    lista->ButtonPardon = BtnPardon;
    lista->Loaded();
    protocol_ = new TPickListProtocol(this, [this]() -> uint8_t& { return lista->ExitCode; }, lista->Grid(),
                                      true);
    lista->LoadFromReg(nullptr, 0);
}

TMuszamLis::~TMuszamLis()
{
    lista->SaveToReg(nullptr, 0);
}

bool TMuszamLis::listaLsFilter(TLstd* sender, uint8_t lsFun)
{
    if (lsFun != TLstd::lsData || !statusz_ || sender->Buffer == nullptr)
        return true;
    return static_cast<const uint8_t*>(sender->Buffer)[ValidFlagOffset] != 0;
}
