// "Teljes leltár" (LTOTAL): completes a stock-taking before its evaluation,
// with 0 for the uncounted articles or with their book quantity at the
// stock-taking day (over the boxes in location warehouses), in the
// warehouses of a stock list's warehouse set. The rules are
// stock::TFullStocktaking; the boxes come from stock::TLelltarThread.
#pragma once

#include "app/stock/stocktaking/rules/FullStocktaking.h"
#include "app/vouchers/procedures/WarehouseLists.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QRadioButton;
class QTreeWidget;
class TBtnFeldolg;
class TBtnPardon;
class TF1Form;
class TProcessBar;
class TTopMan;

namespace stock {
class TKltgSzamol;
class TLokDM;
}

namespace stocktaking {

class TTeljesLeltarForm : public QDialog {
    Q_OBJECT
public:
    explicit TTeljesLeltarForm(QWidget* owner);
    ~TTeljesLeltarForm() override;

    QTreeWidget* XLVLeltar;
    QRadioButton* Zerus;
    QRadioButton* keszlet;
    QComboBox* RaktarPar;
    TProcessBar* ProcessBar1;
    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;
    // The sheet of the last stock-mode run with differences, else null.
    TF1Form* DifferenceSheet() const { return sheet_; }

public slots:
    void BtnFeldolg1Click();

private:
    void FillStocktakings();
    // The stock mode's allocation of the boxes; false when cancelled.
    bool AllocateBoxes(stock::TLokDM& module, std::vector<stock::TAllocationRow>& rows,
                       const stock::TStocktaking& chosen);

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<stock::TKltgSzamol> costs_;
    vouchers::TParFileList sets_;
    std::vector<stock::TStocktaking> stocktakings_;
    TF1Form* sheet_ = nullptr;
};

QWidget* CreateTeljesLeltarForm(QWidget* owner);

} // namespace stocktaking
