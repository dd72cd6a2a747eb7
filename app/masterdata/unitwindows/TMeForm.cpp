/*
 * Shows units in a one-column list and hands back the code behind the selected row. The caller
 * adds the lines with AddUnit, runs the dialog and then asks ChosenUnit; the list's current row is
 * the only state that carries the answer. Accepting keeps that row and the cancel button clears
 * it, so an empty code means that nothing was chosen.
 */
#include "app/masterdata/unitwindows/TMeForm.h"

#include "app/picklists/common/ListViewChooser.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "base/helpers/ControlHelpers.h"

TMeForm::TMeForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MeForm"));
    setWindowTitle(QStringLiteral("Mértékegységek"));
    resize(220, 300);
    const TListViewChooserFrame frame = MakeListViewChooserFrame(this);
    AlapMe = frame.lista;
    AlapMe->setObjectName(QStringLiteral("AlapMe"));
    BtnRendben = frame.BtnRendben;
    BtnPardon = frame.BtnPardon;
    NameObjects({{BtnRendben, "BtnRendben1"}, {BtnPardon, "BtnPardon1"}});
    AlapMe->AddColumn(QStringLiteral("Mértékegységek"), 140);
    connect(BtnRendben, &QAbstractButton::clicked, this, &TMeForm::BtnRendben1Click);
    connect(BtnPardon, &QAbstractButton::clicked, this, &TMeForm::BtnPardon1Click);
    // A double click takes the same way as the accept button, with the row just clicked as the
    // current one.
    connect(AlapMe, &QAbstractItemView::doubleClicked, this, &TMeForm::BtnRendben1Click);
}

// The code travels as the row's Data, apart from the visible text, so the wording of a line can
// change without touching what ChosenUnit returns.
void TMeForm::AddUnit(const QByteArray& code, const QString& line)
{
    AlapMe->AddItem(line).Data = code;
    AlapMe->SetItemCount(AlapMe->ItemCount());
}

QByteArray TMeForm::ChosenUnit() const
{
    const int row = AlapMe->ItemIndex();
    // The const_cast is there only to reach Item() from a const method; the row is read, not
    // changed.
    return row < 0 ? QByteArray() : const_cast<TXListView*>(AlapMe)->Item(row).Data;
}

void TMeForm::showEvent(QShowEvent* event)
{
    CentreForm(this);
    // Selects the first row only when none is selected, so a row set before showing survives, and
    // a showing after a cancel starts at row 0 again.
    if (AlapMe->ItemCount() > 0 && AlapMe->ItemIndex() < 0)
        AlapMe->SetItemIndex(0);
    QDialog::showEvent(event);
    AlapMe->setFocus();
}

void TMeForm::BtnRendben1Click()
{
    accept();
}

void TMeForm::BtnPardon1Click()
{
    // The row has to be cleared, because ChosenUnit looks at the list alone and not at the
    // dialog's result.
    AlapMe->SetItemIndex(-1);
    reject();
}
