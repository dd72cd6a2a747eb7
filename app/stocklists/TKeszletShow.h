// "Készlet áttekintés" (FKV221): the stock of the movement codes of a
// variant "ELIS03??.PAR" in a warehouse set, for ordering or valued. The
// sheet is TStockOverviewSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stocklists/rules/StockOverview.h"
#include "app/vouchers/procedures/WarehouseLists.h"

#include <set>
#include <vector>

class QComboBox;
class QListWidget;
class TSuperIO;

namespace stocklists {

class TKeszletShow : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszletShow(QWidget* owner);
    ~TKeszletShow() override;

    TSuperIO* Cikktol;
    TSuperIO* Cikkig;
    TSuperIO* CikkGyujto;
    TSuperIO* Limit;
    QComboBox* RaktarPar;
    QComboBox* Keszletar;
    QComboBox* ListBase;  // "Minden cikk", "Raktárkészlet"
    QComboBox* Arfolyam;  // "Devizában", "Forintban"
    QComboBox* ListTip;   // "Rendelés", "Készlet érték"
    QComboBox* Mozgaspar;
    QListWidget* Mkodok;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    void LoadVariant(int index);
    QComboBox* Choice(const char* name, const QString& caption, const QStringList& items, int chosen);

    TTopMan* man_ = nullptr;
    vouchers::TParFileList sets_;
    std::vector<QString> variantFiles_;
    std::set<uint16_t> codes_;
};

QWidget* CreateKeszletShow(QWidget* owner);

} // namespace stocklists
