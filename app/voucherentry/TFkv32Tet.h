// The voucher item window: the item rows of the voucher of its header
// window, edited in place in a 24-column grid, with the voucher's gross,
// net and VAT totals below. The header window makes it once and keeps it;
// the item window hands control back when it closes.
//
// Rows are typed cell by cell: a cell is checked and completed when it is
// left, a row when it is closed (SorEllenor), and "&Könyvel" checks every
// row again and hands the voucher to the header window, which saves it.
// Prices, discounts, units, serial numbers and the tools of the menus are
// not built here: those commands do nothing yet.
#pragma once

#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/MovementAccounts.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TBizfejForm;
class TXButton;
class TXGrid;

class TFkv32Tet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 24;
    static constexpr int kWarnRows = 250;
    static constexpr int kPlacementSize = 78;

    explicit TFkv32Tet(TBizfejForm* owner);
    ~TFkv32Tet() override;

    // Set by the header window before each show.
    bool EditAllowed = false;       // the rows may be changed
    bool FirstActivation = false;   // take a pick list's choice over, post Enter
    // Grid columns of the row fields.
    enum TColumn {
        cKod = 1, cMozgasNev, cFk1, cFk2, cFk3, cFk4, cMuszam, cDeviza, cArfolyam, cCkod, cCikkNev, cVjel,
        cMenny, cEgysegar, cMe, cEngedmeny, cAfa, cDevertek, cErtek, cSzoveg, cTettip, cUgylet, cSzarmazas
    };

    TXGrid* tetelek = nullptr;
    QLabel* Brutto = nullptr;
    QLabel* netto = nullptr;
    QLabel* ado = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnBtto = nullptr;
    TXButton* AfaBtn = nullptr;
    TXButton* BtnPlusz = nullptr;
    TXButton* BtnMinusz = nullptr;
    QAction* Ujsor = nullptr;
    QAction* Modosit = nullptr;
    QAction* Segedlista = nullptr;
    QAction* Konyvel = nullptr;
    QAction* afasor = nullptr;
    QAction* Bruttszmts1 = nullptr;
    QMenu* KontirMenu1 = nullptr;  // "[KONTIR01]"
    QMenu* KontirMenu2 = nullptr;  // "[KONTIR02]"

    // True while rows were changed since the window was shown.
    bool Changed() const { return changed_; }

    // Row entry, in the order other windows override it.
    virtual bool SorEllenor(int row);
    virtual void BtnRendbenClick();
    virtual bool MozgasKezel(int row);
    virtual uint16_t AlapMozgas();
    virtual void ertek_tolt(int row);
    virtual void bruttotable();
    virtual void AfaBtnClick();
    void cikk_handler(int row, bool fromList, double discount);
    // Offers a new article of the typed code (the article card is not
    // built here: the row stays refused).
    virtual void NewCikk(int row);
    // Stock, permit, contract, location and price rules of a row, the job
    // number and rate checks, the account check of a cell: built with the
    // rules of the rows; here they pass.
    virtual bool szamlaell(int row, int col, char side);
    virtual bool muszamtest(int row);
    virtual bool EngedelyTest(int row);
    virtual bool SzerzodesTest(int row);
    virtual bool HelyTest(int row);
    virtual bool limitar(int row);
    virtual void KeszletTest(int row);
    virtual double ArKezel(int row);

    void tetelekFelvBegin(int row);
    void tetelekModosBegin(int row);
    void tetelekMezoEnter(int col, int row);
    bool tetelekMezoExit(int col, int row);
    bool tetelekFelvEnd(int row);
    bool tetelekModosEnd(int row);

    // The result of the posting: 1 post, 2 do not post.
    int GridResult = 0;
    bool Posted = false;
    schema::CTORZS_Record CurrentArticle{};
    schema::MOZGAS_Record CurrentMovement{};

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormActivate();
    void BuildMenus(QMenuBar* bar);
    void SetColumns();
    void SetReadOnly();
    void tetelekPardon();
    QString CellText(int col, int row) const;
    double CellNumber(int col, int row) const;
    void SetNumber(int col, int row, double value, int decimals);
    bool LoadArticle(int row, double& discount);
    // Warns of an advance row its parameters or its remark do not bear out.
    void CheckAdvanceRow(int row);
    void SetVariantTabStop();
    bool MovementEditable() const;
    bool OutgoingStockItem() const;
    int Direction() const;
    void RefillGrid();
    // Copies the grid into the header window's rows; the row count.
    void TakeRows();
    void SavePlacement();
    void LoadPlacement();

    TBizfejForm* header_;
    bool changed_ = false;
    bool closing_ = false;
    bool placed_ = false;
    bool rowPriced_ = false;
    bool checkingAll_ = false;  // "&Könyvel" checks every row
    bool productColumn_ = false;  // the variant column's tab stop as the window set it
    double currentRate_ = 0;
    vouchers::TMovementAccounts oldAccounts_{};
    schema::MUSZAM_Record job_{};
    QString oldQuantity_, oldPrice_;
    // The discount entries the row prices collect for the value tiers.
    vouchers::TDiscountEntries discountEntries_;
};
