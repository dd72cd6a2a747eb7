// "Eredmény számlák zárása": the profit-and-loss closing of the current
// year ("ezaro" vouchers), refused when it exists or when one of its three
// SYSTEM accounts is missing or invalid.
#pragma once

#include <QDialog>
#include <QStringList>

class TBorvikaHeader;
class TBtnFeldolg;
class TBtnPardon;

namespace yearend {

class TEredZar : public QDialog {
    Q_OBJECT
public:
    TEredZar(QWidget* owner, const QString& title);

    TBorvikaHeader* BorvikaHeader1;
    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;

    void BtnFeldolg1Click();

private:
    QStringList texts_;
};

} // namespace yearend
