// "Raktár feltöltés": the open rows of the entered customer orders on a
// sheet, in mode 2 ("Rendelés elosztás") a proposal per row and warehouse
// delivered by "&Feldolgozás" as delivery notes, printed together, in mode 3
// ("Szállítói rendelés előkészítés") what each article still needs, saved
// as prepared purchase vouchers. Only the proposals may be typed.
#pragma once

#include "app/orders/entry/rules/Distribution.h"

#include <QDialog>

#include <memory>
#include <vector>

class TF1Book6;
class TSheetView;
class TTopMan;
class TXButton;

namespace orders {

class TfrmRendRakt : public QDialog {
    Q_OBJECT
public:
    enum TMode : uint8_t { Distribution = 2, Purchase = 3 };
    // Sheet rows: the column heads, then one row per proposal.
    static constexpr int kHeadRow = 1;
    static constexpr int kFirstRow = 2;
    static constexpr int kProposalCol = 8;

    TfrmRendRakt(QWidget* owner, TTopMan& man);
    ~TfrmRendRakt() override;

    TSheetView* F1Lista = nullptr;
    TXButton* BtnFeldolg1 = nullptr;
    TXButton* BtnPardon1 = nullptr;

    void SetMode(uint8_t mode) { mode_ = mode; }
    uint8_t Mode() const { return mode_; }
    void SetPeriod(const PackedDate& from, const PackedDate& to);
    void LoadSheet();
    TF1Book6& Book() { return *book_; }

    // A proposal typed into the cell: the free stock passes down (mode 2).
    void F1ListaEndEdit(int row, int col);
    // Saves the proposals and closes; true when every voucher was saved.
    bool BtnFeldolg1Click();
    // The vouchers the last processing saved.
    const std::vector<vouchers::THeader>& Saved() const { return saved_; }

private:
    void WriteDistributionRow(int row, const TDistributionRow& line);
    void WritePurchaseRow(int row, const TPurchaseRow& line);
    void PrintNotes();

    TTopMan& man_;
    uint8_t mode_ = Distribution;
    PackedDate from_{}, to_{};
    std::unique_ptr<TF1Book6> book_;
    std::vector<TDistributionRow> distribution_;
    std::vector<TPurchaseRow> purchase_;
    std::vector<vouchers::THeader> saved_;
};

// "Raktár feltöltés" in the mode titled caption over the tables of man: for
// the distribution the fulfilment period is asked first, from the business
// year's first to its last day. True when it processed. The program
// registers it, over tables of its own, as the stock fill's opener
// (Openers.h).
bool RunStockFill(QWidget* owner, TTopMan& man, uint8_t mode, const QString& caption);

} // namespace orders
