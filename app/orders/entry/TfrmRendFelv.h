// "Rendelés felvétel" / "Ajánlat felvétel": the compact entry of a customer
// order (qualification 7) or offer (23) with its customer, fulfilment date,
// the customer's own order number and an item grid of article, quantity,
// net price, VAT rate and values. "&Rendben" on the items page saves the
// filled rows as a type-10 voucher through the voucher saver; a refused
// save keeps the window and what was typed.
#pragma once

#include "app/orders/entry/rules/OrderEntry.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QDialog>

#include <memory>

class QLabel;
class QTabWidget;
class TSuperGrid;
class TSuperIO;
class TTopMan;
class TXButton;

namespace picklists {
class TCodePick;
}

namespace orders {

class TfrmRendUgyfel;

class TfrmRendFelv : public QDialog {
    Q_OBJECT
public:
    enum { ColCikk = 0, ColNev, ColMenny, ColMe, ColAr, ColAfa, ColErtek, ColBrutto, ColMegj, ColumnCount };

    // The tables are the opener's.
    TfrmRendFelv(QWidget* owner, TTopMan& man);
    ~TfrmRendFelv() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TSFejlec = nullptr;
    QWidget* TSTetelek = nullptr;
    TSuperIO* SioUgyfel = nullptr;
    TSuperIO* TeljesitesIO = nullptr;
    TSuperIO* Rszam = nullptr;
    TXButton* XButton1 = nullptr;
    TSuperGrid* SgTetelek = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon1 = nullptr;
    TXButton* BtnLista1 = nullptr;
    TXButton* btnUj = nullptr;
    TXButton* btnTorol = nullptr;

    // 7 an order, any other value an offer.
    void SetMode(uint8_t mode);
    uint8_t Mode() const { return mode_; }
    // 0 a new voucher; else the stored header's position and image.
    void SetEditPosition(int32_t position);
    void SetEditedHeader(const vouchers::THeader& header);
    void SetPartner(const QByteArray& code);
    bool CheckPartner();
    // The stored rows of the header into the grid.
    void LoadItems(const vouchers::THeader& header);

    bool SioUgyfelExit();
    bool SgTetelekCellExit(int col, int row);
    void SgTetelekCellEnter(int col, int row);
    bool SgTetelekNewBegin(int col, int row);
    void btnUjClick();
    void btnTorolClick();
    void BtnLista1Click();
    void XButton1Click();
    // True when the voucher was saved (and the window closed).
    bool BtnRendbenClick();
    // The voucher last saved.
    const vouchers::THeader& Saved() const { return saved_; }
    // The grid's rows as numbers.
    std::vector<TEntryRow> Rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWidgets();
    void BuildGrid();
    void PageControl1Change();
    bool CheckArticle(const QString& code);
    bool ReadArticle(const QByteArray& code, schema::CTORZS_Record& article);
    void TakeArticle(const QByteArray& record);
    void WriteRow(int row, const TEntryRow& values);
    TEntryRow RowOf(int row) const;
    double Cell(int col, int row) const;
    bool SaveVoucher(const std::vector<TEntryRow>& rows);

    TTopMan& man_;
    uint8_t mode_ = kEntryOrder;
    int32_t editPosition_ = 0;
    vouchers::THeader edited_{};
    vouchers::THeader saved_{};
    schema::UGYFEL_Record partner_{};
    schema::MOZGAS_Record movement_{};
    int enteredRow_ = -1;
    QString enteredText_;
    int quantityDecimals_ = 0;
    int priceDecimals_ = 0;
    picklists::TCodePick* partnerPick_ = nullptr;
    picklists::TCodePick* articlePick_ = nullptr;
    TfrmRendUgyfel* info_ = nullptr;
};

// The entry of a new order, or with offer of an offer, for the partner
// (its code; empty: the user types one) over tables of its own; true when
// it was saved. The program registers it as the order entry's opener (Openers.h).
bool EnterNewOrder(QWidget* owner, bool offer, const QByteArray& partner);
// The entry of the stored order or offer of the voucher's key over the
// tables of man, in the mode of its qualification; true when it was saved.
bool ChangeOrder(QWidget* owner, TTopMan& man, const vouchers::THeader& voucher);

} // namespace orders
