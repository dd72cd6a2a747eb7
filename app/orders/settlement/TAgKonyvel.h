// "Anyagkönyvelés, szállítólevél likvidálás" (RENV03): a supplier invoice
// settled against the incoming delivery notes it covers (rules/Settlement.h),
// the rows gathered per article and adjusted to the amount to settle, then
// posted, changed or reversed; the settled invoices listed by a worker.
#pragma once

#include "app/orders/settlement/rules/Settlement.h"
#include "base/containers/TXThread.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTabWidget;
class TBizfejLis;
class TBorvikaHeader;
class TBtnLista;
class TBtnModos;
class TBtnPardon;
class TBtnRendben;
class TBtnUj;
class TSuperIO;
class TTopFile;
class TTopMan;
class TXGrid;
class TXListView;

namespace vouchers {
class TTetelSave;
}

namespace settlement {

// The grid's row: what the window edits in place.
#pragma pack(push, 1)
struct TGridRow {
    char article[8];
    char name[40];
    float quantity;
    double value;
    float price;  // the unit-price column
    char unit[2];
    double currencyValue;
};
#pragma pack(pop)
static_assert(sizeof(TGridRow) == 74);

// Lists the settled invoices on a table manager of its own; the window
// takes them, with the partners' names, when the thread is done.
class TLezartThread : public TXThread {
    Q_OBJECT
public:
    using TXThread::TXThread;

    std::vector<TSettledEntry> Entries;

protected:
    void DoWork() override;
};

class TAgKonyvel : public QDialog {
    Q_OBJECT
public:
    explicit TAgKonyvel(QWidget* owner);
    ~TAgKonyvel() override;

    TBorvikaHeader* Header;
    TSuperIO* Szamla;
    TSuperIO* Osszeg;
    TSuperIO* Ertek;
    QTabWidget* Pages;
    TXGrid* Tetel;
    TXListView* SzlevLis;
    TXListView* Sztetel;
    TXListView* LezartLis;
    TXListView* XListViewSzlev;
    TBtnUj* BtnUj;
    TBtnModos* BtnModos;
    TBtnLista* BtnLista;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;
    QAction* MnuAtutalas;
    QAction* MnuKeszpenz;
    QAction* MnuAr;
    QAction* MnuErtek;
    QAction* MnuPart;
    QAction* MnuHomeDavCalc;
    QAction* MnuUnlikvid;

    int Mode() const { return mode_; }
    int InvoiceType() const { return invoiceType_; }
    // Waits for the listing of the settled invoices.
    void WaitForListing();

public slots:
    void BtnUjClick();
    void BtnModosClick();
    void BtnListaClick();
    void BtnRendbenClick();
    void BtnPardonClick();
    void MnuUnlikvidClick();
    void MnuPartClick();
    void MnuHomeDavCalcClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetInvoiceType(int type);
    bool SzamlaExit();
    void SzamlaPostLoad();
    void SzlevLisChange();
    void Gather();
    void ShowRows(const std::vector<TGatheredRow>& rows);
    std::vector<TGatheredRow> GridRows();
    void Rogzitheto();
    bool TetelMezoExit(int col, int row);
    void TetelMezoEnter(int col, int row);
    void TetelEnter();
    // Leaving the grid checks the only delivery note of the list.
    void TetelExit();
    void ClearInvoice();
    std::vector<THeader> CheckedNotes() const;
    void LezartLisSelectItem();
    bool SelectedSettlement(THeader& settlement) const;
    void AddSettled(const TSettledEntry& entry);
    void StartListing();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<TBizfejLis> invoiceList_;
    TTopFile* invoiceFile_ = nullptr;
    THeader pickedInvoice_{};
    QPointer<TLezartThread> listing_;  // frees itself when done
    QStringList captions_;
    TSettlementCode code_;
    bool codeUsable_ = false;
    THeader invoice_{};
    bool invoiceLoaded_ = false;
    TAmountToSettle amount_;
    std::vector<THeader> notes_;  // the delivery-note list's entries
    std::vector<TGatheredRow> gathered_;
    std::vector<TGridRow> rows_;
    THeader changing_{};
    int mode_ = 0;
    int invoiceType_ = 2;
    int editMode_ = 4;
    int partRow_ = -1;
};

QWidget* CreateAgKonyvel(QWidget* owner);

} // namespace settlement
