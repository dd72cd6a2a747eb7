// "Export Ár": the export price of a costing row in the currencies of the
// article's customers. The sheet lists from row 2 the customers that have
// a price line for the article, each with its currency, buying rate of the
// day and the price in that currency; "&Lista" puts a partner with a
// currency into the one selected row; "&Feldolgozás" closes the form to
// write the selected rows' prices, "&Pardon" to write nothing.
#pragma once

#include "app/managers/itemmanager/ItemCosting.h"

#include <QDialog>

#include <memory>

class TF1Book6;
class TSheetView;
class TTopMan;
class TUgyfLis;
class TXButton;

class TExportForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFirstRow = 2;
    enum TExportColumn : int { ecPartner = 1, ecName = 2, ecCurrency = 3, ecRate = 4, ecPrice = 5 };

    // The article's customers at the export price (home currency), read
    // through the opener's tables. A currency without a rate is named once.
    TExportForm(QWidget* owner, TTopMan& tables, const char (&article)[8], double exportPrice);
    ~TExportForm() override;

    // The rows to write: column A filled, the price cell selected and a
    // price there (a currency without a rate has none).
    std::vector<itemmanager::TExportPrice> ChosenPrices() const;

    TF1Book6& Book() { return *book_; }
    TSheetView* ExportSheet = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnFeldolgozas = nullptr;
    TXButton* BtnPardon = nullptr;

    // "&Lista": the partner list; its choice goes into the one selected row.
    void BtnListaClick();
    // Puts the partner into the row as the customer rows are shown; false
    // when its currency has no rate (named, the row then shows no price).
    bool PutPartner(int row, const schema::UGYFEL_Record& partner);

private:
    void PutRow(int row, const itemmanager::TExportRow& line);

    TTopMan& tables_;
    double exportPrice_;
    std::unique_ptr<TF1Book6> book_;
    TUgyfLis* partnerList_ = nullptr;  // owned by the form
    schema::UGYFEL_Record chosen_{};
};
