// "Korosító készletlista" (AGEMAIN): the stock held aged into the day
// intervals of the grid, for every stock article or those of one article
// group. The intervals and the group come back from the registry ("Age").
// The sheet is TStockAgeSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <memory>
#include <vector>

class QLabel;
class QTableWidget;
class TF1Form;
class TStockAgeDataSet;
class TSuperIO;

namespace stocklists {

class TfrmAge : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TfrmAge(QWidget* owner);
    ~TfrmAge() override;

    QTableWidget* Grid;  // "-Tól", "-Ig"
    TSuperIO* ioCikk;    // "Cikk-gyűjtő:"
    QLabel* ioCikkName;

    // The "-Tól" values row by row (rows without one are left out).
    std::vector<int> Starts() const;
    void SetStarts(const std::vector<int>& starts);
    // Leaving the group field: a code that is no group is cleared.
    void CheckGroup();

    // "Adathalmaz...": the last run's layers as a sheet.
    TF1Form* ShowLayers();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    // The run's sheet gets "Adathalmaz..." as the first item of its first menu.
    void RunEnded() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CellChanged(int row, int column);

    TTopMan* man_ = nullptr;
    std::unique_ptr<TStockAgeDataSet> layers_;
    bool filling_ = false;
};

QWidget* CreateFrmAge(QWidget* owner);

} // namespace stocklists
