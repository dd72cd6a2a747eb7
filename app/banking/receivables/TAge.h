// "Ageing List" (AGE): the open invoices of chosen customers or suppliers
// aged over day intervals the user edits, as a summary of one row per
// partner or analytic sheets per partner, written by TAgeingListing. The
// window keeps its place and the intervals in its registry value; without
// one, the intervals come from the overdue settings.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <memory>
#include <vector>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class TRadioGroup;
class TSuperIO;

namespace receivables {

class TAge : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TAge(QWidget* owner);
    ~TAge() override;

    QTreeWidget* XLVTerm = nullptr;
    QTreeWidget* XLVPartner = nullptr;
    QTreeWidget* XLVFSzla = nullptr;
    QCheckBox* kp = nullptr;
    QCheckBox* Anal = nullptr;
    TSuperIO* tol = nullptr;
    TSuperIO* KiegyenlitDatum = nullptr;
    TRadioGroup* VevoSzallito = nullptr;
    TXCheckGroup* TasakChk = nullptr;

    // "Uj sor": an empty row before the selected one, or at the end, edited.
    void NewTermRow();
    // "Töröl": the selected interval row goes.
    void DeleteTermRow();
    // The last days of the intervals, row by row.
    std::vector<int> Bounds() const;

    // The partner list's menu: "Mind", "Egyik sem", "Inverz",
    // "Kijelöltek kiválasztása".
    void CheckAllPartners(bool checked);
    void InvertPartners();
    void CheckSelectedPartners();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadPartners();
    void LoadAccounts();
    void SetTermRows(const std::vector<int>& bounds);
    // An edited caption that is no day count is refused.
    void TermEdited(QTreeWidgetItem* item);

    std::unique_ptr<TTopMan> man_;
    std::vector<QByteArray> accounts_;
};

QWidget* CreateAge(QWidget* owner);

} // namespace receivables
