// "Cikk forgalom &2" of the partner manager: for a date range, the articles
// that came in from the partner ("Bevétel") and went out to it ("Kiadás")
// with quantity and value, and for a clicked article the partner's vouchers
// that moved it (ArticleTurnover.h). Computed when the window loads the page
// for a partner and whenever a date field is left.
#pragma once

#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/PartnerPage.h"

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TF1Form;
class TSuperIO;

namespace costs {
class TKltg;
}

class TCikkForgalom2Page : public TPartnerPage {
public:
    // The window's cost engine values the items; without one (its rules
    // could not be read) the lists stay empty. The date range starts as the
    // business year.
    TCikkForgalom2Page(const TPartnerManagerContext& context, costs::TKltg* costs, QWidget* parent);

    void LoadPartner(const schema::UGYFEL_Record& partner) override;
    void SetDateRange(const PackedDate& from, const PackedDate& to);
    articleturnover::TDateRange DateRange() const;

    // Fills both lists for the partner and the range.
    void CikkForgalom2();
    // The vouchers of the article of the row, +1 of "Bevétel", -1 of "Kiadás".
    void CikkPartnerList(QTreeWidgetItem* row, int direction);

    QSplitter* Panels;      // the lists | the breakdown; the window keeps the breakdown's height
    QSplitter* SidePanels;  // "Bevétel" | "Kiadás"; the window keeps the width of "Bevétel"
    TSuperIO* Cikk2DatTol;
    TSuperIO* Cikk2DatIg;
    QTreeWidget* XLVCbe;
    QTreeWidget* XLVCki;
    QTreeWidget* XLVCikkPartner;
    // "Bevételek nyomtatása", "Kiadások nyomtatása" (the lists' pop-up menus;
    // the window may show them too).
    QAction* BevetelPrint;
    QAction* KiadasPrint;

    // The list on a report sheet; the viewer shown.
    TF1Form* BevetelPrintClick();
    TF1Form* KiadasPrintClick();

private:
    bool DateExit(TSuperIO* field);
    void ShowSide(QTreeWidget* list, const articleturnover::TArticleTurnoverSide& side);
    TF1Form* Print(QTreeWidget* list);

    costs::TKltg* costs_;
    QByteArray partner_;
};
