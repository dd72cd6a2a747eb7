// "Munkaidők": the minutes booked by the checked users in a period, one row
// a version or, grouped, one an event and user; totals in the status bar,
// sorting by column, the event actions and the two sheets. One window at
// most; it keeps its choices in the module's registry key.
#pragma once

#include "tools/kova/times/KovaWorkTimes.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace kova {
class TfrmKovaThread;
}
namespace kova::common {
class TKovaCom;
}

namespace kova::times {

// The period types of "&Dátumszűrés típusa:".
enum TWTPeriodType { WTToday = 0, WTThisWeek = 1, WTThisMonth = 2, WTOnDay = 3, WTInPeriod = 4 };

class TfrmWT : public QMainWindow {
    Q_OBJECT
public:
    TfrmWT(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmWT() override;

    // The period as the edits hold it; an incomplete text is no date.
    QDate FromDate() const;
    QDate ToDate() const;
    // The period type applied to the edits as of the day given.
    void ApplyPeriodType(const QDate& today);
    const std::vector<TWTData>& Rows() const { return rows_; }

    void Refresh();
    void ShowSheet(bool byDate);

private:
    void FillUsers();
    void LoadSettings();
    void SaveSettings();
    void FromEdited();
    void ShowRows();
    void SortBy(int column);
    void ShowSelectionSum();
    void UpdateActions();
    const TWTData* SelectedRow() const;
    void RunAction(int kind);

    kova::common::TKovaCom& com_;
    kova::TfrmKovaThread* progress_;
    QListWidget* lbUsers_;
    QComboBox* cbType_;
    QLineEdit* edFrom_;
    QLineEdit* edTo_;
    QCheckBox* cbGroup_;
    QTreeWidget* lv_;
    QLabel* panel0_;
    QLabel* panel1_;
    QAction* aRefresh_;
    QAction* aEditReport_;
    QAction* aOpenReport_;
    std::vector<std::pair<QAction*, int>> actionKinds_;
    std::vector<TWTData> rows_;
    int sortColumn_ = 0;
    bool descending_ = false;
};

// The one window, made on first use and shown.
void ShowWorkTimes(kova::common::TKovaCom& com);

}  // namespace kova::times
