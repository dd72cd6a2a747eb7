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

#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/WINPAR.h"

#include <QMainWindow>

#include <array>
#include <memory>

class TTopMan;
namespace vouchers { class TTetelSave; }

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class TBizInfoForm;
class TBizonylatIndex;
class TCtkiegx;
class TDMFkw32;
class TFkv32Tet;
class TUserForm;
class TXButton;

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

    // The controls and commands of the window.
    QTabWidget* XPageControl1 = nullptr;
    QComboBox* btip = nullptr;
    QLineEdit* bszam = nullptr;
    QLineEdit* bdatEvHoNap = nullptr;
    QLineEdit* ugyf = nullptr;
    QLabel* ugyfNev = nullptr;
    QLabel* ugyfCim = nullptr;
    QLineEdit* devizaIO = nullptr;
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
    QLineEdit* TelepKod = nullptr;
    QLineEdit* LBszam = nullptr;
    QComboBox* SzamlaTip = nullptr;
    QLineEdit* kereskedo = nullptr;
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
    virtual void ugyfXExit();
    virtual bool fejellenor();
    virtual void RekordErvtlenClick();
    virtual void KarbanMenu();
    // Saves the voucher: mode 'f' a new one, any other a modified one.
    virtual bool kiirkezel(char mode);
    virtual void MnuSzamlaKiegyenlitClick();
    virtual void btipExit();
    virtual void MnuSzallRendelClick();
    virtual void FormDestroy();
    virtual void AfterSaveNotify();
    virtual void AfterEditSaved();
    virtual uint8_t ReadQualification();
    virtual int ShowQualification(uint8_t etip);
    virtual void FillFromReference();
    virtual bool IsStornoOfOther();
    virtual bool BeforeSaveCheck(int isNew);
    virtual bool AfterSaveCheck(const schema::BIZFEJ_Record& header, const vouchers::TItems& items, int isNew,
                                int count);
    virtual void AfterDueDateTaken(schema::BIZFEJ_Record& header);
    // Ends the item window's entry: saves, moves on or closes.
    virtual bool EndEdit();

    // The commercial-information window, shown modally before a new sales
    // invoice of a partner with a credit limit is saved; true for "&Rendben".
    virtual bool ConfirmCreditInfo();
    TBizInfoForm* BizInfo = nullptr;
    // Row hook of a save: the header's reference number into each row.
    void CopyReferenceToRow(vouchers::TRow& row);
    // The "Felhasználói adatok" page into the header's extension record and
    // the voucher re-indexed; the page filled from the record of the header
    // (of the window's or a given one).
    void SaveUserFields();
    void LoadUserFields();
    void LoadUserFieldsOf(const schema::BIZFEJ_Record& header);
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
    // The filing item chosen for the voucher; 0 = none.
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

    // Enables the fields of a voucher type by the "ovrsz." keys.
    void FormSet(uint8_t type);
    void BtnUjClick();
    void BtnModosClick();
    void BtnRendbenClick();
    void BtnPardonClick();
    // Steps to the next (or previous) voucher of the chosen type.
    void Step(bool forward);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void CreateUserFields();
    void BuildMenus();
    void KarbanTetelClick(QAction* item);
    void ChooseParamSet(const QString& name);
    void ShowHeader();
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
    bool SaveInTransaction(char mode, bool& saved);
    void KeepFirstSavedKey();
    bool LoadStoredImage();
    // Seams of what is built elsewhere.
    virtual bool PrepareStorno();
    virtual bool FilingFieldFilled();
    virtual bool PaymentWindowConfirms();
    virtual bool PartnerWithinLimit();
    QList<QWidget*> DataFields() const;

    std::unique_ptr<TDMFkw32> data_;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    std::unique_ptr<TCtkiegx> userFields_;
    TBizonylatIndex* voucherIndex_ = nullptr;
    QByteArray workCalendar_;  // the year's work days, for due dates
    std::unique_ptr<vouchers::TItems> items_;
    TFkv32Tet* itemWindow_ = nullptr;
    TPlacement placement_{};
    QString keptCaption_;
    bool firstShow_ = true;
    bool firstChoice_ = true;  // cancelling the first type choice closes the window
};
