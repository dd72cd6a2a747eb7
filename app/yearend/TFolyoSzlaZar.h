// "Folyószámla nyitás": the prefix to select by and the one that replaces
// it, the account and partner conversion workbooks and the opening process
// to run ("Nyitási folyamatok"); "&Feldolgozás" runs it over the current
// and the new year, shows what went wrong and closes the window.
#pragma once

#include "app/yearend/TYearEndDialog.h"

#include <QStringList>

class TBtnFeldolg;
class TBtnPardon;
class TProcessBar;
class TRadioGroup;
class TSuperIO;

namespace yearend {

class TFolyoSzlaZar : public TYearEndDialog {
    Q_OBJECT
public:
    TFolyoSzlaZar(QWidget* owner, int newYear, const QString& title);

    TSuperIO* RendszerJel;
    TSuperIO* NewRendszerJel;
    TSuperIO* SzlaTable;
    TSuperIO* PartnerTable;
    TRadioGroup* folyamatok;
    TProcessBar* ProcessBar1;
    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;

    void BtnFeldolg1Click();

private:
    void PickWorkbook(TSuperIO* field);

    int newYear_;
    QStringList texts_;
};

} // namespace yearend
