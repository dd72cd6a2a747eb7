// "Pa&rtnerek": the article's suppliers and buyers in the "Dátum:" period,
// and below them the rows of the partner chosen, over the whole year file.
// Computed on every call while in front.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TSuperIO;

namespace costs {
class TKltg;
}

class TItemPartnersPage : public TItemPage {
    Q_OBJECT
public:
    TItemPartnersPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent);

    void LoadArticle(const schema::CTORZS_Record& article) override;

    TSuperIO* PartnerDatTol = nullptr;
    TSuperIO* PartnerDatIg = nullptr;
    QTreeWidget* LvBevetelek = nullptr;
    QTreeWidget* LvKiadasok = nullptr;
    QTreeWidget* LvPartnerCikk = nullptr;
    QAction* BevetelekNyomtatasa = nullptr;
    QAction* KiadasokNyomtatasa = nullptr;

    // Fills the detail list with the partner's rows of the direction.
    void ShowPartnerRows(QTreeWidgetItem* row, int direction);

private:
    void Recompute();
    bool DateExit(TSuperIO* field);
    void PrintSide(QTreeWidget& list);

    costs::TKltg& costs_;
    schema::CTORZS_Record article_{};
};
