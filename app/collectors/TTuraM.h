// The collector window ("ERTV09"): the collectors of the installation's kind
// (SYSTEM gyujtotip) in an active and a closed list, the chosen one in the
// parameter panel with the vouchers that belong to it, and the commands that
// create, change, close and reopen collectors and join, enter, change and
// remove their vouchers. Edit modes: 0 browsing, 1 a new collector, 2
// changing the shown one.
#pragma once

#include "app/collectors/TDMErt09.h"
#include "app/collectors/rules/CollectorVouchers.h"
#include "app/picklists/common/TopSL.h"
#include "schema/records/WINPAR.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;
class TfrmMsg;
class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;
class TXButton;
class TBlstd;

class TTuraM : public QMainWindow {
    Q_OBJECT
public:
    explicit TTuraM(QWidget* owner = nullptr);
    ~TTuraM() override;

    static constexpr int kVoucherTypes = 15;

    int Kind() const { return kind_; }
    int Mode() const { return mode_; }
    const collectors::TCollector& Current() const { return current_; }
    bool ShowsActiveList() const;
    TBlstd* ShownList() const;
    // The codes of the shown list's rows, top down.
    QList<int> ListedCodes() const;
    // The shown list on the collector, which becomes the current one; false
    // when the list does not hold it.
    bool PositionOn(int code);

    // The orders of "Sorrend:": the keys 0 to 7 of BIZGYU.
    static const QStringList& OrderNames();
    static constexpr int kCostCentreOrder = 7;

    // The active and the closed collectors, each over its cursor of
    // TDMErt09 with the row layout "Túra lista" and its "Sorrend:" box of
    // the keys 0 to 7.
    QStackedWidget* Listak = nullptr;
    TBlstd* Aktivtura = nullptr;
    TBlstd* Lezartura = nullptr;
    QComboBox* AktivSorrend = nullptr;
    QComboBox* LezartSorrend = nullptr;
    QGroupBox* Parameterek = nullptr;
    QLineEdit* tnev = nullptr;       // name
    QLineEdit* Kiszallit = nullptr;  // delivery or fulfilment date
    QLineEdit* Partner = nullptr;    // leader, service or contract partner
    QLabel* PartnerNev = nullptr;
    QComboBox* tarifa = nullptr;     // tariff or sheet type
    QComboBox* Frsz = nullptr;       // plate
    QLineEdit* KltgCentrum = nullptr;  // cost centre or contract number
    QLineEdit* RTerulet = nullptr;   // area in hectares
    // Work sheets: the cost centre's article, its plate and chassis numbers
    // and foreign code; work and service sheets: the main voucher's value
    // after the date and its earlier states under the drop-down button.
    QLineEdit* MunkalapNev = nullptr;
    QLineEdit* Rendszam = nullptr;
    QLabel* KltgIdegen = nullptr;
    QLabel* TeljErtek = nullptr;
    QToolButton* MlapTeljDatumDropDown = nullptr;
    // Production contracts: the partner's address, the contract type and
    // the parcel texts with the buttons of the contract's notes page.
    QLabel* PartnerCim = nullptr;
    QComboBox* RTipus = nullptr;
    QLineEdit* RHrsz = nullptr;
    QLineEdit* RBlock = nullptr;
    QToolButton* BtnHrsz = nullptr;
    QToolButton* BtnBlock = nullptr;
    TXButton* BtnUj = nullptr;
    TXButton* BtnModos = nullptr;
    TXButton* BtnLista = nullptr;
    TXButton* BtnPardon = nullptr;
    QTreeWidget* BizLis = nullptr;
    QLabel* StatusPanel = nullptr;
    QAction* MnuAktiv = nullptr;
    QAction* MnuLezart = nullptr;
    QAction* MnuBizSelect = nullptr;
    QAction* MnuBizOut = nullptr;
    QAction* MnubizUj = nullptr;
    QAction* MnuBizModos = nullptr;
    QAction* MnuSzlaNyomtat = nullptr;
    QAction* MnuCikkKltg = nullptr;  // work sheets: the search by foreign code
    QAction* MnuLezaras = nullptr;
    QAction* MnuOpen = nullptr;
    QMenu* FelhListak = nullptr;
    QMenu* Karbantarto = nullptr;  // the user's voucher parameter sets
    std::array<QAction*, kVoucherTypes> MnuBtip{};  // "&Bizonylat típusok"

    void MnuAktivClick();
    void MnuLezartClick();
    void BtnUjTuraClick();
    void BtnModosTuraClick();
    void BtnPardonClick();
    // The partner list for the partner fields (a tour's leaders only), the
    // article list for a work sheet's cost centre, at the typed code.
    void BtnListaClick();
    void MnuLezarasClick();
    void MnuOpenClick();
    void MnuBizSelectClick();
    void MnuBizOutClick();
    // The chosen vouchers moved, the collector shown again, and what another
    // workstation moved meanwhile (or why nothing moved) told.
    void TellMove(const std::function<collectors::TVoucherMove()>& move);
    void MnubizUjClick();
    void MnuBizModosClick();
    // The chosen voucher into the graphic print form, at once.
    void MnuSzlaNyomtatClick();
    void FelhListClick(int listId);
    // The work sheet of the shown list whose cost centre is the article of
    // the foreign code asked for.
    void FindByForeignCode();
    void KarbanTetelClick(QAction* item);
    // The voucher type of new vouchers when the parameter set fixes none;
    // false when the user gave none.
    bool KarbanMenu();

    // The voucher types ticked in "&Bizonylat típusok": the ones the tour
    // summary lists.
    QList<int> TickedTypes() const;
    // The tour summary and the shortage list of the shown collector, each in
    // a sheet viewer of this window; the chosen invoices settled in cash.
    void MnuTuraOsszClick();
    void MnuHianyClick();
    void MnuPenztarClick();

    // Shows the current collector in the mode, with its vouchers.
    void ShowCollector(int mode);
    void FillVoucherList();
    // The business year the voucher list reads up to (two digits).
    int LastListYear() const;

    // The history popup of the main voucher; null until first shown.
    TfrmMsg* HistoryPopup() const { return historyPopup_; }
    void MlapTeljDatumDropDownClick();
    // The notes page of the shown production contract ("Feljegyzések").
    void ContractNotesClick();
    // Leaving a contract's partner: a known one shows its name and address,
    // a missing one is offered to the partner card.
    void RPartnerExit();
    int GetContractType() const;
    void SetContractType(int type);
    QString HrszText(const collectors::TCollector& collector) const;
    QString BlockText(const collectors::TCollector& collector) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildTypeMenu();
    QWidget* BuildPanel();
    // The rows of the installation's kind, under their labels.
    void AddKindRows(QWidget* partnerRow);
    QWidget* Row(std::initializer_list<QWidget*> widgets);
    void ShowKindDetails();
    void Tip1LoadExtend();
    void Tip4LoadExtend();
    void ShowMainVoucher();
    QWidget* BuildList(TBlstd*& list, QComboBox*& order, const char* name, const char* orderName, TTopFile& file,
                       collectors::TCollector& buffer);
    // The lists' filter: the listed kinds, the marked rows of the active
    // list, and the collector of the row moved to.
    bool TuraFilter(TBlstd* list, uint8_t phase);
    // The list shown from the current collector (its first row when it does
    // not hold it), and the highlighted row's collector shown.
    void ShowList(TBlstd* list);
    // The position of the collector of the code in the list's file, when the
    // list holds it.
    bool ListedPosition(TBlstd* list, int code, int32_t& position) const;
    void ShowHighlightedRow();
    void TakePanel(collectors::TCollector& collector) const;
    void LoadUserListsMenu();
    void LoadParamSets();
    QStringList SelectedVouchers() const;
    // The listed voucher of the row; null for none.
    const collectors::TCollectorVoucher* RowVoucher(QTreeWidgetItem* row) const;

    int kind_ = 0;
    int mode_ = 0;
    collectors::TCollector current_{};
    collectors::TCollector activeRow_{};  // the lists' record buffers
    collectors::TCollector closedRow_{};
    bool refilling_ = false;              // a list redrawn by the window itself
    QList<collectors::TCollectorVoucher> vouchers_;  // the voucher list's rows
    std::unique_ptr<TDMErt09> data_;
    std::unique_ptr<TTopFile> winpar_;
    TUgyfelSegedLista* partnerList_ = nullptr;
    TCikkSegedLista* articleList_ = nullptr;
    schema::WINPAR_Record paramSet_{};
    bool hasParamSet_ = false;
    QString paramSetError_;
    int chosenType_ = -1;  // none chosen yet
    bool shown_ = false;
    QFormLayout* panelLayout_ = nullptr;
    QStringList historyLines_;
    TfrmMsg* historyPopup_ = nullptr;
    bool partnerAsked_ = false;
};
