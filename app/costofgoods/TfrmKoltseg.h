// "Költség" (KLTG01): the unit cost stored on the items of the cost
// movement codes recomputed day by day over a period (rules/ItemCost) on a
// worker thread, old and new values listed on a sheet window; "Csak elábé
// számításhoz" lists only the rows the cost posting takes.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;
class TF1Form;
class TSuperIO;
class TXButton;

namespace costofgoods {

class TfrmKoltseg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKoltseg(QWidget* owner);

    QTableWidget* Mozgaskodok;
    QCheckBox* ElabeChk;
    TSuperIO* DatTol;
    TSuperIO* DatIg;
    TSuperIO* Cikk;
    QLabel* CikkNev;
    TXButton* BtnFeldolg;
    TXButton* BtnPardon;

    // "&Feldolgozás" (F10): the sheet window of the run, or null when it
    // was refused or stopped.
    TF1Form* aProcessExecute();

private:
    void FillCostCodeGrid();
    void ShowArticleName();

    bool unknownCode_ = false;
};

QWidget* CreateKoltseg(QWidget* owner);

} // namespace costofgoods
