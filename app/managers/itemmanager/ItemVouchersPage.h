// "&Bizonylatok": the vouchers that move the article, sortable by any
// column, and the item lines of the voucher chosen in the columns of the
// "Tétel fejléc" dialog. Computed on every call while in front.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"
#include "app/managers/itemmanager/ItemManagerSettings.h"

#include <QList>

class QAction;
class QTreeWidget;
class TColumnsHeader;

class TItemVouchersPage : public TItemPage {
    Q_OBJECT
public:
    TItemVouchersPage(const TItemManagerContext& context, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    QTreeWidget* LvBizonylat = nullptr;
    QTreeWidget* LvTetel = nullptr;
    QAction* Nyomtat = nullptr;
    TColumnsHeader* Columns = nullptr;

    // "Minden tétel": every line of the voucher, from the next choice on.
    bool AllItems = false;

    // "Bizonylat tétel nézet ...": the item columns rebuilt when the dialog
    // closes with "&Rendben".
    void ChooseItemColumns();
    // The window's saved columns and "Minden tétel", and back.
    void RestoreItemColumns(const itemmanager::TItemManagerSettings& settings);
    void SaveItemColumns(itemmanager::TItemManagerSettings& settings) const;

    void ShowVoucherItems();

private:
    void BuildItemColumns();

    schema::CTORZS_Record article_{};
    QList<int> kinds_;
};
