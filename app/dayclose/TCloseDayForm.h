// "Napi zárás" (CLOSE): the ticked tasks of the day closing, always in one
// order whatever was ticked first, on the window's thread; the window
// closes when the run ends, also after an error. The ticks and the backup
// folder are kept in the user's registry key; a window opened by another
// window or a command file runs its kept checklist at once.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class TBorvikaHeader;
class TBtnFeldolg;
class TBtnPardon;
namespace costs {
class TKltg;
}
class TSuperIO;
class TTopMan;

namespace dayclose {

class TPurchaseSums;

class TCloseDayForm : public QDialog {
    Q_OBJECT
public:
    // The checklist's items, by their index in the list.
    enum TItem : int {
        kStockCheck = 0,
        kAveragePrice = 1,
        kBackup = 2,
        kPlanningDeletion = 3,
        kLastPrice = 4,
        kAccountBalances = 5,
        kBookPrice = 6,
        kReposting = 7,
        kArticleIndex = 8,
        kPartnerIndex = 9,
        kVoucherIndex = 10,
        kItemCount = 11,
    };

    explicit TCloseDayForm(QWidget* owner);
    ~TCloseDayForm() override;

    TBorvikaHeader* BorvikaHeader;
    QListWidget* CheckListBox;
    QLabel* Label1;
    TSuperIO* ZipPath;
    QProgressBar* PrBar;
    TBtnFeldolg* BtnFeldolg;
    TBtnPardon* BtnPardon;

    bool Ticked(int item) const;
    void SetTicked(int item, bool ticked);
    // Runs the ticked tasks; the window closes at the end, whatever happened.
    void BtnFeldolgClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunTasks();
    void RunTask(int item);
    void Progress(int done, int total);
    void LoadChoice();
    void SaveChoice();
    // Opened by another window or a command file: the kept checklist runs
    // unattended, when the user may run the day closing.
    bool Unattended() const;
    costs::TKltg& Costs();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<costs::TKltg> costs_;
    std::unique_ptr<TPurchaseSums> purchases_;
    bool started_ = false;
};

QWidget* CreateCloseDayForm(QWidget* owner);

} // namespace dayclose
