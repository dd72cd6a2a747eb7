// "Engedmény tételek": the ladder of a discount rule, at most 20 rows of
// limit, discount percent, gross and net price, edited in an item grid over
// the rule's row block. A percent gives the prices from the article's list
// price and VAT rate; a net price gives the percent. The value-limit kinds
// show no price columns. The columns are the list "engedmény tétel1" of the
// column descriptions.
#pragma once

#include "app/masterdata/discounts/DiscountKinds.h"
#include "app/masterdata/discounts/DiscountStore.h"

#include <QDialog>

#include <array>
#include <vector>

class TXButton;
class TXGrid;

class Tengtetel : public QDialog {
    Q_OBJECT
public:
    enum { ColHatar = 0, ColEngedm = 1, ColBrutto = 2, ColNetto = 3 };

    explicit Tengtetel(QWidget* owner);

    // The article's list price and VAT rate, the price decimals and whether
    // the price columns are hidden, then the rows; shown modally. True when
    // left with "&Rendben": rows then holds the grid's rows. Without the
    // column descriptions it says so and leaves the rows as they were.
    bool Edit(std::vector<discounts::TLadderRow>& rows, double listPrice, double vatRate, int decimals,
              bool hidePrices);
    // Loads the rows into the grid without showing it (Edit's first step).
    void Start(const std::vector<discounts::TLadderRow>& rows, double listPrice, double vatRate, int decimals,
               bool hidePrices);
    // The grid's data rows, an empty new last row left out.
    std::vector<discounts::TLadderRow> Rows();

    TXGrid* Grid = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnRendben = nullptr;

    // A new row; refused past kMaxLadderRows with a message.
    bool UjSor();
    // The prices of the row from its percent or its net price (leaving col).
    bool CellExit(int col, int row);
    void BtnRendbenClick();

private:
    bool RowBlank(int row) const;
    double CellValue(int col, int row) const;

    std::array<discounts::TLadderRow, discounts::kMaxLadderRows> block_{};
    double listPrice_ = 0;
    double vatRate_ = 0;
    int decimals_ = 2;
    bool hidePrices_ = false;
    bool filling_ = false;
    bool described_ = false;
};
