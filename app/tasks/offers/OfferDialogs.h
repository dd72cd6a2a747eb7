// The dialogs of the offers and contracts: the price-offer options and the
// contract closing.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TBtnPardon;
class TBtnRendben;

namespace tasks {

// Ticks tasks of the project into the list (its ids in any order); false
// when the user cancelled, the list untouched then.
using TTaskPicker = std::function<bool(int32_t projectId, std::vector<int32_t>& taskIds, QWidget* owner)>;

// "Projekt árajánlat": the levels an offer lists, the daily fee, the discount.
class TfrmOverview : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOverview(QWidget* owner = nullptr);
    ~TfrmOverview() override;

    // Mode 0 only milestones, 1 all levels, 2 down to the level.
    static bool ExecuteOffer(int& mode, int& level, double& dailyFee, double& discount, QWidget* owner = nullptr);
    static bool ExecuteMilestones(double& dailyFee, double& discount, QWidget* owner = nullptr);

    int Mode() const;

    QRadioButton* rbMilestones = nullptr;
    QRadioButton* rbAllLevels = nullptr;
    QRadioButton* rbToLevel = nullptr;
    QSpinBox* edLevel = nullptr;
    QDoubleSpinBox* edDailyFee = nullptr;
    QDoubleSpinBox* edDiscount = nullptr;
    TBtnRendben* btnOk = nullptr;
    TBtnPardon* btnCancel = nullptr;
};

// "Szerződéskötés": the subject and text of a contract and the tasks it
// freezes.
class TfrmContClose : public QDialog {
    Q_OBJECT
public:
    TfrmContClose(int32_t projectId, TTaskPicker picker, QWidget* owner = nullptr);

    // The picked tasks; empty while "&Teljes projekt" is ticked, so a
    // ticked box always means the whole project.
    std::vector<int32_t> TaskIds() const;

    QLineEdit* edSubject = nullptr;
    QPlainTextEdit* edDescription = nullptr;
    QCheckBox* cbWholeProject = nullptr;
    QPushButton* btnSelectTasks = nullptr;
    TBtnRendben* btnOk = nullptr;
    TBtnPardon* btnCancel = nullptr;

private:
    void Accept();

    int32_t projectId_;
    TTaskPicker picker_;
    std::vector<int32_t> picked_;
};

// The contract-closing dialog; true on OK with the subject, the description
// and the tasks to freeze (empty: the whole project).
bool ExecuteContractClose(QString& subject, QString& description, std::vector<int32_t>& taskIds, int32_t projectId,
                          const TTaskPicker& picker, QWidget* owner = nullptr);

} // namespace tasks
