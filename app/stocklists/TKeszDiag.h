// "Készlet diagnózis" (KESZ16): the free stock of the chosen stocked
// articles forecast day by day from today to "Dátum:", against the
// requirement of the open customer orders exploded through the bills of
// materials; a sheet per day, each day's closing the next one's opening.
#pragma once

#include "app/stocklists/rules/StockDiagnosis.h"
#include "schema/records/CTORZS.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QProgressBar;
class QTreeWidget;
class TBtnLista;
class TBtnPardon;
class TBtnRendben;
class TCikkLista2;
class TF1Form;
class TRadioGroup;
class TSuperIO;
class TTopMan;

namespace stocklists {

class TMyF1Form;

class TKeszDiag : public QWidget {
    Q_OBJECT
public:
    explicit TKeszDiag(QWidget* owner);
    ~TKeszDiag() override;

    TRadioGroup* CikkTip;  // "Cikkcsoport", "Cikk"
    TSuperIO* Kezdetek;    // "A múlt:"
    QComboBox* rendelesek;  // "Rendelés:" no single order, then the tour orders
    TSuperIO* DatIg;       // "Dátum:"
    TSuperIO* Cikk;
    TRadioGroup* Elrendezes;  // "Dátum szerint", "Készlet változások"
    TRadioGroup* Rendeltip;   // "Visszaigazolt rendelés", "Összes rendelés"
    QTreeWidget* XLVtetel;    // the chosen order's items
    TBtnRendben* BtnFeldolgozas;
    TBtnLista* BtnLista;  // the article list, once each time Cikk is entered
    QProgressBar* ProcessBar;  // steps per article row of a sheet
    TBtnPardon* BtnPardon;

    // "&Feldolgozás": the sheet window of the run.
    TF1Form* Run();
    // The sheet window's requisition button: the typed quantities saved as
    // requisition vouchers; a refused save keeps them for another try.
    void CreateRequisitions();
    const TRequisitionTable& Requisitions() const { return requisitions_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillOrderList();
    void ShowOrderItems();
    void OpenArticleList();
    // A quantity typed into a day cell of the last stock-change sheet
    // window's opening stock becomes the requisition of that day and article.
    void WatchRequisitionEdits(TMyF1Form* sheets);
    void RequisitionTyped(TMyF1Form* sheets, int row, int col);

    TTopMan* man_;
    QStringList texts_;  // keszv16
    TRequisitionTable requisitions_;
    QPointer<TMyF1Form> requisitionSheets_;
    QString textBeforeEdit_;
    TCikkLista2* articleList_ = nullptr;
    schema::CTORZS_Record chosenArticle_{};
};

QWidget* CreateKeszDiag(QWidget* owner);

} // namespace stocklists
