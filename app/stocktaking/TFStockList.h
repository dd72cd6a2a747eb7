// "Fizikai raktárak aktuális készlete" (STOCKLIS): the stock of the ticked
// physical warehouses on a day, by logical warehouse, batch and box, priced
// by the chosen kind (the rules are PhysicalStock). Ctrl+A ticks every
// warehouse. Runs on the window thread.
#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QTreeWidget;
class TBtnFeldolg;
class TBtnPardon;
class TF1Form;
class TSuperIO;
class TTopMan;

namespace stocktaking {

class TFStockList : public QDialog {
    Q_OBJECT
public:
    explicit TFStockList(QWidget* owner);
    ~TFStockList() override;

    QComboBox* Keszletar;
    TSuperIO* Datum;
    QTreeWidget* RaktList;
    TBtnFeldolg* BtnFeldolg;
    TBtnPardon* BtnPardon;
    // The sheet of the last run with stock, else null.
    TF1Form* Viewer() const { return viewer_; }

    void SelectAll(bool ticked);
    void BtnFeldolgClick();

private:
    std::unique_ptr<TTopMan> man_;
    TF1Form* viewer_ = nullptr;
};

QWidget* CreateFStockList(QWidget* owner);

} // namespace stocktaking
