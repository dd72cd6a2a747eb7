// "PRMINS": files every voucher of the business year into the processes
// again, as the voucher save files a new one, once the process rules have
// been set up or changed. The vouchers are only read; a process already
// holding a voucher is left as it is, so the run may be repeated.
#pragma once

#include <QDialog>

#include <memory>

class TBorvikaHeader;
class TBtnPardon;
class TBtnRendben;
class TProcessBar;
class TTopMan;

class TPrmInsert : public QDialog {
    Q_OBJECT
public:
    explicit TPrmInsert(QWidget* owner);
    ~TPrmInsert() override;

    TBorvikaHeader* Header;
    TProcessBar* ProcessBar;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // "&Rendben": walks the vouchers in stored order and files each one
    // some process does not hold yet in its own transaction; "&Pardon" or
    // Esc stops it between two vouchers. The window closes when the walk
    // has ended; an error stops the run and leaves the window open with
    // what was filed before it.
    void BtnRendbenClick();
    int FiledCount() const { return filed_; }

protected:
    void reject() override;

private:
    std::unique_ptr<TTopMan> man_;
    bool running_ = false;
    bool stopped_ = false;
    int filed_ = 0;
};

void RegisterPrmInsertFunction();
