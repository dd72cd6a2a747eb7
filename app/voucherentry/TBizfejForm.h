// The voucher header window ("FKV32"): one voucher header of any of the
// fifteen types, shown in two tabs of fields, browsed with the spin button
// and handed to the item window for its rows. The window works with one of
// the user's parameter sets ("&Karbantartó").
//
// Its own operations are virtual, in the order other windows override them;
// the ones the header check, the save and the menu commands fill do
// nothing here yet (or pass). Callers that open it on a header set
// OpenedByCaller, StartAction (1 new, 2 modify, 3 show, 4 new from the
// reference, 5 new with its items) and optionally ParamSetGiven.
#pragma once

#include "app/picklists/currency/TDevListaForm.h"
#include "app/voucherentry/payment/TSzlFizFormx.h"
#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROTET.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/WINPAR.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TTopMan;
namespace vouchers { class TOrderFulfilment; class TTetelSave; struct TVoucherSettings; }

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QValidator;
class TBizInfoForm;
class TCikkInfoForm;
class TBizonylatIndex;
class TCtkiegx;
class TDMFkw32;
class TFkv32Tet;
class TVoucherPlugins;
class TGandrozDLL;
namespace exchange {
class TEcr;
}
class TUserForm;
class TXButton;
class TF1Pri;
class TBizlisFilterForm;
class TSmartList;
class TCustomSegedLista;
class TLstd;

class TBizfejForm : public QMainWindow {
    Q_OBJECT
public:
    // The placement record kept in the registry under the form's name.
#pragma pack(push, 1)
    struct TPlacement {
        int32_t Top, Left;
        uint8_t ParamSetIndex;
        uint8_t LastVoucherKey[12];
        uint8_t CopyAccounts;
        uint8_t ListKeyOrder;
    };
#pragma pack(pop)
    static_assert(sizeof(TPlacement) == 23);

    explicit TBizfejForm(QWidget* owner = nullptr);
    ~TBizfejForm() override;

    // Voucher state shared with the item window.
    schema::BIZFEJ_Record Header{};
    schema::BIZFEJ_Record SavedHeader{};
    schema::UGYFEL_Record Partner{};
    vouchers::TItems& Items() { return *items_; }
    // The rows' batch, component and box lists (handle n at n - 1).
    vouchers::TSideLists SideLists;
    int ItemCount = 0;
    int EditMode = 0;   // 0 browse, 1 new, 2 modify; 3 while the item window is open
    int32_t CurrentPosition = 0;

    uint8_t StartAction = 0;
    bool OpenedByCaller = false;
    bool ParamSetGiven = false;
    schema::WINPAR_Record ParamSet{};
    uint8_t ChosenType = 0;
    bool MarkedForClosing = false;

    TFkv32Tet* ItemWindow() const { return itemWindow_; }
    // Reads the user's parameter set of the name into ParamSet; false and
    // unchanged when the user has none of that name.
    bool ChooseParamSet(const QString& name);
    // The caption before the parameter set's name; a caller may give its own.
    const QString& KeptCaption() const { return keptCaption_; }
    void SetKeptCaption(const QString& caption) { keptCaption_ = caption; }
    // The optional libraries; none once the window closed.
    const TVoucherPlugins* Plugins() const { return plugins_.get(); }

    // The controls and commands of the window.
    QTabWidget* XPageControl1 = nullptr;
    QComboBox* btip = nullptr;
    QLineEdit* bszam = nullptr;
    QLineEdit* bdatEvHoNap = nullptr;
    QLineEdit* ugyf = nullptr;
    QLabel* ugyfNev = nullptr;
    QLabel* ugyfCim = nullptr;
    QLineEdit* devizaIO = nullptr;
    // The buying and selling rate of the currency chosen from the list.
    QLabel* devVetel = nullptr;
    QLabel* devEladas = nullptr;
    // The currency number of the currency chosen from the list.
    TDevData DevizaData;
    QComboBox* fizmo = nullptr;
    QLineEdit* fdatEvHoNap = nullptr;
    QLineEdit* kulso_rakt = nullptr;
    QLabel* raktNev = nullptr;
    QComboBox* htip = nullptr;
    QLineEdit* hszam = nullptr;
    QLineEdit* hdatEvHoNap = nullptr;
    QLabel* bizertek = nullptr;
    QLabel* hivertek = nullptr;
    QToolButton* SpinUp = nullptr;
    QToolButton* SpinDown = nullptr;
    QLineEdit* edatEvHoNap = nullptr;
    QLineEdit* tdatEvHoNap = nullptr;
    QLineEdit* kdatEvHoNap = nullptr;
    QLineEdit* mszamkod = nullptr;
    QLabel* mszamNev = nullptr;
    QLineEdit* TelepKod = nullptr;
    QLineEdit* LBszam = nullptr;
    QComboBox* SzamlaTip = nullptr;
    QLineEdit* kereskedo = nullptr;
    QLabel* kereskedoNev = nullptr;
    QComboBox* Paritas = nullptr;
    QComboBox* Fuvar = nullptr;
    std::array<QLabel*, 6> StatusPanels{};
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    QMenu* KarbanMenuItem = nullptr;  // "&Karbantartó"
    QAction* Kilepes = nullptr;

    // The own operations, in slot order.
    virtual void FormCreate();
    virtual void form_out(int mode);
    virtual bool ugyfXExit();
    virtual bool fejellenor();
    virtual void RekordErvtlenClick();
    virtual void KarbanMenu();
    // Saves the voucher: mode 'f' a new one, any other a modified one.
    virtual bool kiirkezel(char mode);
    virtual void MnuSzamlaKiegyenlitClick();
    virtual bool btipExit();
    virtual void MnuSzallRendelClick();
    virtual void FormDestroy();
    virtual void AfterSaveNotify();
    virtual void AfterEditSaved();
    // "Minősítés:" into etip (returned too).
    virtual uint8_t ReadQualification();
    // etip shown as the item of "Minősítés:"; the index, -1 for an unknown
    // code; without show only 0.
    virtual int ShowQualification(bool show);
    virtual void FillFromReference();
    virtual bool IsStornoOfOther();
    virtual bool BeforeSaveCheck(int isNew);
    virtual bool AfterSaveCheck(const schema::BIZFEJ_Record& header, const vouchers::TItems& items, int isNew,
                                int count);
    virtual void AfterDueDateTaken(schema::BIZFEJ_Record& header);
    // Ends the item window's entry: saves, moves on or closes.
    virtual bool EndEdit();

    // The commercial-information window, shown modally before a new sales
    // invoice of a partner with a credit limit is saved; true when the debt
    // with the invoice stays below the limit, else for "&Rendben".
    virtual bool ConfirmCreditInfo();
    TBizInfoForm* BizInfo = nullptr;
    // "Cikk információ", fed by the item window.
    TCikkInfoForm* CikkInfo = nullptr;
    // Row hook of a save: the header's reference number into each row.
    void CopyReferenceToRow(vouchers::TRow& row);
    // The "Felhasználói adatok" page into the header's extension record and
    // the voucher re-indexed; the page filled from the record of the header
    // (of the window's or a given one).
    void SaveUserFields();
    void LoadUserFields();
    void LoadUserFieldsOf(const schema::BIZFEJ_Record& header);
    bool HasUserFields() const { return userFields_ != nullptr; }
    // The window's voucher saver, made on first use; the item window fills
    // its side totals.
    vouchers::TTetelSave& Saver();
    TUserForm* UserForm = nullptr;
    // Re-reads the current header (or an empty one) and shows it in browse.
    void Visszaolvas();

    // Set by the item window: 1 accepted ("&Könyvel"), 2 cancelled.
    int GridResult = 0;
    // 2 saved, 3 not saved; for a window opened for one voucher.
    int CallerResult = 0;
    // The saver asks for a retry: the item window stays open.
    bool RetryFlag = false;
    bool StornoFlag = false;
    int StornoKind = 0;
    // Outcome of the VAT-row question of the last save: 6 yes, 7 no.
    int VatRowAnswer = 6;
    bool StayInNew = false;
    bool NotifyAfterSave = false;
    // The plan voucher (type 14) that the next save deletes; blank = none.
    QByteArray PlanToDelete;
    // The filing item chosen for the voucher (its record position); 0 = none.
    int32_t ChosenFilingItem = 0;
    // The key of the first voucher saved since the window was shown.
    std::array<uint8_t, 12> FirstSavedKey{};
    bool HasFirstSavedKey = false;
    schema::BIZFEJ_Record RefHeader{};
    bool RefFound = false;
    TTopMan& Tables() { return *man_; }
    // Sum of the values of the item rows.
    double ItemTotal() const;
    // The unit price of the article on this voucher for its list price x
    // base quantity and the base quantity, with the row's movement code and
    // the partner's user fields (may be missing); the bonus goods of the
    // value tiers go into bonus.
    float ArticleUnitPrice(schema::CTORZS_Record& article, double listAmount, double baseQuantity,
                           const schema::MOZGAS_Record& movement, TCtkiegx* partnerFields,
                           vouchers::TDiscountEntries& bonus);
    // The warehouse's stock is kept in storage locations (the location
    // manager is not built: none is).
    virtual bool IsLocationWarehouse(const QByteArray& code);

    // Shows the currency and warehouse groups by the parameter set.
    void mezo_allapot();
    // Enables the fields of a voucher type by the "ovrsz." keys.
    void FormSet(uint8_t type);
    void BtnUjClick();
    void BtnModosClick();
    void BtnRendbenClick();
    void BtnPardonClick();
    // Steps to the next (or previous) voucher of the chosen type.
    void Step(bool forward);

    // --- Field exits (true lets the focus go) ---
    bool bszamXExit();
    bool bdatEvHoNapExit();
    // The year (and so the century) of the voucher date read-only: only its
    // month and day take typing.
    void EvszamJavDisable();
    // The dates that follow the voucher date in a new voucher.
    void datumtolt();
    bool edatEvHoNapExit();
    bool tdatEvHoNapExit();
    bool kdatEvHoNapExit();
    bool fdatEvHoNapExit();
    bool hdatEvHoNapExit();
    bool htipXExit();
    bool hszamXExit();
    // The referenced voucher into RefHeader; its partner into the header.
    bool hivugyfel(bool showMessage);
    bool kulso_raktXExit();
    bool devizaXExit();
    bool MunkaszamTeszt();
    bool fizmoExit();
    bool kereskedoExit();
    bool LBszamExit();
    // The name of the field last entered ("btip", "ugyf", ...).
    QString LastField;
    // The partner's payment days, put back into the partner at the accept.
    int PaymentDays = -1;
    // Set by "Napok száma fizetési határidőhöz".
    std::array<bool, 3> DateTyped{};  // arrival, fulfilment, posting typed by hand

    // --- Lists ---
    void BtnListaClick();
    // Record filters of the voucher, partner and external-warehouse lists.
    bool bizfilter(uint8_t kind, const schema::BIZFEJ_Record& header);
    bool ugyfelfilter(uint8_t kind, const schema::UGYFEL_Record& partner);
    bool kraktfilter(uint8_t kind, const schema::UGYFEL_Record& partner);
    TCustomSegedLista* PartnerList();
    TCustomSegedLista* VoucherList();
    TCustomSegedLista* JobNumberList();
    // "Csak érvényes bizonylatok" of the voucher list.
    bool OnlyValidVouchers = false;
    // "Nem engedélyezett rendelések" ticked.
    bool OnlyStoppedOrders = false;
    // The voucher-list filter dialog while it holds conditions.
    TBizlisFilterForm* ListFilter() const { return listFilter_; }
    void MnuFilterClick();

    // --- Small commands ---
    void AdatallomanyClick();
    // The properties of the user of the "Módosító:" panel.
    void StatusBarClick();
    void MnuFizHatNapClick();
    void MnuTervDelClick();
    void MnuPartnerModClick();
    // "&Új partner": the partner card on the typed code; the partner it
    // stored goes into the header.
    void UjpartnerClick();
    void MnuTelepClick();
    // The note pages of the voucher and of its partner; each takes back the
    // record the page may have given its notes number.
    void bnoteszClick();
    void unoteszClick();
    // The address label shows the bank account while the button is held.
    void ShowPartnerBankAccount(bool pressed);

    // --- Validity and storno ---
    void RekordErvClick();
    bool IsReferencedByOther();
    bool HasOnlineCosts();
    // Why another voucher keeps this one valid (one refers to it, its
    // companion, its on-line costs); empty when it may be invalidated.
    QString InvalidationRefused();
    // Marks the voucher the saved storno reverses; inside the save's transaction.
    void StornoKezel();
    // Inside the save's transaction, before anything is written: why the
    // referenced voucher can no longer be reversed (missing, invalid, or
    // reversed or referred to by a valid voucher meanwhile); empty when it can.
    QString StornoRefusedMeanwhile();

    // --- Qualification and state ---
    void MnuFoglalDelClick();
    void MnuRendEnableClick();
    void MnuRendelStoppedClick();
    void MnuSzlevOpenClick();
    void UserIDClick();

    // --- Cash ---
    bool CheckSettlementDate();
    void PBnyomtat1Click();
    // After-print step of the print form: closes the printed voucher.
    void BizonylatLezar(const schema::BIZFEJ_Record& printed);
    void AskPaymentMode();
    // "Pénztár kipontozás": the first unreferenced cash voucher of the
    // invoice's foreign identifier is linked to the invoice.
    void MnuPenztarKipontozClick();
    void SetCashPayment();
    bool PaymentWindowAsked = false;
    // The numbering settings of this voucher (the cash-register prefix).
    vouchers::TVoucherSettings NumberingSettings() const;

    // The commands of the menus, by caption.
    QAction* Command(const QString& caption) const;

    // --- Vouchers made from delivery notes ---
    // "Bizonylat hivatkozás": the referenced voucher's rows into a new one.
    void hivatkozasClick();
    // "Szállítólevél alapján készített számla": the referenced note, or
    // the notes ticked in the chooser when the reference names none.
    void szlevszamlaClick();
    void InvoiceFromDeliveryNotes();
    // The invoice header from the note's: partner, dates, payment terms.
    void HeaderFromDeliveryNote(const schema::BIZFEJ_Record& note);
    // The save hook of an invoice made from delivery notes: each note is
    // re-read and closed inside the invoice's transaction (before the
    // rows), the remainder receipt written after them; false aborts.
    bool refbiz(vouchers::THeader& header, bool before);
    // The keys of the notes the next save closes (type, number, date).
    std::vector<std::array<uint8_t, 12>> NotesToClose;
    // The invoice of one referenced note: its rows get the note's number.
    bool StampReferenceOnRows = false;
    // A stock-kept row of a partly invoiced incoming note: delivered, and
    // invoiced by the rows of the invoice of its article and batch.
    struct TPartialEntry {
        int line;
        QByteArray article;  // 8
        QByteArray charge;   // 15, the row's first batch number
        double delivered;
        double invoiced;
    };
    // False when an article of the note is tracked piece by piece.
    bool CollectPartialQuantities(const vouchers::THeader& note, std::vector<TPartialEntry>& entries);
    // The rest of the note's rows as a new incoming note "RSZ...".
    void SaveRemainderReceipt(const vouchers::THeader& note);

    // --- Vouchers made from orders, plans and the in-transit store ---
    // "Rendelés alapján készített szállító, vagy számla".
    void RendSzlaClick();
    // "Tervezet alapján készített bizonylat".
    void MnuAjanlatToRendelClick();
    // "Útonlévő raktárból bevételezés".
    void mUtonRaktarClick();
    // A row adapted to the voucher's type: the code (0 keeps the row's),
    // its accounts and name, and with priced the article's VAT and price;
    // false when the code's accounts do not resolve (the user was told).
    bool AdaptRow(vouchers::TItemImage& row, uint16_t code, bool priced);
    // --- Receipts against supplier orders ---
    // The save step of a receipt whose rows came from order lines: links
    // and closings, inside the save's transaction.
    void SzallRendelKezel(const vouchers::THeader& header);
    // A kind-4 link in BIZKAP for every stored row kept with an order line.
    void LinkRowsToOrderLines(const vouchers::THeader& header);
    // The orders of the rows, each once, closed as far as they are covered.
    void CloseFulfilledOrders();
    // The customer order the next save brings up to date (its key).
    std::array<uint8_t, 12> OrderToComplete{};
    bool HasOrderToComplete = false;

    // --- Filing items ("&Iktatószámok") ---
    // The registered documents of the type's process waiting to be booked;
    // each item's data is the record position of its filing item.
    QTreeWidget* IktatoLista = nullptr;
    // The memo of the selected item.
    QPlainTextEdit* FilingNotes = nullptr;
    void LoadIktatoLista();
    void FillFilingList(int32_t process);
    bool IsProcessVisible(int32_t item);
    // New entry: a voucher from the document; modify: the shown voucher
    // filed under the item.
    void IktatoListaDblClick();
    // "Csatolt állomány betöltése": the document attached to the item (or
    // to the shown voucher's own filing item).
    void aFileLoadExecute();
    void AppendFilingNote();
    // Header check: the type's filing field is filled when filing by it is on.
    virtual bool FilingFieldFilled();
    // Save step after the commit: the new voucher filed into the chosen
    // item, or by its filing field.
    void FileSavedVoucher();
    void AutoFileVoucher();

    // --- Sending ---
    // "E-Szamla (XML)": the stored voucher as an e-invoice file.
    void MnuESzamlaClick();
    // "EDI üzenet": the EDI message of the shown voucher into the data folder.
    void MnuEdiClick();
    // The EDI message's file in the data folder: with "edimasdos8" the
    // number with its blanks, else the short voucher identifier, then "."
    // and the extension; empty when the number cannot name a file there.
    QString EdiFileName(const QString& extension) const;
    // "Mail üzenet": the stored voucher by mail to SYSTEM "MailTo".
    void MnuMailClick();
    // "Közvetlen bizonylat küldés": a copy of the stored voucher, with its
    // own number, into the company of SYSTEM "bizkuldir".
    void MnuSendDirectClick();
    // "Word dokumentum..." and "Cimke...", offered while the Word template
    // folder and the label folder of the settings exist: the Word report
    // and the label printer are not built, and the user is told so.
    void mnuWordReportClick();
    void mnuLabelerClick();

    // --- Options, plug-in proposals and the prints after a save ---
    // The check marks of "&Opciók" ("&Szállítói cikklista" is read by the
    // item window's article list).
    void bizlistaStatClick();
    void KontirCopyClick();
    // "K&ontítrkód másolás": a new row takes the movement code and the
    // accounts of the row above.
    bool CopyAccountCodes() const;
    // The default partner and warehouse of a new voucher from "Korventa".
    void LoadPartnerKod();
    // The stored voucher to the cash register (status 1 only).
    void PrintCashReceipt();
    // The advance invoice the save produced (it refers to the voucher), printed.
    void ElolegSzamlaNyomtat();
    // "Számla gyűjtő cikkre": the stored voucher printed with the lines of
    // one article merged, the collective articles first.
    void MnuSzlaForGyujtoClick();

    // --- Import through the plug-in ---
    // "Bizonylat import": the vouchers the import plug-in hands over, each
    // through the entry ("Bizonylatonként") or all saved at once ("Minden
    // bizonylat"); automatic numbering is off meanwhile and on afterwards.
    void MnuGandrozClick();
    void MnuGandrozOneClick();
    void MnuGandrozAllClick();
    // The voucher of a scanned code from the import plug-in, as one summary
    // row on the SYSTEM "tckód" article that refers to the voucher itself;
    // the window stays in browse.
    void ImportScannedVoucher(const QString& code);
    bool ImportRunning = false;

    // --- Lists of the stored voucher ---
    void KonyvUtClick();
    void MneTetLisClick();
    void MnuTermekDijClick();
    // The product fees the item window worked out, by article code.
    struct TProductFee {
        float quantity;
        double amount;
    };
    std::multimap<QByteArray, TProductFee> ProductFees;

    // --- Companion vouchers of the save ---
    // A row with a bill-of-materials variant on a movement that moves no
    // stock: a delivery note then issues the materials on a note of its own.
    bool HasBomIssueRows();
    // The save hooks; each writes its voucher inside the voucher's
    // transaction, false aborts the whole save. After the rows: the
    // materials' issue note of a delivery note and the incoming note of a
    // credit; before them: the consignment pair of "Értékesítés, vagy
    // bevétel bizományosi raktárból".
    bool SaveBomIssueNote(const vouchers::THeader& header);
    bool JovairBiz1(const vouchers::THeader& header);
    bool BizRakt(vouchers::THeader& header);
    // After the commit of a new invoice paid at the counter: one settlement
    // per payment line whose kind names a voucher type with a prefix, and
    // their summary as the invoice's note.
    void SettleSplitPayment();
    // The settlement of one line in its own transaction; its text appended
    // to the summary when saved.
    bool MakeSplitSettlement(const TSzlFizFormx::TParaminiData& kind, double amount, QString& summary);
    // The material rows of the bills of materials of the stored voucher's
    // rows (a quantity per row; none given: the rows' own), on the movement
    // code; appended to items. Rows of stock movements, of no variant or of
    // a quantity not above 0 are skipped.
    void AppendBomMaterialRows(const vouchers::THeader& source, const std::vector<double>& quantities, uint16_t code,
                               vouchers::TItems& items, int& count);
    // The material rows of the referenced voucher's bills of materials on
    // the movement code as the window's rows; with startEntry the entry of
    // the new voucher goes on to its item window. A missing reference ends
    // it with no rows.
    void NormaToBiz(uint16_t code, bool startEntry);
    // "Anyagnorma szerinti bontás, anyagkiadás" / "anyagbevétel".
    void MnuNormaKiClick();
    void MnuNormaBeClick();
    // "Értékesítés, vagy bevétel bizományosi raktárból".
    void MnuBizRaktClick();
    // The consignment step runs with the next save of a new voucher.
    bool ConsignmentPending = false;
    // --- Looking at the referenced voucher ---
    // "&Hivatkozás tételek": its rows in a second item window, shown
    // modally; the window's own rows are kept meanwhile.
    void HivTetelClick();
    // "&Jóváírás/Terhelés lista": the invoices with an open balance a credit
    // or debit (bank or cash) settles; the chosen one becomes the reference,
    // its partner the header's and its open balance the header's value.
    void SmartBizListClick();
    // "Érték &másolás": the header's value and the sum of the referenced
    // voucher's currency amounts, kept for the item window.
    void ertekcopyClick();
    QString CopiedValue, CopiedCurrencyValue;

    // --- Rearrangement of delivery-note rows ---
    // "Szállítólevél tételek átrendezése": rows of the partner's notes handed
    // over to another partner on a new note, completed in the item window
    // ("szlmkarban") or saved at once.
    void MnuSzlevMoveClick();
    // A source row the new note takes a quantity of.
    struct TRowToMove {
        std::array<uint8_t, 12> note;
        int row;
        double quantity;
    };
    // Reduced by the new note's save, in its transaction (before its rows);
    // dropped with the entry.
    std::vector<TRowToMove> RowsToMove;
    // Raises ETranException when a row is gone or holds less meanwhile.
    void MoveSourceRows();
    // The payment dialog, made on first use.
    TSzlFizFormx* PaymentDialog();
    // With the payment window asked for: the dialog over the rounded total;
    // false when cancelled. Row 1's instrument gives the payment mode.
    virtual bool PaymentWindowConfirms();

protected:
    // The voucher's EDI message by its partner's mask; the user is told why
    // when there is none. True when it gave the lines and their extension.
    virtual bool WriteEdiMessage(const schema::BIZFEJ_Record& header, QList<QByteArray>& lines, QString& extension);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildFilingPage();
    // The lines of the "FKV32" text file, read once.
    const QStringList& ListTexts();
    bool ReadStoredRow(int line, schema::BIZTET_Record& row, double& currencyValue, bool& hasCurrency);
    // A sheet of the stored voucher: the page heading with the info band
    // of infoRows rows and the column heads, then the rows.
    void ShowVoucherSheet(int heading, int columns, int title, int infoRows, const QString& widths,
                          const std::function<void(TF1Pri&)>& rows);
    // The filing item at the position (read as long as the longest kind);
    // false when it is missing.
    bool ReadFilingItem(int32_t position, std::vector<uint8_t>& item);
    void TakeFiledVoucherRows(const schema::PROTET_Record& document);
    void CreateUserFields();
    void BuildMenus();
    void KarbanTetelClick(QAction* item);
    bool ChooseCallerParamSet();
    void RunStartAction();
    void EnterNewMode();
    void TakeGivenHeader(const schema::BIZFEJ_Record& given);
    void ResetEntryState();
    void ShowHeader();
    void ShowValue();
    void ShowCodeNames();
    void ReadPartner();
    void OpenItems(bool editable);
    void FirstFocus();
    // The typed fields into the header (the date fields of both tabs).
    bool DatesLoad();
    bool Refuse(const QString& text, QWidget* focus = nullptr, const QString& detail = QString());
    bool CheckSettlementValue();
    bool CheckTrader();
    bool CheckVatRows();
    void RecomputeDueDate();
    bool CashRegisterRowsPass();
    void DeletePlanVoucher();
    void ClearSaveHooks();
    void ForgetWarehouseUnlessKept();
    // A new voucher gets the saver's fulfilment hooks of its type under
    // "rendeluj": the order and receipt hooks in modes D and R, the order
    // closing of delivery notes in mode C.
    void InstallOrderHooks();
    // The delivery notes chosen for the entry close with its save.
    void InstallReferenceHooks();
    // Re-reads the note by its key and closes it as invoiced; raises
    // ETranException when it is missing, invoiced already or not closed.
    void CloseDeliveryNote(const std::array<uint8_t, 12>& key);
    // Appends the note's rows an invoice takes (packaging by "gongyszla"
    // and "gongyelad") as invoice rows; false when a row did not convert.
    // A note whose rows do not all fit in the entry is not taken (tooMany).
    bool TakeDeliveryNoteRows(const schema::BIZFEJ_Record& note, bool& loaded, bool& tooMany);
    // The quoted list of the notes closed, as the invoice's note record
    // and its search keys.
    void SaveNoteList(vouchers::THeader& header);
    // From the "&Uj" of a typed header to the item window with its rows.
    void OpenItemsForReference();
    // The voucher the reference names (first at or after type and number);
    // "rsUndefbiz" with the number found when it is not that one.
    bool FindReferencedVoucher(vouchers::THeader& found);
    // Its rows into the window's, links cleared; "rsUndefbiz" when missing.
    bool LoadReferencedRows(const vouchers::THeader& referenced, bool& currency);
    // Order rows of piece-identified articles, one row per piece (at most 250 rows).
    bool SplitOrderRowsIntoPieces(uint16_t code, bool priced);
    void InstallOrderCompletion();
    void InstallSupplierOrderLinks();
    void InstallRearrangementHook();
    // The part invoices the item window drew settled inside the save's
    // transaction (one another closing invoice deducted meanwhile refuses
    // the save).
    void InstallPartInvoiceHook();

    // The companion hooks the voucher needs (new or modified).
    void InstallCompanionHooks(bool isNew);
    // A companion voucher through a saver of its own, without the hooks of
    // the voucher's save, inside the running transaction.
    bool SaveCompanionVoucher(vouchers::THeader& header, const vouchers::TItems& items, int count);
    // The value of a credited row taken back into stock.
    double ValueReturnedRow(const vouchers::TRow& row, const vouchers::THeader& header);
    void CompleteOrder();
    bool SaveInTransaction(char mode, bool& saved);
    void KeepFirstSavedKey();
    bool LoadStoredImage();
    bool HasPostingRows() const;
    void BindFieldExits();
    void BindCommands();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool RunFieldExit(QWidget* field);
    void FieldEntered(QWidget* field);
    // The fields Enter and the arrows step through.
    std::vector<QWidget*> entryFields_;
    // Reads a partner by code; false when missing.
    bool ReadPartnerCode(const QByteArray& code, schema::UGYFEL_Record& partner);
    void ShowPartnerName(const schema::UGYFEL_Record& partner);
    // The voucher list opened in the key order, positioned at the key.
    void RunVoucherList(uint8_t keyNumber, const uint8_t* key, int keyLength);
    void RunPartnerList(bool warehouses);
    // The currency list; a chosen row fills the currency field and its rates.
    void RunCurrencyList();
    bool TakeVoucherChoice();
    void TakeReferenceChoice(const schema::BIZFEJ_Record& picked);
    // Changes and writes rows 1 .. the item count of the stored voucher; a
    // missing row is skipped, or with strict raises ETranException.
    void UpdateRows(const schema::BIZFEJ_Record& header, const std::function<void(schema::BIZTET_Record&)>& change,
                    bool strict);
    // Re-reads the window's header by its key into the header; false when missing.
    bool RereadHeader(schema::BIZFEJ_Record& header);
    // Not taken away from the user by a warehouse restriction of the company.
    bool IsWarehouseAllowed(const QByteArray& code);
    // Seams of what is built elsewhere.
    // The partner card (new or modify); true when it saved the partner.
    virtual bool OpenPartnerCard(const QByteArray& code, bool modify);
    virtual bool PrepareStorno();
    // The voucher's receipt through the cash register of the window; true
    // when the register took and closed it.
    virtual bool SendToCashRegister(const QByteArray& number, int count, const vouchers::TItems& items);
    // The stored header of the window: re-read by its position in an
    // editing mode, the window's copy in browse.
    schema::BIZFEJ_Record ShownStoredHeader();
    void BindOptionCommands();
    void BindImportCommands();
    // The voucher is stored under its key.
    bool VoucherStored(const schema::BIZFEJ_Record& header);
    virtual bool PartnerWithinLimit();
    QList<QWidget*> DataFields() const;

    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    // The order hooks of the save in hand (customer orders, incoming delivery notes).
    std::unique_ptr<vouchers::TOrderFulfilment> fulfilment_;
    std::unique_ptr<TCtkiegx> userFields_;
    TBizonylatIndex* voucherIndex_ = nullptr;
    QByteArray workCalendar_;  // the year's work days, for due dates
    std::unique_ptr<vouchers::TItems> items_;
    TFkv32Tet* itemWindow_ = nullptr;
    std::unique_ptr<TVoucherPlugins> plugins_;
    // The cash register while the window is shown (sales parameter "pgport").
    std::unique_ptr<exchange::TEcr> cashRegister_;
    // The import plug-in, while it is connected.
    std::unique_ptr<TGandrozDLL> gandroz_;
    TSzlFizFormx* paymentDialog_ = nullptr;
    // The payment dialog confirmed for the voucher being saved.
    bool paymentLinesTaken_ = false;
    TPlacement placement_{};
    QString keptCaption_;
    bool firstShow_ = true;
    bool firstChoice_ = true;  // cancelling the first type choice closes the window
    QString firstBszamChar_;
    QByteArray cashPrefix_;  // "pgbizazon" for this voucher's type-1 number
    QWidget* currencyGroup_ = nullptr;
    QWidget* warehouseGroup_ = nullptr;
    TCustomSegedLista* partnerList_ = nullptr;
    TCustomSegedLista* voucherList_ = nullptr;
    TCustomSegedLista* jobList_ = nullptr;
    TDevListaForm* currencyList_ = nullptr;
    bool warehouseList_ = false;  // the partner list runs for the external warehouse
    uint8_t listKeyOrder_ = 0;
    QStringList listTexts_;
    QList<QByteArray> einvoiceTemplate_;  // "epostinv.txt", read at creation
    TBizlisFilterForm* listFilter_ = nullptr;
    QValidator* voucherYearLock_ = nullptr;
    // The open-invoice lists of credits and of debits, made on first use.
    TSmartList* creditList_ = nullptr;
    TSmartList* debitList_ = nullptr;
};

// The window modally on a stored voucher, shown as the window browses it;
// the caption goes in brackets after the window's own when not empty. The
// program registers it as the voucher window's opener (Openers.h).
void ShowVoucherForCaller(QWidget* owner, const schema::BIZFEJ_Record& voucher, const QString& caption);
// The window modally for a caller's entry: a new voucher of the prepared
// header or (modify) the stored one of its key, in the user's parameter set
// of the name, the caption in brackets after the window's own when not
// empty. A set that does not fix the type asks for the new voucher's type
// first ("Bizonylattípusok"). True when a voucher was stored. The program
// registers it as the voucher entry opener (Openers.h), and for a new
// voucher with stored, which then gets the first stored voucher's key, as
// the new-voucher opener; a set of the name the user has not raises
// EBorvikaException "Érvénytelen kulcsmező :" and the name.
bool EnterVoucherForCaller(QWidget* owner, const schema::BIZFEJ_Record& header, bool modify, const QString& paramSet,
                           const QString& caption, schema::BIZFEJ_Record* stored = nullptr);
