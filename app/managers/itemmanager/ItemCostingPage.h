// "K&alkuláció": the last purchase and the catalogue price of the article
// above the costing sheet "KalkSheet"; the menu "&Kalkuláció" (the window
// shows it in its bar, the sheet as its pop-up menu) writes the selected
// domestic price into the article ("Belföldi ár") or the selected export
// price into the prices of chosen customers ("Export ár").
#pragma once

#include "app/managers/itemmanager/ItemCosting.h"
#include "app/managers/itemmanager/ItemPage.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TF1Book6;
class TSheetView;
class TTopFile;

namespace costs {
class TKltg;
}

class TItemCostingPage : public TItemPage {
    Q_OBJECT
public:
    // The files the price writes go through may be handed in; else the
    // page opens its own article file beside the list's and writes the
    // customer lines through the window's.
    TItemCostingPage(const TItemManagerContext& context, costs::TKltg& costs, QWidget* parent,
                     TTopFile* articles = nullptr, TTopFile* customerLines = nullptr);
    ~TItemCostingPage() override;

    // kalkulacio: the last purchase, the catalogue price and the sheet.
    void LoadArticle(const schema::CTORZS_Record& article) override;

    QMenu* CostingMenu() const { return menu_; }
    TF1Book6& Book() { return *book_; }
    // The cost percent of rows without a supplier line ("arvar.ini" SZK).
    double DefaultCostPercent() const { return defaultPercent_; }

    // "Belföldi ár": the one selected cell of column H into the article's
    // list price; any other selection does nothing. A failure is shown.
    void DomesticPriceClick();
    // "Export ár": the one selected cell of column I through the export
    // form into the chosen customers' prices; any other selection does
    // nothing. A failure is shown.
    void ExportPriceClick();

    QLineEdit* Utolso = nullptr;       // the last purchase's voucher
    QLineEdit* UtolsoDev = nullptr;    // its unit price in currency
    QLineEdit* UtolsoFt = nullptr;     // in home currency
    QLineEdit* UtolsoArany = nullptr;  // home over currency
    QLineEdit* Katalogus = nullptr;    // the catalogue price in the supplier's currency
    QLineEdit* KatalogusFt = nullptr;  // its home value
    QLineEdit* KHomdev = nullptr;      // the rate
    TSheetView* KalkSheet = nullptr;
    QAction* MnuBelfoldiAr = nullptr;
    QAction* MnuExportAr = nullptr;

private:
    void ShowLastPurchase(const itemmanager::TLastPurchase& last);
    void ShowCatalogue(const itemmanager::TCataloguePrice& catalogue);
    TTopFile& ArticleFile();
    TTopFile& CustomerLineFile();

    costs::TKltg& costs_;
    std::unique_ptr<TF1Book6> book_;
    QMenu* menu_ = nullptr;
    QLabel* utolsoDevPost_ = nullptr;
    QLabel* katalogusPost_ = nullptr;
    double defaultPercent_ = 0;
    TTopFile* articles_ = nullptr;
    TTopFile* customerLines_ = nullptr;
    schema::CTORZS_Record article_{};
    bool hasArticle_ = false;
};
