/*
 * Asks whether a new attachment is an existing file or a new store, and returns the answer as a
 * number. The constructor builds the form and restores its placement, and the destructor saves it,
 * so one object can be executed more than once in between.
 */
#include "app/processes/store/TfrmSFSSelect.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace processes {

TfrmSFSSelect::TfrmSFSSelect(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSFSSelect"));
    setWindowTitle(QStringLiteral("Csatolt álomány típusa"));
    auto* group = new QGroupBox(QStringLiteral(" Típus: "), this);
    group->setObjectName(QStringLiteral("RgTipus"));
    RbFile = new QRadioButton(QStringLiteral("Létező álomány  (.ddm, .txt, .doc, .xls, stb.)"), group);
    RbFile->setObjectName(QStringLiteral("RbFile"));
    RbStore = new QRadioButton(QStringLiteral("Új digitalizált dokumentum mappa (.ddm)"), group);
    RbStore->setObjectName(QStringLiteral("RbStore"));
    // The preset choice: confirming at once makes Execute return 0.
    RbFile->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(RbFile);
    choices->addWidget(RbStore);

    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    // Enter confirms the dialog through this button.
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Runs last, when the controls and layouts are in place.
    LoadFormPlacement(this);
}

TfrmSFSSelect::~TfrmSFSSelect()
{
    SaveFormPlacement(this);
}

int TfrmSFSSelect::Execute()
{
    // Any result other than Accepted counts as cancelled, and the radio buttons are then not
    // looked at.
    if (ShowModalScripted(this) != QDialog::Accepted)
        return -1;
    return RbStore->isChecked() ? 1 : 0;
}

} // namespace processes
