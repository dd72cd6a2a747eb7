// "Cikk átminősítése" (ATMIN): the stock of a warehouse ("Raktár:") turned
// from one article into another: per row of sgCikk the new article (F6
// "&Lista..." or typed), the quantity and the unit value; "&Rendben" (F10)
// writes the vouchers (TReclassification), shows the pairing sheet and
// reloads the stock.
#pragma once

#include "app/picklists/common/TopSL.h"
#include "app/stockvaluation/rules/Reclassification.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QTableWidget;
class TF1Form;
class TSuperIO;
class TTopMan;
class TXButton;

namespace stockvaluation {

class TfrmCikkAtminosites : public QDialog {
    Q_OBJECT
public:
    enum { cFrom, cFromName, cTo, cToName, cQuantity, cValue, cColumns };

    // Raises EBorvikaException for a missing setting: the window does not open.
    explicit TfrmCikkAtminosites(QWidget* owner);
    ~TfrmCikkAtminosites() override;

    TSuperIO* ioRaktar;
    QLabel* RaktarNev;
    QTableWidget* sgCikk;
    TXButton* BtnLista;
    TXButton* BtnTorles;
    TXButton* BtnKeres;
    TXButton* BtnRendben;
    TXButton* BtnPardon;

    // Checks and takes the typed warehouse when it changed; false when it
    // was refused.
    bool ioRaktarExit();
    void LoadWarehouseStock();
    // Sets B of the row, or clears it for an empty code; false for an
    // unknown article (told).
    bool SetNewArticle(const QString& code, int row);
    // The first data row from the top whose cell of the column holds the
    // text; -1 when none.
    int FindInColumn(int col, const QString& text) const;
    std::vector<TReclassLine> CollectLines() const;
    // "&Rendben": false when nothing was written.
    bool RunReclassification();
    TF1Form* PairingSheet() const;
    int Loads() const { return loads_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ListClick();
    void SearchClick();
    void UpdateActions();
    bool GridActive() const;

    std::unique_ptr<TTopMan> man_;
    TReclassSettings settings_;
    QByteArray warehouse_;
    QString lastWarehouseText_;
    QString warehouseName_;
    QPointer<QWidget> lastActive_;
    std::unique_ptr<TUgyfelSegedLista> partnerList_;
    std::unique_ptr<TCikkSegedLista> articleList_;
    QPointer<TF1Form> sheet_;
    int loads_ = 0;
};

QWidget* CreateCikkAtminosites(QWidget* owner);

} // namespace stockvaluation
