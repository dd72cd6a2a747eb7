/*
 * Builds a pick-list dialog from a setup structure: a record-file list wired to an order box and
 * three buttons. Construction runs in two steps. The base constructor only creates the widgets and
 * sets the list's properties; the descendant then adds its own handlers, geometry or PlacementData
 * and calls Start, which loads the list and restores the placement. The destructor writes the
 * placement back, so PlacementData is the state both ends share.
 */
#include "app/picklists/common/TRecordPickForm.h"

#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"

#include <QComboBox>

#include <algorithm>

namespace {

// A record-file list whose columns may read past the record.
class TDisplayBlstd : public TBlstd {
public:
    TDisplayBlstd(QWidget* parent, int displayLength)
        : TBlstd(parent), displayLength_(displayLength)
    {
    }
    // The larger length wins: a 46-byte record with a display length of 86 gives 86, while a
    // record longer than the display length keeps its own length.
    int RecordLength() const override { return std::max(TBlstd::RecordLength(), displayLength_); }

private:
    int displayLength_;
};

}  // namespace

TRecordPickForm::TRecordPickForm(QWidget* parent, const TSetup& setup)
    : QDialog(parent)
{
    setObjectName(setup.ObjectName);
    setWindowTitle(setup.Title);
    resize(560, 380);
    sorrend = new QComboBox(this);
    sorrend->setObjectName(QStringLiteral("sorrend"));
    sorrend->addItems(setup.Orders);
    sorrend->setGeometry(8, 340, 170, 24);
    sorrend->setVisible(!setup.Orders.isEmpty());
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setDefault(true);  // Enter in the list chooses
    BtnRendben->setGeometry(190, 340, 110, 25);
    BtnKeres = new TBtnKeres(this);
    BtnKeres->setGeometry(310, 340, 110, 25);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setGeometry(430, 340, 110, 25);

    // A DisplayLength of 0, the default, means the columns stay within the record, so the plain
    // list is enough.
    lista = setup.DisplayLength > 0 ? new TDisplayBlstd(this, setup.DisplayLength) : new TBlstd(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setGeometry(0, 0, 560, 330);
    lista->RecLeir.Name = setup.Description;
    lista->FileName = setup.FileName;
    lista->KeyNumber = setup.KeyNumber;
    lista->FilterOptions = setup.FilterOptions;
    // A choice closes the list and brings its owner back, which takes it.
    lista->AutoClose = true;
    if (!setup.Orders.isEmpty())
        lista->BoxSorrend = sorrend;
    lista->ButtonRendben = BtnRendben;
    lista->ButtonKeres = BtnKeres;
    lista->ButtonPardon = BtnPardon;
}

void TRecordPickForm::Start()
{
    lista->Loaded();
    // The lambda hands out a reference to the list's own ExitCode, so the protocol works on the
    // live value and not on a copy.
    protocol_ = new TPickListProtocol(this, [this]() -> uint8_t& { return lista->ExitCode; }, lista->Grid(),
                                      true);
    lista->LoadFromReg(PlacementData.data(), static_cast<int>(PlacementData.size()));
}

TRecordPickForm::~TRecordPickForm()
{
    // Runs after the descendant's destructor, which can therefore still put its last state into
    // PlacementData. The list is a child widget and still exists here; Qt deletes it later, in the
    // base destructor.
    lista->SaveToReg(PlacementData.constData(), static_cast<int>(PlacementData.size()));
}

TRealBankLista::TRealBankLista(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("RealBankLista"), QStringLiteral("BankLista"),
                               QStringLiteral("BANKXX.BDT"), QStringLiteral("RealBank"),
                               {QStringLiteral("Bank számlaszám szerint"), QStringLiteral("Bank név szerint")}})
{
    Start();
}

TIrszamLista::TIrszamLista(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("IrszamLista"), QStringLiteral("Irányítószámok listája"),
                               QStringLiteral("IRSZAM.BDT"), QStringLiteral("irszamlista"),
                               {QStringLiteral("Postai irányítószám"), QStringLiteral("Város megnevezése")}})
{
    Start();
}

TMtorzsLis::TMtorzsLis(QWidget* parent)
    : TRecordPickForm(parent, {QStringLiteral("MtorzsLis"), QStringLiteral("Munkavállalók lista"),
                               QStringLiteral("MTORZS.BDT"), QStringLiteral("Dolgozó törzs"),
                               {QStringLiteral("Dolgozó azonosítója"), QStringLiteral("Dolgozó neve szerint"),
                                QStringLiteral("Születési dátum szerint")},
                               0, TLstd::foFilter | TLstd::foHipos})
{
    Start();
}
