// "Leltár érték könyvelés" (LERTEK): a valued stock-taking workbook read in
// ("Beolvasás"; its last sheet must be "Összes") values last year's closing
// "Z" vouchers of the chosen stock-taking ("Záró (yy)") or this year's
// opening "N" vouchers ("Nyitó (yy)"); the rules are StocktakingValues.
// Opens only while last year holds a stock-taking.
#pragma once

#include "app/stocktaking/LastYearStockTakings.h"

#include <QDialog>

#include <memory>

class QTreeWidget;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stocktaking {

class TLeltarErtekForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarErtekForm(QWidget* owner);
    ~TLeltarErtekForm() override;

    QTreeWidget* XLVLeltar;
    TSheetView* LBook;
    TXButton* BtnFeldolg;
    TXButton* BtnNyito;
    TXButton* BtnZaro;
    TXButton* BtnPardon1;

    TF1Book6& Book() { return *book_; }
    // The file behind "Beolvasás"; a workbook without its summary sheet is
    // refused and closes the window.
    bool ReadWorkbook(const QString& path);

    void BtnFeldolgClick();
    void BtnZaroClick();
    void BtnNyitoClick();

private:
    void Post(TTopMan& man, char letter, const Date3& date);

    TLastYearStockTakings lastYear_;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TF1Book6> book_;
};

QWidget* CreateLeltarErtekForm(QWidget* owner);

} // namespace stocktaking
