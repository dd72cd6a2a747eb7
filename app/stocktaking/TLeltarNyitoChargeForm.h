// The opening values by charge (LCHARGE): a workbook of articles and
// charges read in ("Beolvasás") gives the charges' "GYN" opening items the
// articles' price of the chosen field times their quantity ("&Feldolgozás",
// F10; the rules are StocktakingValues).
#pragma once

#include "app/stocktaking/TWorkbookWindow.h"

namespace stocktaking {

class TLeltarNyitoChargeForm : public TWorkbookWindow {
    Q_OBJECT
public:
    explicit TLeltarNyitoChargeForm(QWidget* owner);

    QComboBox* Keszletar;
    TXButton* BtnKonyvel;

    void BtnKonyvelClick();
};

QWidget* CreateLeltarNyitoChargeForm(QWidget* owner);

} // namespace stocktaking
