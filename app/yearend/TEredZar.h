// "Eredmény számlák zárása": the profit-and-loss closing of the current
// year ("ezaro" vouchers), refused when it exists or when one of its three
// SYSTEM accounts is missing or invalid.
#pragma once

#include "app/yearend/TYearEndDialog.h"
#include <QStringList>

class TBtnFeldolg;
class TBtnPardon;

namespace yearend {

class TEredZar : public TYearEndDialog {
    Q_OBJECT
public:
    TEredZar(QWidget* owner, const QString& title);

    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;

    void BtnFeldolg1Click();

private:
    QStringList texts_;
};

} // namespace yearend
