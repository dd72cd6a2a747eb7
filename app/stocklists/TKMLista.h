// "Készlet mennyiség és érték" (KESZ08): opening stock, receipts, issues and
// closing stock per article of a range over a warehouse set, in quantity,
// value or both. The sheet is TStockQuantitySheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/procedures/WarehouseLists.h"

class QComboBox;
class TSuperIO;

namespace stocklists {

class TKMLista : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKMLista(QWidget* owner);
    ~TKMLista() override;

    TSuperIO* CikkTol;
    TSuperIO* CikkIg;
    TSuperIO* CikkGyujto;
    TSuperIO* TolDat;
    TSuperIO* IgDat;
    QComboBox* RaktarPar;
    QComboBox* Bevalljel;
    QComboBox* NyitoErtekTip;
    QComboBox* BeErtekTip;
    QComboBox* KiErtekTip;
    QComboBox* TulajdonGroup;
    QComboBox* ListaTip;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    QComboBox* Choice(const char* name, const QString& caption, const QStringList& items, int chosen);

    TTopMan* man_ = nullptr;
    vouchers::TParFileList sets_;
};

QWidget* CreateKMLista(QWidget* owner);

} // namespace stocklists
