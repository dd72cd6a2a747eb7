/*
 * Edits the mailing address in a copy of one partner record. SetPartner fills the fields from the
 * copy, and Rendben closes the form only if Save has taken the fields back and written the record.
 * The town can come from the postal-code file in two ways: leaving the code field fills in a
 * single match, and otherwise the user picks from a list whose choice is collected when this
 * window becomes active again.
 */
#include "app/picklists/common/TLevCimForm.h"

#include "app/picklists/common/PostalCodes.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/grids/PickListProtocol.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>
#include <cstring>

namespace {

// Taken from the record layout, so that the reads and copies below follow the size of its fields.
constexpr int PostalCodeLength = sizeof schema::IRSZAM_Record::irsz;
constexpr int TownLength = sizeof schema::IRSZAM_Record::varos;

// The object name matters beyond labelling, as Lista compares it with the last used field. An
// empty caption switches the caption off, as for the town box that stands beside the postal code.
TSuperIO* MakeField(QWidget* parent, const char* name, const QString& caption, int maxLength, int editWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    if (!caption.isEmpty()) {
        field->SetCaption(caption);
        field->SetCaptionWidth(90);
    }
    field->SetEditEnabled(true);
    field->SetEditWidth(editWidth);
    field->SetMaxLength(maxLength);
    field->setFixedHeight(22);
    field->DOSConvert = true;  // record texts
    return field;
}

}  // namespace

TLevCimForm::TLevCimForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LevCimForm"));
    setWindowTitle(QStringLiteral("Levelezési cím"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    // The length limits come from the record's fields, so a typed text fits its place there.
    Nev = MakeField(this, "Nev", QStringLiteral("Név:"), sizeof partner_.nev, 280);
    iranyitoszam = MakeField(this, "iranyitoszam", QStringLiteral("Ir.sz., város:"), PostalCodeLength, 40);
    iranyitoszam->SetValueType(u'i');
    // The limit also keeps the number within the 16 bits that Save stores.
    iranyitoszam->SetValueMax(9999);
    varos = MakeField(this, "varos", QString(), sizeof partner_.varos, 230);
    utca = MakeField(this, "utca", QStringLiteral("Utca, házsz.:"), sizeof partner_.utca, 230);
    fields->addWidget(Nev, 0, 0, 1, 2);
    fields->addWidget(iranyitoszam, 1, 0);
    fields->addWidget(varos, 1, 1);
    fields->addWidget(utca, 2, 0, 1, 2);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnLista->setEnabled(false);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnLista);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // The fields form a ring: the street leads back to the name.
    Nev->NextControl = iranyitoszam;
    iranyitoszam->NextControl = varos;
    varos->NextControl = utca;
    utca->NextControl = Nev;

    EnableOnEnter(BtnLista, true, {iranyitoszam, varos});
    EnableOnEnter(BtnLista, false, {utca});
    // The handler's result goes back to the field; IranyitoszamExit returns true in every case, so
    // an unknown code does not hold the user there.
    iranyitoszam->OnExit = [this](TCustomSuperIO*) { return IranyitoszamExit(); };
    connect(BtnLista, &QAbstractButton::clicked, this, &TLevCimForm::Lista);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TLevCimForm::Rendben);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
}

// May be called before or after the first show: a list that already exists gets the file at once,
// otherwise showEvent hands it over. Returns the form so that calls can be chained.
TLevCimForm* TLevCimForm::SetIrszamFile(TTopFile* file)
{
    irszamFile_ = file;
    if (irszamLista_ != nullptr)
        irszamLista_->lista->AssignTopFile(file);
    return this;
}

void TLevCimForm::SetLevCimFile(TTopFile* file)
{
    levCimFile_ = file;
}

void TLevCimForm::SetPartner(const schema::UGYFEL_Record& record)
{
    // The whole record is copied, so fields that this form does not show go back to the file as
    // they came.
    partner_ = record;
    Nev->SetAsField(partner_.nev);
    // A zero code means none is stored and shows as an empty field rather than "0".
    if (partner_.irsz != 0)
        iranyitoszam->SetAsWord(partner_.irsz);
    else
        iranyitoszam->SetText(QString());
    varos->SetAsField(partner_.varos);
    utca->SetAsField(partner_.utca);
}

void TLevCimForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    // The list is made once and belongs to this form, which deletes it; later shows reuse it.
    if (irszamLista_ == nullptr) {
        irszamLista_ = new TIrszamLista(this);
        irszamLista_->lista->AssignTopFile(irszamFile_);
    }
    QDialog::showEvent(event);
}

bool TLevCimForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        TakePostalCodeChoice();
    return QDialog::event(event);
}

// Opens the list only when the last used field was the postal code or the town. The picked record
// arrives in postalCode_, which must therefore live as long as the list can be open.
void TLevCimForm::Lista()
{
    const QString field = SIOLastName();
    if (irszamLista_ == nullptr || (field != iranyitoszam->objectName() && field != varos->objectName()))
        return;
    irszamLista_->lista->Execute(&postalCode_);
}

void TLevCimForm::TakePostalCodeChoice()
{
    // The window is activated for many reasons, so the fields change only if the list has a choice
    // to hand over.
    if (irszamLista_ == nullptr || !TakePickListChoice(irszamLista_->lista->ExitCode))
        return;
    iranyitoszam->SetText(PrfStd().FromDbText(QByteArrayView(postalCode_.irsz, PostalCodeLength)));
    varos->SetText(PrfStd().FromDbText(QByteArrayView(postalCode_.varos, TownLength)));
    utca->Activate();
}

// No matching town leaves the typed one alone, one match fills it in and moves on to the street,
// and several open the list.
bool TLevCimForm::IranyitoszamExit()
{
    if (irszamFile_ == nullptr)
        return true;
    const QStringList towns = TownsOfPostalCode(*irszamFile_, iranyitoszam->Text());
    if (towns.size() > 1 && irszamLista_ != nullptr) {
        // One code of several settlements: the user picks the one meant.
        std::array<uint8_t, engine::kMaxKeyLength> key{};
        const QByteArray code = PrfStd().ToDbText(iranyitoszam->Text().trimmed());
        // Padding or cutting to exactly PostalCodeLength keeps the copy within the text, even for
        // a short code; the rest of the key stays zero.
        std::memcpy(key.data(), code.leftJustified(PostalCodeLength, ' ', true).constData(), PostalCodeLength);
        // Cleared so that nothing of an earlier choice remains in the buffer.
        postalCode_ = {};
        irszamLista_->lista->b_First(&postalCode_, key.data());
        irszamLista_->lista->Execute(&postalCode_);
    } else if (towns.size() == 1) {
        varos->SetText(towns.front());
        utca->Activate();
    }
    return true;
}

void TLevCimForm::Rendben()
{
    if (Save())
        accept();
}

// False means nothing was committed: no file was set, the transaction did not start, or the write
// or the commit failed. Rendben then leaves the form open.
bool TLevCimForm::Save()
{
    if (levCimFile_ == nullptr)
        return false;
    Nev->GetAsField(partner_.nev);
    partner_.irsz = static_cast<uint16_t>(iranyitoszam->GetAsWord());
    varos->GetAsField(partner_.varos);
    utca->GetAsField(partner_.utca);
    // The stored record is read into a buffer of its own: the edited one must
    // not be overwritten by what it replaces.
    schema::UGYFEL_Record stored{};
    uint8_t key[255] = {};
    std::memcpy(key, partner_.kod, sizeof partner_.kod);
    TTopFile& file = *levCimFile_;
    // The look-up and the write are one step: nobody inserts the record between them.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        return false;
    file.DataLen = sizeof stored;
    // The look-up decides between insert and update, and it also sets the file's position on the
    // record that an update replaces.
    const bool exists = file.btrv(engine::op::kGetEqual, &stored, 0, key) && file.Status == 0;
    // Now gives the length to write; the look-up may have left another value.
    file.DataLen = sizeof partner_;
    // The commit comes last in the chain, so a failed write never reaches it.
    return file.btrv(exists ? engine::op::kUpdate : engine::op::kInsert, &partner_, 0, key) && file.Status == 0
           && transaction.Commit();
}
