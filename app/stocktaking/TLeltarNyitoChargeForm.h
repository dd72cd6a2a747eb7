// The opening values by charge (LCHARGE): a workbook of articles and
// charges read in ("Beolvasás") gives the charges' "GYN" opening items the
// articles' price of the chosen field times their quantity ("&Feldolgozás",
// F10; the rules are StocktakingValues).
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace stocktaking {

class TLeltarNyitoChargeForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarNyitoChargeForm(QWidget* owner);
    ~TLeltarNyitoChargeForm() override;

    QComboBox* Keszletar;
    TSheetView* LBook;
    TXButton* BtnFeldolg;
    TXButton* BtnKonyvel;
    TXButton* BtnPardon1;

    TF1Book6& Book() { return *book_; }
    bool ReadWorkbook(const QString& path);

    void BtnFeldolgClick();
    void BtnKonyvelClick();

private:
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TF1Book6> book_;
};

QWidget* CreateLeltarNyitoChargeForm(QWidget* owner);

} // namespace stocktaking
