// The partner card "Partnerek adatai" (FKV5): one partner of UGYFEL at a
// time, browsed in code order, created, changed, validated and invalidated
// by keyboard in the shared master-data frame; its paying centre, bank and
// collectors are created on the spot from their fields. Other windows open
// it on a code through the partner card's opener (ShowPartnerEditor,
// Openers.h), which the program registers.
#pragma once

#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/cardcommon/CardStore.h"
#include "schema/records/BANKXX.h"
#include "schema/records/IRSZAM.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"

#include <QList>

#include <array>

#include <memory>

class QAction;
class QBarSet;
class QChartView;
class QValueAxis;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TBankLista;
class TBizTipBox;
class TCtkiegx;
class TUserForm;
class TFrameEvents;
class TFizkpLista;
class TfrmCRM;
class TFormRaktar;
class TGyujtoLista;
class TIrszamLista;
class TLinkedPartnerForm;
class TMuszamLis;
class TPartnerIndex;
class TRealBankLista;
class TUgyfLis;
class TSuperIO;
class TTopFile;
class TTopMan;

class TPartner : public TMasterDataForm {
    Q_OBJECT
public:
    explicit TPartner(QWidget* owner);
    ~TPartner() override;

    cards::TCallerProtocol Caller;
    // The card's record; a caller sets the code first.
    schema::UGYFEL_Record Record{};
    // The record as it was when its modification began.
    schema::UGYFEL_Record SavedCopy{};
    int HomeCountryIndex = 0;

    QTabWidget* Pages = nullptr;
    TSuperIO* pkod = nullptr;
    QCheckBox* NATO = nullptr;
    QCheckBox* EVA = nullptr;
    TSuperIO* nev = nullptr;
    TSuperIO* iranyitoszam = nullptr;
    TSuperIO* varos = nullptr;
    TSuperIO* utca = nullptr;
    TSuperIO* Orszag = nullptr;
    TSuperIO* bankszla = nullptr;
    TSuperIO* adoszam = nullptr;
    TSuperIO* EUadoszam = nullptr;
    TSuperIO* KonszTip = nullptr;
    // "Lista vezérlő:"
    TSuperIO* tipus = nullptr;
    TSuperIO* deviza = nullptr;
    // "F&izetési feltételek": the payment mode, the deadline kind, the days,
    // the credit limit and its extension in days.
    TSuperIO* fizmodnevek = nullptr;
    TSuperIO* FizHatTip = nullptr;
    TSuperIO* fizhat = nullptr;
    TSuperIO* hlimit = nullptr;
    TSuperIO* HlimitNap = nullptr;
    QCheckBox* Kinds[10] = {};
    TSuperIO* fizkozp = nullptr;
    TSuperIO* bank = nullptr;
    TSuperIO* Gy1 = nullptr;
    TSuperIO* Gy2 = nullptr;
    // "Fiz. &közp.", "&Bank", "Gyűjtő &1", "Gyűjtő &2".
    QPushButton* LinkButtons[4] = {};
    // The companion card of each link, in the buttons' order, made at its
    // first use and kept while the card lives.
    TLinkedPartnerForm* LinkCards[4] = {};
    // "Raktár:", "Munkaszám:", "Azonosító:", "Bizományos:" on "&Egyéb adatok".
    TSuperIO* Stock = nullptr;
    TSuperIO* munkaszam = nullptr;
    TSuperIO* Lkod = nullptr;
    TSuperIO* bizomanyos = nullptr;
    // "Adatátvitel/Statis&ztika": the voucher types marked for transfer
    // (bizkuld bits), the EDI identifier, the delivery term and transport.
    TBizTipBox* BizTipBox = nullptr;
    TSuperIO* EdiAzon = nullptr;
    TSuperIO* Paritas = nullptr;
    TSuperIO* Fuvar = nullptr;
    QAction* MenuTorlendo = nullptr;
    // The status bar's fourth panel: the full bank account and its IBAN.
    QLabel* BankPanel = nullptr;
    // The mailing-address record's code (not typed) and "Le&velezés".
    TSuperIO* LevCim = nullptr;
    QPushButton* BtnLevelezes = nullptr;
    void LevelezesClick();
    // "Levelezési cím törlés": the address record and the partner's link to
    // it go in one transaction.
    void LevcimTorlesClick();
    // "Tulajdonos": the user chosen becomes the owner of the stored partner.
    void TulajdonosClick();
    // The partner's sites (SYSTEM "teleph"), one row per line, and the
    // commands of its popup menu.
    QTreeWidget* SitesList = nullptr;
    QWidget* SitesGroup = nullptr;
    void NewSite();
    void ModifySite();
    void DeleteSite();

    // The lists of "&Lista" (F6), each made at its first use and kept: the
    // partners, the postal codes, the banks of the country, and the
    // paying centres, banks and collectors among the partners, the job
    // numbers and the warehouses.
    TUgyfLis* PartnerList = nullptr;
    TIrszamLista* PostalCodeList = nullptr;
    TRealBankLista* NationalBankList = nullptr;
    TFizkpLista* PayingCentreList = nullptr;
    TBankLista* BankList = nullptr;
    TGyujtoLista* CollectorList = nullptr;
    TMuszamLis* JobList = nullptr;
    TFormRaktar* WarehouseList = nullptr;
    // A row of the bank (with its giro code) or collector list, unless listed.
    void BankInsert(const schema::UGYFEL_Record& partner);
    void GyInsert(const schema::UGYFEL_Record& partner);

    // "Eg&yenleg": the twelve monthly balances as bars "01" to "12", set
    // when the page is taken.
    QChartView* BalanceChart = nullptr;
    QBarSet* Balances = nullptr;
    void ShowBalances();

    // The user-defined fields of UGYFEL on "&Felhasználói adatok", kept in
    // UTKIEG (SYSTEM "ugyffield").
    TUserForm* UserForm = nullptr;
    // With the CRM module: "K&apcsolatok", the partner's CRM values, editable
    // while "&Rendben" is, and "&Események", the partner's contact events,
    // loaded when shown.
    TfrmCRM* CrmPage = nullptr;
    TFrameEvents* Events = nullptr;
    void ShowEvents();

    virtual void FormOut(int mode);

    void BtnUjClick() override;
    void BtnModosClick() override;
    void BtnListaClick() override;
    void BtnPardonClick() override;
    void StepRecord(bool forward) override;
    void RekordErvClick() override;
    void RekordErvtlenClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void TakeListChoices() override;

private:
    bool NewAllowed();
    void NewPartner();
    void TakeFields();
    bool SaveNew();
    void SaveModified();
    void RepairShown();
    bool KodExit();
    // The postal code stored; its one settlement becomes the city, a code of
    // several settlements offers them in the postal-code list.
    bool IranyitoszamExit();
    // The postal-code list, at the code when one is given.
    void ShowPostalCodeList(const QString& code);
    bool AdoszamExit(TSuperIO* field, uint8_t keyNum);
    // A whole number field refused outside 0..max.
    bool RangeExit(TSuperIO* field, int max);
    bool RangeExits();
    // The job number must be stored and valid; its name goes beside it.
    bool MunkaszamExit();
    // A social-security number with "tajszám"; unique with "pegyedi".
    bool LkodExit();
    // The linked warehouse and the consignee: a stored partner's name beside
    // it, else the field emptied.
    bool PartnerCodeExit(TSuperIO* field);
    // The paying-centre, bank and collector fields: a missing code is
    // created on the spot as a partner of that kind, or the field emptied.
    bool LinkExit(TSuperIO* field, uint8_t kind, const QString& detail);
    // "Új" asked; Yes numbers the typed code and opens the companion card
    // on a blank partner of the kind, No empties the field.
    bool CreateLink(TSuperIO* field, uint8_t kind, const QString& detail);
    // The companion card of the field's link shown on the linked record,
    // beside the card; TakeLinkCards takes its result.
    void ShowLinkCard(TSuperIO* field, uint8_t kind, const schema::UGYFEL_Record& linked);
    // When the card is active again: a stored linked record goes into the
    // field and the link's list; a new one not stored empties the field.
    void TakeLinkCards();
    // An open companion card follows the partner shown.
    void RefreshLinkCards();
    std::array<TSuperIO*, 4> LinkFields() const { return {fizkozp, bank, Gy1, Gy2}; }
    // A link button: the stored linked partner's card; a missing one is
    // created as on the field's exit in an edit, else only a beep.
    void LinkButtonClick(TSuperIO* field, uint8_t kind, const QString& detail);
    // The name of the stored partner whose code the field holds, beside it.
    void ShowLinkName(TSuperIO* field);
    bool SetValidity(uint8_t valid);
    void Finish();
    void FillSitesList();
    void ShowMailingAddress();
    // The site dialog on a site; true when it was confirmed.
    bool EditSite(schema::TELEPH_Record& site);

    void SetUpBalanceChart();
    QValueAxis* balanceAxis_ = nullptr;
    void SetUpUserFields();
    // With the CRM module, the pages "K&apcsolatok" and "&Események".
    void SetUpCrmPages();
    // The card's partner and state given to the CRM page.
    void ShowCrmPage();
    // The partner's user fields into UTKIEG, inside the save's transaction.
    bool WriteUserFields();

    void SetUpLists();
    // The list of the link field, built on its first use.
    void OpenLinkList(const QString& field);
    void TakeLinkChoice(uint8_t& exitCode, const char* result, TSuperIO* field);
    TTopFile* PostalCodes();
    // The partner list, made at its first use.
    void ShowPartnerList();
    void ShowJobList();
    void ShowWarehouseList();

    // The field whose list is open, and the lists' choices.
    QString listField_;
    schema::UGYFEL_Record chosenPartner_{};
    schema::IRSZAM_Record chosenPostalCode_{};
    schema::BANKXX_Record chosenBank_{};
    schema::MUSZAM_Record chosenJob_{};
    TTopFile* irszam_ = nullptr;
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCtkiegx> extension_;
    TTopFile* ugyfel_ = nullptr;
    TTopFile* teleph_ = nullptr;
    TPartnerIndex* index_ = nullptr;
    int32_t position_ = 0;
    int countryCount_ = 0;
    QList<int> countryOrder_;  // the stored index of each line of "Ország:"
};

// The rows of the card's paying-centre, bank and collector lists, each code
// once.
void AddPayingCentreRow(TFizkpLista& list, const schema::UGYFEL_Record& partner);
void AddBankRow(TBankLista& list, const schema::UGYFEL_Record& partner);
void AddCollectorRow(TGyujtoLista& list, const schema::UGYFEL_Record& partner);

QWidget* CreatePartner(QWidget* owner);
// Registers FKV5.
void RegisterPartnerCardFunctions();
// The card modally for a caller: the partner card's opener (Openers.h) the
// program registers.
bool PartnerCardForCaller(QWidget* owner, QByteArray& code, cards::TStartAction start, const QString& caption);
