// "Leltár érték könyvelés" (LERTEK): a valued stock-taking workbook read in
// ("Beolvasás"; its last sheet must be "Összes") values last year's closing
// "Z" vouchers of the chosen stock-taking ("Záró (yy)") or this year's
// opening "N" vouchers ("Nyitó (yy)"); the rules are StocktakingValues.
// Opens only while last year holds a stock-taking.
#pragma once

#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/TWorkbookWindow.h"

class QTreeWidget;

namespace stocktaking {

class TLeltarErtekForm : public TWorkbookWindow {
    Q_OBJECT
public:
    explicit TLeltarErtekForm(QWidget* owner);

    QTreeWidget* XLVLeltar;
    TXButton* BtnNyito;
    TXButton* BtnZaro;

    void BtnZaroClick();
    void BtnNyitoClick();

protected:
    // A workbook without its summary sheet is refused and closes the window.
    bool WorkbookRead() override;

private:
    void Post(TTopMan& man, char letter, const Date3& date);

    TLastYearStockTakings lastYear_;
};

QWidget* CreateLeltarErtekForm(QWidget* owner);

} // namespace stocktaking
