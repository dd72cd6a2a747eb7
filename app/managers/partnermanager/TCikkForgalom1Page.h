// "Cikk forgalom &1" of the partner manager: the partner's sales (left) and
// purchases (right) of goods in the business year by job-number category
// (ArticleTurnover.h), a pair of columns and a total field per category and
// a grand total per side. Recomputed on every visit.
#pragma once

#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/PartnerPage.h"

#include <vector>

class QAction;
class QSplitter;
class QTreeWidget;
class QWidget;
class TF1Form;
class TSuperIO;

class TCikkForgalom1Page : public TPartnerPage {
public:
    // Window texts of the category columns and of the two prints.
    static constexpr int QuantityTextLine = 19;
    static constexpr int ValueTextLine = 20;
    static constexpr int SalesPrintLine = 21;
    static constexpr int PurchasesPrintLine = 22;

    TCikkForgalom1Page(const TPartnerManagerContext& context, QWidget* parent);

    // Reads the category file and builds the category columns and total
    // fields; once per window (the first load does it when the window did not).
    void CikkTabParLoad();
    void LoadPartner(const schema::UGYFEL_Record& partner) override;

    QSplitter* Panels;  // sales | purchases; the window keeps the sales width
    QTreeWidget* XLVElad;
    QTreeWidget* XLVesz;
    TSuperIO* OsszesKi;
    TSuperIO* OsszesBe;
    // "Nyomtatás" of each list (its pop-up menu; the window may show them too).
    QAction* MnuErtNyomtat;
    QAction* MnuSzallNyomtat;

    const std::vector<TSuperIO*>& SalesTotals() const { return salesTotals_; }
    const std::vector<TSuperIO*>& PurchaseTotals() const { return purchaseTotals_; }
    const articleturnover::TArticleCategories& Categories() const { return categories_; }

    // The list on a report sheet; the viewer shown.
    TF1Form* MnuErtNyomtatClick();
    TF1Form* MnuSzallNyomtatClick();

protected:
    bool event(QEvent* event) override;

private:
    struct TSide {
        QTreeWidget* List;
        QWidget* Box;
        std::vector<TSuperIO*>* Totals;
        TSuperIO* Grand;
    };
    TSide SideOf(articleturnover::TCategorySide side);
    void BuildSide(articleturnover::TCategorySide side);
    void ShowCategoryView(articleturnover::TCategorySide side, const articleturnover::TCategoryView& view);
    TF1Form* Print(QTreeWidget* list, int titleLine);

    QWidget* salesBox_;
    QWidget* purchaseBox_;
    std::vector<TSuperIO*> salesTotals_, purchaseTotals_;
    articleturnover::TArticleCategories categories_;
    bool categoriesLoaded_ = false;
    // The list a print came from, focused again when the window is next activated.
    QTreeWidget* refocus_ = nullptr;
};
