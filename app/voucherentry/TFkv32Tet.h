// The voucher item window: the item rows of the voucher of its header
// window, edited in place in a 24-column grid, with the voucher's gross,
// net and VAT totals below. The header window makes it once and keeps it;
// the item window hands control back when it closes.
//
// The row checks, prices and totals, the posting and the tools of the menus
// are not built here: their commands do nothing yet.
#pragma once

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
    // Called when the window closes, after the rows were written back.
    std::function<void()> OnClosed;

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
    bool NewRowEnds(int col, int row);
    void tetelekPardon();
    void BtnRendbenClick();
    void SavePlacement();
    void LoadPlacement();

    TBizfejForm* header_;
    bool changed_ = false;
    bool closing_ = false;
    bool placed_ = false;
};
