// "Nyitó leltár bizonylatok" (LNYITO): last year's valued stock-taking
// workbook read in ("Beolvasás"), priced ("Értékek"), kept ("Kiírás") and
// turned into the new year's "N" opening vouchers ("&Feldolgozás", F10;
// the rules are OpeningStock). Opens only while last year holds a
// stock-taking.
#pragma once

#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/TWorkbookWindow.h"

class QTreeWidget;

namespace stocktaking {

class TLeltarNyitoForm : public TWorkbookWindow {
    Q_OBJECT
public:
    explicit TLeltarNyitoForm(QWidget* owner);

    QTreeWidget* XLVLeltar;
    QComboBox* Keszletar;
    TXButton* BtnRendben1;
    TXButton* XButton1;
    TXButton* BtnKonyvel;

    void BtnRendben1Click();
    void XButton1Click();
    void BtnKonyvelClick();

    TLastYearStockTakings& LastYear() { return lastYear_; }

private:
    TLastYearStockTakings lastYear_;
};

QWidget* CreateLeltarNyitoForm(QWidget* owner);

} // namespace stocktaking
