// "Eladott/felhasznált készletek értéke" (KESZ05): the purchase value of the
// goods sold or used in a period by article, movement code and job number
// (rules/CostOfGoods), on two sheets: the cost rows, then the issue vouchers
// the FIFO valuation took in. The posting window reads the first sheet's
// columns, so their order is fixed.
#pragma once

#include "app/frames/listings/TListingForm.h"

class QCheckBox;
class QRadioButton;
class TSuperIO;

namespace costofgoods {

class TELABEuj : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TELABEuj(QWidget* owner);

    TSuperIO* CikkTol;
    TSuperIO* CikkIg;
    TSuperIO* Munkaszam;
    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TSuperIO* Telep;
    QCheckBox* Egysegar;
    QRadioButton* EvesAtlag;
    QRadioButton* Elhatarolt;
    QRadioButton* MindenCikk;
    QRadioButton* CsakForgalom;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;

private:
    // The "from" article as it was before the run, which shows its progress.
    QString keptFrom_;
};

QWidget* CreateELABEuj(QWidget* owner);

} // namespace costofgoods
