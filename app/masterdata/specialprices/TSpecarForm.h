// The special prices of every sellable article in one grid (ERT01), one
// article a row: code, name, "*" for an article with a SPECAR record, and
// its eight prices. A row is written when the selection leaves it and when
// the window is closed with "&Rendben"; the row entered shows its stored
// prices again, and the status bar its list price.
#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QLabel;
class TSuperGrid;
class TTopFile;
class TXButton;

class TSpecarForm : public QDialog {
    Q_OBJECT
public:
    enum { ColCode = 0, ColName = 1, ColStar = 2, ColFirstPrice = 3, ColumnCount = 11 };

    // ctorzs and specar are the parameter dialog's files (not owned);
    // keyNumber the article order (0 code, 1 name).
    TSpecarForm(QWidget* owner, TTopFile* ctorzs, TTopFile* specar, uint8_t keyNumber, bool allArticles);

    TSuperGrid* Grid = nullptr;
    QLabel* StatusPanel = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnRendben = nullptr;

    // Fills the grid (run when shown).
    void Fill();
    // The selection moves from one row to another.
    void RowChanged(int fromRow, int toRow);
    // Selects the first row whose code (order by code) or name (order by
    // name) begins with text; false when none does.
    bool FindRow(const QString& text);
    // "&Keres": the search dialog of the order, then FindRow.
    void BtnKeresClick();
    // Writes the selected row, then closes.
    void BtnRendbenClick();
    QString SearchText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Writes the row when its prices differ from what they were when the
    // cursor came to it.
    void WriteRow(int row);
    void RefreshRow(int row);
    void ShowListPrice(int row);
    QString PriceText(float price) const;
    QStringList PriceCells(int row) const;

    TTopFile* ctorzs_;
    TTopFile* specar_;
    uint8_t keyNumber_;
    bool allArticles_;
    QStringList headers_;
    int decimals_ = 2;
    int currentRow_ = -1;
    QStringList enteredPrices_;  // the current row's price cells as it was entered
    bool filling_ = false;
};
