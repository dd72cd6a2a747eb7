// "Nyitó leltár bizonylatok" (LNYITO): last year's valued stock-taking
// workbook read in ("Beolvasás"), priced ("Értékek"), kept ("Kiírás") and
// turned into the new year's "N" opening vouchers ("&Feldolgozás", F10;
// the rules are OpeningStock). Opens only while last year holds a
// stock-taking.
#pragma once

#include "app/stocktaking/LastYearStockTakings.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QTreeWidget;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stocktaking {

class TLeltarNyitoForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarNyitoForm(QWidget* owner);
    ~TLeltarNyitoForm() override;

    QTreeWidget* XLVLeltar;
    QComboBox* Keszletar;
    TSheetView* LBook;
    TXButton* BtnFeldolg;
    TXButton* BtnRendben1;
    TXButton* XButton1;
    TXButton* BtnKonyvel;
    TXButton* BtnPardon1;

    TF1Book6& Book() { return *book_; }
    // The file behind "Beolvasás"; false with the message shown.
    bool ReadWorkbook(const QString& path);

    void BtnFeldolgClick();
    void BtnRendben1Click();
    void XButton1Click();
    void BtnKonyvelClick();

    TLastYearStockTakings& LastYear() { return lastYear_; }

private:
    TLastYearStockTakings lastYear_;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TF1Book6> book_;
    QString path_;
};

QWidget* CreateLeltarNyitoForm(QWidget* owner);

} // namespace stocktaking
