#include "app/settings/titok/TTitokForm.h"

#include "app/frames/functions/Openers.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnerName.h"
#include "engine/btrcall.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// An owner name the installation never has: the probe opens only a file without one.
const QString ProbeOwner = QStringLiteral("~PROBA~~");
// Owner name required for every access, data to be encrypted.
constexpr uint8_t GuardedAccess = 2;

} // namespace

TTitokForm::TTitokForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TitokForm"));
    setWindowTitle(QStringLiteral("Állományok titkosítása"));
    setAttribute(Qt::WA_DeleteOnClose);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(windowTitle());
    BtnTitkositas = new TXButton(this);
    BtnTitkositas->setText(QStringLiteral("&Titkosítás"));
    BtnFeloldas = new TXButton(this);
    BtnFeloldas->setText(QStringLiteral("Titkosítás &feloldás"));
    BtnPardon = new TBtnPardon(this);
    NameObjects({{BtnTitkositas, "BtnTitkositas"}, {BtnFeloldas, "BtnFeloldas"}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addLayout(CentredButtonRow({BtnTitkositas, BtnFeloldas, BtnPardon}));
    setFixedSize(440, 130);
    connect(BtnTitkositas, &QPushButton::clicked, this, &TTitokForm::BtnTitkositasClick);
    connect(BtnFeloldas, &QPushButton::clicked, this, &TTitokForm::BtnFeloldasClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TTitokForm::GuardedFiles()
{
    QStringList files;
    for (const char* name : {"BIZFEJ", "BIZTET", "UGYFEL", "CTORZS"})
        files << QString::fromLatin1(name) + PrgIni().YearText + QStringLiteral(".BDT");
    return files;
}

void TTitokForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    Probe();
    QDialog::showEvent(event);
}

void TTitokForm::Probe()
{
    TTopFile probe;
    probe.ErrorMsg = false;
    const bool open = probe.Open(PrgIni().DataDir, GuardedFiles().first(), ProbeOwner, 0) && probe.Status == 0;
    BtnTitkositas->setEnabled(open);
    BtnFeloldas->setEnabled(!open);
}

void TTitokForm::BtnTitkositasClick()
{
    SetOwners(true);
}

void TTitokForm::BtnFeloldasClick()
{
    SetOwners(false);
}

void TTitokForm::SetOwners(bool guard)
{
    TWaitCursor wait;
    Header->StartAnimation();
    char owner[OwnerNameLength] = {};
    GetRecordFileOwnerName(owner);
    // Each file on its own: a failure is shown and the others are still handled.
    for (const QString& name : GuardedFiles()) {
        TTopFile file;
        file.ErrorMsg = false;
        if (!file.Open(PrgIni().DataDir, name, QString(), 0) || file.Status != 0) {
            PrfStd().Alert(QStringLiteral("rsOpenerror=Nyitás hiba"), name + QStringLiteral(": ") + file.StatusText(), true);
            continue;
        }
        file.ErrorMsg = true;
        char key[OwnerNameLength + 1] = {};
        std::copy(owner, owner + OwnerNameLength, key);
        file.DataLen = OwnerNameLength;
        if (guard)
            file.btrv(engine::op::kSetOwner, owner, GuardedAccess, key);
        else
            file.btrv(engine::op::kClearOwner, owner, 0, key);
        file.Close();
    }
    Header->StopAnimation();
    // The window stays, with the action that applies now.
    Probe();
}

void RegisterTitokFunction()
{
    RegisterFunctionFactory(QStringLiteral("TITOK"), [](QWidget* owner) -> QWidget* {
        return new TTitokForm(owner ? owner->window() : nullptr);
    });
}
