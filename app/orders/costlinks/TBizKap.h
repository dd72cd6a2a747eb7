// "Költségek ráosztása" (BIZKAP): the cost items of an other-cost invoice
// tied to the goods lines of material invoices, with the way the cost is
// spread (rules/CostLinks.h); the cost engine spreads the amounts. The
// dialog TKltgList lists the costs spread over one goods line.
#pragma once

#include "app/orders/costlinks/rules/CostLinks.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QToolButton;
class TBlstd;
class TBtnPardon;
class TBtnRendben;
class TImemFile;
class TSuperIO;
class TTopMan;
class TXButton;
class TXListView;

namespace costlinks {

class TBizKap : public QDialog {
    Q_OBJECT
public:
    TBizKap(QWidget* owner, std::unique_ptr<TImemFile> costArticles);
    ~TBizKap() override;

    QGroupBox* KltgGroup;
    TBlstd* FuvarLista;
    QComboBox* SortKltg;
    QToolButton* BtnSzuro;
    TSuperIO* FuvarBszam;
    TXListView* FuvarTet;
    QComboBox* Osztas;
    TBlstd* AnyagLista;
    QComboBox* SortAnyag;
    TBtnRendben* BtnRendbenAnyag;
    TSuperIO* AnyagBszam;
    TXListView* AnyagTet;
    TSuperIO* BizAzon;
    TXButton* BtnFeldolg1;
    TXButton* BtnFuvarUndo;
    TXButton* BtnTorol1;
    TBtnPardon* BtnPardon;
    QAction* MnuAll;
    QAction* MnuChange;
    QAction* MnuNone;
    QAction* MnuSelect;
    QAction* MnuKltg;

    // Positions the cost voucher list on the voucher and lists its cost
    // items; false when the voucher is not there.
    bool ShowCostVoucher(const uint8_t (&key)[vouchers::kVoucherKeyLength]);

public slots:
    void FuvarTetChange();
    void BtnRendbenAnyagClick();
    void BtnFeldolg1Click();
    void BtnFuvarUndoClick();
    void BtnTorol1Click();
    void MnuAllClick();
    void MnuNoneClick();
    void MnuChangeClick();
    void MnuSelectClick();
    void MnuKltgClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FuvarListaFilter(uint8_t phase);
    bool AnyagListaFilter(uint8_t phase);
    void ShowCostItems();
    void AddGoodsLine(const TItemLine& line, bool ticked);
    void AnyagTetChange();
    // The cost item whose links are shown; false when none is selected.
    bool SelectedCostItem(TItemKey& key) const;

    std::unique_ptr<TTopMan> costMan_, goodsMan_;
    std::unique_ptr<TImemFile> costArticles_;
    // The lists read their rows into these buffers.
    THeader costBuffer_{}, goodsBuffer_{};
    // The cost voucher whose items are listed; the material voucher whose
    // lines were listed last.
    THeader costHeader_{}, goodsHeader_{};
    int shownCostLine_ = -1;
    uint8_t defaultSpreading_ = 0;
    bool shown_ = false;
};

// The costs spread over one goods line; on "&Rendben" the chosen cost
// voucher's key.
class TKltgList : public QDialog {
    Q_OBJECT
public:
    TKltgList(QWidget* owner, TTopMan& goodsSide, const TItemKey& goodsLine);

    TXListView* XLV;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    // Valid after an accepted dialog.
    bool Chosen(uint8_t (&key)[vouchers::kVoucherKeyLength]) const;
};

// The window over the cost-article list of the user's parameter file; when
// the list cannot be read, its message and no window.
QWidget* CreateBizKap(QWidget* owner);

} // namespace costlinks
