// The cost breakdown of one article (keszw121), shown modally from the stock
// change analysis' viewer: the receipts that priced the issues with the
// vouchers behind the selected one, the issues with their cost and the
// totals. The filling is CostBreakdown's.
#pragma once

#include "app/costs/CostBreakdown.h"

#include <QDialog>

class QLineEdit;
class TTopMan;
class TXListView;

namespace costs {
class TKltg;
}

namespace stocklists {

class TKeszFel : public QDialog {
    Q_OBJECT
public:
    // The engine is bound to the table manager; dateText is the cut-off date.
    TKeszFel(QWidget* owner, TTopMan& man, costs::TKltg& engine, QString dateText);
    ~TKeszFel() override;

    TXListView* XLVBe;
    TXListView* XLVLiq;
    TXListView* XLVKi;
    QLineEdit* BeMeny;
    QLineEdit* BeErtek;
    QLineEdit* Ar;
    QLineEdit* KiMeny;
    QLineEdit* KiErtek;
    QLineEdit* Elabe;

    // elabemod: 0 FIFO, anything else weighted average.
    void SetValuation(std::uint8_t method) { fifo_ = method == 0; }
    void Merlegelt(const schema::CTORZS_Record& article, const QString& dateText);
    void FIFO(const schema::CTORZS_Record& article);
    // The cost of the issues the FIFO totals show as "ELÁBÉ:".
    void SetElabe(double value) { elabe_ = value; }
    // The receipts row became the current one.
    void XLVBeChange(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Show(costs::TCostBreakdown breakdown);
    static void Fill(TXListView& list, const std::vector<costs::TBreakdownRow>& rows);

    costs::TKltg& engine_;
    QString dateText_;
    costs::TCostBreakdown breakdown_;
    bool fifo_ = true;
    double elabe_ = 0;
    bool busy_ = false;
    int lastReceipt_ = -1;
};

} // namespace stocklists
