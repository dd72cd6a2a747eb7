/*
 * Shows candidate lines with check boxes and returns the grid rows of the ticked ones. The caller
 * adds the candidates first and then calls Execute. Each item carries the caller's row number,
 * which Ticked collects both for the check on OK and for the result.
 */
#include "app/stock/boxwork/TfrmCollapse.h"

#include "app/stock/boxwork/rules/LineSplit.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace stock {

TfrmCollapse::TfrmCollapse(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCollapse"));
    setWindowTitle(QStringLiteral("Csoportosítás"));
    auto* layout = new QVBoxLayout(this);
    LV = new QTreeWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setRootIsDecorated(false);
    LV->setHeaderLabels({QStringLiteral("Cikk-kód"), QStringLiteral("Név"), QStringLiteral("Mennyiség"),
                         QStringLiteral("Hely")});
    LV->setColumnWidth(1, 200);
    layout->addWidget(LV);
    btnOk = new TBtnRendben(this);
    btnCancel = new TBtnPardon(this);
    NameObjects({{btnOk, "btnOk"}, {btnCancel, "btnCancel"}});
    layout->addLayout(CentredButtonRow({btnOk, btnCancel}));
    connect(btnOk, &QPushButton::clicked, this, &TfrmCollapse::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, btnOk, &QPushButton::click);
    // The space bar ticks the current line.
    connect(new QShortcut(QKeySequence(Qt::Key_Space), LV, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [this] {
                // The shortcut acts only while LV itself has the focus, so on a focused button the
                // space bar still presses the button.
                if (QTreeWidgetItem* item = LV->currentItem())
                    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            });
}

void TfrmCollapse::AddCandidate(const QString& code, const QString& name, double quantity, const QString& place,
                                int row)
{
    auto* item = new QTreeWidgetItem(LV, {code.trimmed(), name, QuantityText(quantity), place});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Setting a state, even Unchecked, is what makes the item show a check box.
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, Qt::UserRole, row);
    // The first candidate becomes current, so the space bar works without a click.
    if (!LV->currentItem())
        LV->setCurrentItem(item);
}

std::vector<int> TfrmCollapse::Ticked() const
{
    std::vector<int> rows;
    for (int i = 0; i < LV->topLevelItemCount(); ++i)
        if (LV->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.push_back(LV->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    // The result is ascending whatever order the candidates were added in: ticks on rows 7 and 4
    // give 4, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmCollapse::btnOkClick()
{
    const QString refusal = GroupRefusal(Ticked());
    // A refusal leaves the dialog open with its ticks, so the choice can be corrected.
    if (!refusal.isEmpty()) {
        PrfStd().Alert(refusal);
        return;
    }
    accept();
}

bool TfrmCollapse::Execute(std::vector<int>& ticked)
{
    // On cancel ticked is left as the caller passed it.
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    ticked = Ticked();
    return true;
}

} // namespace stock
