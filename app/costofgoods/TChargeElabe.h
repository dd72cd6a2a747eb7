// "Charge ELÁBÉ" (CHARGE01): the cost of goods sold by serial number
// (rules/ChargeElabe) on a sheet window, built when the window is shown and
// again on "Feldolgozás újra...", the serials whose issues and receipts do
// not balance on "Charge ellenőrzés", the sorts, and "Könyvelés" (F10),
// which posts the listed serials as "EL" vouchers on a day asked for.
#pragma once

#include "app/costofgoods/rules/ChargeElabe.h"
#include "base/core/TPrfStdDates.h"
#include "base/sheetform/TF1Form.h"

class QAction;

namespace costofgoods {

class TfrmChargeElabe : public TF1Form {
    Q_OBJECT
public:
    explicit TfrmChargeElabe(QWidget* owner);

    // "Feldolgozás újra...": false when the run was stopped (the window
    // then closes) or failed.
    bool BuildChargeList();
    // "Kiadás-beszerzés számosságának ellenőrzése...": the check sheet window.
    TF1Form* aCheckExecute();
    // "Könyvelés" (F10): asks the day, then posts.
    void aProcessExecute();
    // The posting on the day; the numbers of the vouchers saved.
    QStringList PostOn(const PackedDate& day);
    // The sorts: by the current column times the sign, or by one column.
    void SortByCurrent(int sign);
    void SortByField(int column);

    const TSerials& Serials() const { return serials_; }
    QAction* ProcessAction = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    // Sorting or posting a paginated list raises the page-feed error.
    bool NotPaginated();

    TSerials serials_;
    bool paginated_ = false;
    bool shown_ = false;
};

QWidget* CreateChargeElabe(QWidget* owner);

} // namespace costofgoods
