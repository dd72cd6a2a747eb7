// "Amortizáció" (ESZK05): the planned depreciation of every asset that takes
// part, for the period typed, booked by the engine; the window closes when
// the run ends.
#pragma once

#include <QDialog>

#include "schema/records/ESZKOZ.h"

#include <memory>

class QProgressBar;
class TBorvikaHeader;
class TBtnLista;
class TBtnPardon;
class TEszkozLis;
class TBtnRendben;
class TSuperIO;
class TTopMan;

namespace assets {

class TTAELeiras : public QDialog {
    Q_OBJECT
public:
    explicit TTAELeiras(QWidget* owner);
    ~TTAELeiras() override;

    TBorvikaHeader* BorvikaHeader;
    QProgressBar* ProcessBar;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    TSuperIO* EszkozKod;
    TBtnRendben* BtnRendben;
    TBtnLista* BtnLista1;
    TBtnPardon* BtnPardon;
    TEszkozLis* AssetList;

    void BtnRendbenClick();
    void BtnLista1Click();
    // The number of assets the last run depreciated.
    int Taken() const { return taken_; }

protected:
    bool event(QEvent* event) override;

private:
    void DateExit(TSuperIO* field);
    // Invalid assets are hidden; the cursor's asset shows its article and
    // supplier.
    bool AssetListFilter(uint8_t phase);

    std::unique_ptr<TTopMan> man_;
    int taken_ = 0;
    schema::ESZKOZ_Record chosen_{};
};

QWidget* CreateTAELeiras(QWidget* owner);

} // namespace assets
