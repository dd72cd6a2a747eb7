// "Amortizáció" (ESZK05): the planned depreciation of every asset that takes
// part, for the period typed, booked by the engine; the window closes when
// the run ends.
#pragma once

#include <QDialog>

#include <memory>

class QProgressBar;
class TBorvikaHeader;
class TBtnPardon;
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
    TBtnPardon* BtnPardon;

    void BtnRendbenClick();
    // The number of assets the last run depreciated.
    int Taken() const { return taken_; }

private:
    void DateExit(TSuperIO* field);

    std::unique_ptr<TTopMan> man_;
    int taken_ = 0;
};

QWidget* CreateTAELeiras(QWidget* owner);

} // namespace assets
