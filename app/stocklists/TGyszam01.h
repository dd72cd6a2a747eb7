// "Gyáriszám követés" (GYSZ01): the articles with serial or batch rows, the
// codes of the current one with their stock per warehouse, the sums and the
// stock in the boxes, and the vouchers of the chosen code over every
// business year. "Lista" writes the batch card of the shown codes.
#pragma once

#include "app/stocklists/rules/SerialTracking.h"
#include "schema/records/CTORZS.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QComboBox;
class QTreeWidget;
class TBlstd;
class TF1Form;
class TTopMan;

namespace stocklists {

class TGyszam01 : public QMainWindow {
    Q_OBJECT
public:
    explicit TGyszam01(QWidget* owner);
    ~TGyszam01() override;

    TBlstd* CikkLis;
    QComboBox* Sorrend;
    QTreeWidget* XLVGyszam;
    QTreeWidget* XLVGyszamSum;
    QTreeWidget* XLVLocSum;
    QTreeWidget* BizListView;
    QAction* MnuLista;
    QAction* MnuMinden;
    QAction* MnuVan;
    QAction* MnuNincs;
    QAction* MnuTargyev;

    // The code lists of the article (the current one of the list).
    void ShowArticle(const schema::CTORZS_Record& article);
    // The vouchers of a row of XLVGyszam.
    void ShowVouchers(int row);
    // "Lista": the batch card; null when no code is shown.
    TF1Form* PrintCard();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void ChooseFilter(QAction* chosen);
    void RefillCodes();
    TSerialStockFilter Filter() const;
    QString KindText(uint8_t kind) const;

    TTopMan* man_;
    schema::CTORZS_Record buffer_{};
    schema::CTORZS_Record article_{};
    bool hasArticle_ = false;
    TSerialCodeLists lists_;
    QStringList texts_;  // GYSZ01: the kinds' texts
};

QWidget* CreateGyszam01(QWidget* owner);

} // namespace stocklists
