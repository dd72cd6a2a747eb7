// "Bank/Pénztár könyvelés": bank (FKV32B) and cash-desk (FKV32P) statements
// entered as vouchers. The header takes the statement number, date, account
// and the printed totals; the rows (one per statement line, each naming the
// invoice it pays) are entered in the grid; "&Rendben" posts them as the
// statement's vouchers. The "K&ivonat lista" page lists the posted
// statements, loaded by a thread of its own while the page is hidden.
#pragma once

#include "app/banking/statements/rules/StatementPosting.h"
#include "app/vouchers/VoucherImage.h"
#include "base/memory/TImemFile.h"
#include "base/tables/TTopMan.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QTabWidget;
class TBankSelect;
class TBordero;
class TBizfejLis;
class TIlstd;
class TLoadThread;
class TSuperIO;
class TXButton;
class TXGrid;

namespace vouchers {
class TTetelSave;
}

class TBPKivonat : public QMainWindow {
    Q_OBJECT
public:
    // Grid columns, in the order of the row fields.
    enum TColumn {
        ColType = 0, ColCode, ColDebit, ColCredit, ColArticle, ColRefType, ColRefNumber, ColRefDate, ColPartner,
        ColCurrency, ColRate, ColCurrencyAmount, ColAmount, ColJob, ColText, ColVatMarker, ColVatRate,
        ColumnCount
    };

    TBPKivonat(QWidget* owner, const banking::TStatementMode& mode);
    ~TBPKivonat() override;

    const banking::TStatementMode& Mode() const { return mode_; }
    const banking::TStatementAccounts& Accounts() const { return accounts_; }
    // The statement list has been loaded.
    bool ListLoaded() const { return listLoaded_; }
    TImemFile& StatementList() { return list_; }
    // 0 browsing, 1 entering a statement.
    int EntryFlag() const { return entry_; }
    double AllowedDifference = 0;

    QTabWidget* Pages = nullptr;
    QWidget* PageKarbantartas = nullptr;
    QWidget* PageLista = nullptr;
    TSuperIO* Kivonat = nullptr;
    TSuperIO* EvHoNap = nullptr;
    TSuperIO* FkvSzla = nullptr;
    TSuperIO* Jovair = nullptr;
    TSuperIO* Terhel = nullptr;
    TSuperIO* Jdec = nullptr;  // "Dec:" of the credit side
    TSuperIO* Tdec = nullptr;  // of the debit side
    TSuperIO* Jovairt = nullptr;
    TSuperIO* Terhelt = nullptr;
    TSuperIO* Jovairhato = nullptr;
    TSuperIO* Terhelheto = nullptr;
    // The statement's rate, captioned with its currency; shown while
    // currency handling is on.
    TSuperIO* DevizaIO = nullptr;
    // "Dev": checked while the statement is in a foreign currency; the booked
    // totals then sum the rows' currency amounts.
    QCheckBox* DCJovair = nullptr;
    QCheckBox* DCTerhel = nullptr;
    TXGrid* tetelek = nullptr;
    TIlstd* BankLista = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnTorol = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnBrutto = nullptr;
    TXButton* BtnPlusz = nullptr;
    TXButton* BtnMinusz = nullptr;
    QMenu* MenuFunkciok = nullptr;
    QAction* ActBankiEsemenyek = nullptr;
    QAction* ActElteres = nullptr;
    QAction* ActNyomtatas = nullptr;
    QAction* ActSzurtLista = nullptr;  // "Szűrt bizonylat lista", SYSTEM "banklista"

    QAction* ActBordero = nullptr;    // entry only
    QAction* ActNoteszlap = nullptr;
    QAction* ActMentes = nullptr;
    QAction* ActVisszatoltes = nullptr;
    QAction* ActKilepes = nullptr;
    QAction* ActIsmetles = nullptr;  // the rows' popup, Ctrl+R
    QAction* ActPenztar = nullptr;   // bank mode only

    void BtnUjClick();
    void BtnPardonClick();
    void BtnRendbenClick();
    void BtnBruttoClick();
    // "Ismétlés": the row being entered takes every cell of the row above.
    void IsmetlesClick();
    // "Banki események": the chosen event's type and movement code go into
    // the row being entered, each checked as on leaving its cell.
    void BankiEsemenyekClick();
    void MentesClick();
    // "Kivonat nyomtatás" (TBPKivonatPrint.cpp): the sheet, shown modally.
    void PrintClick();
    void VisszatoltesClick();
    void ElteresClick();
    // "Pénztári művelet": the cash voucher of the current type-5 or type-6 row.
    void PenztarClick();
    // (TBPKivonatFunctions.cpp) "&Módosít" of a shown statement: the current
    // row's voucher in the voucher header window, then the totals again.
    void ModosClick();
    // "Borderó módosítás": the entered totals changed.
    void BorderoClick();
    // "Noteszlap": the notes page of the current row's voucher.
    void NoteszlapClick();

    // The header checks, run on leaving the fields; false keeps the focus.
    bool EvHoNapExit();
    bool FkvSzlaExit();

    // The rows of the grid as the block holds them after the last fill.
    std::vector<banking::TStatementRow> GridRows();
    // Booked totals over the grid's rows; enables "&Rendben" when both agree
    // with the entered totals within the allowed difference.
    void Konyveltolt();

    // The statement's currency (blank: the home one) and the rate in use.
    const QByteArray& StatementCurrency() const { return currency_; }
    double CurrentRate() const { return rate_; }
    // The next type-5 or type-6 row that moves an invoice takes this
    // currency amount without asking (the matching table's rows).
    void TakeTransferAmount(std::optional<double> amount) { transferAmount_ = amount; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildHeader(QWidget* page);
    void BuildMenu();
    void ThreadDone();
    // The "K&ivonat lista" tab, hidden while the list loads or rows are entered.
    void ShowListTab(bool visible);
    // Stops a running load and waits for it.
    void StopLoading();
    void EndBusyCursor();
    // Browsing (0) or entry (1): what is enabled, the rows shown.
    void FormOut(int entry);
    void StartRowEntry();
    void ClearHeader();
    banking::TStatementHeader CurrentHeader() const;
    QByteArray CurrentKey() const;
    // Shows the list's current entry and its rows, read only.
    void ShowEntry(const banking::TStatementEntry& entry);
    // Rows are being entered: the grid is open for editing.
    bool RowEntry() const;
    // A voucher chosen in the invoice list goes into its row.
    void TakeInvoiceChoice();
    void BindGrid(int count, bool editable);
    // After a posting: the statement joins the list.
    void AddPostedStatement(const std::vector<banking::TStatementRow>& rows);
    // The registry value named after the window: placement and allowed difference.
    void LoadPlacement();
    void SavePlacement();

    // The voucher header of the current row of a posted statement.
    bool RowVoucherHeader(vouchers::THeader& header);

    // Row entry (TBPKivonatRows.cpp).
    void WireGrid();
    void NewRow(int row);
    bool RowEnd(int row);
    bool CellExit(int col, int row);
    bool CheckCell(int col, int row);
    // The focus goes to "&Rendben" or "&Pardon" from the row being added, still empty.
    bool LeavingEmptyRowForButtons(int row) const;
    bool VoucherTypeExit(int row);
    bool MovementCodeExit(int row);
    bool ReferenceExit(int row);
    void OpenPickList(int col, int row);
    // The row settles on its partner account: the credit account when the
    // debit one is the bank's.
    QByteArray SettlementAccount(int row);
    // The invoice's open amount for the row the list was opened from.
    double ListedInvoiceOpen(const vouchers::THeader& invoice);
    // The invoice list's status bar: the invoice's open amount in its currency.
    void ShowInvoiceOpen(const vouchers::THeader& invoice);
    // The invoice list's state image: 9 settled, 8 partly paid, else 4.
    int InvoiceIcon(const vouchers::THeader& invoice);
    // The article cell names a valid stored article; leaving it empty
    // passes, ending the row with it empty does not.
    bool ArticleExit(int row, bool atRowEnd);

    // The row's other checks (TBPKivonatChecks.cpp); each passes an empty cell.
    // The movement code's accounts; false without a stored code.
    bool ReadMovement(int row, QByteArray& debit, QByteArray& credit);
    // A postable account beginning with the code's account of its side; at
    // the row's end also the job number the account asks for.
    bool AccountExit(int col, int row, bool atRowEnd);
    bool JobNumberExit(int row);
    // A missing partner is offered for creation when leaving the cell.
    bool PartnerExit(int row, bool offerCreation);
    // The row books the statement's account and a bank account.
    bool StatementAccountOfRow(int row);
    // A type-5 or type-6 row's invoice moves into its text with the currency
    // amount the user confirms; "&Pardon" keeps the row open.
    bool TransferExit(int row);
    // The row's invoice (reference) or the voucher it was posted in.
    bool ReadRowVoucher(const banking::TStatementRow& row, bool reference, vouchers::THeader& header);
    // VAT rows (TBPKivonatVat.cpp). The code is one of the mode's VAT
    // movement codes: of the bank's receipt and payment lists, or the cash desk's.
    bool IsVatCode(uint16_t code) const;
    // The VAT of the row above on the VAT article, with its partner and
    // reference; nothing more on the first row or at a rate of 0.
    void FillVatRow(int row, uint16_t code);
    // The row's type, article and code make it an advance row.
    bool IsAdvanceRow(int row);
    // The row above is an advance row (none above: a blank article on 255).
    bool FollowsAdvanceRow(int row);
    // A row paying an advance invoice: the advance code of its type and
    // currency with its accounts, the invoice's article and VAT rate, and
    // the invoice named in the text.
    void TakeAdvanceInvoice(int row, const vouchers::THeader& invoice);
    // The VAT of the advance paid in the row: held in the amount for a home
    // partner, on top of it for an EU one, none otherwise.
    double AdvanceVat(int previous, double rate);
    // "Dec:": the side's fields take its number of decimals.
    void SetSideDecimals(bool credit, int decimals);
    // Types 3 and 5 take the credit side's decimals, 4 and 6 the debit
    // side's, the others SYSTEM "kpkerekit".
    int RowDecimals(int row) const;
    // Currency handling (TBPKivonatCurrency.cpp): SYSTEM "bankdev" and the
    // currency module.
    bool CurrencyOn() const;
    QByteArray HomeCurrency() const;
    // The rate field and the currency columns shown only while it is on.
    void SetDeviza();
    // The caption of the rate field and the "Dev" boxes.
    void SetStatementCurrency(const QByteArray& currency);
    void SetRate(double rate);
    // "Számla:" brings its currency and the statement date's middle rate.
    bool AccountCurrencyExit(const QByteArray& account);
    // The default bank's rate of the kind on the statement date; 1 and
    // listed false without one.
    double RateOn(char kind, const QByteArray& currency, bool* listed);
    QByteArray RowCurrency(int row) const;
    // A new row's currency and rate: the statement's, then the row above's.
    void NewRowCurrency(int row);
    // The rate of the row's type for its currency.
    void RowRate(int row);
    // An account kept in a currency brings it to a statement still without
    // one; another currency than the statement's is refused.
    bool AccountCurrencyOfRow(int row, const QByteArray& account);
    // The currency amount gives the home amount at the rate.
    bool CurrencyAmountExit(int row);
    void RateExit(int row);
    // The plus and minus buttons: the row's amount by one unit.
    void StepAmount(int step);
    // The open cell editor shows its cell's text after a cell was set.
    void ShowCellInEditor();

    banking::TStatementMode mode_;
    banking::TStatementAccounts accounts_;
    TTopMan man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    TImemFile list_;
    QPointer<TLoadThread> thread_;
    bool listLoaded_ = false;
    bool busyCursor_ = false;
    bool shown_ = false;
    int entry_ = 0;
    bool posted_ = false;
    double enteredCredit_ = 0, enteredDebit_ = 0;
    std::vector<banking::TStatementRow> rows_;
    banking::TStatementEntry listEntry_{};
    TBizfejLis* invoiceList_ = nullptr;
    TBankSelect* bankSelect_ = nullptr;
    TBordero* bordero_ = nullptr;
    TTopFile* invoiceReader_ = nullptr;  // BIZFEJ beside the list's own cursor
    vouchers::THeader pickedInvoice_{};
    int pickRow_ = -1;
    QByteArray currency_;
    double rate_ = 1;
    bool historyRate_ = false;
    int refusedArticleRow_ = -1;  // the last row end refused this row's article  // the row's account is kept at its booked rate
    std::optional<double> transferAmount_;
};
