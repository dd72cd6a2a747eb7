// "Mérlegszámlák zárása-nyitása": the balance-sheet accounts closed in the
// current year ("zaras") and opened in the new one ("nyito"), through the
// account conversion table of "Számla konverzió:" when one is named.
#pragma once

#include "app/yearend/TYearEndDialog.h"
#include <QStringList>

class TBtnFeldolg;
class TBtnPardon;
class TSuperIO;

namespace yearend {

class TMerlegZar : public TYearEndDialog {
    Q_OBJECT
public:
    TMerlegZar(QWidget* owner, int newYear, const QString& title);

    TSuperIO* SzlaTable;
    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;

    void SzlaTableDropDownClick();
    void BtnFeldolg1Click();

private:
    int newYear_;
    QStringList texts_;
};

} // namespace yearend
