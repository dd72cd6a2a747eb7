/*
 * Lets the user tick which parts of a Delphi project to import. The constructor copies the
 * caller's TDocOptions and sets each box from it, FollowBoxes greys the dependent boxes, and
 * Accept writes the boxes back before closing the dialog. The caller reads the outcome through
 * Options(), which still gives the options passed in when the dialog was left without "&Ok".
 */
#include "tools/kbas/pasdoc/TfrmReg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kbas {

TfrmReg::TfrmReg(const TDocOptions& options, QWidget* parent) : QDialog(parent), options_(options)
{
    setObjectName(QStringLiteral("frmReg"));
    setWindowTitle(QStringLiteral("Import Delphi project"));
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pcSettings"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSettings"));
    auto* boxes = new QVBoxLayout(page);
    // Each box sits in a row of its own, so that the leading spacing can show dependence: 20
    // pixels for a box ruled by the one above, 0 for a free one.
    const auto box = [boxes](const char* caption, const char* name, bool on, int indent = 0) {
        auto* check = new QCheckBox(QString::fromUtf8(caption));
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(on);
        auto* row = new QHBoxLayout;
        row->addSpacing(indent);
        row->addWidget(check);
        boxes->addLayout(row);
        return check;
    };
    cbUnits = box("Import units", "cbUnits", options.Units);
    cbSystemUnits = box("System units", "cbSystemUnits", options.SystemUnits, 20);
    cbTypes = box("Import types", "cbTypes", options.Types);
    cbConsts = box("Import Consts", "cbConsts", options.Consts);
    cbVars = box("Import variants", "cbVars", options.Vars);
    cbProcedures = box("Import procedures/functions", "cbProcedures", options.Procedures);
    cbClasses = box("Import classes", "cbClasses", options.Classes);
    cbPrivates = box("Privates", "cbPrivates", options.Privates, 20);
    cbProtecteds = box("Protecteds", "cbProtecteds", options.Protecteds, 20);
    cbPublics = box("Publics", "cbPublics", options.Publics, 20);
    cbPublisheds = box("Published", "cbPublisheds", options.Publisheds, 20);
    cbOtherUnits = box("Import other units", "cbOtherUnits", options.OtherUnits);
    boxes->addStretch();
    tabs->addTab(page, QStringLiteral("Settings"));
    btnOk = new QPushButton(QStringLiteral("&Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    connect(cbUnits, &QCheckBox::toggled, this, &TfrmReg::FollowBoxes);
    connect(cbClasses, &QCheckBox::toggled, this, &TfrmReg::FollowBoxes);
    connect(btnOk, &QPushButton::clicked, this, &TfrmReg::Accept);
    // The boxes got their checks before the signals were connected, so the first enabled state has
    // to be set by hand.
    FollowBoxes();
}

void TfrmReg::FollowBoxes()
{
    // Greying a box leaves its check alone, so switching the parent off and on again brings back
    // the earlier choice.
    cbSystemUnits->setEnabled(cbUnits->isChecked());
    for (QCheckBox* visibility : {cbPrivates, cbProtecteds, cbPublics, cbPublisheds})
        visibility->setEnabled(cbClasses->isChecked());
}

void TfrmReg::Accept()
{
    // Greyed boxes are read too: with Classes off and Privates still ticked, both values are
    // stored as they stand. The reader of the options has to test the parent flag as well.
    options_.Units = cbUnits->isChecked();
    options_.SystemUnits = cbSystemUnits->isChecked();
    options_.Types = cbTypes->isChecked();
    options_.Consts = cbConsts->isChecked();
    options_.Vars = cbVars->isChecked();
    options_.Procedures = cbProcedures->isChecked();
    options_.Classes = cbClasses->isChecked();
    options_.Privates = cbPrivates->isChecked();
    options_.Protecteds = cbProtecteds->isChecked();
    options_.Publics = cbPublics->isChecked();
    options_.Publisheds = cbPublisheds->isChecked();
    options_.OtherUnits = cbOtherUnits->isChecked();
    accept();
}

} // namespace kbas
