/*
 * Takes two conversion formulas from the user, typed or fetched from two chooser windows. Entering
 * a formula field or opening its context menu records the field in lastFormula_; VariablesList and
 * FormulasList then write into that field and do nothing while it is null. Each chooser window is
 * made on first use and kept in a member for later calls. No code here sets the unit labels or
 * stores the formulas: labels, fields and Result are public, so that work lies with the user of
 * the dialog.
 */
#include "app/masterdata/unitwindows/TMeAlgo.h"

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/fieldlists/TVarLis.h"
#include "app/masterdata/unitwindows/TMertekAtszamitasLista.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TMeAlgo::TMeAlgo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MeAlgo"));
    setWindowTitle(QStringLiteral("Mértékegységek átszámításai"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Mértékegységek:"), this), 0, 0);
    from1 = new QLabel(this);
    To1 = new QLabel(this);
    From2 = new QLabel(this);
    To2 = new QLabel(this);
    NameObjects({{from1, "from1"}, {To1, "To1"}, {From2, "From2"}, {To2, "To2"}});
    grid->addWidget(from1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("==>"), this), 0, 2);
    grid->addWidget(To1, 0, 3);
    k1 = MakeMasterDataField(this, QStringLiteral("k1"), QStringLiteral("Átszámítási képlet:"), 100, 300, 120);
    grid->addWidget(k1, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Mértékegységek:"), this), 2, 0);
    grid->addWidget(From2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("==>"), this), 2, 2);
    grid->addWidget(To2, 2, 3);
    k2 = MakeMasterDataField(this, QStringLiteral("k2"), QStringLiteral("Átszámítási képlet:"), 100, 300, 120);
    grid->addWidget(k2, 3, 0, 1, 4);
    layout->addLayout(grid);
    k1->NextControl = k2;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // Result is set before accept() closes the dialog, so it already holds its value when a modal
    // call returns.
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] {
        Result = true;
        accept();
    });
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::reject);
    for (TSuperIO* field : {k1, k2}) {
        // The choosers take the focus away from the formula field, so the field entered last has
        // to be remembered here rather than looked up later.
        field->OnEnter = [this, field](TCustomSuperIO*) {
            lastFormula_ = field;
            return true;
        };
        field->Edit()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field->Edit(), &QWidget::customContextMenuRequested, this, [this, field](const QPoint& at) {
            // Set here as well, so the menu works on the field it was opened over even if OnEnter
            // last ran for the other one.
            lastFormula_ = field;
            QMenu menu(this);
            menu.addAction(QStringLiteral("Változók listája"), this, &TMeAlgo::VariablesList);
            menu.addAction(QStringLiteral("Képletek listája"), this, &TMeAlgo::FormulasList);
            // exec() blocks until the menu closes, which is why the menu can live on the stack.
            menu.exec(field->Edit()->mapToGlobal(at));
        });
    }
}

void TMeAlgo::showEvent(QShowEvent* event)
{
    CentreForm(this);
    QDialog::showEvent(event);
    k1->Activate();
}

// Inserts the chosen variable's code at the cursor and leaves the rest of the formula as it was.
void TMeAlgo::VariablesList()
{
    if (lastFormula_ == nullptr)
        return;
    TSuperIO* field = lastFormula_;
    // The position is read before the chooser opens, since the insertion has to happen where the
    // user left the cursor.
    const int cursor = field->Edit()->cursorPosition();
    if (variables_ == nullptr)
        variables_ = new TVarLis(this);
    ShowModalScripted(variables_);
    if (!variables_->Chosen)
        return;
    const QString code = variables_->ChosenCode();
    field->SetText(field->Text().insert(cursor, code));
    field->Activate();
    field->Edit()->deselect();
    // The cursor goes behind the inserted code: with the cursor at 3 and a code of four characters
    // it ends at 7, so typing can go on from there.
    field->Edit()->setCursorPosition(cursor + int(code.size()));
}

// Replaces the whole formula, unlike VariablesList; without a choice the text stays and the field
// just becomes active again.
void TMeAlgo::FormulasList()
{
    if (lastFormula_ == nullptr)
        return;
    TSuperIO* field = lastFormula_;
    // The list reads its rows in its constructor, so later calls on this dialog show the rows of
    // the first opening.
    if (formulas_ == nullptr)
        formulas_ = new TMertekAtszamitasLista(this);
    ShowModalScripted(formulas_);
    if (formulas_->Chosen)
        field->SetText(formulas_->ChosenFormula());
    field->Activate();
}
