// "Ké&szletek": the article's stock card once per warehouse holding it, a
// sheet each in the book "F1Karton" named by the warehouse and its stock,
// over the period of "Datum:". The card runs here, on the window's thread,
// with the window's site letter as its parameter, over record files of its
// own: the article list's file keeps its position. The sheets are only read.
#pragma once

#include "app/managers/itemmanager/ItemPage.h"
#include "app/managers/itemmanager/ItemStockSheets.h"
#include "base/sheet/TF1Book6.h"

#include <memory>

class TSheetView;
class TSuperIO;
class TTopMan;

class TItemStockPage : public TItemPage {
    Q_OBJECT
public:
    TItemStockPage(const TItemManagerContext& context, QWidget* parent);
    ~TItemStockPage() override;

    // Keszletek: the sheets of the article; a failed card is told, the
    // sheets written before it stay.
    void LoadArticle(const schema::CTORZS_Record& article) override;

    TF1Book6& Book() { return book_; }
    const itemmanager::TStockSheets& Sheets() const { return sheets_; }

    TSuperIO* KartonDatTol = nullptr;
    TSuperIO* KartonDatIg = nullptr;
    TSheetView* F1Karton = nullptr;

private:
    // The card's files (the stock card's data module).
    std::unique_ptr<TTopMan> cardTables_;
    TF1Book6 book_;
    itemmanager::TStockSheets sheets_;
};
