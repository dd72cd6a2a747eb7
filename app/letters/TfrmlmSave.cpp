/*
 * Collects the naming pattern and the output options for a letter run and writes them into TlmCom
 * when Apply is called; closing the dialog alone changes nothing there.
 */
#include "app/letters/TfrmlmSave.h"

#include "app/letters/rules/TlmCom.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TfrmlmSave::TfrmlmSave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmlmSave"));
    setWindowTitle(QStringLiteral("Körelvél készítés"));
    cbFajlMaszk = new QComboBox(this);
    // The order is the value: Apply stores the index of the entry, 0 to 3, as NameMode, so moving
    // an entry changes what the engine is told.
    cbFajlMaszk->addItems({QStringLiteral("[sablonfájl neve]+[Dátum].doc"),
                           QStringLiteral("[ügyfél kód]+[sablonfájl neve]+[Dátum].doc"),
                           QStringLiteral("[ügyfél név]+[sablonfájl neve]+[Dátum].doc"),
                           QStringLiteral("[ügyfél kód]+[ügyfél név]+[sablonfájl neve]+[Dátum].doc")});
    cbMentes = new QCheckBox(QStringLiteral("Fájlok mentése"), this);
    cbMentes->setChecked(true);
    cbNyomtatas = new QCheckBox(QStringLiteral("Nyomtatás"), this);
    cbNyomtatas->setChecked(true);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    NameObjects({{cbFajlMaszk, "cbFajlMaszk"}, {cbMentes, "cbMentes"}, {cbNyomtatas, "cbNyomtatas"},
                 {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"}});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fájl maszk"), cbFajlMaszk);
    form->addRow(cbMentes);
    form->addRow(cbNyomtatas);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    // Without saving there is no file to name. The box starts ticked and the combo enabled, so
    // they agree before the first toggle.
    connect(cbMentes, &QCheckBox::toggled, cbFajlMaszk, &QWidget::setEnabled);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    CentreForm(this);
}

void TfrmlmSave::Apply(TlmCom& letters) const
{
    letters.NameMode = uint8_t(cbFajlMaszk->currentIndex());
    // Options is replaced as a whole: printing alone gives opPrint, neither box gives 0. NameMode
    // is set even with saving off.
    letters.Options = (cbNyomtatas->isChecked() ? TlmCom::opPrint : 0) | (cbMentes->isChecked() ? TlmCom::opSave : 0);
}
