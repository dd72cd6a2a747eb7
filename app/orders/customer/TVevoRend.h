// "Vevői rendelések" (ERTV04): the customer orders (type 10). The list page
// shows the orders (blue when no longer open); the maintenance page shows
// one with its rows. A new order takes two presses of "&Uj": the first
// clears the header, the second (with a known partner and a fulfilment
// date) opens the rows. "&Rendben" saves through the voucher saver with
// each row's own delivery date; the job-number plug-in, when present, gives
// every row the job number of the order's number. An order taken into
// procurement (stat 2 and above) is shown read-only and may only get a new
// fulfilment date ("Teljesítés dátum"), which its delivery notes take too.
#pragma once

#include "app/orders/customer/rules/CustomerOrders.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QTreeWidget;
class TSuperIO;
class TTopMan;
class TXButton;
class TXGrid;

namespace picklists {
class TCodePick;
}

namespace vouchers {
class TOrderFulfilment;
class TTetelSave;
}

namespace orders {

class TVevoRend : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum {
        ColMuszam = 0, ColDeviza, ColArfolyam, ColCikk, ColNev, ColVaria, ColMenny, ColMe, ColEgysegar,
        ColDevertek, ColErtek, ColDatum, ColSzoveg, ColumnCount
    };

    explicit TVevoRend(QWidget* owner);
    ~TVevoRend() override;

    QTabWidget* XPageControl = nullptr;
    QTreeWidget* RendLista = nullptr;
    QGroupBox* GroupRendeles = nullptr;
    TSuperIO* SioPartner = nullptr;
    TSuperIO* SioRendszam = nullptr;
    TSuperIO* SioTeljesites = nullptr;
    QComboBox* Telephely = nullptr;
    QLabel* Nev = nullptr;
    QLabel* Cim1 = nullptr;
    QLabel* Cim2 = nullptr;
    QListWidget* CikkLis = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnPardon = nullptr;
    // The partner pick list of "Partner:".
    TXButton* BtnLista = nullptr;
    TXGrid* XGrid = nullptr;
    // The rows' pick lists (F6): article, job number, currency and variant.
    TXButton* BtnTetLista = nullptr;
    TXButton* BtnTetUj = nullptr;
    TXButton* BtnTetModos = nullptr;
    TXButton* BtnTetTorol = nullptr;
    TXButton* BtnTetPardon = nullptr;
    TXButton* BtnRendben = nullptr;
    QAction* MnuDeviza = nullptr;
    QAction* MnuTeljDatum = nullptr;
    QAction* MnuNyomtatas = nullptr;
    // Order and offer entry and the distribution from stock, over the
    // window's tables (TVevoRendEntry.cpp).
    QAction* MnuRendFelv = nullptr;
    QAction* MnuAjanlatFelv = nullptr;
    QAction* MnuRendModos = nullptr;
    QAction* MnuAjanlatModos = nullptr;
    QAction* MnuElosztas = nullptr;
    QAction* MnuElokeszites = nullptr;
    // The units of the article just read (SYSTEM "mennyi"), the popup of
    // the quantity column.
    QMenu* MennyMnu = nullptr;

    // Set when the order movement code or its accounts failed the start
    // check: the window closes as it is shown.
    bool StartFailed() const { return startFailed_; }
    bool Inserting() const { return insert_; }
    bool ReadOnly() const { return readOnly_; }
    const vouchers::THeader& Header() const { return header_; }
    int ItemCount() const { return count_; }
    const vouchers::TItems& Items() const { return *items_; }

    void BtnUjClick();
    // Saves the order; false when the saver refused it (the window keeps
    // what was typed).
    bool BtnRendbenClick();
    // To the maintenance page with the order of the list's current row.
    void OpenCurrentOrder();
    void ShowList();
    // "Nyomtatás" (Ctrl+F4): the stored order into the print form; false
    // for an order not yet saved.
    bool PrintOrder();
    // The entry window of mode 7 (order) or 23 (offer), new or on the list's
    // current voucher of that qualification; true when it saved.
    bool OpenEntry(uint8_t mode, bool edit);
    // "Raktár feltöltés" in mode 2 (after the period prompt) or 3.
    void OpenStockFill(uint8_t mode);
    // "Teljesítés dátum" with the date the dialog gave.
    bool ChangeFulfilmentDate(const PackedDate& date);
    // Grid cell rules (TVevoRendGrid.cpp).
    bool CellExit(int col, int row);
    void CellEnter(int col, int row);
    // The pick list of the row's cell (TVevoRendPicks.cpp).
    void ListaClick(int col, int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWidgets();
    void BuildGrid();
    void StartChecks();
    void FillList();
    void ListRowChanged();
    void InsertSet();
    void InsertAble();
    bool PartnerExit();
    bool ReadPartner(const QByteArray& code);
    void ShowPartner();
    void RendelLoad();
    void ShowRows(bool editable);
    void EnterGrid();
    void SetHeaderEnabled(bool enabled);
    // The order number as the caption of "Rendelés".
    void ShowOrderNumber();
    void SetDevizaShown(bool shown);
    void AskFulfilmentDate();
    void BuildEntryActions(QMenu* functions);
    void BuildPicks();
    // The article's variants to choose from; the chosen number into the cell.
    void PickVariant(int row);
    TOrderFields HeaderFields() const;
    // Saving (TVevoRendSave.cpp).
    bool SaveRows(int count);
    void InstallSaveHooks();
    // Grid helpers (TVevoRendGrid.cpp).
    void BeginRow(int row);
    bool RowAcceptable(int row);
    bool ArticleExit(int row);
    bool ReadArticle(const QByteArray& code);
    void MennyMnuLoad();
    double CellNumber(int col, int row) const;
    void SetCellNumber(int col, int row, double value, int decimals);

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<vouchers::TOrderFulfilment> fulfilment_;
    std::unique_ptr<vouchers::TItems> items_;
    vouchers::THeader header_{};
    vouchers::THeader before_{};
    int32_t position_ = 0;
    int count_ = 0;
    bool insert_ = false;
    bool readOnly_ = false;
    bool startFailed_ = false;
    bool filling_ = false;
    schema::UGYFEL_Record partner_{};
    bool partnerRead_ = false;
    schema::MOZGAS_Record movement_{};
    schema::CTORZS_Record article_{};
    QByteArray jobNumber_;
    picklists::TCodePick* partnerPick_ = nullptr;
    picklists::TCodePick* articlePick_ = nullptr;
    picklists::TCodePick* jobPick_ = nullptr;
    // The row a pick list was opened for.
    int pickRow_ = 0;
};

QWidget* CreateVevoRend(QWidget* owner);

} // namespace orders
