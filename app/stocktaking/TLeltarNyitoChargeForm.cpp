/*
 * Takes a workbook read in through the base window and, on the button or F10, hands it with the
 * chosen price field to PostChargeValues, which does the pricing and posting. The form itself only
 * checks that a field is chosen and reports the outcome.
 */
#include "app/stocktaking/TLeltarNyitoChargeForm.h"

#include "app/stocktaking/rules/StocktakingValues.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace stocktaking {

TLeltarNyitoChargeForm::TLeltarNyitoChargeForm(QWidget* owner)
    : TWorkbookWindow(owner, "LeltarNyitoChargeForm", QStringLiteral("Nyitó értékek charge szerint"))
{
    Layout()->addWidget(NewPriceFieldBox(this, Keszletar, false));
    AddWorkbook();
    BtnKonyvel = NewButton(this, "BtnKonyvel", QStringLiteral("&Feldolgozás"));
    BtnKonyvel->SetHotKey(Qt::Key_F10);
    AddPardon();
    // AddWorkbook and AddPardon come first: the row takes BtnFeldolg and BtnPardon1, which this
    // constructor does not make itself.
    Layout()->addLayout(CentredButtonRow({BtnFeldolg, BtnKonyvel, BtnPardon1}));
    connect(BtnKonyvel, &QPushButton::clicked, this, &TLeltarNyitoChargeForm::BtnKonyvelClick);
    resize(800, 560);
}

void TLeltarNyitoChargeForm::BtnKonyvelClick()
{
    if (Keszletar->currentIndex() < 0)
        return;
    const TValueRun run =
        PostChargeValues(*book_, *man_->Bizmin(), *man_->Biztet(), *man_->Specar(), Keszletar->currentIndex());
    // A failure takes precedence over the list of unpriced articles, so at most one message
    // appears here per run.
    if (!run.Failure.isEmpty())
        PrfStd().Alert(run.Failure);
    else if (!run.Unpriced.isEmpty())
        PrfStd().Alert(QStringLiteral("Nincs ár a cikkhez, értéke nem változott"), run.Unpriced.join(QStringLiteral(", ")));
}

QWidget* CreateLeltarNyitoChargeForm(QWidget* owner)
{
    return new TLeltarNyitoChargeForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
