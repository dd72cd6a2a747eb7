// "Charge leltár" (KESZV09): the charge and serial-number stock by box of the
// warehouses of a stock list's variant (or of one warehouse) at the end of a
// period, on a sheet inside the window (rules/ChargeStocktaking.h); the
// sheet is printed, saved or reworked on a copy in the sheet window.
#pragma once

#include "app/stocktaking/rules/ChargeStocktaking.h"
#include "app/vouchers/procedures/WarehouseLists.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QTreeWidget;
class TBtnFeldolg;
class TBtnLista;
class TBtnPardon;
class TCtkiegx;
class TF1Book6;
class TProcessBar;
class TSheetView;
class TSuperIO;
class TTopMan;
class TXButton;

namespace picklists {
class TCodePick;
}

namespace stocktaking {

class TChargeLeltar : public QDialog {
    Q_OBJECT
public:
    explicit TChargeLeltar(QWidget* owner);
    ~TChargeLeltar() override;

    TSuperIO* DatTol;
    TSuperIO* DatIg;
    QComboBox* RaktarPar;
    TSuperIO* Cikk;
    QCheckBox* cbShowStores;
    // The article extension fields to show as columns (SYSTEM "cikkfield").
    QTreeWidget* CikkDataObjects;
    TProcessBar* ProcessBar1;
    TSheetView* Sheet;
    TBtnFeldolg* BtnFeldolg1;
    TBtnLista* BtnLista1;
    TXButton* BtnPrint;
    TXButton* BtnSave;
    TXButton* XButton1;
    TBtnPardon* BtnPardon1;

    // The workbook of the last run; null before one.
    TF1Book6* Book() const { return book_.get(); }

public slots:
    void BtnFeldolg1Click();
    // The article pick list; its choice goes into "Cikk/Gyűjtő:".
    void BtnLista1Click();
    void BtnPrintClick();
    void BtnSaveClick();
    void XButton1Click();

private:
    // "Cikk/Gyűjtő:" names a product or a collector article, a prefix with
    // "*", or nothing.
    bool ArticleFieldValid();
    void ListExtensionFields();
    std::vector<TChargeExtraField> TickedExtensionFields() const;

    std::unique_ptr<TTopMan> man_;
    vouchers::TParFileList sets_;
    TChargeSheetTexts texts_;
    std::unique_ptr<TF1Book6> book_;
    std::unique_ptr<TCtkiegx> fields_;
    std::vector<TChargeExtraField> extensionFields_;  // the check list's lines, in order
    picklists::TCodePick* articlePick_;
};

QWidget* CreateChargeLeltar(QWidget* owner);

} // namespace stocktaking
