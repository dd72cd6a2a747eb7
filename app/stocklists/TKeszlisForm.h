// "Aktuális készlet raktáranként" (FKV22): the stock of a code range in each
// warehouse of a set, from the stock rows or from the stock cards of a
// period; "Raktárkeresés" writes the set of the warehouses holding an
// article. The sheet is TCurrentStockSheet.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/vouchers/procedures/WarehouseLists.h"

class QComboBox;
class TSuperIO;

namespace stocklists {

class TKeszlisForm : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TKeszlisForm(QWidget* owner);
    ~TKeszlisForm() override;

    TSuperIO* cikktol;
    TSuperIO* cikkig;
    TSuperIO* CikkGyujto;
    QComboBox* RaktarPar;
    TSuperIO* TolDatum;
    TSuperIO* IgDatum;
    TXButton* MnuCreateElis;

    // The switches of CheckGroup in their order.
    enum TSwitch { Foglalt = 0, KeszletChk = 1, MinuszKeszlet = 2 };

    bool ArticleExit(TSuperIO* field);
    // "Raktárkeresés": the dialog, then the sets again with its article.
    void MnuCreateElisClick();
    // The warehouse sets again; false (with the message) when there is none.
    bool FillWarehouseSets();

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    void DatesFollowCardMode();

    TTopMan* man_ = nullptr;
    vouchers::TParFileList sets_;
};

QWidget* CreateKeszlisForm(QWidget* owner);

} // namespace stocklists
