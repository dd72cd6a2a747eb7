// "Készlet állapot" (KESZ15): the valued stock of a warehouse set at the
// end of a day. The sheets are TStockStateSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/procedures/WarehouseLists.h"

class QComboBox;
class TSuperIO;

namespace stocklists {

class TKeszAllapot : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszAllapot(QWidget* owner);
    ~TKeszAllapot() override;

    TSuperIO* Datum;
    QComboBox* RaktarPar;
    QComboBox* Keszletar;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    TTopMan* man_ = nullptr;
    vouchers::TParFileList sets_;
};

QWidget* CreateKeszAllapot(QWidget* owner);

} // namespace stocklists
